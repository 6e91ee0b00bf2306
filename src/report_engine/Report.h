#pragma once

#include "report_engine/Definition.h"
#include "report_engine/Document.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

namespace db { class Database; }

namespace report {

// One opened report: its layout, the values given to its parameter fields,
// its subreports and, once run, its laid-out pages. It runs its own queries
// on the connection it is given.
class Report {
public:
    // Reads the layout file. Throws ReportError.
    static std::shared_ptr<Report> open(const QString& path);
    explicit Report(std::shared_ptr<const Definition> definition, Report* parent = nullptr);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const Definition& definition() const { return *def_; }
    QString path() const { return def_->file; }
    // The layout's name ("rptItemClass"), or the subreport's.
    QString name() const { return def_->name; }
    QString title() const { return def_->title; }

    // The two texts every layout prints: the hospital's name and address.
    void setCompanyName(const QString& text);
    void setCompanyAddress(const QString& text);
    QString companyName() const;
    QString companyAddress() const;
    // Work tables: the rows this session filled carry this key ({@SessionKey}).
    void setSessionKey(const QString& key);
    QString sessionKey() const;
    void setConnection(db::Database* connection);
    db::Database* connection() const;

    // Parameter fields in the layout's order, counted from 0.
    int parameterCount() const { return int(def_->parameters.size()); }
    QString parameterName(int index) const;
    // Gives field `index` its value, converted to the field's type; throws
    // ReportError for a value that does not convert or a field that does
    // not exist.
    void addCurrentValue(int index, const QVariant& value);
    bool hasCurrentValue(int index) const;
    QVariant currentValue(int index) const;
    // The given value, or the layout's default.
    QVariant effectiveValue(int index) const;
    // The parameters with a prompt, as printed: "Location: PHARMACY   From: 03/01/2024".
    QString selectionText() const;

    // The subreport of that name; throws ReportError when the layout has none.
    Report& subreport(const QString& name);
    QStringList subreportNames() const;

    // Runs the queries and lays the report out, once: later calls give the
    // same pages until a value changes. `progress` hears (rows done, rows).
    // A viewer keeps the pages it shows even if the report is run again.
    using Progress = std::function<void(int done, int total)>;
    std::shared_ptr<const Document> render(const Progress& progress = {});
    bool isRendered() const { return doc_ != nullptr; }
    // The moment of the last run ({@PrintDate}).
    QDateTime printDate() const;

private:
    const Report& root() const { return parent_ ? parent_->root() : *this; }
    void invalidate();

    std::shared_ptr<const Definition> def_;
    Report* parent_ = nullptr;
    QString companyName_, companyAddress_, sessionKey_;
    db::Database* db_ = nullptr;
    QVariantList values_;
    QList<bool> given_;
    std::map<QString, std::unique_ptr<Report>> subreports_;
    std::shared_ptr<const Document> doc_;
    QDateTime printDate_;
};

} // namespace report
