/*
 * Drives a real X display for end-to-end tests. It fakes pointer and key input through the XTEST
 * extension, reads single pixels back from the root window, creates one-colour windows, probes key
 * grabs and finds windows by title by walking the window tree. Most requests are followed by
 * XSync, so the server has handled them before the test goes on. A failed key grab is noticed only
 * through a process-wide error handler that raises a flag on BadAccess; grab clears that flag
 * before its round trip and reads it afterwards. The free functions pause and waitUntil supply the
 * polling behind waitForPixel and createWindow's wait.
 */
#include "X11Session.h"

#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <thread>

namespace {

// A global because an Xlib error handler receives no user data; recordErrors sets it and grab
// clears and reads it.
bool g_accessError = false;

// Returning 0 ignores every error, BadAccess included, so no X error ends the test process the way
// Xlib's default handler would.
int recordErrors(Display*, XErrorEvent* error)
{
    if (error->error_code == BadAccess)
        g_accessError = true;
    return 0;
}

} // namespace

void pause(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    // A steady clock, so changes to the wall clock neither shorten nor stretch the deadline.
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        pause(std::chrono::milliseconds(20));
    }
    // A last check after the deadline, so a condition that turns true during the final 20 ms sleep
    // still counts; with a zero timeout this is the only check.
    return condition();
}

X11Session::X11Session()
{
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        throw std::runtime_error("no X display for the test");
    // Set for the whole process and never restored, so it also covers other connections opened
    // while this session exists.
    XSetErrorHandler(recordErrors);
}

X11Session::~X11Session()
{
    XCloseDisplay(m_display);
}

void X11Session::sync() const
{
    XSync(m_display, False);
}

std::uint32_t X11Session::pixel(int x, int y) const
{
    // A 1x1 image of the root window; when no image comes back, 0xFFFFFFFF is returned, which has
    // bits above 24 set, so it never equals an 0xRRGGBB colour and waits keep polling.
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xFFFFFFFF;
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Only the low 24 bits are kept, so the value compares directly with constants such as kOrange
    // (0xFF8000).
    return static_cast<std::uint32_t>(value & 0xFFFFFF);
}

bool X11Session::waitForPixel(int x, int y, std::uint32_t rgb, std::chrono::milliseconds timeout) const
{
    return waitUntil([&] { return pixel(x, y) == rgb; }, timeout);
}

void X11Session::moveTo(int x, int y)
{
    // A screen of -1 moves the pointer on the current screen.
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
}

void X11Session::keyDown(const char* keysym)
{
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, XStringToKeysym(keysym)), True, CurrentTime);
    XSync(m_display, False);
}

void X11Session::keyUp(const char* keysym)
{
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, XStringToKeysym(keysym)), False, CurrentTime);
    XSync(m_display, False);
}

void X11Session::tap(std::initializer_list<const char*> keys)
{
    // Keys are pressed in the given order and released in reverse: tap({"Alt_L", "2"}) presses
    // Alt_L, then 2, releases 2, then Alt_L, so the modifier is held around the key.
    for (const char* key : keys)
        keyDown(key);
    pause(std::chrono::milliseconds(30));
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
        keyUp(*it);
    pause(std::chrono::milliseconds(30));
}

unsigned long X11Session::createWindow(const QRect& rect, std::uint32_t rgb, unsigned long parent)
{
    XSetWindowAttributes attributes{};
    // Override-redirect keeps the window manager from placing or decorating the window, so it
    // appears exactly at rect.
    attributes.override_redirect = True;
    attributes.background_pixel = rgb;
    const Window window = XCreateWindow(m_display, parent ? parent : DefaultRootWindow(m_display), rect.x(), rect.y(),
                                        rect.width(), rect.height(), 0, CopyFromParent, InputOutput, CopyFromParent,
                                        CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(m_display, window);
    XSync(m_display, False);
    // For a top-level window this waits up to 2 s until the centre pixel shows the colour; for a
    // child window the condition is true at once. The result is ignored either way.
    waitUntil([&] { return pixel(rect.center().x(), rect.center().y()) == rgb || parent; }, std::chrono::seconds(2));
    return window;
}

void X11Session::destroyWindow(unsigned long window)
{
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
}

bool X11Session::grab(unsigned modifiers, const char* keysym)
{
    // The flag is cleared first so an older error does not count; XSync makes the server answer
    // the grab, so a BadAccess from another client's grab reaches recordErrors before the flag is
    // read.
    g_accessError = false;
    XGrabKey(m_display, XKeysymToKeycode(m_display, XStringToKeysym(keysym)), modifiers,
             DefaultRootWindow(m_display), False, GrabModeAsync, GrabModeAsync);
    XSync(m_display, False);
    return !g_accessError;
}

bool X11Session::combinationTaken(unsigned modifiers, const char* keysym)
{
    const bool taken = !grab(modifiers, keysym);
    // When the probe grab succeeded, it is released at once, so this connection does not keep the
    // combination and take its key events away from the program.
    if (!taken) {
        XUngrabKey(m_display, XKeysymToKeycode(m_display, XStringToKeysym(keysym)), modifiers,
                   DefaultRootWindow(m_display));
        XSync(m_display, False);
    }
    return taken;
}

QString X11Session::nameOf(unsigned long window) const
{
    // _NET_WM_NAME first (the tray icon has no other), then WM_NAME.
    const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    // Up to 256 32-bit units (1024 bytes) of UTF8_STRING are read, so longer titles are cut off;
    // an empty _NET_WM_NAME falls through to WM_NAME.
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, window, netName, 0, 256, False, utf8, &type, &format, &count, &after, &data)
            == Success
        && data) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        XFree(data);
        if (!name.isEmpty())
            return name;
    }
    XTextProperty text{};
    if (XGetWMName(m_display, window, &text) && text.value) {
        // WM_NAME is read as Latin-1, whatever encoding its property type names.
        const QString name = QString::fromLatin1(reinterpret_cast<const char*>(text.value), int(text.nitems));
        XFree(text.value);
        return name;
    }
    return {};
}

