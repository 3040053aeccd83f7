/*
 * Runs the binary from the unpacked Debian package root: it checks the exact --version line, draws
 * a stroke with Alt+2, reads the width from --status and erases the stroke through --erase.
 */
#include "E2EFixture.h"

// The program as the Debian package installs it, unpacked into a fresh root.
class InstalledPackage : public E2EFixture {
protected:
    void SetUp() override
    {
        E2EFixture::SetUp();
        // Set after the base SetUp, so every test of this fixture starts the installed program at
        // the compile-time root.
        program->setProgram(QStringLiteral(GLINTPEN_INSTALLED_ROOT "/usr/bin/glintpen"));
    }
};

TEST_F(InstalledPackage, TheInstalledProgramDrawsAndTakesCommands)
{
    const GlintpenProcess::Run version = program->runCaptured({"--version"});
    EXPECT_EQ(version.status, 0);
    // The expected text includes the trailing newline and the compile-time version string.
    EXPECT_EQ(version.out, "Glintpen " GLINTPEN_VERSION "\n");

    startProgram();
    stroke({60, 100}, {300, 100}, {"Alt_L", "2"});
    EXPECT_TRUE(x.waitForPixel(180, 100, kOrange)) << "no stroke from the installed program";
    EXPECT_TRUE(program->runCaptured({"--status"}).out.contains("width=10\n"));
    EXPECT_EQ(program->runOnce({"--erase"}), 0);
    EXPECT_TRUE(x.waitForPixel(180, 100, kWhite));
}
