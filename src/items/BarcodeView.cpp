/*
 * Draws a typed code as a barcode through report::drawBarcode, falling back to Code 128 when the
 * chosen symbology refuses the code. setCode stores barcodeFor's choice and decides the drawn
 * symbology once, by a trial draw; paintEvent and texts then draw again with that symbology into
 * the current inset area, so the bars follow the widget's size.
 */
#include "items/BarcodeView.h"

#include "report_engine/Barcode.h"
#include "report_engine/ReportError.h"

#include <QPainter>
#include <cmath>

namespace items {

namespace {

// The symbol drawn into the area; none when libzint refuses the code.
std::optional<report::BarcodeDrawing> drawn(BarcodeSymbology symbology, const QString& text, const QRectF& area,
                                            const QFont& font)
{
    // A ReportError from drawBarcode counts as a refusal and becomes nullopt; other exceptions
    // pass through.
    try {
        return report::drawBarcode(zintSymbology(symbology), text, area, true, font);
    } catch (const report::ReportError&) {
        return std::nullopt;
    }
}

} // namespace

BarcodeSymbology drawableSymbology(const BarcodeChoice& choice)
{
    // A trial draw in a fixed 100 by 100 box with the default font: only whether it succeeds
    // matters, not its shape.
    return drawn(choice.symbology, choice.text, QRectF(0, 0, 100, 100), QFont()) ? choice.symbology
                                                                                 : BarcodeSymbology::Code128;
}

// choice_ is declared before drawn_, so the placeholder choice exists when drawn_ is computed from
// it.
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
    // Schedules a repaint with the new choice.
    update();
}

QSize BarcodeView::sizeHint() const
{
    return {220, 70};
}

std::vector<report::BarcodeDrawing::Text> BarcodeView::texts() const
{
    const std::optional<report::BarcodeDrawing> d = drawn(drawn_, choice_.text, area(), font());
    return d ? d->texts : std::vector<report::BarcodeDrawing::Text>();
}

QRectF BarcodeView::area() const
{
    // Four pixels of margin on each side: the 220 by 70 hint leaves a 212 by 62 area.
    return QRectF(rect()).adjusted(4, 4, -4, -4);
}

void BarcodeView::paintEvent(QPaintEvent*)
{
    const std::optional<report::BarcodeDrawing> d = drawn(drawn_, choice_.text, area(), font());
    // If even the drawn symbology fails, only the white background filled by autoFill shows.
    if (!d)
        return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    for (const report::BarcodeDrawing::Bar& bar : d->bars)
        painter.fillRect(bar.rect, bar.white ? Qt::white : Qt::black);
    painter.setPen(Qt::black);
    for (const report::BarcodeDrawing::Text& t : d->texts) {
        QFont f = font();
        // Floored, with a floor of 6 pixels: a height of 9.9 gives 9, one of 5.7 gives 6.
        f.setPixelSize(std::max(6, int(std::floor(t.fontHeight))));
        painter.setFont(f);
        // TextDontClip lets a text wider than its rect still show whole.
        painter.drawText(t.rect, t.flags | Qt::TextDontClip, t.text);
    }
}

} // namespace items
