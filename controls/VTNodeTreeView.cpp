/*
 * Stores a tree of nodes and shows it in a QTreeView. TVTNTreeNodes owns every TVTNTreeNode
 * through unique pointers in FItems, while FRoots and each node's FChildren hold the order.
 * TVTNodeTreeModel serves that structure to Qt by storing the node pointer in each model index.
 * Node setters report their row through dataChanged, and inserts, moves and deletes wrap
 * themselves in model notifications, except between BeginUpdate and EndUpdate, when the model is
 * reset to zero rows and later reset back. Cell text, colours and edit permission come from the
 * view's std::function handlers, and the view reports focus, check clicks, freed nodes, header
 * clicks and edits as signals.
 */
#include "VTNodeTreeView.h"

#include "VirtualTreeLumoraPainter.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include <algorithm>

// Serves the node objects of a TVTNodeTreeView to Qt. While the node
// collection is being updated the model reports no rows, so the view never
// sees a half-built tree.
class TVTNodeTreeModel : public QAbstractItemModel
{
public:
    // The model is a QObject child of the view, so Qt's parent ownership deletes it with the view.
    explicit TVTNodeTreeModel(TVTNodeTreeView* View)
        : QAbstractItemModel(View)
        , FView(View)
    {
    }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override
    {
        // columnCount is never below 1, so a tree without header columns still has a valid column
        // 0.
        if (!Serving() || row < 0 || column < 0 || column >= columnCount(parent))
            return {};
        TVTNTreeNode* parentNode = parent.isValid() ? NodeAt(parent) : nullptr;
        // Only column 0 has children; this matches rowCount returning 0 for other columns.
        if (parent.isValid() && parent.column() != 0)
            return {};
        const QList<TVTNTreeNode*>& list = parentNode ? parentNode->FChildren : Nodes().FRoots;
        if (row >= list.size())
            return {};
        return createIndex(row, column, list.at(row));
    }

