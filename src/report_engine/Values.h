#pragma once

#include "report_engine/Definition.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// How values enter a report (parameters) and how they are printed (formats).
namespace report {

// A caller's value for a parameter, converted to the parameter's type: text
// stays exactly as given, numbers accept "1,234.60", dates accept
// "MM/dd/yyyy", "yyyy/MM/dd" and "yyyy-MM-dd" text, with a time and a
// fraction of a second ("MM/dd/yyyy 23:59:59.99") or without. An empty
// value is no value. Throws ReportError for a value that does not convert.
QVariant toParameterValue(const ParameterDef& p, const QVariant& value, const QString& reportName);
// The layout's default for a parameter nobody gave a value ("today+30",
// "month-start": the first day of the current month).
QVariant parameterDefault(const ParameterDef& p, const QDate& today, const QString& reportName);
// The value as a data set's SQL receives it: texts trimmed (a code passed
// with a trailing blank still matches), a date with end-of-day as its last
// second.
QVariant sqlValue(const ParameterDef& p, const QVariant& value);

// A parameter's value as it prints: in the selection, texts trimmed; a
// date bound as the end of its day, its date alone.
QVariant printedParameter(const ParameterDef& p, const QVariant& value, bool inSelection);

// A date or date-time from QDate, QDateTime or text; invalid when none.
QDateTime toDateTime(const QVariant& value);
// The same wall-clock date and time held as UTC, read without consulting
// the time zone: for printing and export, where the zone plays no part.
QDateTime wallClock(const QVariant& value);
// A number from any numeric value or numeric text; ok false when none.
double toNumber(const QVariant& value, bool* ok = nullptr);

// The value printed by the format.
QString formatValue(const QVariant& value, const FormatSpec& format);

} // namespace report
