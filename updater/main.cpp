// The external updater "OnlineUpdate": started by the program from its own
// folder, without arguments, after the program has unpacked and verified an
// update. It finishes the update once the program has ended.
#include "Updater.h"
#include "UpdaterLog.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    TUpdaterLog log;
    return RunUpdater(QCoreApplication::applicationDirPath(), log);
}
