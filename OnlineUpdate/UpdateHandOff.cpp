#include "UpdateHandOff.h"

#include <QDir>
#include <QProcess>
#include <QtGlobal>

QString UpdaterFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("OnlineUpdate.exe");
#else
    return QStringLiteral("OnlineUpdate");
#endif
}

void UnpackAndPrepareUpdate(const TUnpackRequest& Request)
{
    // Placeholder until the extraction lands: nothing is unpacked.
    if (Request.OnProgress)
        Request.OnProgress(100);
}

void StartUpdater(const QString& ApplicationRootPath)
{
    const QString program = QDir(ApplicationRootPath).filePath(UpdaterFileName());
    if (!QProcess::startDetached(program, {}, ApplicationRootPath))
        qWarning("Could not start the updater %s", qPrintable(program));
}
