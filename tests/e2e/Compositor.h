#pragma once

#include <QProcess>

// A compositing manager that draws the screen with OpenGL into the composite
// overlay window, as desktop compositors do: picom with its GLX backend.
class Compositor {
public:
    Compositor() = default;
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // Starts it and waits until it owns the compositor selection and has drawn.
    bool start();
    // Stops it and waits until the selection is free.
    void stop();
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};
