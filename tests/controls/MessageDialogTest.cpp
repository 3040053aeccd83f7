/*
 * Tests MessageDialog, which shows a modal QMessageBox for a set of TMsgDlgButtons and returns a
 * modal result. The tests check that it throws on a worker thread, keeps Yes left of No even when
 * the style orders the buttons otherwise, maps each button to its mr value, turns a plain close
 * into mrCancel and stays open after Help. Because MessageDialog blocks, askAndAnswer drives it: a
 * polling timer finds the box once it is the visible active modal widget and runs the test's
 * callback on it exactly once.
 */
#include "MLDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>

#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Runs `answer` on the message box once it is up, then returns what
// MessageDialog returned.
int askAndAnswer(TMsgDlgButtons buttons, std::function<void(QMessageBox&)> answer)
{
    // Guards the callback. After the click the box can stay the visible active modal widget for
    // another tick, and a second run would click again.
    bool answered = false;
    // The timer fires every 10 ms inside MessageDialog's modal event loop. It lives on this stack
    // frame, so it stops once the function returns.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || answered)
            return;
        answered = true;
        answer(*box);
    });
    poll.start();
    // This call blocks in the dialog's own event loop until the callback closes the box.
    const int result = MessageDialog(QStringLiteral("Really cancel the update?"), mtConfirmation, buttons, 0);
    // Fails when MessageDialog returned before the timer ever saw a visible box.
    EXPECT_TRUE(answered);
    return result;
}

// Finds a button that has no StandardButton to look it up by, such as "&All", by its text instead.
// Returns null when no button matches.
QAbstractButton* buttonWithText(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

// A desktop whose convention puts yes to the right of no.
class GnomeOrderStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Only the dialog button layout hint is changed; every other hint goes to the wrapped style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
        QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::GnomeLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// The call runs on a std::thread and must throw EMessageDialogError, whose text is the fixed
// prefix, CRLF, then the question. processEvents afterwards gives any box wrongly queued for the
// main thread a chance to appear before the test checks that none is modal.
TEST(MessageDialog, RefusesWorkerThreadsWithoutShowingAnything)
{
    std::string message;
    bool thrown = false;
    std::thread worker([&] {
        try {
            MessageDialog(QStringLiteral("Really cancel the update?"), mtConfirmation, {mbYes, mbNo}, 0);
        } catch (const EMessageDialogError& error) {
            thrown = true;
            message = error.what();
        }
    });
    worker.join();
    EXPECT_TRUE(thrown);
    EXPECT_EQ(message, "Can call MessageDialog only in MainThread!\r\nReally cancel the update?");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(MessageDialog, YesNoShowsYesLeftOfNoAndReturnsTheirResults)
{
    const auto click = [](QMessageBox::StandardButton which) {
        return [which](QMessageBox& box) {
            EXPECT_EQ(box.buttons().size(), 2);
            QAbstractButton* yes = box.button(QMessageBox::Yes);
            QAbstractButton* no = box.button(QMessageBox::No);
            ASSERT_TRUE(yes && no);
            // Compares the global x of each button's origin, so the order is checked on screen
            // whatever the buttons' parents are.
            EXPECT_LT(yes->mapToGlobal(QPoint(0, 0)).x(), no->mapToGlobal(QPoint(0, 0)).x());
            box.button(which)->click();
        };
    };
    EXPECT_EQ(askAndAnswer({mbYes, mbNo}, click(QMessageBox::Yes)), mrYes);
    EXPECT_EQ(askAndAnswer({mbYes, mbNo}, click(QMessageBox::No)), mrNo);
    // Closing the box with neither button still gives mrCancel, even though no Cancel button was
    // offered.
    EXPECT_EQ(askAndAnswer({mbYes, mbNo}, [](QMessageBox& box) { box.close(); }), mrCancel);
}

TEST(MessageDialog, YesStaysLeftOfNoOnDesktopsOrderingThemOtherwise)
{
    const QString styleName = QApplication::style()->name();
    // QApplication takes ownership of the style. The proxy wraps a fresh copy of the current
    // style, so only the button order differs. The plain style is set back afterwards so later
    // tests see the usual layout.
    QApplication::setStyle(new GnomeOrderStyle(QStyleFactory::create(styleName)));
    bool yesLeft = false;
    askAndAnswer({mbYes, mbNo}, [&](QMessageBox& box) {
        yesLeft = box.button(QMessageBox::Yes)->mapToGlobal(QPoint(0, 0)).x()
            < box.button(QMessageBox::No)->mapToGlobal(QPoint(0, 0)).x();
        box.button(QMessageBox::Yes)->click();
    });
    QApplication::setStyle(QStyleFactory::create(styleName));
    EXPECT_TRUE(yesLeft);
}

TEST(MessageDialog, EveryButtonReturnsItsModalResult)
{
    const struct {
        TMsgDlgBtn button;
        QMessageBox::StandardButton standard;
        int result;
    } cases[] = {
        {mbOK, QMessageBox::Ok, mrOk},
        {mbCancel, QMessageBox::Cancel, mrCancel},
        {mbAbort, QMessageBox::Abort, mrAbort},
        {mbRetry, QMessageBox::Retry, mrRetry},
        {mbIgnore, QMessageBox::Ignore, mrIgnore},
        {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
        {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
        {mbClose, QMessageBox::Close, mrClose},
    };
    // Every button, mbAll included, is offered in each box, so each result is checked while all
    // the other buttons are present as well.
    const TMsgDlgButtons all {mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbClose};
    for (const auto& c : cases) {
        const int result = askAndAnswer(all, [&](QMessageBox& box) { box.button(c.standard)->click(); });
        EXPECT_EQ(result, c.result) << int(c.button);
    }
    // mbAll has no standard button of its own, so it is clicked by its text.
    EXPECT_EQ(askAndAnswer(all, [](QMessageBox& box) { buttonWithText(box, QStringLiteral("&All"))->click(); }), mrAll);
}

TEST(MessageDialog, ClosingWithoutAnyCancelLikeButtonStillGivesCancel)
{
    // The set has neither Cancel nor No, yet a plain close still yields mrCancel.
    EXPECT_EQ(askAndAnswer({mbYes, mbAll}, [](QMessageBox& box) { box.close(); }), mrCancel);
}

TEST(MessageDialog, HelpLeavesTheQuestionOpen)
{
    const int result = askAndAnswer({mbOK, mbHelp}, [](QMessageBox& box) {
        box.button(QMessageBox::Help)->click();
        // The OK click is queued to run after the Help click has been handled, inside the modal
        // loop that is still running. The mrOk result therefore shows that Help did not end the
        // dialog.
        QTimer::singleShot(0, [&box] { box.button(QMessageBox::Ok)->click(); });
    });
    EXPECT_EQ(result, mrOk);
}
