#include "ReleaseCatalogue.h"
#include "UpdatePlanner.h"
#include "UpdateServerProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

#include "E2EFixture.h" // X11 headers last

#include <optional>

using UpdateCycleE2E = E2EFixture;

namespace {

// Lines without their ends: the client saves the description with CR LF.
QStringList lines(const QByteArray& text)
{
    QStringList result = QString::fromLatin1(text).split(QRegularExpression("\r\n|\n|\r"));
    while (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

const char* const InstalledModules =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<update>\r\n"
    "  <module id=\"1\" name=\"glintpen\" caption=\"Glintpen\" version=\"1.0.0.0\" state=\"Release\">\r\n"
    "    <file path=\"\" name=\"glintpen\" para1=\"\" para2=\"\" para3=\"\" fmask=\"0\"/>\r\n"
    "    <file path=\"\" name=\"OnlineUpdate\" para1=\"\" para2=\"\" para3=\"\" fmask=\"0\"/>\r\n"
    "  </module>\r\n</update>\r\n";

} // namespace

// The whole update: an installed program finds a newer release on the
// reference server, the user clicks through the wizard, the program ends, the
// updater replaces its files and starts it again.
TEST_F(UpdateCycleE2E, InstalledProgramUpdatesItselfAndRunsAgain)
{
    clearProxyEnvironment();
    const QString prefix = home + "/inst";
    const QString bin = prefix + "/bin";
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start("cmake", {"--install", GLINTPEN_BUILD_DIR, "--prefix", prefix});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    writeFile(bin + "/onlineupdate.dou", InstalledModules);

    // The release: the same programs, each with a mark behind its end (an
    // executable runs the same with bytes appended), so every file changes.
    const QString release = home + "/release";
    const QStringList names{"OnlineUpdate", "glintpen"};
    for (const QString& name : names) {
        writeFile(release + "/files/" + name, readAll(bin + "/" + name) + "\nglintpen release 9.9\n");
        QFile::setPermissions(release + "/files/" + name,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    }
    writeFile(release + "/release.xml", R"(<release>
  <module id="1" name="glintpen" caption="Glintpen" version="9.9.0.0" state="Release">
    <change description="Strokes follow the pointer at once"/>
    <file path="" name="glintpen" para1="" para2="" para3="" fmask="0"/>
    <file path="" name="OnlineUpdate" para1="" para2="" para3="" fmask="0"/>
  </module>
</release>
)");
    signRelease(release, names);
    UpdateServerProcess server;
    ASSERT_TRUE(server.start(release)) << server.log().toStdString();
    const QStringList description = lines(PlanUpdate(TReleaseCatalogue(release), InstalledModules).Description.toUtf8());

    const QString temp = home + "/tmp";
    QDir().mkpath(temp);
    program->setProgram(bin + "/glintpen");
    program->setEnvironment("TMPDIR", temp);
    program->setEnvironment("XDG_CACHE_HOME", home + "/cache");
    program->writeSettings({{"Lang", 2}});
    QSettings(program->settingsPath(), QSettings::IniFormat).setValue("UpdateServer", server.indexUrl());
    startProgram();
    // Whatever happens, no copy stays on the shared display.
    struct CloseAtEnd
    {
        GlintpenProcess& program;
        ~CloseAtEnd() { program.runOnce({"/CLOSE"}); }
    } closeAtEnd{*program};
    const std::optional<QRect> main = mainWindowRect(x);
    ASSERT_TRUE(main) << "main window not found";

    ASSERT_TRUE(openOnlineUpdateFromMenu(*main)) << "the wizard did not open";
    const std::vector<QRect> wizards = x.viewableWindowRects("Online Update");
    ASSERT_EQ(wizards.size(), 1u);
    const QRect wizard = wizards[0];
    // The footer's buttons sit at its right end: "Next >", then "Cancel"/"Finish".
    const QPoint next(wizard.right() - 135, wizard.bottom() - 20);
    const QPoint finish(wizard.right() - 50, wizard.bottom() - 20);

    x.click(next.x(), next.y()); // search
    ASSERT_TRUE(waitUntil([&] { return server.log().contains("POST /submit 200"); }, 30s)) << server.log().toStdString();
    pause(500ms);
    x.click(next.x(), next.y()); // download
    // The parameter file is left once the package is unpacked and verified.
    const bool unpacked = waitUntil([&] { return QFile::exists(bin + "/onlineupdate.xml"); }, 60s);
    ASSERT_TRUE(unpacked) << "the package was not unpacked";
    // Finish: the program ends and hands over to the updater.
    for (int i = 0; i < 10 && program->running(); ++i) {
        x.click(finish.x(), finish.y());
        program->waitForExit(2000);
    }
    ASSERT_TRUE(program->waitForExit(30000)) << "the program did not end";

    const bool updated = waitUntil([&] { return !QFile::exists(bin + "/onlineupdate.dou.new"); }, 60s);
    ASSERT_TRUE(updated) << "the updater did not finish";
    EXPECT_TRUE(waitUntil([&] { return mainWindowRect(x).has_value(); }, 30s))
        << "the program did not start again; the updater's log:\n"
        << readAll(home + "/cache/Glintpen/OnlineUpdate.log").toStdString();

    for (const QString& name : names)
        EXPECT_EQ(readAll(bin + "/" + name), readAll(release + "/files/" + name)) << name.toStdString();
    EXPECT_EQ(lines(readAll(bin + "/onlineupdate.dou")), description);
    EXPECT_TRUE(waitUntil([&] { return QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }))
        << "package or extraction folder left: " << QDir(temp).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(' ').toStdString();
    const QByteArray log = readAll(home + "/cache/Glintpen/OnlineUpdate.log");
    EXPECT_TRUE(log.contains("files were updated")) << "the updater logs what it did:\n" << log.toStdString();
    EXPECT_TRUE(QDir(bin).entryList({"*.glintpen-new", "*.glintpen-old"}).isEmpty()) << "no halves left";

    // The new program is the running instance: it answers /CLOSE.
    EXPECT_EQ(program->runOnce({"/CLOSE"}), 0);
    EXPECT_TRUE(waitUntil([&] { return !mainWindowRect(x).has_value(); }, 15s)) << "the restarted program did not end";
}
