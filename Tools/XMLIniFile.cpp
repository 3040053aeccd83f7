/*
 * Keeps an INI-style store as a DOM: an inifile root holding section elements, which hold data
 * elements, each named by a name attribute and carrying its value as text. The constructor parses
 * the file only after bounding its size, entity expansion and nesting depth, and turns a
 * Section-list root from the older layout into the same tree by plain text search. Reads and
 * writes touch only the DOM. UpdateFile serializes it with a hand-driven writer and replaces the
 * file; the destructor does the same unless Close already did, and parks any error for
 * TakeReleaseError.
 */
#include "XMLIniFile.h"

#include "ToolsError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

const QString NameAttribute = QStringLiteral("name");

QString& releaseError()
{
    // Thread-local, so a destructor failing on one thread never overwrites the error saved on
    // another; TakeReleaseError reads it back on the same thread.
    thread_local QString message;
    return message;
}

// Bounds on what a file may make the reader do. The store's own files are a
// few kilobytes; anything near these is not one of them.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
constexpr int kMaxDepth = 64;
// Counted in characters of expanded text, summed over every entity reference in the file.
constexpr qint64 kMaxEntityExpansion = 1024 * 1024;
// Characters scanned by the older-layout search; nested searches scan the same text again, so this
// bounds the total work rather than the file size.
constexpr qint64 kMaxOlderLayoutWork = 16 * 1024 * 1024;

ToolsError refused(const QString& fileName, const QString& reason)
{
    // Messages lead with the file in native separators, for example "C:\x\a.xml: it is larger than
    // 4194304 bytes."
    return ToolsError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), reason));
}

// Characters an entity stands for once every reference inside it is expanded;
// more than the limit (or a loop) counts as limit + 1.
qint64 expandedLength(const QString& name, const QHash<QString, QString>& entities, QHash<QString, qint64>& known,
                      int nesting = 0)
{
    // Memoized per name, so an entity referenced many times is walked once; a hundred references
    // to a 1000-character entity cost one walk but add 100000 to the total.
    if (const auto it = known.constFind(name); it != known.constEnd())
        return *it;
    static const QRegularExpression reference(QStringLiteral("&([^;&<\\s]+);"));
    const QString value = entities.value(name);
    qint64 length = value.size();
    // Reached only through a reference cycle or very deep nesting; a length over the limit also
    // ends the loop below at once, and the value passes up to every caller.
    if (nesting > 32)
        length = kMaxEntityExpansion + 1;
    for (auto match = reference.globalMatch(value); match.hasNext() && length <= kMaxEntityExpansion;) {
        const QRegularExpressionMatch m = match.next();
        const QString inner = m.captured(1);
        if (!entities.contains(inner))
            continue; // a character or predefined reference: its own few characters
        // Each reference is replaced by its expansion: with a = "&b;&b;" and b = "xx", a gives 6 -
        // 3 + 2 - 3 + 2 = 4.
        length += expandedLength(inner, entities, known, nesting + 1) - m.capturedLength();
    }
    // Clamping keeps sums of over-limit lengths from growing without bound and stores the same
    // capped value for later lookups.
    length = std::min(length, kMaxEntityExpansion + 1);
    known.insert(name, length);
    return length;
}

// Refuses a file whose entity references would expand beyond the limit, before
// any parser expands them: the parser builds the whole expansion in memory.
void checkEntityExpansion(const QString& fileName, const QByteArray& content)
{
    QHash<QString, QString> entities;
    {
        QXmlStreamReader reader(content);
        // Only the part before the root element can hold the DTD, so reading stops at the first
        // start element or once the DTD has been handled.
        while (!reader.atEnd() && !reader.isStartElement()) {
            if (reader.readNext() == QXmlStreamReader::DTD) {
                for (const QXmlStreamEntityDeclaration& entity : reader.entityDeclarations())
                    entities.insert(entity.name().toString(), entity.value().toString());
                break;
            }
        }
    }
    if (entities.isEmpty())
        return;
    // The encoding comes from a BOM or from how the leading '<' is encoded, UTF-8 otherwise, so
    // entity names are matched on decoded characters rather than raw bytes.
    QStringDecoder decoder(QStringConverter::encodingForData(content, u'<').value_or(QStringConverter::Utf8));
    const QString text = decoder(content);
    static const QRegularExpression reference(QStringLiteral("&([^;&<\\s]+);"));
    QHash<QString, qint64> known;
    qint64 total = 0;
    for (auto match = reference.globalMatch(text); match.hasNext();) {
        const QString name = match.next().captured(1);
        // Undeclared names such as amp or character references are not counted, since each stands
        // for a single character.
        if (entities.contains(name))
            total += expandedLength(name, entities, known);
        // Checked after each reference, so the scan stops as soon as the running total passes the
        // limit.
        if (total > kMaxEntityExpansion)
            throw refused(fileName,
                          QStringLiteral("its entities expand to more than %1 characters.").arg(kMaxEntityExpansion));
    }
}

