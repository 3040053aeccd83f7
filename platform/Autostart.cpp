#include "Autostart.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace autostart {

QString entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/Glintpen.desktop");
}

bool entryExists()
{
    return QFile::exists(entryPath());
}

QString execValue(const QString& executablePath)
{
    // Inside the quotes ", `, $ and \ take a backslash; then the value's own
    // escaping doubles every backslash, and % is doubled for the field codes.
    QString quoted;
    for (const QChar c : executablePath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    quoted.replace(QLatin1String("%"), QLatin1String("%%"));
    return u'"' + quoted + u'"';
}

bool writeEntry(const QString& executablePath)
{
    const QString path = entryPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QString content = QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=Glintpen\n"
                                           "Exec=%1\n"
                                           "X-GNOME-Autostart-enabled=true\n")
                                .arg(execValue(executablePath));
    file.write(content.toUtf8());
    return file.commit();
}

void removeEntry()
{
    QFile::remove(entryPath());
}

} // namespace autostart
