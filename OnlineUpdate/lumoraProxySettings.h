#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <memory>
#include <stdexcept>

class QNetworkAccessManager;
class TProfileIniFile;
class TfrmlumoraProxySettings;

class EProxySettingsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The HTTP proxy of the online update: loaded from the user's
// "lumoraproxysettings.ini" when created, applied to every network access
// manager handed in, and edited in a dialog after which it is saved and
// applied again. The password is stored only in pass-phrase protected form.
class TlumoraProxySettings
{
public:
    // Creates the settings folder when missing and loads the settings;
    // throws EProxySettingsError when the folder cannot be had.
    TlumoraProxySettings();
    ~TlumoraProxySettings();
    TlumoraProxySettings(const TlumoraProxySettings&) = delete;
    TlumoraProxySettings& operator=(const TlumoraProxySettings&) = delete;

    // The setters only store; nothing is saved or applied.
    bool UseUserPassAuth() const { return FUseUserPassAuth; }
    void SetUseUserPassAuth(bool Value) { FUseUserPassAuth = Value; }
    bool UseProxy() const { return FUseProxy; }
    void SetUseProxy(bool Value) { FUseProxy = Value; }
    int ProxyPort() const { return FProxyPort; }
    void SetProxyPort(int Value) { FProxyPort = Value; }
    QString ProxyPass() const { return FProxyPass; }
    void SetProxyPass(const QString& Value) { FProxyPass = Value; }
    QString ProxyHost() const { return FProxyHost; }
    void SetProxyHost(const QString& Value) { FProxyHost = Value; }
    QString ProxyUser() const { return FProxyUser; }
    void SetProxyUser(const QString& Value) { FProxyUser = Value; }

    // Name of the dialog's language at its next showing ("German", "English").
    QString Language() const { return FLanguage; }
    void SetLanguage(const QString& Value) { FLanguage = Value; }

    void LoadSettings();
    // Throws EIniFileException, naming the file, when it cannot be written.
    void SaveSettings();

    // Remembers the client (not owned) and applies the settings to it.
    void AssignHTTP(QNetworkAccessManager* Client);
    // Sets the remembered client's proxy; nothing without one.
    void ApplySettings();

    // Shows the dialog modally; however it was closed, the values it gives
    // back are saved and applied. A file that cannot be written is reported
    // to the user in a message box, and nothing is applied.
    void ShowSettingsDialog();

    // Full path of the settings file.
    QString FileName() const;

    // The pass phrase protecting the stored password, from the build settings.
    static QByteArray ProxyPassPhrase();

private:
    std::unique_ptr<TProfileIniFile> FSettings;
    std::unique_ptr<TfrmlumoraProxySettings> FDialog;
    QPointer<QNetworkAccessManager> FHTTP;
    bool FUseUserPassAuth = false;
    bool FUseProxy = false;
    int FProxyPort = 0;
    QString FProxyPass;
    QString FProxyHost;
    QString FProxyUser;
    QString FLanguage = QStringLiteral("german");
};
