#pragma once

#include "app/shell/SiteRules.h"

#include <QString>
#include <span>

// The main window's menu bar and toolbar as data: one row per menu item and
// per toolbar button. The window builds its QMenus, QActions and buttons from
// these rows, and the rights gating and the site rules read them too.
namespace app::shell {

// Which right table gates an item.
enum class RightKind { None, Transaction, Report };

struct Right {
    RightKind kind = RightKind::None;
    const char* column = nullptr; // column of tbInvUserSettings / tbInvUserSettingsReport
};
constexpr Right transactionRight(const char* column) { return {RightKind::Transaction, column}; }
constexpr Right reportRight(const char* column) { return {RightKind::Report, column}; }

// The state an item has before the main window's load step runs.
enum class Start { Shown, Hidden, HiddenDisabled };

struct MenuItemDef {
    const char* name;     // objectName of the action (and of the QMenu of a submenu)
    const char* caption;  // exact, "&" marks the access key, "-" is a separator
    const char* parent;   // the menu or submenu holding the item; nullptr for the menu bar
    const char* shortcut = nullptr;
    Start start = Start::Shown;
    Right right = {};
    SiteRule site = {};
};

// Every item of the four menus, parents before children, in display order.
std::span<const MenuItemDef> menuItems();
// The row of an item; nullptr for an unknown name.
const MenuItemDef* findMenuItem(const QString& name);
// Whether some item has this one as its parent (it is then built as a submenu).
bool isSubmenu(const QString& name);

struct ToolButtonDef {
    const char* key;      // compared by the click handler; nullptr for the separator
    const char* tooltip;
    int picture = 0;      // picture of ImageList2
    Right right = {};
    const char* command = nullptr; // the menu item whose command the button runs
};

// The buttons of Toolbar1, index 1 to 8.
std::span<const ToolButtonDef> toolButtons();

// Flat buttons inside the toolbar that only a site rule shows.
struct SiteButtonDef {
    const char* name;
    const char* caption;
    SiteRule site;
};
std::span<const SiteButtonDef> siteButtons();

} // namespace app::shell
