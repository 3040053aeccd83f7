#pragma once

#include <functional>

using Display = struct _XDisplay;

namespace platform {

// Installs the process's X error handlers: an error nobody expected is logged
// once per kind (error, request), and a lost connection runs the given
// function before Xlib ends the process.
void installX11ErrorHandlers();

// What runs when a connection to the X server is lost, just before the process
// ends; it must not talk to the X server. Xlib's connections report the loss to
// it; Qt's connection ends the process with exit(), so an exit while it is set
// runs it too: clear it (empty) before the program ends on its own.
void setX11ConnectionLostHandler(std::function<void()> handler);
// Runs that function, once per process however often the loss is noticed.
void reportX11ConnectionLost();

// Catches the errors of the requests made on one display while it lives, where
// an error is a normal outcome (a window that vanished while we asked about it).
// It syncs with the server when it is set and again before it is removed, so
// errors of earlier requests still reach the logging handler and those of the
// trapped ones stay here. Traps nest; one thread uses them.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Whether a trapped request has failed so far (syncs first).
    bool failed();
    // The error code of the first failure, 0 while none.
    int firstError() const { return m_firstError; }

    // Used by the handler: the innermost trap set on the display, if any.
    static X11ErrorTrap* innermostFor(Display* display);
    void record(int errorCode);

private:
    Display* m_display;
    X11ErrorTrap* m_outer;
    int m_firstError = 0;
};

} // namespace platform
