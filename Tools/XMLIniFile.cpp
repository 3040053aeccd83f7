#include "XMLIniFile.h"

#include "ToolsError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

const QString NameAttribute = QStringLiteral("name");

QString& releaseError()
{
    thread_local QString message;
    return message;
}

QDomDocument emptyDocument()
{
    QDomDocument document;
    document.appendChild(document.createElement(QStringLiteral("inifile")));
    return document;
}

// First element child whose name attribute equals name; text, comments and
// other nodes between the elements do not count.
QDomElement childNamed(const QDomNode& parent, const QString& name)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.hasAttribute(NameAttribute) && e.attribute(NameAttribute) == name)
            return e;
    }
    return {};
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

std::optional<int> toInteger(const QString& text)
{
    const bool hex = text.size() >= 3 && (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X")));
    QStringView digits = hex ? QStringView(text).sliced(2) : QStringView(text);
    bool negative = false;
    if (!hex && !digits.isEmpty() && (digits.front() == u'-' || digits.front() == u'+')) {
        negative = digits.front() == u'-';
        digits = digits.sliced(1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    const int base = hex ? 16 : 10;
    const qint64 limit = hex ? 0xFFFFFFFFLL : 0x80000000LL;
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    if (hex) // eight hexadecimal digits cover all 32 bits, the sign included
        return int(quint32(value));
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// ---- Writing the document ----

void writeText(QXmlStreamWriter& writer, const QString& text)
{
    // Qt's reader drops text made only of blanks; inside CDATA it survives.
    if (!text.isEmpty() && text.trimmed().isEmpty()) {
        writer.writeCDATA(text);
        return;
    }
    // A raw carriage return would be read back as a line feed.
    const QStringList lines = text.split(u'\r');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        if (!lines[i].isEmpty())
            writer.writeCharacters(lines[i]);
    }
}

void writeNode(QXmlStreamWriter& writer, const QDomNode& node)
{
    switch (node.nodeType()) {
    case QDomNode::ElementNode: {
        const QDomElement element = node.toElement();
        writer.writeStartElement(element.tagName());
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            writer.writeAttribute(attribute.name(), attribute.value());
        }
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            writeNode(writer, child);
        writer.writeEndElement();
        break;
    }
    case QDomNode::TextNode:
    case QDomNode::CDATASectionNode:
        writeText(writer, node.nodeValue());
        break;
    case QDomNode::CommentNode:
        writer.writeComment(node.nodeValue());
        break;
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction instruction = node.toProcessingInstruction();
        if (instruction.target() != QLatin1String("xml")) // the declaration is written anew
            writer.writeProcessingInstruction(instruction.target(), instruction.data());
        break;
    }
    case QDomNode::EntityReferenceNode:
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            writeNode(writer, child);
        break;
    default: // the document type: its entities are already expanded
        break;
    }
}

// The declaration, then the nodes without any added line break or indent.
QByteArray serialize(const QDomDocument& document)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument(QStringLiteral("1.0"));
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling())
        writeNode(writer, node);
    if (writer.hasError())
        throw ToolsError(QStringLiteral("TXMLIniFile.UpdateFile: Text holds characters XML cannot store!"));
    return bytes;
}

// ---- Reading the older "Section-list" layout ----
// That layout is read by plain text search, as it was written:
// <Section><SectionData><Data><Ident>k</Ident><Value>v</Value></Data>...
// </SectionData><SectionName>s</SectionName></Section>, every text escaped
// as "&#xNN;" except blanks, commas, hyphens, digits and ASCII letters.

struct OlderKey
{
    QString key;
    QString value;
};

struct OlderSection
{
    QString name;
    QList<OlderKey> keys;
};

QString decodeOlderFile(const QByteArray& content)
{
    if (const auto encoding = QStringConverter::encodingForData(content)) {
        QStringDecoder decoder(*encoding);
        return decoder(content);
    }
    return QString::fromLocal8Bit(content);
}

