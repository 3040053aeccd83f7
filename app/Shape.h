#pragma once

#include <QColor>
#include <QWidget>

// A plain shape (circle or rectangle) with a fill and an outline, as the
// main window's pen preview and colour swatch use it.
class TShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TShapeType Shape READ Shape WRITE setShape)
    Q_PROPERTY(QColor BrushColor READ BrushColor WRITE setBrushColor)
    Q_PROPERTY(bool BrushClear READ BrushClear WRITE setBrushClear)
    Q_PROPERTY(bool PenClear READ PenClear WRITE setPenClear)
    Q_PROPERTY(QColor PenColor READ PenColor WRITE setPenColor)

public:
    enum TShapeType { stRectangle, stCircle };
    Q_ENUM(TShapeType)

    explicit TShape(QWidget* parent = nullptr);

    TShapeType Shape() const { return m_shape; }
    void setShape(TShapeType shape);
    QColor BrushColor() const { return m_brushColor; }
    void setBrushColor(const QColor& color);
    bool BrushClear() const { return m_brushClear; }
    void setBrushClear(bool clear);
    bool PenClear() const { return m_penClear; }
    void setPenClear(bool clear);
    QColor PenColor() const { return m_penColor; }
    void setPenColor(const QColor& color);

signals:
    // Any mouse button released over the shape.
    void OnMouseUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TShapeType m_shape = stRectangle;
    QColor m_brushColor = Qt::white;
    bool m_brushClear = false;
    bool m_penClear = false;
    QColor m_penColor = Qt::black;
};
