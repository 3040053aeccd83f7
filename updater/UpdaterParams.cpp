/*
 * Reads the updater's parameters from an XML file. readSection walks the document once, counting
 * element depth, and collects the text of the depth-3 elements inside the first depth-2 element
 * whose name attribute matches the section. ReadUpdaterParams maps those keys to TUpdaterParams
 * fields and throws EUpdaterError when the file cannot be opened, is malformed or lacks a required
 * value.
 */
#include "UpdaterParams.h"

#include "UpdaterError.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace {

// The keys of one section: the first element of each name counts, as in the
// settings file itself.
QHash<QString, QString> readSection(QXmlStreamReader& xml, const QString& section)
{
    QHash<QString, QString> values;
    bool found = false;
    int depth = 0;
    bool inSection = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            // The found flag admits only the first matching section, so a later section with the
            // same name is skipped.
            if (depth == 2 && !found && name == section) {
                found = inSection = true;
            } else if (depth == 3 && inSection) {
                const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // Without this, depth would stay one too high and the following sibling would be
                // taken for a depth-4 element.
                --depth; // readElementText consumed the end element
                if (!values.contains(name))
                    values.insert(name, value);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // This is checked before the decrement, so it catches the section's own end element.
            if (depth == 2)
                inSection = false;
            --depth;
        }
    }
    if (xml.hasError())
        throw EUpdaterError(QStringLiteral("The parameter file is damaged: %1").arg(xml.errorString()));
    return values;
}

} // namespace

TUpdaterParams ReadUpdaterParams(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EUpdaterError(QStringLiteral("The parameter file %1 cannot be read: %2").arg(fileName, file.errorString()));
    QXmlStreamReader xml(&file);
    const QHash<QString, QString> values = readSection(xml, QStringLiteral("OnlineUpdate"));

    TUpdaterParams params;
    params.ApplicationRootPath = values.value(QStringLiteral("ApplicationRootPath"));
    params.ExtractedPath = values.value(QStringLiteral("ExtractedPath"));
    params.FileToStart = values.value(QStringLiteral("FileToStart"));
    params.FileCount = values.value(QStringLiteral("FileCount")).toInt();
    params.Params = values.value(QStringLiteral("Params"));
    // Any nonzero number counts as true, for example "2" or "-1"; an empty or non-numeric value
    // gives 0, which is false.
    params.WriteParamFile = values.value(QStringLiteral("WriteParamFile")).toInt() != 0;
    params.Language = values.value(QStringLiteral("Language"));
    // FileCount, Params and Language may be absent, in which case they stay empty or 0.
    if (params.ApplicationRootPath.isEmpty() || params.ExtractedPath.isEmpty() || params.FileToStart.isEmpty())
        throw EUpdaterError(QStringLiteral("The parameter file %1 names no update.").arg(fileName));
    return params;
}
