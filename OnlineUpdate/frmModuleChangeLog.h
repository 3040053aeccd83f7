#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QColor;
class TVTNTreeNode;
class TVTNodeTreeView;

namespace Ui {
class TfrmModuleChangeLog;
}

// The change log of an update: one row per module, its change lines below.
// Built once per check between BeginUpdate and EndUpdate; showing it again
// shows the same content.
class TfrmModuleChangeLog : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmModuleChangeLog(QWidget* parent = nullptr);
    ~TfrmModuleChangeLog() override;

    // The product named in the title line.
    void SetTitle(const QString& Text);
    // "German" or "English" (any case); switches the texts at once.
    void SetLanguage(const QString& Name);

    void BeginUpdate();
    void Clear();
    // A module row; the change lines that follow go below it.
    void AddModule(int ID, const QString& Caption);
    // A change line of the latest module; "&#34;" stands for a double quote,
    // and a second line goes into the second column.
    void AddChange(const QString& Text);
    // Drops modules with an ID above 0 that have no change lines, ends the
    // update and expands the whole tree.
    void EndUpdate();

    TVTNodeTreeView* Details() const;

    // The colour of module rows (TColor 15524050).
    static QColor ModuleRowColor();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnCloseClick();

    std::unique_ptr<Ui::TfrmModuleChangeLog> ui;
    TVTNTreeNode* CurrentModuleNode = nullptr;
    QString FTitle;
    int FLanguage = 0;
};
