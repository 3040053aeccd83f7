/*
 * Drives TMLButton, sitting in a shown white window, with synthetic key, mouse, enter and shortcut
 * events and with screen grabs. ButtonWindow counts clicked signals, so a test checks both when a
 * click fires and how often. The tests cover auto-sizing, click timing for keys and mouse, the
 * drawing-state priority, when the frame is drawn, the embossed disabled caption and where the
 * image sits beside the caption. Before show(), setup calls such as captions, fonts and palettes
 * need no event loop; pixel checks go through pixels::grab after showAndSettle.
 */
#include "MLButton.h"
#include "Pixels.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcutEvent>

#include <memory>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

namespace {

// A window holding one button, shown, with a click counter.
struct ButtonWindow {
    // White window background, so a grab can tell pixels the button drew from the parent showing
    // through.
    QWidget window;
    TMLButton* button;
    // Counted through the clicked signal, so every path that clicks (key, mouse, shortcut) is seen
    // the same way.
    int clicks = 0;

    ButtonWindow()
    {
        window.setGeometry(100, 100, 300, 200);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        // The window is the parent and owns the button.
        button = new TMLButton(&window);
        button->move(20, 30);
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++clicks; });
    }

    void show()
    {
        // No pointer left over from an earlier test hovers the button.
        QCursor::setPos(0, 0);
        pixels::showAndSettle(window);
        // Activating the window lets setFocus take effect and lets hasFocus report true in the
        // tests.
        window.activateWindow();
        QApplication::processEvents();
    }
};

void sendKey(QWidget& widget, QEvent::Type type, int key, bool autoRepeat = false)
{
    // Space carries its own character and every other key sent here (Return, Enter) carries a
    // carriage return, as a real key event would.
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(&widget, &event);
}

