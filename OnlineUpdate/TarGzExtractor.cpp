/*
 * Execute streams the package through libarchive. Each header is checked by checkedName and
 * counted against the size limits by account. It is then rewritten to a path under the extract
 * folder and handed to a disk writer, with file data copied block by block. Progress is the share
 * of compressed bytes read, passed on only when its whole percent changes. Any failure throws from
 * inside the loop, so entries already written stay on disk and FExtractedFiles ends at the entry
 * that failed.
 */
#include "TarGzExtractor.h"

#include "SystemHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>

namespace {

// Below this much data the ratio is not judged: small files of a real
// release can compress very well.
constexpr qint64 RatioFloor = qint64(16) << 20;

struct ReadCloser
{
    // These deleters free each archive handle on every exit path, including the exceptions thrown
    // in mid-extraction.
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteCloser
{
    void operator()(archive* a) const { archive_write_free(a); }
};
using Reader = std::unique_ptr<archive, ReadCloser>;
using Writer = std::unique_ptr<archive, WriteCloser>;

[[noreturn]] void throwArchiveError(archive* a)
{
    const char* text = archive_error_string(a);
    const QString message = text ? QString::fromLocal8Bit(text) : QStringLiteral("The update package cannot be read.");
    // A message mentioning "truncated" becomes ETruncatedArchive and any other becomes
    // EArchiveError. A missing message is replaced by a fixed text.
    if (message.contains(QLatin1String("truncated"), Qt::CaseInsensitive))
        throw ETruncatedArchive(message.toStdString());
    throw EArchiveError(message.toStdString());
}

[[noreturn]] void refuse(const QString& name, const char* reason)
{
    throw EUnsafeArchive(QStringLiteral("The update package holds an unsafe entry \"%1\": %2.")
                             .arg(name, QLatin1String(reason))
                             .toStdString());
}

// The stored name as text; refuses what could land outside the folder.
QString checkedName(archive_entry* entry)
{
    const char* raw = archive_entry_pathname(entry);
    const QByteArray bytes = raw ? QByteArray(raw) : QByteArray();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = decoder.decode(bytes);
    if (decoder.hasError())
        refuse(QString::fromLatin1(bytes.toPercentEncoding("/")), "the name is not UTF-8");
    if (name.isEmpty())
        refuse(name, "the name is empty");
    if (name.startsWith(u'/'))
        refuse(name, "absolute path");
    for (const QString& part : name.split(u'/')) {
        // Each '/'-separated part is checked, so "a/../../x" is refused while a name like "a..b"
        // passes.
        if (part == u"..")
            refuse(name, "the path leaves the extraction folder");
    }
    // A hard link is refused before its type is checked, because the switch below would accept it
    // if its type reads as a regular file.
    if (archive_entry_hardlink(entry))
        refuse(name, "hard link");
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
        break;
    case AE_IFLNK:
        refuse(name, "symbolic link");
    default:
        refuse(name, "device, FIFO or socket");
    }
    return name;
}

} // namespace

void TTarGzExtractor::SetExtractDirectory(const QString& Value)
{
    FExtractDirectory = Value.isEmpty() ? Value : IncludeTrailingChar(Value, QDir::separator());
}

void TTarGzExtractor::DeleteTarGzFile() const
{
    QFile::remove(FTarGzFileName);
}

