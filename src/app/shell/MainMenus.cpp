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
} // namespace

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
        QMenu* parent = d.parent ? menus_.value(QLatin1String(d.parent)) : nullptr;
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
        action->setVisible(d.start == Start::Shown);
        action->setEnabled(d.start != Start::HiddenDisabled);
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
        if (!d.parent || d.right.kind != RightKind::None || d.start == Start::HiddenDisabled || isSeparator(d)
            || isSubmenu(name))
            continue;
        items_.value(name)->setEnabled(commandAvailable(name, clientName));
    }
    for (const SiteButtonDef& b : siteButtons())
        setItemEnabled(QLatin1String(b.name), commandAvailable(QLatin1String(b.name), clientName));
}

void MainMenus::setItemEnabled(const QString& name, bool enabled)
{
    items_.value(name)->setEnabled(enabled);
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
        const bool canRun = isSubmenu(name) || commandAvailable(name, clientName);
        items_.value(name)->setEnabled(rights.byName(QLatin1String(d.right.column)) && canRun);
    }
    for (const ToolButtonDef& b : toolButtons()) {
        if (!b.key || b.right.kind != kind)
            continue;
        const bool canRun = commandAvailable(QLatin1String(b.command), clientName);
        buttons_.value(QLatin1String(b.key))->setEnabled(rights.byName(QLatin1String(b.right.column)) && canRun);
    }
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
        if (rule.kind == SiteRuleKind::None || sitePhase(rule) != phase)
            return;
        const QString name = QLatin1String(itemName);
        const SiteEffect effect = siteEffect(rule, context);
        if (effect.visible)
            items_.value(name)->setVisible(*effect.visible);
        if (effect.enable)
            setItemEnabled(name, commandAvailable(name, context.clientName));
    };
    for (const MenuItemDef& d : menuItems())
        apply(d.name, d.site);
    for (const SiteButtonDef& b : siteButtons())
        apply(b.name, b.site);
}

} // namespace app::shell
