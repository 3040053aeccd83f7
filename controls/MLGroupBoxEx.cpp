/*
 * Provides header settings plus two widgets that paint them: a standalone header strip and a group
 * box whose top band is that header. Each settings setter emits Changed. The strip just repaints
 * on it, while the box copies the header caption into its own, recomputes its contents margins and
 * repaints. The box's caption and the header's caption mirror each other, and a counter stops the
 * copy from bouncing back. Both widgets draw through the static DrawHeader, which has the style
 * paint a header section and then writes the caption over it.
 */
#include "MLGroupBoxEx.h"

#include "LookAndFeel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>

// --- TMLGroupHeaderSettings ---------------------------------------------------

TMLGroupHeaderSettings::TMLGroupHeaderSettings(QObject* owner)
    : TMLGroupHeaderSettings(owner, false)
{
}

// The owner becomes the QObject parent. The font starts as the application font.
TMLGroupHeaderSettings::TMLGroupHeaderSettings(QObject* owner, bool visible)
    : QObject(owner)
    , m_visible(visible)
    , m_font(QApplication::font())
{
}

void TMLGroupHeaderSettings::setCaption(const QString& caption)
{
    // Changed is emitted even when the value has not changed, so listeners must tolerate repeats.
    m_caption = caption;
    emit Changed();
}

void TMLGroupHeaderSettings::setVisible(bool visible)
{
    m_visible = visible;
    emit Changed();
}

void TMLGroupHeaderSettings::setImageIndex(int index)
{
    m_imageIndex = index;
    emit Changed();
}

void TMLGroupHeaderSettings::setImages(TImageList* images)
{
    m_images = images;
    emit Changed();
}

// The Ex settings start visible.
TMLGroupHeaderSettingsEx::TMLGroupHeaderSettingsEx(QObject* owner)
    : TMLGroupHeaderSettings(owner, true)
{
}

// --- TMLCustomGroupHeader -----------------------------------------------------

TMLCustomGroupHeader::TMLCustomGroupHeader(QWidget* parent)
    : QWidget(parent)
    , m_header(new TMLGroupHeaderSettings(this))
{
    // qOverload selects the argument-less update() slot.
    connect(m_header, &TMLGroupHeaderSettings::Changed, this, qOverload<>(&QWidget::update));
}

void TMLCustomGroupHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawHeader(this, *m_header, isEnabled(), painter, rect());
}

void TMLCustomGroupHeader::DrawHeader(const QWidget* lookAndFeel,
    const TMLGroupHeaderSettings& header, bool enabled, QPainter& canvas, const QRect& r)
{
    QStyle* style = lookAndFeel->style();
    const QPalette& palette = lookAndFeel->palette();
    const bool skinned = LookAndFeel::Skinned(lookAndFeel);

    canvas.save();
    canvas.setFont(header.Font());
    // A disabled header takes the Dark role of the active group rather than a colour from the
    // disabled group.
    const QColor fontColor = enabled
        ? palette.color(QPalette::Active, QPalette::WindowText)
        : palette.color(QPalette::Active, QPalette::Dark);

    QStyleOptionHeader section;
    section.initFrom(lookAndFeel);
    section.state = enabled ? QStyle::State_Enabled | QStyle::State_Raised : QStyle::State_Raised;
    if (!enabled)
        section.palette.setCurrentColorGroup(QPalette::Disabled);
    section.rect = r;
    section.fontMetrics = QFontMetrics(header.Font());
    section.orientation = Qt::Horizontal;
    section.position = QStyleOptionHeader::OnlyOneSection;
    section.selectedPosition = QStyleOptionHeader::NotAdjacent;
    section.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    style->drawControl(QStyle::CE_HeaderSection, &section, &canvas, lookAndFeel);

    // Without a skin the header section is a column header that writes the
    // caption itself, elided at its end.
    if (!skinned) {
        QStyleOptionHeader label = section;
        label.rect = r.adjusted(4, 0, 0, 0);
        // Elided to the label's width, 4 pixels narrower than the section.
        label.text = section.fontMetrics.elidedText(header.Caption(), Qt::ElideRight, label.rect.width());
        style->drawControl(QStyle::CE_HeaderLabel, &label, &canvas, lookAndFeel);
    }

    canvas.setPen(fontColor);
    // In every look the caption is also written here in fontColor, 5 pixels in, on a single line
    // and not elided.
    canvas.drawText(r.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        header.Caption());
    canvas.restore();
}

