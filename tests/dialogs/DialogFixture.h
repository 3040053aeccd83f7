#pragma once

#include "FakePlatform.h"
#include "ModalHelpers.h"
#include "ShortCut.h"
#include "frmAbout.h"
#include "frmEditHotkey.h"
#include "frmGlintpen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// The fake platform, also noting every hotkey binding in order as
// "<atom name> <combination>".
class RecordingPlatform : public FakePlatform {
public:
    bool registerHotkey(std::uint32_t id, unsigned modifiers, std::uint16_t vk) override
    {
        const TShortCut value = shortcut::make(vk, modifiers & platform::ModShift, modifiers & platform::ModControl,
                                               modifiers & platform::ModAlt);
        binds << nameOf(id) + QLatin1Char(' ') + shortcut::toText(value);
        return FakePlatform::registerHotkey(id, modifiers, vk);
    }

    QString nameOf(std::uint32_t id) const
    {
        for (const auto& [name, value] : atoms)
            if (value == id)
                return name;
        return QStringLiteral("?");
    }

    // Names of the hotkeys bound now, with their combinations.
    std::map<QString, QString> bound() const
    {
        std::map<QString, QString> result;
        for (const auto& [id, combination] : registered) {
            const auto [modifiers, vk] = combination;
            result[nameOf(id)] = shortcut::toText(shortcut::make(vk, modifiers & platform::ModShift,
                                                                 modifiers & platform::ModControl,
                                                                 modifiers & platform::ModAlt));
        }
        return result;
    }

    QStringList binds;
};

// The main window on the fake platform with its two dialogs, as the start-up
// creates them.
class DialogFixture : public testing::Test {
protected:
    static std::unique_ptr<QSettings> settings()
    {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Lumorasoft", "Glintpen");
    }
    void SetUp() override
    {
        settings()->clear();
        window = std::make_unique<TfrmGlintpen>(fake);
        frmGlintpen = window.get();
    }
    void TearDown() override
    {
        window.reset(); // the dialogs go with it
        settings()->clear();
    }

    // Settings read, hotkeys bound, drawing on; then the dialogs are created.
    void start()
    {
        window->AfterConstruction();
        window->SetDrawingEnabled(true);
        window->AcquireDesktopCanvas();
        frmAbout = new TfrmAbout(window.get());
        frmEditHotkey = new TfrmEditHotkey(window.get());
        fake.binds.clear();
        fake.log.calls.clear();
    }

    // Opens the hotkey editor from the main window and runs `inside` while it
    // is open; the editor is expected to have closed when `inside` returns.
    void whileEditorOpen(const std::function<void(TfrmEditHotkey&)>& inside)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            inside(*frmEditHotkey);
            if (frmEditHotkey->isVisible()) {
                ADD_FAILURE() << "the editor is still open";
                frmEditHotkey->done(QDialog::Rejected);
            }
        });
        window->mnuEditShortCutClick();
        EXPECT_TRUE(ran) << "the editor did not open";
    }

    RecordingPlatform fake;
    std::unique_ptr<TfrmGlintpen> window;
};
