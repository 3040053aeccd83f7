/*
 * Checks through Qt's meta-object system that each kit class publishes the names forms set on it
 * as writable properties. It also checks that TMLButton's UniqueIdent round-trips through
 * setProperty. Each entry pairs a live instance, which supplies metaObject(), with its list of
 * property names.
 */
#include "BorderPanel.h"
#include "DXPopUpToPopUpMenu.h"
#include "Line.h"
#include "MLButton.h"
#include "MLGroupBoxEx.h"

#include <QMetaProperty>

#include <memory>

#include <gtest/gtest.h>

// Forms set these properties by name; a misspelt or read-only one breaks them.
TEST(PublishedProperties, FormsCanSetEveryKitProperty)
{
    const struct {
        std::unique_ptr<QObject> object;
        std::vector<const char*> names;
    } kinds[] = {
        {std::make_unique<TMLGroupBoxEx>(), {"Caption", "BorderWidth", "ShowBoarder", "Color", "ParentBackground"}},
        {std::make_unique<TMLGroupHeaderSettingsEx>(nullptr), {"Caption", "Visible", "ImageIndex", "Images", "Font", "ParentFont"}},
        {std::make_unique<TBorderPanel>(), {"PanelStyle", "Color", "BorderColor", "BorderWidth", "UseLumoraStyle"}},
        {std::make_unique<TDialogHeaderPanel>(), {"PanelStyle", "Color", "BorderWidth"}},
        {std::make_unique<TDialogFooterPanel>(), {"PanelStyle", "Color", "BorderWidth"}},
        {std::make_unique<TLine>(), {"BorderWidth", "LineWidth", "LineColor", "LineAlign", "Color"}},
        {std::make_unique<TMLButton>(),
            {"Caption", "AutoSize", "ShowBoarder", "MouseOverBoarder", "DrawMouse", "ShowCaption", "IconLeft",
                "Layout", "ImageList", "ImageIndex", "ClickPopUp", "PrintMe", "UniqueIdent", "Color"}},
        {std::make_unique<TDXPopUpToPopUpMenu>(), {"BarPopupMenu"}},
    };
    for (const auto& kind : kinds) {
        const QMetaObject* meta = kind.object->metaObject();
        for (const char* name : kind.names) {
            // indexOfProperty returns -1 for an unknown name. The ASSERT stops there, before
            // property() is asked for an invalid index.
            const int index = meta->indexOfProperty(name);
            ASSERT_GE(index, 0) << meta->className() << "." << name;
            EXPECT_TRUE(meta->property(index).isWritable()) << meta->className() << "." << name;
        }
    }

    TMLButton button;
    // Setting the value by name and reading it back through the getter shows the property is wired
    // to the member, not only declared.
    button.setProperty("UniqueIdent", QStringLiteral("{5162AC8F-8CBE-4284-A5B6-82CB05DDF093}"));
    EXPECT_EQ(button.UniqueIdent(), QStringLiteral("{5162AC8F-8CBE-4284-A5B6-82CB05DDF093}"));
}