// Refuses elements nested deeper than the limit (the writer and the DOM recurse).
void checkDepth(const QString& fileName, const QByteArray& content)
{
    QXmlStreamReader reader(content);
    int depth = 0;
    // A malformed file ends this loop at the reader's error; setContent reports that error
    // afterwards.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The root counts as level 1, so the 65th element open at the same time throws.
        if (token == QXmlStreamReader::StartElement && ++depth > kMaxDepth)
            throw refused(fileName, QStringLiteral("its elements are nested deeper than %1 levels.").arg(kMaxDepth));
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
}

QDomDocument emptyDocument()
{
    QDomDocument document;
    // The root name a new file gets; lookups go through the document element whatever its tag.
    document.appendChild(document.createElement(QStringLiteral("inifile")));
    return document;
}

// First element child whose name attribute equals name; text, comments and
// other nodes between the elements do not count.
QDomElement childNamed(const QDomNode& parent, const QString& name)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // hasAttribute keeps an element without the attribute from matching an empty name, for
        // which attribute() would return an empty string.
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
    // "0x" alone is too short to be hex and then fails below because x is no decimal digit; a sign
    // is taken only before decimal digits, so "-0x10" is refused.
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
    // Decimal allows 2147483648 so that -2147483648 fits, and the positive form is refused further
    // down; checking inside the loop keeps long digit strings from overflowing qint64.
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
    // For example "a\rb" is written as a&#13;b; a leading or trailing carriage return leaves an
    // empty piece, which is skipped so only the reference is written.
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
        // Tag names and attributes are copied as they stand, so elements other than section and
        // data survive a save.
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
        // CDATA sections take the same path, so they are written back as escaped text unless they
        // hold only blanks.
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
        // The children of an unexpanded entity reference are its replacement text, and they are
        // written in its place.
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
    // Only the top-level nodes are walked here; writeNode recurses into each element.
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

// One section of an older file, in file order; names may repeat and are resolved by
// ConvertOlderLayout.
struct OlderSection
{
    QString name;
    QList<OlderKey> keys;
};

QString decodeOlderFile(const QByteArray& content)
{
    // A BOM selects the encoding; without one the bytes are decoded as the local 8-bit code page.
    if (const auto encoding = QStringConverter::encodingForData(content)) {
        QStringDecoder decoder(*encoding);
        return decoder(content);
    }
    return QString::fromLocal8Bit(content);
}

// Work done on an older file, in characters; a file built to make the text
// search run for ever is refused instead.
class OlderLayoutBudget
{
public:
    explicit OlderLayoutBudget(const QString& fileName) : m_fileName(fileName) {}
    void charge(qsizetype characters)
    {
        // The total carries across every cutOut, visitTags and unescape call for one file, so
        // nesting that scans text again adds up.
        m_spent += characters;
        if (m_spent > kMaxOlderLayoutWork)
            throw refused(m_fileName, QStringLiteral("its older layout is too tangled to read."));
    }

private:
    QString m_fileName;
    qint64 m_spent = 0;
};

// Every piece from "<tag>" to the next "</tag>", cut out one after the other
// (the text after a piece is searched next, as if the piece had been removed).
QList<QStringView> cutOut(QStringView text, const QString& tag, OlderLayoutBudget& budget)
{
    // The whole view is charged up front, however few pieces follow.
    budget.charge(text.size());
    const QString open = u'<' + tag + u'>';
    const QString close = QStringLiteral("</") + tag + u'>';
    QList<QStringView> pieces;
    for (qsizetype from = 0;;) {
        const qsizetype begin = text.indexOf(open, from);
        // The close is searched from the same place as the open, so a close that comes first ends
        // the cut: "</Section><Section>" gives no piece.
        const qsizetype end = text.indexOf(close, from);
        if (begin < 0 || end < 0 || begin > end)
            return pieces;
        // Each piece keeps its own opening and closing tags, for example "<Section>a</Section>"
        // whole.
        pieces.append(text.sliced(begin, end + close.size() - begin));
        from = end + close.size();
    }
}

