#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QTranslator;
class QWidget;

// The application-wide language switch: 1 German, 2 English. Setting the
// language installs its translations (every window's table, and Qt's own texts
// for German), so every open window receives QEvent::LanguageChange and
// translates itself again.
class TsiLangDispatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int German = 1;
    static constexpr int English = 2;

    explicit TsiLangDispatcher(QObject* parent = nullptr);
    ~TsiLangDispatcher() override;

    int ActiveLanguage() const { return m_active; }
    void SetActiveLanguage(int language);
    // "German" or "English" for the numbered languages, as the update windows take them.
    static QString LanguageName(int language);
    // The number of a language name, compared without case; 0 for an unknown name.
    static int LanguageNumber(const QString& name);

signals:
    void languageChanged();

private:
    int m_active = 0;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

// A text of a window's translation table, looked up by window and name
// ("TfrmGlintpen", "sPaint") in the active language.
QString NamedString(const char* window, const char* name);

// Applies a window's translation table in the active language: the window's
// caption ("<table>.Caption") and, for every named child, its caption
// ("<table>.<objectName>") and hint ("<table>.<objectName>.Hint"). Children the
// table does not name keep their texts.
void TranslateForm(QWidget* form, const char* table);

// The same for a given language (1 German, 2 English), whatever the active one:
// the update windows are switched by name when they are created.
QString NamedString(const char* window, const char* name, int language);
void TranslateForm(QWidget* form, const char* table, int language);

// Fills "%s" and "%d" placeholders in order, as the translated messages use them.
QString FormatText(const QString& format, const QStringList& arguments);
