/*
 * Runs the update through a real tinyproxy that demands basic authentication. The tests check that
 * stored proxy settings, or settings entered in the wizard's proxy dialog, send every request
 * through it. SetUp starts the update server and the proxy for each test. storeProxySettings saves
 * settings the way the dialog does and checks that the password is not stored as plain text. The
 * proxy's merged output serves as its request log.
 */
#include "ProfileIni.h"
#include "UpdateClientFixture.h"
#include "MLButton.h"
#include "frmlumoraProxySettings.h"
#include "lumoraProxySettings.h"

#include <QCheckBox>
#include <QLineEdit>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

// tinyproxy on 127.0.0.1 with basic authentication, in the foreground.
class Tinyproxy
{
public:
    ~Tinyproxy()
    {
        // Asks tinyproxy to stop, kills it if it is still running after 5 seconds, then waits
        // briefly for it to end.
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }

    bool start(const QString& folder, const QString& user, const QString& password)
    {
        // A port the kernel just handed out; tinyproxy wants it in its file.
        QTcpServer probe;
        // Port 0 lets the kernel choose a port; the probe is closed so tinyproxy can bind that
        // same port.
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
        probe.close();
        const QString config = folder + "/tinyproxy.conf";
        writeFile(config, QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 30\nMaxClients 10\nAllow 127.0.0.1\n"
                                         "BasicAuth %2 %3\nLogLevel Connect\n")
                              .arg(port).arg(user, password).toUtf8());
        // Error output and log lines arrive on one channel, which log() reads.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start("tinyproxy", {"-d", "-c", config});
        if (!m_process.waitForStarted(10000))
            return false;
        // Polls for up to 20 seconds until the port accepts connections, and gives up early if
        // tinyproxy exits.
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (socket.waitForConnected(500))
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(100);
        }
        return false;
    }

    QString log()
    {
        // readAll consumes the output, so it is gathered in m_log for later calls.
        m_log += m_process.readAll();
        return QString::fromUtf8(m_log);
    }

    quint16 port = 0;

private:
    QProcess m_process;
    QByteArray m_log;
};

class UpdateProxyTest : public UpdateClientFixture
{
protected:
    void SetUp() override
    {
        // Base setup runs first; then the server and the proxy are started for every test.
        UpdateClientFixture::SetUp();
        release.write(base + "/release");
        ASSERT_TRUE(server.start(release.folder)) << server.log().toStdString();
        ASSERT_TRUE(proxy.start(base, "alice", "s3cretpass")) << proxy.log().toStdString();
    }

    // The settings the proxy dialog stores.
    void storeProxySettings(const QString& password)
    {
        TlumoraProxySettings settings;
        settings.SetUseProxy(true);
        settings.SetUseUserPassAuth(true);
        settings.SetProxyHost("127.0.0.1");
        settings.SetProxyPort(proxy.port);
        settings.SetProxyUser("alice");
        settings.SetProxyPass(password);
        settings.SaveSettings();
        // Read back raw from the settings file to see what is actually stored.
        const QString stored = TProfileIniFile(settings.FileName()).ReadString("HTTPProxy", "ProxyPass", "");
        EXPECT_FALSE(stored.isEmpty());
        EXPECT_FALSE(stored.contains("s3cret")) << "the password is stored protected";
    }

    ReleaseFixture release;
    UpdateServerProcess server;
    Tinyproxy proxy;
};

TEST_F(UpdateProxyTest, UpdateRunsThroughTheProxyWithBasicAuthentication)
{
    storeProxySettings("s3cretpass");
    install("1.0.0.0", "1.0.0.0");
    auto client = newClient(server.indexUrl());
    const WizardRun run = WizardDriver(*client).run();
    EXPECT_EQ(run.state, usSuccess) << run.error.toStdString();
    EXPECT_EQ(run.updated.size(), 1);
    const QString log = proxy.log();
    // A forward proxy receives absolute URLs, so each path appears in its log with the server's
    // host and port.
    for (const char* path : {"/", "/check", "/submit", "/packages/"})
        EXPECT_TRUE(log.contains(QString("http://127.0.0.1:%1%2").arg(QUrl(server.baseUrl()).port()).arg(path)))
            << path << " went through the proxy\n" << log.toStdString();
}

// The proxy entered in the dialog behind the wizard's "Proxy settings"
// button is stored protected and used by the very next search.
TEST_F(UpdateProxyTest, ProxyEnteredFromTheWizardIsUsedAtOnce)
{
    install("1.0.0.0", "1.0.0.0");
    auto client = newClient(server.indexUrl(), "German");
    WizardDriver driver(*client);
    // Polls every 20 ms for the modal proxy dialog, which blocks the wizard while it is open.
    QTimer fill;
    QObject::connect(&fill, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TfrmlumoraProxySettings*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        fill.stop();
        // Stops polling and fills the dialog on the next pass of its event loop.
        QTimer::singleShot(0, dialog, [this, dialog] {
            dialog->findChild<QCheckBox*>("chkUseProxy")->click();
            dialog->findChild<QLineEdit*>("edtProxyHost")->setText("127.0.0.1");
            dialog->findChild<QLineEdit*>("edtProxyPort")->setText(QString::number(proxy.port));
            dialog->findChild<QCheckBox*>("chkUseUserPass")->click();
            dialog->findChild<QLineEdit*>("edtUsername")->setText("alice");
            dialog->findChild<QLineEdit*>("edtPassword")->setText("s3cretpass");
            QTest::mouseClick(dialog->findChild<TMLButton*>("btnOk"), Qt::LeftButton);
        });
    });
    fill.start(20);
    driver.onWelcome = [](TfrmOnlineUpdate& w) {
        // The click is queued, so the welcome hook returns before the dialog opens.
        QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(w.findChild<TMLButton*>("btnProxySettings"), Qt::LeftButton); });
    };
    const WizardRun run = driver.run();
    EXPECT_EQ(run.state, usSuccess) << run.error.toStdString();
    EXPECT_TRUE(proxy.log().contains(QString("GET %1/ ").arg(server.baseUrl()))) << proxy.log().toStdString();
    // A fresh settings object reads back what the dialog saved, with the password decoded.
    TlumoraProxySettings stored;
    EXPECT_TRUE(stored.UseProxy());
    EXPECT_EQ(stored.ProxyPass(), "s3cretpass");
    EXPECT_FALSE(readAll(stored.FileName()).contains("s3cretpass")) << "stored protected";
}

TEST_F(UpdateProxyTest, WrongCredentialsShowTheProxysStatus)
{
    // With a wrong password, tinyproxy turns the first request away.
    storeProxySettings("wrong");
    auto client = newClient(server.indexUrl());
    const WizardRun run = WizardDriver(*client).run();
    EXPECT_EQ(run.state, usError);
    // tinyproxy turns wrong credentials away with 401 and an HTML page.
    EXPECT_EQ(run.error, "HTTP/1.1 401 Unauthorized") << run.error.toStdString();
    EXPECT_FALSE(server.log().contains("GET / ")) << "nothing reached the server";
}

} // namespace
