// glintpen-release: signs releases for the update server.
//   keygen PRIVATE_KEY_FILE PUBLIC_KEY_FILE
//   sign --key PRIVATE_KEY_FILE RELEASE_DIR
//   verify [--keys PUBLIC_KEY_FILE] PACKAGE
#include "ReleaseManifest.h"
#include "ReleaseSignature.h"
#include "ToolsError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

void print(const QString& text)
{
    std::fprintf(stdout, "%s\n", qPrintable(text));
}

// Throws ToolsError naming the file when it cannot be opened; an empty file yields an empty array.
QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ToolsError(QStringLiteral("%1 cannot be read: %2").arg(fileName, file.errorString()));
    return file.readAll();
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves an existing file as it was. For secret content, owner read and write permissions are set
// before the content is written.
void writeFile(const QString& fileName, const QByteArray& content, bool secret)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ToolsError(QStringLiteral("%1 cannot be written: %2").arg(fileName, file.errorString()));
    if (secret)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(content);
    if (!file.commit())
        throw ToolsError(QStringLiteral("%1 cannot be written: %2").arg(fileName, file.errorString()));
}

// Refuses when either file exists, then writes the private key first, each as one Base64 line
// after a comment line.
int keygen(const QString& privateFile, const QString& publicFile)
{
    if (QFile::exists(privateFile) || QFile::exists(publicFile))
        throw ToolsError(QStringLiteral("Refusing to overwrite an existing key file."));
    const TReleaseKeyPair pair = GenerateReleaseKeyPair();
    writeFile(privateFile, "# glintpen release private key: keep it secret, never in the repository.\n"
                               + pair.PrivateKey.toBase64() + '\n',
              true);
    writeFile(publicFile, "# glintpen release public key\n" + pair.PublicKey.toBase64() + '\n', false);
    print(QStringLiteral("Wrote %1 and %2.").arg(privateFile, publicFile));
    return 0;
}

// "<path>/<name>" of every file element of release.xml ("<name>" for an
// empty path).
QStringList releaseFiles(const QString& releaseDir)
{
    // Collects file elements at any depth and keeps the first occurrence of each path in order:
    // path "bin" and name "app" give "bin/app". A parse error still throws after entries were
    // read.
    QFile file(QDir(releaseDir).filePath(QStringLiteral("release.xml")));
    if (!file.open(QIODevice::ReadOnly))
        throw ToolsError(QStringLiteral("%1 cannot be read: %2").arg(file.fileName(), file.errorString()));
    QXmlStreamReader xml(&file);
    QStringList paths;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("file"))
            continue;
        const QString folder = xml.attributes().value(QLatin1String("path")).toString();
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        const QString path = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
        if (!paths.contains(path))
            paths.append(path);
    }
    if (xml.hasError())
        throw ToolsError(QStringLiteral("%1 is damaged: %2").arg(file.fileName(), xml.errorString()));
    return paths;
}

// Needs exactly one key in the key file. The manifest is built from the listed files under files/,
// and the signature is made over the same serialized bytes that are written, so both files agree.
int sign(const QString& keyFile, const QString& releaseDir)
{
    const QList<QByteArray> keys = ParseReleaseKeys(readFile(keyFile));
    if (keys.size() != 1)
        throw ToolsError(QStringLiteral("%1 must hold exactly one private key.").arg(keyFile));
    const TReleaseManifest manifest =
        TReleaseManifest::FromFiles(QDir(releaseDir).filePath(QStringLiteral("files")), releaseFiles(releaseDir));
    const QByteArray text = manifest.Serialize();
    writeFile(QDir(releaseDir).filePath(TReleaseManifest::ManifestName), text, false);
    writeFile(QDir(releaseDir).filePath(TReleaseManifest::SignatureName),
              FormatReleaseSignature(SignRelease(text, keys.first())), false);
    print(QStringLiteral("Signed %1 files of %2.").arg(manifest.Entries().size()).arg(releaseDir));
    return 0;
}

