/*
 * Implements the kit's push button on QAbstractButton. It keeps its own hover, left-button and
 * focus flags and folds them into a DrawingState, which paintEvent turns into style options and a
 * glyph layout. Caption, image list and image index changes all go through GlyphChanged, which
 * copies the caption into text() for the mnemonic and, once the widget is polished and AutoSize is
 * on, fixes the size. Clicks come from a left release inside the button, from each Space or Enter
 * key-down, or from an unambiguous shortcut. Each of them goes through Click, which may then pop
 * up ClickPopUp.
 */
#include "MLButton.h"

#include "KitColors.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace {

// Gap between image and caption, used only when both are drawn.
constexpr int GlyphSpacing = 4;
// Room around an image and beside the caption when sizing.
constexpr int ImagePadding = 6;
// Added once to the caption's text width when auto-sizing.
constexpr int CaptionPadding = 10;

// Both key handlers use this test, so the press and the release of a click key are both consumed
// here.
bool isClickKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TMLButton::TMLButton(QWidget* parent)
    : QAbstractButton(parent)
    , m_color(colorFromTColor(KitColors::ButtonColor))
{
    // StrongFocus lets Tab and mouse clicks give the button focus, and Click and the Shortcut
    // handler test the focus policy before acting.
    setFocusPolicy(Qt::StrongFocus);
    // Every mouse move repaints: hot follows the cursor.
    setMouseTracking(true);
    // The plain size stands until polishing, when AdjustSize may replace it with the auto-size
    // bounds.
    resize(PlainWidth, PlainHeight);
}

QString TMLButton::Caption() const
{
    return m_clickPopUp ? m_clickPopUp->title() : m_caption;
}

void TMLButton::setCaption(const QString& caption)
{
    m_caption = caption;
    GlyphChanged();
}

QString TMLButton::CaptionToDraw() const
{
    // With ShowCaption off, the caption still gives the mnemonic through text() but adds no width
    // and is not painted.
    return m_showCaption ? Caption() : QString();
}

void TMLButton::setAutoSize(bool autoSize)
{
    // Turning AutoSize off lifts the fixed limits but keeps the current size.
    m_autoSize = autoSize;
    if (m_autoSize)
        AdjustSize();
    else
        ReleaseSize();
}

void TMLButton::setShowBoarder(bool show)
{
    m_showBoarder = show;
    update();
}

void TMLButton::setIconLeft(bool iconLeft)
{
    m_iconLeft = iconLeft;
    update();
}

void TMLButton::setImageList(TImageList* images)
{
    // Drops the old list's Changed connection, so a list that is no longer set stops re-sizing
    // this button.
    if (m_imageList)
        disconnect(m_imageList, nullptr, this, nullptr);
    m_imageList = images;
    if (m_imageList)
        connect(m_imageList, &TImageList::Changed, this, &TMLButton::GlyphChanged);
    GlyphChanged();
}

void TMLButton::setImageIndex(int index)
{
    m_imageIndex = index;
    GlyphChanged();
}

void TMLButton::setClickPopUp(QMenu* menu)
{
    // Removes the destroyed handler of the previous menu, so its later deletion cannot clear the
    // new one.
    if (m_clickPopUp)
        disconnect(m_clickPopUp, nullptr, this, nullptr);
    m_clickPopUp = menu;
    // The menu's title is the caption while the menu lives; keep the
    // mnemonic in step. A menu being destroyed is only a QObject by now, so
    // it is dropped before the caption is asked for.
    if (m_clickPopUp)
        connect(m_clickPopUp, &QObject::destroyed, this, [this] {
            m_clickPopUp = nullptr;
            setText(Caption());
        });
    setText(Caption());
    update();
}

void TMLButton::GlyphChanged()
{
    // The caption carries the mnemonic (&x) that clicks the button.
    setText(Caption());
    // AdjustSize does nothing before polish or with AutoSize off, but updateGeometry still tells
    // layouts about the new sizeHint.
    AdjustSize();
    updateGeometry();
    update();
}

QSize TMLButton::AutoSizeBounds() const
{
    // Example: a 16x16 list and a caption 40 pixels wide give 22x22, then a width of 22+40+10 =
    // 72, so 72x22. With neither, the size is 30x25.
    QSize size(PlainWidth, PlainHeight);
    // Having a list replaces the plain size even when ImageIndex is -1 and no image is drawn.
    if (m_imageList)
        size = m_imageList->Size() + QSize(ImagePadding, ImagePadding);
    const QString caption = CaptionToDraw();
    if (!caption.isEmpty())
        size.rwidth() += fontMetrics().horizontalAdvance(caption) + CaptionPadding;
    return size;
}

