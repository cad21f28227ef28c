/*
 * Builds a menu tree headlessly under the kBar root and checks lookup by name, text and shortcut,
 * enabling, checking, choosing with a callback, removal and installation. The bar lives in an
 * inner block so its destruction can be checked to clear the installed bar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Headless.h"
#include "platform/MenuBar.h"

namespace qib {
namespace {

TEST(MenuBar, ItemsAreFoundChosenEnabledAndRemoved) {
    test::startHeadless();
    std::vector<std::string> chosen;
    {
        MenuBar bar;
        bar.onChosen([&](MenuBar::Item, const std::string& name) { chosen.push_back(name); });
        auto file = bar.addMenu(MenuBar::kBar, "FileMenu", "File");
        auto newDoc = bar.addItem(file, "FileNew", "&New Document", "Cmd+N");
        bar.addSeparator(file);
        auto recent = bar.addMenu(file, "FileOpenRecent", "Open Recent");
        auto first = bar.addItem(recent, "RecentMenuList", "(none)");
        auto save = bar.addItem(file, "FileSave", "Save", "Cmd+S");
        auto edit = bar.addMenu(MenuBar::kBar, "EditMenu", "Edit");

        // children lists direct children in the order they were added and leaves the separator
        // out, so file has three children although four entries were added to it.
        EXPECT_EQ(bar.children(MenuBar::kBar), (std::vector<MenuBar::Item>{file, edit}));
        EXPECT_EQ(bar.children(file), (std::vector<MenuBar::Item>{newDoc, recent, save}));
        EXPECT_EQ(bar.find("FileSave"), save);
        EXPECT_EQ(bar.find("filesave"), MenuBar::kNone);  // names are kept exactly as given
        EXPECT_EQ(bar.text(newDoc), "&New Document");
        EXPECT_EQ(bar.shortcut(save), "Cmd+S");

        bar.setEnabled(save, false);
        // Choosing a disabled item or a menu returns false and never reaches the onChosen
        // callback, so only FileNew is recorded.
        EXPECT_FALSE(bar.choose(save));
        EXPECT_TRUE(bar.choose(newDoc));
        EXPECT_FALSE(bar.choose(file));
        EXPECT_EQ(chosen, std::vector<std::string>{"FileNew"});

        bar.setText(save, "Save now");
        EXPECT_EQ(bar.text(save), "Save now");
        bar.setChecked(first, true);
        EXPECT_TRUE(bar.isChecked(first));
        // Choosing a checked item succeeds and clears its check.
        EXPECT_TRUE(bar.choose(first));
        EXPECT_FALSE(bar.isChecked(first));

        // Removing a submenu takes its items with it: the nested item can no longer be found, is
        // gone from the parent's children and can no longer be chosen.
        bar.remove(recent);
        EXPECT_EQ(bar.find("RecentMenuList"), MenuBar::kNone);
        EXPECT_EQ(bar.children(file), (std::vector<MenuBar::Item>{newDoc, save}));
        EXPECT_FALSE(bar.choose(first));

        bar.install();
        EXPECT_EQ(MenuBar::installed(), &bar);
    }
    // installed() pointed at the bar after install and is null once the bar was destroyed at the
    // end of the block.
    EXPECT_EQ(MenuBar::installed(), nullptr);
}

}  // namespace
}  // namespace qib
