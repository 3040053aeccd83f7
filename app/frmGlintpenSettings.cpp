// Loading and saving the main window's settings.
#include "frmGlintpen.h"

#include "KitColors.h"
#include "LanguageDispatcher.h"
#include "ui_frmGlintpen.h"

#include <QDir>
#include <QSettings>

namespace {

// A value that is missing, or not a number, gives the default.
qint64 readNumber(const QSettings& settings, const char* name, qint64 defaultValue)
{
    const QVariant value = settings.value(QLatin1String(name));
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    // A stored text that is not a whole number, such as "abc", fails the conversion and gives the
    // default; "12" converts to 12.
    const qint64 number = value.toLongLong(&ok);
    return ok ? number : defaultValue;
}

bool readBool(const QSettings& settings, const char* name, bool defaultValue)
{
    // Any non-zero number reads as true, so a stored 2 or -1 turns the option on; a missing or
    // non-numeric value gives the default.
    return readNumber(settings, name, defaultValue ? 1 : 0) != 0;
}

TShortCut readShortCut(const QSettings& settings, const char* name, TShortCut defaultValue)
{
    // Only the low 16 bits are kept, so a stored 0x18032 is read as 0x8032.
    return static_cast<TShortCut>(readNumber(settings, name, defaultValue) & 0xFFFF);
}

} // namespace

void TfrmGlintpen::LoadSettings()
{
    // FSettings lives only between this load and SaveSettings, which resets it; later saves then
    // return true without writing anything.
    FSettings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lumorasoft"),
                                            QStringLiteral("Glintpen"));
    const QSettings& settings = *FSettings;

    // A width outside the track bar's range is used as the track bar shows it.
    const qint64 size = readNumber(settings, "MarkerSize", 10);
    // The width is clamped to the track bar's range before it is set. TrackBarChange is then
    // called directly, so the pen takes the width even when setValue leaves the track bar at the
    // value it already had.
    m_ui->TrackBar->setValue(static_cast<int>(std::clamp<qint64>(size, m_ui->TrackBar->minimum(), m_ui->TrackBar->maximum())));
    TrackBarChange();

    // The colour is cut to 32 bits, so an out-of-range or negative stored number wraps rather than
    // failing.
    FPenColor = static_cast<platform::TColor>(readNumber(settings, "MarkerColor", 33023) & 0xFFFFFFFF);

    // An unknown language number falls back to English, the default.
    const qint64 language = readNumber(settings, "Lang", TsiLangDispatcher::English);
    m_siLangDispatcher->SetActiveLanguage(language == TsiLangDispatcher::German ? TsiLangDispatcher::German
                                                                                : TsiLangDispatcher::English);

    // Only 1 means freehand; any other number, including the 2 that SaveSettings writes, selects
    // the control mode.
    const bool freeHand = readNumber(settings, "Mode", 1) == 1;
    m_ui->rbtnFreeHand->setChecked(freeHand);
    m_ui->rbtnControl->setChecked(!freeHand);

    m_ui->mnuMinimizeOnStart->setChecked(readBool(settings, "Minimize", false));
    m_ui->cbTransparent->setChecked(readBool(settings, "Transparency", false));
    m_ui->cbFloodFill->setChecked(readBool(settings, "FloodFill", false));

    UpdateLanguageMenu();
    UpdatePenPreview();
    m_ui->Shape1->setBrushColor(colorFromTColor(FPenColor));

    // The fallbacks equal the members' initial values, so a missing key keeps the combination the
    // window starts with.
    FPaintHotkey = readShortCut(settings, "PaintHotkey", 0x8032);
    FDeleteHotkey = readShortCut(settings, "DeleteHotkey", 0x8033);
    FModeHotkey = readShortCut(settings, "ModeHotkey", 0x8034);
    FTransparencyHotkey = readShortCut(settings, "TransparencyHotkey", 0x8035);
    FKeepPressed = readBool(settings, "KeepPressed", true);
}

bool TfrmGlintpen::SaveSettings()
{
    // Without a settings object (never loaded, or already saved and released) there is nothing to
    // write, and this counts as success.
    if (!FSettings)
        return true;
    QSettings& settings = *FSettings;
    const auto flag = [](bool value) { return value ? 1 : 0; };
    settings.setValue(QStringLiteral("MarkerSize"), FPenSize);
    settings.setValue(QStringLiteral("MarkerColor"), static_cast<qint64>(FPenColor));
    settings.setValue(QStringLiteral("Lang"), m_siLangDispatcher->ActiveLanguage());
    settings.setValue(QStringLiteral("Minimize"), flag(m_ui->mnuMinimizeOnStart->isChecked()));
    settings.setValue(QStringLiteral("Transparency"), flag(m_ui->cbTransparent->isChecked()));
    settings.setValue(QStringLiteral("FloodFill"), flag(m_ui->cbFloodFill->isChecked()));
    settings.setValue(QStringLiteral("PaintHotkey"), FPaintHotkey);
    settings.setValue(QStringLiteral("DeleteHotkey"), FDeleteHotkey);
    settings.setValue(QStringLiteral("ModeHotkey"), FModeHotkey);
    settings.setValue(QStringLiteral("TransparencyHotkey"), FTransparencyHotkey);
    settings.setValue(QStringLiteral("KeepPressed"), flag(FKeepPressed));
    settings.setValue(QStringLiteral("Mode"), m_ui->rbtnFreeHand->isChecked() ? 1 : 2);
    settings.sync();
    // The status is read after sync, so a failed write to disk is seen here.
    const bool saved = settings.status() == QSettings::NoError;
    // The file name is taken before the reset, because the message below names it.
    const QString path = settings.fileName();
    FSettings.reset();
    // Said once, now: the session's changes are lost otherwise without a word.
    if (!saved)
        ShowMessage(FormatText(NamedString("TfrmGlintpen", "sCantSaveSettings"), {QDir::toNativeSeparators(path)}));
    return saved;
}
