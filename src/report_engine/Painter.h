#pragma once

#include "report_engine/Document.h"

#include <QString>

class QPainter;
class QPrinter;

// The one paint path of the report pages: screen, printer and PDF all draw
// through paintPage.
namespace report {

// Draws page `page` at `pxPerMm` device pixels per millimetre, from the
// painter's origin. Font sizes are multiplied by `fontScale` (the zoom:
// the device turns points into pixels itself).
void paintPage(QPainter& painter, const Document& doc, int page, double pxPerMm, double fontScale = 1.0);

// Writes every page into a PDF file through OutputFile (throws OutputError).
void writePdf(const Document& doc, const QString& path);

// Sets the printer to the report's paper size and orientation, with the
// margins the layout already holds, so a print dialog starts from them.
void preparePrinter(const Document& doc, QPrinter& printer);
// Prints the printer's page range (all pages when none is chosen). A
// printer that prints into a PDF file writes it as writePdf does (throws
// OutputError); a printer that cannot be opened throws ReportError.
void printDocument(const Document& doc, QPrinter& printer);

} // namespace report
