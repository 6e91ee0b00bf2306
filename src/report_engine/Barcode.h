#pragma once

#include "report_engine/Document.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

namespace report {

// A barcode drawn by libzint, fitted into a rectangle (in any unit): its
// bars, and the texts under them each at its own place, as libzint sets
// them out. An EAN-13 shows three texts (the first digit left of the bars,
// then one group of six under each half), never one on top of another.
struct BarcodeDrawing {
    struct Bar {
        QRectF rect;
        bool white = false;
    };
    struct Text {
        QString text;
        QRectF rect;      // exactly as wide as the text at fontHeight
        int flags = 0;    // Qt alignment within rect
        double fontHeight = 0; // the font's size in the rectangle's unit
    };
    std::vector<Bar> bars;
    std::vector<Text> texts;
};

// Two-dimensional codes keep their squares square. A text wider than the
// place libzint gives it is set in a smaller `font`. Empty data draws
// nothing; data the symbology cannot encode throws ReportError with
// libzint's reason.
BarcodeDrawing drawBarcode(int symbology, const QString& data, const QRectF& rect, bool showText, const QFont& font);

// The same as report primitives: filled boxes and texts, the rect in mm.
std::vector<Primitive> barcodePrimitives(int symbology, const QString& data, const QRectF& rect, bool showText,
                                         const FontSpec& font, Document& doc);

} // namespace report
