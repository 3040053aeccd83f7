// Download of a 50 MB update package over loopback: the update client with its
// wizard against the reference server, and curl fetching the same package
// URL in the same run. Prints MB/s of both and the wizard's repaint rate.
#include "OnlineUpdate.h"
#include "TestEnvironment.h"
#include "UpdateServerProcess.h"
#include "WizardDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QStackedWidget>

#include <cstdio>
#include <functional>

namespace {

constexpr qint64 PackageBytes = 50LL * 1024 * 1024;

// Counts the repaints of the download gauge.
// Calls back when the watched widget is shown.
class ShowWatcher : public QObject
{
public:
    explicit ShowWatcher(std::function<void()> onShow)
        : m_onShow(std::move(onShow))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_onShow();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onShow;
};

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

double MBps(qint64 bytes, double seconds)
{
    return seconds > 0 ? bytes / 1048576.0 / seconds : 0;
}

} // namespace

int main(int argc, char** argv)
{
    testenv::isolateHome();
    clearProxyEnvironment();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    const QString base = testenv::root();
    ReleaseFixture release;
    release.write(base + "/release");
    // Random bytes: gzip cannot shrink them, so the package stays about 50 MB.
    QByteArray program(PackageBytes, Qt::Uninitialized);
    QRandomGenerator generator(42);
    generator.fillRange(reinterpret_cast<quint32*>(program.data()), program.size() / 4);
    writeFile(release.folder + "/files/glintpen", program);
    release.sign();
    UpdateServerProcess server;
    if (!server.start(release.folder)) {
        std::fprintf(stderr, "the update server did not start\n%s", qPrintable(server.log()));
        return 1;
    }

    std::printf("%-8s %12s %12s %12s %8s %14s %12s\n", "round", "package MB", "client MB/s", "curl MB/s", "ratio",
        "repaints/s", "unpack s");
    for (int round = 1; round <= rounds; ++round) {
        const QString folder = base + QStringLiteral("/program%1").arg(round);
        QDir().mkpath(folder);
        // Package and extraction folder of this round, removed after it.
        const QString temp = base + QStringLiteral("/tmp%1").arg(round);
        QDir().mkpath(temp);
        qputenv("TMPDIR", QFile::encodeName(temp));
        TOnlineUpdate client;
        client.SetApplicationRootPath(folder);
        client.SetProductTitle("Glintpen");
        client.SetUpdateServer(server.indexUrl());
        client.SetLanguage("English");

        // The download runs from entering the download page until the unpacking
        // display comes up; the unpacking and the check follow until the finish page.
        QElapsedTimer clock;
        qint64 begin = -1;
        qint64 end = -1;
        qint64 finished = -1;
        PaintCounter counter;
        ShowWatcher unpacking([&] {
            if (end < 0)
                end = clock.elapsed();
        });
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            TfrmOnlineUpdate* wizard = client.Wizard();
            if (!wizard)
                return;
            watcher.stop();
            auto* pages = wizard->findChild<QStackedWidget*>("PageControl");
            QObject::connect(pages, &QStackedWidget::currentChanged, [&, wizard](int page) {
                if (page == TfrmOnlineUpdate::tabDownloadFiles) {
                    begin = clock.elapsed();
                    wizard->findChild<QProgressBar*>("pbStatus")->installEventFilter(&counter);
                    wizard->findChild<QWidget*>("BorderPanelCompression")->installEventFilter(&unpacking);
                } else if (page == TfrmOnlineUpdate::tabFinished) {
                    finished = clock.elapsed();
                }
            });
        });
        clock.start();
        watcher.start(5);
        const WizardRun run = WizardDriver(client).run();
        if (run.state != usSuccess || begin < 0 || end < 0 || finished < 0) {
            std::fprintf(stderr, "the update did not finish: %s\n", qPrintable(run.error));
            return 1;
        }
        const double seconds = (end - begin) / 1000.0;

        QProcess curl;
        // curl writes its copy beside the client's, as the client does.
        const QString copy = client.PackagePath() + ".curl";
        curl.start("curl", {"--noproxy", "*", "-s", "-o", copy, "-w", "%{size_download} %{time_total}",
                               client.PackageUrl()});
        curl.waitForFinished(120000);
        const QList<QByteArray> figures = curl.readAllStandardOutput().split(' ');
        const double curlRate = MBps(figures.value(0).toLongLong(), figures.value(1).toDouble());
        // The client deletes its package once unpacked; curl's copy is the same package.
        const qint64 size = figures.value(0).toLongLong();
        const double clientRate = MBps(size, seconds);
        std::printf("%-8d %12.1f %12.1f %12.1f %8.2f %14.1f %12.2f\n", round, size / 1048576.0, clientRate, curlRate,
            curlRate > 0 ? clientRate / curlRate : 0, seconds > 0 ? counter.paints / seconds : 0,
            (finished - end) / 1000.0);
        QFile::remove(copy);
        QDir(temp).removeRecursively();
        QDir(folder).removeRecursively();
    }
    return 0;
}
