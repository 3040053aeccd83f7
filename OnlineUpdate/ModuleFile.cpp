/*
 * Builds what the server is told about the installation. PrepareModuleFile reads the module file
 * and decodes it with LoadText, then parses it into a DOM. MarkMissingFiles then edits that DOM,
 * and WrittenLines serialises it with an XML declaration and splits it into lines. The edited
 * document is also kept as Installed. Any failure along the way returns an empty result.
 */
#include "ModuleFile.h"

#include "EightBit.h"
#include "SystemHelpers.h"
#include "UpdateProtocol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Where a "file" element of the module file lives on disk.
QString InstalledPath(const QString& Root, const QDomElement& File)
{
    const QString separator = QStringLiteral("/");
    // Both the root and the element's path are converted to "/" separators before the name is
    // joined on.
    const QString path = QDir::fromNativeSeparators(File.attribute(QStringLiteral("path")));
    return IncludeTrailingChar(IncludeTrailingChar(QDir::fromNativeSeparators(Root), separator) + path, separator)
        + File.attribute(QStringLiteral("name"));
}

void MarkMissingFiles(const QString& Root, QDomDocument& Document)
{
    const QDomElement root = Document.documentElement();
    // Walks two levels: every child element of the root is a module, and the children of a module
    // are file or change elements.
    for (QDomElement module = root.firstChildElement(); !module.isNull(); module = module.nextSiblingElement()) {
        QDomElement child = module.firstChildElement();
        while (!child.isNull()) {
            // The next sibling is taken before a removal, because a detached child has no siblings
            // left to walk to.
            QDomElement next = child.nextSiblingElement();
            if (child.tagName() == QLatin1String("file")) {
                // Files present on disk keep their attributes untouched.
                if (!QFileInfo::exists(InstalledPath(Root, child)))
                    child.setAttribute(QStringLiteral("download"), QStringLiteral("true"));
            } else if (child.tagName() == QLatin1String("change")) {
                module.removeChild(child);
            }
            child = next;
        }
    }
}

// The document as the XML writer gives it, declaring UTF-8.
QStringList WrittenLines(QDomDocument& Document)
{
    const QDomNode first = Document.firstChild();
    // The declaration is added only when the first node is not already an xml processing
    // instruction.
    if (!first.isProcessingInstruction() || first.nodeName() != QLatin1String("xml"))
        Document.insertBefore(Document.createProcessingInstruction(QStringLiteral("xml"),
                                  QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
            first);
    return UpdateProtocol::SplitLines(Document.toString(2));
}

} // namespace

QString LoadText(const QByteArray& Bytes)
{
    // This takes the encoding only when the bytes begin with a byte-order mark; any other data
    // falls back to the 8-bit form.
    if (auto encoding = QStringConverter::encodingForData(Bytes)) {
        QStringDecoder decoder(*encoding); // drops the mark
        return decoder.decode(Bytes);
    }
    return FromEightBit(Bytes);
}

TModuleFile PrepareModuleFile(const QString& ApplicationRootPath)
{
    TModuleFile result;
    QFile file(QDir(ApplicationRootPath).filePath(QString::fromLatin1(ModuleFileName)));
    // A missing or unreadable file is not an error; the caller just gets empty lines.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return result;
    const QString text = LoadText(file.readAll());
    if (text.isEmpty())
        return result;

    QDomDocument document;
    // A parse failure, or a document without a root element, also gives the empty result.
    if (!document.setContent(text.toUtf8()) || document.documentElement().isNull())
        return result;
    MarkMissingFiles(ApplicationRootPath, document);
    result.Lines = WrittenLines(document);
    // Installed holds the marked copy, with its download attributes set and its change elements
    // removed.
    result.Installed = document;
    return result;
}
