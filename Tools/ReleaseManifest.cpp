/*
 * Builds, reads and checks the signed list of files in an update package. Each entry maps a
 * relative path to its byte size and SHA-256 digest. Serialize writes a header line, then one "hex
 * size path" line per entry in map order. VerifyReleaseFolder checks the manifest's signature
 * against the known public keys before parsing it, then hashes each regular file found in the
 * folder and requires a matching entry.
 */
#include "ReleaseManifest.h"

#include "ReleaseSignature.h"
#include "ToolsError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cryptopp/sha.h>

namespace {

// The manifest's first line must equal this exactly.
const QByteArray Header = "glintpen-manifest 1";

ToolsError damaged()
{
    // Every parse failure gives this same message, whatever line caused it.
    return ToolsError(QStringLiteral("The manifest of the update package is damaged."));
}

QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ToolsError(QStringLiteral("\"%1\" cannot be read: %2").arg(fileName, file.errorString()));
    return file.readAll();
}

} // namespace

bool TReleaseManifest::IsValidPath(const QString& path)
{
    // Paths must be relative with forward slashes: an empty path, a leading '/' or any backslash
    // is refused.
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\'))
        return false;
    for (const QChar c : path) {
        // Control characters are refused, newline among them, which would break the
        // one-line-per-entry format.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    for (const QString& part : path.split(u'/')) {
        // An empty part refuses "a//b" and a trailing '/'; refusing "." and ".." keeps a path such
        // as "bin/../x" from pointing outside the root.
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    }
    return true;
}

void TReleaseManifest::Add(const QString& path, const TEntry& entry)
{
    // 32 bytes is the length of a SHA-256 digest.
    if (!IsValidPath(path) || entry.Sha256.size() != 32 || entry.Size < 0)
        throw ToolsError(QStringLiteral("\"%1\" cannot be listed in a manifest.").arg(path));
    // Add replaces an entry with the same path; Parse rejects duplicates itself before calling it.
    FEntries[path] = entry;
}

TReleaseManifest TReleaseManifest::Parse(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    // Empty text splits into one empty line, which fails the header test; text without a final
    // line end, such as a last line missing its '\n', is refused too.
    if (lines.isEmpty() || lines.takeFirst() != Header || !text.endsWith('\n'))
        throw damaged();
    // For "header\n" this leaves no lines, giving a manifest with no entries.
    lines.removeLast(); // after the final line end
    TReleaseManifest manifest;
    for (const QByteArray& line : lines) {
        const qsizetype first = line.indexOf(' ');
        const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
        // The first space must come right after the 64 hex digits of the digest, and a second
        // space must follow.
        if (first != 64 || second < 0)
            throw damaged();
        const QByteArray hex = line.left(first);
        bool sizeOk = false;
        TEntry entry;
        // toLongLong fails on an empty or non-numeric size field.
        entry.Size = line.mid(first + 1, second - first - 1).toLongLong(&sizeOk);
        entry.Sha256 = QByteArray::fromHex(hex);
        const QString path = QString::fromUtf8(line.mid(second + 1));
        // fromHex skips characters it cannot read, so encoding back and comparing refuses non-hex
        // or uppercase digits; the path must likewise round-trip through UTF-8.
        if (!sizeOk || entry.Sha256.toHex() != hex || path.toUtf8() != line.mid(second + 1)
            || manifest.FEntries.count(path) != 0)
            throw damaged();
        try {
            // Add refuses a bad path or a negative size; its message is replaced by the damaged
            // one.
            manifest.Add(path, entry);
        } catch (const ToolsError&) {
            throw damaged();
        }
    }
    return manifest;
}

QByteArray TReleaseManifest::Serialize() const
{
    QByteArray text = Header + '\n';
    for (const auto& [path, entry] : FEntries)
        text += entry.Sha256.toHex() + ' ' + QByteArray::number(entry.Size) + ' ' + path.toUtf8() + '\n';
    return text;
}

TReleaseManifest TReleaseManifest::FromFiles(const QString& root, const QStringList& relativePaths)
{
    TReleaseManifest manifest;
    for (const QString& path : relativePaths) {
        // Checked before hashing, so a path such as "../x" never opens a file outside the root.
        if (!IsValidPath(path))
            throw ToolsError(QStringLiteral("\"%1\" cannot be listed in a manifest.").arg(path));
        manifest.Add(path, HashFile(QDir(root).filePath(path)));
    }
    return manifest;
}

