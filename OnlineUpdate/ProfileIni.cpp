/*
 * Each read or write loads the whole file as lines and locates the section with FindSection. It
 * then scans only that section's key lines. A write replaces or inserts one line and saves the
 * whole list again. Lines are decoded with the local 8-bit code page and written back with the
 * platform's line end.
 */
#include "ProfileIni.h"

#include <QFile>
#include <QSaveFile>

#include <optional>

namespace {

#ifdef Q_OS_WIN
const char* const LineEnd = "\r\n";
#else
const char* const LineEnd = "\n";
#endif

// The name of a "[section]" line, or nothing for any other line.
std::optional<QString> SectionName(const QString& Line)
{
    const QString trimmed = Line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    // A header without ']', such as "[Main", still names the section "Main" by taking the rest of
    // the line.
    const QString name = close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1);
    return name.trimmed();
}

struct KeyLine
{
    QString Key;
    QString Value;
};

std::optional<KeyLine> ParseKeyLine(const QString& Line)
{
    const qsizetype eq = Line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    // Only the first '=' splits the line, so "Url=a=b" gives key "Url" and value "a=b".
    return KeyLine{Line.left(eq).trimmed(), Line.mid(eq + 1).trimmed()};
}

bool SameName(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

bool HasLineBreak(const QString& Text)
{
    return Text.contains(QLatin1Char('\n')) || Text.contains(QLatin1Char('\r'));
}

// Where a section's lines lie: the header line and one past its last key line.
struct SectionRange
{
    qsizetype Header = -1;
    qsizetype End = -1;
};

// Header stays -1 when the section is missing, and only the first section of that name counts. End
// stops after the last non-blank line before the next header. For "[A]", "x=1", "", "[B]" the
// range is Header 0, End 2, so a new key lands before the blank line.
SectionRange FindSection(const QStringList& Lines, const QString& Section)
{
    SectionRange range;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        const auto name = SectionName(Lines[i]);
        if (range.Header < 0) {
            if (name && SameName(*name, Section)) {
                range.Header = i;
                range.End = i + 1;
            }
        } else if (name) {
            break;
        } else if (!Lines[i].trimmed().isEmpty()) {
            range.End = i + 1;
        }
    }
    return range;
}

std::optional<int> ParseInteger(const QString& Text)
{
    QString digits = Text;
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(QLatin1Char('$'))) {
        base = 16;
        digits.remove(0, 1);
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits.remove(0, 2);
    }
    // This catches what toLongLong would still take after the sign was removed, such as leading
    // blanks or a second sign. "+-5" would otherwise read as -5.
    if (digits.isEmpty() || !digits[0].isLetterOrNumber())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    const qlonglong signedValue = negative ? -value : value;
    // Hexadecimal texts may give the full 32 bits, as "$FFFFFFFF" for -1.
    if (base == 16 && !negative && value <= 0xFFFFFFFFLL)
        return int(quint32(value));
    // Decimal texts, and hexadecimal texts above 32 bits, must fit in int. "3000000000" or
    // "0x100000000" give no value, so the caller's Default is used.
    if (signedValue < INT_MIN || signedValue > INT_MAX)
        return std::nullopt;
    return int(signedValue);
}

} // namespace

TProfileIniFile::TProfileIniFile(const QString& FileName)
    : FFileName(FileName)
{
}

QStringList TProfileIniFile::ReadLines() const
{
    QFile file(FFileName);
    // A missing or unreadable file reads as no lines, so every lookup returns its Default and the
    // next write creates the file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Without this, the newline after the last line would leave an empty entry that WriteLines
    // turns into one more blank line on every write.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TProfileIniFile::WriteLines(const QStringList& Lines) const
{
    QByteArray data;
    for (const QString& line : Lines)
        data += line.toLocal8Bit() + LineEnd;

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was. Permissions are limited to the owner.
    QSaveFile file(FFileName);
    const bool written = file.open(QIODevice::WriteOnly)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(data) == data.size()
        && file.commit();
    if (!written)
        throw EIniFileException("Unable to write to " + FFileName.toStdString());
}

QString TProfileIniFile::ReadString(const QString& Section, const QString& Key, const QString& Default) const
{
    const QStringList lines = ReadLines();
    const SectionRange range = FindSection(lines, Section);
    if (range.Header < 0)
        return Default;
    for (qsizetype i = range.Header + 1; i < range.End; ++i) {
        const auto entry = ParseKeyLine(lines[i]);
        if (entry && SameName(entry->Key, Key))
            return entry->Value;
    }
    return Default;
}

int TProfileIniFile::ReadInteger(const QString& Section, const QString& Key, int Default) const
{
    // An empty default makes a missing key fail to parse, so a missing key and a non-number both
    // fall back to Default.
    return ParseInteger(ReadString(Section, Key, QString())).value_or(Default);
}

bool TProfileIniFile::ReadBool(const QString& Section, const QString& Key, bool Default) const
{
    // Default goes in as 1 or 0, so a missing or non-numeric value gives Default back unchanged.
    // "2" or "$10" read as true.
    return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

void TProfileIniFile::WriteString(const QString& Section, const QString& Key, const QString& Value)
{
    // A line break would turn the value into further keys or sections.
    if (HasLineBreak(Section) || HasLineBreak(Key) || HasLineBreak(Value)
        || Section.contains(QLatin1Char(']')) || Key.contains(QLatin1Char('='))
        || Key.trimmed().isEmpty())
        throw EIniFileException("Invalid entry for " + FFileName.toStdString());

    QStringList lines = ReadLines();
    const QString newLine = Key + QLatin1Char('=') + Value;
    const SectionRange range = FindSection(lines, Section);
    if (range.Header < 0) {
        // A blank line separates a new section from earlier content. An empty file gets none, so
        // its first line is the header.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + Section + QLatin1Char(']'));
        lines.append(newLine);
    } else {
        qsizetype found = -1;
        for (qsizetype i = range.Header + 1; i < range.End && found < 0; ++i) {
            const auto entry = ParseKeyLine(lines[i]);
            if (entry && SameName(entry->Key, Key))
                found = i;
        }
        // Only the first matching key is replaced; later duplicates stay, and ReadString also
        // takes the first. A new key is inserted at range.End, after the last key line.
        if (found >= 0)
            lines[found] = newLine;
        else
            lines.insert(range.End, newLine);
    }
    WriteLines(lines);
}

void TProfileIniFile::WriteInteger(const QString& Section, const QString& Key, int Value)
{
    WriteString(Section, Key, QString::number(Value));
}

void TProfileIniFile::WriteBool(const QString& Section, const QString& Key, bool Value)
{
    WriteString(Section, Key, Value ? QStringLiteral("1") : QStringLiteral("0"));
}
