#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TfrmAbout;
}

// Shows the program's version and the maker's notice; a click on the notice
// opens the maker's web site.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);
    ~TfrmAbout() override;

    Ui::TfrmAbout* ui() const { return m_ui.get(); }

    void CopyrightClick();
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TfrmAbout> m_ui;
};

extern TfrmAbout* frmAbout;

// The program's version without its build number ("1.0.0" for 1.0.0.1).
QString GetVersionText();
// The first three parts of a version "a.b.c.d"; missing parts read as 0.
QString VersionText(const QString& fullVersion);