    // A parent is always reported in column 0, and its row is found by a linear search of its own
    // sibling list.
    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!Serving() || !child.isValid())
            return {};
        TVTNTreeNode* parentNode = NodeAt(child)->FParent;
        if (!parentNode)
            return {};
        return createIndex(int(Siblings(parentNode).indexOf(parentNode)), 0, parentNode);
    }

    int rowCount(const QModelIndex& parent) const override
    {
        if (!Serving())
            return 0;
        if (!parent.isValid())
            return Nodes().RootCount();
        if (parent.column() != 0)
            return 0;
        return NodeAt(parent)->ChildCount();
    }

    // With no header columns this gives one column, which ViewColumn maps to -1 for handlers.
    int columnCount(const QModelIndex&) const override { return std::max(1, FView->ColumnCount()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!Serving() || !index.isValid())
            return {};
        TVTNTreeNode* node = NodeAt(index);
        const int column = ViewColumn(index);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Text goes through CellText, so an OnGetText handler can override the stored text.
            return FView->CellText(node, column);
        case Qt::DecorationRole:
            if (index.column() == 0)
                return FView->ImageFor(node);
            return {};
        case Qt::CheckStateRole:
            if (index.column() == 0 && node->FCheckType != TCheckType::ctNone)
                return node->FCheckState;
            return {};
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: {
            QColor cell;
            QColor text;
            // Each role query runs the colour handler once more. Only colours that differ from the
            // palette are returned, so untouched cells keep the style's colours. Example: a
            // handler that sets only the cell colour gives a BackgroundRole brush and no
            // ForegroundRole value.
            const auto [cellChanged, textChanged] = FView->CellColors(node, column, cell, text);
            if (role == Qt::BackgroundRole && cellChanged)
                return QBrush(cell);
            if (role == Qt::ForegroundRole && textChanged)
                return QBrush(text);
            return {};
        }
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!Serving() || !index.isValid())
            return false;
        TVTNTreeNode* node = NodeAt(index);
        if (role == Qt::CheckStateRole) {
            // Writes the field directly, not through SetCheckState, so only this one cell is
            // reported before OnCheckClick fires.
            node->FCheckState = value.value<Qt::CheckState>();
            emit dataChanged(index, index, {Qt::CheckStateRole});
            FView->CheckClicked(node);
            return true;
        }
        if (role == Qt::EditRole) {
            // NewText either passes the text to OnNewText or stores it, and true is returned
            // either way.
            FView->NewText(node, ViewColumn(index), value.toString());
            return true;
        }
        return false;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!Serving() || !index.isValid())
            return Qt::NoItemFlags;
        TVTNTreeNode* node = NodeAt(index);
        Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == 0 && node->FCheckType != TCheckType::ctNone) {
            result |= Qt::ItemIsUserCheckable;
            if (node->FCheckType == TCheckType::ctTriStateCheckBox)
                result |= Qt::ItemIsUserTristate;
        }
        // DoCanEditNode starts from false, so without an OnCanEditNode handler no cell is
        // editable.
        if (FView->DoCanEditNode(node, ViewColumn(index)))
            result |= Qt::ItemIsEditable;
        return result;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Sections past FColumns give no caption, so the implicit single column of a tree without
        // columns stays unlabelled.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= FView->ColumnCount())
            return {};
        return FView->FColumns.at(section).Caption;
    }

    TVTNTreeNode* NodeAt(const QModelIndex& index) const
    {
        return static_cast<TVTNTreeNode*>(index.internalPointer());
    }

    // Builds the parent index by recursing up to the root, so a node at depth d costs d lookups.
    // While the model is suspended or the view is destroying, every node gets an invalid index.
    QModelIndex IndexOf(TVTNTreeNode* Node, int Column) const
    {
        if (!Serving() || !Node)
            return {};
        const QModelIndex parentIndex = Node->FParent ? IndexOf(Node->FParent, 0) : QModelIndex();
        return index(int(Siblings(Node).indexOf(Node)), Column, parentIndex);
    }

    // Shows no rows until Resume.
    void Suspend()
    {
        // The reset around the flag change makes the view drop all indexes before the rows
        // disappear. Rebuilt clears the focused node because the current index is gone.
        beginResetModel();
        FSuspended = true;
        endResetModel();
        FView->Rebuilt();
    }

    void Resume()
    {
        beginResetModel();
        FSuspended = false;
        endResetModel();
        FView->Rebuilt();
    }

    // A full reset is used for reparenting, deletion and column changes instead of move or remove
    // notifications.
    void BeginRebuild() { beginResetModel(); }
    void EndRebuild()
    {
        endResetModel();
        FView->Rebuilt();
    }

    void BeginInsert(TVTNTreeNode* Parent, int Row)
    {
        // For a root, IndexOf(nullptr) returns an invalid index, which Qt takes as the top level.
        // Row is the append position.
        beginInsertRows(IndexOf(Parent, 0), Row, Row);
    }
    void EndInsert() { endInsertRows(); }

    void NodeChanged(TVTNTreeNode* Node)
    {
        const QModelIndex first = IndexOf(Node, 0);
        // Covers every column of the row. Example: with 3 columns, the range runs from column 0 to
        // column 2. While suspended the first index is invalid and nothing is emitted.
        if (first.isValid())
            emit dataChanged(first, first.siblingAtColumn(columnCount(QModelIndex()) - 1));
    }

    bool Suspended() const { return FSuspended; }

private:
    // FDestroying is set by the view's destructor, so a model query made during teardown answers
    // as if the tree were empty.
    bool Serving() const { return !FSuspended && !FView->FDestroying; }
    const TVTNTreeNodes& Nodes() const { return *FView->FNodes; }

    const QList<TVTNTreeNode*>& Siblings(TVTNTreeNode* Node) const
    {
        return Node->FParent ? Node->FParent->FChildren : Nodes().FRoots;
    }

    // Column -1 stands for a tree without header columns.
    int ViewColumn(const QModelIndex& index) const { return FView->ColumnCount() == 0 ? -1 : index.column(); }

    TVTNodeTreeView* FView;
    bool FSuspended = false;
};

namespace {

// Rows at least DefaultNodeHeight high, grid lines, and no focus frame.
class TVTNodeDelegate : public QStyledItemDelegate
{
public:
    explicit TVTNodeDelegate(TVTNodeTreeView* View)
        : QStyledItemDelegate(View)
        , FView(View)
    {
    }

    // Rows are never lower than DefaultNodeHeight. Example: a style hint of 16 becomes 20 with the
    // default, while a hint of 24 stays 24.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), FView->DefaultNodeHeight()));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        // Clears the focus flag on a copy, so the style draws no focus frame.
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);

