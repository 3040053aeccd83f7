/*
 * Tests check that the node collection behind TVTNodeTreeView (Add, AddChild, SetParent, Delete,
 * Clear, BeginUpdate/EndUpdate) and the Qt model the view serves stay in step, and that the view's
 * signals and callbacks fire with the expected arguments. Each fixture test builds a 300x300 view
 * with two columns, changes nodes through view.Nodes(), then reads the result back through the
 * model via Served, RootTexts or IndexOf. Tests that need geometry show the widget and send real
 * mouse and key events through QTest.
 */
#include "VTNodeTreeView.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Lets a test put the view into the state Qt keeps while a drag runs.
class DraggableView : public TVTNodeTreeView
{
public:
    // setState is protected in QAbstractItemView, so this wrapper is what lets a test trip the
    // dragging check in BeginUpdate and Clear without starting a real drag.
    void SetDragging(bool On) { setState(On ? DraggingState : NoState); }
};

// Reads the column-0 texts straight from the node collection's roots, bypassing the model, so it
// checks the stored order rather than what the view shows.
QStringList RootTexts(const TVTNodeTreeView& view)
{
    QStringList texts;
    for (TVTNTreeNode* node : view.Nodes().Roots())
        texts << node->Text(0);
    return texts;
}

// The tree as the view's model serves it: "text(child,child)" per root.
QString Served(const TVTNodeTreeView& view)
{
    const QAbstractItemModel* model = view.model();
    // A std::function is needed so the lambda can call itself by reference; only column 0 is read.
    std::function<QString(const QModelIndex&)> describe = [&](const QModelIndex& parent) {
        QStringList parts;
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            QString part = index.data().toString();
            // Parentheses appear only around non-empty child lists: roots a (children a1, a2) and
            // b give "a(a1,a2),b", and an empty model gives "".
            if (model->rowCount(index) > 0)
                part += "(" + describe(index) + ")";
            parts << part;
        }
        return parts.join(',');
    };
    return describe(QModelIndex());
}

class NodeTreeTest : public testing::Test
{
protected:
    // Column 1 has an empty caption and width 40; tests that read or click column 1 rely on it
    // existing.
    NodeTreeTest()
    {
        view.resize(300, 300);
        view.AddColumn("Detail", 150);
        view.AddColumn("", 40);
    }

    DraggableView view;
    // Members initialise in declaration order, so view is built before this reference binds to its
    // nodes; swapping the two declarations would bind to an unconstructed view.
    TVTNTreeNodes& nodes = view.Nodes();
};

TEST_F(NodeTreeTest, AddsRootsAndChildrenInOrder)
{
    TVTNTreeNode* a = nodes.Add(nullptr, {"a"});
    TVTNTreeNode* a1 = nodes.AddChild(a, {"a1", "x"});
    TVTNTreeNode* b = nodes.Add(a, {"b"});        // sibling of a root: a root
    TVTNTreeNode* a2 = nodes.Add(a1, {"a2"});     // sibling of a child: a child of a
    // AddChild with a null parent makes a root, as "c" appearing third among the roots shows.
    nodes.AddChild(nullptr, {"c"});

    EXPECT_EQ(RootTexts(view), QStringList({"a", "b", "c"}));
    EXPECT_EQ(a->Children(), QList<TVTNTreeNode*>({a1, a2}));
    EXPECT_EQ(a2->Parent(), a);
    EXPECT_EQ(b->Parent(), nullptr);
    // Count covers every level: three roots plus two children gives 5.
    EXPECT_EQ(nodes.Count(), 5);
    // Index 1 is a1, the second node added and a's first child.
    EXPECT_EQ(nodes.Item(1), a1);
    EXPECT_EQ(Served(view), "a(a1,a2),b,c");
    // The second text of a1, "x", is served in column 1 under a's index.
    EXPECT_EQ(view.model()->index(0, 1, view.IndexOf(a)).data().toString(), "x");
}

TEST_F(NodeTreeTest, SetParentMovesANode)
{
    TVTNTreeNode* a = nodes.Add(nullptr, {"a"});
    TVTNTreeNode* b = nodes.Add(nullptr, {"b"});
    TVTNTreeNode* c = nodes.Add(nullptr, {"c"});

    // A moved node goes to the end of its new parent's children, or of the roots when the parent
    // is null, so moving a back out gives "c(b),a".
    a->SetParent(c);
    EXPECT_EQ(Served(view), "b,c(a)");
    b->SetParent(c);
    EXPECT_EQ(Served(view), "c(a,b)");
    a->SetParent(nullptr);
    EXPECT_EQ(Served(view), "c(b),a");
    a->SetParent(nullptr); // already a root: stays once
    // The repeated SetParent(nullptr) must not add a second root entry: only c and a remain.
    EXPECT_EQ(nodes.RootCount(), 2);
}

