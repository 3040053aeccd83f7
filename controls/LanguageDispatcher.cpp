/*
 * Switches the application language by replacing the installed translators with the :/i18n files
 * that carry the language's suffix, plus Qt's base German texts. Forms and single texts can be
 * translated through the installed translators via qtTrId, or through per-language tables cached
 * once per suffix, whatever the active language. Form translation looks up "<table>.Caption",
 * "<table>.<objectName>" and "<table>.<objectName>.Hint" and writes the first caption-like
 * property the object has. FormatText fills positional placeholders for the translated messages.
 */
#include "LanguageDispatcher.h"

#include <QCoreApplication>
#include <functional>
#include <map>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

TsiLangDispatcher::TsiLangDispatcher(QObject* parent) : QObject(parent) {}

TsiLangDispatcher::~TsiLangDispatcher()
{
    // The translators are uninstalled before the vector deletes them, so the application is left
    // holding no pointer to a freed translator.
    for (const auto& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
}

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    m_active = language;
    for (const auto& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    m_translators.clear();

    const auto install = [this](const QString& file, const QString& folder) {
        auto translator = std::make_unique<QTranslator>();
        // A file that fails to load is dropped along with its translator and never installed.
        if (translator->load(file, folder)) {
            QCoreApplication::installTranslator(translator.get());
            m_translators.push_back(std::move(translator));
        }
    };
    // A number other than the two languages keeps the German design texts.
    const QString suffix = language == English ? QStringLiteral("_en.qm") : QStringLiteral("_de.qm");
    // Every file in :/i18n matching *_en.qm or *_de.qm, in entryList's name order.
    for (const QString& file : QDir(QStringLiteral(":/i18n")).entryList({QLatin1Char('*') + suffix}))
        install(file, QStringLiteral(":/i18n"));
    if (language != English) // Qt's own dialogs (colour dialog, message boxes) in German too
        install(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Every window translates itself now, before the language-changed handlers run:
    // the application hands the change on to its windows in a second posted event.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // Emitted only after the posted language-change events have been delivered.
    emit languageChanged();
}

QString TsiLangDispatcher::LanguageName(int language)
{
    return language == English ? QStringLiteral("English") : QStringLiteral("German");
}

int TsiLangDispatcher::LanguageNumber(const QString& name)
{
    if (name.compare(QLatin1String("German"), Qt::CaseInsensitive) == 0)
        return German;
    if (name.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0)
        return English;
    // Returning 0 still selects the German files elsewhere, since only English picks the _en
    // suffix.
    return 0;
}

namespace {

QString suffixOf(int language)
{
    // A number other than the two languages keeps the German design texts.
    return language == TsiLangDispatcher::English ? QStringLiteral("_en.qm") : QStringLiteral("_de.qm");
}

// Every window's table of one language, loaded once.
const std::vector<std::unique_ptr<QTranslator>>& tablesOf(int language)
{
    // The cache is keyed by suffix, so every non-English number shares the German tables. Tables
    // stay loaded until exit, and a suffix with no loadable file is searched again on each call.
    static std::map<QString, std::vector<std::unique_ptr<QTranslator>>> cache;
    const QString suffix = suffixOf(language);
    auto& tables = cache[suffix];
    if (tables.empty()) {
        for (const QString& file : QDir(QStringLiteral(":/i18n")).entryList({QLatin1Char('*') + suffix})) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(file, QStringLiteral(":/i18n")))
                tables.push_back(std::move(translator));
        }
    }
    return tables;
}

using Lookup = std::function<QString(const QByteArray& id)>;

// The active language's text for an id, or a null string when no table has it.
QString activeText(const QByteArray& id)
{
    const QString text = qtTrId(id.constData());
    // qtTrId hands back the id itself when no installed translator knows it, so an equal text
    // counts as missing; a translation identical to its id is treated the same way.
    return text == QLatin1String(id) ? QString() : text;
}

Lookup lookupIn(int language)
{
    return [language](const QByteArray& id) {
        // Tables are searched in load order, and the first table with a non-null text wins.
        for (const auto& table : tablesOf(language)) {
            const QString text = table->translate(nullptr, id.constData());
            if (!text.isNull())
                return text;
        }
        return QString();
    };
}

void setCaption(QObject* object, const QString& text)
{
    const QMetaObject* meta = object->metaObject();
    // The first of these properties the object has is set, e.g. "text" on a label; an object with
    // none of them is left unchanged.
    for (const char* property : {"Caption", "text", "title", "windowTitle"}) {
        if (meta->indexOfProperty(property) >= 0) {
            object->setProperty(property, text);
            return;
        }
    }
}

void translateWith(QWidget* form, const char* table, const Lookup& lookup)
{
    const QByteArray prefix = QByteArray(table) + '.';
    if (const QString caption = lookup(prefix + "Caption"); !caption.isNull())
        form->setWindowTitle(caption);
    // findChildren is recursive, so nested widgets and other named objects are translated too;
    // unnamed ones cannot match an id.
    for (QObject* child : form->findChildren<QObject*>()) {
        const QByteArray name = child->objectName().toUtf8();
        if (name.isEmpty())
            continue;
        if (const QString caption = lookup(prefix + name); !caption.isNull())
            setCaption(child, caption);
        // On an object without a toolTip property, setProperty adds a dynamic property instead.
        if (const QString hint = lookup(prefix + name + ".Hint"); !hint.isNull())
            child->setProperty("toolTip", hint);
    }
}

QByteArray idOf(const char* window, const char* name)
{
    return QByteArray(window) + '.' + name;
}

} // namespace

QString NamedString(const char* window, const char* name)
{
    const QByteArray id = idOf(window, name);
    // A missing text comes back as the id itself, e.g. "TfrmGlintpen.sPaint".
    return qtTrId(id.constData());
}

QString NamedString(const char* window, const char* name, int language)
{
    const QByteArray id = idOf(window, name);
    const QString text = lookupIn(language)(id);
    // Falls back to the id as well, so both overloads return the same text for a missing entry.
    return text.isNull() ? QString::fromLatin1(id) : text;
}

void TranslateForm(QWidget* form, const char* table)
{
    translateWith(form, table, activeText);
}

void TranslateForm(QWidget* form, const char* table, int language)
{
    translateWith(form, table, lookupIn(language));
}

QString FormatText(const QString& format, const QStringList& arguments)
{
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // E.g. "%s of %d" with {"3", "5"} gives "3 of 5". A placeholder without an argument
        // becomes empty, surplus arguments are ignored, and any other % is copied as is.
        if (format[i] == u'%' && i + 1 < format.size() && (format[i + 1] == u's' || format[i + 1] == u'd')) {
            result += next < arguments.size() ? arguments[next++] : QString();
            ++i;
        } else {
            result += format[i];
        }
    }
    return result;
}
