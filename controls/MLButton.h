#pragma once

#include "ImageList.h"

#include <QAbstractButton>
#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QString>

// The kit's push button. It draws itself through the style, lets the parent
// show around it, sizes itself to its caption and image, clicks on every
// key-down of Space or Enter (so a held key repeats), and can pop up a menu
// below itself when clicked.
class TMLButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool ShowBoarder READ ShowBoarder WRITE setShowBoarder)
    Q_PROPERTY(bool MouseOverBoarder READ MouseOverBoarder WRITE setMouseOverBoarder)
    Q_PROPERTY(bool DrawMouse READ DrawMouse WRITE setDrawMouse)
    Q_PROPERTY(bool ShowCaption READ ShowCaption WRITE setShowCaption)
    Q_PROPERTY(bool IconLeft READ IconLeft WRITE setIconLeft)
    Q_PROPERTY(TButtonLayout Layout READ Layout WRITE setLayout)
    Q_PROPERTY(TImageList* ImageList READ ImageList WRITE setImageList)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE setImageIndex)
    Q_PROPERTY(QMenu* ClickPopUp READ ClickPopUp WRITE setClickPopUp)
    Q_PROPERTY(bool PrintMe READ PrintMe WRITE setPrintMe)
    Q_PROPERTY(QString UniqueIdent READ UniqueIdent WRITE setUniqueIdent)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

public:
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TButtonLayout)

    // How the button is drawn, in the order the states are tested.
    enum class DrawingState { Disabled, Pressed, Hot, Default, Normal };

    // Size without image list and caption.
    static constexpr int PlainWidth = 30;
    static constexpr int PlainHeight = 25;

    explicit TMLButton(QWidget* parent = nullptr);

    // The ClickPopUp menu's title when a menu is set, else the own caption.
    QString Caption() const;
    void setCaption(const QString& caption);
    virtual QString CaptionToDraw() const;

    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    bool ShowBoarder() const { return m_showBoarder; }
    void setShowBoarder(bool show);
    bool MouseOverBoarder() const { return m_mouseOverBoarder; }
    void setMouseOverBoarder(bool show) { m_mouseOverBoarder = show; }
    bool DrawMouse() const { return m_drawMouse; }
    void setDrawMouse(bool draw) { m_drawMouse = draw; }
    bool ShowCaption() const { return m_showCaption; }
    void setShowCaption(bool show) { m_showCaption = show; }
    bool IconLeft() const { return m_iconLeft; }
    void setIconLeft(bool iconLeft);
    TButtonLayout Layout() const { return m_layout; }
    void setLayout(TButtonLayout layout) { m_layout = layout; }
    using QAbstractButton::setLayout;
    TImageList* ImageList() const { return m_imageList; }
    void setImageList(TImageList* images);
    int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    QMenu* ClickPopUp() const { return m_clickPopUp; }
    void setClickPopUp(QMenu* menu);
    bool PrintMe() const { return m_printMe; }
    void setPrintMe(bool printMe) { m_printMe = printMe; }
    // Persistent identifier of the button in its form; kept, never used.
    QString UniqueIdent() const { return m_uniqueIdent; }
    void setUniqueIdent(const QString& ident) { m_uniqueIdent = ident; }
    // Kept for the forms; never painted.
    QColor Color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

    DrawingState State() const;
    // The mouse is over the button (tested against the cursor at the time).
    bool IsHot() const;

    // Takes the focus if it can, emits clicked(), then pops up ClickPopUp
    // below the button's bottom-left corner.
    void Click();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void DblClick();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSize AutoSizeBounds() const;
    void AdjustSize();
    void ReleaseSize();
    void GlyphChanged();
    void DrawGlyph(QPainter& painter, const QRect& client, const QPoint& offset,
        DrawingState state, const QColor& fontColor) const;
    QPixmap Image() const;

    bool m_autoSize = true;
    bool m_showBoarder = true;
    bool m_mouseOverBoarder = true;
    bool m_drawMouse = true;
    bool m_showCaption = true;
    bool m_iconLeft = false;
    bool m_printMe = false;
    TButtonLayout m_layout = blGlyphLeft;
    QPointer<TImageList> m_imageList;
    int m_imageIndex = -1;
    QPointer<QMenu> m_clickPopUp;
    QString m_caption;
    QString m_uniqueIdent;
    QColor m_color;

    // Run-time state.
    bool m_mouseInside = false;
    bool m_leftButtonDown = false;
    bool m_clickOnRelease = false;
    bool m_polished = false;
};