void TReleaseManifest::CheckFile(const QString& path, qint64 size, const QByteArray& sha256) const
{
    const auto found = FEntries.find(path);
    if (found == FEntries.end())
        throw ToolsError(QStringLiteral("\"%1\" in the update package is not listed in its manifest.").arg(path));
    if (found->second.Size != size || found->second.Sha256 != sha256)
        throw ToolsError(QStringLiteral("\"%1\" in the update package does not match its manifest.").arg(path));
}

QByteArray Sha256(const QByteArray& data)
{
    QByteArray digest(CryptoPP::SHA256::DIGESTSIZE, '\0');
    CryptoPP::SHA256().CalculateDigest(reinterpret_cast<CryptoPP::byte*>(digest.data()),
                                       reinterpret_cast<const CryptoPP::byte*>(data.constData()), size_t(data.size()));
    return digest;
}

TReleaseManifest::TEntry HashFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ToolsError(QStringLiteral("\"%1\" cannot be read: %2").arg(fileName, file.errorString()));
    CryptoPP::SHA256 hash;
    // A 1 MiB buffer hashes the file piece by piece, so its size is not bound by memory.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    TReleaseManifest::TEntry entry;
    for (;;) {
        const qint64 count = file.read(buffer.data(), buffer.size());
        if (count < 0)
            throw ToolsError(QStringLiteral("\"%1\" cannot be read: %2").arg(fileName, file.errorString()));
        if (count == 0)
            break;
        hash.Update(reinterpret_cast<const CryptoPP::byte*>(buffer.constData()), size_t(count));
        // The size counts the bytes actually hashed, so both values describe the same content.
        entry.Size += count;
    }
    entry.Sha256.resize(CryptoPP::SHA256::DIGESTSIZE);
    hash.Final(reinterpret_cast<CryptoPP::byte*>(entry.Sha256.data()));
    return entry;
}

QStringList ReleaseFolderFiles(const QString& folder)
{
    const QDir root(folder);
    QStringList files;
    // Hidden and system entries are included and subfolders searched, so no file is left out of
    // the check.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString path = root.relativeFilePath(info.filePath());
        // A symbolic link or special file stops the whole verification; folders pass but are not
        // listed.
        if (info.isSymLink() || (!info.isDir() && !info.isFile()))
            throw ToolsError(QStringLiteral("\"%1\" in the update package is no regular file.").arg(path));
        // The manifest and signature files are left out, since the manifest cannot list itself.
        if (info.isFile() && path != TReleaseManifest::ManifestName && path != TReleaseManifest::SignatureName)
            files.append(path);
    }
    // Sorted so the order does not depend on the file system.
    files.sort();
    return files;
}

TReleaseManifest VerifyReleaseFolder(const QString& folder, const QList<QByteArray>& publicKeys)
{
    const QDir root(folder);
    const QString manifestFile = root.filePath(TReleaseManifest::ManifestName);
    const QString signatureFile = root.filePath(TReleaseManifest::SignatureName);
    const QFileInfo manifestInfo(manifestFile);
    const QFileInfo signatureInfo(signatureFile);
    // Symbolic links are refused for both files, as for the package's other files.
    if (!manifestInfo.isFile() || manifestInfo.isSymLink() || !signatureInfo.isFile() || signatureInfo.isSymLink())
        throw ToolsError(QStringLiteral("The update package is not signed."));
    const QByteArray text = readAll(manifestFile);
    // The signature covers the raw manifest bytes and is checked first, so the parser only ever
    // sees signed text.
    if (!VerifyRelease(text, ParseReleaseSignature(readAll(signatureFile)), publicKeys))
        throw ToolsError(QStringLiteral("The update package is not signed by a known key."));
    TReleaseManifest manifest = TReleaseManifest::Parse(text);
    for (const QString& path : ReleaseFolderFiles(folder)) {
        const TReleaseManifest::TEntry entry = HashFile(root.filePath(path));
        // Throws for the first file found that is unlisted or differs in size or digest.
        manifest.CheckFile(path, entry.Size, entry.Sha256);
    }
    return manifest;
}
