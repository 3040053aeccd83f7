#include "CommandLine.h"
#include "InstanceRegistry.h"
#include "Platform.h"
#include "RemoteCommand.h"
#include "Skin.h"
#include "TerminationSignals.h"
#include "WaylandSession.h"
#include "frmAbout.h"
#include "frmEditHotkey.h"
#include "frmGlintpen.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    ApplyPriorityOption(arguments);

    // Closing and remote control need no display: this process only talks to the running one.
    const bool close = commandline::hasCloseSwitch(arguments);
    if (close || remote::isRemoteCommandLine(arguments)) {
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Glintpen"));
        QCoreApplication::setApplicationVersion(QStringLiteral(GLINTPEN_VERSION));
        QTextStream out(stdout);
        QTextStream err(stderr);
        return close ? remote::closeRunningInstance(err) : remote::run(arguments, out, err);
    }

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
    try {
        window->FormCreate(arguments);
    } catch (const platform::InstanceError& error) {
        const QString message = QString::fromStdString(error.what());
        std::fprintf(stderr, "Glintpen: %s\n", qPrintable(message));
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Glintpen"), message, QMessageBox::Ok);
        box.exec();
        return 1;
    }
    if (!window->IsRunningInstance())
        return 0;
    window->AfterConstruction();
    // Hidden until needed; owned by the main window.
    frmAbout = new TfrmAbout(window.get());
    frmEditHotkey = new TfrmEditHotkey(window.get());
    window->ShowAtStart();
    // A session that ends takes the display with it; the settings are still written.
    platform->setDisplayLostHandler([&window] { window->DisplayLost(); });
    // The end of the session or a kill leaves every loop, dialogs included,
    // and ends through the shutdown below.
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::terminationRequested, &application,
                     &QCoreApplication::quit);
    const int result = QApplication::exec();
    // Settings that could not be saved end the program with a failure (the user has been told).
    const bool saved = window->ShutDown();
    platform->setDisplayLostHandler({});
    window.reset();
    return saved ? result : 1;
}
