/*
 * Drives the online update wizard. Buttons advance through the pages, and entering a page reports
 * a step through FOnStep, so the caller does the searching, downloading and finishing while
 * calling back into the transfer, decompression and module methods to show progress. Every button
 * handler runs inside Handle, which shows any std::exception as an error dialog. LockButtons and
 * UnlockButtons gate closing through FCanClose, which both reject and closeEvent honour. Module
 * rows are filled between BeginModules and EndModules, feeding the change log dialog alongside,
 * and ShowFinishMessage throws while FFinishState is still usNone.
 */
#include "frmOnlineUpdate.h"

#include "ImageList.h"
#include "LanguageDispatcher.h"
#include "MLDialogs.h"
#include "UpdateArtwork.h"
#include "UpdateError.h"
#include "frmModuleChangeLog.h"
#include "ui_frmOnlineUpdate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QShowEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr char kWindow[] = "TfrmOnlineUpdate";
// Pixel widths for caption, installed version, new version, installed state and new state, the
// column order AddModule fills.
constexpr int ModuleColumnWidths[] = {190, 60, 60, 100, 100};
constexpr int ImageNotUpdated = 0;
constexpr int ImageUpdated = 1;

// A gauge counts in int: totals beyond that are shown in coarser steps. A
// range of 0 would turn it into a busy bar, so it is never below 1.
void SetGauge(QProgressBar* Gauge, qint64 Value, qint64 Maximum)
{
    // Example: a Maximum of 4294967296 needs shift 2, giving the range 0..1073741824, and a Value
    // of 1000000 then shows as 250000. A negative or zero Maximum ends as the range 0..1 with
    // value 0.
    int shift = 0;
    while ((Maximum >> shift) > INT_MAX)
        ++shift;
    const qint64 maximum = std::max<qint64>(Maximum >> shift, 0);
    Gauge->setRange(0, int(std::max<qint64>(maximum, 1)));
    Gauge->setValue(int(std::clamp<qint64>(Value >> shift, 0, maximum)));
}

int CeilHalf(int Value)
{
    // Rounds halves up: 7 gives 4, and -3 gives -1.
    return int(std::ceil(Value / 2.0));
}

void ProcessMessages()
{
    QCoreApplication::processEvents();
}

} // namespace

TfrmOnlineUpdate::TfrmOnlineUpdate(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TfrmOnlineUpdate>())
    , FChangeLog(std::make_unique<TfrmModuleChangeLog>())
{
    ui->setupUi(this);
    // The size set up by the form becomes fixed, so the wizard cannot be resized.
    setFixedSize(size());

    ImageList = new TImageList(QSize(16, 16), this);
    ImageList->setObjectName(QStringLiteral("ImageList"));
    // The order of these two adds fixes the indices ImageNotUpdated and ImageUpdated.
    ImageList->Add(UpdateArtwork::ModuleNotUpdatedImage());
    ImageList->Add(UpdateArtwork::ModuleUpdatedImage());
    ui->Image2->setPixmap(UpdateArtwork::WizardImage(ui->Image2->size()));
    for (QTreeWidget* list : {ui->lvUpdatedModules, ui->lvModules})
        for (int column = 0; column < int(std::size(ModuleColumnWidths)); ++column)
            list->setColumnWidth(column, ModuleColumnWidths[column]);

    // Each handler goes through Handle, so an exception thrown inside it ends in an error dialog
    // instead of leaving the slot.
    connect(ui->btnNext, &TMLButton::clicked, this, [this] { Handle([this] { btnNextClick(); }); });
    connect(ui->btnClose, &TMLButton::clicked, this, [this] { Handle([this] { btnCloseClick(); }); });
    connect(ui->btnAbort, &TMLButton::clicked, this, [this] { Handle([this] { btnAbortClick(); }); });
    connect(ui->btnProxySettings, &TMLButton::clicked, this, [this] { Handle([this] { btnProxySettingsClick(); }); });
    connect(ui->btnShowDetails, &TMLButton::clicked, this, [this] { Handle([this] { btnShowDetailsClick(); }); });

    // Starts with the search display hidden and the waiting panel shown.
    ShowSearchActivity(false);
    SetTransferPanel(tpWaiting);
}

TfrmOnlineUpdate::~TfrmOnlineUpdate() = default;

void TfrmOnlineUpdate::SetProductTitle(const QString& Text)
{
    FProductTitle = Text;
}