void TMLButton::AdjustSize()
{
    // Sizing waits until the button is set up (all its properties applied),
    // so a form's own bounds stand when it switches AutoSize off.
    if (!m_autoSize || !m_polished)
        return;
    const QSize size = AutoSizeBounds();
    // The limits are the refusal of every other size while AutoSize is on.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Without the reset above, resize would be clamped to the old fixed size, so a growing caption
    // could never widen the button.
    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);
}

void TMLButton::ReleaseSize()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QSize TMLButton::sizeHint() const
{
    return AutoSizeBounds();
}

QSize TMLButton::minimumSizeHint() const
{
    // Without AutoSize the hint is an invalid size, which leaves layouts free to shrink the
    // button.
    return m_autoSize ? sizeHint() : QSize();
}

bool TMLButton::IsHot() const
{
    // The enter/leave flag and the current cursor position must both agree, so a stale flag alone
    // does not draw the hot look.
    return m_mouseInside && rect().contains(mapFromGlobal(QCursor::pos()));
}

TMLButton::DrawingState TMLButton::State() const
{
    // The order of the tests decides precedence: disabled over pressed, pressed over hot, hot over
    // focus. DrawMouse off skips pressed and hot, so mouse activity never changes the look.
    if (!isEnabled())
        return DrawingState::Disabled;
    if (m_leftButtonDown && m_drawMouse)
        return DrawingState::Pressed;
    if (IsHot() && m_drawMouse)
        return DrawingState::Hot;
    if (hasFocus())
        return DrawingState::Default;
    return DrawingState::Normal;
}

void TMLButton::Click()
{
    // The focus moves to the button before any clicked handler runs.
    if (isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::OtherFocusReason);
    // The QPointer turns null if a handler deletes the button, which guards the popup below.
    QPointer<TMLButton> self(this);
    emit clicked(isChecked());
    // A click handler may have closed the form and deleted the button.
    if (!self)
        return;
    if (m_clickPopUp)
        m_clickPopUp->popup(mapToGlobal(QPoint(0, height())));
}