void sendMouse(QWidget& widget, QEvent::Type type, const QPoint& at)
{
    // A release reports no button still held, while press and double click report the left button
    // down.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The global point is mapped from the local one, so code reading either position sees the same
    // spot.
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(Button, AutoSizeFitsCaption)
{
    ButtonWindow w;
    w.button->setCaption(QStringLiteral("Details"));
    w.show();
    const int textWidth = w.button->fontMetrics().horizontalAdvance(QStringLiteral("Details"));
    // Auto size is 30 plus the caption's advance plus 10 wide and 25 high; for a caption 40 px
    // wide that is 80x25.
    EXPECT_EQ(w.button->size(), QSize(30 + textWidth + 10, 25));

    w.button->setCaption(QString());
    // With no caption only the fixed 30x25 remains.
    EXPECT_EQ(w.button->size(), QSize(30, 25));
}

TEST(Button, AutoSizeWithImageListTakesImageSize)
{
    ButtonWindow w;
    TImageList images(QSize(16, 16));
    images.Add(QPixmap(16, 16));
    w.button->setImageList(&images);
    w.button->setImageIndex(0);
    w.show();
    // With an image list the size follows the image: 16x16 gives 22x22, six more each way, and the
    // caption rules no longer apply.
    EXPECT_EQ(w.button->size(), QSize(22, 22));
}

TEST(Button, AutoSizeRefusesOtherSizesFromCodeAndLayouts)
{
    ButtonWindow w;
    w.button->setCaption(QStringLiteral("OK"));
    w.show();
    const QSize autoSize = w.button->size();

    // While AutoSize is on, an explicit resize is undone.
    w.button->resize(100, 40);
    EXPECT_EQ(w.button->size(), autoSize);

    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* laidOut = new TMLButton;
    laidOut->setCaption(QStringLiteral("OK"));
    layout->addWidget(laidOut);
    // The layout offers a 400x100 row, yet the laid-out button keeps the same auto size as the
    // free one.
    row.resize(400, 100);
    pixels::showAndSettle(row);
    EXPECT_EQ(laidOut->size(), autoSize);

    // Only after AutoSize is turned off does a resize hold.
    w.button->setAutoSize(false);
    w.button->resize(100, 40);
    EXPECT_EQ(w.button->size(), QSize(100, 40));
}

TEST(Button, FormBoundsStandWhenFormSwitchesAutoSizeOff)
{
    // A form sets geometry, caption, then AutoSize false, before it is shown.
    ButtonWindow w;
    w.button->setGeometry(65, 110, 54, 25);
    w.button->setCaption(QStringLiteral("OK"));
    // Set through the property system, as a form loader does after geometry and caption; the
    // earlier bounds must survive it.
    w.button->setProperty("AutoSize", false);
    w.show();
    EXPECT_EQ(w.button->geometry(), QRect(65, 110, 54, 25));
}

TEST(Button, SpaceHeldDownClicksOnEveryRepeat)
{
    ButtonWindow w;
    w.show();
    w.button->setFocus();
    // The first press clicks at once; each of the three auto-repeats clicks again and the release
    // adds none, 1+3=4.
    sendKey(*w.button, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(w.clicks, 1);
    for (int i = 0; i < 3; ++i)
        sendKey(*w.button, QEvent::KeyPress, Qt::Key_Space, true);
    sendKey(*w.button, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(w.clicks, 4);
}

TEST(Button, EnterClicksOnKeyDown)
{
    ButtonWindow w;
    w.show();
    w.button->setFocus();
    // Return and keypad Enter each click on key down; the later release adds nothing.
    sendKey(*w.button, QEvent::KeyPress, Qt::Key_Return);
    sendKey(*w.button, QEvent::KeyPress, Qt::Key_Enter);
    EXPECT_EQ(w.clicks, 2);
    sendKey(*w.button, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(w.clicks, 2);
}

TEST(Button, DisabledButtonIgnoresSpaceAndEnter)
{
    ButtonWindow w;
    w.show();
    w.button->setFocus();
    // Focus is given first and the button disabled after, so the keys still arrive at a focused
    // widget.
    w.button->setEnabled(false);
    sendKey(*w.button, QEvent::KeyPress, Qt::Key_Space);
    sendKey(*w.button, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(w.clicks, 0);
}

TEST(Button, MouseClicksOnReleaseInsideAndOnlyOncePerDoubleClick)
{
    ButtonWindow w;
    w.button->setCaption(QStringLiteral("Next"));
    w.show();
    int doubleClicks = 0;
    QObject::connect(w.button, &TMLButton::DblClick, [&] { ++doubleClicks; });
    const QPoint inside(5, 5);

    sendMouse(*w.button, QEvent::MouseButtonPress, inside);
    // A press alone does not click.
    EXPECT_EQ(w.clicks, 0);
    sendMouse(*w.button, QEvent::MouseButtonRelease, inside);
    EXPECT_EQ(w.clicks, 1);

    sendMouse(*w.button, QEvent::MouseButtonPress, inside);
    // A release outside the button, at (-20,-20), cancels the click.
    sendMouse(*w.button, QEvent::MouseButtonRelease, QPoint(-20, -20));
    EXPECT_EQ(w.clicks, 1);

    // Qt reports a double click as press, release, double click, release; only the first release
    // clicks, and DblClick fires once.
    sendMouse(*w.button, QEvent::MouseButtonPress, inside);
    sendMouse(*w.button, QEvent::MouseButtonRelease, inside);
    sendMouse(*w.button, QEvent::MouseButtonDblClick, inside);
    sendMouse(*w.button, QEvent::MouseButtonRelease, inside);
    EXPECT_EQ(w.clicks, 2);
    EXPECT_EQ(doubleClicks, 1);
}

TEST(Button, AcceleratorOfCaptionClicks)
{
    ButtonWindow w;
    w.button->setCaption(QStringLiteral("&Details"));
    w.show();
    // The shortcut is the mnemonic taken from the ampersand in the caption.
    EXPECT_EQ(w.button->shortcut(), QKeySequence::mnemonic(QStringLiteral("&Details")));

    // Delivered as Qt would deliver a matched shortcut; it must both click and move focus to the
    // button.
    QShortcutEvent event(w.button->shortcut(), 0);
    QApplication::sendEvent(w.button, &event);
    EXPECT_EQ(w.clicks, 1);
    EXPECT_TRUE(w.button->hasFocus());
}

TEST(Button, ClickPopUpOpensBelowBottomLeftCorner)
{
    ButtonWindow w;
    QMenu menu(QStringLiteral("Proxy"));
    menu.addAction(QStringLiteral("Settings"));
    w.button->setClickPopUp(&menu);
    w.show();
    // The caption is taken from the pop-up menu's title.
    EXPECT_EQ(w.button->Caption(), QStringLiteral("Proxy"));

    // Space clicks, and the same click opens the menu at the bottom-left corner mapped to screen
    // coordinates.
    sendKey(*w.button, QEvent::KeyPress, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(w.clicks, 1);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), w.button->mapToGlobal(QPoint(0, w.button->height())));
    // Closed so the menu does not stay open into later tests.
    menu.close();
}

TEST(Button, StateOrderDisabledPressedHotDefaultNormal)
{
    using State = TMLButton::DrawingState;
    ButtonWindow w;
    w.show();
    // Each step adds a condition, and the state shows the highest one: Disabled, Pressed, Hot,
    // Default, Normal. Having focus gives Default.
    w.button->clearFocus();
    EXPECT_EQ(w.button->State(), State::Normal);

    w.button->setFocus();
    EXPECT_EQ(w.button->State(), State::Default);

    QCursor::setPos(w.button->mapToGlobal(QPoint(3, 3)));
    // The cursor is placed too, so a hover check against the real pointer agrees with the enter
    // event.
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(w.button->mapToGlobal(QPoint(3, 3))));
    QApplication::sendEvent(w.button, &enter);
    EXPECT_EQ(w.button->State(), State::Hot);

    sendMouse(*w.button, QEvent::MouseButtonPress, QPoint(3, 3));
    EXPECT_EQ(w.button->State(), State::Pressed);

    // With DrawMouse off, hover and press no longer count and the state falls back to Default.
    w.button->setDrawMouse(false);
    EXPECT_EQ(w.button->State(), State::Default);
    w.button->setDrawMouse(true);

    w.button->setEnabled(false);
    EXPECT_EQ(w.button->State(), State::Disabled);
}

TEST(Button, FrameOnlyWhenShowBoarderOrHotWithMouseOverBoarder)
{
    ButtonWindow w;
    w.show();
    // Cuts the button's rectangle out of the window grab; all white means the button drew nothing
    // of its own.
    const auto buttonShowsOnlyParent = [&] {
        const QImage image = pixels::grab(w.window).copy(w.button->geometry());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (pixels::at(image, x, y) != QColor(Qt::white))
                    return false;
        return true;
    };
    w.button->clearFocus();
    // ShowBoarder is on by default, so even a button with no focus draws a frame.
    EXPECT_FALSE(buttonShowsOnlyParent());

    w.button->setShowBoarder(false);
    EXPECT_TRUE(buttonShowsOnlyParent());

    QCursor::setPos(w.button->mapToGlobal(QPoint(3, 3)));
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(w.button->mapToGlobal(QPoint(3, 3))));
    QApplication::sendEvent(w.button, &enter);
    // While hot, a frame is drawn even with ShowBoarder off, as long as MouseOverBoarder is on.
    EXPECT_FALSE(buttonShowsOnlyParent());

    w.button->setMouseOverBoarder(false);
    EXPECT_TRUE(buttonShowsOnlyParent());
}

TEST(Button, DisabledCaptionIsEmbossed)
{
    ButtonWindow w;
    QFont font = w.button->font();
    // A large font without antialiasing keeps the glyph pixels exactly pure red or pure blue, so
    // they can be matched.
    font.setPixelSize(20);
    font.setStyleStrategy(QFont::NoAntialias);
    w.button->setFont(font);
    QPalette palette = w.button->palette();
    // Light is the emboss highlight and the disabled ButtonText is the caption itself, each in a
    // colour nothing else uses.
    palette.setColor(QPalette::Light, QColor(255, 0, 0));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0, 0, 255));
    w.button->setPalette(palette);
    w.button->setShowBoarder(false);
    w.button->setCaption(QStringLiteral("HH"));
    w.button->setEnabled(false);
    w.show();

    const QImage image = pixels::grab(w.window).copy(w.button->geometry());
    QRect red;
    QRect blue;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = pixels::at(image, x, y);
            if (c == QColor(255, 0, 0))
                red |= QRect(x, y, 1, 1);
            else if (c == QColor(0, 0, 255))
                blue |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(blue.isEmpty());
    ASSERT_FALSE(red.isEmpty());
    // The highlight copy is drawn one pixel right of and one pixel below the caption.
    EXPECT_EQ(red.right(), blue.right() + 1);
    EXPECT_EQ(red.bottom(), blue.bottom() + 1);
}

