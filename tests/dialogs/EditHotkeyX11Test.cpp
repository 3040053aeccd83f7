#include "LanguageDispatcher.h"
#include "Platform.h"
#include "X11Session.h"
#include "frmAbout.h"
#include "frmEditHotkey.h"
#include "frmGlintpen.h"
#include "ui_frmEditHotkey.h"
#include "ui_frmGlintpen.h"

#include <QApplication>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <X11/X.h> // modifier masks; after the Qt headers

namespace {

// Waits while the program's own event loop runs (it draws and takes the hotkeys there).
bool spinUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (condition())
            return true;
        QTest::qWait(20);
    }
    return condition();
}

void clearSettings()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Lumorasoft", "Glintpen").clear();
}

} // namespace

// The program's windows in this process on the real X server, started as the
// program starts them, over a white window on the left of the screen.
class EditHotkeyOnX11 : public testing::Test {
protected:
    void SetUp() override
    {
        clearSettings();
        platform = platform::createPlatform();
        // Created after the platform, so that its X error handler is the one in force.
        x = std::make_unique<X11Session>();
        background = x->createWindow(QRect(0, 0, 400, 1024), kWhite);
        window = std::make_unique<TfrmGlintpen>(*platform);
        frmGlintpen = window.get();
        window->FormCreate({QCoreApplication::applicationFilePath()});
        ASSERT_TRUE(window->IsRunningInstance());
        window->AfterConstruction();
        frmAbout = new TfrmAbout(window.get());
        frmEditHotkey = new TfrmEditHotkey(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        if (x)
            x->destroyWindow(background);
        x.reset();
        platform.reset();
        clearSettings();
    }

    // Opens the editor through the main window and runs `inside` once the
    // editor has the keyboard.
    void whileEditorOpen(const std::function<void(Ui::TfrmEditHotkey&)>& inside)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            EXPECT_TRUE(spinUntil([] { return QApplication::activeWindow() == frmEditHotkey; }))
                << "the editor did not get the keyboard";
            inside(*frmEditHotkey->ui());
            if (frmEditHotkey->isVisible()) {
                ADD_FAILURE() << "the editor is still open";
                frmEditHotkey->done(QDialog::Rejected);
            }
        });
        window->mnuEditShortCutClick();
        EXPECT_TRUE(ran);
    }

    // Types a combination into a field with real key presses.
    void typeInto(QWidget* field, std::initializer_list<const char*> keys)
    {
        field->setFocus();
        spinUntil([field] { return field->hasFocus(); });
        for (const char* key : keys)
            x->keyDown(key);
        QTest::qWait(30);
        for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
            x->keyUp(*it);
        QTest::qWait(30);
    }

    void tap(std::initializer_list<const char*> keys)
    {
        for (const char* key : keys)
            x->keyDown(key);
        QTest::qWait(30);
        for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
            x->keyUp(*it);
        QTest::qWait(30);
    }

    // Draws a line with the paint hotkey held, the program's loop running.
    void stroke(QPoint a, QPoint b)
    {
        x->moveTo(a.x(), a.y());
        QTest::qWait(60);
        x->keyDown("Alt_L");
        x->keyDown("2");
        QTest::qWait(60);
        for (int i = 1; i <= 20; ++i) {
            x->moveTo(a.x() + (b.x() - a.x()) * i / 20, a.y() + (b.y() - a.y()) * i / 20);
            QTest::qWait(15);
        }
        QTest::qWait(60);
        x->keyUp("2");
        x->keyUp("Alt_L");
        QTest::qWait(60);
    }

    bool pixelBecomes(QPoint p, std::uint32_t rgb)
    {
        return spinUntil([&] { return x->pixel(p.x(), p.y()) == rgb; });
    }

    std::unique_ptr<platform::Platform> platform;
    std::unique_ptr<X11Session> x;
    std::unique_ptr<TfrmGlintpen> window;
    unsigned long background = 0;
};

// Exchanging the delete and mode combinations: both are free while the editor
// is open, and after OK the program holds them again, the other way round.
TEST_F(EditHotkeyOnX11, ExchangedDeleteAndModeCombinationsAreGrabbedAgain)
{
    ASSERT_TRUE(x->combinationTaken(Mod1Mask, "3"));
    whileEditorOpen([&](Ui::TfrmEditHotkey& ui) {
        EXPECT_FALSE(x->combinationTaken(Mod1Mask, "3")) << "released for typing";
        EXPECT_FALSE(x->combinationTaken(Mod1Mask, "4")) << "released for typing";
        EXPECT_TRUE(x->combinationTaken(Mod1Mask, "5")) << "the see-through hotkey stays";
        typeInto(ui.edtDelete, {"Alt_L", "4"});
        typeInto(ui.edtMode, {"Alt_L", "3"});
        EXPECT_TRUE(spinUntil([&] { return ui.edtDelete->HotKey() == 0x8034 && ui.edtMode->HotKey() == 0x8033; }))
            << ui.edtDelete->text().toStdString() << " / " << ui.edtMode->text().toStdString();
        ui.btnOk->Click();
    });
    EXPECT_TRUE(x->combinationTaken(Mod1Mask, "3"));
    EXPECT_TRUE(x->combinationTaken(Mod1Mask, "4"));
    EXPECT_TRUE(window->ui()->lblPaint->text().contains("Alt+4"));

    stroke({60, 100}, {300, 100});
    ASSERT_TRUE(pixelBecomes({180, 100}, kOrange)) << "drawing resumed after the editor";
    tap({"Alt_L", "3"});
    EXPECT_TRUE(spinUntil([&] { return window->ui()->rbtnControl->isChecked(); })) << "Alt+3 switches the mode";
    EXPECT_EQ(x->pixel(180, 100), kOrange) << "Alt+3 no longer erases";
    tap({"Alt_L", "4"});
    EXPECT_TRUE(pixelBecomes({180, 100}, kWhite)) << "Alt+4 erases";
}

// Esc typed in a field cancels: the combinations released for editing work
// again. The see-through combination is not typed into a field: it still
// flips the check box.
TEST_F(EditHotkeyOnX11, EscCancelsAndTheSeeThroughHotkeyActsWhileOpen)
{
    whileEditorOpen([&](Ui::TfrmEditHotkey& ui) {
        typeInto(ui.edtDelete, {"Alt_L", "4"});
        EXPECT_TRUE(spinUntil([&] { return ui.edtDelete->HotKey() == 0x8034; }));
        typeInto(ui.edtDraw, {"Alt_L", "5"});
        EXPECT_TRUE(spinUntil([&] { return window->ui()->cbTransparent->isChecked(); }));
        EXPECT_NE(ui.edtDraw->HotKey(), 0x8035);
        tap({"Escape"});
        spinUntil([] { return !frmEditHotkey->isVisible(); });
    });
    EXPECT_EQ(window->DeleteHotkey(), 0x8033);
    EXPECT_EQ(window->PaintHotkey(), 0x8032);
    window->ui()->cbTransparent->setChecked(false);

    stroke({60, 200}, {300, 200});
    ASSERT_TRUE(pixelBecomes({180, 200}, kOrange));
    tap({"Alt_L", "3"});
    EXPECT_TRUE(pixelBecomes({180, 200}, kWhite)) << "Alt+3 erases again";
    tap({"Alt_L", "4"});
    EXPECT_TRUE(spinUntil([&] { return window->ui()->rbtnControl->isChecked(); }));
}
