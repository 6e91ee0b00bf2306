#include "report_engine/Painter.h"

#include "report_engine/OutputFile.h"
#include "report_engine/ReportError.h"

#include <QFileInfo>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// Draws the pages of one document on one painter. A one-line text of
// Latin letters is drawn from its glyphs, laid out once per string and
// font, and consecutive texts of one font and colour go to the device as
// one glyph run; a text that wraps, runs past its box or needs more than
// the font's own glyphs is drawn by drawText, which lays it out each time.
class PagePainter {
public:
    PagePainter(QPainter& painter, const Document& doc, double fontScale) : painter_(painter), doc_(doc)
    {
        faces_.reserve(doc.fonts.size());
        for (const FontSpec& f : doc.fonts) {
            FontSpec s = f;
            s.size *= fontScale;
            faces_.push_back(std::make_unique<Face>(toQFont(s), painter.device()));
        }
    }

    void paint(int page, double pxPerMm)
    {
        if (page < 0 || page >= doc_.pageCount())
            return;
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        for (const Primitive& p : doc_.pages[size_t(page)].items) {
            if (p.kind == Primitive::Kind::Text) {
                if (!p.text.isEmpty())
                    text(p, pxPerMm);
                continue;
            }
            flush();
            switch (p.kind) {
            case Primitive::Kind::Text:
                break;
            case Primitive::Kind::Line: {
                QPen pen(QColor::fromRgba(p.color));
                pen.setWidthF(std::max(1.0, p.pen * pxPerMm));
                painter_.setPen(pen);
                painter_.drawLine(p.rect.topLeft() * pxPerMm, p.rect.bottomRight() * pxPerMm);
                break;
            }
            case Primitive::Kind::Box: {
                if (p.pen > 0) {
                    QPen pen(QColor::fromRgba(p.color));
                    pen.setWidthF(std::max(1.0, p.pen * pxPerMm));
                    painter_.setPen(pen);
                } else {
                    painter_.setPen(Qt::NoPen);
                }
                painter_.setBrush(qAlpha(p.fill) ? QBrush(QColor::fromRgba(p.fill)) : QBrush(Qt::NoBrush));
                painter_.drawRect(scaled(p.rect, pxPerMm));
                painter_.setBrush(Qt::NoBrush);
                break;
            }
            case Primitive::Kind::Image:
                painter_.drawImage(scaled(p.rect, pxPerMm), p.image);
                break;
            }
        }
        flush();
        painter_.restore();
        currentFont_ = -1;
    }

private:
    // A string laid out in a font: its glyphs, where each starts from the
    // string's start, and its width; no glyphs when drawText must draw it.
    struct Shaped {
        QList<quint32> glyphs;
        QList<double> offsets;
        double width = -1; // not laid out yet
    };
    struct Face {
        Face(const QFont& f, QPaintDevice* device) : font(f), raw(QRawFont::fromFont(QFont(f, device)))
        {
            glyphs = raw.isValid() && !f.underline() && !f.strikeOut() && !f.overline();
        }
        QFont font;
        QRawFont raw;
        bool glyphs = false;
        QHash<QString, Shaped> shaped;
    };

    static bool plainLatin(const QString& text)
    {
        for (const QChar c : text)
            if (c.unicode() < 0x20 || c.unicode() >= 0x0300)
                return false;
        return !text.isEmpty();
    }

    const Shaped& shape(Face& face, const QString& text)
    {
        Shaped& s = face.shaped[text];
        if (s.width >= 0)
            return s;
        s.width = 0;
        if (plainLatin(text)) {
            s.glyphs = face.raw.glyphIndexesForString(text);
            const QList<QPointF> advances = face.raw.advancesForGlyphIndexes(
                s.glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics);
            s.offsets.reserve(s.glyphs.size());
            for (qsizetype i = 0; i < s.glyphs.size(); ++i) {
                if (s.glyphs[i] == 0) { // the font lacks it: drawText finds another
                    s.glyphs.clear();
                    break;
                }
                s.offsets.push_back(s.width);
                s.width += advances.value(i).x();
            }
        }
        return s;
    }

