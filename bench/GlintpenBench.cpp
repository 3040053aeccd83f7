// Figures of the running program in a virtual X server, first drawing straight
// into the windows, then on the overlay under a compositor (picom, GLX): CPU
// idle and while drawing, start-up time, memory, and the delay from a pointer
// move to the drawn pixel. Reports numbers; judges nothing.
#include "Compositor.h"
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
    // An unreadable entry, such as that of a process that has ended, counts as 0 seconds.
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may contain spaces or ')', so splitting starts two
    // characters past the last ')'. fields[0] is then the state field, which makes fields[11] and
    // fields[12] the user and system times in clock ticks.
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

struct CpuMeter {
    // The constructor takes the first readings, so the meter counts from its construction.
    explicit CpuMeter(std::vector<qint64> pids) : m_pids(std::move(pids)) { restart(); }
    void restart()
    {
        m_cpu.clear();
        for (const qint64 pid : m_pids)
            m_cpu.push_back(cpuSeconds(pid));
        m_wall.restart();
    }
    // Percent of one core per process since the restart.
    std::vector<double> percent() const
    {
        std::vector<double> result;
        const double wall = wallSeconds(m_wall);
        for (std::size_t i = 0; i < m_pids.size(); ++i)
            result.push_back(100.0 * (cpuSeconds(m_pids[i]) - m_cpu[i]) / wall);
        return result;
    }

private:
    std::vector<qint64> m_pids;
    std::vector<double> m_cpu;
    QElapsedTimer m_wall;
};

// The program's figures on one desktop; the compositor's share is added where one runs.
bool measure(const char* label, const QString& home, int idleSeconds, const Compositor* compositor)
{
    std::printf("\n== %s ==\n", label);
    X11Session x;
    // The delay loop below waits for a pixel on this background to turn kOrange.
    const unsigned long background = x.createWindow(QRect(0, 0, 400, 1024), kWhite);

    GlintpenProcess program(home);
    QElapsedTimer startTimer;
    startTimer.start();
    program.start();
    if (!program.waitUntilReady()) {
        std::fprintf(stderr, "the program did not come up\n");
        return false;
    }
    const double startMs = double(startTimer.nsecsElapsed()) / 1e6;
    std::printf("start until window mapped and hotkeys grabbed: %.0f ms\n", startMs);
    pause(1s);
    std::printf("resident memory idle: %.1f MB\n", residentMegabytes(program.pid()));

    std::vector<qint64> pids{program.pid()};
    if (compositor)
        pids.push_back(compositor->pid());
    // Under a compositor the figure is the sum of both processes, followed by each share.
    const auto report = [&](const char* what, const std::vector<double>& percent, const char* extra) {
        if (compositor)
            std::printf("%s: %.2f %% of one core (program %.2f %%, compositor %.2f %%)%s\n", what,
                        percent[0] + percent[1], percent[0], percent[1], extra);
        else
            std::printf("%s: %.2f %% of one core%s\n", what, percent[0], extra);
    };

    // Idle.
    CpuMeter meter(pids);
    pause(std::chrono::seconds(idleSeconds));
    char idleLabel[64];
    std::snprintf(idleLabel, sizeof idleLabel, "CPU idle over %d s", idleSeconds);
    report(idleLabel, meter.percent(), "");

    // Drawing at 200 pointer moves per second for 10 s.
    x.moveTo(50, 50);
    pause(50ms);
    // Both keys stay held for the whole 2000-move loop, so it is one long stroke.
    x.keyDown("Alt_L");
    x.keyDown("2");
    meter.restart();
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < 2000; ++i) {
        // x cycles over 300 columns, and y steps 40 pixels every 300 moves plus a 0–6 pixel
        // jitter: for i = 301, x = 51 and y = 90.
        x.moveTo(50 + (i % 300), 50 + (i / 300) * 40 + (i % 7));
        // The 5 ms pause gives 200 moves per second at most; the rate reached is measured and
        // printed.
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + 5ms);
    }
    const std::vector<double> drawCpu = meter.percent();
    x.keyUp("2");
    x.keyUp("Alt_L");
    char reached[64];
    std::snprintf(reached, sizeof reached, " (%.0f moves/s reached)", 2000 / wallSeconds(wall));
    report("CPU while drawing at 200 moves/s", drawCpu, reached);

    // Memory after 100 strokes, and after erasing them.
    for (int stroke = 0; stroke < 100; ++stroke) {
        // Strokes 90 to 99 wrap back to y = 60 onward.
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
        // The erase tap follows strokes 19, 39, 59 and 79 but not 99, so the reading after the
        // loop is taken with the last 20 strokes still on screen.
        if (stroke % 20 == 19 && stroke != 99)
            x.tap({"Alt_L", "3"});
    }
    pause(500ms);
    std::printf("resident memory after 100 strokes (drawing on screen): %.1f MB\n", residentMegabytes(program.pid()));
    x.tap({"Alt_L", "3"});
    pause(500ms);
    std::printf("resident memory after erasing: %.1f MB\n", residentMegabytes(program.pid()));

    // Pointer move to drawn pixel, over 20 strokes.
    std::vector<double> delays;
    for (int stroke = 0; stroke < 20; ++stroke) {
        const int y = 100 + stroke * 40;
        x.moveTo(60, y);
        pause(40ms);
        x.keyDown("Alt_L");
        x.keyDown("2");
        // The wait after the key presses lets the program take the held combination before the
        // timed move.
        pause(40ms);
        QElapsedTimer delay;
        x.moveTo(300, y);
        // The timer starts after the move is sent. The loop polls x = 250, which lies between the
        // stroke's ends, for at most 1000 ms, so a stroke that never shows is recorded at about
        // 1000 ms.
        delay.start();
        while (x.pixel(250, y) != kOrange && delay.elapsed() < 1000) {
        }
        delays.push_back(double(delay.nsecsElapsed()) / 1e6);
        x.keyUp("2");
        x.keyUp("Alt_L");
    }
    std::sort(delays.begin(), delays.end());
    // With 20 sorted delays the median is the mean of the 10th and 11th values, indices 9 and 10.
    std::printf("pointer move to pixel: median %.1f ms, max %.1f ms (20 strokes)\n", (delays[9] + delays[10]) / 2,
                delays.back());
    x.tap({"Alt_L", "3"});
    x.destroyWindow(background);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The idle period in seconds comes from the first argument, 60 when none is given.
    const int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 60;
    // Each measurement gets its own home folder below this temporary directory.
    QTemporaryDir home(QDir::tempPath() + "/glintpen-bench-XXXXXX");

    if (!measure("direct canvas, no compositor", home.path() + "/direct", idleSeconds, nullptr))
        return 1;

    Compositor compositor;
    if (!compositor.start()) {
        std::fprintf(stderr, "picom --backend glx did not start\n");
        return 1;
    }
    {
        // What the compositor costs on its own, without the program.
        CpuMeter meter({compositor.pid()});
        // The compositor-only reading lasts the idle period, capped at 20 s.
        pause(std::chrono::seconds(std::min(idleSeconds, 20)));
        std::printf("\ncompositor alone, idle: %.2f %% of one core\n", meter.percent()[0]);
    }
    // The exit code is 0 only when both runs succeed.
    return measure("overlay canvas under picom --backend glx", home.path() + "/overlay", idleSeconds, &compositor)
               ? 0
               : 1;
}
