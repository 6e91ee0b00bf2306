#pragma once

#include "app/shell/MenuTree.h"
#include "app/shell/SiteRules.h"

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

namespace app {
struct TransactionRights;
struct ReportRights;
}

namespace app::shell {

// Whether the rights let an item's command run: its own right and the right
// of every submenu above it (a disabled submenu cannot be opened). Items
// without a right anywhere above them are open to everyone.
bool rightsAllow(const QString& item, const TransactionRights& transaction, const ReportRights& report);
bool rightsAllow(const ToolButtonDef& button, const TransactionRights& transaction, const ReportRights& report);

// The menu bar and the toolbar buttons of the main window, built from the
// menu tree, with the operations that switch them by rights and by site.
// Rights only enable or disable; site rules only show or hide, except the
// three items they enable as well. A command that cannot run yet (its window
// is not registered) stays disabled whatever the rights say. Gated items and
// buttons are built disabled: until the rights are applied they stay shut.
// A submenu is usable when its own right allows it and one of its visible
// items is usable; that is worked out again after every change.
class MainMenus : public QObject {
    Q_OBJECT
public:
    MainMenus(QMenuBar* menuBar, QToolBar* toolbar, QObject* parent = nullptr);

    // A menu item (submenus and menus too) by its name; a toolbar button by
    // its key; a site button (cmdForOrder, cmdExpiring) by its name.
    QAction* item(const QString& name) const { return items_.value(name); }
    QAction* button(const QString& key) const { return buttons_.value(key); }
    QToolButton* siteButton(const QString& name) const { return siteButtons_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }

    // Items and buttons without a right: enabled when their command can run.
    void applyAvailability(const QString& clientName);
    // Copies each right into the enabled state of its items and buttons.
    void applyTransactionRights(const TransactionRights& rights, const QString& clientName);
    void applyReportRights(const ReportRights& rights, const QString& clientName);
    void applySiteRules(SitePhase phase, const SiteContext& context);

signals:
    // A menu item, toolbar button (its key) or site button was chosen.
    void itemChosen(const QString& name);
    void buttonClicked(const QString& key);

private:
    void buildMenus(QMenuBar* menuBar);
    void buildToolbar(QToolBar* toolbar);
    void setItemEnabled(const QString& name, bool enabled);
    void updateSubmenus();
    template <class Rights>
    void applyRights(RightKind kind, const Rights& rights, const QString& clientName);

    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> buttons_;
    QHash<QString, QToolButton*> siteButtons_;
    // What the rights say of each gated submenu; absent until applied.
    QHash<QString, bool> submenuRights_;
};

} // namespace app::shell
