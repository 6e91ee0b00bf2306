/*
 * Reads typed numbers in steps: typedNumber accepts only a whole, well-formed figure;
 * checkedNumber reads an empty box as 0 when asked and then applies the sign or range rule;
 * storableNumber also requires app::isStorableFigure. plainNumber writes a value back as text.
 */
#include "app/forms/entry_rules.h"

#include "app/checks/InputChecks.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace forms {

std::optional<double> typedNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d+|\d{1,3}(,\d{3})+)?(\.\d*)?$)"));
    QString t = text.trimmed();
    // The pattern alone also matches "", "+" and ".", so at least one digit is required.
    if (!number.match(t).hasMatch() || !t.contains(QRegularExpression(QStringLiteral("\\d"))))
        return std::nullopt;
    // "1,000.5" passes the pattern and becomes "1000.5", which reads as 1000.5, while "10,00"
    // already failed the grouping.
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> checkedNumber(const QString& text, NumberRule rule, bool emptyIsZero)
{
    const std::optional<double> value = emptyIsZero && text.trimmed().isEmpty() ? 0.0 : typedNumber(text);
    if (!value)
        return std::nullopt;
    switch (rule) {
    case NumberRule::Any: return value;
    case NumberRule::NotNegative: return *value >= 0 ? value : std::nullopt;
    case NumberRule::Positive: return *value > 0 ? value : std::nullopt;
    case NumberRule::Percent: return *value >= 0 && *value <= 100 ? value : std::nullopt;
    }
    // Reached only for a rule value outside the enum.
    return std::nullopt;
}

std::optional<double> storableNumber(const QString& text, NumberRule rule, bool emptyIsZero)
{
    const std::optional<double> value = checkedNumber(text, rule, emptyIsZero);
    return value && app::isStorableFigure(*value) ? value : std::nullopt;
}

QString plainNumber(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // The shortest digits that read back as the same double, so 12.5 rather than 12.500000.
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace forms