void TfrmOnlineUpdate::SetServerName(const QString& Address)
{
    FServerName = Address;
    FServerName.remove(QStringLiteral("http://"), Qt::CaseSensitive);
}

void TfrmOnlineUpdate::SetLanguage(const QString& Name)
{
    FLanguageName = Name;
    FLanguage = TsiLangDispatcher::LanguageNumber(Name);
    TranslateForm(this, kWindow, FLanguage);
    // The tab texts follow the titles of their sheets.
    for (int i = 0; i < ui->cxPageControl1->count(); ++i)
        ui->cxPageControl1->setTabText(i, ui->cxPageControl1->widget(i)->windowTitle());
}

QString TfrmOnlineUpdate::Text(const char* Name) const
{
    return NamedString(kWindow, Name, FLanguage);
}

void TfrmOnlineUpdate::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TfrmOnlineUpdate::FormShow()
{
    ui->Image->setPixmap(QApplication::windowIcon().pixmap(ui->Image->size()));
    ui->lblTitle->setText(Text("lblTitle") + QLatin1Char(' ') + FProductTitle);
    // Each show the program asks for restarts the wizard on the welcome page with no finish state.
    ui->PageControl->setCurrentIndex(tabWelcome);
    ui->btnProxySettings->setVisible(true);
    ui->lblWelcome->setText(FormatText(Text("lblWelcome"), {FProductTitle}));
    // These two texts fill "%s" themselves rather than going through FormatText.
    ui->lblText->setText(Text("lblText").replace(QStringLiteral("%s"), FProductTitle));
    ui->lblConnectingTo->setText(Text("lblConnectingTo").replace(QStringLiteral("%s"), FServerName));
    ui->lblProductName->setText(FProductTitle);
    ui->lblFinished->setText(FormatText(Text("lblFinished"), {FProductTitle}));
    FFinishState = usNone;
    UpdateButtons();
}

void TfrmOnlineUpdate::reject()
{
    // Escape and other rejects are ignored while the buttons are locked.
    if (!FCanClose)
        return;
    QDialog::reject();
}