void X11Session::forEachViewableNamed(const QString& title, const std::function<void(unsigned long)>& visit) const
{
    // A std::function, so the lambda can call itself for each child.
    const std::function<void(Window)> walk = [&](Window window) {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            // Windows that are not viewable are skipped together with their whole subtree.
            if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            // Once a window matches, its descendants are not searched, so a window nested inside
            // one with the same title is never reported.
            if (nameOf(children[i]) == title) {
                visit(children[i]);
                continue;
            }
            walk(children[i]);
        }
        if (children)
            XFree(children);
    };
    walk(DefaultRootWindow(m_display));
}

int X11Session::countViewableWindowsNamed(const QString& title) const
{
    int count = 0;
    forEachViewableNamed(title, [&](unsigned long) { ++count; });
    return count;
}

std::vector<QRect> X11Session::viewableWindowRects(const QString& title) const
{
    std::vector<QRect> rects;
    forEachViewableNamed(title, [&](unsigned long window) {
        XWindowAttributes attributes{};
        int x = 0, y = 0;
        Window child = None;
        // The origin is translated to root coordinates, because the attributes give a position
        // relative to the parent; a window for which either call fails is left out.
        if (XGetWindowAttributes(m_display, window, &attributes)
            && XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child))
            rects.emplace_back(x, y, attributes.width, attributes.height);
    });
    return rects;
}

void X11Session::click(int x, int y, unsigned button)
{
    moveTo(x, y);
    // The pointer is moved first and given 50 ms before the press, then the button is held for 30
    // ms.
    pause(std::chrono::milliseconds(50));
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XSync(m_display, False);
    pause(std::chrono::milliseconds(30));
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XSync(m_display, False);
}

bool X11Session::iconifyWindowNamed(const QString& title)
{
    // The largest window of that title: the tray icon may carry it too.
    Window found = None;
    // The largest area wins and ties keep the first found: a 24x24 tray icon (576) loses to an
    // 800x600 window (480000).
    int area = 0;
    forEachViewableNamed(title, [&](unsigned long window) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_display, window, &attributes) && attributes.width * attributes.height > area) {
            area = attributes.width * attributes.height;
            found = window;
        }
    });
    if (found == None)
        return false;
    // XIconifyWindow asks the window manager by a client message, so the window is only minimised
    // when a window manager acts on it.
    XIconifyWindow(m_display, found, DefaultScreen(m_display));
    XSync(m_display, False);
    return true;
}

bool X11Session::isIconicWindowNamed(const QString& title) const
{
    const Atom wmState = XInternAtom(m_display, "WM_STATE", False);
    bool iconic = false;
    const std::function<void(Window)> walk = [&](Window window) {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return;
        // Unlike forEachViewableNamed, this walk also enters unmapped windows and descends into
        // matching ones, because an iconified window is not viewable. The !iconic test in every
        // level of the recursion stops the search once one match is found.
        for (unsigned i = 0; i < count && !iconic; ++i) {
            if (nameOf(children[i]) == title) {
                Atom type = None;
                int format = 0;
                unsigned long items = 0, after = 0;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(m_display, children[i], wmState, 0, 2, False, wmState, &type, &format, &items,
                                       &after, &data)
                        == Success
                    && data) {
                    // WM_STATE is read as its own type; its first 32-bit element holds the state,
                    // compared with IconicState.
                    iconic = items >= 1 && reinterpret_cast<const long*>(data)[0] == IconicState;
                    XFree(data);
                }
            }
            walk(children[i]);
        }
        if (children)
            XFree(children);
    };
    walk(DefaultRootWindow(m_display));
    return iconic;
}
