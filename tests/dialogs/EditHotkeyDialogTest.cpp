/*
 * Tests the hotkey editor opened from the main window. DialogFixture's recording fake platform
 * shows every hotkey binding in order. OK applies the four fields and the keep-pressed box through
 * the main window's setters. Every other way of closing puts back the values found at opening
 * through the same setters. A combination taken elsewhere is reported in a message box without
 * stopping the other setters. Further tests cover the pause in drawing while the editor is open,
 * tab order and layout, and the texts in both languages. Each test calls start() first so that the
 * defaults are bound before the editor opens.
 */
#include "DialogFixture.h"
#include "LanguageDispatcher.h"
#include "VirtualKeys.h"
#include "ui_frmEditHotkey.h"
#include "ui_frmGlintpen.h"

using EditHotkeyDialog = DialogFixture;

namespace {

// The four hotkeys as the start-up binds them.
const std::map<QString, QString> kDefaults{
    {"HotkeyGlintpen", "Alt+3"}, {"HotkeyGlintpen2", "Alt+4"}, {"HotkeyGlintpen3", "Alt+5"}, {"HotkeyGlintpen4", "Alt+2"}};

// New values typed into the four fields: the delete and mode combinations exchanged.
void typeNewValues(Ui::TfrmEditHotkey& ui)
{
    // After these keys, delete and mode swap the defaults Alt+3 and Alt+4, and draw becomes
    // Control+P.
    QTest::keyClick(ui.edtDraw, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(ui.edtDelete, Qt::Key_4, Qt::AltModifier);
    QTest::keyClick(ui.edtMode, Qt::Key_3, Qt::AltModifier);
    QTest::keyClick(ui.edtTransparency, Qt::Key_6); // completed to Alt+6
    ui.chkKeepPressed->setChecked(false);
}

} // namespace

TEST_F(EditHotkeyDialog, OkAppliesTheFieldsThroughTheSettersInOrder)
{
    start();
    whileEditorOpen([&](TfrmEditHotkey& editor) {
        auto& ui = *editor.ui();
        // The fields go draw, delete, mode, transparency, matching the atoms HotkeyGlintpen4,
        // HotkeyGlintpen, HotkeyGlintpen2 and HotkeyGlintpen3 in kDefaults.
        EXPECT_EQ(ui.edtDraw->text(), "Alt+2");
        EXPECT_EQ(ui.edtDelete->text(), "Alt+3");
        EXPECT_EQ(ui.edtMode->text(), "Alt+4");
        EXPECT_EQ(ui.edtTransparency->text(), "Alt+5");
        EXPECT_TRUE(ui.chkKeepPressed->isChecked());
        // Delete and mode are released for typing; see-through and paint stay bound.
        EXPECT_EQ(fake.bound(), (std::map<QString, QString>{{"HotkeyGlintpen3", "Alt+5"}, {"HotkeyGlintpen4", "Alt+2"}}));

        typeNewValues(ui);
        ui.btnOk->Click();
    });

    // Bindings come in setter order, each setter binding its own atom. shortcut::toText names
    // Control as "Strg".
    EXPECT_EQ(fake.binds, QStringList({"HotkeyGlintpen4 Strg+P", "HotkeyGlintpen Alt+4", "HotkeyGlintpen2 Alt+3",
                                       "HotkeyGlintpen3 Alt+6"}));
    EXPECT_EQ(fake.bound(), (std::map<QString, QString>{{"HotkeyGlintpen", "Alt+4"},
                                                         {"HotkeyGlintpen2", "Alt+3"},
                                                         {"HotkeyGlintpen3", "Alt+6"},
                                                         {"HotkeyGlintpen4", "Strg+P"}}));
    // The main window now holds the stored forms of the combinations just typed, and drawing is
    // back on after the editor closed.
    EXPECT_EQ(window->PaintHotkey(), 0x4050);
    EXPECT_EQ(window->DeleteHotkey(), 0x8034);
    EXPECT_EQ(window->ModeHotkey(), 0x8033);
    EXPECT_EQ(window->TransparencyHotkey(), 0x8036);
    EXPECT_FALSE(window->KeepPressed());
    EXPECT_TRUE(window->DrawingEnabled());
    EXPECT_EQ(frmEditHotkey->result(), QDialog::Accepted);
    // The main window names the new combinations.
    EXPECT_TRUE(window->ui()->lblPaint->text().contains("Strg+P"));
    EXPECT_TRUE(window->ui()->lblPaint->text().contains("Alt+4"));
    EXPECT_TRUE(window->ui()->lblMode->text().contains("Alt+3"));

    // The next opening starts from the values now in force.
    whileEditorOpen([&](TfrmEditHotkey& editor) {
        // The delete field shows Alt+4, which was typed in the previous opening.
        EXPECT_EQ(editor.ui()->edtDraw->text(), "Strg+P");
        EXPECT_EQ(editor.ui()->edtDelete->text(), "Alt+4");
        EXPECT_FALSE(editor.ui()->chkKeepPressed->isChecked());
        editor.ui()->btnCancel->Click();
    });
}

// Every way of closing other than OK puts back the values found at opening,
// through the same setters in the same order, binding the released hotkeys again.
TEST_F(EditHotkeyDialog, EveryOtherCloseRestoresTheRememberedValues)
{
    // Four closers: the Cancel button, Esc in a field, Esc on OK, and the title bar. Each one must
    // end the same way.
    const std::vector<std::pair<const char*, std::function<void(TfrmEditHotkey&)>>> closers{
        {"Cancel button", [](TfrmEditHotkey& e) { e.ui()->btnCancel->Click(); }},
        {"Esc in a hotkey field", [](TfrmEditHotkey& e) { QTest::keyClick(e.ui()->edtMode, Qt::Key_Escape); }},
        {"Esc on the OK button", [](TfrmEditHotkey& e) { QTest::keyClick(e.ui()->btnOk, Qt::Key_Escape); }},
        {"title bar", [](TfrmEditHotkey& e) { e.close(); }},
    };
    start();
    // Keep-pressed is switched off before opening, so restoring it can be told apart from the box
    // checked inside the editor.
    window->SetKeepPressed(false);
    for (const auto& [how, close] : closers) {
        // Cleared for each closer, so only the bindings made by this closing are compared.
        fake.binds.clear();
        whileEditorOpen([&](TfrmEditHotkey& editor) {
            typeNewValues(*editor.ui());
            editor.ui()->chkKeepPressed->setChecked(true);
            close(editor);
        });
        // Restoring rebinds all four atoms in setter order with the values found at opening,
        // including the two released while the editor was open.
        EXPECT_EQ(fake.binds, QStringList({"HotkeyGlintpen4 Alt+2", "HotkeyGlintpen Alt+3", "HotkeyGlintpen2 Alt+4",
                                           "HotkeyGlintpen3 Alt+5"}))
            << how;
        EXPECT_EQ(fake.bound(), kDefaults) << how;
        // Delete and mode are back to their values from opening, although the typed values had
        // swapped them.
        EXPECT_EQ(window->DeleteHotkey(), 0x8033) << how;
        EXPECT_EQ(window->ModeHotkey(), 0x8034) << how;
        EXPECT_FALSE(window->KeepPressed()) << how;
        EXPECT_TRUE(window->DrawingEnabled()) << how;
        EXPECT_EQ(frmEditHotkey->result(), QDialog::Rejected) << how;
    }
}

// A combination that cannot be taken is reported by its setter; the other
// setters still run and the dialog closes.
TEST_F(EditHotkeyDialog, TakenCombinationIsReportedAndTheDialogStillCloses)
{
    // The fake platform reports Alt+7 as taken by another program, so registering it fails.
    fake.takenElsewhere = {{platform::ModAlt, '7'}};
    start();
    MessageBoxCollector boxes;
    whileEditorOpen([&](TfrmEditHotkey& editor) {
        QTest::keyClick(editor.ui()->edtDelete, Qt::Key_7, Qt::AltModifier);
        editor.ui()->btnOk->Click();
    });
    EXPECT_EQ(boxes.texts(), QStringList({"Can't register the hotkey Alt+7. Please select another."}));
    EXPECT_FALSE(frmEditHotkey->isVisible());
    EXPECT_EQ(window->DeleteHotkey(), 0x8037) << "the value stays for the next start";
    // HotkeyGlintpen, which was meant to take Alt+7, is not bound. The other three setters still
    // ran and kept their bindings.
    EXPECT_EQ(fake.bound(), (std::map<QString, QString>{{"HotkeyGlintpen2", "Alt+4"},
                                                         {"HotkeyGlintpen3", "Alt+5"},
                                                         {"HotkeyGlintpen4", "Alt+2"}}));
}

// Nothing is drawn while the editor is open, even with the paint keys held or
// drawing switched on in toggle mode; drawing resumes once it has closed.
TEST_F(EditHotkeyDialog, DrawingPausesWhileOpen)
{
    start();
    // Counts the logged platform calls whose text contains "line".
    const auto strokes = [&] { return fake.log.calls.filter("line").size(); };
    // Alt (vk::Menu) and 2 held together make the default draw hotkey, so outside the editor these
    // ticks would draw.
    fake.keysHeld = {vk::Menu, '2'};
    whileEditorOpen([&](TfrmEditHotkey& editor) {
        EXPECT_FALSE(window->DrawingEnabled());
        for (int x : {10, 20, 30}) {
            fake.cursor = {x, 10};
            // DrawTimerProc is called directly in place of the timer's tick.
            DrawTimerProc();
        }
        // Toggle mode with painting toggled on is the other way drawing could start, and it too
        // must stay off while the editor is open.
        window->SetKeepPressed(false);
        window->SetPaintToggled(true);
        fake.cursor = {40, 10};
        DrawTimerProc();
        EXPECT_EQ(strokes(), 0);
        editor.ui()->btnOk->Click();
    });
    fake.cursor = {50, 10};
    DrawTimerProc();
    // One tick after closing draws exactly one stroke, so the pause ended together with the
    // dialog.
    EXPECT_EQ(strokes(), 1);
}

TEST_F(EditHotkeyDialog, TabOrderAndLayout)
{
    start();
    whileEditorOpen([&](TfrmEditHotkey& editor) {
        auto& ui = *editor.ui();
        // Fixed sizes and positions hold the form to its designed layout.
        EXPECT_EQ(editor.size(), QSize(262, 239));
        EXPECT_EQ(ui.btnOk->geometry(), QRect(65, 210, 54, 25));
        EXPECT_EQ(ui.btnCancel->geometry(), QRect(125, 210, 72, 25));
        EXPECT_EQ(ui.edtDraw->geometry(), QRect(78, 62, 176, 19));
        EXPECT_EQ(ui.DialogHeaderPanel1->height(), 41);
        EXPECT_EQ(ui.btnOk->UniqueIdent(), "{3A5F0CD9-1F29-42A6-9F32-8D10896FC6D9}");
        EXPECT_EQ(ui.btnCancel->UniqueIdent(), "{EE744805-C4ED-4A23-BA5C-18514739101D}");

        // The editor must be the active window before focus changes and Tab presses reach its
        // widgets.
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        ui.edtDraw->setFocus();
        const auto focused = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        };
        QStringList order{focused()};
        // Six Tab presses walk the seven widgets; the loop stops early if no widget has focus.
        for (int i = 0; i < 6 && QApplication::focusWidget(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << focused();
        }
        EXPECT_EQ(order, QStringList({"edtDraw", "chkKeepPressed", "edtDelete", "edtMode", "edtTransparency", "btnOk",
                                      "btnCancel"}));
        EXPECT_EQ(ui.edtDraw->text(), "Alt+2") << "Tab moves on without entering a key";
        ui.btnCancel->Click();
    });
}

TEST_F(EditHotkeyDialog, TextsFollowTheLanguage)
{
    start();
    struct Texts {
        int language;
        const char *title, *header, *draw, *keep, *transparency, *ok, *cancel;
    };
    // German comes first and English second, so the second pass also shows that the texts switch
    // back. The OK and Cancel captions are the same in both languages.
    for (const Texts& t : {Texts{TsiLangDispatcher::German, "Tastenkombinationen ändern", "Tastenkombination ändern",
                                 "Zeichnen:", "Gedrückt halten", "Transparenz:", "OK", "Cancel"},
                           Texts{TsiLangDispatcher::English, "Edit hotkeys", "Edit hotkeys", "Draw:", "Keep pressed",
                                 "Transparency:", "OK", "Cancel"}}) {
        window->siLangDispatcher().SetActiveLanguage(t.language);
        // Delivers the LanguageChange events now, so the texts below are read after retranslation.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const auto& ui = *frmEditHotkey->ui();
        EXPECT_EQ(frmEditHotkey->windowTitle(), QString::fromUtf8(t.title));
        EXPECT_EQ(ui.Label5->text(), QString::fromUtf8(t.header));
        EXPECT_EQ(ui.Label2->text(), t.draw);
        EXPECT_EQ(ui.chkKeepPressed->text(), QString::fromUtf8(t.keep));
        EXPECT_EQ(ui.Label1->text(), t.transparency);
        EXPECT_EQ(ui.btnOk->Caption(), t.ok);
        EXPECT_EQ(ui.btnCancel->Caption(), t.cancel);
    }
}
