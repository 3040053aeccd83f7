/*
 * Implements the X11 platform over two connections: an Xlib display opened here serves drawing
 * devices, window and pointer queries, key state and event watching, while Qt's own xcb connection
 * carries hotkey grabs. Events on the Xlib connection wake a socket notifier, and processEvents
 * drains them into at most one compositorChanged, keysChanged and pointerMoved signal per burst,
 * forwarding overlay exposures to the tracked overlay device. Hotkeys are grabbed once for each
 * lock combination and recognised in nativeEventFilter by key code and Shift, Control and Alt
 * bits. Without a Qt application object there is no notifier or native filter, so registerHotkey
 * and watchKeyChanges return false.
 */
#include "X11Platform.h"

#include "KeyMap.h"
#include "X11Canvas.h"
#include "X11Errors.h"
#include "X11Overlay.h"
#include "X11WindowQuery.h"

#include <QGuiApplication>
#include <QSocketNotifier>

// X11 headers last: their macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <stdexcept>

namespace platform {

namespace {

// Finds which of the eight modifier rows holds the Num Lock key code and returns that row's bit;
// with row 4 holding it the mask is 1 << 4 = 16. Returns 0 when the map cannot be read or Num Lock
// has no key code, and the last matching row wins if several hold it.
std::uint16_t numLockMaskOf(Display* display)
{
    std::uint16_t mask = 0;
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return 0;
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    for (int mod = 0; mod < 8 && numLock; ++mod)
        for (int k = 0; k < map->max_keypermod; ++k)
            if (map->modifiermap[mod * map->max_keypermod + k] == numLock)
                mask = static_cast<std::uint16_t>(1u << mod);
    XFreeModifiermap(map);
    return mask;
}

} // namespace

std::unique_ptr<Platform> createPlatform()
{
    return std::make_unique<X11Platform>();
}

X11Platform::X11Platform()
{
    // A null name makes Xlib use the DISPLAY environment variable.
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        throw std::runtime_error("Cannot open the X display.");
    installX11ErrorHandlers();
    m_root = DefaultRootWindow(m_display);
    // Read once here, and used by lockVariants for every grab and ungrab.
    m_numLockMask = numLockMaskOf(m_display);
    // For each of the 256 virtual keys, stores the key codes of its main and alternate keysym; 0
    // marks a keysym that is NoSymbol or has no key on this keyboard, and keysDown skips such
    // entries.
    for (std::size_t vk = 0; vk < m_keycodes.size(); ++vk) {
        const auto code = [&](unsigned long sym) {
            return sym == NoSymbol ? std::uint8_t(0) : std::uint8_t(XKeysymToKeycode(m_display, sym));
        };
        m_keycodes[vk] = {code(keymap::keysymForVk(std::uint16_t(vk))), code(keymap::alternateKeysymForVk(std::uint16_t(vk)))};
    }

    // The compositor's selection tells whether one runs; its owner changes as compositors come and go.
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(m_display));
    // With only_if_exists False the atom is created even while no compositor owns the selection.
    m_compositorSelection = XInternAtom(m_display, selection.constData(), False);
    int fixesError = 0;
    // Selection events arrive at m_fixesEventBase + XFixesSelectionNotify; without XFixes the base
    // stays -1 and processEvents never reports compositor changes.
    if (XFixesQueryExtension(m_display, &m_fixesEventBase, &fixesError))
        XFixesSelectSelectionInput(m_display, m_root, m_compositorSelection,
                                   XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                                       | XFixesSelectionClientCloseNotifyMask);
    else
        m_fixesEventBase = -1;
    // Raw events need XInput 2, so when the extension or version 2.0 is missing, m_inputOpcode -1
    // turns watchPointerMotion and watchKeyChanges into no-ops.
    int inputEvent = 0, inputError = 0, major = 2, minor = 0;
    if (!XQueryExtension(m_display, "XInputExtension", &m_inputOpcode, &inputEvent, &inputError)
        || XIQueryVersion(m_display, &major, &minor) != Success)
        m_inputOpcode = -1;
    XFlush(m_display);
    if (QCoreApplication::instance()) {
        // The notifier fires only when bytes arrive on the socket; events already read into Xlib's
        // queue do not wake it, which processQueuedEventsLater covers.
        m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(m_display), QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &X11Platform::processEvents);
    }

    // Grabs are made on the first screen's root of Qt's connection, so their KeyPress events reach
    // nativeEventFilter.
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        m_grabConnection = x11->connection();
        const xcb_setup_t* setup = xcb_get_setup(m_grabConnection);
        m_grabRoot = xcb_setup_roots_iterator(setup).data->root;
        qGuiApp->installNativeEventFilter(this);
    }
}

// ungrab only queues xcb requests, so the flush sends them on Qt's connection; the notifier is
// removed before the display whose socket it watches is closed.
X11Platform::~X11Platform()
{
    setX11ConnectionLostHandler({});
    if (qGuiApp && m_grabConnection)
        qGuiApp->removeNativeEventFilter(this);
    for (const Grab& grab : m_grabs)
        ungrab(grab);
    if (m_grabConnection)
        xcb_flush(m_grabConnection);
    m_notifier.reset();
    XCloseDisplay(m_display);
}