void TfrmOnlineUpdate::closeEvent(QCloseEvent* event)
{
    if (!FCanClose) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmOnlineUpdate::LockButtons()
{
    FCanClose = false;
    ui->btnNext->setEnabled(false);
    ui->btnClose->setEnabled(false);
}

void TfrmOnlineUpdate::UnlockButtons()
{
    FCanClose = true;
    ui->btnNext->setEnabled(true);
    ui->btnClose->setEnabled(true);
    // Runs last, so Next stays disabled on the last page even after unlocking.
    UpdateButtons();
}

void TfrmOnlineUpdate::UpdateButtons()
{
    // Next is off only on the last page; while it is on, the close button reads as cancel.
    ui->btnNext->setEnabled(ActivePage() != ui->PageControl->count() - 1);
    ui->btnClose->setCaption(Text(ui->btnNext->isEnabled() ? "sCancel" : "sClose"));
}

int TfrmOnlineUpdate::ActivePage() const
{
    return ui->PageControl->currentIndex();
}

void TfrmOnlineUpdate::NextPage()
{
    // On the finish page Next does nothing; elsewhere the following page is entered.
    if (ActivePage() == tabFinished)
        return;
    ui->PageControl->setCurrentIndex(ActivePage() + 1);
    // The proxy button is visible only on the welcome page.
    ui->btnProxySettings->setVisible(ActivePage() == tabWelcome);
    EnterPage(ActivePage());
    UpdateButtons();
}

void TfrmOnlineUpdate::ShowFinishPage()
{
    ui->PageControl->setCurrentIndex(tabFinished);
    ui->btnProxySettings->setVisible(false);
    EnterPage(tabFinished);
    UpdateButtons();
}

void TfrmOnlineUpdate::EnterPage(int Page)
{
    // Steps go only to the caller's FOnStep; without one, entering a page changes nothing but the
    // display.
    const auto step = [this](int Step) {
        if (FOnStep)
            FOnStep(Step);
    };
    switch (Page) {
    case tabSearchingUpdates:
        step(stSearch);
        break;
    case tabShowUpdates:
        step(stShowUpdates);
        break;
    case tabDownloadFiles:
        step(stDownload);
        // Records the waiting panel in FTransferPanel without touching the panels themselves.
        FTransferPanel = tpWaiting;
        break;
    case tabFinished:
        ShowFinishMessage();
        break;
    default:
        break;
    }
}

void TfrmOnlineUpdate::ShowFinishMessage()
{
    ui->Shape->hide();
    QString message;
    bool framed = false;
    // Aborted and error messages are framed by Shape; success and no-updates messages are not.
    switch (FFinishState) {
    case usSuccess:
        message = FormatText(Text("sFinishSuccess"), {FProductTitle});
        break;
    case usAborted:
        message = Text("sFinishAbort");
        framed = true;
        break;
    case usError:
        message = FormatText(Text("sFinishError"), {FErrorText});
        framed = true;
        break;
    case usNoUpdates:
        message = Text("IDS_NoUpdates");
        break;
    case usNone:
        // When this is reached through a button, the exception ends in Handle's error dialog.
        throw EUpdateError("Finish state not set!!");
    }
    ui->lblFinished->setText(message);
    ui->Shape->setVisible(framed);
    ui->btnClose->setEnabled(true);

    // The message in the middle of the page, the frame 4 pixels around it.
    if (layout())
        layout()->activate();
    QLabel* label = ui->lblFinished;
    // The label keeps its width and takes the height its wrapped text needs.
    label->resize(label->width(), label->heightForWidth(label->width()));
    const QSize page = ui->PageControl->contentsRect().size();
    // Centred in the page area. For example, a 300 pixel wide label on a 495 pixel page starts at
    // CeilHalf(195) = 98.
    label->move(CeilHalf(page.width() - label->width()), CeilHalf(page.height() - label->height()));
    // The frame follows the label's new geometry and is 4 pixels larger on each side.
    ui->Shape->setGeometry(label->geometry().adjusted(-4, -4, 4, 4));
}

void TfrmOnlineUpdate::SetSearchProgress(int N)
{
    ui->pbStatusSearching->setValue(N);
    // Pending events run here, so the new value is painted and pending input is handled before the
    // caller goes on.
    ProcessMessages();
}

void TfrmOnlineUpdate::ShowSearchActivity(bool On)
{
    ui->PanelDownloadInfos->setVisible(On);
    ui->AnimatedProgressBar1->SetAnimate(On);
}

void TfrmOnlineUpdate::SetTransferPanel(int Panel)
{
    FTransferPanel = Panel;
    ui->BorderPanelDownlaod->setVisible(Panel == tpDownload);
    ui->BorderPanelCompression->setVisible(Panel == tpDecompression);
    ui->BorderPanelWaitingForDownload->setVisible(Panel == tpWaiting);
    ui->AnimatedProgressBar2->SetAnimate(Panel == tpWaiting);
}

void TfrmOnlineUpdate::TransferBegin(qint64 Total)
{
    // With FTransferDisplay off, TransferBegin and TransferProgress leave the display untouched.
    if (!FTransferDisplay)
        return;
    SetTransferPanel(tpDownload);
    FTransferTotal = Total;
    ui->lblTotalSize->setText(TIndySpeed::SizeText(Total));
    ui->lblSizeDownloaded->setText(QStringLiteral("0"));
    ui->lblPercent->setText(QStringLiteral("0 %"));
    ui->lblSpeed->clear();
    ui->lblEstimatedTime->clear();
    SetGauge(ui->pbStatus, 0, Total);
    // SpeedText and RemainingText in TransferProgress work from the FSpeed started here.
    FSpeed.Start();
    ProcessMessages();
}

void TfrmOnlineUpdate::TransferProgress(qint64 Count)
{
    if (!FTransferDisplay)
        return;
    ui->lblSizeDownloaded->setText(TIndySpeed::SizeText(Count));
    SetGauge(ui->pbStatus, Count, FTransferTotal);
    if (FTransferTotal > 0) {
        // Rounds up: 1 of 200 bytes shows 1 %, and all 200 show 100 %. Counts above the total go
        // past 100, and with a total of 0 the label keeps its last text.
        const qint64 percent = (std::max<qint64>(Count, 0) * 100 + FTransferTotal - 1) / FTransferTotal;
        ui->lblPercent->setText(QString::number(percent) + QStringLiteral(" %"));
    }
    ui->lblSpeed->setText(FSpeed.SpeedText(Count));
    ui->lblEstimatedTime->setText(FSpeed.RemainingText(Count, FTransferTotal));
    ProcessMessages();
}

void TfrmOnlineUpdate::TransferEnd()
{
    // After a transfer on the download page, the decompression panel follows at 0 %; after any
    // other transfer the waiting panel returns.
    if (ActivePage() == tabDownloadFiles) {
        SetTransferPanel(tpDecompression);
        ui->lblDecompressionPercent->setText(QStringLiteral("0 %"));
        ui->pbDecompressionProgress->setValue(0);
    } else {
        SetTransferPanel(tpWaiting);
    }
}

void TfrmOnlineUpdate::SetDecompressionProgress(int Percent)
{
    ui->lblDecompressionPercent->setText(QString::number(Percent) + QStringLiteral(" %"));
    ui->pbDecompressionProgress->setValue(Percent);
    ProcessMessages();
}

void TfrmOnlineUpdate::ClearModules()
{
    ui->lvModules->clear();
    ui->lvUpdatedModules->clear();
    FChangeLog->Clear();
    // FHasUpdates then reflects only modules marked updated after this clear.
    FHasUpdates = false;
}

void TfrmOnlineUpdate::BeginModules()
{
    ui->lvModules->setUpdatesEnabled(false);
    FChangeLog->BeginUpdate();
}

void TfrmOnlineUpdate::EndModules()
{
    ui->lvModules->setUpdatesEnabled(true);
    FChangeLog->EndUpdate();
    // The details button reflects only the MarkModule calls made before this point.
    ui->btnShowDetails->setEnabled(FHasUpdates);
}

void TfrmOnlineUpdate::AddModule(int ID, const QString& Caption, const QString& State,
    const QString& InstalledState, const QString& Version, const QString& InstalledVersion)
{
    auto* item = new QTreeWidgetItem(ui->lvModules, {Caption, InstalledVersion, Version, InstalledState, State});
    // The ID is kept in the row so that MarkModule can find it.
    item->setData(0, ModuleIdRole, ID);
    FChangeLog->AddModule(ID, Caption);
}

void TfrmOnlineUpdate::AddChange(int /*ID*/, const QString& Text)
{
    FChangeLog->AddChange(Text);
}

void TfrmOnlineUpdate::MarkModule(int ID, bool Updated)
{
    for (int i = 0; i < ui->lvModules->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui->lvModules->topLevelItem(i);
        // Only the first row with the ID is marked; an unknown ID changes nothing.
        if (item->data(0, ModuleIdRole).toInt() != ID)
            continue;
        item->setIcon(0, QIcon(ImageList->Pixmap(Updated ? ImageUpdated : ImageNotUpdated)));
        if (Updated) {
            // The copy for the updated list has no icon, and marking the same module updated twice
            // adds it twice.
            QTreeWidgetItem* copy = item->clone();
            copy->setIcon(0, QIcon());
            ui->lvUpdatedModules->addTopLevelItem(copy);
            FHasUpdates = true;
        }
        return;
    }
}

void TfrmOnlineUpdate::CloseMainForm()
{
    // Every top-level main window is asked to close, not just one.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* mainWindow = qobject_cast<QMainWindow*>(widget))
            mainWindow->close();
    }
}