// Every piece from "<tag>" to the next "</tag>", cut out one after the other.
QStringList cutOut(QString text, const QString& tag)
{
    const QString open = u'<' + tag + u'>';
    const QString close = QStringLiteral("</") + tag + u'>';
    QStringList pieces;
    for (;;) {
        const qsizetype begin = text.indexOf(open);
        const qsizetype end = text.indexOf(close);
        if (begin < 0 || end < 0 || begin > end)
            return pieces;
        const qsizetype length = end + close.size() - begin;
        pieces.append(text.mid(begin, length));
        text.remove(begin, length);
    }
}

// Calls visit(name, content) for every opening tag in order, nested ones
// included, with the text up to the tag's next closing tag.
template<typename Visit>
void visitTags(const QString& text, Visit visit)
{
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lt = text.indexOf(u'<', pos);
        if (lt < 0)
            return;
        if (lt + 1 < text.size() && text[lt + 1] == u'/') {
            pos = lt + 1;
            continue;
        }
        const qsizetype gt = text.indexOf(u'>', lt);
        if (gt < 0)
            return;
        const QString name = text.mid(lt + 1, gt - lt - 1);
        const qsizetype close = text.indexOf(QStringLiteral("</") + name + u'>', gt);
        if (close >= 0)
            visit(name, text.mid(gt + 1, close - gt - 1));
        pos = gt + 1;
    }
}

// "&#xNN;" becomes the character NN (an 8-bit code, read as Latin-1); then
// blanks and control characters at both ends go.
QString unescape(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        if (QStringView(text).sliced(i).startsWith(QLatin1String("&#x")) && i + 5 < text.size()
            && hexDigit(text[i + 3]) >= 0 && hexDigit(text[i + 4]) >= 0 && text[i + 5] == u';') {
            out += QChar(hexDigit(text[i + 3]) * 16 + hexDigit(text[i + 4]));
            i += 6;
        } else {
            out += text[i++];
        }
    }
    qsizetype begin = 0;
    qsizetype end = out.size();
    while (begin < end && out[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && out[end - 1].unicode() <= u' ')
        --end;
    return out.sliced(begin, end - begin);
}

QList<OlderSection> readOlderLayout(const QByteArray& content)
{
    QList<OlderSection> sections;
    for (const QString& sectionText : cutOut(decodeOlderFile(content), QStringLiteral("Section"))) {
        OlderSection section;
        visitTags(sectionText, [&](const QString& name, const QString& inner) {
            if (name == QLatin1String("SectionName")) {
                section.name = unescape(inner);
            } else if (name == QLatin1String("SectionData")) {
                for (const QString& item : cutOut(inner, QStringLiteral("Data"))) {
                    OlderKey key;
                    visitTags(item, [&](const QString& tag, const QString& text) {
                        if (tag == QLatin1String("Ident"))
                            key.key = unescape(text);
                        else if (tag == QLatin1String("Value"))
                            key.value = unescape(text);
                    });
                    section.keys.append(key);
                }
            }
        });
        sections.append(section);
    }
    return sections;
}

} // namespace

TXMLIniFile::TXMLIniFile(const QString& fileName)
    : FFileName(fileName)
{
    if (!QFileInfo::exists(fileName)) {
        FDocument = emptyDocument();
        return;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ToolsError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ToolsError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));

    QString message;
    int line = 0;
    int column = 0;
    if (!FDocument.setContent(content, &message, &line, &column)) {
        throw ToolsError(QStringLiteral("%1: %2 (line %3, column %4)")
                             .arg(QDir::toNativeSeparators(fileName), message)
                             .arg(line)
                             .arg(column));
    }
    if (FDocument.documentElement().tagName() == QLatin1String("Section-list"))
        ConvertOlderLayout(content);
}

TXMLIniFile::~TXMLIniFile()
{
    if (FClosed)
        return;
    try {
        UpdateFile();
    } catch (const std::exception& e) {
        releaseError() = QString::fromStdString(e.what());
    }
}

