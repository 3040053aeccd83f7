#pragma once

#include <QHeaderView>

class QTreeView;

// The header of a tree view, each section drawn through the style: the
// section panel (sunken while pressed), the caption 5 pixels in from the
// left, and the sort mark when the column shows one.
class TVirtualTreeLumoraPainter : public QHeaderView
{
    Q_OBJECT

public:
    explicit TVirtualTreeLumoraPainter(QWidget* parent = nullptr);

    // The tree this painter is the header of, if any.
    QTreeView* VirtualTree() const;
    // Becomes the tree's header; the tree owns the painter from then on.
    void SetVirtualTree(QTreeView* Tree);

    // Height of a section holding one line of text in the header's font.
    int HeaderHeight() const;
    QSize sizeHint() const override;

    static constexpr int CaptionIndent = 5;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
