/*
 * Forwards popup requests to a referenced QMenu. Popup emits OnPopup before opening, so handlers
 * can still change the menu. AttachTo turns only a tray icon's context activation into Popup at
 * the cursor; other activation reasons are ignored.
 */
#include "DXPopUpToPopUpMenu.h"

#include <QCursor>
#include <QSystemTrayIcon>

TDXPopUpToPopUpMenu::TDXPopUpToPopUpMenu(QObject* parent)
    : QObject(parent)
{
}

void TDXPopUpToPopUpMenu::Popup(int X, int Y)
{
    emit OnPopup();
    if (m_barPopupMenu)
        m_barPopupMenu->popup(QPoint(X, Y));
}

void TDXPopUpToPopUpMenu::AttachTo(QSystemTrayIcon* trayIcon)
{
    connect(trayIcon, &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Context) {
                const QPoint at = QCursor::pos();
                Popup(at.x(), at.y());
            }
        });
}
