// X errors on a real display: expected ones trapped where they happen, others logged once.
#include "x11/X11Errors.h"
#include "x11/X11WindowQuery.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <X11/Xlib.h> // after the Qt headers

namespace {

QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

// The platform's connection, with the process's handlers, and a second
// client that creates and destroys windows under it.
class X11ErrorsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_display = XOpenDisplay(nullptr);
        m_other = XOpenDisplay(nullptr);
        ASSERT_TRUE(m_display && m_other) << "no X display for the test";
        platform::installX11ErrorHandlers();
        g_warnings.clear();
        m_previousHandler = qInstallMessageHandler(collectWarnings);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        if (m_other)
            XCloseDisplay(m_other);
        if (m_display)
            XCloseDisplay(m_display);
    }

    Window otherWindow(const QRect& r)
    {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        const Window window =
            XCreateWindow(m_other, DefaultRootWindow(m_other), r.x(), r.y(), unsigned(r.width()), unsigned(r.height()),
                          0, CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
        XMapRaised(m_other, window);
        XSync(m_other, False);
        return window;
    }

    // An identifier no client uses: the top of the other client's range.
    Window vanished()
    {
        const Window window = otherWindow(QRect(0, 0, 10, 10));
        XDestroyWindow(m_other, window);
        XSync(m_other, False);
        return window;
    }

    Display* m_display = nullptr;
    Display* m_other = nullptr;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(X11ErrorsTest, WindowThatVanishesBetweenPointAndRectangleIsNotFound)
{
    const Window root = DefaultRootWindow(m_display);
    const Window window = otherWindow(QRect(500, 500, 120, 80));
    const unsigned long found = platform::viewableWindowAt(m_display, root, QPoint(560, 540));
    ASSERT_EQ(found, window);
    EXPECT_EQ(platform::windowRectOf(m_display, root, found), QRect(500, 500, 120, 80));

    XDestroyWindow(m_other, window);
    XSync(m_other, False);
    EXPECT_EQ(platform::windowRectOf(m_display, root, found), std::nullopt);
    EXPECT_NE(platform::viewableWindowAt(m_display, root, QPoint(560, 540)), window);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join('\n').toStdString();
    // Still connected: the error neither ended the process nor broke the connection.
    XSync(m_display, False);
}

TEST_F(X11ErrorsTest, TrapCatchesOnlyItsOwnRequestsOnItsOwnDisplay)
{
    const Window gone = vanished();
    XMapWindow(m_display, gone); // before the trap: not the trap's business
    {
        platform::X11ErrorTrap trap(m_display);
        EXPECT_FALSE(trap.failed());
        XRaiseWindow(m_other, gone); // another connection's error is not caught here
        XSync(m_other, False);
        EXPECT_FALSE(trap.failed());
        XUnmapWindow(m_display, gone);
        EXPECT_TRUE(trap.failed());
        EXPECT_EQ(trap.firstError(), BadWindow);
    }
    ASSERT_EQ(g_warnings.size(), 2) << g_warnings.join('\n').toStdString();
    EXPECT_TRUE(g_warnings[0].contains("BadWindow")) << g_warnings[0].toStdString();
    EXPECT_TRUE(g_warnings[0].contains("request 8.0")) << g_warnings[0].toStdString(); // MapWindow
    EXPECT_TRUE(g_warnings[1].contains("request 12.0")) << g_warnings[1].toStdString(); // ConfigureWindow
}

TEST_F(X11ErrorsTest, UnexpectedErrorIsLoggedOncePerKind)
{
    const Window gone = vanished();
    for (int i = 0; i < 3; ++i)
        XDestroySubwindows(m_display, gone);
    XSync(m_display, False);
    ASSERT_EQ(g_warnings.size(), 1) << g_warnings.join('\n').toStdString();
    EXPECT_TRUE(g_warnings[0].contains("BadWindow")) << g_warnings[0].toStdString();

    XCirculateSubwindowsUp(m_display, gone); // another request: another kind
    XSync(m_display, False);
    EXPECT_EQ(g_warnings.size(), 2) << g_warnings.join('\n').toStdString();
}

} // namespace
