#include "report_engine/Barcode.h"

#include "report_engine/ReportError.h"

#include <zint.h>
#include <memory>

namespace report {

namespace {
struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

bool isTwoDimensional(int symbology)
{
    return symbology == BARCODE_QRCODE || symbology == BARCODE_DATAMATRIX;
}
} // namespace

std::vector<Primitive> barcodePrimitives(int symbology, const QString& data, const QRectF& rect, bool showText,
                                         const FontSpec& font, Document& doc)
{
    std::vector<Primitive> out;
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
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR || !symbol->vector)
        throw ReportError(QStringLiteral("Cannot draw the barcode \"%1\": %2").arg(data, QString::fromUtf8(symbol->errtxt)));

    const zint_vector& v = *symbol->vector;
    if (v.width <= 0 || v.height <= 0)
        return out;
    double sx = rect.width() / v.width;
    double sy = rect.height() / v.height;
    QPointF origin = rect.topLeft();
    if (isTwoDimensional(symbology)) {
        sx = sy = std::min(sx, sy);
        origin += QPointF((rect.width() - v.width * sx) / 2, (rect.height() - v.height * sy) / 2);
    }
    for (const zint_vector_rect* r = v.rectangles; r; r = r->next) {
        Primitive bar;
        bar.kind = Primitive::Kind::Box;
        bar.rect = QRectF(origin.x() + r->x * sx, origin.y() + r->y * sy, r->width * sx, r->height * sy);
        bar.pen = 0;
        bar.fill = r->colour == 8 ? 0xffffffff : 0xff000000; // 8: white in libzint's palette
        out.push_back(bar);
    }
    for (const zint_vector_string* s = v.strings; s; s = s->next) {
        FontSpec f = font;
        f.size = s->fsize * sy * 72.0 / 25.4;
        Primitive text;
        text.kind = Primitive::Kind::Text;
        text.font = quint16(doc.fontIndex(f));
        text.flags = Qt::AlignHCenter | Qt::AlignBottom;
        text.text = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
        text.rect = QRectF(rect.left(), origin.y() + (s->y - s->fsize) * sy, rect.width(), s->fsize * 1.25 * sy);
        out.push_back(text);
    }
    return out;
}

} // namespace report
