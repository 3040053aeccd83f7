#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QTreeView>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class TVTNodeTreeModel;
class TVTNodeTreeView;
class TVTNTreeNodes;
class TVirtualTreeLumoraPainter;

class ETreeViewError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class TCheckType { ctNone, ctCheckBox, ctTriStateCheckBox };

// One row of the tree: its texts per column, images and check box. Nodes
// belong to their TVTNTreeNodes and are freed through it.
class TVTNTreeNode
{
public:
    TVTNTreeNodes* Owner() const { return FOwner; }
    TVTNTreeNode* Parent() const { return FParent; }

    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    const QStringList& Texts() const { return FTexts; }
    void SetTexts(const QStringList& Value);
    QString Text(int Column) const { return FTexts.value(Column); }
    void SetText(int Column, const QString& Value);

    int ChildCount() const { return int(FChildren.size()); }
    TVTNTreeNode* Child(int Index) const { return FChildren.at(Index); }
    const QList<TVTNTreeNode*>& Children() const { return FChildren; }

    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int Value);

    bool Multiline() const { return FMultiline; }
    void SetMultiline(bool Value) { FMultiline = Value; }

    TCheckType CheckType() const { return FCheckType; }
    void SetCheckType(TCheckType Value);
    Qt::CheckState CheckState() const { return FCheckState; }
    void SetCheckState(Qt::CheckState Value);

    // Moves the node below Node, or to the end of the roots when Node is null.
    void SetParent(TVTNTreeNode* Node);
    // Frees every child.
    void ClearChildren();

private:
    friend class TVTNTreeNodes;
    friend class TVTNodeTreeModel;

    TVTNTreeNode(TVTNTreeNodes* Owner, const QStringList& Texts);
    void Changed();

    TVTNTreeNodes* FOwner;
    TVTNTreeNode* FParent = nullptr;
    int FTag = 0;
    QStringList FTexts;
    QList<TVTNTreeNode*> FChildren;
    int FImageIndex = 0;
    int FSelectedIndex = 0;
    bool FMultiline = false;
    TCheckType FCheckType = TCheckType::ctNone;
    Qt::CheckState FCheckState = Qt::Unchecked;
};

// All nodes of one view, in creation order, and its roots in order.
class TVTNTreeNodes
{
public:
    explicit TVTNTreeNodes(TVTNodeTreeView* View);
    ~TVTNTreeNodes();
    TVTNTreeNodes(const TVTNTreeNodes&) = delete;
    TVTNTreeNodes& operator=(const TVTNTreeNodes&) = delete;

    // A new node with the sibling's parent (a root when Sibling is null).
    TVTNTreeNode* Add(TVTNTreeNode* Sibling, const QStringList& Texts);
    TVTNTreeNode* AddChild(TVTNTreeNode* Parent, const QStringList& Texts);

    // Frees the node. Its children are freed too when the view's
    // ClearSubNodes is on, otherwise they become roots.
    void Delete(TVTNTreeNode* Node);

    // Changes between these calls reach the view at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    void Clear();

    int Count() const { return int(FItems.size()); }
    TVTNTreeNode* Item(int Index) const { return FItems.at(size_t(Index)).get(); }
    int RootCount() const { return int(FRoots.size()); }
    TVTNTreeNode* Root(int Index) const { return FRoots.at(Index); }
    const QList<TVTNTreeNode*>& Roots() const { return FRoots; }

    TVTNodeTreeView* View() const { return FView; }

private:
    friend class TVTNTreeNode;
    friend class TVTNodeTreeModel;

    TVTNTreeNode* NewNode(TVTNTreeNode* Parent, const QStringList& Texts);
    void Unlink(TVTNTreeNode* Node, std::vector<std::unique_ptr<TVTNTreeNode>>& Freed);
    void Released(std::vector<std::unique_ptr<TVTNTreeNode>>& Freed, TVTNTreeNode* Focused);
    bool Updating() const { return FUpdateCount > 0; }

    std::vector<std::unique_ptr<TVTNTreeNode>> FItems;
    int FUpdateCount = 0;
    TVTNodeTreeView* FView;
    QList<TVTNTreeNode*> FRoots;
};

// A tree view whose rows are TVTNTreeNode objects, served to Qt on demand.
class TVTNodeTreeView : public QTreeView
{
    Q_OBJECT
    Q_PROPERTY(bool ClearSubNodes READ ClearSubNodes WRITE SetClearSubNodes)
    Q_PROPERTY(int DefaultNodeHeight READ DefaultNodeHeight WRITE SetDefaultNodeHeight)
    Q_PROPERTY(bool ShowHorzGridLines READ ShowHorzGridLines WRITE SetShowHorzGridLines)
    Q_PROPERTY(bool ShowVertGridLines READ ShowVertGridLines WRITE SetShowVertGridLines)

public:
    using TGetTextEvent = std::function<void(TVTNodeTreeView* Sender, TVTNTreeNode* ANode, int Column, QString& CellText)>;
    using TGetCellColorEvent = std::function<void(TVTNodeTreeView* Sender, TVTNTreeNode* ANode, int Column,
                                                  QColor& CellColor, QColor& TextColor, bool Selected)>;
    using TCanEditNodeEvent = std::function<void(TVTNodeTreeView* Sender, TVTNTreeNode* ANode, int Column, bool& Allow)>;
    using TNewTextEvent = std::function<void(TVTNodeTreeView* Sender, TVTNTreeNode* ANode, int Column, const QString& Text)>;

