/*
 * Base fixture that gives each test its own temporary folder under testenv::root(), with tmp and
 * program subfolders. SetUp points TMPDIR at tmp so temporary files of the code under test land
 * there, and TearDown puts the previous value back. The file helpers create missing folders when
 * writing and return a marker when reading a missing file.
 */
#pragma once

#include "PackageBuilder.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A private temporary folder (TMPDIR points at it) and a program folder.
class UpdateFixture : public testing::Test
{
public:
    // Creates missing parent folders and replaces any old content.
    static void writeFile(const QString& fileName, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(fileName).path());
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    static QByteArray readFile(const QString& fileName)
    {
        QFile file(fileName);
        // A missing or unreadable file reads as "<missing>", so it never equals empty content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

protected:
    void SetUp() override
    {
        // Saved before it is changed, so TearDown can restore it.
        FOldTmp = qgetenv("TMPDIR");
        ASSERT_TRUE(FDir.isValid());
        QDir().mkpath(tempFolder());
        QDir().mkpath(programFolder());
        qputenv("TMPDIR", QFile::encodeName(tempFolder()));
    }
    void TearDown() override
    {
        // An empty saved value, whether it was set or not, ends up unset.
        if (FOldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", FOldTmp);
    }

    QString tempFolder() const { return FDir.path() + "/tmp"; }
    QString programFolder() const { return FDir.path() + "/program"; }
    // A fixed package file name inside the temporary folder.
    QString packagePath() const { return tempFolder() + "/0123456789ABCDEF0123456789ABCDEF.tmp.tar.gz"; }
    QString inProgram(const QString& name) const { return programFolder() + "/" + name; }

    QTemporaryDir FDir{testenv::root() + "/update-XXXXXX"};
    QByteArray FOldTmp;
};
