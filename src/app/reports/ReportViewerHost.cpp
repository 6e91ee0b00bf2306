/*
 * Puts a report view control into a viewer window and serves its print and export buttons, each
 * run under guarded so a failure is shown over that window. load keeps the report and gives the
 * control its rendered document; unload empties CurrentReport once. printReportDocument copies the
 * program's printer setup onto a new printer, optionally asks through the print dialog, then
 * prints to a device or a PDF file. exportReportDocument asks for a path in Documents and writes
 * through exportReport.
 */
#include "app/reports/ReportViewerHost.h"

#include "app/ErrorHandling.h"
#include "app/FileDialogs.h"
#include "app/Prompt.h"
#include "app/reports/ReportLaunch.h"
#include "app/shell/PrinterSetup.h"
#include "report_engine/OutputFile.h"
#include "report_engine/Painter.h"
#include "report_engine/ReportView.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace app {

// The control is a child of the window and is laid out with no margins, so it fills the window,
// which owns and deletes it.
ReportViewerHost::ReportViewerHost(QWidget* window) : window_(window), viewer_(new report::ReportView(window))
{
    viewer_->setObjectName(QStringLiteral("CRViewer1"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(viewer_);
    // The window is the connection's context, and this host is a member of that window, so the
    // captured this lives as long as the connection does.
    QObject::connect(viewer_, &report::ReportView::printRequested, window, [this] {
        guarded([&] {
            // Nothing happens while the control has no document.
            if (auto doc = viewer_->document())
                printReportDocument(*doc, true, window_);
        }, QString(), window_);
    });
    QObject::connect(viewer_, &report::ReportView::exportRequested, window, [this](report::ExportFormat format) {
        guarded([&] {
            if (auto doc = viewer_->document())
                exportReportDocument(*doc, format, report_ ? report_->name() : QStringLiteral("Report"), window_);
        }, QString(), window_);
    });
}

void ReportViewerHost::load(bool showGroupTree, std::shared_ptr<report::Report> report,
                            std::shared_ptr<const report::Document> doc)
{
    report_ = std::move(report);
    viewer_->setDocument(std::move(doc));
    viewer_->setGroupTreeVisible(showGroupTree);
    viewer_->setGroupTreeEnabled(showGroupTree);
}

void ReportViewerHost::unload()
{
    if (unloaded_)
        return;
    // The flag is set before the reset, so only the first call empties CurrentReport.
    unloaded_ = true;
    CurrentReport().reset();
}

void usePrinterSetup(const QPrinter& setup, const report::Document& doc, QPrinter& printer)
{
    // The device first: changing it resets what its engine holds.
    if (setup.outputFormat() == QPrinter::PdfFormat) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // PDF output keeps the setup's file name; printReportDocument rejects an empty one later.
        printer.setOutputFileName(setup.outputFileName());
    } else if (!setup.printerName().isEmpty()) {
        // An empty printer name leaves the printer on the default device.
        printer.setPrinterName(setup.printerName());
    }
    printer.setCopyCount(setup.copyCount());
    printer.setCollateCopies(setup.collateCopies());
    printer.setDuplex(setup.duplex());
    printer.setPaperSource(setup.paperSource());
    printer.setColorMode(setup.colorMode());
    report::preparePrinter(doc, printer);
}

bool printReportDocument(const report::Document& doc, bool promptUser, QWidget* parent)
{
    // A new printer each time; the program's setup is only read here.
    QPrinter printer(QPrinter::HighResolution);
    usePrinterSetup(shell::programPrinter(), doc, printer);
    if (promptUser) {
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("dlgPrint"));
        // The page range offered runs from 1 to the document's page count.
        dialog.setMinMax(1, doc.pageCount());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        refuseDatabaseAsPrintFile(dialog);
        if (Prompt::execDialog(&dialog) != QDialog::Accepted)
            return false;
    } else if (printer.outputFormat() == QPrinter::NativeFormat && QPrinterInfo::defaultPrinter().isNull()) {
        throw AppError(0, QStringLiteral("PrintReport"), QStringLiteral("No printer is installed."));
    }
    // The file "Printer Setup" kept is printed into without a dialog: it is
    // refused here when it is the database's.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString file = printer.outputFileName();
        // When refuseDatabaseFile refuses the path, nothing is printed and the result is false.
        if (refuseDatabaseFile(file, parent))
            return false;
        const auto cannotPrint = [&](const QString& cause) {
            return AppError(0, QStringLiteral("PrintReport"),
                            QStringLiteral("The report cannot be printed to the file \"%1\": %2")
                                .arg(QDir::toNativeSeparators(file), cause));
        };
        // This runs after the database check, so an empty name reaches the user as "no file is
        // named".
        if (file.isEmpty())
            throw cannotPrint(QStringLiteral("no file is named"));
        try {
            report::printDocument(doc, printer);
        } catch (const report::OutputError& failed) {
            // The engine's OutputError becomes an AppError carrying the file and its cause; on a
            // device print below, any error passes through as it is.
            throw cannotPrint(failed.cause());
        }
        return true;
    }
    report::printDocument(doc, printer);
    return true;
}

bool exportReportDocument(const report::Document& doc, report::ExportFormat format, const QString& baseName,
                          QWidget* parent)
{
    struct Kind {
        const char* suffix;
        const char* filter;
    };
    // The format value indexes this table, so the entries must follow ExportFormat's order.
    static const Kind kinds[] = {{"pdf", "PDF files (*.pdf)"}, {"xlsx", "Excel workbooks (*.xlsx)"}, {"txt", "Text files (*.txt)"}};
    const Kind& kind = kinds[int(format)];
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Suggests baseName with the format's suffix in the documents folder; a report named Stock
    // exported as PDF suggests Documents/Stock.pdf.
    const QString path = chooseFile(
        parent, {.caption = QStringLiteral("Export Report"),
                 .path = QDir(folder).filePath(baseName + QLatin1Char('.') + QLatin1String(kind.suffix)),
                 .filter = QLatin1String(kind.filter),
                 .name = QStringLiteral("dlgExport"),
                 .purpose = FileRequest::Purpose::Save,
                 .defaultSuffix = QLatin1String(kind.suffix)});
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return false;
    exportReport(doc, format, path);
    // Shown only after exportReport returns; a failure throws past it to the guarded caller.
    Prompt::message(QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(path),
                    QStringLiteral("Information"), Prompt::Icon::Information);
    return true;
}

} // namespace app
