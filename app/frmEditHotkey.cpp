/*
 * Implements the hotkey dialog. On each show it copies the main window's current hotkeys and
 * hold-to-draw switch into the fields and into the FOld members. OK pushes the fields back through
 * the main window's setters. Cancel, Esc and a close push the FOld values back instead. Every path
 * into and out of the main window first checks that the main window still exists.
 */
#include "frmEditHotkey.h"

#include "FixedDialog.h"
#include "LanguageDispatcher.h"
#include "frmGlintpen.h"
#include "ui_frmEditHotkey.h"

#include <QKeyEvent>

// Cleared by the destructor only while it still points at this dialog.
TfrmEditHotkey* frmEditHotkey = nullptr;

namespace {

constexpr char kWindow[] = "TfrmEditHotkey";
constexpr QSize kClientSize{262, 239};

} // namespace

TfrmEditHotkey::TfrmEditHotkey(QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      m_ui(std::make_unique<Ui::TfrmEditHotkey>())
{
    Q_INIT_RESOURCE(dialogs);
    m_ui->setupUi(this);
    PrepareFixedDialog(*this, kClientSize);
    connect(m_ui->btnOk, &TMLButton::clicked, this, &TfrmEditHotkey::btnOkClick);
    connect(m_ui->btnCancel, &TMLButton::clicked, this, &TfrmEditHotkey::btnCancelClick);
    TranslateForm(this, kWindow);
}

TfrmEditHotkey::~TfrmEditHotkey()
{
    if (frmEditHotkey == this)
        frmEditHotkey = nullptr;
}

void TfrmEditHotkey::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TfrmEditHotkey::FormShow()
{
    // With no main window nothing is captured, and the FOld members keep their defaults (0 and
    // true).
    if (!frmGlintpen)
        return;
    // The snapshot is taken again on every show, so Cancel restores what was active when this
    // showing began.
    FOldPaintHotkey = frmGlintpen->PaintHotkey();
    FOldDeleteHotkey = frmGlintpen->DeleteHotkey();
    FOldModeHotkey = frmGlintpen->ModeHotkey();
    FOldTransparencyHotkey = frmGlintpen->TransparencyHotkey();
    FOldKeepPressed = frmGlintpen->KeepPressed();

    m_ui->chkKeepPressed->setChecked(FOldKeepPressed);
    // The edit fields get the main window's platform before they receive their values.
    for (THotkeyEdit* field : {m_ui->edtDraw, m_ui->edtDelete, m_ui->edtMode, m_ui->edtTransparency})
        field->setPlatform(&frmGlintpen->Platform());
    m_ui->edtDraw->setHotKey(FOldPaintHotkey);
    m_ui->edtDelete->setHotKey(FOldDeleteHotkey);
    m_ui->edtMode->setHotKey(FOldModeHotkey);
    m_ui->edtTransparency->setHotKey(FOldTransparencyHotkey);
}

void TfrmEditHotkey::ApplyToMainWindow(TShortCut paint, TShortCut erase, TShortCut mode, TShortCut transparency,
                                       bool keepPressed)
{
    // Without a main window, OK and Cancel only close the dialog.
    if (!frmGlintpen)
        return;
    // Each setter binds its hotkey at once and reports a combination it cannot take.
    frmGlintpen->SetPaintHotkey(paint);
    frmGlintpen->SetDeleteHotkey(erase);
    frmGlintpen->SetModeHotkey(mode);
    frmGlintpen->SetTransparencyHotkey(transparency);
    frmGlintpen->SetKeepPressed(keepPressed);
}

void TfrmEditHotkey::btnOkClick()
{
    // A second OK or Cancel that arrives while one is already being applied is ignored.
    if (m_closing)
        return;
    m_closing = true;
    ApplyToMainWindow(m_ui->edtDraw->HotKey(), m_ui->edtDelete->HotKey(), m_ui->edtMode->HotKey(),
                      m_ui->edtTransparency->HotKey(), m_ui->chkKeepPressed->isChecked());
    // The dialog closes only after all five values have been applied.
    QDialog::done(Accepted);
    m_closing = false;
}

void TfrmEditHotkey::btnCancelClick()
{
    if (m_closing)
        return;
    m_closing = true;
    // The old values are applied even when nothing was changed, so each old hotkey is bound again.
    ApplyToMainWindow(FOldPaintHotkey, FOldDeleteHotkey, FOldModeHotkey, FOldTransparencyHotkey, FOldKeepPressed);
    QDialog::done(Rejected);
    m_closing = false;
}

// Routing reject through the Cancel path makes every close restore the snapshot.
void TfrmEditHotkey::reject()
{
    btnCancelClick();
}

bool TfrmEditHotkey::FormKeyPress(const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    btnCancelClick();
    return true;
}

bool TfrmEditHotkey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && FormKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfrmEditHotkey::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        TranslateForm(this, kWindow);
    QDialog::changeEvent(event);
}