// Each call makes a new device. An overlay is also tracked in m_overlay so processEvents can
// forward its Expose events and windowRectAt can skip its window; the forget callback clears
// m_overlay only if it still points at that device, so destroying an older overlay leaves a newer
// one tracked.
std::unique_ptr<ScreenDevice> X11Platform::getDesktopDevice(CanvasKind kind)
{
    if (kind == CanvasKind::Direct)
        return std::make_unique<X11ScreenDevice>(m_display, m_root);
    auto overlay = std::make_unique<X11OverlayDevice>(m_display, m_root, nullptr);
    overlay->setForget([this, device = overlay.get()] {
        if (m_overlay == device)
            m_overlay = nullptr;
    });
    m_overlay = overlay.get();
    return overlay;
}

bool X11Platform::compositorActive()
{
    return XGetSelectionOwner(m_display, m_compositorSelection) != None;
}

// Does nothing without XInput 2 or when the state is unchanged; otherwise the whole mask is
// reselected, because XISelectEvents replaces the previous mask rather than adding to it.
void X11Platform::watchPointerMotion(bool on)
{
    if (on == m_watchingMotion || m_inputOpcode < 0)
        return;
    m_watchingMotion = on;
    selectRawEvents();
}

// Reports false when raw key events could not wake processEvents, for lack of XInput 2 or of a
// notifier; switching off also returns true.
bool X11Platform::watchKeyChanges(bool on)
{
    if (m_inputOpcode < 0 || !m_notifier)
        return false;
    if (on != m_watchingKeys) {
        m_watchingKeys = on;
        selectRawEvents();
    }
    return true;
}

// With both flags off the mask is all zero, which stops raw events on the root.
void X11Platform::selectRawEvents()
{
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (m_watchingMotion)
        XISetMask(bits, XI_RawMotion);
    if (m_watchingKeys) {
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawKeyRelease);
    }
    XIEventMask mask{};
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = int(sizeof(bits));
    mask.mask = bits;
    XISelectEvents(m_display, m_root, &mask, 1);
    XFlush(m_display);
}

// Round trips such as XQueryPointer may read events into Xlib's queue, and the notifier never
// fires for them. QueuedAlready counts that queue without reading the socket, and
// m_processingScheduled keeps a burst of queries to one pending call.
void X11Platform::processQueuedEventsLater()
{
    if (m_processingScheduled || !m_notifier || XEventsQueued(m_display, QueuedAlready) == 0)
        return;
    m_processingScheduled = true;
    QMetaObject::invokeMethod(this, &X11Platform::processEvents, Qt::QueuedConnection);
}

void X11Platform::processEvents()
{
    // Cleared first, so queries made by signal handlers can schedule another pass.
    m_processingScheduled = false;
    bool compositorChange = false;
    bool motion = false;
    bool keys = false;
    // A burst of events ends in one report of each kind.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        // XPending flushes and reads the socket, so events that arrive during the loop are handled
        // in the same pass.
        if (m_fixesEventBase >= 0 && event.type == m_fixesEventBase + XFixesSelectionNotify) {
            compositorChange = true;
        } else if (event.type == GenericEvent && event.xcookie.extension == m_inputOpcode) {
            const int type = event.xcookie.evtype;
            // Raw events still queued from before a kind was deselected are ignored.
            motion = motion || (type == XI_RawMotion && m_watchingMotion);
            keys = keys || ((type == XI_RawKeyPress || type == XI_RawKeyRelease) && m_watchingKeys);
        } else if (event.type == Expose && m_overlay && event.xexpose.window == m_overlay->window()) {
            m_overlay->flush(QRect(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height));
        }
    }
    // Signals go out only after the queue is empty, in the order compositor, keys, motion.
    if (compositorChange)
        emit compositorChanged();
    if (keys)
        emit keysChanged();
    if (motion)
        emit pointerMoved();
}

void X11Platform::repaintAllWindows()
{
    // Mapping and unmapping a transparent window over the whole screen makes the
    // server expose every window below it, so each repaints itself.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixmap = None;
    const int screen = DefaultScreen(m_display);
    // With the background pixmap None the window paints nothing of its own while mapped.
    const Window cover = XCreateWindow(
        m_display, m_root, 0, 0, DisplayWidth(m_display, screen), DisplayHeight(m_display, screen), 0,
        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixmap, &attributes);
    XMapRaised(m_display, cover);
    // The map must reach the server before the unmap, or the cover might never be shown and
    // nothing would be exposed.
    XSync(m_display, False);
    XUnmapWindow(m_display, cover);
    XDestroyWindow(m_display, cover);
    XSync(m_display, False);
}

