/*
 * Checks how the main window binds its four hotkeys through the fake platform: the default
 * bindings and their ids, how a packed key value splits into modifier flags, the message shown
 * when a combination is taken, rebinding by setter, the action each hotkey message runs, and
 * unregistering on shutdown.
 */
#include "LanguageDispatcher.h"
#include "MainWindowFixture.h"
#include "ModalHelpers.h"
#include "ui_frmGlintpen.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using HotkeyTest = MainWindowFixture;


TEST_F(HotkeyTest, DefaultsRegisterAllFourInIdentifierOrder)
{
    window->AfterConstruction();
    ASSERT_EQ(fake.registered.size(), 4u);
    // Hotkey values pack the modifiers in the high byte and the key in the low byte: 0x8033 is Alt
    // (0x80) with '3' (0x33), the delete hotkey, which is bound to the first identifier.
    EXPECT_EQ(fake.registered.at(atom("HotkeyGlintpen")), std::make_pair(unsigned(platform::ModAlt), std::uint16_t('3')));
    EXPECT_EQ(fake.registered.at(atom("HotkeyGlintpen2")), std::make_pair(unsigned(platform::ModAlt), std::uint16_t('4')));
    EXPECT_EQ(fake.registered.at(atom("HotkeyGlintpen3")), std::make_pair(unsigned(platform::ModAlt), std::uint16_t('5')));
    EXPECT_EQ(fake.registered.at(atom("HotkeyGlintpen4")), std::make_pair(unsigned(platform::ModAlt), std::uint16_t('2')));
}

TEST_F(HotkeyTest, ModifiersMapToTheSystemFlags)
{
    // 0xE041 holds 0x20 Shift, 0x40 Control and 0x80 Alt above the key 0x41, while 0x2041 carries
    // Shift only.
    EXPECT_EQ(TfrmGlintpen::ShiftToModifiers(shortcut::split(0xE041)),
              unsigned(platform::ModShift | platform::ModControl | platform::ModAlt));
    EXPECT_EQ(TfrmGlintpen::ShiftToModifiers(shortcut::split(0x2041)), unsigned(platform::ModShift));
    EXPECT_EQ(TfrmGlintpen::ShiftToModifiers(shortcut::split(0x0041)), 0u);
}

TEST_F(HotkeyTest, TakenCombinationIsReportedOnceInTheActiveLanguage)
{
    fake.takenElsewhere = {{platform::ModAlt, '3'}};
    MessageBoxCollector collector;
    window->AfterConstruction();
    ASSERT_EQ(collector.boxes.size(), 1u);
    EXPECT_EQ(collector.boxes[0].title, "Glintpen");
    EXPECT_EQ(collector.boxes[0].text, "Can't register the hotkey Alt+3. Please select another.");
    // Only the taken Alt+3 is missing from the four bindings.
    EXPECT_EQ(fake.registered.size(), 3u);
    EXPECT_EQ(window->DeleteHotkey(), 0x8033) << "the value stays for the next start";

    // Setting the same value again retries the registration, which fails again and is reported in
    // the newly active language.
    window->siLangDispatcher().SetActiveLanguage(TsiLangDispatcher::German);
    window->SetDeleteHotkey(0x8033);
    ASSERT_EQ(collector.boxes.size(), 2u);
    EXPECT_EQ(collector.boxes[1].text,
              QString::fromUtf8("Der Hotkey Alt+3 konnte nicht registriert werden. Bitte wählen Sie einen anderen aus."));
}

TEST_F(HotkeyTest, SetterRebindsAtOnce)
{
    window->AfterConstruction();
    // In 0xC050, 0xC0 is Alt plus Control and 0x50 is 'P'; the paint hotkey sits on the fourth
    // identifier.
    window->SetPaintHotkey(0xC050); // Ctrl+Alt+P
    EXPECT_EQ(fake.registered.at(atom("HotkeyGlintpen4")),
              std::make_pair(unsigned(platform::ModAlt | platform::ModControl), std::uint16_t('P')));
    EXPECT_EQ(window->PaintHotkey(), 0xC050);
}

TEST_F(HotkeyTest, HotkeyMessagesRunTheirActions)
{
    startDrawing();
    auto* ui = window->ui();
    window->WMHotKey(atom("HotkeyGlintpen2"));
    EXPECT_TRUE(ui->rbtnControl->isChecked());
    EXPECT_FALSE(ui->rbtnFreeHand->isChecked());
    window->WMHotKey(atom("HotkeyGlintpen2"));
    EXPECT_TRUE(ui->rbtnFreeHand->isChecked());

    window->WMHotKey(atom("HotkeyGlintpen3"));
    EXPECT_TRUE(ui->cbTransparent->isChecked());
    window->WMHotKey(atom("HotkeyGlintpen3"));
    EXPECT_FALSE(ui->cbTransparent->isChecked());

    // The paint state flips in hold-to-draw mode too, where it shows no effect.
    EXPECT_TRUE(window->KeepPressed());
    window->WMHotKey(atom("HotkeyGlintpen4"));
    EXPECT_TRUE(window->PaintToggled());
    window->WMHotKey(atom("HotkeyGlintpen4"));
    EXPECT_FALSE(window->PaintToggled());

    window->WMHotKey(atom("HotkeyGlintpen"));
    // Erasing drops the canvas, repaints every window and then acquires a new canvas, in that
    // order.
    EXPECT_EQ(fake.log.calls.mid(0, 3), QStringList({"release", "repaint", "acquire"}));
}

TEST_F(HotkeyTest, UnknownIdentifierChangesNothing)
{
    startDrawing();
    window->WMHotKey(0x1234);
    EXPECT_TRUE(window->ui()->rbtnFreeHand->isChecked());
    EXPECT_FALSE(window->ui()->cbTransparent->isChecked());
    EXPECT_FALSE(window->PaintToggled());
    // startDrawing cleared the log, so any platform call made by the message would show here.
    EXPECT_TRUE(fake.log.calls.isEmpty());
}

TEST_F(HotkeyTest, ShutdownUnregistersAll)
{
    startDrawing();
    window.reset();
    EXPECT_TRUE(fake.registered.empty());
}
