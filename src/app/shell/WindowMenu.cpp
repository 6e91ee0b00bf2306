#include "app/shell/WindowMenu.h"

#include "app/InnerWindows.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <algorithm>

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
        QObject::connect(a, &QAction::triggered, area, [area, sub] {
            // A minimised window comes back as it was.
            if (sub->isMinimized())
                sub->showNormal();
            area->setActiveSubWindow(sub);
        });
    }
}

// The windows Cascade and Tile arrange: the open ones that are not
// minimised (those keep their bars), in the order the user was in them, the
// window in front last. Held so that a window closed meanwhile is passed
// over, not touched.
using Frames = QList<QPointer<QMdiSubWindow>>;
Frames toArrange(QMdiArea* area)
{
    Frames windows;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::ActivationHistoryOrder))
        if (!sub->isHidden() && !sub->isMinimized())
            windows << sub;
    return windows;
}

// How far the next window of a cascade steps down and right: one title bar.
int titleBarStep(const QMdiSubWindow* sub)
{
    return qMax(sub->widget() ? sub->widget()->geometry().top() : 0, 20);
}

// Stacked in the order they were laid out, the later over the earlier: a
// window larger than its place then covers the next one's body, never its
// title bar. The window in front stays in front when it is the last laid
// out; else the last one comes to the front, so the arrangement holds.
void stackInOrder(QMdiArea* area, const Frames& windows)
{
    Frames open;
    for (const QPointer<QMdiSubWindow>& sub : windows)
        if (sub && !sub->isHidden())
            open << sub;
    if (open.isEmpty())
        return;
    // Activating stacks the windows the area's way: the order is set after.
    area->setActiveSubWindow(open.last());
    for (const QPointer<QMdiSubWindow>& sub : open)
        if (sub)
            sub->raise();
    // The bars of the minimised ones, along the area's bottom, stay in reach.
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->isMinimized() && !sub->isHidden())
            sub->raise();
}

// The window restored to its normal state for laying out; null when it is
// not there to lay out (closed before or while it was restored).
QMdiSubWindow* restored(const QPointer<QMdiSubWindow>& held)
{
    if (held)
        held->showNormal();
    return held;
}

// Side by side in equal shares of the area, each window at least its
// smallest size, as Cascade keeps them. A window larger than its share
// starts earlier, so that it and the ones after it end inside the area, yet
// never over the title bar of the one before it, which it then covers only
// below its title bar.
void tile(QMdiArea* area, Qt::Orientation bands)
{
    const Frames open = toArrange(area);
    if (open.isEmpty())
        return;
    const QRect r = area->viewport()->rect();
    const bool rows = bands == Qt::Horizontal;
    const int length = rows ? r.height() : r.width();
    const int n = int(open.size());
    QList<QSize> least;
    QList<int> band, step, latest(n);
    for (int i = 0; i < n; ++i) {
        least << smallestSize(open.at(i));
        band << std::max(length * (i + 1) / n - length * i / n, rows ? least[i].height() : least[i].width());
        // Side by side, enough of a title bar shows to click it.
        step << (rows ? titleBarStep(open.at(i)) : 4 * titleBarStep(open.at(i)));
    }
    for (int i = n - 1; i >= 0; --i)
        latest[i] = i == n - 1 ? length - band[i] : std::min(length - band[i], latest[i + 1] - step[i]);
    int start = 0;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = restored(open.at(i));
        if (!sub)
            continue;
        const int share = std::min(length * i / n, latest[i]);
        start = i == 0 ? std::max(0, share) : std::max(start + step[i - 1], share);
        if (rows)
            sub->setGeometry(0, start, std::max(r.width(), least[i].width()), band[i]);
        else
            sub->setGeometry(start, 0, band[i], std::max(r.height(), least[i].height()));
    }
    stackInOrder(area, open);
}

// Each window a title bar lower and further right than the one before it,
// shrunk where it can be to end inside the area, never moved back over the
// title bars above it. A window that cannot shrink to fit below the first
// (one as large as the area) goes first, under the others: the title bars
// of the rest then lie over it, not under it.
void cascade(QMdiArea* area)
{
    Frames open = toArrange(area);
    if (open.isEmpty())
        return;
    const QRect r = area->viewport()->rect();
    const auto fitsBelowTheFirst = [&r](const QMdiSubWindow* sub) {
        const QSize least = smallestSize(sub);
        return least.width() < r.width() && least.height() < r.height() - titleBarStep(sub);
    };
    std::stable_partition(open.begin(), open.end(), [&](const QMdiSubWindow* sub) { return !fitsBelowTheFirst(sub); });
    QPoint at(0, 0);
    for (const QPointer<QMdiSubWindow>& held : open) {
        QMdiSubWindow* sub = restored(held);
        if (!sub)
            continue;
        const QSize least = smallestSize(sub);
        // Out of room below: a new cascade starts at the top.
        if (at.y() > 0 && at.y() + least.height() > r.height())
            at.setY(0);
        if (at.x() > 0 && at.x() + least.width() > r.width())
            at.setX(0);
        const QSize room(r.width() - at.x(), r.height() - at.y());
        sub->setGeometry(QRect(at, sub->size().boundedTo(room).expandedTo(least)));
        const int step = titleBarStep(sub);
        at += QPoint(step, step);
    }
    stackInOrder(area, open);
}

} // namespace

void attachWindowList(QMenu* windowMenu, QMdiArea* area)
{
    QObject::connect(windowMenu, &QMenu::aboutToShow, windowMenu, [windowMenu, area] { refreshList(windowMenu, area); });
}

bool arrangeWindows(QMdiArea* area, const QString& item)
{
    // Laying the windows out is not the user leaving a box: no check, and
    // so no message, runs in the middle of it.
    const ArrangingWindows arranging;
    if (item == QLatin1String("mnuWindowCascade"))
        cascade(area);
    else if (item == QLatin1String("mnuWindowTileHorizontal"))
        tile(area, Qt::Horizontal);
    else if (item == QLatin1String("mnuWindowTileVertical"))
        tile(area, Qt::Vertical);
    else
        return false;
    return true;
}

} // namespace app::shell
