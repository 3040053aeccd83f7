#include "MainWindowFixture.h"
#include "ModalHelpers.h"
#include "UpdateServerProcess.h"
#include "TestEnvironment.h"
#include "frmOnlineUpdate.h"
#include "ui_frmGlintpen.h"

#include <QLabel>

namespace {

// "Online Update..." of the main window against the real server: the wizard
// speaks the window's language and searches the server of the settings.
class OnlineUpdateCommandTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        clearProxyEnvironment();
        release.write(testenv::root() + "/command-release");
        ASSERT_TRUE(server.start(release.folder)) << server.log().toStdString();
    }

    // Opens the wizard from the menu, goes to the search and back out.
    QStringList runCommand(int language)
    {
        {
            QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Lumorasoft", "Glintpen");
            settings.setValue("Lang", language);
            settings.setValue("UpdateServer", server.indexUrl());
        }
        startDrawing();
        QStringList seen;
        OnModal<TfrmOnlineUpdate>([&seen](TfrmOnlineUpdate& wizard) {
            seen << wizard.findChild<QLabel*>("lblWelcome")->text();
            // The search runs inside NextPage; then the updates page is left.
            QTimer::singleShot(0, &wizard, [&seen, &wizard] {
                wizard.NextPage();
                seen << QString::number(wizard.ActivePage());
                wizard.SetFinishState(usAborted);
                wizard.ShowFinishPage();
                wizard.close();
            });
        });
        window->ui()->mnuOnlineUpdate->trigger();
        return seen;
    }

    ReleaseFixture release;
    UpdateServerProcess server;
};

TEST_F(OnlineUpdateCommandTest, WizardInTheWindowsLanguageSearchesTheConfiguredServer)
{
    const QStringList german = runCommand(1);
    EXPECT_EQ(german, QStringList({QString::fromUtf8("Willkommen beim Online Update für Glintpen"), "2"}));
    EXPECT_TRUE(server.log().contains("POST /submit 200"));
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Lumorasoft", "Glintpen");
    EXPECT_EQ(settings.value("UpdateServer").toString(), server.indexUrl()) << "read, never rewritten";
}

TEST_F(OnlineUpdateCommandTest, EnglishWindowGivesAnEnglishWizard)
{
    EXPECT_EQ(runCommand(2).value(0), "Welcome to the Online Update for Glintpen");
}

} // namespace
