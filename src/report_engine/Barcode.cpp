/*
 * Encodes data with libzint and scales the vector layout libzint returns into a caller's
 * rectangle. drawBarcode creates a symbol, encodes the UTF-8 bytes and asks for vector output. It
 * then turns each libzint rectangle into a bar and each libzint string into a positioned text
 * whose font shrinks to fit. barcodePrimitives runs drawBarcode and converts its result into
 * filled boxes and texts, registering each text's font in the Document.
 */
#include "report_engine/Barcode.h"

#include "report_engine/ReportError.h"

#include <QFontMetricsF>
#include <QImage>
#include <memory>
#include <zint.h>

namespace report {

namespace {
// Lets the unique_ptr free the symbol through ZBarcode_Delete on every exit from drawBarcode,
// including the throws.
struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// Only QR Code and Data Matrix are scaled evenly and centred; every other symbology is stretched
// on each axis separately.
bool isTwoDimensional(int symbology)
{
    return symbology == BARCODE_QRCODE || symbology == BARCODE_DATAMATRIX;
}

// The width of the text set in the font at a size of `height`, in the same
// unit as height: measured once at a large size, then scaled.
double textWidth(const QFont& font, const QString& text, double height)
{
    constexpr double reference = 100; // points, on a 72 dpi device: 1 point = 1 pixel
    // Built once. At 72 dpi a point size equals a pixel size, so advances measured here are in
    // points.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(72 / 0.0254));
        image.setDotsPerMeterY(qRound(72 / 0.0254));
        return image;
    }();
    QFont f = font;
    f.setPointSizeF(reference);
    // Example: an advance of 250 at the 100-point reference with height 3 gives 250 * 3 / 100 =
    // 7.5.
    return QFontMetricsF(f, &device).horizontalAdvance(text) * height / reference;
}

// Maps halign 1 to left and 2 to right; 0 and any other value centre.
int alignmentOf(int halign)
{
    switch (halign) {
    case 1: return Qt::AlignLeft;
    case 2: return Qt::AlignRight;
    default: break;
    }
    return Qt::AlignHCenter;
}
} // namespace

BarcodeDrawing drawBarcode(int symbology, const QString& data, const QRectF& rect, bool showText, const QFont& font)
{
    BarcodeDrawing out;
    // Empty data returns no bars and no texts without calling libzint.
    if (data.isEmpty())
        return out;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw ReportError(QStringLiteral("The barcode library is out of memory."));
    symbol->symbology = symbology;
    symbol->show_hrt = showText ? 1 : 0;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = data.toUtf8();
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // A result below ZINT_ERROR (a warning) still goes on to the vector output, whose own result
    // is then checked.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    // A missing vector counts as a failure too; libzint's errtxt supplies the reason.
    if (rc >= ZINT_ERROR || !symbol->vector)
        throw ReportError(QStringLiteral("Cannot draw the barcode \"%1\": %2").arg(data, QString::fromUtf8(symbol->errtxt)));

    const zint_vector& v = *symbol->vector;
    // A zero-sized layout draws nothing, which also avoids dividing by zero below.
    if (v.width <= 0 || v.height <= 0)
        return out;
    // Example: a 40 x 20 rect and an 80 x 50 layout give sx 0.5 and sy 0.4.
    double sx = rect.width() / v.width;
    double sy = rect.height() / v.height;
    QPointF origin = rect.topLeft();
    if (isTwoDimensional(symbology)) {
        // With the example numbers both scales become 0.4, and the origin moves right by (40 - 32)
        // / 2 = 4.
        sx = sy = std::min(sx, sy);
        origin += QPointF((rect.width() - v.width * sx) / 2, (rect.height() - v.height * sy) / 2);
    }
    for (const zint_vector_rect* r = v.rectangles; r; r = r->next)
        out.bars.push_back({QRectF(origin.x() + r->x * sx, origin.y() + r->y * sy, r->width * sx, r->height * sy),
                            r->colour == 8}); // 8: white in libzint's palette
    for (const zint_vector_string* s = v.strings; s; s = s->next) {
        BarcodeDrawing::Text t;
        t.text = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
        // libzint places each text at x (its centre, left or right end) with
        // a width of its own; the font shrinks where the text needs more.
        const double place = (s->width > 0 ? s->width : v.width) * sx;
        t.fontHeight = s->fsize * sy;
        double width = textWidth(font, t.text, t.fontHeight);
        // Example: place 10 and width 12.5 scale fontHeight by 0.8, so the text is then exactly 10
        // wide.
        if (width > place) {
            t.fontHeight *= place / width;
            width = place;
        }
        t.flags = alignmentOf(s->halign) | Qt::AlignBottom;
        const double x = origin.x() + s->x * sx;
        // Turns the anchor x into the box's left edge, using the same halign cases as alignmentOf.
        const double left = s->halign == 1 ? x : s->halign == 2 ? x - width : x - width / 2;
        // The text stands on libzint's baseline, with room for the descent.
        t.rect = QRectF(left, origin.y() + (s->y - s->fsize) * sy, width, s->fsize * 1.25 * sy);
        out.texts.push_back(t);
    }
    return out;
}

std::vector<Primitive> barcodePrimitives(int symbology, const QString& data, const QRectF& rect, bool showText,
                                         const FontSpec& font, Document& doc)
{
    const BarcodeDrawing drawing = drawBarcode(symbology, data, rect, showText, toQFont(font));
    std::vector<Primitive> out;
    for (const BarcodeDrawing::Bar& b : drawing.bars) {
        Primitive bar;
        bar.kind = Primitive::Kind::Box;
        bar.rect = b.rect;
        bar.pen = 0;
        // Bars are opaque white or black, and pen 0 draws no border.
        bar.fill = b.white ? 0xffffffff : 0xff000000;
        out.push_back(bar);
    }
    for (const BarcodeDrawing::Text& t : drawing.texts) {
        FontSpec f = font;
        // Example: a 3 mm fontHeight gives about 8.5 points. Each distinct size gets its own font
        // entry through fontIndex.
        f.size = t.fontHeight * 72.0 / 25.4; // mm to points
        Primitive text;
        text.kind = Primitive::Kind::Text;
        text.font = quint16(doc.fontIndex(f));
        text.flags = t.flags;
        text.text = t.text;
        text.rect = t.rect;
        out.push_back(text);
    }
    return out;
}

} // namespace report
