#include "X11Errors.h"

#include <QtGlobal>

#include <cstdlib>
#include <mutex>
#include <set>
#include <tuple>

// X11 headers last: their macros clash with Qt's names.
#include <X11/Xlib.h>

namespace platform {

namespace {

X11ErrorTrap* g_innermostTrap = nullptr;
XErrorHandler g_handlerBeforeTraps = nullptr;

std::function<void()> g_connectionLost;
bool g_connectionLostReported = false;

int logUnexpectedError(Display* display, XErrorEvent* error)
{
    if (X11ErrorTrap* trap = X11ErrorTrap::innermostFor(display)) {
        trap->record(error->error_code);
        return 0;
    }
    // A fault of ours or a server's quirk: worth one line, not one per drawing tick.
    static std::mutex mutex;
    static std::set<std::tuple<int, int, int>> reported;
    {
        const std::lock_guard lock(mutex);
        if (!reported.insert({error->error_code, error->request_code, error->minor_code}).second)
            return 0;
    }
    char name[128] = {};
    XGetErrorText(display, error->error_code, name, int(sizeof name));
    qWarning("Glintpen: X error %s (code %d) in request %d.%d on resource 0x%lx; later ones of this kind are not "
             "logged.",
             name, int(error->error_code), int(error->request_code), int(error->minor_code), error->resourceid);
    return 0;
}

int connectionLost(Display*)
{
    reportX11ConnectionLost();
    return 0; // Xlib ends the process when this returns
}

// Qt ends the process with exit() when its connection breaks, without a word to
// us; an exit while the handler is still set is such an end.
void reportAtExit()
{
    if (g_connectionLost)
        reportX11ConnectionLost();
}

} // namespace

void installX11ErrorHandlers()
{
    XSetErrorHandler(logUnexpectedError);
    XSetIOErrorHandler(connectionLost);
}

void setX11ConnectionLostHandler(std::function<void()> handler)
{
    static const bool atExitSet = std::atexit(reportAtExit) == 0;
    Q_UNUSED(atExitSet);
    g_connectionLost = std::move(handler);
}

void reportX11ConnectionLost()
{
    if (g_connectionLostReported)
        return;
    g_connectionLostReported = true;
    if (g_connectionLost)
        g_connectionLost();
}

X11ErrorTrap::X11ErrorTrap(Display* display) : m_display(display), m_outer(g_innermostTrap)
{
    // Errors of requests made before the trap belong to the logging handler.
    XSync(m_display, False);
    if (!m_outer)
        g_handlerBeforeTraps = XSetErrorHandler(logUnexpectedError);
    g_innermostTrap = this;
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSync(m_display, False);
    g_innermostTrap = m_outer;
    if (!m_outer)
        XSetErrorHandler(g_handlerBeforeTraps);
}

bool X11ErrorTrap::failed()
{
    XSync(m_display, False);
    return m_firstError != 0;
}

X11ErrorTrap* X11ErrorTrap::innermostFor(Display* display)
{
    for (X11ErrorTrap* trap = g_innermostTrap; trap; trap = trap->m_outer)
        if (trap->m_display == display)
            return trap;
    return nullptr;
}

void X11ErrorTrap::record(int errorCode)
{
    if (m_firstError == 0)
        m_firstError = errorCode;
}

} // namespace platform