std::optional<QRect> X11Platform::windowRectAt(QPoint p)
{
    // The overlay takes no input: it is never the window under the pointer.
    const unsigned long window = viewableWindowAt(m_display, m_root, p, m_overlay ? m_overlay->window() : 0);
    // windowRectOf still returns none if the window vanished after it was found.
    if (window == 0)
        return std::nullopt;
    return windowRectOf(m_display, m_root, window);
}

// XQueryPointer's return value is not checked, and the deferred call handles any events the round
// trip queued.
QPoint X11Platform::cursorPos()
{
    Window rootReturn = None, child = None;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    XQueryPointer(m_display, m_root, &rootReturn, &child, &rootX, &rootY, &winX, &winY, &mask);
    processQueuedEventsLater();
    return {rootX, rootY};
}

// XQueryKeymap fills 32 bytes with one bit per key code: code 50 is byte 6, bit 2. A virtual key
// counts as down when either of its key codes is.
std::bitset<256> X11Platform::keysDown()
{
    char keys[32];
    XQueryKeymap(m_display, keys);
    processQueuedEventsLater();
    std::bitset<256> down;
    for (std::size_t vk = 0; vk < m_keycodes.size(); ++vk)
        for (const std::uint8_t code : m_keycodes[vk])
            if (code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0)
                down.set(vk);
    return down;
}

std::uint32_t X11Platform::addAtom(const QString& name)
{
    return static_cast<std::uint32_t>(XInternAtom(m_display, name.toLatin1().constData(), False));
}

// X matches modifier state exactly, so a grab must cover none, Caps Lock, Num Lock and both; when
// Num Lock has no bit the mask is 0 and the variants repeat.
std::array<std::uint16_t, 4> X11Platform::lockVariants() const
{
    return {0, LockMask, m_numLockMask, static_cast<std::uint16_t>(LockMask | m_numLockMask)};
}

// Fails without Qt's connection, for a virtual key with no key code, for a combination already
// grabbed here, or when any lock variant is taken.
bool X11Platform::registerHotkey(std::uint32_t id, unsigned modifiers, std::uint16_t vk)
{
    if (!m_grabConnection)
        return false;
    const KeySym sym = keymap::keysymForVk(vk);
    const KeyCode keycode = sym == NoSymbol ? 0 : XKeysymToKeycode(m_display, sym);
    if (keycode == 0)
        return false;
    std::uint16_t mods = 0;
    if (modifiers & ModAlt)
        mods |= Mod1Mask;
    if (modifiers & ModControl)
        mods |= ControlMask;
    if (modifiers & ModShift)
        mods |= ShiftMask;

    // The server lets one client grab the same combination twice; only the first of ours keeps it.
    for (const Grab& grab : m_grabs)
        if (grab.keycode == keycode && grab.modifiers == mods)
            return false;

    const Grab grab{id, keycode, mods};
    bool taken = false;
    for (const std::uint16_t variant : lockVariants()) {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(m_grabConnection, 0, m_grabRoot, mods | variant,
                                                              keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // xcb_request_check waits for the server's answer; an error, such as BadAccess for another
        // client's grab, marks the combination taken, and the reply must be freed.
        if (xcb_generic_error_t* error = xcb_request_check(m_grabConnection, cookie)) {
            taken = true;
            free(error);
        }
    }
    // The variants that succeeded are released; the flush is needed because ungrab only queues
    // requests.
    if (taken) {
        ungrab(grab);
        xcb_flush(m_grabConnection);
        return false;
    }
    m_grabs.push_back(grab);
    return true;
}

void X11Platform::ungrab(const Grab& grab)
{
    // Releases only grabs this client holds; another client's grab stays.
    for (const std::uint16_t variant : lockVariants())
        xcb_ungrab_key(m_grabConnection, grab.keycode, m_grabRoot, grab.modifiers | variant);
}

// Only the first grab with this id is removed; an unknown id does nothing.
void X11Platform::unregisterHotkey(std::uint32_t id)
{
    for (auto it = m_grabs.begin(); it != m_grabs.end(); ++it) {
        if (it->id == id) {
            ungrab(*it);
            xcb_flush(m_grabConnection);
            m_grabs.erase(it);
            return;
        }
    }
}

void X11Platform::setDisplayLostHandler(std::function<void()> handler)
{
    setX11ConnectionLostHandler(std::move(handler));
}

QString X11Platform::keyName(std::uint16_t vk) const
{
    return keymap::keysymName(keymap::keysymForVk(vk));
}

// Masking 0x7F drops the bit set on events sent by clients before the type test. Lock bits are
// removed from the state, so a press with Caps or Num Lock on matches its grab; returning true
// keeps Qt from handling a matched press.
bool X11Platform::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (press->event != m_grabRoot)
        return false;
    const std::uint16_t relevant = ShiftMask | ControlMask | Mod1Mask;
    const std::uint16_t mods = press->state & relevant;
    for (const Grab& grab : m_grabs) {
        if (grab.keycode == press->detail && grab.modifiers == mods) {
            emit hotkeyPressed(grab.id);
            return true;
        }
    }
    return false;
}

} // namespace platform
