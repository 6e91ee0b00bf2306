#pragma once

#include "report_engine/Document.h"
#include "report_engine/Export.h"
#include "report_engine/Report.h"

#include <memory>

class QPrinter;
class QWidget;

namespace report { class ReportView; }

namespace app {

// What both viewer windows share: the viewer control filling the window,
// the report it shows (its own reference), printing and exporting.
class ReportViewerHost {
public:
    explicit ReportViewerHost(QWidget* window);

    // The load step: the control shows the report's pages; the group tree
    // is shown and enabled as asked.
    void load(bool showGroupTree, std::shared_ptr<report::Report> report, std::shared_ptr<const report::Document> doc);
    // The unload step: CurrentReport is emptied, once per window.
    void unload();

    report::ReportView* viewer() const { return viewer_; }
    const std::shared_ptr<report::Report>& report() const { return report_; }

private:
    QWidget* window_;
    report::ReportView* viewer_;
    std::shared_ptr<report::Report> report_;
    bool unloaded_ = false;
};

// Points the printer at what "Printer Setup" chose (the printer or file,
// copies, duplex, paper tray) with the report's own page size and
// orientation.
void usePrinterSetup(const QPrinter& setup, const report::Document& doc, QPrinter& printer);

// Prints the pages on the printer of "Printer Setup", through the platform's
// print dialog when promptUser; false when the user cancelled the dialog or
// the file to print into was refused as the database's. A print into a file
// that cannot be written throws, naming the file and the reason, and leaves
// the file before it as it was.
bool printReportDocument(const report::Document& doc, bool promptUser, QWidget* parent = nullptr);
// Asks for a file name and writes the report there as exportReport does;
// false when cancelled. Success is said only once the file is in place.
bool exportReportDocument(const report::Document& doc, report::ExportFormat format, const QString& baseName,
                          QWidget* parent = nullptr);

} // namespace app
