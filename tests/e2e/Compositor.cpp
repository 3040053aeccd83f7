#include "Compositor.h"

#include "X11Session.h"

Compositor::~Compositor()
{
    stop();
}

bool Compositor::start()
{
    // No user configuration: no shadows or fading that would change the pixels.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("picom"), {"--backend", "glx", "--config", "/dev/null"});
    if (!m_process.waitForStarted())
        return false;
    X11Session x;
    if (!waitUntil([&] { return x.compositorRunning() || !running(); }, std::chrono::seconds(20)) || !running())
        return false;
    // The first composited frame takes a moment with software OpenGL.
    pause(std::chrono::milliseconds(500));
    return true;
}

void Compositor::stop()
{
    if (!running())
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
    X11Session x;
    waitUntil([&] { return !x.compositorRunning(); }, std::chrono::seconds(5));
    // The server repaints the windows it had handed to the compositor.
    pause(std::chrono::milliseconds(300));
}
