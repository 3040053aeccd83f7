/*
 * Starts an Xvfb server that picks its own display number and reports it through -displayfd. The
 * number is read from the server's output and exported as DISPLAY for this process and the
 * programs it starts. The destructor ends the server and restores the previous DISPLAY.
 */
#include "OwnDisplay.h"

#include <csignal>

OwnDisplay::OwnDisplay(const QString& screen) : m_previousDisplay(qgetenv("DISPLAY"))
{
    // -displayfd 1: the server chooses a free number and writes it to its output.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(QStringLiteral("Xvfb"),
                   {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-ac"});
    if (!m_server.waitForStarted())
        return;
    QByteArray number;
    // Reading stops at the first newline, or after 20 s without new output.
    while (!number.contains('\n') && m_server.waitForReadyRead(20000))
        number += m_server.readAllStandardOutput();
    number = number.trimmed();
    // When no number arrived, the name stays empty and DISPLAY is left unchanged.
    if (number.isEmpty())
        return;
    m_name = QStringLiteral(":") + QString::fromLatin1(number);
    qputenv("DISPLAY", m_name.toLatin1());
}

OwnDisplay::~OwnDisplay()
{
    end(SIGTERM);
    qputenv("DISPLAY", m_previousDisplay);
}

void OwnDisplay::end(int signal)
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_server.processId()), signal);
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished();
    }
}
