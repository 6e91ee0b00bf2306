/*
 * Text form, calendar month and period check of report dates, apart from any window.
 */
#include "reports/report_dates.h"

namespace reports {

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

Month monthOf(const QDate& date)
{
    const QDate first(date.year(), date.month(), 1);
    // A month on from the first, less one day, is the month's last day.
    return {first, first.addMonths(1).addDays(-1)};
}

bool validPeriod(const QDate& start, const QDate& end, bool upToToday, const QDate& today)
{
    return start <= end && (!upToToday || end <= today);
}

} // namespace reports
