/*
 * Each test gets a fresh program folder under testenv::root(), numbered by a static counter, and
 * clients built by newClient point at that folder and a given server. install writes an
 * onlineupdate.dou for two modules plus the files it lists, and fetch performs a plain GET outside
 * the client to see what the server serves.
 */
#pragma once

#include "OnlineUpdate.h"
#include "TestEnvironment.h"
#include "UpdateServerProcess.h"
#include "WizardDriver.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <memory>

// A program folder of its own and a client pointed at a server.
class UpdateClientFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // Proxy variables are cleared so clients reach local servers directly.
        clearProxyEnvironment();
        // The static counter yields client1, client2 and so on across the process, so tests never
        // share a program folder.
        static int count = 0;
        base = testenv::root() + "/client" + QString::number(++count);
        programFolder = base + "/program";
        QDir().mkpath(programFolder);
        // Settings stored under the test home are removed so they cannot carry over between tests.
        QDir(testenv::root() + "/home/.config/Lumorasoft").removeRecursively();
    }

    std::unique_ptr<TOnlineUpdate> newClient(const QString& server, const QString& language = "English")
    {
        auto client = std::make_unique<TOnlineUpdate>();
        client->SetApplicationRootPath(programFolder);
        client->SetProductTitle("Glintpen");
        client->SetUpdateServer(server);
        client->SetFileToStart(programFolder + "/glintpen");
        client->SetLanguage(language);
        // OnCloseApplication only counts calls, so a test can check how often the client asked to
        // close.
        client->SetOnCloseApplication([this] { ++closeCalls; });
        return client;
    }

    // The installed-modules file of an installation at the given versions,
    // listing every release file.
    void install(const QString& programVersion, const QString& translationsVersion)
    {
        writeFile(programFolder + "/onlineupdate.dou", QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<update>\r\n"
            "  <module id=\"1\" name=\"glintpen\" version=\"%1\" state=\"Release\">\r\n"
            "    <change description=\"old line\"/>\r\n"
            "    <file path=\"\" name=\"glintpen\" fmask=\"1\"/>\r\n"
            "    <file path=\"\" name=\"OnlineUpdate\" fmask=\"0\"/>\r\n"
            "  </module>\r\n"
            "  <module id=\"2\" name=\"translations\" version=\"%2\" state=\"Alpha\">\r\n"
            "    <file path=\"translations\" name=\"de.qm\" fmask=\"0\"/>\r\n"
            "  </module>\r\n</update>\r\n").arg(programVersion, translationsVersion).toUtf8());
        // Each listed file exists with the content "installed".
        for (const char* file : {"glintpen", "OnlineUpdate", "translations/de.qm"})
            writeFile(programFolder + "/" + file, "installed");
    }

    // A plain GET of a URL, as another client would see it.
    static QByteArray fetch(const QString& url)
    {
        QNetworkAccessManager manager;
        manager.setProxy(QNetworkProxy::NoProxy);
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(url))));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A local event loop waits for finished; the body is returned whatever the outcome.
        loop.exec();
        return reply->readAll();
    }

    QString base;
    QString programFolder;
    int closeCalls = 0;
};