bool TMLButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish: {
        const bool handled = QAbstractButton::event(event);
        // Set only after the base polish, so AdjustSize first runs once the properties are in
        // place and the style is applied.
        m_polished = true;
        AdjustSize();
        return handled;
    }
    case QEvent::Shortcut:
        // The caption's accelerator clicks the button when it can take the
        // focus; an accelerator shared by several controls only moves the
        // focus, as Qt does.
        if (!static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            if (isEnabled() && focusPolicy() != Qt::NoFocus)
                Click();
            // Consumed even when the button is disabled or cannot take the focus, so a disabled
            // button's shortcut does nothing.
            return true;
        }
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void TMLButton::keyPressEvent(QKeyEvent* event)
{
    // Every key-down clicks, so the keyboard's auto-repeat repeats the click.
    if (isClickKey(event->key())) {
        event->accept();
        Click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TMLButton::keyReleaseEvent(QKeyEvent* event)
{
    // The press already clicked, so the release of the same key is consumed and goes no further.
    if (isClickKey(event->key())) {
        event->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

void TMLButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A press only arms the click; it fires on release.
    m_leftButtonDown = true;
    m_clickOnRelease = true;
    update();
}

void TMLButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The second press of a double click does not click again.
    m_leftButtonDown = true;
    m_clickOnRelease = false;
    update();
    emit DblClick();
}

void TMLButton::mouseMoveEvent(QMouseEvent*)
{
    // Repaints on every move, because IsHot reads the live cursor position.
    update();
}

void TMLButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Clicks only when this press armed it and the release lies inside, so dragging off before
    // release cancels. The second release of a double click does not click.
    const bool click = m_clickOnRelease && rect().contains(event->position().toPoint());
    // The flags are reset before Click, so handlers and the repaint see the button unpressed.
    m_leftButtonDown = false;
    m_clickOnRelease = false;
    update();
    if (click)
        Click();
}

void TMLButton::enterEvent(QEnterEvent* event)
{
    m_mouseInside = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TMLButton::leaveEvent(QEvent* event)
{
    m_mouseInside = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TMLButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A press in progress when the enabled state changes is no longer drawn pressed.
        m_leftButtonDown = false;
        update();
    }
    QAbstractButton::changeEvent(event);
}

QPixmap TMLButton::Image() const
{
    // No list or a negative index gives a null pixmap, which DrawGlyph treats as no image.
    if (!m_imageList || m_imageIndex < 0)
        return {};
    return m_imageList->Pixmap(m_imageIndex);
}

void TMLButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const DrawingState state = State();
    const QRect r = rect();

    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = r;
    // Clears the bits that initFrom may have set from the widget, so only DrawingState decides
    // them.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On | QStyle::State_HasFocus);
    switch (state) {
    case DrawingState::Disabled:
        option.state &= ~QStyle::State_Enabled;
        option.state |= QStyle::State_Raised;
        break;
    case DrawingState::Pressed:
        option.state |= QStyle::State_Sunken;
        break;
    case DrawingState::Hot:
        option.state |= QStyle::State_MouseOver | QStyle::State_Raised;
        break;
    case DrawingState::Default:
        option.state |= QStyle::State_Raised | QStyle::State_HasFocus;
        // Having the focus alone draws the button as the default button.
        option.features |= QStyleOptionButton::DefaultButton;
        break;
    case DrawingState::Normal:
        option.state |= QStyle::State_Raised;
        break;
    }
    option.palette.setCurrentColorGroup(state == DrawingState::Disabled ? QPalette::Disabled : QPalette::Active);
    const QColor fontColor = option.palette.color(QPalette::ButtonText);

    // A borderless button still shows its panel while hot when MouseOverBoarder is set.
    if (m_showBoarder || (m_mouseOverBoarder && state == DrawingState::Hot))
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);

    QPoint offset;
    if (state == DrawingState::Pressed) {
        // While pressed, the glyph moves by the style's button shift.
        offset = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }

    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const QRect inner = r.adjusted(border, border, -border, -border);
    painter.save();
    // Clipping to the frame's inner rectangle keeps the glyph off the border.
    painter.setClipRect(inner);
    DrawGlyph(painter, inner, offset, state, fontColor);
    painter.restore();

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TMLButton::DrawGlyph(QPainter& painter, const QRect& client, const QPoint& offset,
    DrawingState state, const QColor& fontColor) const
{
    const QString caption = CaptionToDraw();
    // Mnemonic underlines show only where the style asks for them.
    const int textFlags = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)
        ? Qt::TextShowMnemonic
        : Qt::TextHideMnemonic;
    const QPixmap image = Image();
    // Uses the list's nominal size rather than the pixmap's, so every index lays out the same.
    const QSize imageSize = image.isNull() ? QSize(0, 0) : m_imageList->Size();
    const QSize textSize = caption.isEmpty() ? QSize(0, 0) : fontMetrics().size(textFlags, caption);
    const int spacing = caption.isEmpty() || image.isNull() ? 0 : GlyphSpacing;
    const int W = client.width();
    const int H = client.height();

    // Image, spacing and caption are centred together along the layout
    // axis and each centred across it.
    QPoint imagePos;
    QPoint textPos;
    if (m_layout == blGlyphLeft || m_layout == blGlyphRight) {
        // Example: a width of 100 with a 16-pixel image, 4 spacing and 40 text gives a margin of
        // (100-60)/2 = 20. The image goes at x 20 and the text at x 40. For blGlyphRight the image
        // goes at 100-20-16 = 64 and the text at 64-4-40 = 20.
        const int margin = (W - (imageSize.width() + spacing + textSize.width())) / 2;
        imagePos.setY((H - imageSize.height()) / 2);
        // The -1 raises the text one pixel when the leftover height is even: H 24 and text 16 give
        // 3, not 4.
        textPos.setY((H - textSize.height() - 1) / 2);
        if (m_layout == blGlyphLeft) {
            imagePos.setX(margin);
            textPos.setX(margin + imageSize.width() + spacing);
        } else {
            imagePos.setX(W - margin - imageSize.width());
            textPos.setX(imagePos.x() - spacing - textSize.width());
        }
    } else {
        // Any layout other than left or right, including blGlyphBottom, stacks the parts
        // vertically.
        const int margin = (H - (imageSize.height() + spacing + textSize.height())) / 2;
        imagePos.setX((W - imageSize.width()) / 2);
        textPos.setX((W - textSize.width()) / 2);
        if (m_layout == blGlyphTop) {
            imagePos.setY(margin);
            textPos.setY(margin + imageSize.height() + spacing);
        } else {
            imagePos.setY(H - margin - imageSize.height());
            textPos.setY(imagePos.y() - spacing - textSize.height());
        }
    }
    const QPoint origin = client.topLeft() + offset;

    if (!image.isNull()) {
        QPixmap shown = image;
        if (state == DrawingState::Disabled) {
            QStyleOption option;
            option.initFrom(this);
            // The disabled image is generated by the style from the normal one.
            shown = style()->generatedIconPixmap(QIcon::Disabled, image, &option);
        }
        painter.drawPixmap(origin + imagePos, shown);
    }

    if (caption.isEmpty())
        return;
    const QRect textRect(origin + textPos, textSize);
    const int flags = Qt::AlignCenter | textFlags;
    if (state == DrawingState::Disabled) {
        // Embossed: a highlight copy one pixel down and right, then the text.
        painter.setPen(palette().color(QPalette::Active, QPalette::Light));
        painter.drawText(textRect.translated(1, 1), flags, caption);
    }
    // The caption itself takes the ButtonText colour of the group chosen for the state.
    painter.setPen(fontColor);
    painter.drawText(textRect, flags, caption);
}
