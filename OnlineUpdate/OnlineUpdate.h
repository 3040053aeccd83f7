#pragma once

#include "ModuleFile.h"
#include "UpdateDescription.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class TUpdateCookieJar;
class THttpRequest;
class TfrmOnlineUpdate;
class TlumoraProxySettings;

// The update client: opens the update wizard and, driven by its pages,
// asks the update server what is new, downloads the package and hands it
// to the unpacking and the updater.
class TOnlineUpdate
{
public:
    using TNotifyEvent = std::function<void()>;

    // Loads the proxy settings; throws EProxySettingsError when their folder
    // cannot be had.
    TOnlineUpdate();
    ~TOnlineUpdate();
    TOnlineUpdate(const TOnlineUpdate&) = delete;
    TOnlineUpdate& operator=(const TOnlineUpdate&) = delete;

    QString ApplicationRootPath() const { return FApplicationRootPath; }
    // Ends in exactly one separator.
    void SetApplicationRootPath(const QString& Value);
    QString ProductTitle() const { return FProductTitle; }
    void SetProductTitle(const QString& Value) { FProductTitle = Value; }
    QString UpdateServer() const { return FUpdateServer; }
    // "http://" goes in front unless the address holds it (exact case) or
    // already starts with "https://".
    void SetUpdateServer(const QString& Value);
    QString FileToStart() const { return FFileToStart; }
    void SetFileToStart(const QString& Value) { FFileToStart = Value; }
    bool WriteParamFile() const { return FWriteParamFile; }
    void SetWriteParamFile(bool Value) { FWriteParamFile = Value; }
    QString Language() const { return FLanguage; }
    void SetLanguage(const QString& Value) { FLanguage = Value; }
    QByteArray TransferKey() const { return FTransferKey; }
    void SetTransferKey(const QByteArray& Value) { FTransferKey = Value; }
    // Bytes per second; recorded only, transfers are not throttled.
    int BandwidthLimit() const { return FBandwidthLimit; }
    void SetBandwidthLimit(int Value) { FBandwidthLimit = Value; }
    void SetOnCloseApplication(TNotifyEvent Handler) { FOnCloseApplication = std::move(Handler); }
    // Milliseconds without a byte after which a request fails.
    int TransferTimeout() const { return FTransferTimeout; }
    void SetTransferTimeout(int Value) { FTransferTimeout = Value; }

    // Prepares a check and shows the wizard modally; returns when it closed.
    void Execute();

    // What the last run left behind.
    QString PackagePath() const { return FPackagePath; }
    QString PackageUrl() const { return FPackageUrl; }
    bool UpdateAvailable() const { return FUpdateAvailable; }
    const QList<TModule>& Modules() const { return FModules; }
    const QStringList& ModuleFileLines() const { return FModuleFile.Lines; }
    // The wizard while Execute runs.
    TfrmOnlineUpdate* Wizard() const { return FWizard; }

    // Largest server index, check reply and update reply accepted.
    static constexpr qint64 ReplySizeLimit = 1024 * 1024;

private:
    void Step(int Step);
    void Abort();
    void ProxySettings();

    void Check();
    void DownloadAndUnpack();
    bool DownloadPackage();
    void Finish();

    void NewHTTP();
    THttpRequest NewRequest();
    QString GetText(const QString& Url);
    QString Placeholders(const QString& Text);
    QString ProtectedModuleFile();
    void ReadDescription(const QStringList& Description);
    void ShowError(const QString& Message);
    bool ProgramFolderWritable() const;
    int LanguageNumber() const;
    bool Aborted() const;

    QString FApplicationRootPath;
    QString FProductTitle;
    QString FUpdateServer;
    QString FFileToStart;
    bool FWriteParamFile = false;
    QString FLanguage;
    QByteArray FTransferKey;
    int FBandwidthLimit = 0;
    TNotifyEvent FOnCloseApplication;
    int FTransferTimeout = 30000;

    QObject FCookieOwner;
    TUpdateCookieJar* FCookies = nullptr; // owned through FCookieOwner
    std::unique_ptr<QNetworkAccessManager> FHTTP;
    THttpRequest* FRequest = nullptr;      // the running request, if any
    std::unique_ptr<TlumoraProxySettings> FProxySettings;
    TModuleFile FModuleFile;
    QStringList FDescription;
    QString FPackageUrl;
    QString FPackagePath;
    bool FUpdateAvailable = false;
    bool FAborted = false;
    QList<TModule> FModules;
    TfrmOnlineUpdate* FWizard = nullptr;
};
