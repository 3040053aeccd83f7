#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// The real reference server on 127.0.0.1 and a free port, serving a release
// folder that the test writes.
class UpdateServerProcess
{
public:
    ~UpdateServerProcess();

    // Starts the server; false when it did not come up.
    bool start(const QString& releaseFolder, const QStringList& extraArguments = {});
    QString indexUrl() const { return m_indexUrl; }
    QString baseUrl() const { return m_baseUrl; }
    // What the server logged so far.
    QString log();

private:
    QProcess m_process;
    QString m_indexUrl;
    QString m_baseUrl;
    QByteArray m_log;
};

// A release folder: one module "glintpen" (id 1) with two files and one
// module "translations" (id 2), with the given versions, signed with the
// repository's test key.
struct ReleaseFixture
{
    QString folder;
    void write(const QString& folderPath, const QString& programVersion = QStringLiteral("1.0.1.0"),
        const QString& translationsVersion = QStringLiteral("1.0.0.0"), qint64 programSize = 3000);
    // Signs the files as they are now (after a test changed one).
    void sign() const;
};

// Writes manifest.txt and manifest.sig for the given files below
// folder/files, signed with the repository's test key.
void signRelease(const QString& folder, const QStringList& files);

// Environment without any proxy variables, so nothing leaves the loopback.
void clearProxyEnvironment();

QByteArray readAll(const QString& path);
void writeFile(const QString& path, const QByteArray& content);
