/*
 * Holds the state of one opened report and hands it to the layouter. Each setter stores a value
 * and then calls invalidate, which drops the cached document here and in every report above it, so
 * the next render of the top report lays everything out again. Subreports are created on first
 * request by name and owned by their parent. They read the company texts, session key, connection
 * and print date from the top of the chain, not from their own fields. Only the top report may
 * render; it stamps the print date before layout starts.
 */
#include "report_engine/Report.h"

#include "report_engine/Layouter.h"
#include "report_engine/Parser.h"
#include "report_engine/ReportError.h"
#include "report_engine/Values.h"

namespace report {

std::shared_ptr<Report> Report::open(const QString& path)
{
    return std::make_shared<Report>(parseLayoutFile(path));
}

// Starts with one empty, not-given slot per declared parameter, so values_ and given_ always match
// def_->parameters in length and can be indexed by field number.
Report::Report(std::shared_ptr<const Definition> definition, Report* parent)
    : def_(std::move(definition)), parent_(parent)
{
    for (int i = 0; i < def_->parameters.size(); ++i) {
        values_ << QVariant();
        given_ << false;
    }
}

Report::~Report() = default;

// A subreport stores the text too, but its getter reads the parent's, so only the top report's
// value is printed.
void Report::setCompanyName(const QString& text)
{
    companyName_ = text;
    invalidate();
}

void Report::setCompanyAddress(const QString& text)
{
    companyAddress_ = text;
    invalidate();
}

// Walks up to the top report; a subreport's own field is ignored.
QString Report::companyName() const
{
    return parent_ ? parent_->companyName() : companyName_;
}

QString Report::companyAddress() const
{
    return parent_ ? parent_->companyAddress() : companyAddress_;
}

void Report::setSessionKey(const QString& key)
{
    sessionKey_ = key;
    invalidate();
}

QString Report::sessionKey() const
{
    return parent_ ? parent_->sessionKey() : sessionKey_;
}

void Report::setConnection(db::Database* connection)
{
    db_ = connection;
    invalidate();
}

db::Database* Report::connection() const
{
    return parent_ ? parent_->connection() : db_;
}

QString Report::parameterName(int index) const
{
    // The message counts fields from 1, so index 3 is reported as field 4.
    if (index < 0 || index >= parameterCount())
        throw ReportError(QStringLiteral("The report %1 has no parameter field %2.").arg(name()).arg(index + 1));
    return def_->parameters[index].name;
}

void Report::addCurrentValue(int index, const QVariant& value)
{
    // Called only for its throw on a bad index; the returned name is discarded.
    parameterName(index); // checks the index
    // If the conversion throws, the old value, its given flag and the cached pages all stay as
    // they were.
    values_[index] = toParameterValue(def_->parameters[index], value, name());
    given_[index] = true;
    invalidate();
}

bool Report::hasCurrentValue(int index) const
{
    // A negative or too-large index simply reads as not given.
    return index >= 0 && index < given_.size() && given_[index];
}

QVariant Report::currentValue(int index) const
{
    return hasCurrentValue(index) ? values_[index] : QVariant();
}

QVariant Report::effectiveValue(int index) const
{
    if (hasCurrentValue(index))
        return values_[index];
    // Date-based defaults use the top report's last print date; before the first render that is
    // invalid and the current date is used instead.
    const QDate today = (root().printDate_.isValid() ? root().printDate_ : QDateTime::currentDateTime()).date();
    return parameterDefault(def_->parameters[index], today, name());
}

QString Report::selectionText() const
{
    QStringList parts;
    for (int i = 0; i < parameterCount(); ++i) {
        const ParameterDef& p = def_->parameters[i];
        // Fields without a prompt are left out; each printed part reads like "From: 03/01/2024",
        // and parts are joined by five spaces.
        if (p.prompt.isEmpty())
            continue;
        parts << p.prompt + QStringLiteral(": ") + formatValue(printedParameter(p, effectiveValue(i), true), FormatSpec());
    }
    return parts.join(QStringLiteral("     "));
}

Report& Report::subreport(const QString& subName)
{
    // A subreport made once is returned again, keeping the values given to it.
    auto it = subreports_.find(subName);
    if (it != subreports_.end())
        return *it->second;
    const std::shared_ptr<Definition> def = def_->subreport(subName);
    if (!def)
        throw ReportError(QStringLiteral("The report %1 has no subreport named \"%2\".").arg(name(), subName));
    // The child gets this report as parent and is owned by subreports_, so the returned reference
    // lives as long as this report.
    auto sub = std::make_unique<Report>(def, this);
    Report& ref = *sub;
    subreports_.emplace(subName, std::move(sub));
    invalidate();
    return ref;
}

QStringList Report::subreportNames() const
{
    QStringList out;
    // Lists every subreport the layout declares, not only those already opened.
    for (const auto& [n, def] : def_->subreports)
        out << n;
    return out;
}

std::shared_ptr<const Document> Report::render(const Progress& progress)
{
    // A subreport prints only inside the layout of the report above it.
    if (parent_)
        throw ReportError(QStringLiteral("The subreport %1 prints within its report.").arg(name()));
    // The new document is stored only after layOut returns, so a throw leaves the cache empty and
    // the next call lays out again.
    if (!doc_) {
        printDate_ = QDateTime::currentDateTime();
        auto doc = std::make_shared<Document>();
        layOut(*this, *doc, progress);
        doc_ = std::move(doc);
    }
    return doc_;
}

QDateTime Report::printDate() const
{
    return root().printDate_;
}

void Report::invalidate()
{
    // Clears upward first: a subreport prints within its report, so any change below must drop the
    // pages cached at the top.
    if (parent_)
        parent_->invalidate();
    doc_.reset();
}

} // namespace report
