// Unpacking and verifying a 50 MB update package, side by side with
// "tar xzf" plus "sha256sum -c" on the same package in the same run.
// Usage: glintpen_bench_update [rounds, default 3]
#include "PackageBuilder.h"
#include "ReleaseManifest.h"
#include "UpdateHandOff.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Content like a release: some compressible, some not.
QByteArray releaseFile(std::mt19937& random, qsizetype size, bool compressible)
{
    // Compressible data repeats the fixed 29-character text with the lowest bit flipped in about
    // one byte in four; the rest is raw random bytes.
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = compressible ? char("glintpen draws on the screen "[i % 29] ^ (random() % 4 == 0))
                               : char(random());
    return data;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Sorts its own copy; for an even count it takes the upper middle value, e.g. 4 values give
    // index 2.
    return values[values.size() / 2];
}

bool run(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // False when the program fails to start, runs longer than 600000 ms (ten minutes) or exits
    // non-zero.
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // A non-numeric or non-positive argument makes atoi give 0 or less, so at least one round
    // always runs.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir root;
    const QString temp = root.path() + "/tmp";
    const QString program = root.path() + "/program";
    QDir().mkpath(temp);
    QDir().mkpath(program);
    // TMPDIR points at temp, whose subfolders the loop removes after every round.
    qputenv("TMPDIR", QFile::encodeName(temp));

    std::mt19937 random(42);
    PackageBuilder builder;
    QByteArray sums;
    for (int i = 0; i < 20; ++i) {
        const QByteArray name = "lib/part" + QByteArray::number(i) + ".bin";
        // 5 × 2^20 / 2 = 2,621,440 bytes (2.5 MiB) each; 20 files give the 50 MB printed below,
        // and every even-numbered file is compressible.
        const QByteArray data = releaseFile(random, 5 * (1 << 20) / 2, i % 2 == 0);
        builder.file(name, data);
        // One line per file in the sha256sum -c format: hex digest, two spaces, then the path
        // relative to the extraction folder.
        sums += Sha256(data).toHex() + "  " + name + '\n';
    }
    builder.sign();
    const QString package = root.path() + "/package.tar.gz";
    builder.write(package);
    std::printf("package: %.1f MB unpacked into 20 files, %.1f MB compressed\n", 50.0,
                QFile(package).size() / 1048576.0);

    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        const QString copy = temp + "/package.tar.gz";
        QFile::remove(copy);
        // QFile::copy does not overwrite an existing file, so last round's copy is removed first;
        // the copying happens before the timer starts.
        QFile::copy(package, copy);
        QElapsedTimer timer;
        timer.start();
        TUnpackRequest request;
        request.PackagePath = copy;
        request.ApplicationRootPath = program;
        request.FileToStart = program + "/glintpen";
        request.Language = "English";
        UnpackAndPrepareUpdate(request);
        // Only UnpackAndPrepareUpdate is timed on this side, converted from nanoseconds to
        // milliseconds.
        ours.push_back(timer.nsecsElapsed() / 1e6);

        const QString folder = root.path() + "/tar" + QString::number(round);
        QDir().mkpath(folder);
        QFile sumFile(folder + "/SHA256SUMS");
        timer.restart();
        // tar reads the built package itself, not the copy; any failure ends the run with exit
        // code 1.
        if (!run("tar", {"xzf", package, "-C", folder}, folder))
            return 1;
        sumFile.open(QIODevice::WriteOnly);
        sumFile.write(sums);
        sumFile.close();
        // Writing SHA256SUMS falls inside the timed span; --quiet reports only the files that
        // fail.
        if (!run("sha256sum", {"--quiet", "-c", "SHA256SUMS"}, folder))
            return 1;
        theirs.push_back(timer.nsecsElapsed() / 1e6);

        for (const QString& extracted : QDir(temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(temp + "/" + extracted).removeRecursively();
        QDir(folder).removeRecursively();
    }
    const double a = median(ours), b = median(theirs);
    std::printf("unpack and verify (UnpackAndPrepareUpdate): %.0f ms (median of %d)\n", a, rounds);
    std::printf("tar xzf + sha256sum -c:                     %.0f ms (median of %d)\n", b, rounds);
    // A ratio of 1.20 lets our unpack take at most 20 % longer than tar plus sha256sum.
    std::printf("ratio: %.2f (goal: at most 1.20)\n", a / b);
    return 0;
}
