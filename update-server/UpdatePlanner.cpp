/*
 * Decides which catalogue files a client gets and writes the XML description it reads.
 * ReadInstalled turns the client's module file into a map from module id to its installed version
 * and the entries it reported missing. PlanUpdate then walks the catalogue modules in order,
 * compares each with that map through CompareVersions, and writes every module and every one of
 * its files into the description, each file flagged update true or false. Only the flagged files
 * go into the plan's file list, so the description lists the whole catalogue while the file list
 * holds just the updates.
 */
#include "UpdatePlanner.h"

#include "VersionCompare.h"

#include <QDomDocument>
#include <QHash>
#include <QSet>
#include <QXmlStreamWriter>

namespace {

// What one module entry of the client's module file says, as ReadInstalled collects it.
struct TInstalled
{
    QString Version;
    QSet<QString> Missing; // entry names reported download="true"
};

QHash<QString, TInstalled> ReadInstalled(const QString& ModuleFile)
{
    QHash<QString, TInstalled> installed;
    // Blank text means nothing is installed: the empty map makes every catalogue module count as
    // newer, so every file is updated.
    if (ModuleFile.trimmed().isEmpty())
        return installed;
    QDomDocument document;
    QString message;
    int line = 0;
    // Text that is not XML, or XML without a root element, is refused with the parser's line and
    // message rather than read as nothing installed.
    if (!document.setContent(ModuleFile, &message, &line) || document.documentElement().isNull())
        throw EBadModuleFile(QStringLiteral("module file, line %1: %2").arg(line).arg(message).toStdString());
    const QDomElement root = document.documentElement();
    for (QDomElement m = root.firstChildElement(); !m.isNull(); m = m.nextSiblingElement()) {
        const QString id = m.attribute(QStringLiteral("id"));
        if (installed.contains(id))
            continue; // the first entry of an id counts, as the client reads it
        TInstalled module{m.attribute(QStringLiteral("version")), {}};
        for (QDomElement f = m.firstChildElement(QStringLiteral("file")); !f.isNull();
             f = f.nextSiblingElement(QStringLiteral("file")))
            if (f.attribute(QStringLiteral("download")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                // Missing entries are keyed as path/name with backslashes turned to slashes, e.g.
                // path "lib\plugins" and name "a.so" give "lib/plugins/a.so"; an empty path gives
                // just the name. PlanUpdate looks these keys up by TReleaseFile::EntryName, so a
                // file counts as missing only when both spell it the same way.
                const QString path = QString(f.attribute(QStringLiteral("path"))).replace(QLatin1Char('\\'), QLatin1Char('/'));
                const QString name = f.attribute(QStringLiteral("name"));
                module.Missing.insert(path.isEmpty() ? name : path + QLatin1Char('/') + name);
            }
        installed.insert(id, module);
    }
    return installed;
}

// Captions travel as UTF-8 bytes, one character each.
QString WireCaption(const QString& Caption)
{
    // Each UTF-8 byte becomes one character of 0..0xFF, which the server's 8-bit reply writes back
    // as that same byte, so the caption reaches the client as UTF-8; e.g. "ä" becomes the two
    // characters 0xC3 0xA4.
    return QString::fromLatin1(Caption.toUtf8());
}

} // namespace

TUpdatePlan PlanUpdate(const TReleaseCatalogue& Release, const QString& ModuleFile)
{
    const QHash<QString, TInstalled> installed = ReadInstalled(ModuleFile);
    TUpdatePlan plan;
    // The writer appends into plan.Description, which is complete only after writeEndDocument
    // below.
    QXmlStreamWriter xml(&plan.Description);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("update"));
    for (const TReleaseModule& module : Release.Modules()) {
        const auto found = installed.constFind(module.Id);
        // A module that is not installed, or is installed at a lower version, is newer; e.g.
        // catalogue 1.10 against installed 1.9 compares 10 > 9 and updates all its files, while an
        // equal or higher installed version updates only the files reported missing.
        const bool newer = found == installed.constEnd() || CompareVersions(module.Version, found->Version) > 0;
        xml.writeStartElement(QStringLiteral("module"));
        xml.writeAttribute(QStringLiteral("id"), module.Id);
        xml.writeAttribute(QStringLiteral("name"), module.Name);
        xml.writeAttribute(QStringLiteral("caption"), WireCaption(module.Caption));
        xml.writeAttribute(QStringLiteral("version"), module.Version);
        xml.writeAttribute(QStringLiteral("state"), module.State);
        for (const QString& change : module.Changes) {
            xml.writeEmptyElement(QStringLiteral("change"));
            xml.writeAttribute(QStringLiteral("description"), change);
        }
        for (const TReleaseFile& file : module.Files) {
            const bool update = newer || (found != installed.constEnd() && found->Missing.contains(file.EntryName()));
            xml.writeEmptyElement(QStringLiteral("file"));
            xml.writeAttribute(QStringLiteral("path"), file.Path);
            xml.writeAttribute(QStringLiteral("name"), file.Name);
            xml.writeAttribute(QStringLiteral("para1"), file.Para1);
            xml.writeAttribute(QStringLiteral("para2"), file.Para2);
            xml.writeAttribute(QStringLiteral("para3"), file.Para3);
            xml.writeAttribute(QStringLiteral("fmask"), file.FMask);
            xml.writeAttribute(QStringLiteral("update"), update ? QStringLiteral("true") : QStringLiteral("false"));
            if (update)
                plan.Files.append(file);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return plan;
}
