/*
 * Tests TDXPopUpToPopUpMenu. When asked to pop up at a screen point, it emits OnPopup and then
 * shows the QMenu set as its bar popup menu there. It can also open that menu from a
 * QSystemTrayIcon's context activation. anyMenuVisible scans all top-level widgets, so the cases
 * without a menu can show that no menu of any kind appeared.
 */
#include "DXPopUpToPopUpMenu.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

#include <memory>

#include <gtest/gtest.h>

namespace {

bool anyMenuVisible()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(widget) && widget->isVisible())
            return true;
    return false;
}

} // namespace

TEST(PopupMenuBridge, PopsTheBarMenuAtThePointAfterNotifying)
{
    TDXPopUpToPopUpMenu bridge;
    QMenu menu;
    menu.addAction(QStringLiteral("Restore"));
    bridge.setBarPopupMenu(&menu);
    // Starts as true so the check below also fails if OnPopup is never emitted.
    bool menuShownAtNotification = true;
    QObject::connect(&bridge, &TDXPopUpToPopUpMenu::OnPopup, [&] { menuShownAtNotification = menu.isVisible(); });

    bridge.Popup(40, 50);
    // processEvents lets a deferred showing of the menu happen before the checks.
    QApplication::processEvents();
    EXPECT_FALSE(menuShownAtNotification);
    ASSERT_TRUE(menu.isVisible());
    // The point given to Popup becomes the menu's top-left corner in screen coordinates.
    EXPECT_EQ(menu.pos(), QPoint(40, 50));
    menu.close();
}

TEST(PopupMenuBridge, WithoutBarMenuShowsNothing)
{
    TDXPopUpToPopUpMenu bridge;
    int notifications = 0;
    QObject::connect(&bridge, &TDXPopUpToPopUpMenu::OnPopup, [&] { ++notifications; });

    bridge.Popup(40, 50);
    QApplication::processEvents();
    // OnPopup is still emitted exactly once when there is no menu to show.
    EXPECT_EQ(notifications, 1);
    EXPECT_FALSE(anyMenuVisible());

    // A bar menu that goes away leaves the bridge without one.
    auto menu = std::make_unique<QMenu>();
    menu->addAction(QStringLiteral("Close"));
    bridge.setBarPopupMenu(menu.get());
    // Destroying the menu must clear the bridge's pointer, so a later Popup shows nothing instead
    // of using a destroyed menu.
    menu.reset();
    EXPECT_EQ(bridge.BarPopupMenu(), nullptr);
    bridge.Popup(40, 50);
    QApplication::processEvents();
    EXPECT_FALSE(anyMenuVisible());
}

TEST(PopupMenuBridge, TrayContextRequestOpensTheBarMenu)
{
    TDXPopUpToPopUpMenu bridge;
    QMenu menu;
    menu.addAction(QStringLiteral("Restore"));
    bridge.setBarPopupMenu(&menu);
    QSystemTrayIcon tray;
    bridge.AttachTo(&tray);

    // Emitting the signal directly stands in for the user. A plain Trigger activation must not
    // open the menu; only Context does.
    emit tray.activated(QSystemTrayIcon::Trigger);
    QApplication::processEvents();
    EXPECT_FALSE(menu.isVisible());

    emit tray.activated(QSystemTrayIcon::Context);
    QApplication::processEvents();
    EXPECT_TRUE(menu.isVisible());
    menu.close();
}