TEST_F(NodeTreeTest, FreeingANodeTurnsItsChildrenIntoRoots)
{
    TVTNTreeNode* module = nodes.Add(nullptr, {"module"});
    nodes.AddChild(module, {"change 1"});
    nodes.AddChild(module, {"change 2"});
    nodes.Add(nullptr, {"other"});
    // The spy starts after the nodes are built, so only frees caused by Delete are counted.
    QSignalSpy freed(&view, &TVTNodeTreeView::OnFreeNode);

    nodes.Delete(module);
    // Without ClearSubNodes only the module is freed (one OnFreeNode) and its children are
    // appended after the existing root "other", keeping their order.
    EXPECT_EQ(Served(view), "other,change 1,change 2");
    EXPECT_EQ(nodes.Count(), 3);
    EXPECT_EQ(freed.count(), 1);
    for (TVTNTreeNode* root : nodes.Roots())
        EXPECT_EQ(root->Parent(), nullptr);
}

TEST_F(NodeTreeTest, FreeingANodeWithClearSubNodesFreesItsChildren)
{
    // With ClearSubNodes on, Delete frees the whole subtree: module, change and detail give three
    // OnFreeNode signals.
    view.SetClearSubNodes(true);
    TVTNTreeNode* module = nodes.Add(nullptr, {"module"});
    TVTNTreeNode* change = nodes.AddChild(module, {"change"});
    nodes.AddChild(change, {"detail"});
    nodes.Add(nullptr, {"other"});
    QSignalSpy freed(&view, &TVTNodeTreeView::OnFreeNode);

    nodes.Delete(module);
    EXPECT_EQ(Served(view), "other");
    EXPECT_EQ(nodes.Count(), 1);
    EXPECT_EQ(freed.count(), 3);

    TVTNTreeNode* parent = nodes.Add(nullptr, {"p"});
    nodes.AddChild(parent, {"c1"});
    nodes.AddChild(parent, {"c2"});
    // ClearChildren drops p's children but keeps p, leaving "other" and p as the two nodes.
    parent->ClearChildren();
    EXPECT_EQ(Served(view), "other,p");
    EXPECT_EQ(nodes.Count(), 2);
}

TEST_F(NodeTreeTest, FreeingTheFocusedNodeClearsTheFocus)
{
    nodes.Add(nullptr, {"a"});
    TVTNTreeNode* b = nodes.Add(nullptr, {"b"});
    QSignalSpy changes(&view, &TVTNodeTreeView::OnChange);

    // Making b current emits one OnChange; freeing it emits a second one whose second argument is
    // a null node.
    view.setCurrentIndex(view.IndexOf(b));
    ASSERT_EQ(view.FocusedNode(), b);
    ASSERT_EQ(changes.count(), 1);

    nodes.Delete(b);
    EXPECT_EQ(view.FocusedNode(), nullptr);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.last().at(1).value<TVTNTreeNode*>(), nullptr);
}

TEST_F(NodeTreeTest, UpdatesReachTheViewAtTheOutermostEnd)
{
    nodes.Add(nullptr, {"old"});
    nodes.BeginUpdate();
    // While any BeginUpdate is open the model reports no rows, even for "old" added before it.
    EXPECT_EQ(view.model()->rowCount(), 0) << "nothing served while updating";
    nodes.BeginUpdate();
    TVTNTreeNode* m = nodes.Add(nullptr, {"m"});
    nodes.AddChild(m, {"c"});
    nodes.EndUpdate();
    // After the inner EndUpdate the count is still 1, so nothing is served yet; only the outermost
    // EndUpdate brings back everything added inside.
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_EQ(nodes.UpdateCount(), 1);
    nodes.EndUpdate();
    EXPECT_EQ(nodes.UpdateCount(), 0);
    EXPECT_EQ(Served(view), "old,m(c)");
}

