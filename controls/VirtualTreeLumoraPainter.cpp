/*
 * Horizontal tree header whose sections are painted through the widget style in three layers: the
 * section panel, a left-aligned caption and, for a sorted column, the sort arrow at the right
 * edge. SetVirtualTree installs the header into a tree and copies the tree's base colour into the
 * header's button and window colours. VirtualTree reports the tree only while that tree still uses
 * this header. sizeHint keeps the inherited width but takes its height from HeaderHeight, the
 * style's size for one line of text.
 */
#include "VirtualTreeLumoraPainter.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QTreeView>

TVirtualTreeLumoraPainter::TVirtualTreeLumoraPainter(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Clickable sections get the pressed, sunken state that paintSection darkens.
    setSectionsClickable(true);
    setSectionsMovable(false);
}

QTreeView* TVirtualTreeLumoraPainter::VirtualTree() const
{
    auto* tree = qobject_cast<QTreeView*>(parentWidget());
    // A parent tree that has since been given another header no longer counts, so nullptr is
    // returned then too.
    return tree && tree->header() == this ? tree : nullptr;
}

void TVirtualTreeLumoraPainter::SetVirtualTree(QTreeView* Tree)
{
    // Returning early when the tree already uses this header keeps a repeated call from resetting
    // the palette again.
    if (!Tree || Tree->header() == this)
        return;
    Tree->setHeader(this);
    // The header background is the tree's own colour.
    QPalette pal = palette();
    const QColor background = Tree->palette().color(QPalette::Base);
    pal.setColor(QPalette::Button, background);
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
    updateGeometry();
}

int TVirtualTreeLumoraPainter::HeaderHeight() const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    // A sample with an ascender and a descender sizes the section to the font's full line height,
    // whatever the real captions hold.
    option.text = QStringLiteral("Qq");
    const QSize text = fontMetrics().size(Qt::TextSingleLine, option.text);
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, text, this).height();
}

QSize TVirtualTreeLumoraPainter::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(HeaderHeight());
    return size;
}

void TVirtualTreeLumoraPainter::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    // The painter state saved here is restored at the end, so the style's drawing leaves the
    // painter as the base class handed it over.
    painter->save();

    QStyleOptionHeader section;
    initStyleOptionForIndex(&section, logicalIndex);
    section.rect = rect;
    if (isEnabled())
        section.state |= QStyle::State_Enabled;
    if (window()->isActiveWindow())
        section.state |= QStyle::State_Active;
    // A pressed section is drawn sunken and a shade darker, also by styles
    // that draw sunken header sections like raised ones.
    if (section.state & QStyle::State_Sunken)
        section.palette.setColor(QPalette::Button, section.palette.color(QPalette::Button).darker(115));
    style()->drawControl(QStyle::CE_HeaderSection, &section, painter, this);

    const int mark = style()->pixelMetric(QStyle::PM_HeaderMarkSize, &section, this);
    const bool sorted = section.sortIndicator != QStyleOptionHeader::None;

    QStyleOptionHeader caption = section;
    // With a sort mark, the caption's right side gives up the mark's width plus two indents: a
    // 12-pixel mark in a 100-pixel section leaves the caption 100 - 5 - 22 = 73 pixels.
    caption.rect = rect.adjusted(CaptionIndent, 0, sorted ? -(mark + 2 * CaptionIndent) : 0, 0);
    caption.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    style()->drawControl(QStyle::CE_HeaderLabel, &caption, painter, this);

    if (sorted) {
        QStyleOptionHeader arrow = section;
        // The arrow's square ends one indent before the right edge and is centred vertically on
        // the section.
        arrow.rect = QRect(rect.right() - mark - CaptionIndent, rect.center().y() - mark / 2, mark, mark);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
    }
    painter->restore();
}
