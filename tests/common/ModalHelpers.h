#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <vector>

// The test's stand-in for the user's hands on dialogs shown with exec(): the
// code under test waits in the dialog's loop while these act on it.

// Runs the action once on the next visible modal window of type W.
template <class W>
void OnModal(std::function<void(W&)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(*window);
    });
    poll->start();
}

// Answers every message box with OK for as long as it lives, noting what each said.
class MessageBoxCollector {
public:
    struct Box {
        QString title;
        QString text;
    };

    MessageBoxCollector()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back({box->windowTitle(), box->text()});
                box->button(QMessageBox::Ok)->click();
            }
        });
        m_timer.start(20);
    }

    QStringList texts() const
    {
        QStringList all;
        for (const Box& box : boxes)
            all << box.text;
        return all;
    }

    std::vector<Box> boxes;

private:
    QTimer m_timer;
};
