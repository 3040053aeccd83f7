#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>

// The manifest of a release: every file of the release with its size and
// SHA-256, signed as a whole by the maker (manifest.sig beside it).
//
//   glintpen-manifest 1
//   <sha256, 64 lower-case hex digits> <size in bytes> <path>
//
// One line per file, LF line ends, sorted by path. Paths are relative to the
// program folder, UTF-8, "/" between folders.
class TReleaseManifest
{
public:
    struct TEntry
    {
        qint64 Size = 0;
        QByteArray Sha256; // 32 bytes
    };

    static inline const QString ManifestName = QStringLiteral("manifest.txt");
    static inline const QString SignatureName = QStringLiteral("manifest.sig");

    // Throws ToolsError when the text is not a manifest.
    static TReleaseManifest Parse(const QByteArray& text);
    QByteArray Serialize() const;

    // Hashes the given files below root. Throws ToolsError on a path the
    // manifest cannot hold or a file that cannot be read.
    static TReleaseManifest FromFiles(const QString& root, const QStringList& relativePaths);

    void Add(const QString& path, const TEntry& entry);
    const std::map<QString, TEntry>& Entries() const { return FEntries; }

    // Throws ToolsError naming the file when it is not listed or differs.
    void CheckFile(const QString& path, qint64 size, const QByteArray& sha256) const;

    // A relative path the manifest may list: no empty, "." or ".." parts, no
    // leading "/", no backslash or control character.
    static bool IsValidPath(const QString& path);

private:
    std::map<QString, TEntry> FEntries;
};

// SHA-256 of bytes in memory.
QByteArray Sha256(const QByteArray& data);

// Size and SHA-256 of a file; throws ToolsError when it cannot be read.
TReleaseManifest::TEntry HashFile(const QString& fileName);

// Checks an unpacked release folder: manifest.sig is a valid signature of
// manifest.txt under one of the keys, every other file below the folder is
// listed with the right size and hash, and nothing but folders and regular
// files is there. Returns the manifest; throws ToolsError with the reason.
TReleaseManifest VerifyReleaseFolder(const QString& folder, const QList<QByteArray>& publicKeys);

// The files VerifyReleaseFolder accepted, relative, sorted: everything but
// the manifest and its signature.
QStringList ReleaseFolderFiles(const QString& folder);
