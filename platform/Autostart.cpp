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
    // A raw line break or tab would end the value and could add keys of its own.
    quoted.replace(u'\n', QLatin1String("\\n"));
    quoted.replace(u'\r', QLatin1String("\\r"));
    quoted.replace(u'\t', QLatin1String("\\t"));
    return u'"' + quoted + u'"';
}

bool writeEntry(const QString& executablePath)
{
    const QString path = entryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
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

bool removeEntry()
{
    return !entryExists() || QFile::remove(entryPath());
}

} // namespace autostart
