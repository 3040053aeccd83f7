/*
 * Checks the online update wizard. The fixture sets the product title, server and a step callback
 * that records every step number the wizard reports. PageFlowTest replaces that callback with one
 * that behaves like the client, locking the buttons and moving to the next page itself. The tests
 * cover welcome texts per language, page flow and close confirmations, refusing to close while
 * buttons are locked, and finish messages and layout. They also cover the transfer panels, search
 * progress, module lists with the change log, and closing the main window.
 */
#include "AnimatedProgressBar.h"
#include "ModalDriver.h"
#include "MLButton.h"
#include "UpdateError.h"
#include "VTNodeTreeView.h"
#include "frmModuleChangeLog.h"
#include "frmOnlineUpdate.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QString SearchUrl = QStringLiteral("http://update.example/index.xml");

class OnlineUpdateDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        wizard.SetProductTitle("Glintpen");
        wizard.SetServerName(SearchUrl);
        // Forwarding to the virtual Step lets PageFlowTest swap in client behaviour while the
        // wizard keeps the same callback.
        wizard.SetOnStep([this](int step) { Step(step); });
    }

    // What the client does at each step; the tests replace it.
    virtual void Step(int step) { steps.append(step); }

    template <class W = QWidget>
    W* Get(const char* name) { return Child<W>(wizard, name); }
    QString Text(const char* label) { return Get<QLabel>(label)->text(); }
    TMLButton* Button(const char* name) { return Get<TMLButton>(name); }
    // A mouse click on a disabled button does nothing in Qt, which
    // ClosingIsRefusedWhileTheClientWorks relies on.
    void Click(const char* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }

    // Answers the next message box with the button given.
    static void Answer(QMessageBox::StandardButton button, QString* text = nullptr)
    {
        // Must be set up before the action that opens the box. The handler records the box text
        // when a pointer is given, then presses the chosen button.
        OnModal<QMessageBox>([button, text](QMessageBox& box) {
            if (text)
                *text = box.text();
            QTest::mouseClick(box.button(button), Qt::LeftButton);
        });
    }

    // The page after NextPage on each of the earlier pages.
    void GoTo(int page)
    {
        // In the base fixture the step callback only records steps, so every page advance here
        // comes from NextPage.
        while (wizard.ActivePage() < page)
            wizard.NextPage();
    }

    TfrmOnlineUpdate wizard;
    // Step numbers in the order the wizard reported them, compared with literal lists.
    QList<int> steps;
};

TEST_F(OnlineUpdateDialogTest, WelcomePageNamesTheProductInTheChosenLanguage)
{
    const struct
    {
        const char* language;
        const char* title;
        const char* welcome;
        const char* connecting;
        const char* next;
        const char* close;
        const char* sheets[2];
    } cases[] = {
        {"German", "Online Update für Glintpen", "Willkommen beim Online Update für Glintpen",
            "Verbinde mit update.example/index.xml...", "Weiter >", "Abbrechen", {"Neue Updates", "Module"}},
        {"english", "Online Update for Glintpen", "Welcome to the Online Update for Glintpen",
            "Connecting to update.example/index.xml...", "Next >", "Cancel", {"New Updates", "Modules"}},
    };
    // The same wizard is switched between languages, and it is shown and hidden for each case so
    // visibility checks work.
    for (const auto& c : cases) {
        wizard.SetLanguage(c.language);
        wizard.show();
        // The window title stays "Online Update" in every language.
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Online Update"));
        EXPECT_EQ(wizard.size(), QSize(505, 368));
        EXPECT_EQ(wizard.ActivePage(), TfrmOnlineUpdate::tabWelcome);
        EXPECT_EQ(wizard.FinishState(), usNone);
        EXPECT_EQ(Text("lblTitle"), QString::fromUtf8(c.title)) << c.language;
        EXPECT_EQ(Text("lblWelcome"), QString::fromUtf8(c.welcome));
        // All three placeholders in the welcome text are expected to be filled with the product
        // title, leaving no %s.
        EXPECT_EQ(Text("lblText").count("Glintpen"), 3);
        EXPECT_FALSE(Text("lblText").contains("%s"));
        EXPECT_EQ(Text("lblConnectingTo"), QString::fromUtf8(c.connecting));
        EXPECT_EQ(Text("lblProductName"), QStringLiteral("Glintpen"));
        EXPECT_EQ(Button("btnNext")->Caption(), QString::fromUtf8(c.next));
        EXPECT_TRUE(Button("btnNext")->isEnabled());
        EXPECT_EQ(Button("btnClose")->Caption(), QString::fromUtf8(c.close));
        EXPECT_TRUE(Button("btnProxySettings")->isVisible());
        auto* sheets = Get<QTabWidget>("cxPageControl1");
        EXPECT_EQ(sheets->tabText(0), QString::fromUtf8(c.sheets[0]));
        EXPECT_EQ(sheets->tabText(1), QString::fromUtf8(c.sheets[1]));
        auto* modules = Get<QTreeWidget>("lvModules");
        // The lvModules column headers are expected in German whatever the chosen language.
        EXPECT_EQ(modules->headerItem()->text(1), QStringLiteral("Installiert")) << "headers stay German";
        EXPECT_EQ(modules->columnWidth(0), 190);
        EXPECT_EQ(modules->columnWidth(4), 100);
        wizard.hide();
    }
    // English was the last language set, so lblText now holds the English text.
    EXPECT_TRUE(Text("lblText").startsWith("This wizard search program updates for Glintpen.\nYou must be"));

    wizard.SetServerName("HTTP://Upper.example http://a/");
    EXPECT_EQ(wizard.ServerName(), QStringLiteral("HTTP://Upper.example a/")) << "only lower-case http:// goes";
}

