/*
 * Builds gzip-compressed pax tar packages of a release's files with libarchive and remembers, by a
 * hash of their entry names, which packages this object has built. Package derives the name and
 * builds on first request, and PathOf maps a name back to its path. Every failure surfaces as
 * EPackage.
 */
#include "PackageCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

using TArchive = std::unique_ptr<archive, decltype(&archive_write_free)>;
using TEntry = std::unique_ptr<archive_entry, decltype(&archive_entry_free)>;

void Check(archive* Archive, int Result)
{
    // Any result below ARCHIVE_OK, warnings included, counts as failure, with libarchive's message
    // when it has one.
    if (Result < ARCHIVE_OK)
        throw EPackage(archive_error_string(Archive) ? archive_error_string(Archive) : "archive error");
}

void AddFile(archive* Archive, const QString& Source, const QString& EntryName)
{
    QFile file(Source);
    if (!file.open(QIODevice::ReadOnly))
        throw EPackage(QStringLiteral("Cannot read %1: %2").arg(Source, file.errorString()).toStdString());
    // Only the owner's execute bit is carried over, as mode 0755; every other file gets 0644.
    const bool executable = QFileInfo(Source).permissions() & QFileDevice::ExeOwner;
    TEntry entry(archive_entry_new(), &archive_entry_free);
    const QByteArray name = EntryName.toUtf8();
    archive_entry_set_pathname_utf8(entry.get(), name.constData());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), executable ? 0755 : 0644);
    archive_entry_set_size(entry.get(), file.size());
    archive_entry_set_mtime(entry.get(), QFileInfo(Source).lastModified().toSecsSinceEpoch(), 0);
    Check(Archive, archive_write_header(Archive, entry.get()));
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 20);
        if (chunk.isEmpty())
            throw EPackage(QStringLiteral("Cannot read %1: %2").arg(Source, file.errorString()).toStdString());
        // A short write becomes a failure carrying libarchive's error text.
        if (archive_write_data(Archive, chunk.constData(), size_t(chunk.size())) != chunk.size())
            Check(Archive, ARCHIVE_FATAL);
    }
}

} // namespace

TPackageCache::TPackageCache(const TReleaseCatalogue& Release, QString CacheFolder)
    : FRelease(Release), FCacheFolder(std::move(CacheFolder))
{
    QDir().mkpath(FCacheFolder);
}

QString TPackageCache::Package(const QList<TReleaseFile>& Files)
{
    QCryptographicHash key(QCryptographicHash::Sha256);
    // The key covers the entry names in the given order, each ended by a newline, so the same
    // files in another order give another package.
    for (const TReleaseFile& file : Files)
        key.addData((file.EntryName() + QLatin1Char('\n')).toUtf8());
    // Keeps the first 20 hex digits of the SHA-256, giving names like update-<20 hex
    // digits>.tar.gz.
    const QString name = QStringLiteral("update-%1.tar.gz").arg(QString::fromLatin1(key.result().toHex().left(20)));
    // Only names built by this object count, so a file left in the folder earlier is rebuilt; a
    // failed Build throws before the name is recorded.
    if (!FBuilt.contains(name)) {
        const QString path = QDir(FCacheFolder).filePath(name);
        Build(Files, path);
        FBuilt.insert(name, path);
    }
    return name;
}

QString TPackageCache::PathOf(const QString& Name) const
{
    return FBuilt.value(Name);
}

void TPackageCache::Build(const QList<TReleaseFile>& Files, const QString& Path) const
{
    // QSaveFile writes to a temporary file and renames it only on commit, so a failure leaves
    // nothing at Path.
    QSaveFile target(Path);
    if (!target.open(QIODevice::WriteOnly))
        throw EPackage(QStringLiteral("Cannot write %1: %2").arg(Path, target.errorString()).toStdString());
    {
        // The scope frees the archive before the commit renames the file.
        TArchive archive(archive_write_new(), &archive_write_free);
        Check(archive.get(), archive_write_add_filter_gzip(archive.get()));
        Check(archive.get(), archive_write_set_format_pax_restricted(archive.get()));
        Check(archive.get(), archive_write_open_fd(archive.get(), target.handle()));
        for (const TReleaseFile& file : Files)
            AddFile(archive.get(), FRelease.FilePath(file), file.EntryName());
        // The manifest files come from the release folder itself, not from files/, and are added
        // last under fixed names.
        for (const char* manifest : {"manifest.txt", "manifest.sig"}) {
            const QString source = QDir(FRelease.Folder()).filePath(QString::fromLatin1(manifest));
            if (QFileInfo::exists(source))
                AddFile(archive.get(), source, QString::fromLatin1(manifest));
        }
        // Closing writes the compression and archive trailers, and its result is checked.
        Check(archive.get(), archive_write_close(archive.get()));
    }
    if (!target.commit())
        throw EPackage(QStringLiteral("Cannot write %1: %2").arg(Path, target.errorString()).toStdString());
}
