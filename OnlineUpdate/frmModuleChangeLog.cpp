/*
 * Shows an update's change log as a two-column tree. AddModule starts a top-level row whose node
 * tag is the module ID, and each following AddChange hangs a multi-line child below that row
 * through CurrentModuleNode. Callers bracket the filling with BeginUpdate and EndUpdate, and
 * EndUpdate prunes module rows left without changes and expands the rest. Rows with a positive tag
 * are painted in the panel colour by the cell colour callback, and the title is filled from the
 * translation tables each time the program shows the dialog.
 */
#include "frmModuleChangeLog.h"

#include "KitColors.h"
#include "LanguageDispatcher.h"
#include "UpdateArtwork.h"
#include "VTNodeTreeView.h"
#include "ui_frmModuleChangeLog.h"

#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QShowEvent>

namespace {

constexpr char kWindow[] = "TfrmModuleChangeLog";
constexpr int ChangeImage = 0;

// Lines as a string list takes them from a text: CR, LF or CR LF end a line,
// and the break after the last line adds none.
QStringList SplitLines(const QString& Text)
{
    // Built once and reused on every call.
    static const QRegularExpression LineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = Text.split(LineBreak);
    // Only one trailing empty entry is dropped: the one a final line break leaves behind.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IsModuleRow(const TVTNTreeNode* Node)
{
    // A module ID of 0 or below is not treated as a module row, so such rows are neither coloured
    // nor pruned.
    return Node->Tag() > 0;
}

} // namespace

TfrmModuleChangeLog::TfrmModuleChangeLog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , ui(std::make_unique<Ui::TfrmModuleChangeLog>())
{
    ui->setupUi(this);
    connect(ui->btnClose, &TMLButton::clicked, this, &TfrmModuleChangeLog::btnCloseClick);

    TVTNodeTreeView* tree = ui->vtvDetails;
    tree->SetClearSubNodes(false);
    tree->SetDefaultNodeHeight(20);
    tree->SetShowHorzGridLines(true);
    tree->SetShowVertGridLines(true);
    // The second column is a narrow one on purpose.
    tree->header()->setMinimumSectionSize(10);
    tree->AddColumn(QStringLiteral("Detail"), 1000);
    tree->AddColumn(QString(), 10);
    tree->SetImages({QIcon(UpdateArtwork::ChangeLineImage())});
    // Only module rows get a colour; every other cell keeps the colour the view passes in.
    tree->SetOnGetCellColor([](TVTNodeTreeView*, TVTNTreeNode* ANode, int, QColor& CellColor, QColor&, bool) {
        if (IsModuleRow(ANode))
            CellColor = ModuleRowColor();
    });
}

TfrmModuleChangeLog::~TfrmModuleChangeLog() = default;

QColor TfrmModuleChangeLog::ModuleRowColor()
{
    return colorFromTColor(KitColors::PanelBody);
}

TVTNodeTreeView* TfrmModuleChangeLog::Details() const
{
    return ui->vtvDetails;
}

void TfrmModuleChangeLog::SetTitle(const QString& Text)
{
    FTitle = Text;
}

void TfrmModuleChangeLog::SetLanguage(const QString& Name)
{
    FLanguage = TsiLangDispatcher::LanguageNumber(Name);
    TranslateForm(this, kWindow, FLanguage);
}

void TfrmModuleChangeLog::BeginUpdate()
{
    ui->vtvDetails->Nodes().BeginUpdate();
}

void TfrmModuleChangeLog::Clear()
{
    CurrentModuleNode = nullptr;
    ui->vtvDetails->Nodes().Clear();
}

void TfrmModuleChangeLog::AddModule(int ID, const QString& Caption)
{
    TVTNTreeNode* node = ui->vtvDetails->Nodes().Add(nullptr, {Caption});
    node->SetTag(ID);
    node->SetImageIndex(-1);
    CurrentModuleNode = node;
}

void TfrmModuleChangeLog::AddChange(const QString& Text)
{
    // The appended line break is cut off again by SplitLines. So "x" gives the single cell "x",
    // "x\ny" gives "x" and "y", and an empty Text still gives one empty cell.
    QString text = Text + QStringLiteral("\r\n");
    text.replace(QStringLiteral("&#34;"), QStringLiteral("\""), Qt::CaseInsensitive);
    TVTNTreeNode* node = ui->vtvDetails->Nodes().AddChild(CurrentModuleNode, SplitLines(text));
    node->SetMultiline(true);
    node->SetImageIndex(ChangeImage);
}

void TfrmModuleChangeLog::EndUpdate()
{
    TVTNTreeNodes& nodes = ui->vtvDetails->Nodes();
    // Walking backwards keeps the indices of the nodes not yet visited valid while nodes are
    // deleted.
    for (int i = nodes.Count() - 1; i >= 0; --i) {
        TVTNTreeNode* node = nodes.Item(i);
        if (IsModuleRow(node) && node->ChildCount() == 0) {
            // Cleared so CurrentModuleNode never points at a deleted node.
            if (node == CurrentModuleNode)
                CurrentModuleNode = nullptr;
            nodes.Delete(node);
        }
    }
    nodes.EndUpdate();
    ui->vtvDetails->expandAll();
}

void TfrmModuleChangeLog::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system. Only shows the program asks for refresh
    // the title, so a later SetTitle takes effect on the next exec.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TfrmModuleChangeLog::FormShow()
{
    // FLanguage is 0 until SetLanguage is called.
    ui->lblTitle->setText(FormatText(NamedString(kWindow, "IDS_Title", FLanguage), {FTitle}));
    ui->Image->setPixmap(QApplication::windowIcon().pixmap(ui->Image->size()));
}

void TfrmModuleChangeLog::btnCloseClick()
{
    close();
}
