#pragma once

#include "UpdateError.h"

#include <QString>
#include <QStringList>

#include <functional>

// An error the archive library reported (a damaged gzip, a bad header), its
// message unchanged.
class EArchiveError : public EUpdateError
{
public:
    using EUpdateError::EUpdateError;
};

// The package ends too early: what a dropped download leaves. The client
// downloads again for this one.
class ETruncatedArchive : public EArchiveError
{
public:
    using EArchiveError::EArchiveError;
};

// An entry that must not be written: a path leaving the folder, a link, a
// device, a name that is not UTF-8, or more data than the limits allow.
class EUnsafeArchive : public EUpdateError
{
public:
    using EUpdateError::EUpdateError;
};

// Unpacks a tar archive compressed with gzip (or a plain tar) into a folder.
// The gzip stream goes straight into the tar reader; nothing is written
// outside the folder. Only folders and regular files are accepted; anything
// else fails the whole extraction.
class TTarGzExtractor
{
public:
    // Progress 0..100 of the package read so far; setting Abort stops.
    using TProgressEvent = std::function<void(int Progress, bool& Abort)>;

    static constexpr qint64 DefaultMaxUnpackedSize = qint64(1) << 30;
    static constexpr int DefaultMaxCompressionRatio = 100;

    TTarGzExtractor() = default;
    virtual ~TTarGzExtractor() = default;
    TTarGzExtractor(const TTarGzExtractor&) = delete;
    TTarGzExtractor& operator=(const TTarGzExtractor&) = delete;

    const QString& TarGzFileName() const { return FTarGzFileName; }
    void SetTarGzFileName(const QString& Value) { FTarGzFileName = Value; }
    const QString& ExtractDirectory() const { return FExtractDirectory; }
    // Ends in exactly one separator.
    void SetExtractDirectory(const QString& Value);
    void SetOnProgress(TProgressEvent Value) { FOnProgress = std::move(Value); }

    // Limits against archives that unpack to far more than they weigh. The
    // ratio counts only once the data passes a few megabytes.
    void SetMaxUnpackedSize(qint64 Value) { FMaxUnpackedSize = Value; }
    void SetMaxCompressionRatio(int Value) { FMaxCompressionRatio = Value; }

    int FileCount() const { return FFileCount; }
    // Stored names of every entry, folders included, in archive order.
    const QStringList& ExtractedFiles() const { return FExtractedFiles; }

    // Throws EUpdateError ("TarGz Filename not set.", "Directory to extract
    // not set."), EArchiveError, ETruncatedArchive or EUnsafeArchive.
    virtual void Execute();

    // Deletes the package file; the result is not needed.
    void DeleteTarGzFile() const;

private:
    QString FTarGzFileName;
    QString FExtractDirectory;
    TProgressEvent FOnProgress;
    qint64 FMaxUnpackedSize = DefaultMaxUnpackedSize;
    int FMaxCompressionRatio = DefaultMaxCompressionRatio;
    int FFileCount = 0;
    QStringList FExtractedFiles;
};