void TXMLIniFile::ConvertOlderLayout(const QByteArray& content)
{
    const QList<OlderSection> sections = readOlderLayout(content);
    FDocument = emptyDocument();
    // A repeated section or key name copies the first one's keys and values,
    // as a lookup by name in the older store found them.
    const auto firstSection = [&](const QString& name) -> const OlderSection& {
        return *std::find_if(sections.begin(), sections.end(), [&](const OlderSection& s) { return s.name == name; });
    };
    for (const OlderSection& section : sections) {
        const OlderSection& first = firstSection(section.name);
        for (const OlderKey& key : first.keys) {
            const auto value = std::find_if(first.keys.begin(), first.keys.end(),
                                            [&](const OlderKey& k) { return k.key == key.key; });
            WriteString(section.name, key.key, value->value);
        }
    }
}

QString TXMLIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QDomElement sectionElement = childNamed(FDocument.documentElement(), section);
    if (sectionElement.isNull())
        return {};
    const QDomElement dataElement = childNamed(sectionElement, key);
    return dataElement.isNull() ? defaultValue : dataElement.text();
}

void TXMLIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (section.isEmpty() || key.isEmpty())
        throw ToolsError(QStringLiteral("TXMLIniFile.WriteString: Attempt to write empty strings!"));
    QDomElement root = FDocument.documentElement();
    QDomElement sectionElement = childNamed(root, section);
    if (sectionElement.isNull()) {
        sectionElement = FDocument.createElement(QStringLiteral("section"));
        sectionElement.setAttribute(NameAttribute, section);
        root.appendChild(sectionElement);
    }
    QDomElement dataElement = childNamed(sectionElement, key);
    if (dataElement.isNull()) {
        dataElement = FDocument.createElement(QStringLiteral("data"));
        sectionElement.appendChild(dataElement);
    }
    while (!dataElement.firstChild().isNull())
        dataElement.removeChild(dataElement.firstChild());
    dataElement.setAttribute(NameAttribute, key);
    if (!value.isEmpty())
        dataElement.appendChild(FDocument.createTextNode(value));
}

int TXMLIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    return toInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

void TXMLIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TXMLIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TXMLIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TXMLIniFile::ValueExists(const QString& section, const QString& key) const
{
    QStringList keys;
    ReadSection(section, keys);
    return keys.contains(key);
}

void TXMLIniFile::ReadSection(const QString& section, QStringList& strings) const
{
    strings.clear();
    const QDomElement sectionElement = childNamed(FDocument.documentElement(), section);
    for (QDomElement e = sectionElement.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        strings.append(e.attribute(NameAttribute));
}

void TXMLIniFile::ReadSections(QStringList& strings) const
{
    strings.clear();
    for (QDomElement e = FDocument.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        strings.append(e.attribute(NameAttribute));
}

void TXMLIniFile::ReadSectionValues(const QString& section, QStringList& strings) const
{
    strings.clear();
    const QDomElement sectionElement = childNamed(FDocument.documentElement(), section);
    for (QDomElement e = sectionElement.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        strings.append(e.text());
}

void TXMLIniFile::EraseSection(const QString& section)
{
    const QDomElement sectionElement = childNamed(FDocument.documentElement(), section);
    if (!sectionElement.isNull())
        FDocument.documentElement().removeChild(sectionElement);
}

void TXMLIniFile::DeleteKey(const QString& section, const QString& key)
{
    QDomElement sectionElement = childNamed(FDocument.documentElement(), section);
    const QDomElement dataElement = childNamed(sectionElement, key);
    if (!dataElement.isNull())
        sectionElement.removeChild(dataElement);
}

void TXMLIniFile::UpdateFile()
{
    const QByteArray bytes = serialize(FDocument);
    // QSaveFile writes beside the file and renames at commit, so a crash
    // never leaves a half-written file.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ToolsError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(FFileName), file.errorString()));
}

void TXMLIniFile::Close()
{
    if (FClosed)
        return;
    FClosed = true;
    UpdateFile();
}

QString TXMLIniFile::TakeReleaseError()
{
    return std::exchange(releaseError(), QString());
}
