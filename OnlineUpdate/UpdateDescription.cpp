/*
 * Turns the XML text from the update server into TModule values. ParseUpdateDescription parses the
 * document and hands each "module" element to ReadModule. ReadModule reads the element's
 * attributes and its "change" and "file" children, the latter through ReadFile. FindInstalled
 * looks up a module by id text in a separate document of installed modules.
 */
#include "UpdateDescription.h"

#include "EightBit.h"
#include "UpdateError.h"

#include <QDir>

namespace {

TFile ReadFile(const QDomElement& Element)
{
    TFile file;
    file.Name = Element.attribute(QStringLiteral("name"));
    file.Path = QDir::toNativeSeparators(Element.attribute(QStringLiteral("path")));
    // All three parameters are always appended, as empty strings when an attribute is missing, so
    // Params holds three entries.
    for (const char* para : {"para1", "para2", "para3"})
        file.Params.append(Element.attribute(QString::fromLatin1(para)));
    bool ok = false;
    const int mask = Element.attribute(QStringLiteral("fmask")).toInt(&ok);
    // Only the low byte is kept: fmask "257" gives 1, and a missing or non-numeric mask gives 0.
    file.Flags = ok ? quint8(mask & 0xFF) : 0;
    return file;
}

TModule ReadModule(const QDomElement& Element)
{
    TModule module;
    module.IdText = Element.attribute(QStringLiteral("id"));
    bool ok = false;
    const int id = module.IdText.toInt(&ok);
    // IdText keeps the text either way, so id "abc" gives ID -1 but can still be matched by
    // FindInstalled.
    module.ID = ok ? id : -1;
    module.State = Element.attribute(QStringLiteral("state"));
    module.Name = Element.attribute(QStringLiteral("name"));
    module.Version = Element.attribute(QStringLiteral("version"));
    module.Caption = DecodeCaption(Element.attribute(QStringLiteral("caption")), module.Name);
    for (QDomElement child = Element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("change")) {
            module.Changes.append(child.attribute(QStringLiteral("description")));
        } else if (child.tagName() == QLatin1String("file")) {
            module.Files.append(ReadFile(child));
            // A single file marked update="true", in any case, marks the whole module as updated.
            if (child.attribute(QStringLiteral("update")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                module.Updated = true;
        }
    }
    return module;
}

} // namespace

QString DecodeCaption(const QString& Caption, const QString& Name)
{
    const QString decoded = QString::fromUtf8(ToEightBit(Caption));
    // The caption falls back to Name when decoding leaves nothing, as it does for an empty
    // caption.
    return decoded.isEmpty() ? Name : decoded;
}

QList<TModule> ParseUpdateDescription(const QStringList& Lines)
{
    const QString text = Lines.join(QStringLiteral("\r\n"));
    // Only no lines or a single empty line give empty text. Two empty lines give "\r\n" and fail
    // in the XML parser instead.
    if (text.isEmpty())
        throw EUpdateError("New download informations not received.");
    QDomDocument document;
    QString message;
    int line = 0;
    if (!document.setContent(text.toUtf8(), &message, &line))
        throw EUpdateError(QStringLiteral("Update informations not readable: %1 (line %2)")
                               .arg(message)
                               .arg(line)
                               .toStdString());
    QList<TModule> modules;
    const QDomElement root = document.documentElement();
    for (QDomElement module = root.firstChildElement(QStringLiteral("module")); !module.isNull();
         module = module.nextSiblingElement(QStringLiteral("module")))
        modules.append(ReadModule(module));
    return modules;
}

TInstalledModule FindInstalled(const QDomDocument& Installed, const QString& IdText)
{
    if (Installed.isNull())
        return {};
    const QDomElement root = Installed.documentElement();
    // Any child element counts, whatever its tag, and the first with exactly this id text wins. No
    // match, or a null document, gives a default TInstalledModule.
    for (QDomElement module = root.firstChildElement(); !module.isNull(); module = module.nextSiblingElement())
        if (module.attribute(QStringLiteral("id")) == IdText)
            return {module.attribute(QStringLiteral("version")), module.attribute(QStringLiteral("state"))};
    return {};
}
