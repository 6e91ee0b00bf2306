#pragma once

#include "app/reports/ReportRequest.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace testsupport {

// Stands in for the report windows' launch for the lifetime of a test:
// records what each window asks for (the file, its values with their
// types, the subreports, the viewer's caption and group tree, the export
// request) and the order of the steps, and renders nothing.
class RecordingLauncher : public app::ReportLauncher {
public:
    RecordingLauncher();
    ~RecordingLauncher() override;

    void prepare(const app::ReportRequest& request) override;
    void exportReport(const app::ExportRequest& request) override;
    void show(const app::ReportRequest& request) override;

    QList<app::ReportRequest> prepared;
    QList<app::ReportRequest> shown;
    // "prepare FILE", "export before|after NAME STAMP", "show CAPTION".
    QStringList steps;
    // Runs in prepare before it records: a test throws from it to see a
    // failure while preparing.
    std::function<void(const app::ReportRequest&)> onPrepare;
    // Runs in show before it records: what a test looks at as the viewer
    // opens (is the window still up?).
    std::function<void(const app::ReportRequest&)> onShow;

    // The last request prepared; an empty one when none was.
    app::ReportRequest last() const { return prepared.isEmpty() ? app::ReportRequest{} : prepared.last(); }

    // A value as "text:…", "date:yyyy-MM-dd", "int:…" or "float:…" (any
    // other type by its name).
    static QString typed(const QVariant& value);
    static QStringList typed(const QVariantList& values);
    // The subreports as "NAME: typed values joined by |".
    static QStringList subreports(const app::ReportRequest& request);
    // The export request as "before|after NAME STAMP" (followed by " into
    // the report folder" for that form), or "none".
    static QString exportText(const app::ExportRequest& request);
};

} // namespace testsupport
