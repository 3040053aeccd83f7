#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A panel whose surface the style paints once into a cached image, tinted by
// the panel's style: the common frame of the program's dialogs.
class TCustomBorderPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TBorderPanelStyle PanelStyle READ PanelStyle WRITE setPanelStyle)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

public:
    enum TBorderPanelStyle : quint8 {
        bpsDefault = 0,
        bpsDialogHeader = 1,
        bpsDialogFooter = 2,
        bpsWindowContent = 3,
    };
    Q_ENUM(TBorderPanelStyle)

    explicit TCustomBorderPanel(QWidget* parent = nullptr);

    TBorderPanelStyle PanelStyle() const { return m_panelStyle; }
    void setPanelStyle(TBorderPanelStyle style);
    // Shown only in the native style's inner area; the painted surface comes
    // from the style alone.
    QColor Color() const { return m_color; }
    void setColor(const QColor& color);

    // Tints a painted surface (32-bit ARGB) the way the panel style asks:
    // opaque and 30 % toward white for the default style and the header,
    // opaque and 10 darker for the footer, unchanged for window content.
    static void PostProcessSurface(QImage& surface, TBorderPanelStyle style);
    static int LightenChannel(int channel);
    static int DarkenChannel(int channel);

    // True while a painted surface is cached.
    bool HasSurface() const { return !m_surface.isNull(); }

protected:
    // The panel's own border: when above 0 it alone decides the children's
    // area.
    int OwnBorderWidth() const { return m_ownBorderWidth; }
    void setOwnBorderWidth(int width);
    // The border every panel has inside its edges.
    int InnerBorderWidth() const { return m_innerBorderWidth; }
    void setInnerBorderWidth(int width);
    QColor BorderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    bool UseLumoraStyle() const { return m_useLumoraStyle; }
    void setUseLumoraStyle(bool use) { m_useLumoraStyle = use; }

    // Whether the platform's native visual style draws the panel; then only
    // a frame is painted.
    virtual bool UsesNativeStyle() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void DropSurface();
    void BuildSurface();
    void PaintNativeFrame(QPainter& painter);
    void AdjustClientRect();

    int m_ownBorderWidth = 1;
    QColor m_borderColor;
    bool m_useLumoraStyle = true;
    TBorderPanelStyle m_panelStyle = bpsDefault;
    QImage m_surface;
    int m_innerBorderWidth = 0;
    QColor m_color;
};

// A content panel with a thin border.
class TBorderPanel : public TCustomBorderPanel {
    Q_OBJECT
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(bool UseLumoraStyle READ UseLumoraStyle WRITE setUseLumoraStyle)

public:
    explicit TBorderPanel(QWidget* parent = nullptr);

    using TCustomBorderPanel::BorderColor;
    using TCustomBorderPanel::setBorderColor;
    using TCustomBorderPanel::UseLumoraStyle;
    using TCustomBorderPanel::setUseLumoraStyle;
    // The panel's own border width.
    int BorderWidth() const { return OwnBorderWidth(); }
    void setBorderWidth(int width) { setOwnBorderWidth(width); }
};

// The band across the top of a dialog. BorderWidth is the inner border.
class TDialogHeaderPanel : public TCustomBorderPanel {
    Q_OBJECT
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)

public:
    static constexpr int DefaultHeight = 41;

    explicit TDialogHeaderPanel(QWidget* parent = nullptr);

    int BorderWidth() const { return InnerBorderWidth(); }
    void setBorderWidth(int width) { setInnerBorderWidth(width); }
};

// The band across the bottom of a dialog. BorderWidth is the inner border.
class TDialogFooterPanel : public TCustomBorderPanel {
    Q_OBJECT
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)

public:
    static constexpr int DefaultHeight = 35;

    explicit TDialogFooterPanel(QWidget* parent = nullptr);

    int BorderWidth() const { return InnerBorderWidth(); }
    void setBorderWidth(int width) { setInnerBorderWidth(width); }
};
