/*
 * Asks before the per-location balance update, then opens its window modal through openWindow. It
 * reads the window's StartTime and EndTime properties before and after, and from the two pairs
 * decides whether to report completion with the elapsed time.
 */
#include "app/shell/StockCardBalance.h"

#include "app/Prompt.h"
#include "app/WindowRegistry.h"
#include "app/shell/WindowOpener.h"

#include <QWidget>
#include <algorithm>

namespace app::shell {

namespace {
BalanceUpdateTimes timesOf(const QWidget* w)
{
    return {w->property("StartTime").toDateTime(), w->property("EndTime").toDateTime()};
}
} // namespace

QString formatElapsed(qint64 seconds)
{
    // Negative spans count as zero; 93784 seconds gives 26:03:04, since the hours do not wrap at a
    // day.
    seconds = std::max<qint64>(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::optional<QString> balanceUpdateCompletion(const BalanceUpdateTimes& before, const BalanceUpdateTimes& after)
{
    // Finished means both times are set, the end changed during this opening, and the end does not
    // precede the start; an unchanged end means no run ended this time.
    const bool finished = after.start.isValid() && after.end.isValid() && after.end != before.end
                          && after.end >= after.start;
    if (!finished)
        return std::nullopt;
    return QStringLiteral("Stock card balance update has been completed (%1).")
        .arg(formatElapsed(after.start.secsTo(after.end)));
}

void updateStockCardBalancePerLocation()
{
    if (Prompt::message(QStringLiteral("This procedure may take some time.  Do you still wish to continue?"), {},
                        Prompt::Icon::Question, Prompt::Buttons::YesNo)
        != Prompt::Answer::Yes)
        return;
    const WindowCommand command = WindowCommand::of(QStringLiteral("mnuUpdateStockLocation"),
                                                    QLatin1String(kBalanceUpdateWindow),
                                                    WindowRegistry::OpenMode::Modal);
    QWidget* w = WindowRegistry::instance().window(command.object);
    // Without a window object the command ends after the Yes with no message.
    if (!w)
        return;
    const BalanceUpdateTimes before = timesOf(w);
    openWindow(command);
    if (const auto message = balanceUpdateCompletion(before, timesOf(w)))
        Prompt::info(*message);
}

} // namespace app::shell
