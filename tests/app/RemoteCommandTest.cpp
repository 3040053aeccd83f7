/*
 * Tests the command-line remote control: which command lines count as remote commands, the strict
 * grammar of request lines, the messages and exit statuses for bad usage, for no running instance
 * and for help and version, and the running window's answers to each request. Command-line runs
 * capture their output into strings instead of the console, and window answers come from calling
 * AnswerRemoteRequest directly.
 */
#include "MainWindowFixture.h"
#include "RemoteCommand.h"
#include "ui_frmGlintpen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QSlider>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// The exit status of remote::run together with everything it wrote to standard output and standard
// error.
struct Outcome {
    int status;
    QString out;
    QString err;
};

Outcome runCommand(const QStringList& switches)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    // Argument 0 is the program name, and the switches are appended after it.
    const int status = remote::run(QStringList{"glintpen"} + switches, outStream, errStream);
    return {status, out, err};
}

} // namespace

TEST(RemoteCommand, OnlyDoubleDashSwitchesAreRemoteControl)
{
    EXPECT_TRUE(remote::isRemoteCommandLine({"glintpen", "--erase"}));
    // A leading old-style switch does not stop a later double-dash switch from counting.
    EXPECT_TRUE(remote::isRemoteCommandLine({"glintpen", "/priority:idle", "--status"}));
    EXPECT_TRUE(remote::isRemoteCommandLine({"glintpen", "-h"}));
    EXPECT_TRUE(remote::isRemoteCommandLine({"glintpen", "-v"}));
    // The old switches and anything else stay a plain start, where no argument is an error.
    EXPECT_FALSE(remote::isRemoteCommandLine({"glintpen"}));
    EXPECT_FALSE(remote::isRemoteCommandLine({"glintpen", "/PRIORITY:HIGH"}));
    EXPECT_FALSE(remote::isRemoteCommandLine({"glintpen", "-x/CLOSE"}));
    EXPECT_FALSE(remote::isRemoteCommandLine({"glintpen", "whatever", "-q"}));
    EXPECT_FALSE(remote::isRemoteCommandLine({"--erase"})) << "argument 0 is never looked at";
}

TEST(RemoteCommand, RequestLinesAreCheckedAsStrictlyAsTheCommandLine)
{
    // Valid lines use lower-case words only; colours are # followed by exactly six hex digits;
    // widths are 1 to 20 in decimal without sign, unit or leading zero; and any extra or missing
    // word rejects the line.
    const struct {
        QByteArray line;
        bool valid;
    } cases[] = {
        {"erase", true},          {"activate", true},      {"close", true},         {"status", true},
        {"paint on", true},       {"paint toggle", true},  {"fill off", true},      {"see-through on", true},
        {"mode controls", true},  {"mode freehand", true}, {"color #00ff80", true},  {"width 20", true},
        {"width 1", true},        {"erase now", false},    {"paint", false},        {"paint yes", false},
        {"mode on", false},       {"color 00ff80", false}, {"color #0f8", false},   {"color #00FF8G", false},
        {"width 0", false},       {"width 21", false},     {"width 5px", false},    {"width -3", false},
        {"width 007", false},     {"launch", false},       {"", false},             {"PAINT on", false},
    };
    for (const auto& c : cases) {
        const auto request = remote::parseRequest(c.line);
        EXPECT_EQ(request.has_value(), c.valid) << c.line.constData();
        if (request) {
            // A valid line turns back into the identical text, so parsing loses nothing.
            EXPECT_EQ(request->toLine(), c.line);
        }
    }
}

// No instance of the test program runs in the test's own runtime folder.
using RemoteCommandLine = testing::Test;

TEST_F(RemoteCommandLine, BadUsageNamesTheBadValueAndSendsNothing)
{
    // Status 2 even though nothing runs: the check comes before any sending.
    const struct {
        QStringList switches;
        const char* named;
    } cases[] = {
        {{"--width", "21"}, "'21'"},
        {{"--width", "0"}, "'0'"},
        {{"--width", "thick"}, "'thick'"},
        {{"--color", "red"}, "'red'"},
        {{"--color", "#12345"}, "'#12345'"},
        {{"--paint", "maybe"}, "'maybe'"},
        {{"--mode", "on"}, "'on'"},
        {{"--see-through", "1"}, "'1'"},
        {{"--fill", ""}, "''"},
        {{"--erase", "--width", "99"}, "'99'"},
        {{"--width"}, "width"},
        {{"--bogus"}, "bogus"},
        {{"--erase", "stray"}, "'stray'"},
    };
    // Each case must fail with BadUsage and name the bad value in quotes, or the bare switch name
    // when the value is missing or the switch is unknown, and must print nothing on standard
    // output.
    for (const auto& c : cases) {
        const Outcome outcome = runCommand(c.switches);
        EXPECT_EQ(outcome.status, remote::BadUsage) << c.switches.join(' ').toStdString();
        EXPECT_TRUE(outcome.err.contains(QLatin1String(c.named))) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.out.isEmpty());
    }
}

