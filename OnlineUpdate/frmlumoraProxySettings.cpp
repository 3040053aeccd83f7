/*
 * Edits a private copy of the proxy values. The setters fill the fields, showing the dialog copies
 * them into the controls, and the two check boxes decide which controls are enabled. OK copies the
 * controls back into the fields and accepts. Only btnOkClick writes the fields, so Cancel, Escape
 * and closing the window all leave them as they were handed in. The fields must be set before the
 * dialog is shown, because FormShow reads them only then.
 */
#include "frmlumoraProxySettings.h"

#include "LanguageDispatcher.h"
#include "ui_frmlumoraProxySettings.h"

#include <QApplication>
#include <QShowEvent>

namespace {

constexpr char kWindow[] = "TfrmlumoraProxySettings";

} // namespace

TfrmlumoraProxySettings::TfrmlumoraProxySettings(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmlumoraProxySettings>())
{
    ui->setupUi(this);
    // Fixed to the size the form design gives, so the dialog cannot be resized.
    setFixedSize(size());
    // Both boxes lead to UpdateEnabling, so toggling either one works out the enabled state of
    // every dependent control again.
    connect(ui->chkUseProxy, &QCheckBox::toggled, this, &TfrmlumoraProxySettings::UpdateEnabling);
    connect(ui->chkUseUserPass, &QCheckBox::toggled, this, &TfrmlumoraProxySettings::UpdateEnabling);
    connect(ui->btnOk, &TMLButton::clicked, this, &TfrmlumoraProxySettings::btnOkClick);
    connect(ui->btnCancel, &TMLButton::clicked, this, &TfrmlumoraProxySettings::btnCancelClick);
}

TfrmlumoraProxySettings::~TfrmlumoraProxySettings() = default;

void TfrmlumoraProxySettings::SetLanguage(const QString& Name)
{
    // The name is kept as given; LanguageNumber maps it to the number TranslateForm uses.
    FLanguage = Name;
    // An unknown name keeps the German design texts.
    TranslateForm(this, kWindow, TsiLangDispatcher::LanguageNumber(Name));
}

int TfrmlumoraProxySettings::PortFromText(const QString& Text)
{
    bool ok = false;
    // Decimal only: "8080" gives 8080, while an empty text, "80a" or a value beyond int makes ok
    // false and gives 0.
    const int port = Text.toInt(&ok, 10);
    return ok ? port : 0;
}

void TfrmlumoraProxySettings::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; only the program's own show reloads the controls, so edits in progress are not
    // overwritten.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TfrmlumoraProxySettings::FormShow()
{
    // The picture follows the application icon, scaled to the label's size.
    ui->Image->setPixmap(QApplication::windowIcon().pixmap(ui->Image->size()));
    ui->chkUseProxy->setChecked(FUseProxy);
    ui->chkUseUserPass->setChecked(FUseUserPassAuth);
    ui->edtProxyHost->setText(FProxyHost);
    ui->edtProxyPort->setText(QString::number(FProxyPort));
    ui->edtUsername->setText(FProxyUser);
    ui->edtPassword->setText(FProxyPass);
    // Called last so the enabled states match the check boxes just loaded.
    UpdateEnabling();
}

void TfrmlumoraProxySettings::UpdateEnabling()
{
    const bool proxy = ui->chkUseProxy->isChecked();
    // The authentication controls need both boxes checked. chkUseUserPass keeps its check while it
    // is disabled, and OK stores it exactly as it shows.
    const bool auth = proxy && ui->chkUseUserPass->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(ui->Label1), static_cast<QWidget*>(ui->Label2),
             static_cast<QWidget*>(ui->edtProxyHost), static_cast<QWidget*>(ui->edtProxyPort),
             static_cast<QWidget*>(ui->chkUseUserPass)})
        widget->setEnabled(proxy);
    for (QWidget* widget : {static_cast<QWidget*>(ui->Label3), static_cast<QWidget*>(ui->Label4),
             static_cast<QWidget*>(ui->edtUsername), static_cast<QWidget*>(ui->edtPassword)})
        widget->setEnabled(auth);
}

void TfrmlumoraProxySettings::btnOkClick()
{
    FUseProxy = ui->chkUseProxy->isChecked();
    FUseUserPassAuth = ui->chkUseUserPass->isChecked();
    FProxyHost = ui->edtProxyHost->text();
    // A port text that is not a number is stored as 0.
    FProxyPort = PortFromText(ui->edtProxyPort->text());
    FProxyUser = ui->edtUsername->text();
    FProxyPass = ui->edtPassword->text();
    accept();
}

void TfrmlumoraProxySettings::btnCancelClick()
{
    reject();
}