        if (!FView->ShowHorzGridLines() && !FView->ShowVertGridLines())
            return;
        painter->save();
        // Grid lines are drawn after the cell so they lie on top: the vertical one on the right
        // edge, the horizontal one along the bottom. save and restore keep the caller's pen.
        painter->setPen(option.palette.color(QPalette::Midlight));
        const QRect r = option.rect;
        if (FView->ShowVertGridLines())
            painter->drawLine(r.topRight(), r.bottomRight());
        if (FView->ShowHorzGridLines())
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }

private:
    TVTNodeTreeView* FView;
};

} // namespace

// ---------------------------------------------------------------------------
// TVTNTreeNode

TVTNTreeNode::TVTNTreeNode(TVTNTreeNodes* Owner, const QStringList& Texts)
    : FOwner(Owner)
    , FTexts(Texts)
{
}

void TVTNTreeNode::Changed()
{
    // During an update the model reports no rows, and the reset at EndUpdate shows every change
    // anyway.
    if (!FOwner->Updating())
        FOwner->FView->FModel->NodeChanged(this);
}

void TVTNTreeNode::SetTexts(const QStringList& Value)
{
    FTexts = Value;
    Changed();
}

void TVTNTreeNode::SetText(int Column, const QString& Value)
{
    // Pads with empty texts up to Column. Example: ["a"] with SetText(3, "x") becomes ["a", "",
    // "", "x"].
    while (FTexts.size() <= Column)
        FTexts.append(QString());
    FTexts[Column] = Value;
    Changed();
}

void TVTNTreeNode::SetImageIndex(int Value)
{
    FImageIndex = Value;
    Changed();
}

void TVTNTreeNode::SetSelectedIndex(int Value)
{
    FSelectedIndex = Value;
    Changed();
}

void TVTNTreeNode::SetCheckType(TCheckType Value)
{
    FCheckType = Value;
    Changed();
}

void TVTNTreeNode::SetCheckState(Qt::CheckState Value)
{
    FCheckState = Value;
    Changed();
}

void TVTNTreeNode::SetParent(TVTNTreeNode* Node)
{
    TVTNodeTreeModel* model = FOwner->FView->FModel;
    const bool live = !FOwner->Updating();
    // A full model reset is used instead of a move notification.
    if (live)
        model->BeginRebuild();
    if (FParent)
        FParent->FChildren.removeOne(this);
    // removeOne also handles a node that was a root. Moving to a null parent appends to the roots
    // only if the node is not already there. Setting the same parent again moves the node to the
    // end.
    if (Node) {
        FOwner->FRoots.removeOne(this);
        Node->FChildren.append(this);
    } else if (!FOwner->FRoots.contains(this)) {
        FOwner->FRoots.append(this);
    }
    FParent = Node;
    if (live)
        model->EndRebuild();
}

void TVTNTreeNode::ClearChildren()
{
    // Delete unlinks the child from FChildren, so the list shrinks and the loop ends. Each Delete
    // does its own reset and fires its own events.
    while (!FChildren.isEmpty())
        FOwner->Delete(FChildren.first());
}

// ---------------------------------------------------------------------------
// TVTNTreeNodes

TVTNTreeNodes::TVTNTreeNodes(TVTNodeTreeView* View)
    : FView(View)
{
}

TVTNTreeNodes::~TVTNTreeNodes() = default;

TVTNTreeNode* TVTNTreeNodes::NewNode(TVTNTreeNode* Parent, const QStringList& Texts)
{
    std::unique_ptr<TVTNTreeNode> node(new TVTNTreeNode(this, Texts));
    TVTNTreeNode* raw = node.get();
    // FItems holds ownership in creation order, and the parent's list (or FRoots) holds the
    // position.
    QList<TVTNTreeNode*>& list = Parent ? Parent->FChildren : FRoots;
    const bool live = !Updating();
    if (live)
        FView->FModel->BeginInsert(Parent, int(list.size()));
    raw->FParent = Parent;
    list.append(raw);
    FItems.push_back(std::move(node));
    if (live)
        FView->FModel->EndInsert();
    return raw;
}