TEST_F(NodeTreeTest, ClearFreesEverything)
{
    TVTNTreeNode* m = nodes.Add(nullptr, {"m"});
    nodes.AddChild(m, {"c"});
    view.setCurrentIndex(view.IndexOf(m));
    QSignalSpy freed(&view, &TVTNodeTreeView::OnFreeNode);

    nodes.Clear();
    EXPECT_EQ(nodes.Count(), 0);
    EXPECT_EQ(nodes.RootCount(), 0);
    // Clear frees both the root and its child (two OnFreeNode), drops the focus, and leaves the
    // view usable for new nodes.
    EXPECT_EQ(freed.count(), 2);
    EXPECT_EQ(view.FocusedNode(), nullptr);
    EXPECT_EQ(view.model()->rowCount(), 0);
    nodes.Add(nullptr, {"again"});
    EXPECT_EQ(Served(view), "again");
}

TEST_F(NodeTreeTest, NoUpdateWhileDragging)
{
    // In DraggingState BeginUpdate throws ETreeViewError with this message and leaves UpdateCount
    // at 0, so no matching EndUpdate is needed.
    view.SetDragging(true);
    try {
        nodes.BeginUpdate();
        // Reached only if BeginUpdate returned without throwing.
        FAIL() << "no error";
    } catch (const ETreeViewError& error) {
        EXPECT_STREQ(error.what(), "Update not allowed while dragging!");
    }
    EXPECT_EQ(nodes.UpdateCount(), 0);
    // Clear is refused in the same state and succeeds once the drag state is gone.
    EXPECT_THROW(nodes.Clear(), ETreeViewError);
    view.SetDragging(false);
    EXPECT_NO_THROW(nodes.Clear());
}

TEST_F(NodeTreeTest, CellTextsImagesAndColours)
{
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // A one-icon image list: change keeps its default image index and shows this icon, while
    // module's index -1 shows none.
    view.SetImages({QIcon(red)});
    TVTNTreeNode* module = nodes.Add(nullptr, {"module"});
    module->SetImageIndex(-1);
    // A tag above 0 is what the colour callback below keys on; change keeps its default tag and
    // gets no background.
    module->SetTag(7);
    TVTNTreeNode* change = nodes.AddChild(module, {"line 1", "line 2"});

    // The callback sets only the cell colour, so the text colour stays unset and ForegroundRole
    // stays invalid.
    view.SetOnGetCellColor([](TVTNodeTreeView*, TVTNTreeNode* node, int, QColor& cell, QColor&, bool) {
        if (node->Tag() > 0)
            cell = QColor(210, 224, 236);
    });
    const QModelIndex moduleIndex = view.IndexOf(module);
    const QModelIndex changeIndex = view.IndexOf(change);
    EXPECT_EQ(changeIndex.siblingAtColumn(1).data().toString(), "line 2");
    // Module has a single text, so column 1 is served as an empty string.
    EXPECT_EQ(moduleIndex.siblingAtColumn(1).data().toString(), "");
    EXPECT_TRUE(moduleIndex.data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(changeIndex.data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(changeIndex.siblingAtColumn(1).data(Qt::DecorationRole).isValid()) << "images in the main column only";

    EXPECT_EQ(moduleIndex.siblingAtColumn(1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(210, 224, 236));
    EXPECT_FALSE(moduleIndex.data(Qt::ForegroundRole).isValid()) << "text colour untouched";
    EXPECT_FALSE(changeIndex.data(Qt::BackgroundRole).isValid());

    view.SetOnGetText([](TVTNodeTreeView*, TVTNTreeNode*, int column, QString& text) {
        text = QString("%1:%2").arg(column).arg(text);
    });
    EXPECT_EQ(changeIndex.siblingAtColumn(1).data().toString(), "1:line 2");
}

TEST(NodeTreeWithoutColumns, ShowsTheFirstText)
{
    TVTNodeTreeView view;
    TVTNTreeNode* node = view.Nodes().Add(nullptr, {"first", "second"});
    // Starts at -2 so a callback that is never called is not mistaken for the -1 expected below.
    int asked = -2;
    view.SetOnGetText([&](TVTNodeTreeView*, TVTNTreeNode*, int column, QString&) { asked = column; });
    // Without AddColumn the model has one column showing the first text, and OnGetText is asked
    // for column -1.
    EXPECT_EQ(view.model()->columnCount(), 1);
    EXPECT_EQ(view.IndexOf(node).data().toString(), "first");
    EXPECT_EQ(asked, -1);
}

TEST_F(NodeTreeTest, CopiesTheSelectionAsText)
{
    TVTNTreeNode* m = nodes.Add(nullptr, {"module"});
    TVTNTreeNode* c = nodes.AddChild(m, {"change", "more"});
    view.expandAll();
    view.show();
    view.setCurrentIndex(view.IndexOf(c));
    // Clearing first means stale clipboard text cannot match.
    QApplication::clipboard()->clear();

    // Ctrl+C puts the current row's texts on the clipboard joined by a tab.
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "change\tmore");
}

TEST_F(NodeTreeTest, KeyboardAndMouseMoveTheFocusedNode)
{
    TVTNTreeNode* a = nodes.Add(nullptr, {"a"});
    TVTNTreeNode* b = nodes.Add(nullptr, {"b"});
    view.show();
    QSignalSpy changes(&view, &TVTNodeTreeView::OnChange);

    // The view must be shown so visualRect returns real geometry for the click.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.IndexOf(a)).center());
    EXPECT_EQ(view.FocusedNode(), a);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.FocusedNode(), b);
    // One OnChange for the click on a and one for Key_Down to b; argument 1 of each carries the
    // new node.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(1).at(1).value<TVTNTreeNode*>(), b);
}

TEST_F(NodeTreeTest, SwallowsAPressWhileAnotherIsHandled)
{
    TVTNTreeNode* a = nodes.Add(nullptr, {"a"});
    TVTNTreeNode* b = nodes.Add(nullptr, {"b"});
    view.show();
    const QPoint atB = view.visualRect(view.IndexOf(b)).center();
    bool sent = false;
    // A handler that lets a second click through while the first press is handled.
    QObject::connect(&view, &TVTNodeTreeView::OnChange, [&] {
        if (sent)
            return;
        sent = true;
        QMouseEvent press(QEvent::MouseButtonPress, atB, view.viewport()->mapToGlobal(atB), Qt::LeftButton,
                          Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, atB, view.viewport()->mapToGlobal(atB), Qt::LeftButton,
                            {}, {});
        QApplication::sendEvent(view.viewport(), &press);
        QApplication::sendEvent(view.viewport(), &release);
    });

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.IndexOf(a)).center());
    EXPECT_TRUE(sent);
    // The nested press was swallowed, so the focus stays on a.
    EXPECT_EQ(view.FocusedNode(), a);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, atB);
    EXPECT_EQ(view.FocusedNode(), b) << "later presses are handled again";
}

