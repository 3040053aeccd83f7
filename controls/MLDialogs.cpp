#include "MLDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

namespace {

struct ButtonKind {
    TMsgDlgBtn button;
    QMessageBox::StandardButton standard; // NoButton: a button of our own
    int result;
};

// In the order of the set's bits.
constexpr ButtonKind ButtonKinds[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::NoButton, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbHelp, QMessageBox::Help, mrNone},
    {mbClose, QMessageBox::Close, mrClose},
};

// Notes a close of the box (its close box, Alt+F4) that no button caused.
class CloseWatcher : public QObject {
public:
    explicit CloseWatcher(QMessageBox& box, QAbstractButton* const& chosen)
        : m_box(box)
        , m_chosen(chosen)
    {
    }
    bool closed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_box && event->type() == QEvent::Close && !m_chosen) {
            closed = true;
            // Closing always ends the box, even without a button that could
            // stand for it; the event stays accepted, so the box hides.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMessageBox& m_box;
    QAbstractButton* const& m_chosen;
};

QMessageBox::Icon iconFor(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

QString titleFor(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QCoreApplication::translate("MLDialogs", "Warning");
    case mtError:
        return QCoreApplication::translate("MLDialogs", "Error");
    case mtInformation:
        return QCoreApplication::translate("MLDialogs", "Information");
    case mtConfirmation:
        return QCoreApplication::translate("MLDialogs", "Confirm");
    case mtCustom:
        break;
    }
    return QApplication::applicationDisplayName();
}

} // namespace

int MessageDialog(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int /*HelpCtx*/)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        throw EMessageDialogError(("Can call MessageDialog only in MainThread!\r\n" + Msg).toStdString());

    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(iconFor(DlgType), titleFor(DlgType), Msg, QMessageBox::NoButton, parent);

    QHash<QAbstractButton*, int> results;
    QAbstractButton* help = nullptr;
    for (const ButtonKind& kind : ButtonKinds) {
        if (!Buttons.Contains(kind.button))
            continue;
        QAbstractButton* button = kind.standard != QMessageBox::NoButton
            ? box.addButton(kind.standard)
            : box.addButton(QCoreApplication::translate("MLDialogs", "&All"), QMessageBox::YesRole);
        results.insert(button, kind.result);
        if (kind.button == mbHelp)
            help = button;
    }

    // Buttons stand in the order users of the program know (yes left of
    // no, OK left of cancel), whatever the desktop's convention.
    box.setStyleSheet(QStringLiteral("QDialogButtonBox { button-layout: %1; }").arg(int(QDialogButtonBox::WinLayout)));

    QAbstractButton* chosen = nullptr;
    QObject::connect(&box, &QMessageBox::buttonClicked, &box,
        [&chosen](QAbstractButton* button) { chosen = button; });
    CloseWatcher watcher(box, chosen);
    box.installEventFilter(&watcher);
    for (;;) {
        chosen = nullptr;
        box.exec();
        if (watcher.closed || !chosen)
            return mrCancel;
        // Help has nothing to show; its button leaves the question open.
        if (chosen != help)
            return results.value(chosen, mrCancel);
    }
}
