#pragma once

#include <QString>

class TUpdaterLog;

// Exit codes of the updater.
enum TUpdaterResult { UpdaterInstalled = 0, UpdaterFailed = 1, UpdaterAlreadyRunning = 2 };

// The whole run for the program folder the updater sits in: one copy at a
// time; read "onlineupdate.xml"; wait until the program has ended; verify the
// extraction folder against the signed manifest; replace the files all or
// nothing; turn "onlineupdate.dou.new" into "onlineupdate.dou"; remove the
// extraction folder; start the program again.
TUpdaterResult RunUpdater(const QString& ProgramFolder, TUpdaterLog& Log);

// How long the updater waits for the program to end.
inline constexpr int ProgramEndTimeoutMs = 30000;
