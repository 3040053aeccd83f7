#pragma once

#include "MLButton.h"
#include "OnlineUpdate.h"
#include "VTNodeTreeView.h"
#include "frmModuleChangeLog.h"
#include "frmOnlineUpdate.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

// What a run of the wizard showed.
struct WizardRun
{
    QStringList modules;  // caption|installed|new|installed state|new state
    QStringList updated;  // captions in the "new updates" list
    QStringList changes;  // "module: change line"
    QString finished;     // the finish page's text
    QString error;        // the error text
    TUpdateState state = usNone;
    bool sawUpdatesPage = false;
    int searchProgressAtEnd = -1;
};

// Plays the user: "Weiter >" on every page, the chosen way out on the updates
// page, "Beenden" on the finish page. The client runs its steps inside the
// clicks, so the driver acts from a timer that its local event loops serve.
class WizardDriver
{
public:
    enum class OnUpdates { Download, Cancel };

    WizardDriver(TOnlineUpdate& client, OnUpdates choice = OnUpdates::Download)
        : m_client(client), m_choice(choice)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(20);
    }

    // Runs Execute to its end.
    WizardRun run()
    {
        m_client.Execute();
        return m_run;
    }

    // Called once on the welcome page before "Weiter >".
    std::function<void(TfrmOnlineUpdate&)> onWelcome;
    // Called on the download page while the transfer runs.
    std::function<void(TfrmOnlineUpdate&)> onDownloadPage;

private:
    template <class W>
    static W* child(TfrmOnlineUpdate& w, const char* name) { return w.findChild<W*>(QString::fromLatin1(name)); }
    // Clicks after the tick has returned: a timer is not served again by the
    // event loops its own handler runs.
    void click(TfrmOnlineUpdate& w, const char* name)
    {
        m_busy = true;
        QPointer<TMLButton> button = child<TMLButton>(w, name);
        QTimer::singleShot(0, [this, button] {
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            m_busy = false;
        });
    }

    void tick()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::Yes)->click();
            return;
        }
        TfrmOnlineUpdate* w = m_client.Wizard();
        if (!w || !w->isVisible())
            return;
        if (w->ActivePage() == TfrmOnlineUpdate::tabDownloadFiles && onDownloadPage) {
            // The download runs inside the click on "Weiter >".
            auto act = std::move(onDownloadPage);
            onDownloadPage = nullptr;
            act(*w);
            return;
        }
        if (m_busy || QApplication::activeModalWidget() != w)
            return; // the wizard's own dialogs are the test's business
        switch (w->ActivePage()) {
        case TfrmOnlineUpdate::tabWelcome:
            if (onWelcome) {
                auto act = std::move(onWelcome);
                onWelcome = nullptr;
                act(*w);
                break;
            }
            click(*w, "btnNext");
            break;
        case TfrmOnlineUpdate::tabShowUpdates:
            if (!m_run.sawUpdatesPage)
                readModules(*w);
            click(*w, m_choice == OnUpdates::Download ? "btnNext" : "btnClose");
            break;
        case TfrmOnlineUpdate::tabFinished:
            if (child<TMLButton>(*w, "btnClose")->isEnabled() && w->CanClose()) {
                m_run.finished = child<QLabel>(*w, "lblFinished")->text();
                m_run.error = w->ErrorText();
                m_run.state = w->FinishState();
                click(*w, "btnClose");
            }
            break;
        default:
            break;
        }
    }

    void readModules(TfrmOnlineUpdate& w)
    {
        m_run.sawUpdatesPage = true;
        auto* list = child<QTreeWidget>(w, "lvModules");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << row->text(c);
            m_run.modules << cells.join('|');
        }
        auto* updated = child<QTreeWidget>(w, "lvUpdatedModules");
        for (int i = 0; i < updated->topLevelItemCount(); ++i)
            m_run.updated << updated->topLevelItem(i)->text(0);
        const QAbstractItemModel* log = w.ChangeLog()->Details()->model();
        for (int r = 0; r < log->rowCount(); ++r) {
            const QModelIndex module = log->index(r, 0);
            for (int c = 0; c < log->rowCount(module); ++c)
                m_run.changes << module.data().toString() + ": " + log->index(c, 0, module).data().toString();
        }
    }

    TOnlineUpdate& m_client;
    OnUpdates m_choice;
    QTimer m_timer;
    bool m_busy = false;
    WizardRun m_run;
};
