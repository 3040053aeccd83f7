#pragma once

#include "IndySpeed.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class TImageList;
class TfrmModuleChangeLog;

namespace Ui {
class TfrmOnlineUpdate;
}

// How an update run ended.
enum TUpdateState { usNone = 0, usSuccess = 1, usAborted = 2, usError = 3, usNoUpdates = 4 };

// The update wizard: welcome, search, updates found, download, finish. The
// pages only go forward; entering a page calls the update client back
// through OnStep, and the client feeds the search, transfer and module
// displays. While the client works with the buttons locked the dialog
// cannot be closed by any means.
class TfrmOnlineUpdate : public QDialog
{
    Q_OBJECT

public:
    // The pages, by their index.
    enum TPage { tabWelcome = 0, tabSearchingUpdates = 1, tabShowUpdates = 2, tabDownloadFiles = 3, tabFinished = 4 };
    // Steps the pages ask of the client.
    enum TStep { stSearch = 0, stShowUpdates = 1, stDownload = 2, stFinish = 3 };
    // The panel the download page shows.
    enum TTransferPanel { tpWaiting = 0, tpDownload = 1, tpDecompression = 2 };

    using TStepEvent = std::function<void(int Step)>;
    using TNotifyEvent = std::function<void()>;

    explicit TfrmOnlineUpdate(QWidget* parent = nullptr);
    ~TfrmOnlineUpdate() override;

    QString ProductTitle() const { return FProductTitle; }
    void SetProductTitle(const QString& Text);
    QString ServerName() const { return FServerName; }
    // Every "http://" is left out of the name shown.
    void SetServerName(const QString& Address);
    // "German" or "English" (any case); all texts switch at once.
    QString Language() const { return FLanguageName; }
    void SetLanguage(const QString& Name);

    void SetOnStep(TStepEvent Handler) { FOnStep = std::move(Handler); }
    void SetOnAbort(TNotifyEvent Handler) { FOnAbort = std::move(Handler); }
    void SetOnProxySettings(TNotifyEvent Handler) { FOnProxySettings = std::move(Handler); }

    bool CanClose() const { return FCanClose; }
    void LockButtons();
    void UnlockButtons();
    void UpdateButtons();
    // The next page and its entry; nothing on the finish page.
    void NextPage();
    int ActivePage() const;

    TUpdateState FinishState() const { return FFinishState; }
    void SetFinishState(TUpdateState State) { FFinishState = State; }
    QString ErrorText() const { return FErrorText; }
    void SetErrorText(const QString& Text) { FErrorText = Text; }
    // Throws EUpdateError "Finish state not set!!" while the state is usNone.
    void ShowFinishPage();

    void SetSearchProgress(int N);
    void ShowSearchActivity(bool On);

    // The transfer display; Begin and Progress do nothing while it is off.
    bool TransferDisplay() const { return FTransferDisplay; }
    void SetTransferDisplay(bool On) { FTransferDisplay = On; }
    void TransferBegin(qint64 Total);
    void TransferProgress(qint64 Count);
    void TransferEnd();
    int TransferPanel() const { return FTransferPanel; }
    void SetDecompressionProgress(int Percent);

    // The module lists and the change log of one check.
    void ClearModules();
    void BeginModules();
    void EndModules();
    void AddModule(int ID, const QString& Caption, const QString& State, const QString& InstalledState,
        const QString& Version, const QString& InstalledVersion);
    void AddChange(int ID, const QString& Text);
    void MarkModule(int ID, bool Updated);
    bool HasUpdates() const { return FHasUpdates; }

    TfrmModuleChangeLog* ChangeLog() const { return FChangeLog.get(); }

    // Asks the application's main window to close.
    static void CloseMainForm();

    // Where the row of a module keeps its ID.
    static constexpr int ModuleIdRole = Qt::UserRole;

public slots:
    // Closing refused while CanClose is false (Escape included).
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void EnterPage(int Page);
    void ShowFinishMessage();
    void SetTransferPanel(int Panel);
    QString Text(const char* Name) const;
    // Runs a button's handler; an error it raises is shown, not passed on.
    void Handle(const std::function<void()>& Handler);
    bool ReallyCancel();

    void btnNextClick();
    void btnCloseClick();
    void btnAbortClick();
    void btnProxySettingsClick();
    void btnShowDetailsClick();

    std::unique_ptr<Ui::TfrmOnlineUpdate> ui;
    QString FProductTitle;
    bool FCanClose = true;
    TStepEvent FOnStep;
    TIndySpeed FSpeed;
    TUpdateState FFinishState = usNone;
    QString FErrorText;
    TNotifyEvent FOnAbort;
    bool FTransferDisplay = false;
    int FTransferPanel = tpWaiting;
    // Not a child: it must not take this dialog's texts.
    std::unique_ptr<TfrmModuleChangeLog> FChangeLog;
    bool FHasUpdates = false;
    // Module states in lvModules: 0 not updated, 1 updated.
    TImageList* ImageList = nullptr;
    QString FServerName;
    TNotifyEvent FOnProxySettings;
    int FLanguage = 0;
    QString FLanguageName;
    qint64 FTransferTotal = 0;
};