// Calls visit(name, content) for every opening tag in order, nested ones
// included, with the text up to the tag's next closing tag. The closing tags
// are indexed once, so a tag that is never closed costs no search.
template<typename Visit>
void visitTags(QStringView text, OlderLayoutBudget& budget, Visit visit)
{
    budget.charge(text.size());
    QHash<QStringView, QList<qsizetype>> closings;
    // Positions are appended in rising order, so each list is already sorted for the lower_bound
    // below.
    for (qsizetype at = text.indexOf(QLatin1String("</")); at >= 0; at = text.indexOf(QLatin1String("</"), at + 2)) {
        const qsizetype gt = text.indexOf(u'>', at + 2);
        if (gt < 0)
            break;
        // Keyed by the view between "</" and ">", so no tag name is copied.
        closings[text.sliced(at + 2, gt - at - 2)].append(at);
    }
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lt = text.indexOf(u'<', pos);
        if (lt < 0)
            return;
        // A closing tag is stepped over; the search from lt + 1 finds the next '<'.
        if (lt + 1 < text.size() && text[lt + 1] == u'/') {
            pos = lt + 1;
            continue;
        }
        const qsizetype gt = text.indexOf(u'>', lt);
        if (gt < 0)
            return;
        // The name is everything up to '>', so a tag with attributes or blanks matches no closing
        // tag and is skipped.
        const QStringView name = text.sliced(lt + 1, gt - lt - 1);
        if (const auto found = closings.constFind(name); found != closings.constEnd()) {
            // The first closing tag of that name after this opening tag: in <a><a>x</a></a> the
            // outer a gets "<a>x" and the inner a gets "x".
            const auto close = std::lower_bound(found->begin(), found->end(), gt);
            if (close != found->end())
                visit(name, text.sliced(gt + 1, *close - gt - 1));
        }
        pos = gt + 1;
    }
}

// "&#xNN;" becomes the character NN (an 8-bit code, read as Latin-1); then
// blanks and control characters at both ends go.
QString unescape(QStringView text, OlderLayoutBudget& budget)
{
    budget.charge(text.size());
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        // All six characters must be present with both digits hex; "&#x4;" or "&#x4G;" are copied
        // as they stand.
        if (text.sliced(i).startsWith(QLatin1String("&#x")) && i + 5 < text.size()
            && hexDigit(text[i + 3]) >= 0 && hexDigit(text[i + 4]) >= 0 && text[i + 5] == u';') {
            // Two hex digits give 0 to 255, taken as the same code point: "&#x41;" becomes A and
            // "&#xE9;" becomes é.
            out += QChar(hexDigit(text[i + 3]) * 16 + hexDigit(text[i + 4]));
            i += 6;
        } else {
            out += text[i++];
        }
    }
    qsizetype begin = 0;
    qsizetype end = out.size();
    // Everything at or below U+0020 counts as blank, so tabs, line breaks and other control
    // characters are trimmed as well.
    while (begin < end && out[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && out[end - 1].unicode() <= u' ')
        --end;
    return out.sliced(begin, end - begin);
}