TVTNTreeNode* TVTNTreeNodes::Add(TVTNTreeNode* Sibling, const QStringList& Texts)
{
    return NewNode(Sibling ? Sibling->FParent : nullptr, Texts);
}

TVTNTreeNode* TVTNTreeNodes::AddChild(TVTNTreeNode* Parent, const QStringList& Texts)
{
    return NewNode(Parent, Texts);
}

void TVTNTreeNodes::Unlink(TVTNTreeNode* Node, std::vector<std::unique_ptr<TVTNTreeNode>>& Freed)
{
    // Children are unlinked first, so every descendant reaches Freed before its ancestor, and Node
    // comes last.
    if (FView->ClearSubNodes()) {
        while (!Node->FChildren.isEmpty())
            Unlink(Node->FChildren.first(), Freed);
    } else {
        // Otherwise the children become roots, appended in their order after the existing roots.
        for (TVTNTreeNode* child : std::as_const(Node->FChildren)) {
            child->FParent = nullptr;
            FRoots.append(child);
        }
        Node->FChildren.clear();
    }
    if (Node->FParent)
        Node->FParent->FChildren.removeOne(Node);
    else
        FRoots.removeOne(Node);
    Node->FParent = nullptr;

    const auto it = std::find_if(FItems.begin(), FItems.end(), [Node](const auto& item) { return item.get() == Node; });
    // Ownership moves into Freed, so the node stays alive until Released has reported it.
    Freed.push_back(std::move(*it));
    FItems.erase(it);
}

void TVTNTreeNodes::Released(std::vector<std::unique_ptr<TVTNTreeNode>>& Freed, TVTNTreeNode* Focused)
{
    // Handlers get the nodes while they still exist. Clearing the vector then deletes them.
    for (const auto& node : Freed)
        FView->FreeingNode(node.get(), node.get() == Focused);
    Freed.clear();
}

void TVTNTreeNodes::Delete(TVTNTreeNode* Node)
{
    if (!Node)
        return;
    // Captured before the rebuild, because EndRebuild calls Rebuilt, which clears FFocusedNode.
    TVTNTreeNode* focused = FView->FFocusedNode;
    std::vector<std::unique_ptr<TVTNTreeNode>> freed;
    const bool live = !Updating();
    if (live)
        FView->FModel->BeginRebuild();
    Unlink(Node, freed);
    if (live)
        FView->FModel->EndRebuild();
    // Events come after the model has been rebuilt, so handlers see a consistent tree.
    Released(freed, focused);
}

void TVTNTreeNodes::BeginUpdate()
{
    // Throws before the count changes, so a refused BeginUpdate needs no EndUpdate.
    if (FView->IsDragging())
        throw ETreeViewError("Update not allowed while dragging!");
    // Only the outermost call suspends. Nested calls just count.
    if (++FUpdateCount == 1) {
        FView->viewport()->setUpdatesEnabled(false);
        FView->FModel->Suspend();
    }
}

void TVTNTreeNodes::EndUpdate()
{
    // Unpaired EndUpdate calls are ignored.
    if (FUpdateCount == 0)
        return;
    // During destruction the model is not resumed and the viewport is left alone.
    if (--FUpdateCount == 0 && !FView->FDestroying) {
        FView->FModel->Resume();
        FView->viewport()->setUpdatesEnabled(true);
        FView->viewport()->update();
    }
}

void TVTNTreeNodes::Clear()
{
    // Taken before BeginUpdate, whose Suspend clears FFocusedNode through Rebuilt.
    TVTNTreeNode* focused = FView->FFocusedNode;
    BeginUpdate();
    std::vector<std::unique_ptr<TVTNTreeNode>> freed = std::move(FItems);
    // Makes sure FItems is empty after the move, whatever state the move left it in.
    FItems.clear();
    // The children lists need no clearing; they are destroyed with their nodes.
    FRoots.clear();
    Released(freed, focused);
    EndUpdate();
}

// ---------------------------------------------------------------------------
// TVTNodeTreeView

