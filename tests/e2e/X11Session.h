#pragma once

#include <QRect>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

using Display = struct _XDisplay;

// The test's own connection to the X server: real input through XTEST, pixels
// read back from the root window, and windows to draw over.
class X11Session {
public:
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    // 0xRRGGBB of a screen pixel.
    std::uint32_t pixel(int x, int y) const;
    // Polls until the pixel has the colour; false after the timeout.
    bool waitForPixel(int x, int y, std::uint32_t rgb, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    void moveTo(int x, int y);
    // Keys by X keysym name ("Alt_L", "2", "Return").
    void keyDown(const char* keysym);
    void keyUp(const char* keysym);
    void tap(std::initializer_list<const char*> keys);

    // An override-redirect window of one colour (children: parent given).
    unsigned long createWindow(const QRect& rect, std::uint32_t rgb, unsigned long parent = 0);
    void destroyWindow(unsigned long window);

    // Whether another client holds the combination (our grab attempt fails).
    bool combinationTaken(unsigned modifiers, const char* keysym);
    // Grabs the combination on the root window for this connection.
    bool grab(unsigned modifiers, const char* keysym);

    // Top-level client windows whose title is the given text, viewable or not.
    int countViewableWindowsNamed(const QString& title) const;
    bool isViewableWindowNamed(const QString& title) const { return countViewableWindowsNamed(title) > 0; }
    // Whether a window with that title is iconified (minimised), as the window manager marks it.
    bool isIconicWindowNamed(const QString& title) const;
    // Iconifies the first viewable top-level window with that title.
    bool iconifyWindowNamed(const QString& title);
    // Screen rectangles of the viewable windows with that title.
    std::vector<QRect> viewableWindowRects(const QString& title) const;

    void click(int x, int y, unsigned button = 1);

    void sync() const;

private:
    QString nameOf(unsigned long window) const;
    void forEachViewableNamed(const QString& title, const std::function<void(unsigned long)>& visit) const;
    Display* m_display;
};

// Sleeps while the machine works on; never used to judge speed.
void pause(std::chrono::milliseconds duration);
// Polls a condition until it holds; false after the timeout.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kOrange = 0xFF8000;
