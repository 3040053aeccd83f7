// The main window's side of the hotkey editor and the About dialog.
#include "frmAbout.h"
#include "frmEditHotkey.h"
#include "frmGlintpen.h"

#include <QSettings>
#include <QTimer>

void TfrmGlintpen::mnuEditShortCutClick()
{
    if (!frmEditHotkey)
        return;
    // The delete and mode combinations are released so that they can be typed
    // into the fields; the editor binds all four again however it closes.
    m_platform.unregisterHotkey(FDeleteHotkeyID);
    m_platform.unregisterHotkey(FModeHotkeyID);
    FDrawingEnabled = false;
    frmEditHotkey->exec();
    FDrawingEnabled = true;
    UpdateTexts();
}

void TfrmGlintpen::Info1Click()
{
    if (frmAbout)
        frmAbout->exec();
}

void TfrmGlintpen::FirstStartGreeting()
{
    if (!FSettings)
        return;
    const QVariant value = FSettings->value(QStringLiteral("FirstStart"));
    if (!value.isValid() || value.toLongLong() == 0)
        return;
    // Queued, so the dialog opens once the main window has been shown.
    QTimer::singleShot(0, this, [] {
        if (frmAbout)
            frmAbout->exec();
    });
    FSettings->setValue(QStringLiteral("FirstStart"), 0);
    FSettings->sync();
}