TVTNodeTreeView::TVTNodeTreeView(QWidget* parent)
    : QTreeView(parent)
    , FModel(new TVTNodeTreeModel(this))
    , FNodes(std::make_unique<TVTNTreeNodes>(this))
    , FPainter(new TVirtualTreeLumoraPainter(this))
{
    // Hands the painter its tree.
    FPainter->SetVirtualTree(this);
    setModel(FModel);
    setItemDelegate(new TVTNodeDelegate(this));
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    // Row heights can differ because the delegate's height is a minimum, not a fixed value.
    setUniformRowHeights(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    // Header clicks are forwarded as OnHeaderClick with the section number.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int Index) { emit OnHeaderClick(this, Index); });
}

TVTNodeTreeView::~TVTNodeTreeView()
{
    // From here on the model serves nothing, and freeing the nodes fires no events.
    FDestroying = true;
}

void TVTNodeTreeView::SetDefaultNodeHeight(int Value)
{
    FDefaultNodeHeight = Value;
    // Relays out the rows so the delegate's new minimum height takes effect.
    scheduleDelayedItemsLayout();
}

void TVTNodeTreeView::SetShowHorzGridLines(bool Value)
{
    FShowHorzGridLines = Value;
    viewport()->update();
}

void TVTNodeTreeView::SetShowVertGridLines(bool Value)
{
    FShowVertGridLines = Value;
    viewport()->update();
}

void TVTNodeTreeView::AddColumn(const QString& Caption, int Width)
{
    // A reset is needed because the number of columns changes.
    FModel->BeginRebuild();
    FColumns.append({Caption, Width});
    FModel->EndRebuild();
    // Every stored width is applied again after the reset, not only the new column's width.
    for (int i = 0; i < FColumns.size(); ++i)
        header()->resizeSection(i, FColumns.at(i).Width);
}

void TVTNodeTreeView::SetImages(const QList<QIcon>& Images)
{
    FImages = Images;
    viewport()->update();
}

QModelIndex TVTNodeTreeView::IndexOf(TVTNTreeNode* Node, int Column) const
{
    return FModel->IndexOf(Node, Column);
}

TVTNTreeNode* TVTNodeTreeView::NodeAt(const QModelIndex& Index) const
{
    // Indexes from another model yield nullptr instead of a wrong pointer cast.
    if (!Index.isValid() || Index.model() != FModel)
        return nullptr;
    return FModel->NodeAt(Index);
}

QString TVTNodeTreeView::CellText(TVTNTreeNode* Node, int Column) const
{
    // Column -1 reads the first text, while the handler still receives -1.
    QString text = Node->Text(Column < 0 ? 0 : Column);
    if (FOnGetText)
        FOnGetText(const_cast<TVTNodeTreeView*>(this), Node, Column, text);
    return text;
}

QString TVTNodeTreeView::SelectionText() const
{
    QStringList lines;
    const int columns = std::max(1, ColumnCount());
    // Visits all nodes depth-first in tree order, including collapsed ones. A row counts as
    // selected by its column-0 index. Example: with 2 columns and rows A and B selected, the
    // result is "a1\ta2\nb1\tb2". During an update every index is invalid, so nothing counts as
    // selected.
    std::function<void(TVTNTreeNode*)> visit = [&](TVTNTreeNode* node) {
        if (selectionModel()->isSelected(IndexOf(node, 0))) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells.append(CellText(node, ColumnCount() == 0 ? -1 : c));
            lines.append(cells.join(QLatin1Char('\t')));
        }
        for (TVTNTreeNode* child : node->Children())
            visit(child);
    };
    for (TVTNTreeNode* root : FNodes->Roots())
        visit(root);
    return lines.join(QLatin1Char('\n'));
}