TEST_F(NodeTreeTest, ChecksAndEdits)
{
    TVTNTreeNode* node = nodes.Add(nullptr, {"a", "b"});
    // ctCheckBox is what makes the index user-checkable.
    node->SetCheckType(TCheckType::ctCheckBox);
    QSignalSpy checks(&view, &TVTNodeTreeView::OnCheckClick);
    QSignalSpy edits(&view, &TVTNodeTreeView::OnAfterEditNode);

    const QModelIndex index = view.IndexOf(node);
    EXPECT_TRUE(index.flags() & Qt::ItemIsUserCheckable);
    // Setting CheckStateRole through the model updates the node's CheckState and emits
    // OnCheckClick once.
    EXPECT_TRUE(view.model()->setData(index, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(node->CheckState(), Qt::Checked);
    EXPECT_EQ(checks.count(), 1);

    // With no OnCanEditNode handler no cell is editable; the handler then decides per column.
    EXPECT_FALSE(index.siblingAtColumn(1).flags() & Qt::ItemIsEditable);
    view.SetOnCanEditNode([](TVTNodeTreeView*, TVTNTreeNode*, int column, bool& allow) { allow = column == 1; });
    EXPECT_TRUE(index.siblingAtColumn(1).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(index.flags() & Qt::ItemIsEditable);
    // An EditRole write replaces the node's text for that column and emits OnAfterEditNode with
    // the new text as its fourth argument.
    view.model()->setData(index.siblingAtColumn(1), "new", Qt::EditRole);
    EXPECT_EQ(node->Texts(), QStringList({"a", "new"}));
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.at(0).at(3).toString(), "new");
}

TEST_F(NodeTreeTest, HeaderClickNamesTheColumn)
{
    view.show();
    QSignalSpy clicks(&view, &TVTNodeTreeView::OnHeaderClick);
    QHeaderView* header = view.header();
    // Clicks 10 pixels into section 1, vertically centred; OnHeaderClick's second argument is the
    // column index.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(1) + 10, header->height() / 2));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(1).toInt(), 1);
}

} // namespace
