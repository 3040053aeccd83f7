/*
 * Tests the proxy-settings object. It loads the HTTPProxy section of an INI file in the user
 * profile folder, holds values in memory through setters, writes them back with SaveSettings, and
 * pushes them onto a registered QNetworkAccessManager when they are applied. Each test starts with
 * the settings folder removed and a client that holds a stale SOCKS5 proxy, so any applied result
 * shows up as a replaced proxy. Stored files are written by hand with Store, and their passwords
 * are produced with the same passphrase encryption the class reads, in Base64 form. Dialog tests
 * register a callback with OnModal before ShowSettingsDialog runs the modal dialog, then check the
 * object, the file and the client.
 */
#include "ModalDriver.h"
#include "MLButton.h"
#include "PassphraseCrypt.h"
#include "ProfileIni.h"
#include "SystemHelpers.h"
#include "frmlumoraProxySettings.h"
#include "lumoraProxySettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Dialog = TfrmlumoraProxySettings;

// Path of the INI file with forward slashes; FileName() is compared against its native-separator
// form.
QString SettingsPath()
{
    return GetUserProfileDir() + "/Lumorasoft/lumoraproxysettings.ini";
}

class ProxySettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Removing the whole folder, not only the file, lets the first test check that
        // constructing the settings object creates the folder again.
        QDir(GetUserProfileDir() + "/Lumorasoft").removeRecursively();
        // Any proxy, so that applying visibly replaces it.
        client.setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, "stale.example", 1080, "old", "old"));
    }

    // Writes raw bytes so a test controls exact key order, odd values such as a hexadecimal port
    // or UseProxy=7, and foreign sections. Because the helper returns void, a failed open is
    // recorded as a failure but the calling test goes on.
    static void Store(const QByteArray& content)
    {
        QDir().mkpath(GetUserProfileDir() + "/Lumorasoft");
        QFile file(SettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Gives an empty array when the file is missing or cannot be opened.
    static QByteArray Stored()
    {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Reads one key through the same INI reader the application uses; the "<missing>" default
    // keeps an absent key apart from an empty value.
    static QString StoredValue(const char* key)
    {
        return TProfileIniFile(SettingsPath()).ReadString("HTTPProxy", key, "<missing>");
    }

    // With the last argument true the encrypted bytes come back Base64-encoded, which is the form
    // ProxyPass has in the file.
    static QByteArray Protected(const QByteArray& password)
    {
        return EncryptWithPassphrase(password, TlumoraProxySettings::ProxyPassPhrase(), true);
    }

    // Registered with AssignHTTP in most tests; its proxy is the visible result of applying the
    // settings.
    QNetworkAccessManager client;
};

TEST_F(ProxySettingsTest, WithoutFileThereIsNoProxyAndApplyingClearsTheClients)
{
    TlumoraProxySettings settings;
    EXPECT_TRUE(QDir(GetUserProfileDir() + "/Lumorasoft").exists()) << "folder made on creation";
    EXPECT_EQ(settings.FileName(), QDir::toNativeSeparators(SettingsPath()));
    EXPECT_FALSE(settings.UseProxy());
    EXPECT_FALSE(settings.UseUserPassAuth());
    EXPECT_EQ(settings.ProxyHost(), QString());
    EXPECT_EQ(settings.ProxyPort(), 0);
    EXPECT_EQ(settings.ProxyUser(), QString());
    EXPECT_EQ(settings.ProxyPass(), QString());
    EXPECT_EQ(settings.Language(), QStringLiteral("german"));

    // AssignHTTP applies at once: the stale SOCKS5 proxy from SetUp is replaced by NoProxy with
    // empty host and credentials.
    settings.AssignHTTP(&client);
    EXPECT_EQ(client.proxy().type(), QNetworkProxy::NoProxy);
    EXPECT_EQ(client.proxy().hostName(), QString());
    EXPECT_EQ(client.proxy().user(), QString());
    EXPECT_EQ(client.proxy().password(), QString());
}

// Both files store the same user and password. The case with UseUserPassAuth=0 therefore shows
// that the password is still decrypted into the object but is not handed to the client.
TEST_F(ProxySettingsTest, AppliesTheStoredProxyWithAndWithoutAuthentication)
{
    const struct
    {
        const char* auth;
        const char* user;
        const char* password;
    } cases[] = {{"1", "bob", "s3cret"}, {"0", "", ""}};
    for (const auto& c : cases) {
        // 0x1F90 is 1·4096 + 15·256 + 9·16 = 8080, the port expected below.
        Store("[HTTPProxy]\nUseProxy=1\nUseUserPassAuth=" + QByteArray(c.auth)
            + "\nProxyHost=proxy.example\nProxyPort=0x1F90\nProxyUser=bob\nProxyPass=" + Protected("s3cret") + "\n");
        TlumoraProxySettings settings;
        EXPECT_EQ(settings.ProxyPass(), QStringLiteral("s3cret"));
        settings.AssignHTTP(&client);
        const QNetworkProxy proxy = client.proxy();
        EXPECT_EQ(proxy.type(), QNetworkProxy::HttpProxy) << c.auth;
        EXPECT_EQ(proxy.hostName(), QStringLiteral("proxy.example"));
        EXPECT_EQ(proxy.port(), 8080) << "hexadecimal port read";
        EXPECT_EQ(proxy.user(), QString::fromLatin1(c.user));
        EXPECT_EQ(proxy.password(), QString::fromLatin1(c.password));
    }
}

// ApplySettings before any AssignHTTP has no client to update. Setters only change memory and
// create no file. AssignHTTP applies the values held at that moment, and later setter changes wait
// for the next ApplySettings.
TEST_F(ProxySettingsTest, SettersOnlyStoreAndApplyingWithoutClientDoesNothing)
{
    TlumoraProxySettings settings;
    settings.ApplySettings();
    settings.SetUseProxy(true);
    settings.SetProxyHost("p");
    settings.SetProxyPort(1);
    EXPECT_FALSE(QFile::exists(SettingsPath()));
    settings.AssignHTTP(&client);
    settings.SetUseProxy(false);
    EXPECT_EQ(client.proxy().type(), QNetworkProxy::HttpProxy) << "not applied before ApplySettings";
    settings.ApplySettings();
    EXPECT_EQ(client.proxy().type(), QNetworkProxy::NoProxy);
}

TEST_F(ProxySettingsTest, PasswordsAreStoredProtectedAndReadBack)
{
    // The empty and the non-ASCII password check that saving and reading back with a fresh object
    // reproduce any length and characters.
    for (const QString& password : {QStringLiteral("abc"), QString(), QStringLiteral("pässwort mit Länge 20")}) {
        {
            TlumoraProxySettings settings;
            settings.SetProxyPass(password);
            settings.SaveSettings();
        }
        const QString stored = StoredValue("ProxyPass");
        // The expected value is built from the local 8-bit form of the password, which is the
        // encoding the stored cipher text must match.
        EXPECT_EQ(stored, QString::fromLatin1(Protected(password.toLocal8Bit()))) << password.toStdString();
        // The clear password must not appear in the stored value; this is skipped for the empty
        // password, which every string contains.
        EXPECT_FALSE(!password.isEmpty() && stored.contains(password));
        EXPECT_EQ(TlumoraProxySettings().ProxyPass(), password);
    }
    // Three characters are three protected bytes: four Base64 characters.
    {
        TlumoraProxySettings settings;
        settings.SetProxyPass("abc");
        settings.SaveSettings();
    }
    EXPECT_EQ(StoredValue("ProxyPass").size(), 4);
}

// The expected pass phrase comes from the build macro when it is non-empty, otherwise from the
// built-in one.
TEST_F(ProxySettingsTest, BuiltInPassPhraseUnlessTheBuildSetsOne)
{
    const QByteArray configured(GLINTPEN_PROXY_PASSPHRASE);
    EXPECT_EQ(TlumoraProxySettings::ProxyPassPhrase(),
        configured.isEmpty() ? QByteArray("quartzmoViel83vunnor17ryx") : configured);
    // Stored under another phrase: other characters, no error.
    Store("[HTTPProxy]\nProxyPass=" + EncryptWithPassphrase("abc", "another phrase", true) + "\n");
    // Decrypting with the wrong phrase raises no error and does not fail; it only yields other
    // characters.
    const QString password = TlumoraProxySettings().ProxyPass();
    EXPECT_NE(password, QStringLiteral("abc"));
}

// Saving keeps the [Other] section and the unknown Extra key in place, rewrites UseProxy where it
// stood as 1, and appends the missing keys in a fixed order. An empty password is written as an
// empty value.
TEST_F(ProxySettingsTest, SavingKeepsForeignSectionsAndKeysInAnOwnerOnlyFile)
{
    Store("[Other]\nforeign=1\n\n[HTTPProxy]\nExtra=keep\nUseProxy=7\n");
    TlumoraProxySettings settings;
    EXPECT_TRUE(settings.UseProxy()) << "any non-zero integer is true";
    settings.SetProxyHost("proxy.example");
    settings.SetProxyPort(3128);
    settings.SetProxyUser("bob");
    settings.SaveSettings();
    EXPECT_EQ(Stored(),
        QByteArray("[Other]\nforeign=1\n\n[HTTPProxy]\nExtra=keep\nUseProxy=1\nUseUserPassAuth=0\n"
                   "ProxyHost=proxy.example\nProxyPort=3128\nProxyUser=bob\nProxyPass=\n"));
    // The mask keeps only group and other read and write bits, so an empty result means only the
    // owner may read or write the file.
    EXPECT_EQ(QFile::permissions(SettingsPath()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());
}

// Clicks a check box on its indicator, as the user does.
void ClickCheckBox(QCheckBox* box)
{
    // Clicks 6 pixels from the left edge at mid height, where the check indicator is drawn.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The auth fields need both check boxes. Unticking UseProxy disables every field but keeps the
// typed text, and OK stores all of it, including the auth flag, while UseProxy is off.
TEST_F(ProxySettingsTest, DialogEnablesFieldsByTheCheckBoxesAndKeepsTypedCredentials)
{
    TlumoraProxySettings settings;
    settings.AssignHTTP(&client);
    // Proves the callback ran; otherwise the expectations inside it would silently never be
    // checked.
    bool ran = false;
    OnModal<Dialog>([&](Dialog& dialog) {
        ran = true;
        auto* useProxy = Child<QCheckBox>(dialog, "chkUseProxy");
        auto* useAuth = Child<QCheckBox>(dialog, "chkUseUserPass");
        // Builds one character per widget in the given order, e.g. "11111" when all five proxy
        // controls are enabled, so one comparison reports a whole group.
        const auto enabled = [&](std::initializer_list<const char*> names) {
            QString states;
            for (const char* name : names)
                states += Child<QWidget>(dialog, name)->isEnabled() ? '1' : '0';
            return states;
        };
        const auto proxyPart = {"Label1", "Label2", "edtProxyHost", "edtProxyPort", "chkUseUserPass"};
        const auto authPart = {"Label3", "Label4", "edtUsername", "edtPassword"};

        // Everything starts disabled because the new object has UseProxy false.
        EXPECT_EQ(enabled(proxyPart), "00000");
        EXPECT_EQ(enabled(authPart), "0000");
        ClickCheckBox(useProxy);
        EXPECT_EQ(enabled(proxyPart), "11111");
        EXPECT_EQ(enabled(authPart), "0000");
        ClickCheckBox(useAuth);
        EXPECT_EQ(enabled(authPart), "1111");

        QTest::keyClicks(Child<QLineEdit>(dialog, "edtProxyHost"), "proxy.example");
        QTest::keyClicks(Child<QLineEdit>(dialog, "edtProxyPort"), "\b8080"); // replaces the "0" shown
        QTest::keyClicks(Child<QLineEdit>(dialog, "edtUsername"), "bob");
        QTest::keyClicks(Child<QLineEdit>(dialog, "edtPassword"), "pw");
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtPassword")->echoMode(), QLineEdit::Password);

        ClickCheckBox(useProxy);
        EXPECT_EQ(enabled(proxyPart), "00000");
        EXPECT_EQ(enabled(authPart), "0000");
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtUsername")->text(), QStringLiteral("bob"));
        // OK is clicked through the button widget, so the dialog's accept path stores the values.
        QTest::mouseClick(Child<TMLButton>(dialog, "btnOk"), Qt::LeftButton);
    });
    settings.ShowSettingsDialog();
    ASSERT_TRUE(ran);

    EXPECT_FALSE(settings.UseProxy());
    EXPECT_TRUE(settings.UseUserPassAuth());
    EXPECT_EQ(settings.ProxyHost(), QStringLiteral("proxy.example"));
    EXPECT_EQ(settings.ProxyPort(), 8080);
    EXPECT_EQ(settings.ProxyUser(), QStringLiteral("bob"));
    EXPECT_EQ(settings.ProxyPass(), QStringLiteral("pw"));
    EXPECT_EQ(StoredValue("ProxyUser"), QStringLiteral("bob"));
    // A fresh object reads the file, so this shows that OK also saved the encrypted password.
    EXPECT_EQ(TlumoraProxySettings().ProxyPass(), QStringLiteral("pw"));
    // OK applied the settings: with UseProxy off the client gets NoProxy.
    EXPECT_EQ(client.proxy().type(), QNetworkProxy::NoProxy);
}

TEST_F(ProxySettingsTest, OkTakesTheValuesAndAPortWithALetterBecomesZero)
{
    TlumoraProxySettings settings;
    settings.SetUseProxy(true);
    settings.SetProxyHost("proxy.example");
    settings.SetProxyPort(3128);
    settings.AssignHTTP(&client);
    OnModal<Dialog>([](Dialog& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtProxyPort")->text(), QStringLiteral("3128"));
        EXPECT_TRUE(Child<QLineEdit>(dialog, "edtProxyHost")->isEnabled());
        // The typed letter is appended, giving "3128a"; this does not parse as a number and ends
        // as port 0 in memory, in the file and on the client.
        QTest::keyClicks(Child<QLineEdit>(dialog, "edtProxyPort"), "a");
        QTest::mouseClick(Child<TMLButton>(dialog, "btnOk"), Qt::LeftButton);
    });
    settings.ShowSettingsDialog();
    EXPECT_EQ(settings.ProxyPort(), 0);
    EXPECT_EQ(StoredValue("ProxyPort"), QStringLiteral("0"));
    EXPECT_EQ(client.proxy().type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(client.proxy().port(), 0);
}

// For each of three ways of leaving without OK, the typed changes are dropped. The file is still
// rewritten, with UseProxy=5 normalised to 1, and the unchanged proxy is applied to the client
// again.
TEST_F(ProxySettingsTest, CancelAndEscapeRewriteAndApplyTheUnchangedValues)
{
    enum class Close { CancelClick, CancelKey, Escape };
    for (const Close how : {Close::CancelClick, Close::CancelKey, Close::Escape}) {
        Store("[HTTPProxy]\nUseProxy=5\nUseUserPassAuth=1\nProxyHost=proxy.example\nProxyPort=3128\n"
              "ProxyUser=bob\nProxyPass=" + Protected("pw") + "\n");
        TlumoraProxySettings settings;
        settings.AssignHTTP(&client);
        // Resetting the client after AssignHTTP means the HttpProxy checked below can only come
        // from closing the dialog.
        client.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        OnModal<Dialog>([how](Dialog& dialog) {
            auto* host = Child<QLineEdit>(dialog, "edtProxyHost");
            QTest::keyClicks(host, "-changed");
            // A fixed point 6 pixels in and 8 down toggles the auth box without using
            // ClickCheckBox.
            QTest::mouseClick(Child<QCheckBox>(dialog, "chkUseUserPass"), Qt::LeftButton, {}, QPoint(6, 8));
            auto* cancel = Child<TMLButton>(dialog, "btnCancel");
            switch (how) {
            case Close::CancelClick:
                QTest::mouseClick(cancel, Qt::LeftButton);
                break;
            case Close::CancelKey:
                QTest::keyClick(cancel, Qt::Key_Space);
                break;
            case Close::Escape:
                QTest::keyClick(host, Qt::Key_Escape); // reaches the dialog through the edit
                break;
            }
        });
        settings.ShowSettingsDialog();
        EXPECT_EQ(settings.ProxyHost(), QStringLiteral("proxy.example")) << int(how);
        EXPECT_TRUE(settings.UseUserPassAuth());
        EXPECT_EQ(StoredValue("UseProxy"), QStringLiteral("1")) << "rewritten";
        EXPECT_EQ(StoredValue("ProxyHost"), QStringLiteral("proxy.example"));
        EXPECT_EQ(StoredValue("ProxyPass"), QString::fromLatin1(Protected("pw")));
        EXPECT_EQ(client.proxy().type(), QNetworkProxy::HttpProxy) << "applied again";
        EXPECT_EQ(client.proxy().user(), QStringLiteral("bob"));
        EXPECT_EQ(client.proxy().password(), QStringLiteral("pw"));
    }
}

// The language name is matched without regard to case. Only the caption, the title label and
// Label3 change between English and German; the other texts and the size stay the same in both.
TEST_F(ProxySettingsTest, DialogSpeaksTheLanguageGivenByName)
{
    const struct
    {
        const char* name;
        const char* caption;
        const char* user;
    } cases[] = {
        {"english", "Proxy Settings", "Username:"},
        {"German", "Proxy Einstellungen", "Benutzername:"},
        {"ENGLISH", "Proxy Settings", "Username:"},
        {"german", "Proxy Einstellungen", "Benutzername:"},
    };
    // One object is reused, so each SetLanguage must take effect on the next dialog.
    TlumoraProxySettings settings;
    for (const auto& c : cases) {
        settings.SetLanguage(c.name);
        OnModal<Dialog>([&c](Dialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption)) << c.name;
            EXPECT_EQ(Child<QLabel>(dialog, "lblTitle")->text(), QString::fromUtf8(c.caption));
            EXPECT_EQ(Child<QLabel>(dialog, "Label3")->text(), QString::fromUtf8(c.user));
            EXPECT_EQ(Child<QLabel>(dialog, "Label1")->text(), QStringLiteral("Proxy Server:"));
            EXPECT_EQ(Child<QCheckBox>(dialog, "chkUseProxy")->text(), QStringLiteral("Proxy Einstellungen aktiv"));
            EXPECT_EQ(Child<TMLButton>(dialog, "btnCancel")->Caption(), QStringLiteral("Abbrechen"));
            EXPECT_EQ(dialog.size(), QSize(335, 229));
            dialog.reject();
        });
        settings.ShowSettingsDialog();
    }
}

// The dialog is rejected, which still saves (see the cancel test). The failed save gives exactly
// one message, in the chosen language and naming the native path, throws nothing, and leaves the
// client as AssignHTTP set it, because SetUseProxy(true) is never applied.
TEST_F(ProxySettingsTest, AFileThatCannotBeWrittenIsReportedOnceAndNothingIsApplied)
{
    QDir().mkpath(SettingsPath()); // a folder where the file should be
    const struct {
        const char* language;
        const char* text;
    } cases[] = {
        {"English", "The proxy settings could not be saved to %1."},
        {"german", "Die Proxy-Einstellungen konnten nicht in %1 gespeichert werden."},
    };
    for (const auto& c : cases) {
        TlumoraProxySettings settings;
        settings.AssignHTTP(&client);
        settings.SetUseProxy(true);
        settings.SetLanguage(c.language);
        OnModal<Dialog>([](Dialog& dialog) { dialog.reject(); });
        MessageBoxCollector boxes;
        EXPECT_NO_THROW(settings.ShowSettingsDialog());
        // Comparing with a one-element list shows that only one message box appeared.
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.text).arg(QDir::toNativeSeparators(SettingsPath()))});
        EXPECT_EQ(client.proxy().type(), QNetworkProxy::NoProxy) << "client not updated";
    }
}

} // namespace
