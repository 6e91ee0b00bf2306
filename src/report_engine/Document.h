#pragma once

#include "report_engine/Definition.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// A laid-out report: pages of drawing primitives in millimetres from the
// page's top left corner, plus what the spreadsheet export and the group
// tree need. Every output (screen, printer, PDF, text) draws from this.
namespace report {

struct Primitive {
    enum class Kind : quint8 { Text, Line, Box, Image };
    // How the text export reads a text. A line of two or more Heading
    // texts heads the columns of its table; a Body text is read under the
    // headings of its table (or, when it has none, those above it on the
    // page), each in the column it prints under; the rest as printed.
    enum class Reading : quint8 {
        AsPrinted, // page footers; header texts that print a row's value
        Heading,   // a text of a page or report header that prints no row's value
        Body,      // detail lines, group headers and footers, report footers
    };
    Kind kind = Kind::Text;
    Reading reading = Reading::AsPrinted;
    quint16 table = 0;      // the report (0) or the run of a subreport that printed it
    quint16 font = 0;       // index into Document::fonts (text)
    int flags = 0;          // Qt alignment and word-wrap flags (text)
    QRectF rect;            // text, box, image; a line runs from topLeft to bottomRight
    QString text;           // empty: a value that prints nothing, kept in its place
    QString name;           // the layout element's name, for tests and tools
    QRgb color = 0xff000000;
    QRgb fill = 0;          // alpha 0: not filled
    float pen = 0.2f;       // line and border width in mm; 0 for none
    QImage image;
};

struct Page {
    std::vector<Primitive> items;
};

// One entry of the group tree: a group header and the page it starts on.
struct Bookmark {
    int level = 0;
    QString text;
    int page = 0;
};

struct ExportColumn {
    QString caption;
    FormatSpec format;
};

QFont toQFont(const FontSpec& font);

// Text is measured as if printed at this resolution, by the layout and by
// the text export alike.
constexpr double MeasureDpi = 720;
constexpr double MeasurePxPerMm = MeasureDpi / 25.4;
// A paint device of that resolution to measure fonts on.
QImage measuringDevice();

class Document {
public:
    QSizeF pageSize;                 // mm, as oriented
    bool landscape = false;
    QString title;
    std::vector<FontSpec> fonts;
    std::vector<Page> pages;
    std::vector<Bookmark> bookmarks;
    // One row per detail line of the main report.
    std::vector<ExportColumn> columns;
    std::vector<QVariantList> rows;

    int pageCount() const { return int(pages.size()); }
    // Index of the font, added when new.
    int fontIndex(const FontSpec& font);
    // The font as a QFont at its design size in points.
    QFont qfont(int index) const;

    // Tests and tools: the texts printed on a page (all pages for -1) in
    // drawing order, and those of the elements with a given name.
    QStringList texts(int page = -1) const;
    QStringList textsNamed(const QString& name, int page = -1) const;
};

} // namespace report
