/*
 * Declares the fake platform, whose public fields are both the answers it gives and the state it
 * records, so tests set fields before acting and read them afterwards.
 */
#pragma once

#include "Platform.h"

#include <QStringList>

#include <map>
#include <set>
#include <vector>

// Stands in for the X server in unit tests of the window logic: records what is
// drawn and answers cursor, keyboard and window queries from its fields.
class FakePlatform : public platform::Platform {
public:
    struct Log {
        QStringList calls;
    };

    std::unique_ptr<platform::ScreenDevice> getDesktopDevice(platform::CanvasKind kind) override;
    bool compositorActive() override { return compositor; }
    void watchPointerMotion(bool on) override { watchingMotion = on; }
    bool watchKeyChanges(bool on) override
    {
        // Key watching only turns on when it is requested and reportsKeys is set; the return value
        // reports reportsKeys whatever was asked.
        watchingKeys = on && reportsKeys;
        return reportsKeys;
    }
    void repaintAllWindows() override { log.calls << QStringLiteral("repaint"); }
    std::optional<QRect> windowRectAt(QPoint p) override;
    QPoint cursorPos() override { return cursor; }
    std::bitset<256> keysDown() override
    {
        std::bitset<256> down;
        // Each held code sets its bit; codes must be below 256, or bitset::set throws
        // std::out_of_range.
        for (const std::uint16_t vk : keysHeld)
            down.set(vk);
        return down;
    }
    std::uint32_t addAtom(const QString& name) override;
    bool registerHotkey(std::uint32_t id, unsigned modifiers, std::uint16_t vk) override;
    void unregisterHotkey(std::uint32_t id) override { registered.erase(id); }
    QString keyName(std::uint16_t) const override { return {}; }

    Log log;
    bool compositor = false;
    bool watchingMotion = false;
    bool reportsKeys = false;
    bool watchingKeys = false;
    QPoint cursor;
    std::set<std::uint16_t> keysHeld;
    std::vector<QRect> windows; // top-most first
    // Combinations that registerHotkey refuses for every id.
    std::set<std::pair<unsigned, std::uint16_t>> takenElsewhere;
    // Each hotkey id with its current modifier and key pair; unregisterHotkey erases by id.
    std::map<std::uint32_t, std::pair<unsigned, std::uint16_t>> registered;
    std::map<QString, std::uint32_t> atoms;
};