void TVTNodeTreeView::CopyToClipboard() const
{
    // With no selected row the clipboard is left unchanged.
    if (selectionModel()->selectedRows().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(SelectionText());
}

void TVTNodeTreeView::DoAfterEditNode(TVTNTreeNode* Node, int Column, const QString& Text)
{
    emit OnAfterEditNode(this, Node, Column, Text);
}

bool TVTNodeTreeView::DoCanEditNode(TVTNTreeNode* Node, int Column) const
{
    bool allow = false;
    if (FOnCanEditNode)
        FOnCanEditNode(const_cast<TVTNodeTreeView*>(this), Node, Column, allow);
    return allow;
}

void TVTNodeTreeView::DoGetCellColor(TVTNTreeNode* Node, int Column, QColor& CellColor, QColor& TextColor,
                                     bool Selected) const
{
    if (FOnGetCellColor)
        FOnGetCellColor(const_cast<TVTNodeTreeView*>(this), Node, Column, CellColor, TextColor, Selected);
}

std::pair<bool, bool> TVTNodeTreeView::CellColors(TVTNTreeNode* Node, int Column, QColor& CellColor,
                                                  QColor& TextColor) const
{
    const QColor cell = palette().color(QPalette::Base);
    const QColor text = palette().color(QPalette::Text);
    CellColor = cell;
    TextColor = text;
    // Column -1 checks the selection in column 0.
    const bool selected = selectionModel() && selectionModel()->isSelected(IndexOf(Node, std::max(0, Column)));
    DoGetCellColor(Node, Column, CellColor, TextColor, selected);
    // A handler that sets a colour equal to the palette default counts as unchanged.
    return {CellColor != cell, TextColor != text};
}

QIcon TVTNodeTreeView::ImageFor(TVTNTreeNode* Node) const
{
    const int normal = Node->ImageIndex();
    // FImageIndex starts at 0, so once images are set every node shows image 0 until it is
    // changed. An out-of-range index shows no icon.
    if (normal < 0 || normal >= FImages.size())
        return {};
    const int selected = Node->SelectedIndex();
    if (selected == normal || selected < 0 || selected >= FImages.size())
        return FImages.at(normal);
    QIcon icon;
    // Combines the two images size by size. Example: ImageIndex 2 and SelectedIndex 5 give image 2
    // in normal mode and image 5 in selected mode.
    for (const QSize& size : FImages.at(normal).availableSizes()) {
        icon.addPixmap(FImages.at(normal).pixmap(size), QIcon::Normal);
        icon.addPixmap(FImages.at(selected).pixmap(size), QIcon::Selected);
    }
    return icon;
}

void TVTNodeTreeView::NewText(TVTNTreeNode* Node, int Column, const QString& Text)
{
    // A handler replaces storing the text. OnAfterEditNode fires in both cases.
    if (FOnNewText)
        FOnNewText(this, Node, Column, Text);
    else
        Node->SetText(Column < 0 ? 0 : Column, Text);
    DoAfterEditNode(Node, Column, Text);
}

void TVTNodeTreeView::CheckClicked(TVTNTreeNode* Node)
{
    emit OnCheckClick(this, Node);
}

void TVTNodeTreeView::FreeingNode(TVTNTreeNode* Node, bool WasFocused)
{
    if (FDestroying)
        return;
    // The focus is cleared and OnChange reports null before OnFreeNode.
    if (WasFocused) {
        FFocusedNode = nullptr;
        emit OnChange(this, nullptr);
    }
    emit OnFreeNode(this, Node);
}

void TVTNodeTreeView::Rebuilt()
{
    // A rebuilt tree has no current row.
    FFocusedNode = nullptr;
}

void TVTNodeTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    TVTNTreeNode* node = NodeAt(current);
    // After a reset FFocusedNode is null, so choosing the same node again emits OnChange again.
    if (node == FFocusedNode)
        return;
    FFocusedNode = node;
    emit OnChange(this, node);
}

void TVTNodeTreeView::keyPressEvent(QKeyEvent* event)
{
    // The copy shortcut is consumed here and never reaches QTreeView.
    if (event->matches(QKeySequence::Copy)) {
        CopyToClipboard();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TVTNodeTreeView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QTreeView::mousePressEvent(event);
        return;
    }
    // A handler that processes events must not see a second press meanwhile.
    if (FHandlingLeftPress) {
        event->accept();
        return;
    }
    // The rollback resets the flag when the call returns or throws.
    const QScopedValueRollback<bool> guard(FHandlingLeftPress, true);
    QTreeView::mousePressEvent(event);
}

void TVTNodeTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    // A left release that arrives while a press is still being handled is swallowed as well.
    if (event->button() == Qt::LeftButton && FHandlingLeftPress) {
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void TVTNodeTreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // The indentation takes the colour of the row's first cell.
    const QVariant background = index.siblingAtColumn(0).data(Qt::BackgroundRole);
    // Column 0 has a background only when the colour handler changed it. Otherwise the style's
    // branch drawing stays as it is.
    if (background.canConvert<QBrush>())
        painter->fillRect(rect, background.value<QBrush>());
    QTreeView::drawBranches(painter, rect, index);
}
