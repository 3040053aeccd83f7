#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The test's stand-in for the user's hands on dialogs shown with exec(): the
// code under test waits in the dialog's loop while these act on it.

// How long a test waits for a modal window before it fails.
constexpr std::chrono::seconds kModalTimeout{20};

// Runs the action once on the next visible modal window of type W. When none
// comes within kModalTimeout, or the test ends first, the test fails and the
// action is dropped, so it can never act on a later test's window.
template <class W>
void OnModal(std::function<void(W&)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    const auto deadline = std::chrono::steady_clock::now() + kModalTimeout;
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()
        ? testing::UnitTest::GetInstance()->current_test_info()->name() : "";
    QObject::connect(poll, &QTimer::timeout, [poll, action, deadline, test] {
        const testing::TestInfo* now = testing::UnitTest::GetInstance()->current_test_info();
        if (!now || now->name() != test) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "the modal window " << W::staticMetaObject.className() << " awaited by " << test
                          << " never came";
            return;
        }
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) {
            if (std::chrono::steady_clock::now() > deadline) {
                poll->stop();
                poll->deleteLater();
                ADD_FAILURE() << "no modal window " << W::staticMetaObject.className() << " within "
                              << kModalTimeout.count() << " s";
            }
            return;
        }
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
