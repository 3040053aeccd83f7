/*
 * Turns updater events into German or English log lines and writes each one twice: to standard
 * error, and appended to a log file in the user's cache folder. Report looks up the text for the
 * chosen language, fills in its placeholder and hands it to Write, which stamps it with the local
 * time; Detail writes its text as given.
 */
#include "UpdaterLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

QString TUpdaterLog::Text(const QString& Language, TMessage Message)
{
    // Any language other than German, in whatever case, falls back to English.
    const bool german = Language.compare(QLatin1String("German"), Qt::CaseInsensitive) == 0;
    switch (Message) {
    case TMessage::Started:
        return german ? QStringLiteral("Die Aktualisierung von %1 beginnt.") : QStringLiteral("Updating %1.");
    case TMessage::AlreadyRunning:
        return german ? QStringLiteral("Es läuft bereits eine Aktualisierung.")
                      : QStringLiteral("Another update is already running.");
    case TMessage::ProgramStillRunning:
        return german ? QStringLiteral("Das Programm läuft noch; die Aktualisierung wurde nicht installiert.")
                      : QStringLiteral("The program is still running; the update was not installed.");
    case TMessage::NotInstalled:
        return german ? QStringLiteral("Die Aktualisierung wurde nicht installiert: %1")
                      : QStringLiteral("The update was not installed: %1");
    case TMessage::Installed:
        return german ? QStringLiteral("%1 Dateien wurden aktualisiert.") : QStringLiteral("%1 files were updated.");
    case TMessage::RolledBack:
        return german ? QStringLiteral("Die Aktualisierung ist fehlgeschlagen, die bisherigen Dateien wurden wiederhergestellt: %1")
                      : QStringLiteral("The update failed; the previous files were restored: %1");
    case TMessage::Restarting:
        return german ? QStringLiteral("%1 wird gestartet.") : QStringLiteral("Starting %1.");
    case TMessage::RestartFailed:
        return german ? QStringLiteral("%1 konnte nicht gestartet werden.") : QStringLiteral("%1 could not be started.");
    }
    // Reached only for a value outside the enumerators, which gives a line holding just the time
    // stamp.
    return QString();
}

QString TUpdaterLog::LogFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/Glintpen/OnlineUpdate.log");
}

void TUpdaterLog::Report(TMessage Message, const QString& Argument) const
{
    QString text = Text(FLanguage, Message);
    // The argument is filled in only where a placeholder exists, so messages without one ignore it
    // and QString::arg never meets a string with nothing to replace.
    if (text.contains(QLatin1String("%1")))
        text = text.arg(Argument);
    Write(text);
}

void TUpdaterLog::Detail(const QString& Text) const
{
    Write(Text);
}

void TUpdaterLog::Write(const QString& Line) const
{
    const QString stamped = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + Line;
    std::fprintf(stderr, "%s\n", qPrintable(stamped));
    const QString fileName = LogFileName();
    // The folder chain is made on every write; when the file cannot be opened, the line reaches
    // standard error only.
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        file.write(stamped.toUtf8() + '\n');
}
