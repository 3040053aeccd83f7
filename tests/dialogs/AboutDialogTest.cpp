/*
 * Tests the main window's About dialog: its version line, the ways of closing it, the notice that
 * links to the website, its caption in each language, and the greeting shown at first start
 * depending on the stored FirstStart setting. Info1Click runs the dialog modally and blocks, so
 * checks and closing happen from timers. AboutWatcher polls, and whenever the dialog is the active
 * modal window it records the title, notes whether the main window was visible, and clicks OK.
 * UrlCatcher takes over the desktop handler for one scheme, so link clicks are recorded instead of
 * opening a browser.
 */
#include "DialogFixture.h"
#include "LanguageDispatcher.h"
#include "ui_frmAbout.h"

#include <QDesktopServices>
#include <QUrl>

#include <optional>

using AboutDialog = DialogFixture;

namespace {

// Notes every address the desktop is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(const QString& scheme) : m_scheme(scheme)
    {
        // QDesktopServices calls open() for URLs with this scheme instead of the system handler.
        // The destructor unregisters it so that no later test calls into a destroyed object.
        QDesktopServices::setUrlHandler(m_scheme, this, "open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(m_scheme); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }

private:
    QString m_scheme;
};

// Closes the About dialog whenever it is the modal window, noting its title
// and whether the main window was showing by then.
class AboutWatcher {
public:
    explicit AboutWatcher(QWidget* mainWindow)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, mainWindow] {
            // Comparing with activeModalWidget means the watcher only closes the dialog while it
            // runs modally, not when it is merely constructed or shown on its own.
            if (frmAbout && QApplication::activeModalWidget() == frmAbout) {
                titles << frmAbout->windowTitle();
                mainWindowShown = mainWindow->isVisible();
                frmAbout->ui()->OKButton->Click();
            }
        });
        m_timer.start(20);
    }
    QStringList titles;
    bool mainWindowShown = false;

private:
    QTimer m_timer;
};

} // namespace

TEST(AboutVersion, ThreePartsOfTheVersion)
{
    for (const auto& [full, shown] : {std::pair{"2.0.8.23", "2.0.8"}, std::pair{"1.0.0.1", "1.0.0"},
                                      std::pair{"10.04.1.0", "10.4.1"}, std::pair{"3.1", "3.1.0"}})
        EXPECT_EQ(VersionText(full), shown) << full;
}

TEST_F(AboutDialog, ShowsTheProgramsVersionWithoutTheBuildNumber)
{
    start();
    AboutWatcher watcher(window.get());
    QStringList lines;
    // A zero-delay timer runs once the modal loop of Info1Click has started, so the dialog is
    // open; the watcher closes it later.
    QTimer::singleShot(0, [&] {
        lines << frmAbout->ui()->lblVersion->text();
        // A language switch reaching the open dialog keeps the version in the line.
        window->siLangDispatcher().SetActiveLanguage(TsiLangDispatcher::German);
        // Delivers the posted LanguageChange events at once, so the label is read after the dialog
        // has been retranslated.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        lines << frmAbout->ui()->lblVersion->text();
    });
    window->Info1Click();
    EXPECT_EQ(watcher.titles.size(), 1);
    const QString version = QStringLiteral(GLINTPEN_VERSION);
    const QString expected = "Version: " + version.left(version.lastIndexOf('.'));
    EXPECT_EQ(lines, QStringList({expected, expected}));
}

TEST_F(AboutDialog, EscOkAndTheTitleBarClose)
{
    start();
    const std::vector<std::pair<const char*, std::function<void()>>> closers{
        {"Esc", [] { QTest::keyClick(frmAbout->ui()->OKButton, Qt::Key_Escape); }},
        {"Ok", [] { frmAbout->ui()->OKButton->Click(); }},
        {"Space on Ok", [] { QTest::keyClick(frmAbout->ui()->OKButton, Qt::Key_Space); }},
        {"title bar", [] { frmAbout->close(); }},
    };
    for (const auto& [how, close] : closers) {
        bool wasOpen = false;
        // Runs inside the modal loop. If a closer leaves the dialog open, done(0) ends it so that
        // Info1Click returns and the next closer can be tried.
        QTimer::singleShot(0, [&] {
            wasOpen = frmAbout->isVisible();
            close();
            if (frmAbout->isVisible()) {
                ADD_FAILURE() << how << " left the dialog open";
                frmAbout->done(0);
            }
        });
        window->Info1Click();
        // Shows that each closer acted on a dialog that was actually open.
        EXPECT_TRUE(wasOpen) << how;
    }
}

