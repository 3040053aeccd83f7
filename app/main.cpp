#include "CommandLine.h"
#include "Platform.h"
#include "Skin.h"
#include "WaylandSession.h"
#include "frmAbout.h"
#include "frmEditHotkey.h"
#include "frmGlintpen.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    ApplyPriorityOption(arguments);

    platform::preferX11InWaylandSession();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glintpen"));
    QApplication::setApplicationVersion(QStringLiteral(GLINTPEN_VERSION));
    // The window may hide in the tray; only the close commands end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<platform::Platform> platform;
    try {
        platform = platform::createPlatform();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Glintpen: %s\n", error.what());
        return 1;
    }

    SetupSkin(application);
    auto window = std::make_unique<TfrmGlintpen>(*platform);
    frmGlintpen = window.get();
    window->FormCreate(arguments);
    if (!window->IsRunningInstance())
        return 0;
    window->AfterConstruction();
    // Hidden until needed; owned by the main window.
    frmAbout = new TfrmAbout(window.get());
    frmEditHotkey = new TfrmEditHotkey(window.get());
    window->ShowAtStart();
    const int result = QApplication::exec();
    window.reset();
    return result;
}
