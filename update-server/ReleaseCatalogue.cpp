/*
 * Loads a release folder's release.xml into modules with their change notes and files. Each file's
 * name and path are checked, and the file must exist below files/ before it is accepted. The first
 * fault throws ERelease, so a catalogue exists only when every entry passed.
 */
#include "ReleaseCatalogue.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

bool IsSafeRelativePath(const QString& Path)
{
    // A leading slash, any backslash and any colon are refused outright; then no segment may be
    // ".." or ".", so "a/../b" fails while "lib/x" passes.
    if (Path.startsWith(QLatin1Char('/')) || Path.contains(QLatin1Char('\\')) || Path.contains(QLatin1Char(':')))
        return false;
    const QStringList parts = Path.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral("."));
}

// The folder is made absolute at once, so later FilePath results do not depend on the working
// folder.
TReleaseCatalogue::TReleaseCatalogue(const QString& Folder)
    : FFolder(QDir(Folder).absolutePath())
{
    QFile file(QDir(FFolder).filePath(QStringLiteral("release.xml")));
    if (!file.open(QIODevice::ReadOnly))
        throw ERelease(QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString()).toStdString());
    QDomDocument document;
    QString message;
    int line = 0;
    // On a parse error the message carries the file name and line number.
    if (!document.setContent(&file, &message, &line))
        throw ERelease(QStringLiteral("%1, line %2: %3").arg(file.fileName()).arg(line).arg(message).toStdString());

    const QDomElement root = document.documentElement();
    // Only module elements directly below the root are read; others are ignored.
    for (QDomElement m = root.firstChildElement(QStringLiteral("module")); !m.isNull();
         m = m.nextSiblingElement(QStringLiteral("module"))) {
        TReleaseModule module;
        module.Id = m.attribute(QStringLiteral("id"));
        module.Name = m.attribute(QStringLiteral("name"));
        module.Caption = m.attribute(QStringLiteral("caption"));
        module.Version = m.attribute(QStringLiteral("version"));
        module.State = m.attribute(QStringLiteral("state"));
        // Inside a module only change and file children count.
        for (QDomElement c = m.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (c.tagName() == QLatin1String("change")) {
                module.Changes.append(c.attribute(QStringLiteral("description")));
            } else if (c.tagName() == QLatin1String("file")) {
                // A missing fmask attribute reads as "0".
                TReleaseFile f{c.attribute(QStringLiteral("path")), c.attribute(QStringLiteral("name")),
                    c.attribute(QStringLiteral("para1")), c.attribute(QStringLiteral("para2")),
                    c.attribute(QStringLiteral("para3")), c.attribute(QStringLiteral("fmask"), QStringLiteral("0"))};
                // The name must be non-empty and a single segment, and path plus name must pass
                // IsSafeRelativePath.
                if (f.Name.isEmpty() || f.Name.contains(QLatin1Char('/')) || !IsSafeRelativePath(f.EntryName()))
                    throw ERelease(QStringLiteral("Module %1: file path not allowed: %2")
                                       .arg(module.Id, f.EntryName())
                                       .toStdString());
                // The file must exist as a regular file where FilePath puts it.
                if (!QFileInfo(FilePath(f)).isFile())
                    throw ERelease(QStringLiteral("Module %1: missing %2").arg(module.Id, FilePath(f)).toStdString());
                module.Files.append(f);
            }
        }
        FModules.append(module);
    }
}

QString TReleaseCatalogue::FilePath(const TReleaseFile& File) const
{
    // Files live under files/ in the release folder, at their entry name.
    return QDir(FFolder).filePath(QStringLiteral("files/") + File.EntryName());
}
