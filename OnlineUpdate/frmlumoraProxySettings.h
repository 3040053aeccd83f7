#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TfrmlumoraProxySettings;
}

// The dialog that edits the proxy settings. It works on its own copy of the
// values: OK takes what the controls show, Cancel and Escape leave the copy
// as it was handed in.
class TfrmlumoraProxySettings : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmlumoraProxySettings(QWidget* parent = nullptr);
    ~TfrmlumoraProxySettings() override;

    bool UseProxy() const { return FUseProxy; }
    void SetUseProxy(bool Value) { FUseProxy = Value; }
    bool UseUserPassAuth() const { return FUseUserPassAuth; }
    void SetUseUserPassAuth(bool Value) { FUseUserPassAuth = Value; }
    QString ProxyHost() const { return FProxyHost; }
    void SetProxyHost(const QString& Value) { FProxyHost = Value; }
    int ProxyPort() const { return FProxyPort; }
    void SetProxyPort(int Value) { FProxyPort = Value; }
    QString ProxyUser() const { return FProxyUser; }
    void SetProxyUser(const QString& Value) { FProxyUser = Value; }
    QString ProxyPass() const { return FProxyPass; }
    void SetProxyPass(const QString& Value) { FProxyPass = Value; }

    // "German" or "English" (any case); switches the texts at once.
    QString Language() const { return FLanguage; }
    void SetLanguage(const QString& Name);

    // The port text as a decimal number, 0 when it is not one.
    static int PortFromText(const QString& Text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void UpdateEnabling();
    void btnOkClick();
    void btnCancelClick();

    std::unique_ptr<Ui::TfrmlumoraProxySettings> ui;
    bool FUseProxy = false;
    bool FUseUserPassAuth = false;
    QString FProxyHost;
    int FProxyPort = 0;
    QString FProxyUser;
    QString FProxyPass;
    QString FLanguage;
};
