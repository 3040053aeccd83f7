// Download of a 50 MB update package over loopback: the update client with its
// wizard against the reference server, and curl fetching the same package
// URL in the same run. Prints MB/s of both and the wizard's repaint rate.
#include "OnlineUpdate.h"
#include "TestEnvironment.h"
#include "UpdateServerProcess.h"
#include "WizardDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QStackedWidget>

#include <cstdio>

namespace {

constexpr qint64 PackageBytes = 50LL * 1024 * 1024;

// Counts the repaints of the download gauge.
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
    UpdateServerProcess server;
    if (!server.start(release.folder)) {
        std::fprintf(stderr, "the update server did not start\n%s", qPrintable(server.log()));
        return 1;
    }

    std::printf("%-8s %12s %12s %12s %8s %14s\n", "round", "package MB", "client MB/s", "curl MB/s", "ratio",
        "repaints/s");
    for (int round = 1; round <= rounds; ++round) {
        const QString folder = base + QStringLiteral("/program%1").arg(round);
        QDir().mkpath(folder);
        TOnlineUpdate client;
        client.SetApplicationRootPath(folder);
        client.SetProductTitle("Glintpen");
        client.SetUpdateServer(server.indexUrl());
        client.SetLanguage("English");

        // The download runs from entering the download page to the finish page
        // (the unpacking between them is not part of this branch's work).
        QElapsedTimer clock;
        qint64 begin = -1;
        qint64 end = -1;
        PaintCounter counter;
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
                } else if (page == TfrmOnlineUpdate::tabFinished) {
                    end = clock.elapsed();
                }
            });
        });
        clock.start();
        watcher.start(5);
        const WizardRun run = WizardDriver(client).run();
        if (run.state != usSuccess || begin < 0 || end < 0) {
            std::fprintf(stderr, "the update did not finish: %s\n", qPrintable(run.error));
            return 1;
        }
        const qint64 size = QFileInfo(client.PackagePath()).size();
        const double seconds = (end - begin) / 1000.0;

        QProcess curl;
        // curl writes its copy beside the client's, as the client does.
        const QString copy = client.PackagePath() + ".curl";
        curl.start("curl", {"--noproxy", "*", "-s", "-o", copy, "-w", "%{size_download} %{time_total}",
                               client.PackageUrl()});
        curl.waitForFinished(120000);
        const QList<QByteArray> figures = curl.readAllStandardOutput().split(' ');
        const double curlRate = MBps(figures.value(0).toLongLong(), figures.value(1).toDouble());
        const double clientRate = MBps(size, seconds);
        std::printf("%-8d %12.1f %12.1f %12.1f %8.2f %14.1f\n", round, size / 1048576.0, clientRate, curlRate,
            curlRate > 0 ? clientRate / curlRate : 0, seconds > 0 ? counter.paints / seconds : 0);
        QFile::remove(client.PackagePath());
        QFile::remove(copy);
    }
    return 0;
}