class PageFlowTest : public OnlineUpdateDialogTest
{
protected:
    // Behaves as the update client: works with the buttons locked and moves
    // on when it is done.
    void Step(int step) override
    {
        // Steps arrive while the wizard is inside NextPage. A NextPage from this handler therefore
        // nests, so one click can pass through several pages.
        steps.append(step);
        switch (step) {
        case TfrmOnlineUpdate::stSearch:
            // Locking is expected to disable both Next and Close until UnlockButtons is called.
            wizard.LockButtons();
            EXPECT_FALSE(Button("btnNext")->isEnabled());
            EXPECT_FALSE(Button("btnClose")->isEnabled());
            wizard.UnlockButtons();
            wizard.NextPage();
            break;
        case TfrmOnlineUpdate::stDownload:
            wizard.LockButtons();
            // The state is set before moving on because the finish page fails without one (see
            // FinishPageWithoutStateIsAnError).
            wizard.SetFinishState(usSuccess);
            wizard.UnlockButtons();
            wizard.NextPage();
            break;
        case TfrmOnlineUpdate::stFinish:
            wizard.close();
            break;
        default:
            break;
        }
    }
};

TEST_F(PageFlowTest, PagesGoForwardAndCallTheClientOnEntry)
{
    wizard.show();
    // One click runs the search step, whose handler advances again, so the two steps 0 and 1 are
    // recorded and the wizard stops on tabShowUpdates.
    Click("btnNext");
    EXPECT_EQ(wizard.ActivePage(), TfrmOnlineUpdate::tabShowUpdates) << "the client moved on after the search";
    EXPECT_EQ(steps, QList<int>({0, 1}));
    EXPECT_FALSE(Button("btnProxySettings")->isVisible());
    EXPECT_TRUE(Button("btnNext")->isEnabled());
    // No language was set, so the captions are German.
    EXPECT_EQ(Button("btnClose")->Caption(), QStringLiteral("Abbrechen"));

    // Space on the focused Next button runs the download step. Its handler sets success and
    // advances to the finish page, which adds no step of its own.
    QTest::keyClick(Button("btnNext"), Qt::Key_Space);
    EXPECT_EQ(wizard.ActivePage(), TfrmOnlineUpdate::tabFinished);
    EXPECT_EQ(steps, QList<int>({0, 1, 2}));
    EXPECT_FALSE(Button("btnNext")->isEnabled()) << "no next page after the last";
    EXPECT_EQ(Button("btnClose")->Caption(), QStringLiteral("Beenden"));
    EXPECT_EQ(wizard.TransferPanel(), TfrmOnlineUpdate::tpWaiting);

    // NextPage on the last page neither moves nor reports a step.
    wizard.NextPage();
    EXPECT_EQ(wizard.ActivePage(), TfrmOnlineUpdate::tabFinished);
    EXPECT_EQ(steps, QList<int>({0, 1, 2})) << "NextPage does nothing on the finish page";

    // On the finish page Close asks no question. It reports step 3, and the PageFlowTest handler
    // answers that step by closing the wizard.
    Click("btnClose"); // no question on the finish page
    EXPECT_EQ(steps, QList<int>({0, 1, 2, 3}));
    EXPECT_FALSE(wizard.isVisible());
}

