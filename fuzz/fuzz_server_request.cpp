// The reference server's submit request: a multipart body (the first line
// is the content type) whose "modfile" field holds the client's installed
// modules, compared with a small release catalogue.
#include "FuzzInput.h"
#include "MultipartForm.h"
#include "ReleaseCatalogue.h"
#include "UpdatePlanner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

#include <memory>

namespace {

const TReleaseCatalogue& catalogue()
{
    // Built once on first use and kept for the process, so every input is planned against the same
    // catalogue and files.
    static const std::unique_ptr<TReleaseCatalogue> release = [] {
        const QString path = fuzz::scratchFile(
            "<release><module id=\"1\" name=\"glintpen\" caption=\"Glintpen\" version=\"1.2.0.0\" state=\"Release\">"
            "<change description=\"x\"/><file path=\"\" name=\"glintpen\" fmask=\"0\"/>"
            "<file path=\"translations\" name=\"de.qm\" fmask=\"0\"/></module>"
            "<module id=\"2\" name=\"help\" version=\"1.0\" state=\"Beta\"><file path=\"doc\" name=\"help.html\"/></module>"
            "</release>",
            QStringLiteral("release.xml"));
        const QDir folder = QFileInfo(path).absoluteDir();
        // Each file the catalogue names is created under files/ with one byte of content, its path
        // mirroring the module's path and name attributes.
        for (const char* file : {"files/glintpen", "files/translations/de.qm", "files/doc/help.html"}) {
            const QString name = folder.filePath(QString::fromLatin1(file));
            QDir().mkpath(QFileInfo(name).absolutePath());
            QFile out(name);
            if (!out.open(QIODevice::WriteOnly) || out.write("x") != 1)
                std::abort();
        }
        return std::make_unique<TReleaseCatalogue>(folder.absolutePath());
    }();
    return *release;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    // Input up to the first line feed is the content type and the rest the body; with no line feed
    // the whole input is the content type and the body is empty.
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray contentType = lineEnd < 0 ? input : input.left(lineEnd);
    const QByteArray body = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);
    const auto fields = ParseMultipartForm(contentType, body);
    // When parsing gives no field list, this input ends here.
    if (!fields)
        return 0;
    for (const auto& [name, value] : *fields) {
        // Only fields named modfile, in any letter case, are planned, each one separately.
        if (name.compare("modfile", Qt::CaseInsensitive) != 0)
            continue;
        try {
            (void)PlanUpdate(catalogue(), QString::fromLatin1(value));
        } catch (const EBadModuleFile&) {
        }
    }
    return 0;
}
