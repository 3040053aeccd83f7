/*
 * Writes fuzz input to a named file in one process-wide temporary folder, aborting so that a
 * failed setup shows as a crash rather than a quiet pass.
 */
#include "FuzzInput.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzz {

QString scratchFile(const QByteArray& content, const QString& name)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        std::abort();
    return path;
}

} // namespace fuzz
