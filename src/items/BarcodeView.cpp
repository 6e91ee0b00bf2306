#include "items/BarcodeView.h"

#include <QPainter>
#include <memory>
#include <zint.h>

namespace items {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// The encoded symbol with its vector drawing; null when libzint refuses it.
Symbol encode(BarcodeSymbology symbology, const QString& text)
{
    Symbol symbol(ZBarcode_Create());
    if (!symbol)
        return nullptr;
    symbol->symbology = zintSymbology(symbology);
    symbol->show_hrt = 1;
    const QByteArray bytes = text.toUtf8();
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR || !symbol->vector)
        return nullptr;
    return symbol;
}

} // namespace

BarcodeSymbology drawableSymbology(const BarcodeChoice& choice)
{
    return encode(choice.symbology, choice.text) ? choice.symbology : BarcodeSymbology::Code128;
}

BarcodeView::BarcodeView(QWidget* parent)
    : QWidget(parent), choice_(barcodeFor({})), drawn_(drawableSymbology(choice_))
{
    setObjectName(QStringLiteral("barcode"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void BarcodeView::setCode(const QString& code)
{
    choice_ = barcodeFor(code);
    drawn_ = drawableSymbology(choice_);
    update();
}

QSize BarcodeView::sizeHint() const
{
    return {220, 70};
}

void BarcodeView::paintEvent(QPaintEvent*)
{
    const Symbol symbol = encode(drawn_, choice_.text);
    if (!symbol)
        return;
    const zint_vector& v = *symbol->vector;
    if (v.width <= 0 || v.height <= 0)
        return;
    QPainter painter(this);
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    const double sx = area.width() / v.width;
    const double sy = area.height() / v.height;
    painter.setPen(Qt::NoPen);
    for (const zint_vector_rect* r = v.rectangles; r; r = r->next)
        painter.fillRect(QRectF(area.left() + r->x * sx, area.top() + r->y * sy, r->width * sx, r->height * sy),
                         r->colour == 8 ? Qt::white : Qt::black); // 8: white in libzint's palette
    painter.setPen(Qt::black);
    for (const zint_vector_string* s = v.strings; s; s = s->next) {
        QFont f = font();
        f.setPixelSize(std::max(6, int(s->fsize * sy)));
        painter.setFont(f);
        const QRectF box(area.left(), area.top() + (s->y - s->fsize) * sy, area.width(), s->fsize * 1.25 * sy);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom,
                         QString::fromUtf8(reinterpret_cast<const char*>(s->text)));
    }
}

} // namespace items
