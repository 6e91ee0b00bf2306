#pragma once

#include <QDate>
#include <QString>

// The date rules of the report windows, apart from any window.
namespace reports {

// A date as the reports take it as text: "MM/dd/yyyy" (03/05/2024).
QString dateText(const QDate& date);

// The calendar month of a date: its first and its last day.
struct Month {
    QDate first;
    QDate last;
};
Month monthOf(const QDate& date);

// The period check of the windows that have one: the start not after the
// end and, where upToToday, the end not after today.
bool validPeriod(const QDate& start, const QDate& end, bool upToToday, const QDate& today);

} // namespace reports
