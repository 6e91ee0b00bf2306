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

// Writes every page into a PDF file. Throws ReportError when it cannot.
void writePdf(const Document& doc, const QString& path);

// Sets the printer to the report's paper size and orientation, with the
// margins the layout already holds, so a print dialog starts from them.
void preparePrinter(const Document& doc, QPrinter& printer);
// Prints the printer's page range (all pages when none is chosen). Throws
// ReportError when the printer cannot be opened.
void printDocument(const Document& doc, QPrinter& printer);

} // namespace report