void TfrmOnlineUpdate::Handle(const std::function<void()>& Handler)
{
    try {
        Handler();
    } catch (const std::exception& error) {
        // Only std::exception is caught, and its message text is shown as it is.
        MessageDialog(QString::fromStdString(error.what()), mtError, TMsgDlgButtons{mbOK}, 0);
    }
}

bool TfrmOnlineUpdate::ReallyCancel()
{
    return MessageDialog(Text("sReallyCancel"), mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
}

void TfrmOnlineUpdate::btnNextClick()
{
    NextPage();
}

void TfrmOnlineUpdate::btnCloseClick()
{
    // Leaving before the finish page needs a confirmation. The dialog is not closed here; only
    // stFinish is reported.
    if (ActivePage() != tabFinished && !ReallyCancel())
        return;
    if (FOnStep)
        FOnStep(stFinish);
}

void TfrmOnlineUpdate::btnAbortClick()
{
    // Abort is reported only after confirmation, and only when a handler is set.
    if (ReallyCancel() && FOnAbort)
        FOnAbort();
}

void TfrmOnlineUpdate::btnProxySettingsClick()
{
    if (FOnProxySettings)
        FOnProxySettings();
}

void TfrmOnlineUpdate::btnShowDetailsClick()
{
    // Title and language are passed each time, so the modal change log shows the current ones.
    FChangeLog->SetTitle(FProductTitle);
    FChangeLog->SetLanguage(FLanguageName);
    FChangeLog->exec();
}