TEST_F(RemoteCommandLine, NoInstanceRunningIsStatusOneWithOneLine)
{
    // Valid requests, even when mixed with an old-style switch, fail with Failed and one line on
    // standard error when no instance answers.
    for (const QStringList& switches : {QStringList{"--erase"}, QStringList{"--status"}, QStringList{"--quit"},
                                        QStringList{"--width", "5", "/PRIORITY:IDLE"}}) {
        const Outcome outcome = runCommand(switches);
        EXPECT_EQ(outcome.status, remote::Failed);
        EXPECT_EQ(outcome.err, "glintpen: Glintpen is not running.\n");
    }
}

TEST_F(RemoteCommandLine, HelpAndVersionNeedNoInstance)
{
    const Outcome help = runCommand({"--help"});
    EXPECT_EQ(help.status, remote::Done);
    for (const char* name : {"--erase", "--paint", "--mode", "--see-through", "--fill", "--color", "--width",
                             "--status", "--quit", "--version"})
        EXPECT_TRUE(help.out.contains(QLatin1String(name))) << name;
    // --version prints the program name followed by the application version set here.
    QCoreApplication::setApplicationVersion("1.2.3.4");
    const Outcome version = runCommand({"--version"});
    EXPECT_EQ(version.status, remote::Done);
    EXPECT_EQ(version.out, "Glintpen 1.2.3.4\n");
}

// The running instance's answers, on the main window itself.
class RemoteRequests : public MainWindowFixture {
protected:
    // Calls the window's handler directly with one request line and returns its reply.
    QByteArray ask(const QByteArray& request) { return window->AnswerRemoteRequest(request); }
};

TEST_F(RemoteRequests, EachRequestActsAsItsControlAndStatusReportsIt)
{
    startDrawing();
    const Ui::TfrmGlintpen& ui = *window->ui();
    // Status lists one key=value line per setting, then "ok"; the default pen 0x0080FF in stored
    // form shows as #FF8000.
    EXPECT_EQ(ask("status"), "paint=off\nhold-to-draw=on\nmode=freehand\nsee-through=off\nfill=off\n"
                             "color=#FF8000\nwidth=10\nok\n");

    EXPECT_EQ(ask("mode controls"), "ok\n");
    EXPECT_TRUE(ui.rbtnControl->isChecked());
    EXPECT_FALSE(ui.rbtnFreeHand->isChecked());
    ask("mode toggle");
    EXPECT_TRUE(ui.rbtnFreeHand->isChecked());

    ask("see-through on");
    ask("see-through on");
    EXPECT_TRUE(ui.cbTransparent->isChecked()) << "on is not a toggle";
    ask("fill toggle");
    EXPECT_TRUE(ui.cbFloodFill->isChecked());

    ask("width 20");
    EXPECT_EQ(ui.TrackBar->value(), 20);
    EXPECT_EQ(window->PenSize(), 20);
    EXPECT_EQ(ui.lblSize->text(), "20 px");
    EXPECT_EQ(ui.Shape2->geometry(), QRect(10, 10, 20, 20)) << "the preview follows";

    ask("color #0080ff");
    // #0080ff is red 0x00, green 0x80 and blue 0xFF, so the stored 0x00BBGGRR value is 0xFF8000,
    // and status prints it back in upper case.
    EXPECT_EQ(window->PenColor(), 0xFF8000u) << "stored as 0x00BBGGRR";
    EXPECT_EQ(ui.Shape1->BrushColor(), QColor(0, 0x80, 0xFF));

    // Toggling from off turns paint on, and "off" sets it off whatever its state.
    ask("paint toggle");
    EXPECT_TRUE(window->PaintToggled());
    ask("paint off");
    EXPECT_FALSE(window->PaintToggled());

    EXPECT_EQ(ask("status"), "paint=off\nhold-to-draw=on\nmode=freehand\nsee-through=on\nfill=on\n"
                             "color=#0080FF\nwidth=20\nok\n");
    // An out-of-range width is refused as an unknown request and leaves the slider as it was.
    EXPECT_EQ(ask("width 99"), "error unknown request\n");
    EXPECT_EQ(ui.TrackBar->value(), 20);
}

TEST_F(RemoteRequests, EraseRepaintsLikeTheMenuEntry)
{
    startDrawing();
    ask("erase");
    // Erase triggers exactly one repaint of all windows.
    EXPECT_EQ(fake.log.calls.count("repaint"), 1);
}
