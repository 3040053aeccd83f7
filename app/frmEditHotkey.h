#pragma once

#include "ShortCut.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmEditHotkey;
}

// Edits the four global hotkeys and the hold-to-draw switch of the main
// window. OK applies the fields through the main window's setters; every other
// way of closing puts back the values the dialog found when it opened, through
// the same setters, so the hotkeys released for editing are bound again.
class TfrmEditHotkey : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditHotkey(QWidget* parent = nullptr);
    ~TfrmEditHotkey() override;

    Ui::TfrmEditHotkey* ui() const { return m_ui.get(); }

    void btnOkClick();
    void btnCancelClick();
    // Esc, the title bar's close button and the system menu end here.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    // Sees every key before the controls; true when it took the key.
    bool FormKeyPress(const QKeyEvent* event);
    void ApplyToMainWindow(TShortCut paint, TShortCut erase, TShortCut mode, TShortCut transparency,
                           bool keepPressed);

    std::unique_ptr<Ui::TfrmEditHotkey> m_ui;
    TShortCut FOldPaintHotkey = 0;
    TShortCut FOldDeleteHotkey = 0;
    TShortCut FOldModeHotkey = 0;
    TShortCut FOldTransparencyHotkey = 0;
    bool FOldKeepPressed = true;
    // Set while OK or Cancel applies values, so a close on the way applies nothing twice.
    bool m_closing = false;
};

extern TfrmEditHotkey* frmEditHotkey;