TEST_F(AboutDialog, ClickOnTheNoticeOpensTheWebSite)
{
    start();
    const QUrl site(QStringLiteral(GLINTPEN_WEBSITE_URL));
    UrlCatcher catcher(site.scheme());
    // The dialog is shown non-modally, so clicks can be sent to it directly without a watcher.
    frmAbout->show();
    QTest::mouseClick(frmAbout->ui()->Copyright, Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], site);
    QTest::mouseClick(frmAbout->ui()->lblVersion, Qt::LeftButton);
    EXPECT_EQ(catcher.opened.size(), 1) << "only the notice is a link";
    EXPECT_TRUE(frmAbout->isVisible()) << "the dialog stays open";
    frmAbout->close();
}

TEST_F(AboutDialog, CaptionFollowsTheLanguage)
{
    start();
    AboutWatcher watcher(window.get());
    window->siLangDispatcher().SetActiveLanguage(TsiLangDispatcher::German);
    window->Info1Click();
    window->siLangDispatcher().SetActiveLanguage(TsiLangDispatcher::English);
    window->Info1Click();
    // One title per opening, in the order of the language switches, German first.
    EXPECT_EQ(watcher.titles, QStringList({QString::fromUtf8("Info über Glintpen"), "About Glintpen"}));
    EXPECT_EQ(frmAbout->ui()->OKButton->Caption(), "Ok");
}

namespace {

// An empty firstStart means the setting is not written at all.
struct Greeting {
    const char* what;
    std::optional<int> firstStart;
    int language;
    QStringList expectedTitles;
};

class FirstStartGreeting : public DialogFixture, public testing::WithParamInterface<Greeting> {};

} // namespace

// The greeting opens once, after the main window has been shown, in the active
// language; the setting reads 0 from then on.
TEST_P(FirstStartGreeting, OpensOnceWhenTheSettingAsksForIt)
{
    const Greeting& g = GetParam();
    {
        // The settings object is scoped, so it is destroyed and its values are written before
        // start() reads them.
        const auto stored = settings();
        stored->setValue("Lang", g.language);
        if (g.firstStart)
            stored->setValue("FirstStart", *g.firstStart);
    }
    start();
    AboutWatcher watcher(window.get());
    // Showing, hiding and showing again, with waits, gives a greeting two chances to appear.
    // Expecting a single title shows it opens only once.
    window->show();
    QTest::qWait(200);
    window->hide();
    window->show();
    QTest::qWait(200);

    EXPECT_EQ(watcher.titles, g.expectedTitles) << g.what;
    if (!g.expectedTitles.isEmpty()) {
        EXPECT_TRUE(watcher.mainWindowShown);
    }
    // A value that was written reads back as "0" after start-up; a missing value must stay
    // missing.
    const QVariant stored = settings()->value("FirstStart");
    if (g.firstStart) {
        EXPECT_EQ(stored.toString(), "0") << g.what;
    } else {
        EXPECT_FALSE(stored.isValid()) << "a missing value is not created";
    }
}

// Cases are named by index, because their descriptions contain spaces and are not valid test
// names.
INSTANTIATE_TEST_SUITE_P(
    Settings, FirstStartGreeting,
    testing::Values(Greeting{"English", 1, TsiLangDispatcher::English, {"About Glintpen"}},
                    Greeting{"German", 1, TsiLangDispatcher::German, {QString::fromUtf8("Info über Glintpen")}},
                    Greeting{"any non-zero value", 7, TsiLangDispatcher::English, {"About Glintpen"}},
                    Greeting{"zero", 0, TsiLangDispatcher::English, {}},
                    Greeting{"missing", std::nullopt, TsiLangDispatcher::English, {}}),
    [](const testing::TestParamInfo<Greeting>& info) { return std::to_string(info.index); });

#include "AboutDialogTest.moc"
