#pragma once

#include "FakePlatform.h"
#include "frmGlintpen.h"

#include <QSettings>

#include <gtest/gtest.h>

// A main window on the fake platform, as the running instance would have it.
class MainWindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Lumorasoft", "Glintpen").clear();
        window = std::make_unique<TfrmGlintpen>(fake);
        frmGlintpen = window.get();
    }
    void TearDown() override
    {
        window.reset();
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Lumorasoft", "Glintpen").clear();
    }

    // The drawing part of the start-up, without the single-instance check.
    void startDrawing()
    {
        window->AfterConstruction();
        window->SetDrawingEnabled(true);
        window->AcquireDesktopCanvas();
        fake.log.calls.clear();
    }

    std::uint32_t atom(const char* name) { return fake.atoms.at(QString::fromLatin1(name)); }

    FakePlatform fake;
    std::unique_ptr<TfrmGlintpen> window;
};
