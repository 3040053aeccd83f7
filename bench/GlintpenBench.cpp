// Figures of the running program in a virtual X server: CPU idle and while
// drawing, start-up time, memory, and the delay from a pointer move to the
// drawn pixel. Reports numbers; judges nothing.
#include "GlintpenProcess.h"
#include "X11Session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <X11/X.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// User plus system CPU time of a process, in seconds.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

double residentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double wallSeconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 60;
    QTemporaryDir home(QDir::tempPath() + "/glintpen-bench-XXXXXX");
    X11Session x;
    const unsigned long background = x.createWindow(QRect(0, 0, 400, 1024), kWhite);

    GlintpenProcess program(home.path());
    QElapsedTimer startTimer;
    startTimer.start();
    program.start();
    if (!program.waitUntilReady()) {
        std::fprintf(stderr, "the program did not come up\n");
        return 1;
    }
    const double startMs = double(startTimer.nsecsElapsed()) / 1e6;
    std::printf("start until window mapped and hotkeys grabbed: %.0f ms\n", startMs);
    pause(1s);
    std::printf("resident memory idle: %.1f MB\n", residentMegabytes(program.pid()));

    // Idle.
    QElapsedTimer wall;
    double cpu = cpuSeconds(program.pid());
    wall.start();
    pause(std::chrono::seconds(idleSeconds));
    std::printf("CPU idle over %d s: %.2f %% of one core\n", idleSeconds,
                100.0 * (cpuSeconds(program.pid()) - cpu) / wallSeconds(wall));

    // Drawing at 200 pointer moves per second for 10 s.
    x.moveTo(50, 50);
    pause(50ms);
    x.keyDown("Alt_L");
    x.keyDown("2");
    cpu = cpuSeconds(program.pid());
    wall.restart();
    for (int i = 0; i < 2000; ++i) {
        x.moveTo(50 + (i % 300), 50 + (i / 300) * 40 + (i % 7));
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + 5ms);
    }
    const double drawCpu = 100.0 * (cpuSeconds(program.pid()) - cpu) / wallSeconds(wall);
    x.keyUp("2");
    x.keyUp("Alt_L");
    std::printf("CPU while drawing at 200 moves/s: %.2f %% of one core (%.0f moves/s reached)\n", drawCpu,
                2000 / wallSeconds(wall));

    // Memory after 100 strokes.
    for (int stroke = 0; stroke < 100; ++stroke) {
        const int y = 60 + (stroke % 90) * 10;
        x.moveTo(40, y);
        pause(15ms);
        x.keyDown("Alt_L");
        x.keyDown("2");
        for (int step = 1; step <= 5; ++step) {
            x.moveTo(40 + step * 60, y);
            pause(12ms);
        }
        x.keyUp("2");
        x.keyUp("Alt_L");
        if (stroke % 20 == 19)
            x.tap({"Alt_L", "3"});
    }
    pause(500ms);
    std::printf("resident memory after 100 strokes: %.1f MB\n", residentMegabytes(program.pid()));

    // Pointer move to drawn pixel, over 20 strokes.
    x.tap({"Alt_L", "3"});
    pause(300ms);
    std::vector<double> delays;
    for (int stroke = 0; stroke < 20; ++stroke) {
        const int y = 100 + stroke * 40;
        x.moveTo(60, y);
        pause(40ms);
        x.keyDown("Alt_L");
        x.keyDown("2");
        pause(40ms);
        QElapsedTimer delay;
        x.moveTo(300, y);
        delay.start();
        while (x.pixel(250, y) != kOrange && delay.elapsed() < 1000) {
        }
        delays.push_back(double(delay.nsecsElapsed()) / 1e6);
        x.keyUp("2");
        x.keyUp("Alt_L");
    }
    std::sort(delays.begin(), delays.end());
    std::printf("pointer move to pixel: median %.1f ms, max %.1f ms (20 strokes)\n",
                (delays[9] + delays[10]) / 2, delays.back());

    x.destroyWindow(background);
    return 0;
}
