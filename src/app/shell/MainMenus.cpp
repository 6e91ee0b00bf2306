/*
 * Builds the main window's menu bar and toolbar from the MenuTree tables and keeps their QActions
 * in hashes by name, so later passes can switch them. buildMenus and buildToolbar run once in the
 * constructor and leave every gated entry disabled. applyAvailability, the two rights passes and
 * applySiteRules then set enabled or visible states, and each ends with updateSubmenus, which
 * works out each submenu's state from its children and submenuRights_. Every pass reaches actions
 * through items_.value(name), so each name it walks must be one the build stored.
 */
#include "app/shell/MainMenus.h"

#include "app/Session.h"
#include "app/shell/ImageList2.h"
#include "app/shell/WindowOpener.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace app::shell {

namespace {
bool isSeparator(const MenuItemDef& d)
{
    return QLatin1String(d.caption) == QLatin1String("-");
}

// A right of kind None is always granted; the other kinds are read from the matching rights object
// by the column name.
bool granted(const Right& right, const TransactionRights& transaction, const ReportRights& report)
{
    switch (right.kind) {
    case RightKind::None: return true;
    case RightKind::Transaction: return transaction.byName(QLatin1String(right.column));
    case RightKind::Report: return report.byName(QLatin1String(right.column));
    }
    return false;
}
} // namespace

bool rightsAllow(const QString& item, const TransactionRights& transaction, const ReportRights& report)
{
    // Walks up from the item through its parents to a top-level menu and fails on the first right
    // refused. For mnuSubsidiaryLedger the chain is mnuOldFormat, mnuPurchaseLedger and
    // mnuReports, so only isPSL decides.
    for (const MenuItemDef* d = findMenuItem(item); d; d = d->parent ? findMenuItem(QLatin1String(d->parent)) : nullptr)
        if (!granted(d->right, transaction, report))
            return false;
    return true;
}

// A button needs its own right and, when it names a command, everything rightsAllow asks of that
// menu item.
bool rightsAllow(const ToolButtonDef& button, const TransactionRights& transaction, const ReportRights& report)
{
    return granted(button.right, transaction, report)
           && (!button.command || rightsAllow(QLatin1String(button.command), transaction, report));
}

MainMenus::MainMenus(QMenuBar* menuBar, QToolBar* toolbar, QObject* parent) : QObject(parent)
{
    buildMenus(menuBar);
    buildToolbar(toolbar);
}

void MainMenus::buildMenus(QMenuBar* menuBar)
{
    for (const MenuItemDef& d : menuItems()) {
        const QString name = QLatin1String(d.name);
        const QString caption = QString::fromLatin1(d.caption);
        QAction* action = nullptr;
        // The parent's QMenu must already be in menus_. This holds because each row's parent comes
        // earlier in the table.
        QMenu* parent = d.parent ? menus_.value(QLatin1String(d.parent)) : nullptr;
        // Top-level rows and any row that another row names as its parent become menus; their
        // menuAction stands for them in items_.
        if (!d.parent || isSubmenu(name)) {
            QMenu* menu = parent ? parent->addMenu(caption) : menuBar->addMenu(caption);
            menu->setObjectName(name);
            menus_.insert(name, menu);
            action = menu->menuAction();
        } else if (isSeparator(d)) {
            action = parent->addSeparator();
        } else {
            action = parent->addAction(caption);
            connect(action, &QAction::triggered, this, [this, name] { emit itemChosen(name); });
        }
        action->setObjectName(name);
        if (d.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(d.shortcut)));
        // Only Start::Shown rows start visible; rows with a right or HiddenDisabled start disabled
        // until a later pass opens them.
        action->setVisible(d.start == Start::Shown);
        action->setEnabled(d.start != Start::HiddenDisabled && d.right.kind == RightKind::None);
        items_.insert(name, action);
    }
}

void MainMenus::buildToolbar(QToolBar* toolbar)
{
    toolbar->setIconSize(QSize(32, 32));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolButtonDef& b : toolButtons()) {
        if (!b.key) {
            toolbar->addSeparator();
            continue;
        }
        const QString key = QLatin1String(b.key);
        QAction* action = toolbar->addAction(imageList2(b.picture), QString::fromLatin1(b.tooltip));
        action->setObjectName(key);
        action->setToolTip(QString::fromLatin1(b.tooltip));
        action->setData(key);
        action->setEnabled(b.right.kind == RightKind::None);
        connect(action, &QAction::triggered, this, [this, key] { emit buttonClicked(key); });
        buttons_.insert(key, action);
    }
    for (const SiteButtonDef& b : siteButtons()) {
        const QString name = QLatin1String(b.name);
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setText(QString::fromLatin1(b.caption));
        button->setAutoRaise(true);
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        connect(button, &QToolButton::clicked, this, [this, name] { emit itemChosen(name); });
        // addWidget returns the action that controls the button's visibility. It is kept in items_
        // so that site rules and setItemEnabled treat the button like a menu item, and it starts
        // hidden until a site rule shows it.
        QAction* holder = toolbar->addWidget(button);
        holder->setObjectName(name);
        holder->setVisible(false);
        siteButtons_.insert(name, button);
        items_.insert(name, holder);
    }
}

