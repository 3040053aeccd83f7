#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

// Runs an action on the next modal dialog that opens (the test's stand-in for
// the user's hands), while the code under test waits in the dialog's loop.
template <typename Dialog>
void onNextModal(std::function<void(Dialog*)> action)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start(10);
}
