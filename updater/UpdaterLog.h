#pragma once

#include <QString>

// What the updater did, in the user's language: appended to
// "Glintpen/OnlineUpdate.log" in the user's cache folder and written to
// standard error.
class TUpdaterLog
{
public:
    enum class TMessage {
        Started,
        AlreadyRunning,
        ProgramStillRunning,
        NotInstalled,
        Installed,
        RolledBack,
        Restarting,
        RestartFailed,
    };

    // "German" or "English" (anything else: English).
    void SetLanguage(const QString& Language) { FLanguage = Language; }
    void Report(TMessage Message, const QString& Argument = QString()) const;
    // English details that only the log needs.
    void Detail(const QString& Text) const;

    static QString LogFileName();
    static QString Text(const QString& Language, TMessage Message);

private:
    void Write(const QString& Line) const;

    QString FLanguage;
};