TEST(Button, ImageStandsOnTheLayoutSideOfTheCaption)
{
    ButtonWindow w;
    TImageList images(QSize(16, 16));
    QPixmap red(16, 16);
    red.fill(QColor(255, 0, 0));
    images.Add(red);
    w.button->setImageList(&images);
    w.button->setImageIndex(0);
    w.button->setShowBoarder(false);
    w.button->setCaption(QStringLiteral("HH"));
    // AutoSize off with a 120x30 size leaves room beside the caption, so its placement shows.
    w.button->setAutoSize(false);
    w.button->resize(120, 30);
    w.show();
    // Without focus the button is in the Normal state.
    w.button->clearFocus();

    const auto boxes = [&] {
        const QImage image = pixels::grab(w.window).copy(w.button->geometry());
        QRect imageBox;
        QRect textBox;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = pixels::at(image, x, y);
                // The image is pure red and the background white, so any other pixel belongs to
                // the caption.
                if (c == QColor(255, 0, 0))
                    imageBox |= QRect(x, y, 1, 1);
                else if (c != QColor(Qt::white))
                    textBox |= QRect(x, y, 1, 1);
            }
        return std::pair(imageBox, textBox);
    };

    auto [imageBox, textBox] = boxes();
    ASSERT_EQ(imageBox.size(), QSize(16, 16));
    EXPECT_LT(imageBox.right(), textBox.left());
    // The image is centred in the 30-pixel height, within one pixel of row 15.
    EXPECT_NEAR(imageBox.center().y(), 15, 1);

    w.button->setLayout(TMLButton::blGlyphRight);
    std::tie(imageBox, textBox) = boxes();
    ASSERT_EQ(imageBox.size(), QSize(16, 16));
    EXPECT_GT(imageBox.left(), textBox.right());

    w.button->setEnabled(false);
    std::tie(imageBox, textBox) = boxes();
    // No pure red pixel is left once the button is disabled, so the image is not drawn in its own
    // colours.
    EXPECT_TRUE(imageBox.isEmpty());
}
