/*
 * Checks removing a marked range of menu items and copying one menu into another as a popup,
 * without any window. A small tree of menus in memory stands in for the real one: chained builder
 * calls fill it, the functions under test change it through the MenuAccess overrides, and Describe
 * turns the result into text to compare. The builders and the overrides work on the same item
 * list, so a test sees exactly what the functions left behind.
 */
#include "app/model/MenuEditing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using app::AppendMenuCopy;
using app::MenuAccess;
using app::RemoveMenuRange;

namespace {

// A menu in memory, written as text for comparisons: "File{Open:1,-,Recent{A:7}},Mark:32959".
class FakeMenu : public MenuAccess {
public:
    using Kind = ItemKind;

    // Only a popup has a `sub`; it is null for commands and separators, which GetSubMenu passes on
    // as null.
    struct Item {
        Kind kind = Kind::command;
        std::uint32_t id = 0;
        std::string text;
        bool checked = false;
        std::unique_ptr<FakeMenu> sub;
    };

    FakeMenu& Command(std::uint32_t id, const std::string& text, bool checked = false) {
        items.push_back({Kind::command, id, text, checked, nullptr});
        return *this;
    }
    FakeMenu& Separator() {
        items.push_back({Kind::separator, 0, "", false, nullptr});
        return *this;
    }
    // Takes the items of `sub`, which may be a temporary being built.
    FakeMenu& Popup(const std::string& text, FakeMenu& sub) {
        auto menu = std::make_unique<FakeMenu>();
        // Leaves the caller's menu empty, so a named menu such as `view` in Bar cannot be used
        // twice.
        menu->items = std::move(sub.items);
        items.push_back({Kind::popup, 0, text, false, std::move(menu)});
        return *this;
    }

    std::string Describe() const {
        std::string out;
        for (const Item& item : items) {
            // An item writes at least one character, so `out` is empty only before the first one.
            out += out.empty() ? "" : ",";
            if (item.kind == Kind::separator) {
                out += "-";
            } else if (item.kind == Kind::popup) {
                out += item.text + "{" + item.sub->Describe() + "}";
            } else {
                out += item.text + ":" + std::to_string(item.id) + (item.checked ? "*" : "");
            }
        }
        return out;
    }

    int GetItemCount() const override { return static_cast<int>(items.size()); }
    Kind GetItemKind(int position) const override { return At(position).kind; }
    std::uint32_t GetItemId(int position) const override { return At(position).id; }
    std::string GetItemText(int position) const override { return At(position).text; }
    MenuAccess* GetSubMenu(int position) override { return items.at(Index(position)).sub.get(); }
    // Erasing a popup destroys its whole submenu, and pointers from GetSubMenu into it die too.
    // The position is not checked here.
    void RemoveItem(int position) override { items.erase(items.begin() + position); }
    // Leaves `checked` at false, since the interface passes no check mark; hence "Cut:10*" is
    // copied as "Cut:10".
    void AppendCommand(std::uint32_t id, const std::string& text) override { Command(id, text); }
    void AppendSeparator() override { Separator(); }
    MenuAccess* InsertPopup(int position, const std::string& text) override {
        if (failPopups) {
            return nullptr;
        }
        auto sub = std::make_unique<FakeMenu>();
        FakeMenu* made = sub.get();
        // The item owns the submenu by pointer, so `made` stays valid when the vector grows or
        // shifts.
        items.insert(items.begin() + position, Item{Kind::popup, 0, text, false, std::move(sub)});
        return made;
    }

    std::vector<Item> items;
    // Affects InsertPopup on this menu alone: submenus have their own flag, and the Popup builder
    // ignores it.
    bool failPopups = false;

private:
    // A negative position becomes a huge index, so at() throws instead of reading outside the
    // list.
    static std::size_t Index(int position) { return static_cast<std::size_t>(position); }
    const Item& At(int position) const { return items.at(Index(position)); }
};

// The markers 32959 and 32961 stand both in "View" and on the bar itself, so a removal has to
// handle both levels.
FakeMenu Bar() {
    FakeMenu view;
    view.Command(1, "Zoom").Command(32959, "[").Command(2, "Pane A").Separator();
    view.Popup("Pane sub", FakeMenu().Command(3, "Deep")).Command(32961, "]").Command(4, "Last");
    FakeMenu bar;
    bar.Popup("File", FakeMenu().Command(5, "Open")).Popup("View", view);
    bar.Command(32959, "[").Command(6, "Top").Command(32961, "]");
    return bar;
}

TEST(MenuEditing, RemoveRange) {
    struct Case {
        std::uint32_t first, end;
        bool found;
        const char* after;
    };
    // Both markers stay and what lies between them goes, popups included. In the third row "Last"
    // ends its menu, so nothing is removed, yet the marker counts as found.
    const Case cases[] = {
        {32959, 32961, true, "File{Open:5},View{Zoom:1,[:32959,]:32961,Last:4},[:32959,]:32961"},
        // Without the end marker in the same menu, the rest of that menu goes.
        {1, 99, true, "File{Open:5},View{Zoom:1},[:32959,Top:6,]:32961"},
        {4, 1, true,
         "File{Open:5},View{Zoom:1,[:32959,Pane A:2,-,Pane sub{Deep:3},]:32961,"
         "Last:4},[:32959,Top:6,]:32961"},
        {77, 32961, false, ""},
    };
    for (const Case& c : cases) {
        FakeMenu bar = Bar();
        const std::string before = bar.Describe();
        EXPECT_EQ(RemoveMenuRange(bar, c.first, c.end), c.found) << c.first;
        EXPECT_EQ(bar.Describe(), c.found ? c.after : before) << c.first;
    }
}

TEST(MenuEditing, AppendCopy) {
    FakeMenu pane;
    pane.Command(10, "Cut", true).Separator().Popup("More", FakeMenu().Command(11, "Deep"));

    FakeMenu appended = Bar();
    ASSERT_TRUE(AppendMenuCopy(appended, pane, -1, "Edit"));
    EXPECT_EQ(appended.Describe(),
              "File{Open:5},View{Zoom:1,[:32959,Pane A:2,-,Pane sub{Deep:3},]:32961,Last:4},"
              "[:32959,Top:6,]:32961,Edit{Cut:10,-,More{Deep:11}}");  // check marks not copied

    FakeMenu inserted;
    inserted.Command(32959, "[").Command(32961, "]");
    // The popup takes the marker's position, 1, and pushes "]" to 2.
    ASSERT_TRUE(AppendMenuCopy(inserted, pane, 32961, "Edit"));
    EXPECT_EQ(inserted.Describe(), "[:32959,Edit{Cut:10,-,More{Deep:11}},]:32961");

    // The marker inside a popup.
    FakeMenu nested;
    nested.Popup("View", FakeMenu().Command(32961, "]"));
    ASSERT_TRUE(AppendMenuCopy(nested, pane, 32961, "Edit"));
    EXPECT_EQ(nested.Describe(), "View{Edit{Cut:10,-,More{Deep:11}},]:32961}");

    FakeMenu unchanged = Bar();
    EXPECT_FALSE(AppendMenuCopy(unchanged, pane, 12345, "Edit"));
    EXPECT_FALSE(AppendMenuCopy(unchanged, pane, -7, "Edit"));
    unchanged.failPopups = true;
    // The position -1 worked above, so only the refused popup can make this call fail.
    EXPECT_FALSE(AppendMenuCopy(unchanged, pane, -1, "Edit"));
    // One comparison covers all three failed calls, as they share the menu.
    EXPECT_EQ(unchanged.Describe(), Bar().Describe());
}

}  // namespace
