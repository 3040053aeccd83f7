/*
 * Paints the dialog panels in one of two ways. Under the native style, paintEvent fills the panel
 * colour and draws a rectangular frame. Otherwise it draws a cached image. BuildSurface fills that
 * image with a palette colour and the style's widget primitive, adds a group-box frame for skinned
 * panels that have a border, and tints it through PostProcessSurface. The cache is dropped on
 * resize, on a style or palette change, and when the panel style or own border width changes, and
 * it is rebuilt at the next paint.
 */
#include "BorderPanel.h"

#include "KitColors.h"
#include "LookAndFeel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

TCustomBorderPanel::TCustomBorderPanel(QWidget* parent)
    : QWidget(parent)
    , m_borderColor(colorFromTColor(KitColors::PanelBorder))
    , m_color(colorFromTColor(KitColors::PanelBody))
{
    // All drawing happens in the paint; nothing is erased before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Starts the contents margins at the default own border width of 1.
    AdjustClientRect();
}

void TCustomBorderPanel::setPanelStyle(TBorderPanelStyle style)
{
    m_panelStyle = style;
    // The panel style picks the palette role and the tint of the cached surface, so the surface
    // must be rebuilt.
    DropSurface();
    update();
}

void TCustomBorderPanel::setColor(const QColor& color)
{
    // No drop here: m_color feeds only PaintNativeFrame, never the cached surface.
    m_color = color;
    update();
}

void TCustomBorderPanel::setOwnBorderWidth(int width)
{
    m_ownBorderWidth = width;
    // The width decides whether BuildSurface adds the group-box frame, so the cached surface is
    // stale.
    DropSurface();
    AdjustClientRect();
    update();
}

void TCustomBorderPanel::setInnerBorderWidth(int width)
{
    m_innerBorderWidth = width;
    // Only the margins depend on the inner width; the cached surface does not, so it is kept.
    AdjustClientRect();
    update();
}

void TCustomBorderPanel::setBorderColor(const QColor& color)
{
    // Only the native frame uses the colour; the cached surface stays valid.
    m_borderColor = color;
    update();
}

bool TCustomBorderPanel::UsesNativeStyle() const
{
    return LookAndFeel::NativeStyle(this);
}

// E.g. 100 gives 100 + (155·3+5)/10 = 100 + 47 = 147; 255 stays 255 and 0 becomes 77, so the
// result never leaves 0..255.
int TCustomBorderPanel::LightenChannel(int channel)
{
    // 30 % of the way to white, halves rounded up.
    return channel + ((255 - channel) * 3 + 5) / 10;
}

int TCustomBorderPanel::DarkenChannel(int channel)
{
    // Clamped at 0, e.g. 200 becomes 190 and 5 becomes 0.
    return qMax(channel - 10, 0);
}

void TCustomBorderPanel::PostProcessSurface(QImage& surface, TBorderPanelStyle style)
{
    if (style == bpsWindowContent)
        return;
    Q_ASSERT(surface.format() == QImage::Format_ARGB32);
    const auto tint = style == bpsDialogFooter ? &DarkenChannel : &LightenChannel;
    for (int y = 0; y < surface.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(surface.scanLine(y));
        for (int x = 0; x < surface.width(); ++x) {
            const QRgb pixel = line[x];
            // Alpha is forced to 255, so any transparency the style left becomes opaque; ARGB32 is
            // not premultiplied, so each channel is tinted as read.
            line[x] = qRgba(tint(qRed(pixel)), tint(qGreen(pixel)), tint(qBlue(pixel)), 255);
        }
    }
}

void TCustomBorderPanel::DropSurface()
{
    m_surface = QImage();
}

void TCustomBorderPanel::BuildSurface()
{
    const QRect r = rect();
    m_surface = QImage(r.size(), QImage::Format_ARGB32);
    m_surface.fill(Qt::transparent);
    {
        // The painter lives in its own block so it has finished with the image before
        // PostProcessSurface rewrites its pixels.
        QPainter painter(&m_surface);
        const bool windowContent = m_panelStyle == bpsWindowContent;
        // Window content takes the palette's Window colour; every other panel style takes the
        // Button colour.
        painter.fillRect(r, palette().color(QPalette::Active,
                                windowContent ? QPalette::Window : QPalette::Button));
        QStyleOption option;
        option.initFrom(this);
        option.rect = r;
        // A skin paints its own panel background (and border) here.
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        // The group-box frame is drawn only for skinned panels that have their own border and are
        // not window content.
        if (!windowContent && m_ownBorderWidth > 0 && LookAndFeel::Skinned(this)) {
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.rect = r;
            frame.lineWidth = m_ownBorderWidth;
            frame.midLineWidth = 0;
            style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
        }
    }
    PostProcessSurface(m_surface, m_panelStyle);
}

void TCustomBorderPanel::PaintNativeFrame(QPainter& painter)
{
    QColor frameColor = m_borderColor;
    // The flag starts true, and while it is set every paint overwrites m_color and the frame
    // colour with the kit colours, so values from setColor and setBorderColor do not appear.
    if (m_useLumoraStyle) {
        m_color = colorFromTColor(KitColors::PanelBody);
        frameColor = colorFromTColor(KitColors::PanelBorder);
    }
    // The native style leaves the inner area alone; it gets the panel colour.
    painter.fillRect(rect(), m_color);
    painter.setPen(QPen(frameColor, qMax(m_ownBorderWidth, 1), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // Shrunk by one pixel at the right and bottom so a one-pixel outline lands on the last column
    // and row instead of outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TCustomBorderPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (UsesNativeStyle()) {
        PaintNativeFrame(painter);
        return;
    }
    // Built lazily: the first non-native paint after any drop asks the style again.
    if (m_surface.isNull())
        BuildSurface();
    painter.drawImage(0, 0, m_surface);
}

void TCustomBorderPanel::resizeEvent(QResizeEvent* event)
{
    DropSurface();
    QWidget::resizeEvent(event);
}

void TCustomBorderPanel::changeEvent(QEvent* event)
{
    // A new style, skin or palette is a new look-and-feel.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        DropSurface();
    QWidget::changeEvent(event);
}

void TCustomBorderPanel::AdjustClientRect()
{
    // E.g. own 0 and inner 3 give margins of 3 on every side; an own width of 2 gives 2 whatever
    // the inner width is.
    const int w = m_ownBorderWidth > 0 ? m_ownBorderWidth : m_innerBorderWidth;
    setContentsMargins(w, w, w, w);
}

TBorderPanel::TBorderPanel(QWidget* parent)
    : TCustomBorderPanel(parent)
{
}

TDialogHeaderPanel::TDialogHeaderPanel(QWidget* parent)
    : TCustomBorderPanel(parent)
{
    // Keeps the width and sets the height to 41; the own border of 0 then hands the margins to the
    // inner border width.
    resize(width(), DefaultHeight);
    setPanelStyle(bpsDialogHeader);
    setOwnBorderWidth(0);
}

TDialogFooterPanel::TDialogFooterPanel(QWidget* parent)
    : TCustomBorderPanel(parent)
{
    resize(width(), DefaultHeight);
    setPanelStyle(bpsDialogFooter);
    setOwnBorderWidth(0);
}
