#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

class EIniFileException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A Windows-style INI file read and written as the profile-string functions
// do: plain "key=value" lines without quoting or escaping, section and key
// names matched without regard to case, every other line kept, and every
// write on disk at once. The file is read afresh for every call.
class TProfileIniFile
{
public:
    explicit TProfileIniFile(const QString& FileName);

    const QString& FileName() const { return FFileName; }

    // The stored value with surrounding blanks removed, or Default when the
    // section or key is missing.
    QString ReadString(const QString& Section, const QString& Key, const QString& Default) const;
    // Decimal, or hexadecimal after "$" or "0x"; Default when the value is
    // missing or not a number.
    int ReadInteger(const QString& Section, const QString& Key, int Default) const;
    // Non-zero integer text is true.
    bool ReadBool(const QString& Section, const QString& Key, bool Default) const;

    // Throws EIniFileException when the file cannot be written or the names
    // or value would not fit on one line.
    void WriteString(const QString& Section, const QString& Key, const QString& Value);
    void WriteInteger(const QString& Section, const QString& Key, int Value);
    void WriteBool(const QString& Section, const QString& Key, bool Value);

private:
    QStringList ReadLines() const;
    void WriteLines(const QStringList& Lines) const;

    QString FFileName;
};
