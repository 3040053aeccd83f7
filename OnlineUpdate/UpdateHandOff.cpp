#include "UpdateHandOff.h"

#include "LanguageDispatcher.h"
#include "OnlineUpdateTarGzExtractor.h"
#include "ReleaseManifest.h"
#include "ReleaseSignature.h"
#include "SystemHelpers.h"
#include "ToolsError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QOperatingSystemVersion>
#include <windows.h>
#include <shellapi.h>
#endif

#include <optional>

namespace {

QString translated(const char* name, const QString& language, const QString& detail)
{
    const int number = TsiLangDispatcher::LanguageNumber(language);
    return FormatText(NamedString("UpdateHandOff", name, number), {detail});
}

// A fresh folder only this user can enter, with a new random name.
QString CreateExtractionFolder()
{
    const QDir temp(GetTempDir());
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString name = CreateTempFileName().chopped(4); // the 32 hexadecimal digits
        if (temp.mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return IncludeTrailingChar(QDir::toNativeSeparators(temp.filePath(name)), QDir::separator());
    }
    throw EUpdateError("The extraction folder cannot be created.");
}

// The parameter file as it was before, to put back when the update fails.
class ParamFileSnapshot
{
public:
    explicit ParamFileSnapshot(QString fileName) : FFileName(std::move(fileName))
    {
        QFile file(FFileName);
        if (file.open(QIODevice::ReadOnly))
            FContent = file.readAll();
    }

    void Restore() const
    {
        if (!FContent) {
            QFile::remove(FFileName);
            return;
        }
        QFile file(FFileName);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(*FContent);
    }

private:
    QString FFileName;
    std::optional<QByteArray> FContent;
};

// Puts the package's updater into the program folder (write beside, then
// rename) and removes it from the extraction folder. Failures leave the old
// updater in place and are only logged.
void CopyNewUpdater(const QString& extractFolder, const QString& rootPath)
{
    const QString source = QDir(extractFolder).filePath(UpdaterFileName());
    const QString target = QDir(rootPath).filePath(UpdaterFileName());
    const QString beside = target + QStringLiteral(".new");
    QFile::remove(beside);
    if (!QFile::copy(source, beside) || !QFile::setPermissions(beside, QFile::permissions(source))) {
        QFile::remove(beside);
        qWarning("The new updater could not be copied into %s", qPrintable(rootPath));
        return;
    }
    QFile::remove(target);
    if (!QFile::rename(beside, target)) {
        QFile::remove(beside);
        qWarning("The new updater could not be put in place in %s", qPrintable(rootPath));
        return;
    }
    QFile::remove(source);
}

} // namespace

QString UpdaterFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("OnlineUpdate.exe");
#else
    return QStringLiteral("OnlineUpdate");
#endif
}

void UnpackAndPrepareUpdate(const TUnpackRequest& Request)
{
    const QString rootPath = IncludeTrailingChar(QDir::toNativeSeparators(Request.ApplicationRootPath), QDir::separator());
    const ParamFileSnapshot paramFile(rootPath + TOnlineUpdateTarGzExtractor::ParamFileName);
    const QString extractFolder = CreateExtractionFolder();
    const auto fail = [&] {
        paramFile.Restore();
        QDir(extractFolder).removeRecursively();
    };
    try {
        TOnlineUpdateTarGzExtractor extractor;
        extractor.SetParams(QString()); // the client hands no parameters on
        extractor.SetWriteParamFile(Request.WriteParamFile);
        extractor.SetLanguage(Request.Language);
        extractor.SetCreateParamFile(true);
        if (Request.OnProgress)
            extractor.SetOnProgress([&Request](int Progress, bool& Abort) {
                Request.OnProgress(Progress);
                Abort = false;
            });
        extractor.SetTarGzFileName(Request.PackagePath);
        extractor.SetExtractDirectory(extractFolder);
        extractor.SetApplicationRootPath(rootPath);
        extractor.SetFileToStart(Request.FileToStart);
        extractor.Execute();

        try {
            VerifyReleaseFolder(extractFolder, BuiltInReleaseKeys());
        } catch (const ToolsError& error) {
            throw EUpdateError(translated("sPackageNotGenuine", Request.Language, error.message()).toStdString());
        }
        if (extractor.ContainsFile(UpdaterFileName()))
            CopyNewUpdater(extractFolder, rootPath);
    } catch (const EUnsafeArchive& error) {
        fail();
        throw EUpdateError(translated("sPackageUnsafe", Request.Language, QString::fromStdString(error.what())).toStdString());
    } catch (const ToolsError& error) { // the parameter file could not be written
        fail();
        throw EUpdateError(error.what());
    } catch (...) {
        fail();
        throw;
    }
}

void StartUpdater(const QString& ApplicationRootPath)
{
    const QString program = QDir::toNativeSeparators(QDir(ApplicationRootPath).filePath(UpdaterFileName()));
#ifdef Q_OS_WIN
    // The shell must not hold the start for the security-zone prompt.
    qputenv("SEE_MASK_NOZONECHECKS", "1");
    bool started = false;
    if (QOperatingSystemVersion::current().majorVersion() < 6) {
        started = StartProcess(QLatin1Char('"') + program + QLatin1Char('"'), ApplicationRootPath);
    } else {
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", reinterpret_cast<LPCWSTR>(program.utf16()), nullptr,
                          reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(ApplicationRootPath).utf16()), SW_SHOWNORMAL));
        started = result > 32;
    }
#else
    // The updater outlives the program: it must not keep the program's output
    // channels, since a reader that goes away with the program (a launcher, a
    // pipe) would end it by SIGPIPE half-way through. It logs to its own file.
    QProcess updater;
    updater.setProgram(program);
    updater.setWorkingDirectory(ApplicationRootPath);
    updater.setStandardInputFile(QProcess::nullDevice());
    updater.setStandardOutputFile(QProcess::nullDevice());
    updater.setStandardErrorFile(QProcess::nullDevice());
    const bool started = updater.startDetached();
#endif
    if (!started)
        qWarning("Could not start the updater %s", qPrintable(program));
}