// The deleter frees the reader on every exit, including thrown errors.
struct ReadCloser
{
    void operator()(archive* a) const { archive_read_free(a); }
};

// Without --keys the built-in keys are used. Every entry of the gzip tar is read into memory;
// directories are skipped, and links, other types or paths IsValidPath rejects abort. The manifest
// is parsed only after its signature checks out.
int verify(const QString& keyFile, const QString& package)
{
    const QList<QByteArray> keys = keyFile.isEmpty() ? BuiltInReleaseKeys() : ParseReleaseKeys(readFile(keyFile));
    std::unique_ptr<archive, ReadCloser> reader(archive_read_new());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(package).constData(), 1 << 16) != ARCHIVE_OK)
        throw ToolsError(QString::fromLocal8Bit(archive_error_string(reader.get())));

    std::map<QString, QByteArray> files;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // Warnings are accepted; only codes below ARCHIVE_WARN abort.
        if (status < ARCHIVE_WARN)
            throw ToolsError(QString::fromLocal8Bit(archive_error_string(reader.get())));
        const QString name = QString::fromUtf8(archive_entry_pathname(entry));
        if (archive_entry_filetype(entry) == AE_IFDIR)
            continue;
        if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry)
            || !TReleaseManifest::IsValidPath(name))
            throw ToolsError(QStringLiteral("\"%1\" is no plain file of a release.").arg(name));
        QByteArray data;
        // The buffer is sized from the header, so a short read means the entry is truncated.
        data.resize(qsizetype(archive_entry_size(entry)));
        if (archive_read_data(reader.get(), data.data(), size_t(data.size())) != data.size())
            throw ToolsError(QStringLiteral("\"%1\" cannot be read from the package.").arg(name));
        // An entry name that occurs twice keeps the later data.
        files[name] = data;
    }

    const auto manifestText = files.find(TReleaseManifest::ManifestName);
    const auto signature = files.find(TReleaseManifest::SignatureName);
    if (manifestText == files.end() || signature == files.end())
        throw ToolsError(QStringLiteral("The update package is not signed."));
    if (!VerifyRelease(manifestText->second, ParseReleaseSignature(signature->second), keys))
        throw ToolsError(QStringLiteral("The update package is not signed by a known key."));
    const TReleaseManifest manifest = TReleaseManifest::Parse(manifestText->second);
    int count = 0;
    for (const auto& [name, data] : files) {
        if (name == TReleaseManifest::ManifestName || name == TReleaseManifest::SignatureName)
            continue;
        // Each file is checked against the manifest by name, size and SHA-256.
        manifest.CheckFile(name, data.size(), Sha256(data));
        ++count;
    }
    print(QStringLiteral("%1: signature valid, %2 files match the manifest.").arg(package).arg(count));
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: glintpen-release keygen PRIVATE_KEY_FILE PUBLIC_KEY_FILE\n"
                         "       glintpen-release sign --key PRIVATE_KEY_FILE RELEASE_DIR\n"
                         "       glintpen-release verify [--keys PUBLIC_KEY_FILE] PACKAGE\n");
    return 2;
}

} // namespace

// --key or --keys is taken only right after the command and only with at least one more argument,
// and either spelling works for any command. A wrong argument count falls through to usage, exit
// code 2; a ToolsError exits with 1.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    QString keyFile;
    if (args.size() >= 2 && (args.first() == QLatin1String("--key") || args.first() == QLatin1String("--keys"))) {
        args.removeFirst();
        keyFile = args.takeFirst();
    }
    try {
        if (command == QLatin1String("keygen") && args.size() == 2)
            return keygen(args[0], args[1]);
        if (command == QLatin1String("sign") && args.size() == 1 && !keyFile.isEmpty())
            return sign(keyFile, args[0]);
        if (command == QLatin1String("verify") && args.size() == 1)
            return verify(keyFile, args[0]);
    } catch (const ToolsError& error) {
        std::fprintf(stderr, "glintpen-release: %s\n", error.what());
        return 1;
    }
    return usage();
}
