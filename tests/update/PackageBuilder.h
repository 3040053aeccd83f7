#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

// Builds update packages for the tests with libarchive's writer: any entry
// type, raw (even non-UTF-8) names, signed with the repository's test key or
// another one.
struct TestEntry
{
    enum Type { File, Folder, SymLink, HardLink, CharDevice, Fifo };
    QByteArray Name;
    QByteArray Data;   // file contents
    Type Kind = File;
    QByteArray Target; // of a link
    int Mode = 0644;

    static TestEntry folder(const QByteArray& name) { return make(name, Folder, {}); }
    static TestEntry symLink(const QByteArray& name, const QByteArray& target) { return make(name, SymLink, target); }
    static TestEntry hardLink(const QByteArray& name, const QByteArray& target) { return make(name, HardLink, target); }
    static TestEntry device(const QByteArray& name) { return make(name, CharDevice, {}); }
    static TestEntry fifo(const QByteArray& name) { return make(name, Fifo, {}); }

private:
    static TestEntry make(const QByteArray& name, Type kind, const QByteArray& target)
    {
        TestEntry entry;
        entry.Name = name;
        entry.Kind = kind;
        entry.Target = target;
        return entry;
    }
};

class PackageBuilder
{
public:
    // A file entry, listed in the manifest unless told otherwise.
    PackageBuilder& file(const QByteArray& name, const QByteArray& data, int mode = 0644);
    PackageBuilder& entry(const TestEntry& entry);
    // Adds manifest.txt and manifest.sig over the files added so far (and
    // any extra listed ones), signed with privateKey (the test key when empty).
    PackageBuilder& sign(const QByteArray& privateKey = QByteArray());
    // Changes one byte of a file entry after signing.
    PackageBuilder& flipByte(const QByteArray& name);

    // Writes the package; gzip unless plainTar.
    void write(const QString& fileName, bool plainTar = false) const;

    static QByteArray testPrivateKey();

private:
    std::vector<TestEntry> FEntries;
};

// Every file below a folder with its contents, relative names as keys.
QMap<QString, QByteArray> folderContents(const QString& folder);

// The folders below the temporary folder that look like extraction folders.
QStringList extractionFolders(const QString& tempFolder);
