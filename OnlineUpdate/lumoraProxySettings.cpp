/*
 * Keeps the online update's HTTP proxy settings in an INI file in a folder under the user profile,
 * mirrors them in fields, and pushes them into one remembered network access manager. The
 * constructor opens the file and loads it. ShowSettingsDialog copies the fields to the dialog and
 * back, then saves and applies them. The password goes through the pass-phrase cipher on saving
 * and loading, so the file holds only its Base64 protected form. FHTTP is a QPointer, so a client
 * destroyed elsewhere reads as null and ApplySettings then does nothing.
 */
#include "lumoraProxySettings.h"

#include "PassphraseCrypt.h"
#include "ProfileIni.h"
#include "SystemHelpers.h"
#include "frmlumoraProxySettings.h"

#include "LanguageDispatcher.h"

#include <QDir>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkProxy>

namespace {

// Every key of the file lives in this one section.
const QString Section = QStringLiteral("HTTPProxy");

// Passwords already stored were protected with this phrase; an empty build
// setting keeps it.
constexpr char DefaultPassPhrase[] = "quartzmoViel83vunnor17ryx";

QString SettingsFolder()
{
    const QString profile = GetUserProfileDir();
    // Without a profile folder there is nowhere to keep the file, so construction fails instead of
    // falling back to another place.
    if (profile.isEmpty())
        throw EProxySettingsError("The user profile folder is unknown.");
    const QString folder = profile + QDir::separator() + QStringLiteral("Lumorasoft");
    // mkpath also succeeds when the folder already exists, and it creates any missing parent
    // folders.
    if (!QDir().mkpath(folder))
        throw EProxySettingsError("Unable to create the folder " + folder.toStdString());
    return folder;
}

QString ProtectPassword(const QString& Password)
{
    // An empty password is stored as empty text; it would come out empty from the cipher anyway.
    if (Password.isEmpty())
        return QString();
    // The cipher's Base64 output is plain ASCII, so Latin-1 holds it unchanged.
    return QString::fromLatin1(
        EncryptWithPassphrase(Password.toLocal8Bit(), TlumoraProxySettings::ProxyPassPhrase(), true));
}

QString UnprotectPassword(const QString& Stored)
{
    // Any stored text gives some bytes, never an error; they are read back with the same local
    // 8-bit codec that encoded the password.
    return QString::fromLocal8Bit(
        DecryptWithPassphrase(Stored.toLocal8Bit(), TlumoraProxySettings::ProxyPassPhrase(), true));
}

} // namespace

TlumoraProxySettings::TlumoraProxySettings()
    : FDialog(std::make_unique<TfrmlumoraProxySettings>())
{
    // SettingsFolder may throw here; the dialog already made in the initializer is then freed by
    // its unique_ptr.
    FSettings = std::make_unique<TProfileIniFile>(
        SettingsFolder() + QDir::separator() + QStringLiteral("lumoraproxysettings.ini"));
    LoadSettings();
}

TlumoraProxySettings::~TlumoraProxySettings() = default;

QByteArray TlumoraProxySettings::ProxyPassPhrase()
{
    // GLINTPEN_PROXY_PASSPHRASE comes from the build; when it is empty the default phrase is used,
    // so values saved earlier stay readable.
    const QByteArray configured(GLINTPEN_PROXY_PASSPHRASE);
    return configured.isEmpty() ? QByteArray(DefaultPassPhrase) : configured;
}

QString TlumoraProxySettings::FileName() const
{
    return FSettings->FileName();
}

void TlumoraProxySettings::LoadSettings()
{
    FUseProxy = FSettings->ReadBool(Section, QStringLiteral("UseProxy"), false);
    FUseUserPassAuth = FSettings->ReadBool(Section, QStringLiteral("UseUserPassAuth"), false);
    FProxyHost = FSettings->ReadString(Section, QStringLiteral("ProxyHost"), QString());
    // Missing keys give no proxy, no authentication, an empty host and port 0.
    FProxyPort = FSettings->ReadInteger(Section, QStringLiteral("ProxyPort"), 0);
    FProxyUser = FSettings->ReadString(Section, QStringLiteral("ProxyUser"), QString());
    FProxyPass = UnprotectPassword(FSettings->ReadString(Section, QStringLiteral("ProxyPass"), QString()));
}

void TlumoraProxySettings::SaveSettings()
{
    FSettings->WriteBool(Section, QStringLiteral("UseProxy"), FUseProxy);
    FSettings->WriteBool(Section, QStringLiteral("UseUserPassAuth"), FUseUserPassAuth);
    FSettings->WriteString(Section, QStringLiteral("ProxyHost"), FProxyHost);
    FSettings->WriteInteger(Section, QStringLiteral("ProxyPort"), FProxyPort);
    FSettings->WriteString(Section, QStringLiteral("ProxyUser"), FProxyUser);
    // LoadSettings undoes this protection when the file is read back.
    FSettings->WriteString(Section, QStringLiteral("ProxyPass"), ProtectPassword(FProxyPass));
}

void TlumoraProxySettings::AssignHTTP(QNetworkAccessManager* Client)
{
    FHTTP = Client;
    // Applying at once means the client uses the current settings without a further call.
    ApplySettings();
}

void TlumoraProxySettings::ApplySettings()
{
    if (!FHTTP)
        return;
    if (!FUseProxy) {
        // An explicit NoProxy makes the client connect directly instead of using the application's
        // default proxy.
        FHTTP->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        return;
    }
    // Without authentication the proxy gets an empty user name and password.
    const bool auth = FUseUserPassAuth;
    // The port is cut to 16 bits, so for example 70000 becomes 4464.
    FHTTP->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, FProxyHost, quint16(FProxyPort),
        auth ? FProxyUser : QString(), auth ? FProxyPass : QString()));
}

void TlumoraProxySettings::ShowSettingsDialog()
{
    FDialog->SetUseProxy(FUseProxy);
    FDialog->SetUseUserPassAuth(FUseUserPassAuth);
    FDialog->SetProxyHost(FProxyHost);
    FDialog->SetProxyPort(FProxyPort);
    FDialog->SetProxyUser(FProxyUser);
    FDialog->SetProxyPass(FProxyPass);
    FDialog->SetLanguage(FLanguage);
    // The result of exec is ignored. A cancelled dialog keeps the values it was just given, so
    // reading them back restores the old values and saving rewrites them unchanged.
    FDialog->exec();

    FUseProxy = FDialog->UseProxy();
    FUseUserPassAuth = FDialog->UseUserPassAuth();
    FProxyHost = FDialog->ProxyHost();
    FProxyPort = FDialog->ProxyPort();
    FProxyUser = FDialog->ProxyUser();
    FProxyPass = FDialog->ProxyPass();
    try {
        // Saving comes before applying; when it fails, the return below skips ApplySettings, so
        // the fields hold the new values while the client keeps its previous proxy.
        SaveSettings();
    } catch (const EIniFileException&) {
        // Told here, once, in the dialog's language; the client keeps its proxy.
        const int language = TsiLangDispatcher::LanguageNumber(FLanguage);
        // The text comes from the dialog's string table, with the file path shown in native
        // separators.
        const QString text = FormatText(NamedString("TfrmlumoraProxySettings", "sCantSaveSettings", language),
                                        {QDir::toNativeSeparators(FileName())});
        QMessageBox box(QMessageBox::Warning, FDialog->windowTitle(), text, QMessageBox::Ok);
        box.exec();
        return;
    }
    ApplySettings();
}