QList<OlderSection> readOlderLayout(const QString& fileName, const QByteArray& content)
{
    OlderLayoutBudget budget(fileName);
    const QString text = decodeOlderFile(content);
    QList<OlderSection> sections;
    // Sections stay in file order; each keeps an empty name and no keys unless its tags supply
    // them.
    for (const QStringView sectionText : cutOut(text, QStringLiteral("Section"), budget)) {
        OlderSection section;
        // visitTags reports the nested Data, Ident and Value tags here as well; only SectionName
        // and SectionData are acted on, and a repeated SectionName leaves the last one.
        visitTags(sectionText, budget, [&](QStringView name, QStringView inner) {
            if (name == QLatin1String("SectionName")) {
                section.name = unescape(inner, budget);
            } else if (name == QLatin1String("SectionData")) {
                // A second SectionData in the same section appends its keys after those of the
                // first.
                for (const QStringView item : cutOut(inner, QStringLiteral("Data"), budget)) {
                    OlderKey key;
                    visitTags(item, budget, [&](QStringView tag, QStringView value) {
                        if (tag == QLatin1String("Ident"))
                            key.key = unescape(value, budget);
                        else if (tag == QLatin1String("Value"))
                            key.value = unescape(value, budget);
                    });
                    // A Data without an Ident or Value tag keeps empty strings for them.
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
    // A missing file is no error: the store starts empty and UpdateFile creates the file.
    if (!QFileInfo::exists(fileName)) {
        FDocument = emptyDocument();
        return;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ToolsError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    // The size is checked before reading and the read is capped one byte over the limit, so a file
    // that grew after opening is still refused without being read whole.
    if (file.size() > kMaxFileBytes)
        throw refused(fileName, QStringLiteral("it is larger than %1 bytes.").arg(kMaxFileBytes));
    const QByteArray content = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw ToolsError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    if (content.size() > kMaxFileBytes)
        throw refused(fileName, QStringLiteral("it is larger than %1 bytes.").arg(kMaxFileBytes));
    // Both checks run on the raw bytes before setContent, since the DOM parser expands entities
    // and recurses on nesting.
    checkEntityExpansion(fileName, content);
    checkDepth(fileName, content);

    QString message;
    int line = 0;
    int column = 0;
    if (!FDocument.setContent(content, &message, &line, &column)) {
        throw ToolsError(QStringLiteral("%1: %2 (line %3, column %4)")
                             .arg(QDir::toNativeSeparators(fileName), message)
                             .arg(line)
                             .arg(column));
    }
    // The converted tree replaces the parsed one, so after construction FDocument always has the
    // inifile layout.
    if (FDocument.documentElement().tagName() == QLatin1String("Section-list"))
        ConvertOlderLayout(content);
}

TXMLIniFile::~TXMLIniFile()
{
    // Close already saved or tried to, so no second save is made.
    if (FClosed)
        return;
    // Exceptions must not leave a destructor, so a failed save is kept for TakeReleaseError
    // instead.
    try {
        UpdateFile();
    } catch (const std::exception& e) {
        releaseError() = QString::fromStdString(e.what());
    }
}

void TXMLIniFile::ConvertOlderLayout(const QByteArray& content)
{
    // readOlderLayout may throw on its budget; FDocument is replaced only after it succeeds.
    const QList<OlderSection> sections = readOlderLayout(FFileName, content);
    FDocument = emptyDocument();
    // A repeated section or key name copies the first one's keys and values,
    // as a lookup by name in the older store found them.
    const auto firstSection = [&](const QString& name) -> const OlderSection& {
        // A match always exists, since every name asked for comes from an element of sections
        // itself.
        return *std::find_if(sections.begin(), sections.end(), [&](const OlderSection& s) { return s.name == name; });
    };
    for (const OlderSection& section : sections) {
        // For example two sections named A, one with x=1 and one with x=2 and y=3: both passes
        // write x=1 into A, and y never appears.
        const OlderSection& first = firstSection(section.name);
        for (const OlderKey& key : first.keys) {
            // Within a section a repeated key writes the first key's value each time.
            const auto value = std::find_if(first.keys.begin(), first.keys.end(),
                                            [&](const OlderKey& k) { return k.key == key.key; });
            // WriteString throws on an empty section or key name, so an older file holding one
            // makes the constructor throw.
            WriteString(section.name, key.key, value->value);
        }
    }
}

QString TXMLIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    // Only the first section and the first data element of a name are looked up; later duplicates
    // stay in the file but are never read.
    const QDomElement sectionElement = childNamed(FDocument.documentElement(), section);
    if (sectionElement.isNull())
        return {};
    const QDomElement dataElement = childNamed(sectionElement, key);
    // text() joins all text below the element, so a value stored in several text or CDATA nodes
    // reads back whole.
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
    // Every child goes, comments and nested elements included, so the element ends up holding only
    // the new value.
    while (!dataElement.firstChild().isNull())
        dataElement.removeChild(dataElement.firstChild());
    // On an element found by name this changes nothing; a new element gets its name here.
    dataElement.setAttribute(NameAttribute, key);
    // An empty value leaves the element empty, which reads back as an empty string rather than the
    // default.
    if (!value.isEmpty())
        dataElement.appendChild(FDocument.createTextNode(value));
}

int TXMLIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    // The empty default makes a missing key or section read as empty text, which toInteger
    // refuses, giving defaultValue; text such as "12a" or "3000000000" does the same.
    return toInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

void TXMLIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TXMLIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any non-zero integer is true, for example "0x10" or "-1"; text that is no integer gives
    // defaultValue.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TXMLIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TXMLIniFile::ValueExists(const QString& section, const QString& key) const
{
    QStringList keys;
    // Goes by names alone, so a key with an empty value still exists.
    ReadSection(section, keys);
    return keys.contains(key);
}

void TXMLIniFile::ReadSection(const QString& section, QStringList& strings) const
{
    strings.clear();
    const QDomElement sectionElement = childNamed(FDocument.documentElement(), section);
    // Every child element counts, with an empty string for one lacking a name attribute; a missing
    // section leaves the list empty.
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
    // Only the first section of that name is removed; a later duplicate then becomes the one
    // lookups find.
    if (!sectionElement.isNull())
        FDocument.documentElement().removeChild(sectionElement);
}

void TXMLIniFile::DeleteKey(const QString& section, const QString& key)
{
    QDomElement sectionElement = childNamed(FDocument.documentElement(), section);
    // A missing section gives a null element whose childNamed is null too, so nothing is removed.
    const QDomElement dataElement = childNamed(sectionElement, key);
    if (!dataElement.isNull())
        sectionElement.removeChild(dataElement);
}

void TXMLIniFile::UpdateFile()
{
    // Serializing before opening means a throw over characters XML cannot store leaves the file on
    // disk untouched.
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
    // Set before saving, so when UpdateFile throws here the destructor does not try again and the
    // caller sees the exception directly.
    FClosed = true;
    UpdateFile();
}

QString TXMLIniFile::TakeReleaseError()
{
    // Hands back the last destructor error on this thread and clears it, so each failure is
    // reported once.
    return std::exchange(releaseError(), QString());
}
