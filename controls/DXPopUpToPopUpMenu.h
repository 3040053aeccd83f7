#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>

class QSystemTrayIcon;

// Lets something that asks for a popup menu (the tray icon) open the
// program's own menu instead: every popup request goes to BarPopupMenu.
class TDXPopUpToPopUpMenu : public QObject {
    Q_OBJECT
    Q_PROPERTY(QMenu* BarPopupMenu READ BarPopupMenu WRITE setBarPopupMenu)

public:
    explicit TDXPopUpToPopUpMenu(QObject* parent = nullptr);

    // Referenced, not owned; cleared when the menu is destroyed.
    QMenu* BarPopupMenu() const { return m_barPopupMenu; }
    void setBarPopupMenu(QMenu* menu) { m_barPopupMenu = menu; }

    // Emits OnPopup, then pops BarPopupMenu up at the screen point (X, Y);
    // without a menu nothing is shown.
    void Popup(int X, int Y);

    // Routes the tray icon's context request (right click) to Popup at the
    // cursor.
    void AttachTo(QSystemTrayIcon* trayIcon);

signals:
    void OnPopup();

private:
    QPointer<QMenu> m_barPopupMenu;
};