void MainMenus::applyAvailability(const QString& clientName)
{
    for (const MenuItemDef& d : menuItems()) {
        const QString name = QLatin1String(d.name);
        // Skips rows this pass must leave alone: top-level menus, rows left to the rights passes,
        // rows only a site rule enables, separators, and submenus, whose state updateSubmenus
        // works out.
        if (!d.parent || d.right.kind != RightKind::None || d.start == Start::HiddenDisabled || isSeparator(d)
            || isSubmenu(name))
            continue;
        items_.value(name)->setEnabled(commandAvailable(name, clientName));
    }
    for (const SiteButtonDef& b : siteButtons())
        setItemEnabled(QLatin1String(b.name), commandAvailable(QLatin1String(b.name), clientName));
    updateSubmenus();
}

void MainMenus::updateSubmenus()
{
    // Children come after their parents: walking backwards settles the
    // inner submenus before the ones holding them.
    const auto items = menuItems();
    // For example, mnuOldFormat is settled before mnuPurchaseLedger reads its state. Top-level
    // menus are skipped and stay enabled.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const QString name = QLatin1String(it->name);
        if (!it->parent || !isSubmenu(name))
            continue;
        bool anyUsable = false;
        for (const MenuItemDef& child : items)
            if (child.parent && name == QLatin1String(child.parent) && !isSeparator(child)) {
                const QAction* a = items_.value(QLatin1String(child.name));
                anyUsable = anyUsable || (a->isVisible() && a->isEnabled());
            }
        // A submenu with a right stays disabled until applyRights has stored an allowing value for
        // it.
        const bool ownRight = it->right.kind == RightKind::None || submenuRights_.value(name, false);
        items_.value(name)->setEnabled(ownRight && anyUsable);
    }
}

void MainMenus::setItemEnabled(const QString& name, bool enabled)
{
    items_.value(name)->setEnabled(enabled);
    // Site buttons are real widgets, so the button itself is set as well as its toolbar action.
    if (QToolButton* button = siteButtons_.value(name))
        button->setEnabled(enabled);
}

template <class Rights>
void MainMenus::applyRights(RightKind kind, const Rights& rights, const QString& clientName)
{
    for (const MenuItemDef& d : menuItems()) {
        if (d.right.kind != kind)
            continue;
        const QString name = QLatin1String(d.name);
        const bool allowed = rights.byName(QLatin1String(d.right.column));
        // A gated submenu's right is only recorded here; updateSubmenus combines it with the state
        // of its children.
        if (isSubmenu(name))
            submenuRights_.insert(name, allowed);
        else
            items_.value(name)->setEnabled(allowed && commandAvailable(name, clientName));
    }
    for (const ToolButtonDef& b : toolButtons()) {
        if (!b.key || b.right.kind != kind)
            continue;
        // A button is enabled only when its right allows it and its command's item can run at the
        // site.
        const bool canRun = commandAvailable(QLatin1String(b.command), clientName);
        buttons_.value(QLatin1String(b.key))->setEnabled(rights.byName(QLatin1String(b.right.column)) && canRun);
    }
    updateSubmenus();
}

void MainMenus::applyTransactionRights(const TransactionRights& rights, const QString& clientName)
{
    applyRights(RightKind::Transaction, rights, clientName);
}

void MainMenus::applyReportRights(const ReportRights& rights, const QString& clientName)
{
    applyRights(RightKind::Report, rights, clientName);
}

void MainMenus::applySiteRules(SitePhase phase, const SiteContext& context)
{
    auto apply = [&](const char* itemName, const SiteRule& rule) {
        // Each rule acts only in its own phase, so one call per phase applies each rule in its
        // phase.
        if (rule.kind == SiteRuleKind::None || sitePhase(rule) != phase)
            return;
        const QString name = QLatin1String(itemName);
        const SiteEffect effect = siteEffect(rule, context);
        if (effect.visible)
            items_.value(name)->setVisible(*effect.visible);
        // When the effect enables, the state comes from commandAvailable alone; the rights are not
        // consulted.
        if (effect.enable)
            setItemEnabled(name, commandAvailable(name, context.clientName));
    };
    for (const MenuItemDef& d : menuItems())
        apply(d.name, d.site);
    for (const SiteButtonDef& b : siteButtons())
        apply(b.name, b.site);
    updateSubmenus();
}

} // namespace app::shell
