#pragma once

#include "report_engine/Document.h"

#include <QString>

namespace report {

enum class ExportFormat { Pdf, Spreadsheet, Text };

// The files are written through OutputFile: complete or not at all, an
// earlier file of the name left as it was when the writing fails (throws
// OutputError).

// A spreadsheet workbook (.xlsx): a heading row with the column captions,
// then one row per detail line, numbers and money as numbers, dates as
// dates.
void exportSpreadsheet(const Document& doc, const QString& path);
// The report's text as it reads on the pages: one line per printed line
// (the texts whose first lines stand level on the page), pages separated by
// a form feed. A line of column headings gives each heading a field; a
// line of the report's body below it (a detail line, a total, a count)
// puts each text in the field of the heading it prints under, empty fields
// between, an empty value as an empty field. Other lines (titles, page
// footers) give their texts left to right. Fields are separated by tabs.
QString documentText(const Document& doc);
void exportText(const Document& doc, const QString& path);
// Any of the three formats.
void exportDocument(const Document& doc, ExportFormat format, const QString& path);

} // namespace report
