#pragma once

#include "report_engine/Document.h"

#include <QRectF>
#include <QString>
#include <vector>

namespace report {

// The bars (and, when asked, the human-readable text) of a barcode fitted
// into `rect`, as filled boxes and a text primitive. Two-dimensional codes
// keep their squares square. Empty data draws nothing; data the symbology
// cannot encode throws ReportError with libzint's reason.
std::vector<Primitive> barcodePrimitives(int symbology, const QString& data, const QRectF& rect, bool showText,
                                         const FontSpec& font, Document& doc);

} // namespace report
