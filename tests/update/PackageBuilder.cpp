/*
 * PackageBuilder collects TestEntry values in order, and write emits them through libarchive as a
 * ustar archive, gzip-compressed unless plainTar. sign appends manifest.txt and manifest.sig
 * covering the File entries added before it, and flipByte can then alter a signed file.
 * folderContents and extractionFolders let tests inspect what an extraction left behind.
 */
#include "PackageBuilder.h"

#include "ReleaseManifest.h"
#include "ReleaseSignature.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>

PackageBuilder& PackageBuilder::file(const QByteArray& name, const QByteArray& data, int mode)
{
    TestEntry file;
    file.Name = name;
    file.Data = data;
    file.Mode = mode;
    return entry(file);
}

PackageBuilder& PackageBuilder::entry(const TestEntry& entry)
{
    FEntries.push_back(entry);
    return *this;
}

PackageBuilder& PackageBuilder::sign(const QByteArray& privateKey)
{
    TReleaseManifest manifest;
    // Only File entries are listed, and only those added before sign; later entries stay outside
    // the manifest.
    for (const TestEntry& e : FEntries) {
        if (e.Kind == TestEntry::File)
            manifest.Add(QString::fromUtf8(e.Name), {e.Data.size(), Sha256(e.Data)});
    }
    const QByteArray text = manifest.Serialize();
    // An empty key falls back to the first key in the test key file.
    const QByteArray key = privateKey.isEmpty() ? testPrivateKey() : privateKey;
    file("manifest.txt", text);
    // The signature is made over the exact serialized manifest text written just above.
    file("manifest.sig", FormatReleaseSignature(SignRelease(text, key)));
    return *this;
}

PackageBuilder& PackageBuilder::flipByte(const QByteArray& name)
{
    for (TestEntry& e : FEntries) {
        // Every entry with this name is changed; the first byte's lowest bit is flipped.
        if (e.Name == name)
            e.Data[0] = char(e.Data[0] ^ 0x01);
    }
    return *this;
}

QByteArray PackageBuilder::testPrivateKey()
{
    QFile file(QStringLiteral(GLINTPEN_TEST_KEY_FILE));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("test key missing");
    return ParseReleaseKeys(file.readAll()).first();
}

void PackageBuilder::write(const QString& fileName, bool plainTar) const
{
    archive* a = archive_write_new();
    // ustar is the format for every entry; gzip is only a filter around it.
    archive_write_set_format_ustar(a);
    if (!plainTar)
        archive_write_add_filter_gzip(a);
    if (archive_write_open_filename(a, QFile::encodeName(fileName).constData()) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(a));
    for (const TestEntry& e : FEntries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_copy_pathname(entry, e.Name.constData());
        archive_entry_set_perm(entry, mode_t(e.Mode));
        // A fixed mtime, the same for every entry.
        archive_entry_set_mtime(entry, 1700000000, 0);
        switch (e.Kind) {
        case TestEntry::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, e.Data.size());
            break;
        case TestEntry::Folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            // Folders always get 0755, whatever Mode holds.
            archive_entry_set_perm(entry, 0755);
            break;
        case TestEntry::SymLink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_copy_symlink(entry, e.Target.constData());
            break;
        case TestEntry::HardLink:
            archive_entry_set_filetype(entry, AE_IFREG);
            // A hard link is typed as a regular file with a link target; no data is written since
            // its Kind is not File.
            archive_entry_copy_hardlink(entry, e.Target.constData());
            break;
        case TestEntry::CharDevice:
            archive_entry_set_filetype(entry, AE_IFCHR);
            archive_entry_set_rdev(entry, makedev(1, 3));
            break;
        case TestEntry::Fifo:
            archive_entry_set_filetype(entry, AE_IFIFO);
            break;
        }
        if (archive_write_header(a, entry) != ARCHIVE_OK)
            throw std::runtime_error(archive_error_string(a));
        // Empty files get a header only.
        if (e.Kind == TestEntry::File && !e.Data.isEmpty())
            archive_write_data(a, e.Data.constData(), size_t(e.Data.size()));
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
}

QMap<QString, QByteArray> folderContents(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        // Keys are relative to folder; folders get a trailing '/'.
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        QFile file(info.filePath());
        // The link check comes first, so a link to a folder is recorded as "<link>" rather than
        // followed.
        if (info.isSymLink())
            contents.insert(name, "<link>");
        else if (info.isDir())
            contents.insert(name + '/', {});
        else if (file.open(QIODevice::ReadOnly))
            contents.insert(name, file.readAll());
        else
            contents.insert(name, "<unreadable>");
    }
    return contents;
}

QStringList extractionFolders(const QString& tempFolder)
{
    // Thirty-two uppercase hexadecimal characters and nothing else.
    static const QRegularExpression name(QStringLiteral("^[0-9A-F]{32}$"));
    return QDir(tempFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(name);
}
