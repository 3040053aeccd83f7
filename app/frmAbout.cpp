#include "frmAbout.h"

#include "FixedDialog.h"
#include "LanguageDispatcher.h"
#include "ui_frmAbout.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QUrl>

// Cleared by the destructor only while it still points at this dialog.
TfrmAbout* frmAbout = nullptr;

namespace {

constexpr char kWindow[] = "TfrmAbout";
constexpr QSize kClientSize{536, 259};

} // namespace

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      m_ui(std::make_unique<Ui::TfrmAbout>())
{
    Q_INIT_RESOURCE(dialogs);
    m_ui->setupUi(this);
    PrepareFixedDialog(*this, kClientSize);
    connect(m_ui->OKButton, &TMLButton::clicked, this, &TfrmAbout::OKButtonClick);
    // Translation runs last, after every widget from the form exists.
    TranslateForm(this, kWindow);
}

TfrmAbout::~TfrmAbout()
{
    if (frmAbout == this)
        frmAbout = nullptr;
}

void TfrmAbout::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TfrmAbout::FormShow()
{
    m_ui->lblVersion->setText(QStringLiteral("Version: ") + GetVersionText());
}

void TfrmAbout::CopyrightClick()
{
    // A page that cannot be opened is not reported.
    QDesktopServices::openUrl(QUrl(QStringLiteral(GLINTPEN_WEBSITE_URL)));
}

void TfrmAbout::OKButtonClick()
{
    accept();
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (watched == m_ui->Copyright && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The click counts only if the button is released inside the label, so pressing and
        // dragging off it cancels.
        if (mouse->button() == Qt::LeftButton && m_ui->Copyright->rect().contains(mouse->position().toPoint()))
            CopyrightClick();
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        TranslateForm(this, kWindow);
        // The table holds the bare label; the line always names the version.
        FormShow();
    }
    QDialog::changeEvent(event);
}

QString VersionText(const QString& fullVersion)
{
    const QStringList parts = fullVersion.split(QLatin1Char('.'));
    QStringList shown;
    for (int i = 0; i < 3; ++i)
        shown << QString::number(i < parts.size() ? parts[i].toUInt() : 0u);
    return shown.join(QLatin1Char('.'));
}

QString GetVersionText()
{
    return VersionText(QStringLiteral(GLINTPEN_VERSION));
}
