#pragma once

#include <QString>

// 1-based position of the first occurrence of sub in s, 0 when absent (an
// empty sub is never found). Without case sensitivity both are lower-cased
// first, beyond A to Z.
int TextPos(const QString& sub, const QString& s, bool caseSensitive);

// s without its last character when that character equals the delimiter
// (a delimiter longer than one character never matches).
QString ExcludeTrailingChar(const QString& s, const QString& delimiter);

// ExcludeTrailingChar(s, delimiter) followed by the delimiter.
QString IncludeTrailingChar(const QString& s, const QString& delimiter);

// The folder for per-user application data ($XDG_CONFIG_HOME on Linux, the
// roaming application-data folder on Windows), without a trailing separator.
QString GetUserProfileDir();

// The temporary folder with every link resolved, ending in one separator;
// created when missing, since callers write into it at once.
QString GetTempDir();

// A new unique file name without folder: 32 upper-case hexadecimal digits of
// a fresh GUID followed by ".tmp".
QString CreateTempFileName();

// Starts the command line (program first, quoted when it holds blanks) in
// the given working folder without waiting for it; true when it started.
bool StartProcess(const QString& commandLine, const QString& workingFolder);
