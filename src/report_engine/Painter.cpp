#include "report_engine/Painter.h"

#include "report_engine/ReportError.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

QPageLayout pageLayoutOf(const Document& doc)
{
    const QSizeF portrait = doc.landscape ? doc.pageSize.transposed() : doc.pageSize;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QRectF scaled(const QRectF& r, double k)
{
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

void paintPages(QPainter& painter, const Document& doc, double pxPerMm, int from, int to,
                const std::function<void()>& nextPage)
{
    for (int i = from; i <= to; ++i) {
        if (i > from)
            nextPage();
        paintPage(painter, doc, i, pxPerMm);
    }
}

} // namespace

void paintPage(QPainter& painter, const Document& doc, int page, double pxPerMm, double fontScale)
{
    if (page < 0 || page >= doc.pageCount())
        return;
    std::vector<QFont> fonts;
    fonts.reserve(doc.fonts.size());
    for (const FontSpec& f : doc.fonts) {
        FontSpec s = f;
        s.size *= fontScale;
        fonts.push_back(toQFont(s));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    int currentFont = -1;
    for (const Primitive& p : doc.pages[size_t(page)].items) {
        switch (p.kind) {
        case Primitive::Kind::Text:
            if (p.font != currentFont) {
                painter.setFont(fonts.at(p.font));
                currentFont = p.font;
            }
            painter.setPen(QColor::fromRgba(p.color));
            // A glyph that a device's metrics make a hair wider than the
            // layout measured is drawn whole, never cut.
            painter.drawText(scaled(p.rect, pxPerMm), p.flags | Qt::TextDontClip, p.text);
            break;
        case Primitive::Kind::Line: {
            QPen pen(QColor::fromRgba(p.color));
            pen.setWidthF(std::max(1.0, p.pen * pxPerMm));
            painter.setPen(pen);
            painter.drawLine(p.rect.topLeft() * pxPerMm, p.rect.bottomRight() * pxPerMm);
            break;
        }
        case Primitive::Kind::Box: {
            if (p.pen > 0) {
                QPen pen(QColor::fromRgba(p.color));
                pen.setWidthF(std::max(1.0, p.pen * pxPerMm));
                painter.setPen(pen);
            } else {
                painter.setPen(Qt::NoPen);
            }
            painter.setBrush(qAlpha(p.fill) ? QBrush(QColor::fromRgba(p.fill)) : QBrush(Qt::NoBrush));
            painter.drawRect(scaled(p.rect, pxPerMm));
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case Primitive::Kind::Image:
            painter.drawImage(scaled(p.rect, pxPerMm), p.image);
            break;
        }
    }
    painter.restore();
}

void writePdf(const Document& doc, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayoutOf(doc));
    writer.setResolution(600);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Inventory"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Cannot write the file %1.").arg(path));
    paintPages(painter, doc, writer.resolution() / 25.4, 0, doc.pageCount() - 1, [&] { writer.newPage(); });
    if (!painter.end())
        throw ReportError(QStringLiteral("Cannot write the file %1.").arg(path));
}

void preparePrinter(const Document& doc, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(doc));
    printer.setDocName(doc.title);
    printer.setFromTo(0, 0);
}

void printDocument(const Document& doc, QPrinter& printer)
{
    printer.setFullPage(true);
    int from = 0, to = doc.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(0, printer.fromPage() - 1);
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() - 1 : to);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("The printer %1 cannot be opened.").arg(printer.printerName()));
    paintPages(painter, doc, printer.resolution() / 25.4, from, to, [&] { printer.newPage(); });
    painter.end();
}

} // namespace report
