#pragma once

#include "GlintpenProcess.h"
#include "TestEnvironment.h"
#include "X11Session.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <X11/X.h> // modifier masks; after the Qt headers

using namespace std::chrono_literals;

// Screen rectangle of the program's main window (the tray icon may carry its name too).
inline std::optional<QRect> mainWindowRect(const X11Session& x)
{
    for (const QRect& rect : x.viewableWindowRects("Glintpen"))
        if (rect.size() == QSize(417, 270))
            return rect;
    return std::nullopt;
}

// One program start on the shared virtual display, over a white window that
// fills the left half of the screen (the program's window sits in the middle).
class E2EFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // Short folder names keep the instance socket's path within its limit.
        static int count = 0;
        home = testenv::root() + "/h" + QString::number(++count);
        program = std::make_unique<GlintpenProcess>(home);
        background = x.createWindow(QRect(0, 0, 400, 1024), kWhite);
    }
    void TearDown() override
    {
        program.reset();
        x.destroyWindow(background);
    }

    void startProgram(const std::map<QString, qint64>& settings = {})
    {
        if (!settings.empty())
            program->writeSettings(settings);
        program->start();
        ASSERT_TRUE(program->waitUntilReady()) << "the program did not come up";
    }

    // Moves the pointer from a to b in small steps, holding the given keys.
    void stroke(QPoint a, QPoint b, std::initializer_list<const char*> keys)
    {
        x.moveTo(a.x(), a.y());
        pause(60ms);
        for (const char* key : keys)
            x.keyDown(key);
        pause(60ms);
        move(a, b);
        for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
            x.keyUp(*it);
        pause(60ms);
    }

    void move(QPoint a, QPoint b, int steps = 20)
    {
        for (int i = 1; i <= steps; ++i) {
            x.moveTo(a.x() + (b.x() - a.x()) * i / steps, a.y() + (b.y() - a.y()) * i / steps);
            pause(15ms);
        }
        pause(60ms);
    }

    // Whether nothing but the background shows on a horizontal run of pixels.
    bool runIsWhite(int y, int fromX, int toX)
    {
        for (int px = fromX; px <= toX; px += 4)
            if (x.pixel(px, y) != kWhite)
                return false;
        return true;
    }

    // Chooses "Online Update..." by keyboard, as a user does: Help is the third
    // menu, and moving there selects its first entry. True once the wizard shows.
    bool openOnlineUpdateFromMenu(const QRect& mainWindow)
    {
        x.click(mainWindow.x() + 15, mainWindow.y() + 12);
        pause(300ms);
        for (const char* key : {"Right", "Right", "Return"}) {
            x.tap({key});
            pause(150ms);
        }
        return waitUntil([&] { return x.isViewableWindowNamed("Online Update"); });
    }

    QString home;
    X11Session x;
    std::unique_ptr<GlintpenProcess> program;
    unsigned long background = 0;
};