TEST_F(OnlineUpdateDialogTest, CloseAndAbortAskFirst)
{
    bool aborted = false;
    wizard.SetOnAbort([&] { aborted = true; });
    wizard.SetLanguage("English");
    wizard.show();

    QString question;
    Answer(QMessageBox::No, &question);
    // Answering No leaves the wizard open and reports nothing. Answering Yes reports step 3 and,
    // in the base fixture, does not itself close the window.
    Click("btnClose");
    EXPECT_EQ(question, QStringLiteral("Do you really want to cancel?"));
    EXPECT_TRUE(steps.isEmpty());
    Answer(QMessageBox::Yes);
    Click("btnClose");
    EXPECT_EQ(steps, QList<int>({3}));

    // GoTo passes through the search step and others, which is why steps is cleared afterwards.
    GoTo(TfrmOnlineUpdate::tabDownloadFiles);
    steps.clear();
    Answer(QMessageBox::No);
    // Abort asks the same kind of question. Only Yes calls the OnAbort callback, and neither
    // answer reports a step.
    Click("btnAbort");
    EXPECT_FALSE(aborted);
    Answer(QMessageBox::Yes);
    Click("btnAbort");
    EXPECT_TRUE(aborted);
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(OnlineUpdateDialogTest, ProxyButtonCallsTheClient)
{
    int asked = 0;
    wizard.SetOnProxySettings([&] { ++asked; });
    wizard.show();
    Click("btnProxySettings");
    EXPECT_EQ(asked, 1);
}

TEST_F(OnlineUpdateDialogTest, ClosingIsRefusedWhileTheClientWorks)
{
    bool checked = false;
    wizard.SetOnStep([&](int step) {
        if (step != TfrmOnlineUpdate::stSearch)
            return;
        checked = true;
        wizard.LockButtons();
        EXPECT_FALSE(wizard.CanClose());
        // With the buttons locked, Escape, a close event from the window manager, close() and a
        // click on the disabled Close button are all expected to leave the wizard open.
        QTest::keyClick(&wizard, Qt::Key_Escape);
        EXPECT_TRUE(wizard.isVisible()) << "Escape refused";
        QCloseEvent close; // what Alt+F4 or the window manager sends
        QCoreApplication::sendEvent(&wizard, &close);
        EXPECT_FALSE(close.isAccepted());
        EXPECT_FALSE(wizard.close());
        EXPECT_TRUE(wizard.isVisible());
        QTest::mouseClick(Button("btnClose"), Qt::LeftButton); // disabled: no question
        // The wizard is still the active modal widget, which shows that the disabled Close click
        // opened no message box.
        EXPECT_EQ(QApplication::activeModalWidget(), &wizard);
        wizard.UnlockButtons();
    });
    // The callback runs while exec() runs. The click triggers the checks above from inside the
    // search step, and once that step unlocks, Escape closes the dialog, so exec returns Rejected.
    OnModal<TfrmOnlineUpdate>([this](TfrmOnlineUpdate&) {
        Click("btnNext");
        QTest::keyClick(Button("btnNext"), Qt::Key_Escape); // now it closes
    });
    EXPECT_EQ(wizard.exec(), QDialog::Rejected);
    EXPECT_TRUE(checked);
}

TEST_F(OnlineUpdateDialogTest, FinishMessagePerState)
{
    const struct
    {
        TUpdateState state;
        const char* language;
        QString message;
        bool framed;
    } cases[] = {
        {usSuccess, "German",
            "Der Download ist abgeschlossen. Klicken Sie auf Beenden um Glintpen zu schliessen und die neuen "
            "Dateien zu kopieren..",
            false},
        {usSuccess, "English", "The Online Update has finished. Click Finish to restart Glintpen.", false},
        {usAborted, "German",
            "Das Online Update wurde abgebrochen. Klicken Sie auf Beenden um das Online Update zu schliessen.", true},
        {usError, "German",
            QString::fromUtf8("Während des Online Updates ist ein Fehler aufgetreten. Überprüfen Sie Ihre Internet "
                              "Verbindung und kontaktieren Sie gegebenenfalls den Hersteller.\n\n\n"
                              "Aufgetretener Fehler:\n\nReceived data not valid! 100%s"),
            true},
        {usError, "English",
            "In the Online Update occured an error. Check your internet connection.\n\n\nError:\n\n"
            "Received data not valid! 100%s",
            true},
        {usNoUpdates, "English", "The Online Update has finished. No new updates are available.", false},
    };
    for (const auto& c : cases) {
        // A new dialog per case starts each state from a clean wizard.
        TfrmOnlineUpdate dialog;
        dialog.SetProductTitle("Glintpen");
        dialog.SetLanguage(c.language);
        dialog.show();
        dialog.SetFinishState(c.state);
        // The error text is set after the state and still appears in the error messages, unchanged
        // including its %s. This places the message's composition at ShowFinishPage.
        dialog.SetErrorText("Received data not valid! 100%s");
        // With the buttons locked the finish page still enables Close and disables Next. CanClose
        // stays false because the lock itself is not lifted.
        dialog.LockButtons(); // the client shows the page while it works
        dialog.ShowFinishPage();
        EXPECT_EQ(dialog.ActivePage(), TfrmOnlineUpdate::tabFinished);
        auto* label = Child<QLabel>(dialog, "lblFinished");
        auto* shape = Child<QFrame>(dialog, "Shape");
        EXPECT_EQ(label->text(), c.message) << c.state << c.language;
        EXPECT_EQ(shape->isVisible(), c.framed);
        EXPECT_FALSE(Child<TMLButton>(dialog, "btnNext")->isEnabled());
        EXPECT_TRUE(Child<TMLButton>(dialog, "btnClose")->isEnabled());
        EXPECT_FALSE(dialog.CanClose());

        // Centred on the page, rounded up; framed 4 pixels around.
        const QWidget* page = Child<QStackedWidget>(dialog, "PageControl");
        const QRect r = label->geometry();
        // Centring rounds up. For example, a page 401 wide with a label 200 wide puts the label at
        // (401 - 200 + 1) / 2 = 101.
        EXPECT_EQ(r.left(), (page->width() - r.width() + 1) / 2);
        EXPECT_EQ(r.top(), (page->height() - r.height() + 1) / 2);
        EXPECT_GE(r.height(), label->heightForWidth(r.width()));
        EXPECT_EQ(shape->geometry(), r.adjusted(-4, -4, 4, 4));
        if (c.framed) {
            // Only the Aborted and Error cases show the frame. It is sampled at the middle of its
            // top edge and of its left edge, where it should be red.
            const QImage pixels = Child<QWidget>(dialog, "tabFinished")->grab().toImage();
            EXPECT_EQ(pixels.pixelColor(shape->geometry().center().x(), shape->geometry().top()), QColor(Qt::red));
            EXPECT_EQ(pixels.pixelColor(shape->geometry().left(), shape->geometry().center().y()), QColor(Qt::red));
        }
    }
}

TEST_F(OnlineUpdateDialogTest, FinishPageWithoutStateIsAnError)
{
    wizard.show();
    try {
        // Calling ShowFinishPage directly with no finish state throws EUpdateError.
        wizard.ShowFinishPage();
        FAIL() << "no error";
    } catch (const EUpdateError& error) {
        EXPECT_STREQ(error.what(), "Finish state not set!!");
    }

    // From a button the error is shown to the user, not passed into the event loop.
    TfrmOnlineUpdate dialog;
    dialog.show();
    // The base step callback never advances pages, so this loop stops on the download page, where
    // Next leads to the finish page.
    while (dialog.ActivePage() < TfrmOnlineUpdate::tabDownloadFiles)
        dialog.NextPage();
    dialog.SetFinishState(usNone);
    QString shown;
    Answer(QMessageBox::Ok, &shown);
    // The same error raised from the Next button shows up as the text of a message box.
    QTest::mouseClick(Child<TMLButton>(dialog, "btnNext"), Qt::LeftButton);
    EXPECT_EQ(shown, QStringLiteral("Finish state not set!!"));
}

TEST_F(OnlineUpdateDialogTest, TransferDisplayShowsSizesPercentSpeedAndTimeLeft)
{
    wizard.show();
    GoTo(TfrmOnlineUpdate::tabDownloadFiles);
    // Returns one digit per panel, in the order waiting, download, decompression, with 1 meaning
    // visible. "100" therefore means only the waiting panel is shown.
    const auto visiblePanel = [this] {
        QString shown;
        for (const char* name : {"BorderPanelWaitingForDownload", "BorderPanelDownlaod", "BorderPanelCompression"})
            shown += Get(name)->isVisible() ? '1' : '0';
        return shown;
    };
    auto* gauge = Get<QProgressBar>("pbStatus");
    EXPECT_EQ(visiblePanel(), "100");
    // On entering the download page the waiting panel is shown with its bar animating.
    EXPECT_TRUE(Get<TAnimatedProgressBar>("AnimatedProgressBar2")->Animate());

    // Switched off, only the end of a transfer is shown.
    wizard.SetTransferDisplay(false);
    wizard.TransferBegin(2048);
    wizard.TransferProgress(1024);
    EXPECT_EQ(visiblePanel(), "100");
    // "0 Kb" is the label's design text, showing that TransferBegin did not touch the label while
    // display was off.
    EXPECT_EQ(Text("lblTotalSize"), QStringLiteral("0 Kb")) << "sample text untouched";

    wizard.SetTransferDisplay(true);
    // 300 Kb is 307200 bytes. Beginning a shown transfer switches to the download panel, stops the
    // waiting animation and clears speed and time.
    wizard.TransferBegin(300 * 1024);
    EXPECT_EQ(visiblePanel(), "010");
    EXPECT_FALSE(Get<TAnimatedProgressBar>("AnimatedProgressBar2")->Animate());
    EXPECT_EQ(Text("lblTotalSize"), QStringLiteral("300 Kb"));
    EXPECT_EQ(Text("lblSizeDownloaded"), QStringLiteral("0"));
    EXPECT_EQ(Text("lblPercent"), QStringLiteral("0 %"));
    EXPECT_EQ(Text("lblSpeed"), QString());
    EXPECT_EQ(Text("lblEstimatedTime"), QString());
    EXPECT_EQ(gauge->value(), 0);

    const struct
    {
        qint64 count;
        const char* size;
        const char* percent;
    } progress[] = {
        {7 * 1024, "7 Kb", "3 %"}, // 2.33 rounded up
        {150 * 1024, "150 Kb", "50 %"},
        {0, "0 Kb", "0 %"}, // the report between two download attempts
        {300 * 1024, "300 Kb", "100 %"},
    };
    for (const auto& p : progress) {
        wizard.TransferProgress(p.count);
        EXPECT_EQ(Text("lblSizeDownloaded"), QString::fromLatin1(p.size));
        EXPECT_EQ(Text("lblPercent"), QString::fromLatin1(p.percent));
        // The gauge's fill fraction must equal the exact byte fraction, so value and maximum track
        // bytes in the same proportion.
        EXPECT_EQ(double(gauge->value()) / gauge->maximum(), double(p.count) / (300 * 1024));
    }

    // Speed and time left once more than a second has passed.
    QThread::msleep(1100);
    wizard.TransferProgress(100 * 1024);
    // Either decimal separator is accepted, because the default locale in effect here is not
    // pinned.
    static const QRegularExpression Speed(QStringLiteral("^\\d+[.,]\\d\\d (Kb|Mb)/s$"));
    EXPECT_TRUE(Speed.match(Text("lblSpeed")).hasMatch()) << Text("lblSpeed").toStdString();
    // Time left is mm:ss, or hh:mm:ss when an hour or more remains.
    static const QRegularExpression TimeLeft(QStringLiteral("^(\\d\\d:)?\\d\\d:\\d\\d$"));
    EXPECT_TRUE(TimeLeft.match(Text("lblEstimatedTime")).hasMatch()) << Text("lblEstimatedTime").toStdString();

    // Without an announced length the percentage stays at 0.
    wizard.TransferBegin(0);
    wizard.TransferProgress(5000);
    EXPECT_EQ(Text("lblPercent"), QStringLiteral("0 %"));
    EXPECT_EQ(Text("lblSizeDownloaded"), QStringLiteral("5 Kb"));

    // The end of the download leads to the decompression panel.
    wizard.TransferEnd();
    EXPECT_EQ(visiblePanel(), "001");
    EXPECT_EQ(wizard.TransferPanel(), TfrmOnlineUpdate::tpDecompression);
    // The decompression percentage starts again at 0 % when the panel opens.
    EXPECT_EQ(Text("lblDecompressionPercent"), QStringLiteral("0 %"));
    wizard.SetDecompressionProgress(42);
    EXPECT_EQ(Text("lblDecompressionPercent"), QStringLiteral("42 %"));
    EXPECT_EQ(Get<QProgressBar>("pbDecompressionProgress")->value(), 42);
}

TEST_F(OnlineUpdateDialogTest, TransferEndAwayFromTheDownloadPageShowsTheWaitingPanel)
{
    wizard.show();
    wizard.SetTransferDisplay(true);
    // The wizard is still on the welcome page, so TransferEnd returns to the animated waiting
    // panel instead of opening decompression.
    wizard.TransferBegin(10);
    EXPECT_EQ(wizard.TransferPanel(), TfrmOnlineUpdate::tpDownload);
    wizard.TransferEnd();
    EXPECT_EQ(wizard.TransferPanel(), TfrmOnlineUpdate::tpWaiting);
    EXPECT_TRUE(Get<TAnimatedProgressBar>("AnimatedProgressBar2")->Animate());
}

TEST_F(OnlineUpdateDialogTest, SearchProgressAndActivity)
{
    wizard.show();
    GoTo(TfrmOnlineUpdate::tabSearchingUpdates);
    // The download-info panel stays hidden until ShowSearchActivity(true), which also starts
    // AnimatedProgressBar1.
    EXPECT_FALSE(Get("PanelDownloadInfos")->isVisible());
    wizard.SetSearchProgress(50);
    EXPECT_EQ(Get<QProgressBar>("pbStatusSearching")->value(), 50);
    wizard.ShowSearchActivity(true);
    EXPECT_TRUE(Get("PanelDownloadInfos")->isVisible());
    EXPECT_TRUE(Get<TAnimatedProgressBar>("AnimatedProgressBar1")->Animate());
    wizard.ShowSearchActivity(false);
    EXPECT_FALSE(Get<TAnimatedProgressBar>("AnimatedProgressBar1")->Animate());
}

TEST_F(OnlineUpdateDialogTest, ModuleListsAndDetailsOnlyWithUpdates)
{
    auto* modules = Get<QTreeWidget>("lvModules");
    auto* updated = Get<QTreeWidget>("lvUpdatedModules");
    auto* details = Button("btnShowDetails");
    wizard.SetLanguage("English");
    wizard.show();
    EXPECT_FALSE(details->isEnabled());

    // A check without updates.
    wizard.BeginModules();
    wizard.ClearModules();
    // The last four strings appear in the row in reverse order. The arguments release, beta, 1.1,
    // 1.0 give columns 1 to 4 as 1.0, 1.1, beta, release.
    wizard.AddModule(7, "Glintpen", "release", "beta", "1.1", "1.0");
    wizard.AddChange(7, "Fixed &#34;drawing&#34;");
    // An unmarked module means no update, so details stay disabled even though the module has a
    // change line.
    wizard.MarkModule(7, false);
    wizard.EndModules();
    EXPECT_FALSE(wizard.HasUpdates());
    EXPECT_FALSE(details->isEnabled());
    ASSERT_EQ(modules->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = modules->topLevelItem(0);
    EXPECT_EQ(QStringList({row->text(0), row->text(1), row->text(2), row->text(3), row->text(4)}),
        QStringList({"Glintpen", "1.0", "1.1", "beta", "release"}));
    EXPECT_EQ(row->data(0, TfrmOnlineUpdate::ModuleIdRole).toInt(), 7);
    // Kept as the image of a module without an update, to compare rows in the next check.
    const QImage notUpdated = row->icon(0).pixmap(16, 16).toImage();
    EXPECT_FALSE(notUpdated.isNull());
    EXPECT_EQ(updated->topLevelItemCount(), 0);

    // A check that finds one.
    wizard.BeginModules();
    wizard.ClearModules();
    wizard.AddModule(7, "Glintpen", "release", "release", "1.2", "1.1");
    wizard.AddChange(7, "New pen");
    wizard.MarkModule(7, true);
    wizard.AddModule(8, "Help", "release", "release", "1.0", "1.0");
    wizard.MarkModule(8, false);
    wizard.EndModules();
    EXPECT_TRUE(wizard.HasUpdates());
    EXPECT_TRUE(details->isEnabled());
    ASSERT_EQ(modules->topLevelItemCount(), 2);
    EXPECT_NE(modules->topLevelItem(0)->icon(0).pixmap(16, 16).toImage(), notUpdated) << "image 1";
    EXPECT_EQ(modules->topLevelItem(1)->icon(0).pixmap(16, 16).toImage(), notUpdated) << "image 0";
    // Only the marked module goes into lvUpdatedModules, with its own ID stored in ModuleIdRole.
    ASSERT_EQ(updated->topLevelItemCount(), 1);
    EXPECT_EQ(updated->topLevelItem(0)->text(0), QStringLiteral("Glintpen"));
    EXPECT_EQ(updated->topLevelItem(0)->text(2), QStringLiteral("1.2"));
    EXPECT_EQ(updated->topLevelItem(0)->data(0, TfrmOnlineUpdate::ModuleIdRole).toInt(), 7);

    TVTNodeTreeView* log = wizard.ChangeLog()->Details();
    ASSERT_EQ(log->Nodes().RootCount(), 1) << "the module without lines is not in the change log";
    EXPECT_EQ(log->Nodes().Root(0)->Child(0)->Text(0), QStringLiteral("New pen"));

    GoTo(TfrmOnlineUpdate::tabShowUpdates);
    bool shown = false;
    // The details dialog uses its own English texts and the product title set in SetUp.
    OnModal<TfrmModuleChangeLog>([&](TfrmModuleChangeLog& changeLog) {
        shown = true;
        EXPECT_EQ(changeLog.windowTitle(), QStringLiteral("Details of changes"));
        EXPECT_EQ(Child<QLabel>(changeLog, "lblTitle")->text(), QStringLiteral("Changes to Glintpen"));
        EXPECT_EQ(Child<TMLButton>(changeLog, "btnClose")->Caption(), QStringLiteral("Close")) << "its own table";
        QTest::mouseClick(Child<TMLButton>(changeLog, "btnClose"), Qt::LeftButton);
    });
    Click("btnShowDetails");
    EXPECT_TRUE(shown);

    // ClearModules alone empties both lists and the change log. EndModules then disables details
    // because no updates remain.
    wizard.ClearModules();
    EXPECT_FALSE(wizard.HasUpdates());
    EXPECT_EQ(modules->topLevelItemCount(), 0);
    EXPECT_EQ(updated->topLevelItemCount(), 0);
    EXPECT_EQ(log->Nodes().Count(), 0);
    wizard.EndModules();
    EXPECT_FALSE(details->isEnabled());
}

TEST(OnlineUpdateMainForm, CloseMainFormClosesTheMainWindow)
{
    QMainWindow main;
    main.show();
    // CloseMainForm is given no window, yet the shown QMainWindow is expected to become hidden.
    TfrmOnlineUpdate::CloseMainForm();
    EXPECT_FALSE(main.isVisible());
}

} // namespace