void TTarGzExtractor::Execute()
{
    if (FTarGzFileName.isEmpty())
        throw EUpdateError("TarGz Filename not set.");
    if (FExtractDirectory.isEmpty())
        throw EUpdateError("Directory to extract not set.");

    FExtractedFiles.clear();
    FFileCount = 0;

    Reader reader(archive_read_new());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    archive_read_support_format_empty(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(FTarGzFileName).constData(), 1 << 16) != ARCHIVE_OK)
        throwArchiveError(reader.get());

    Writer writer(archive_write_disk_new());
    // Entries are written under the folder's absolute path, so absolute
    // names are refused by the check above rather than by the library.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);

    // The size is at least 1, so an empty package file cannot cause a division by zero in report
    // or account.
    const qint64 packageSize = qMax<qint64>(1, QFileInfo(FTarGzFileName).size());
    // Forward slashes plus the trailing separator from SetExtractDirectory let stored names be
    // appended directly. "C:\Up\" becomes "C:/Up/", and "bin/app" then becomes "C:/Up/bin/app".
    const QByteArray folder = QFile::encodeName(QDir::fromNativeSeparators(FExtractDirectory));
    qint64 unpacked = 0;
    int lastProgress = -1;
    const auto report = [&] {
        if (!FOnProgress)
            return;
        const qint64 read = archive_filter_bytes(reader.get(), -1);
        // Index -1 counts the bytes read from the file itself, before gunzip, so they are measured
        // against packageSize. Reading 512 KiB of a 2 MiB package gives 25.
        const int progress = int(std::clamp<qint64>(read * 100 / packageSize, 0, 100));
        if (progress == lastProgress)
            return;
        lastProgress = progress;
        bool abort = false;
        FOnProgress(progress, abort);
        if (abort)
            throw EUpdateError("Extraction aborted.");
    };
    const auto account = [&](const QString& name, qint64 size) {
        unpacked += size;
        if (unpacked > FMaxUnpackedSize)
            refuse(name, "the package unpacks to more than the size limit");
        // With the default ratio of 100 and a 1 MiB package, the ratio is judged only past 16 MiB.
        // It refuses once unpacked / 100 exceeds 1048576, at about 100 MiB. The sum uses declared
        // entry sizes, so the refusal comes before that entry's data is written.
        if (unpacked > RatioFloor && unpacked / FMaxCompressionRatio > packageSize)
            refuse(name, "the package unpacks to far more than it weighs");
    };

    report();
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // Warnings pass; only ARCHIVE_FAILED and ARCHIVE_FATAL stop the extraction.
        if (status < ARCHIVE_WARN)
            throwArchiveError(reader.get());

        const QString name = checkedName(entry);
        const bool isFile = archive_entry_filetype(entry) == AE_IFREG;
        // Folders count as zero bytes, and so does a negative declared size.
        account(name, isFile ? qMax<qint64>(0, archive_entry_size(entry)) : 0);
        FExtractedFiles.append(name);
        ++FFileCount;

        // Only the execute bit of a file is kept; owner, times and extended
        // attributes are never restored.
        archive_entry_set_perm(entry, !isFile || (archive_entry_perm(entry) & 0111) ? 0755 : 0644);
        // The checked stored name gets the folder in front so the writer places it there.
        // FExtractedFiles keeps the name as stored.
        archive_entry_copy_pathname(entry, (folder + QByteArray(archive_entry_pathname(entry))).constData());
        if (archive_write_header(writer.get(), entry) < ARCHIVE_WARN)
            throwArchiveError(writer.get());
        if (isFile) {
            const void* buffer = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            for (;;) {
                const int data = archive_read_data_block(reader.get(), &buffer, &size, &offset);
                if (data == ARCHIVE_EOF)
                    break;
                if (data < ARCHIVE_WARN)
                    throwArchiveError(reader.get());
                // The offset is passed through so the writer puts each block at its place in the
                // file, holes in sparse files included.
                if (archive_write_data_block(writer.get(), buffer, size, offset) < ARCHIVE_WARN)
                    throwArchiveError(writer.get());
                report();
            }
        }
        if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN)
            throwArchiveError(writer.get());
        report();
    }
    if (archive_write_close(writer.get()) < ARCHIVE_WARN)
        throwArchiveError(writer.get());
    // A final 100 is sent when the last report did not reach it. An abort requested here is
    // ignored, since every entry is already written.
    if (FOnProgress && lastProgress != 100) {
        bool abort = false;
        FOnProgress(100, abort);
    }
}
