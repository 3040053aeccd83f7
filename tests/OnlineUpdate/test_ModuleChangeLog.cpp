/*
 * Checks the change-log dialog. Build fills it the way the update dialog does: a Clear, then
 * modules with change lines between BeginUpdate and EndUpdate. The tests read the resulting tree
 * of module roots and change-line children. They cover which modules stay, background colour,
 * expansion and images, and how entity-encoded, multi-line texts land in the two columns. They
 * also check what Clear and node deletion do to the tree, and the localised texts shown when the
 * dialog runs modally and is closed with its button.
 */
#include "ModalDriver.h"
#include "MLButton.h"
#include "VTNodeTreeView.h"
#include "frmModuleChangeLog.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ModuleChangeLogTest : public testing::Test
{
protected:
    TVTNodeTreeView* tree() const { return log.Details(); }
    TVTNTreeNodes& nodes() const { return tree()->Nodes(); }

    // Column 0 text of each root in order, used to see which modules survived EndUpdate.
    QStringList RootCaptions() const
    {
        QStringList captions;
        for (TVTNTreeNode* root : nodes().Roots())
            captions.append(root->Text(0));
        return captions;
    }

    // The rendered colour of the node's row near the viewport's right edge,
    // inside the wide first column and clear of its text.
    QColor PaintedColour(TVTNTreeNode* node) const
    {
        const QRect cell = tree()->visualRect(tree()->IndexOf(node, 0));
        // Grabbing the viewport checks that the background is actually painted, not only offered
        // through BackgroundRole.
        const QImage image = tree()->viewport()->grab().toImage();
        return image.pixelColor(image.width() - 5, cell.center().y());
    }

    // The same build the update dialog makes at every check.
    void Build()
    {
        // Clearing first means a repeated Build starts from an empty tree, which
        // ClearingStartsAFreshLog relies on.
        log.Clear();
        log.BeginUpdate();
        log.AddModule(7, "Glintpen");
        // &#34; is the HTML numeric entity for a double quote, and the tests expect it turned back
        // into a quote character.
        log.AddChange("Neue &#34;Hotkeys&#34;");
        // CR LF splits the change into two texts, one per column.
        log.AddChange("Zeile eins\r\nZeile zwei");
        // Module 8 gets no change lines, so it is expected to be missing from the roots
        // afterwards. IDs -1 and 0, also without lines, are expected to stay.
        log.AddModule(8, "Unchanged");
        log.AddModule(-1, "Without id");
        log.AddModule(0, "Zero");
        log.AddModule(9, "Last");
        log.AddChange("only line");
        log.EndUpdate();
    }

    // gtest builds a new fixture for every test, so each test gets its own dialog and tree.
    TfrmModuleChangeLog log;
};

