/*
 * Declares TLine. Its paint draws a single line LineWidth wide in LineColor along the edge that
 * LineAlign names, inset by BorderWidth. Each painted property's setter triggers a repaint.
 */
#pragma once

#include <QColor>
#include <QWidget>

// A see-through separator that draws one straight line along one edge of its
// bounds.
class TLine : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(int LineWidth READ LineWidth WRITE setLineWidth)
    Q_PROPERTY(QColor LineColor READ LineColor WRITE setLineColor)
    Q_PROPERTY(TAlign LineAlign READ LineAlign WRITE setLineAlign)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

public:
    // Only alTop, alBottom, alLeft and alRight draw; alNone, alClient and alCustom leave the
    // widget blank.
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
    Q_ENUM(TAlign)

    explicit TLine(QWidget* parent = nullptr);

    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    int LineWidth() const { return m_lineWidth; }
    void setLineWidth(int width);
    QColor LineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color);
    TAlign LineAlign() const { return m_lineAlign; }
    void setLineAlign(TAlign align);
    // Kept for the forms; never painted.
    QColor Color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A width of 1 or less fills a one-pixel band; anything wider is stroked with round caps along
    // the path.
    int m_lineWidth = 1;
    QColor m_lineColor = Qt::black;
    TAlign m_lineAlign = alTop;
    // Inset from every edge in pixels, e.g. alBottom with width 1, border 2 and height 20 places
    // the line at y = 20 − 1 − 2 = 17.
    int m_borderWidth = 0;
    QColor m_color;
};