// --- TMLCustomGroupBoxEx ------------------------------------------------------

TMLCustomGroupBoxEx::TMLCustomGroupBoxEx(QWidget* parent)
    : QWidget(parent)
    , m_header(new TMLGroupHeaderSettingsEx(this))
    , m_color(palette().color(QPalette::Button))
{
    // The paint covers the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_header->setVisible(true);
    connect(m_header, &TMLGroupHeaderSettings::Changed, this, &TMLCustomGroupBoxEx::HeaderUpdate);
    // Called directly because the Changed emitted before the connect reached no slot.
    AdjustClientRect();
}

void TMLCustomGroupBoxEx::setCaption(const QString& caption)
{
    // Equal captions return early, which also ends the round trip from HeaderUpdate through
    // setCaption.
    if (caption == m_caption)
        return;
    m_caption = caption;
    TextChanged();
}

void TMLCustomGroupBoxEx::setBorderWidth(int width)
{
    m_borderWidth = width;
    AdjustClientRect();
    update();
}

void TMLCustomGroupBoxEx::setShowBoarder(bool show)
{
    m_showBoarder = show;
    // Qt keeps the children's area as margins, so they follow the flag now;
    // the box is not repainted for it.
    AdjustClientRect();
}

void TMLCustomGroupBoxEx::HeaderUpdate()
{
    // While the counter is above zero, TextChanged does not write the caption back into the
    // header.
    ++m_captionUpdateCount;
    setCaption(m_header->Caption());
    --m_captionUpdateCount;
    AdjustClientRect();
    update();
}

void TMLCustomGroupBoxEx::TextChanged()
{
    // While the header update writes the text, the copy back is skipped;
    // that keeps the two captions from feeding each other.
    if (m_captionUpdateCount == 0)
        m_header->setCaption(m_caption);
}

void TMLCustomGroupBoxEx::AdjustClientRect()
{
    // Example: with a border width of 2, a visible header and the border shown, the margins are
    // left 2+BevelWidth+1, top 2+BevelWidth+HeaderHeight, right 2+BevelWidth+2 and bottom
    // 2+BevelWidth+1.
    QMargins margins(m_borderWidth + BevelWidth, m_borderWidth + BevelWidth,
        m_borderWidth + BevelWidth, m_borderWidth + BevelWidth);
    if (m_header->Visible())
        margins.setTop(margins.top() + HeaderHeight);
    if (m_showBoarder) {
        margins.setLeft(margins.left() + 1);
        margins.setRight(margins.right() + 2);
        margins.setBottom(margins.bottom() + 1);
    }
    setContentsMargins(margins);
}

void TMLCustomGroupBoxEx::PaintBody(QPainter& painter, const QRect& r)
{
    // The plain fill always covers the whole area, which WA_OpaquePaintEvent relies on.
    painter.fillRect(r, palette().color(QPalette::Active, QPalette::Button));
    QStyleOption option;
    option.initFrom(this);
    option.rect = r;
    // A skin paints its group panel background over the plain body.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // Only a skin gets the group frame; without one, ShowBoarder affects only the margins.
    if (m_showBoarder && LookAndFeel::Skinned(this)) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = r;
        frame.lineWidth = 1;
        frame.midLineWidth = 0;
        style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
    }
}

void TMLCustomGroupBoxEx::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect r = rect();
    // Saving around the body keeps its pen and state away from the header drawing.
    painter.save();
    PaintBody(painter, r);
    painter.restore();
    if (m_header->Visible()) {
        // The header band is the top HeaderHeight pixels, the same amount AdjustClientRect adds to
        // the top margin.
        r.setHeight(HeaderHeight);
        TMLCustomGroupHeader::DrawHeader(this, *m_header, isEnabled(), painter, r);
    }
}

TMLGroupBoxEx::TMLGroupBoxEx(QWidget* parent)
    : TMLCustomGroupBoxEx(parent)
{
}
