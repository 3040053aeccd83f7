/*
 * Test helpers that run the update server as a child process on loopback and build signed release
 * folders for it to serve. start launches the server and polls its merged output until a
 * "Listening on" line names the port. All output goes into one growing buffer, which log later
 * extends, and the destructor stops a server that is still running. ReleaseFixture::write lays out
 * the program, updater and translation files plus release.xml, then signs them. After a test
 * changes a file, sign or signRelease must run again so the manifest matches the bytes on disk.
 */
#include "UpdateServerProcess.h"

#include "ReleaseManifest.h"
#include "ReleaseSignature.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cstdlib>

UpdateServerProcess::~UpdateServerProcess()
{
    // Asks the server to stop first, and kills it only if it has not exited within 5 seconds.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool UpdateServerProcess::start(const QString& releaseFolder, const QStringList& extraArguments)
{
    // Merged so that lines the server writes to stderr also reach the log.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the server pick a free port, which it then reports in its output.
    m_process.start(QStringLiteral(GLINTPEN_UPDATE_SERVER),
        QStringList{"--listen", "127.0.0.1:0", "--release", releaseFolder} + extraArguments);
    if (!m_process.waitForStarted(10000))
        return false;
    static const QRegularExpression listening(QStringLiteral("Listening on (http://127\\.0\\.0\\.1:\\d+)(/\\S*)"));
    QDeadlineTimer deadline(20000);
    // Polls in 200 ms steps for at most 20 seconds and matches against the whole buffer each time,
    // because the line can arrive split over several reads.
    while (!deadline.hasExpired()) {
        m_process.waitForReadyRead(200);
        m_log += m_process.readAll();
        const auto match = listening.match(QString::fromUtf8(m_log));
        if (match.hasMatch()) {
            m_baseUrl = match.captured(1);
            m_indexUrl = match.captured(1) + match.captured(2);
            return true;
        }
        // A server that exits without printing the line fails at once instead of waiting out the
        // deadline.
        if (m_process.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

QString UpdateServerProcess::log()
{
    // Pulls what is in the pipe also when no event loop ran since.
    m_process.waitForReadyRead(0);
    // Appends, so the returned text is everything since start, including the startup line.
    m_log += m_process.readAll();
    return QString::fromUtf8(m_log);
}

void ReleaseFixture::write(const QString& folderPath, const QString& programVersion, const QString& translationsVersion,
    qint64 programSize)
{
    folder = folderPath;
    QDir().mkpath(folder + "/files/translations");
    // The bytes depend only on their index, so the same size gives the same program in every run.
    QByteArray program(programSize, '\0');
    for (qint64 i = 0; i < programSize; ++i)
        program[i] = char((i * 7919) >> 3);
    writeFile(folder + "/files/glintpen", program);
    // Owner-only permissions that include the execute bit.
    QFile::setPermissions(folder + "/files/glintpen", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(folder + "/files/OnlineUpdate", "updater");
    writeFile(folder + "/files/translations/de.qm", "german texts");
    // %1 and %2 take the program and translations versions; the caption holds non-ASCII letters.
    writeFile(folder + "/release.xml", QStringLiteral(R"(<release>
  <module id="1" name="glintpen" caption="Glintpen Zeichenstift äöü" version="%1" state="Release">
    <change description="Strokes follow the pointer at once"/>
    <change description="Quotes &#34;kept&#34;"/>
    <file path="" name="glintpen" para1="" para2="" para3="" fmask="1"/>
    <file path="" name="OnlineUpdate" fmask="0"/>
  </module>
  <module id="2" name="translations" version="%2" state="Beta">
    <change description="German texts"/>
    <file path="translations" name="de.qm" fmask="0"/>
  </module>
</release>
)").arg(programVersion, translationsVersion).toUtf8());
    // Runs last so that the manifest covers the files just written.
    sign();
}

void ReleaseFixture::sign() const
{
    signRelease(folder, {"glintpen", "OnlineUpdate", "translations/de.qm"});
}

void signRelease(const QString& folder, const QStringList& files)
{
    // What glintpen-release sign does, with the repository's test key.
    const QList<QByteArray> keys = ParseReleaseKeys(readAll(QStringLiteral(GLINTPEN_TEST_KEY_FILE)));
    // The manifest bytes written to disk are the same bytes that get signed.
    const QByteArray manifest = TReleaseManifest::FromFiles(folder + "/files", files).Serialize();
    writeFile(folder + "/" + TReleaseManifest::ManifestName, manifest);
    writeFile(folder + "/" + TReleaseManifest::SignatureName, FormatReleaseSignature(SignRelease(manifest, keys.value(0))));
}

void clearProxyEnvironment()
{
    // Clears both spellings of each proxy variable.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy"})
        qunsetenv(name);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file yields an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    // Creates any missing parent folders; a file that cannot be opened is silently left unwritten.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}
