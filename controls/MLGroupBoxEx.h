#pragma once

#include "ImageList.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPainter;
class QRect;

// Settings of a group header. Changed() is the owner's change handler: it is
// emitted after every set of Caption, Visible, Images or ImageIndex, without
// comparing with the old value.
class TMLGroupHeaderSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE setImageIndex)
    Q_PROPERTY(TImageList* Images READ Images WRITE setImages)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE setParentFont)

public:
    explicit TMLGroupHeaderSettings(QObject* owner);

    // The control that created the settings.
    QObject* Owner() const { return parent(); }

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    TImageList* Images() const { return m_images; }
    void setImages(TImageList* images);
    QFont Font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    // Only says whether Font belongs in a stored form; the parent's font is
    // never copied into the header.
    bool ParentFont() const { return m_parentFont; }
    void setParentFont(bool parentFont) { m_parentFont = parentFont; }

signals:
    void Changed();

protected:
    TMLGroupHeaderSettings(QObject* owner, bool visible);

private:
    int m_imageIndex = -1;
    QPointer<TImageList> m_images;
    QString m_caption;
    bool m_visible = false;
    QFont m_font;
    bool m_parentFont = true;
};

// The group box's header settings: visible unless told otherwise.
class TMLGroupHeaderSettingsEx : public TMLGroupHeaderSettings {
    Q_OBJECT

public:
    explicit TMLGroupHeaderSettingsEx(QObject* owner);
};

// Carries the header drawing routine. A stand-alone header paints its own
// settings over its whole area.
class TMLCustomGroupHeader : public QWidget {
    Q_OBJECT

public:
    explicit TMLCustomGroupHeader(QWidget* parent = nullptr);

    TMLGroupHeaderSettings* Header() const { return m_header; }

    // Draws a header band into r: the style's header section with the
    // caption, then the caption once more in the header colour. The widget
    // supplies style and palette (its look-and-feel).
    static void DrawHeader(const QWidget* lookAndFeel, const TMLGroupHeaderSettings& header,
        bool enabled, QPainter& canvas, const QRect& r);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TMLGroupHeaderSettings* m_header;
};

// A panel whose top band carries a header with the caption. Children get the
// area below the header and inside the border through the contents margins,
// so a layout (or a child filling the layout) takes exactly that rectangle.
class TMLCustomGroupBoxEx : public QWidget {
    Q_OBJECT

public:
    static constexpr int HeaderHeight = 20;

    explicit TMLCustomGroupBoxEx(QWidget* parent = nullptr);

    TMLGroupHeaderSettingsEx* Header() const { return m_header; }

    // Mirrors Header()->Caption().
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    bool ShowBoarder() const { return m_showBoarder; }
    void setShowBoarder(bool show);
    // Kept for the forms; the body is always drawn in the button face colour.
    QColor Color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    bool ParentBackground() const { return m_parentBackground; }
    void setParentBackground(bool parentBackground) { m_parentBackground = parentBackground; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The outer bevel every panel has; never drawn, but it narrows the
    // children's area.
    static constexpr int BevelWidth = 1;

    void HeaderUpdate();
    void TextChanged();
    void AdjustClientRect();
    void PaintBody(QPainter& painter, const QRect& r);

    TMLGroupHeaderSettingsEx* m_header;
    int m_captionUpdateCount = 0;
    bool m_showBoarder = true;
    QString m_caption;
    int m_borderWidth = 0;
    QColor m_color;
    bool m_parentBackground = true;
};

class TMLGroupBoxEx : public TMLCustomGroupBoxEx {
    Q_OBJECT
    Q_PROPERTY(TMLGroupHeaderSettingsEx* Header READ Header CONSTANT)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(bool ShowBoarder READ ShowBoarder WRITE setShowBoarder)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool ParentBackground READ ParentBackground WRITE setParentBackground)

public:
    explicit TMLGroupBoxEx(QWidget* parent = nullptr);
};