    explicit TVTNodeTreeView(QWidget* parent = nullptr);
    ~TVTNodeTreeView() override;

    TVTNTreeNodes& Nodes() { return *FNodes; }
    const TVTNTreeNodes& Nodes() const { return *FNodes; }
    TVTNTreeNode* FocusedNode() const { return FFocusedNode; }
    TVirtualTreeLumoraPainter* Painter() const { return FPainter; }

    bool ClearSubNodes() const { return FClearSubNodes; }
    void SetClearSubNodes(bool Value) { FClearSubNodes = Value; }
    int DefaultNodeHeight() const { return FDefaultNodeHeight; }
    void SetDefaultNodeHeight(int Value);
    bool ShowHorzGridLines() const { return FShowHorzGridLines; }
    void SetShowHorzGridLines(bool Value);
    bool ShowVertGridLines() const { return FShowVertGridLines; }
    void SetShowVertGridLines(bool Value);

    // Header columns; without any the tree shows the first text of each node.
    void AddColumn(const QString& Caption, int Width);
    int ColumnCount() const { return int(FColumns.size()); }

    // Images by index, for ImageIndex and SelectedIndex.
    void SetImages(const QList<QIcon>& Images);
    const QList<QIcon>& Images() const { return FImages; }

    void SetOnGetText(TGetTextEvent Handler) { FOnGetText = std::move(Handler); }
    void SetOnGetCellColor(TGetCellColorEvent Handler) { FOnGetCellColor = std::move(Handler); }
    void SetOnCanEditNode(TCanEditNodeEvent Handler) { FOnCanEditNode = std::move(Handler); }
    void SetOnNewText(TNewTextEvent Handler) { FOnNewText = std::move(Handler); }

    // The model index of a node (invalid while an update runs).
    QModelIndex IndexOf(TVTNTreeNode* Node, int Column = 0) const;
    TVTNTreeNode* NodeAt(const QModelIndex& Index) const;

    // The text of the cell as shown.
    QString CellText(TVTNTreeNode* Node, int Column) const;
    // The selected rows as tab-separated lines, in tree order.
    QString SelectionText() const;
    void CopyToClipboard() const;

    bool IsDragging() const { return state() == DraggingState; }

signals:
    void OnChange(TVTNodeTreeView* Sender, TVTNTreeNode* Node);
    void OnCheckClick(TVTNodeTreeView* Sender, TVTNTreeNode* Node);
    void OnFreeNode(TVTNodeTreeView* Sender, TVTNTreeNode* ANode);
    void OnHeaderClick(TVTNodeTreeView* Sender, int Index);
    void OnAfterEditNode(TVTNodeTreeView* Sender, TVTNTreeNode* ANode, int Column, const QString& Text);

protected:
    virtual void DoAfterEditNode(TVTNTreeNode* Node, int Column, const QString& Text);
    virtual bool DoCanEditNode(TVTNTreeNode* Node, int Column) const;
    virtual void DoGetCellColor(TVTNTreeNode* Node, int Column, QColor& CellColor, QColor& TextColor,
                                bool Selected) const;

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    friend class TVTNodeTreeModel;
    friend class TVTNTreeNode;
    friend class TVTNTreeNodes;

    struct TColumn
    {
        QString Caption;
        int Width;
    };

    void FreeingNode(TVTNTreeNode* Node, bool WasFocused);
    void Rebuilt();
    void NewText(TVTNTreeNode* Node, int Column, const QString& Text);
    void CheckClicked(TVTNTreeNode* Node);
    // The colours of a cell, and whether the handler changed each of them.
    std::pair<bool, bool> CellColors(TVTNTreeNode* Node, int Column, QColor& CellColor, QColor& TextColor) const;
    QIcon ImageFor(TVTNTreeNode* Node) const;

    TVTNodeTreeModel* FModel;
    std::unique_ptr<TVTNTreeNodes> FNodes;
    TVirtualTreeLumoraPainter* FPainter;
    TVTNTreeNode* FFocusedNode = nullptr;
    QList<TColumn> FColumns;
    QList<QIcon> FImages;
    bool FClearSubNodes = false;
    int FDefaultNodeHeight = 20;
    bool FShowHorzGridLines = false;
    bool FShowVertGridLines = true;
    bool FHandlingLeftPress = false;
    bool FDestroying = false;

    TGetTextEvent FOnGetText;
    TGetCellColorEvent FOnGetCellColor;
    TCanEditNodeEvent FOnCanEditNode;
    TNewTextEvent FOnNewText;
};
