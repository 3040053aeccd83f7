// The package extraction: any bytes as a package. Whatever happens, nothing
// may appear outside the extraction folder and no link may be left inside it.
#include "FuzzInput.h"
#include "TarGzExtractor.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString package = fuzz::scratchFile(fuzz::bytes(data, size), QStringLiteral("package.tar.gz"));
    const QDir root = QFileInfo(package).dir();
    const QString target = root.filePath(QStringLiteral("out"));
    QDir(target).removeRecursively();
    QDir().mkpath(target);

    TTarGzExtractor extractor;
    extractor.SetTarGzFileName(package);
    extractor.SetExtractDirectory(target);
    extractor.SetMaxUnpackedSize(8 << 20);
    try {
        extractor.Execute();
    } catch (const EUpdateError&) {
        // Refusing a package is the expected answer to a bad one.
    }

    const QStringList top = root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (top != QStringList({QStringLiteral("out"), QStringLiteral("package.tar.gz")}))
        std::abort();
    QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink() || !(entry.isFile() || entry.isDir()))
            std::abort();
    }
    return 0;
}