TEST_F(ModuleChangeLogTest, ModulesWithChangeLinesAreColouredAndExpanded)
{
    Build();
    EXPECT_EQ(RootCaptions(), QStringList({"Glintpen", "Without id", "Zero", "Last"}))
        << "a module with an ID above 0 and no lines is dropped; -1 and 0 stay";

    TVTNTreeNode* module = nodes().Root(0);
    EXPECT_EQ(module->Tag(), 7);
    ASSERT_EQ(module->ChildCount(), 2);
    EXPECT_TRUE(tree()->isExpanded(tree()->IndexOf(module)));
    // Root 3 is module 9 with a single line, so one change line is enough for a module to be
    // expanded.
    EXPECT_TRUE(tree()->isExpanded(tree()->IndexOf(nodes().Root(3))));

    const QModelIndex moduleRow = tree()->IndexOf(module);
    // Both columns of a kept module with lines carry the colour, because the row spans the wide
    // text column and the narrow one.
    for (int column : {0, 1})
        EXPECT_EQ(moduleRow.siblingAtColumn(column).data(Qt::BackgroundRole).value<QBrush>().color(),
            QColor(210, 224, 236));
    EXPECT_FALSE(tree()->IndexOf(nodes().Root(1)).data(Qt::BackgroundRole).isValid()) << "ID -1 is not coloured";
    EXPECT_FALSE(tree()->IndexOf(module->Child(0)).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(moduleRow.data(Qt::ForegroundRole).isValid()) << "text colour untouched";

    // Change lines carry image 0, module rows none.
    EXPECT_EQ(module->ImageIndex(), -1);
    EXPECT_TRUE(moduleRow.data(Qt::DecorationRole).value<QIcon>().isNull());
    for (TVTNTreeNode* change : module->Children()) {
        EXPECT_EQ(change->ImageIndex(), 0);
        EXPECT_EQ(change->Tag(), 0);
        EXPECT_TRUE(change->Multiline());
        EXPECT_FALSE(tree()->IndexOf(change).data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    // Showing the dialog and processing events lays out and paints the view before PaintedColour
    // grabs it.
    log.resize(508, 467);
    log.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(PaintedColour(module), QColor(210, 224, 236));
    EXPECT_NE(PaintedColour(nodes().Root(1)), QColor(210, 224, 236));
    log.hide();
}

TEST_F(ModuleChangeLogTest, ChangeTextsTurnBackQuotesAndSplitIntoTheColumns)
{
    Build();
    TVTNTreeNode* module = nodes().Root(0);
    EXPECT_EQ(tree()->CellText(module->Child(0), 0), QStringLiteral("Neue \"Hotkeys\""));
    EXPECT_EQ(tree()->CellText(module->Child(1), 0), QStringLiteral("Zeile eins"));
    EXPECT_EQ(tree()->CellText(module->Child(1), 1), QStringLiteral("Zeile zwei")) << "second line, narrow column";
    // Column 0 is 1000 wide and column 1 is 10. The wide first column is what lets PaintedColour
    // sample near the viewport's right edge and still hit column 0.
    EXPECT_EQ(tree()->header()->sectionSize(0), 1000);
    EXPECT_EQ(tree()->header()->sectionSize(1), 10);

    // A lone CR splits just like LF or CR LF, so a trailing CR LF leaves an empty third text. An
    // empty change gives one empty text. An entity without its closing semicolon is kept as typed.
    const struct
    {
        const char* text;
        QStringList texts;
    } cases[] = {
        {"a\nb", {"a", "b"}},
        {"a\rb\r\n", {"a", "b", ""}},
        {"", {""}},
        {"x&#34;&#34;", {"x\"\""}},
        {"&#34", {"&#34"}},
    };
    // No Clear runs between cases, so each new module is appended after the earlier roots, and the
    // newest is Roots().last().
    for (const auto& c : cases) {
        log.BeginUpdate();
        log.AddModule(5, "m");
        log.AddChange(c.text);
        log.EndUpdate();
        EXPECT_EQ(nodes().Roots().last()->Child(0)->Texts(), c.texts) << c.text;
    }
}

TEST_F(ModuleChangeLogTest, ClearingStartsAFreshLog)
{
    Build();
    Build();
    EXPECT_EQ(RootCaptions(), QStringList({"Glintpen", "Without id", "Zero", "Last"}));
    // The count of 7 is 4 roots plus Glintpen's 2 change lines plus Last's 1, which shows the
    // second Build did not add to the first.
    EXPECT_EQ(nodes().Count(), 7);

    // A change line with no module left to hold it becomes a row of its own.
    log.Clear();
    // With no module root present, the change line becomes a root of its own.
    log.AddChange("stray");
    EXPECT_EQ(RootCaptions(), QStringList({"stray"}));
}

TEST_F(ModuleChangeLogTest, FreeingAModuleTurnsItsLinesIntoRoots)
{
    Build();
    // The precondition is that ClearSubNodes is off, under which deleting a module is expected to
    // keep its change lines.
    ASSERT_FALSE(tree()->ClearSubNodes());
    nodes().Delete(nodes().Root(0));
    // The three remaining modules keep their order, and Glintpen's two lines are appended after
    // them as parentless roots.
    EXPECT_EQ(RootCaptions(), QStringList({"Without id", "Zero", "Last", "Neue \"Hotkeys\"", "Zeile eins"}));
    EXPECT_EQ(nodes().Root(3)->Parent(), nullptr);
}

TEST_F(ModuleChangeLogTest, ShowsTitleAndTextsInTheGivenLanguageAndClosesWithItsButton)
{
    const struct
    {
        const char* language;
        const char* caption;
        const char* title;
        const char* label;
        const char* close;
    } cases[] = {
        {"English", "Details of changes", "Changes to Glintpen", "Details of changes since last update.", "Close"},
        {"german", "Details zu den Änderungen", "Änderungen an Glintpen",
            "Details zu den Änderungen seit dem letzten Update.", "Schliessen"},
    };
    Build();
    for (const auto& c : cases) {
        log.SetTitle("Glintpen");
        log.SetLanguage(c.language);
        bool ran = false;
        // The callback inspects the dialog while exec() runs, then clicks Close to end exec. The
        // ran flag proves the callback was reached.
        OnModal<TfrmModuleChangeLog>([&](TfrmModuleChangeLog& shown) {
            ran = true;
            EXPECT_EQ(&shown, &log);
            EXPECT_EQ(shown.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(Child<QLabel>(shown, "lblTitle")->text(), QString::fromUtf8(c.title));
            EXPECT_EQ(Child<QLabel>(shown, "Label1")->text(), QString::fromUtf8(c.label));
            auto* close = Child<TMLButton>(shown, "btnClose");
            EXPECT_EQ(close->Caption(), QString::fromUtf8(c.close));
            // The button size and panel heights are expected to be the same in both languages.
            EXPECT_EQ(close->size(), QSize(89, 25));
            EXPECT_EQ(Child<QWidget>(shown, "Panel1")->height(), 42);
            EXPECT_EQ(Child<QWidget>(shown, "Panel2")->height(), 33);
            QTest::mouseClick(close, Qt::LeftButton);
        });
        log.exec();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(log.isVisible());
        // Running and closing the dialog leaves the tree as Build made it, so the second language
        // case still finds four roots.
        EXPECT_EQ(RootCaptions().size(), 4) << "the same content at the next showing";
    }
}

} // namespace
