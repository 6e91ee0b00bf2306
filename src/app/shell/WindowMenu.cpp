#include "app/shell/WindowMenu.h"

#include "app/InnerWindows.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace app::shell {

namespace {

const char* const kListed = "windowListEntry";

QList<QMdiSubWindow*> openSubWindows(QMdiArea* area)
{
    QList<QMdiSubWindow*> open;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (!sub->isHidden())
            open << sub;
    return open;
}

void refreshList(QMenu* menu, QMdiArea* area)
{
    for (QAction* a : menu->actions())
        if (a->property(kListed).toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    const QList<QMdiSubWindow*> open = openSubWindows(area);
    if (open.isEmpty())
        return;
    menu->addSeparator()->setProperty(kListed, true);
    int n = 0;
    for (QMdiSubWindow* sub : open) {
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setProperty(kListed, true);
        a->setCheckable(true);
        a->setChecked(sub == area->activeSubWindow());
        QObject::connect(a, &QAction::triggered, area, [area, sub] { area->setActiveSubWindow(sub); });
    }
}

void tile(QMdiArea* area, Qt::Orientation bands)
{
    const QList<QMdiSubWindow*> open = openSubWindows(area);
    if (open.isEmpty())
        return;
    const QRect r = area->viewport()->rect();
    const int n = int(open.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = open.at(i);
        sub->showNormal();
        if (bands == Qt::Horizontal)
            sub->setGeometry(0, r.height() * i / n, r.width(), r.height() / n);
        else
            sub->setGeometry(r.width() * i / n, 0, r.width() / n, r.height());
    }
}

} // namespace

void attachWindowList(QMenu* windowMenu, QMdiArea* area)
{
    QObject::connect(windowMenu, &QMenu::aboutToShow, windowMenu, [windowMenu, area] { refreshList(windowMenu, area); });
}

bool arrangeWindows(QMdiArea* area, const QString& item)
{
    if (item == QLatin1String("mnuWindowCascade")) {
        area->cascadeSubWindows();
        // Many windows cascade past the area's edge.
        for (QMdiSubWindow* sub : openSubWindows(area))
            keepInsideArea(sub);
    }
    else if (item == QLatin1String("mnuWindowTileHorizontal"))
        tile(area, Qt::Horizontal);
    else if (item == QLatin1String("mnuWindowTileVertical"))
        tile(area, Qt::Vertical);
    else
        return false;
    return true;
}

} // namespace app::shell
