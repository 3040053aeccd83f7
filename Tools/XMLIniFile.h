#pragma once

#include <QDomDocument>
#include <QString>
#include <QStringList>

// Settings with the ini-file interface (sections, keys, string values) kept
// in an XML file:
//   <?xml version="1.0" encoding="UTF-8"?><inifile><section name="S">
//   <data name="K">value</data></section></inifile>
// The whole file is read on creation; changes stay in memory until
// UpdateFile, Close or the release write the whole document back.
// Names compare exactly (case-sensitive); the first match wins.
class TXMLIniFile
{
public:
    // Reads the file; a missing file starts an empty store. A file of the
    // older "Section-list" layout is converted in memory (it reaches the disk
    // at the next write). Throws ToolsError when the file cannot be read, is
    // not well-formed XML or an older file holds an empty name.
    explicit TXMLIniFile(const QString& fileName);

    // Writes the file unless Close() was called. A destructor cannot throw,
    // so a failure here is kept for TakeReleaseError().
    ~TXMLIniFile();

    TXMLIniFile(const TXMLIniFile&) = delete;
    TXMLIniFile& operator=(const TXMLIniFile&) = delete;

    const QString& FileName() const { return FFileName; }

    // The key's value; default when only the key is missing, but an empty
    // string when the section is missing.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Appends a new section or key at the end; a rewritten key keeps its
    // place. Throws ToolsError on an empty section or key.
    void WriteString(const QString& section, const QString& key, const QString& value);

    // Decimal, or hexadecimal after "0x"; anything else gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    void WriteInteger(const QString& section, const QString& key, int value);
    // Any non-zero integer is true; written as "1" or "0".
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    void WriteBool(const QString& section, const QString& key, bool value);
    bool ValueExists(const QString& section, const QString& key) const;

    // Key names of the section in document order (the list is cleared first).
    void ReadSection(const QString& section, QStringList& strings) const;
    void ReadSections(QStringList& strings) const;
    // The values alone, in document order, not "key=value" lines.
    void ReadSectionValues(const QString& section, QStringList& strings) const;

    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Replaces the file atomically with the document. Throws ToolsError.
    void UpdateFile();

    // Writes the file like the release does, but reports a failure by
    // throwing ToolsError; afterwards the release writes nothing. Call it
    // wherever a lost write must not go unnoticed.
    void Close();

    // The message of the last release in this thread whose write failed,
    // empty when none; the call clears it.
    static QString TakeReleaseError();

private:
    void ConvertOlderLayout(const QByteArray& content);

    QString FFileName;
    QDomDocument FDocument;
    bool FClosed = false;
};
