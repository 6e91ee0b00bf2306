/*
 * Provides name lookups over a Definition's lists and the font key. Each lookup scans in order and
 * returns the first match, or -1 (an empty pointer for subreports) when nothing matches.
 */
#include "report_engine/Definition.h"

namespace report {

QString FontSpec::key() const
{
    // Example: the default font in bold gives "DejaVu Sans|8|100".
    return QStringLiteral("%1|%2|%3%4%5").arg(family).arg(size).arg(int(bold)).arg(int(italic)).arg(int(underline));
}

int Definition::parameterIndex(const QString& name) const
{
    // Parameter names match case-sensitively, unlike data set and group names.
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return i;
    return -1;
}

int Definition::dataSetIndex(const QString& name) const
{
    for (int i = 0; i < dataSets.size(); ++i)
        if (dataSets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Definition::groupIndex(const QString& name) const
{
    for (int i = 0; i < groups.size(); ++i)
        if (groups[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::shared_ptr<Definition> Definition::subreport(const QString& name) const
{
    // Subreport names must match exactly.
    for (const auto& [n, def] : subreports)
        if (n == name)
            return def;
    return {};
}

} // namespace report