    void text(const Primitive& p, double pxPerMm)
    {
        Face& face = *faces_.at(p.font);
        const QRectF box = scaled(p.rect, pxPerMm);
        const Shaped* shaped = face.glyphs && !(p.flags & Qt::TextWordWrap) ? &shape(face, p.text) : nullptr;
        if (!shaped || shaped->glyphs.isEmpty() || shaped->width > box.width()) {
            flush();
            usePen(p.color);
            if (currentFont_ != p.font) {
                painter_.setFont(face.font);
                currentFont_ = p.font;
            }
            // A glyph that a device's metrics make a hair wider than the
            // layout measured is drawn whole, never cut.
            painter_.drawText(box, p.flags | Qt::TextDontClip, p.text);
            return;
        }
        if (runFont_ != p.font || runColor_ != p.color)
            flush();
        runFont_ = p.font;
        runColor_ = p.color;
        double x = box.left();
        if (p.flags & Qt::AlignRight)
            x = box.right() - shaped->width;
        else if (p.flags & Qt::AlignHCenter)
            x = box.left() + (box.width() - shaped->width) / 2;
        const double ascent = face.raw.ascent(), descent = face.raw.descent();
        double baseline = box.top() + (box.height() - ascent - descent) / 2 + ascent;
        if (p.flags & Qt::AlignTop)
            baseline = box.top() + ascent;
        else if (p.flags & Qt::AlignBottom)
            baseline = box.bottom() - descent;
        // Glyphs start on whole device pixels (a 600th of an inch in a PDF):
        // nothing a reader sees moves, and the positions the file spells
        // out are short.
        runGlyphs_ += shaped->glyphs;
        baseline = std::round(baseline);
        for (const double offset : shaped->offsets)
            runPositions_.push_back(QPointF(std::round(x + offset), baseline));
    }

    void flush()
    {
        if (runGlyphs_.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(faces_.at(runFont_)->raw);
        run.setGlyphIndexes(runGlyphs_);
        run.setPositions(runPositions_);
        usePen(runColor_);
        painter_.drawGlyphRun(QPointF(0, 0), run);
        runGlyphs_.clear();
        runPositions_.clear();
        runFont_ = -1;
    }

    void usePen(QRgb color)
    {
        painter_.setPen(QColor::fromRgba(color));
    }

    QPainter& painter_;
    const Document& doc_;
    std::vector<std::unique_ptr<Face>> faces_;
    int currentFont_ = -1;
    int runFont_ = -1;
    QRgb runColor_ = 0;
    QList<quint32> runGlyphs_;
    QList<QPointF> runPositions_;
};

void paintPages(QPainter& painter, const Document& doc, double pxPerMm, int from, int to,
                const std::function<void()>& nextPage)
{
    PagePainter pages(painter, doc, 1.0);
    for (int i = from; i <= to; ++i) {
        if (i > from)
            nextPage();
        pages.paint(i, pxPerMm);
    }
}

// glibc hands a freed block of 32 MB or more back to the kernel at once,
// and trims the heap's top when 128 kB of it are free: the PDF engine's
// two large compression buffers of every page then come from and go back
// to the kernel page after page. Keeping them in the heap writes the same
// file in the same memory, a good part faster.
void keepLargeBuffers()
{
#ifdef __GLIBC__
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        return true;
    }();
    Q_UNUSED(once);
#endif
}

// The pages from..to written into a PDF file through OutputFile. The PDF
// engine does not report a failed write of its device: the file it writes
// into is ours, and its state tells.
void writePdfPages(const Document& doc, const QString& path, const QPageLayout& layout, int resolution,
                   const QString& title, int from, int to)
{
    keepLargeBuffers();
    OutputFile file(path);
    {
        QPdfWriter writer(&file.device());
        writer.setPageLayout(layout);
        writer.setResolution(resolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Inventory"));
        QPainter painter;
        if (!painter.begin(&writer))
            file.fail(QStringLiteral("the PDF writer cannot start"));
        paintPages(painter, doc, writer.resolution() / 25.4, from, to, [&] { writer.newPage(); });
        painter.end();
    }
    file.commit();
}

} // namespace

void paintPage(QPainter& painter, const Document& doc, int page, double pxPerMm, double fontScale)
{
    PagePainter(painter, doc, fontScale).paint(page, pxPerMm);
}

void writePdf(const Document& doc, const QString& path)
{
    writePdfPages(doc, path, pageLayoutOf(doc), 600, doc.title, 0, doc.pageCount() - 1);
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
    // A print into a file is a file the program writes: its failures must
    // show, and the file before it must stay until the new one is whole.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        writePdfPages(doc, printer.outputFileName(), printer.pageLayout(), printer.resolution(), printer.docName(), from,
                      to);
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("The printer %1 cannot be opened.").arg(printer.printerName()));
    paintPages(painter, doc, printer.resolution() / 25.4, from, to, [&] { printer.newPage(); });
    painter.end();
}

} // namespace report
