/*
 * Lays a report out into a Document. The Engine loads the main report's parameters and data sets,
 * walks the detail rows opening and closing groups on key changes, and places each band at a
 * running vertical position, starting a new page when a band would pass the bottom limit.
 * Subreports are laid out recursively as nested Level records on a stack, so page starts repeat
 * open group headers at every level. Typed values of the chosen elements are gathered per main
 * detail row for the spreadsheet, and page-count marks are replaced once every page exists.
 */
#include "report_engine/Layouter.h"

#include "db/Money.h"
#include "report_engine/Barcode.h"
#include "report_engine/DataSource.h"
#include "report_engine/ReportError.h"
#include "report_engine/Values.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace report {

namespace {

// Stands for the page count until it is known.
const QChar TotalPagesMark(0xE000);
// A growing text is wrapped as if its box were this much narrower: a
// printer's or the screen's glyph advances run a little wider than these
// measurements, and a line the device breaks again must find room below.
constexpr double WrapRoom = 0.96;

// Running totals of one accumulator: a double sum, a Money sum of the same values, and how many
// values were taken; accValue picks which one an element reads from its aggregate and format.
struct Acc {
    double sum = 0;
    Money money;
    qint64 count = 0;
};

// One report or subreport being laid out.
struct Level {
    Report* report = nullptr;
    const Definition* def = nullptr;
    // True only for the top report: it alone starts the first page with its header drawn by
    // startPage, exports spreadsheet rows, adds group bookmarks and reports progress.
    bool main = false;
    // Horizontal offset added to every band's x; a subreport's is its parent's indent plus its
    // element's x.
    double indent = 0;
    // Effective parameter values, indexed like the definition's parameters.
    QVariantList params;
    // The prompted parameters as printed text, read by the Selection special.
    QString selection;
    std::vector<DataTable> tables;
    // The data set whose rows drive the detail band, or null when the definition names none.
    const DataTable* detail = nullptr;
    // The row values are read from; while group footers are placed it is the previous row, so a
    // footer shows the values of the group it closes.
    const QVariantList* row = nullptr;
    // The row of the last band placed, which the page footer reads instead of the row being
    // processed.
    const QVariantList* placedRow = nullptr;
    std::vector<Acc> acc;
    // Detail column read by each accumulator, -1 for count-all accumulators that read none.
    std::vector<int> accColumn;
    // Key column index of each group, outermost group first.
    std::vector<int> groupKey;
    // Groups whose header has been placed and whose footer has not yet.
    std::vector<bool> open;
    // Counts the detail rows of this level; it is incremented before the detail band is placed, so
    // the first row reads 1.
    qint64 recordNumber = 0;
    quint16 table = 0; // the main report 0, each run of a subreport a number of its own
};

// Text and height of each growing element as measured for one band, indexed like the band's
// elements; left empty when the band has no growing element.
struct Grown {
    std::vector<QString> texts;
    std::vector<double> heights;
};

class Engine {
public:
    Engine(Report& report, Document& doc, const Report::Progress& progress)
        : report_(report), doc_(doc), progress_(progress)
    {
        measureDevice_ = measuringDevice();
    }

    // bottom_ keeps room for the page footer, which endPage draws at a fixed place: for a page 297
    // high with a bottom margin of 10 and a footer of 15, bands may reach 272.
    void run()
    {
        const Definition& def = report_.definition();
        doc_.pageSize = def.page.oriented();
        doc_.landscape = def.page.landscape;
        doc_.title = def.title;
        top_ = def.page.margins.top();
        left_ = def.page.margins.left();
        bottom_ = doc_.pageSize.height() - def.page.margins.bottom() - def.pageFooter.height;

        Level main;
        main.report = &report_;
        main.def = &def;
        main.main = true;
        initParams(main);
        loadData(main);
        setupExport(main);
        // main must be on the stack before layout, since startPage and endPage read
        // stack_.front().
        stack_.push_back(&main);
        layoutLevel(main);
        // Draws the last page's footer; the main Level is a local, so the stack is cleared before
        // it goes out of scope.
        endPage();
        stack_.clear();

        // Only now is the page count known, so each text still holding the mark gets the total
        // substituted, e.g. "Page 3 of " plus the mark becomes "Page 3 of 7".
        const QString total = QString::number(doc_.pageCount());
        for (Page& page : doc_.pages)
            for (Primitive& p : page.items)
                if (p.kind == Primitive::Kind::Text && p.text.contains(TotalPagesMark))
                    p.text.replace(TotalPagesMark, total);
    }

private:
    // The message starts with the report's path, or its name when it has no path.
    [[noreturn]] void fail(const Level& L, const QString& what) const
    {
        throw ReportError(QStringLiteral("%1: %2").arg(L.report->path().isEmpty() ? L.report->name() : L.report->path(), what));
    }

    // ---- values -----------------------------------------------------------

    void initParams(Level& L)
    {
        L.params.clear();
        for (int i = 0; i < L.report->parameterCount(); ++i)
            L.params << L.report->effectiveValue(i);
    }

    // Builds the selection text, runs every data set with its SQL references resolved against this
    // level, then resolves group keys and accumulator inputs to column indices; a column the data
    // does not return aborts with a ReportError.
    void loadData(Level& L)
    {
        const Definition& def = *L.def;
        QStringList parts;
        for (int i = 0; i < def.parameters.size(); ++i) {
            const ParameterDef& p = def.parameters[i];
            if (p.prompt.isEmpty())
                continue;
            parts << p.prompt + QStringLiteral(": ") + formatValue(printedParameter(p, L.params[i], true), FormatSpec());
        }
        // Only parameters with a prompt appear, joined by five spaces.
        L.selection = parts.join(QStringLiteral("     "));

        // A connection is required only when there are data sets to run.
        if (!def.dataSets.isEmpty() && !L.report->connection())
            fail(L, QStringLiteral("the report has no database connection"));
        L.tables.clear();
        for (const DataSetDef& ds : def.dataSets)
            L.tables.push_back(runDataSet(*L.report->connection(), ds,
                                          [&](const Ref& r) { return sqlValueOf(L, r); }, L.report->name()));
        L.detail = def.detailDataSet >= 0 ? &L.tables[size_t(def.detailDataSet)] : nullptr;
        L.groupKey.clear();
        for (const GroupDef& g : def.groups) {
            const int c = L.detail->column(g.key);
            if (c < 0)
                fail(L, QStringLiteral("the group %1 is keyed on the column %2 that the data set does not return")
                            .arg(g.name, g.key));
            L.groupKey.push_back(c);
        }
        // Every group starts closed and every accumulator at zero for this level.
        L.open.assign(def.groups.size(), false);
        L.acc.assign(def.accumulators.size(), Acc());
        L.accColumn.clear();
        for (const AccumulatorDef& a : def.accumulators)
            L.accColumn.push_back(a.countAll ? -1 : columnOf(L, a.of));
    }

    int columnOf(const Level& L, const Ref& r) const
    {
        // With no detail table every column reference fails.
        const int c = L.detail ? L.detail->column(r.name) : -1;
        if (c < 0)
            fail(L, QStringLiteral("%1 is not a column of the report's data").arg(r.text));
        return c;
    }

    // Values bound into data-set SQL: parameters in their SQL form rather than their printed form,
    // print date and session key as the report gives them, everything else as valueOf prints it.
    QVariant sqlValueOf(const Level& L, const Ref& r) const
    {
        if (r.kind == Ref::Kind::Parameter)
            return sqlValue(L.def->parameters[r.index], L.params[r.index]);
        switch (Special(r.index)) {
        case Special::PrintDate: return report_.printDate();
        case Special::SessionKey: return report_.sessionKey();
        default: return valueOf(L, r);
        }
    }

    QVariant valueOf(const Level& L, const Ref& r) const
    {
        switch (r.kind) {
        case Ref::Kind::Column:
            // Without a current row a column reads as an empty value.
            return L.row ? L.row->at(columnOf(L, r)) : QVariant();
        case Ref::Kind::Parameter:
            return printedParameter(L.def->parameters[r.index], L.params[r.index], false);
        case Ref::Kind::DataSet: {
            const DataTable& t = L.tables[size_t(L.def->dataSetIndex(r.name))];
            const int c = t.column(r.column);
            if (c < 0)
                fail(L, QStringLiteral("%1 is not a column of the data set %2").arg(r.text, r.name));
            // Another data set is read from its first row only; an empty set gives an empty value.
            return t.rows.empty() ? QVariant() : t.rows.front().at(c);
        }
        case Ref::Kind::Special:
            break;
        case Ref::Kind::Macro:
            return {}; // SQL text only; the parser keeps it there
        }
        switch (Special(r.index)) {
        case Special::CompanyName: return report_.companyName();
        case Special::CompanyAddress: return report_.companyAddress();
        case Special::Title: return L.def->title.isEmpty() ? report_.title() : L.def->title;
        case Special::PrintDate: return report_.printDate();
        // pageIndex_ is zero-based, so the first page prints 1.
        case Special::PageNumber: return qint64(pageIndex_ + 1);
        // The mark is replaced by the page count at the end of run.
        case Special::TotalPages: return QString(TotalPagesMark);
        case Special::PageNofM: return QStringLiteral("Page %1 of %2").arg(pageIndex_ + 1).arg(TotalPagesMark);
        case Special::Selection: return L.selection;
        case Special::SessionKey: return report_.sessionKey();
        case Special::RecordNumber: return L.recordNumber;
        }
        return {};
    }

    QVariant accValue(const Level& L, const ElementDef& e) const
    {
        // Count reads the count; a money format reads the exact Money sum; any other aggregate
        // reads the double sum.
        const Acc& a = L.acc[size_t(e.accumulator)];
        if (e.aggregate == Aggregate::Count)
            return a.count;
        return e.format.kind == FormatKind::Money ? QVariant::fromValue(a.money) : QVariant(a.sum);
    }

    QString render(const Level& L, const Template& t, const FormatSpec& single = FormatSpec()) const
    {
        // A template that is one reference is formatted with the element's format; a template
        // mixing literals and references formats each reference with the default format.
        if (const Ref* r = t.singleRef())
            return formatValue(valueOf(L, *r), single);
        QString out;
        for (const Template::Chunk& p : t.chunks)
            out += p.isRef ? formatValue(valueOf(L, p.ref), FormatSpec()) : p.literal;
        return out;
    }

    QString textOf(const Level& L, const ElementDef& e) const
    {
        if (e.aggregate != Aggregate::None)
            return formatValue(accValue(L, e), e.format);
        return render(L, e.value, e.format);
    }

    // The typed value of a text or field: what the spreadsheet receives.
    QVariant rawOf(const Level& L, const ElementDef& e) const
    {
        const Ref* r = e.value.singleRef();
        // A template with literal text gives its rendered string, not a typed value.
        if (e.aggregate == Aggregate::None && !r)
            return render(L, e.value);
        const QVariant v = e.aggregate != Aggregate::None ? accValue(L, e) : valueOf(L, *r);
        // Null or invalid values become empty cells whatever the format.
        if (v.isNull() || !v.isValid())
            return {};
        switch (e.format.kind) {
        case FormatKind::Number:
        case FormatKind::Integer: {
            bool ok = false;
            // A value that does not convert to a number is passed on unchanged rather than
            // dropped.
            const double d = toNumber(v, &ok);
            return ok ? QVariant(d) : v;
        }
        case FormatKind::Money: {
            // A value already in Money is kept as is, so no rounding through double happens.
            if (v.metaType().id() == qMetaTypeId<Money>())
                return v;
            bool ok = false;
            const double d = toNumber(v, &ok);
            return ok ? QVariant::fromValue(Money::fromDouble(d)) : v;
        }
        case FormatKind::Date:
        case FormatKind::DateTime: {
            const QDateTime dt = wallClock(v);
            return dt.isValid() ? QVariant(dt) : v;
        }
        case FormatKind::Text:
            return v.toString();
        case FormatKind::Auto:
            return v;
        }
        return v;
    }

    // Count-all accumulators count every row; the others skip null values, Count skips empty
    // strings, and sums take only values that convert to numbers. Values 2.5, null and 4 give sum
    // 6.5 and count 2.
    void accumulate(Level& L)
    {
        for (size_t i = 0; i < L.acc.size(); ++i) {
            Acc& a = L.acc[i];
            const AccumulatorDef& def = L.def->accumulators[int(i)];
            if (def.countAll) {
                ++a.count;
                continue;
            }
            const QVariant& v = L.row->at(L.accColumn[i]);
            if (v.isNull() || !v.isValid())
                continue;
            if (def.kind == Aggregate::Count) {
                if (v.metaType().id() != QMetaType::QString || !v.toString().isEmpty())
                    ++a.count;
                continue;
            }
            bool ok = false;
            const double d = toNumber(v, &ok);
            if (!ok)
                continue;
            a.sum += d;
            // Both sums grow together, so the same accumulator serves money and plain number
            // formats.
            a.money += v.metaType().id() == qMetaTypeId<Money>() ? v.value<Money>() : Money::fromDouble(d);
            ++a.count;
        }
    }

    // scope is either a group index or the page scope; every accumulator of that scope returns to
    // zero.
    void resetScope(Level& L, int scope)
    {
        for (size_t i = 0; i < L.acc.size(); ++i)
            if (L.def->accumulators[int(i)].scope == scope)
                L.acc[i] = Acc();
    }

    // ---- pages ------------------------------------------------------------

    void ensure(double height)
    {
        // The first call opens the first page. Later, a break comes when one is pending or when
        // the band would pass bottom_ on a page that already has body: with y_ 260, height 15 and
        // bottom_ 272 a new page starts. A band taller than an empty page is placed anyway, so it
        // cannot break forever.
        if (pageIndex_ < 0) {
            startPage();
        } else if (pendingBreak_ || (y_ + height > bottom_ + 1e-6 && hasBody_)) {
            endPage();
            startPage();
        }
        // A pending break is used up by any band that passes here.
        pendingBreak_ = false;
    }

    // Opens a page: page-scope accumulators of every level reset, the main report's report header
    // (first page only) and page header are drawn, then repeating headers of groups open at any
    // level. hasBody_ is cleared after them so headers alone never force a break.
    void startPage()
    {
        doc_.pages.emplace_back();
        ++pageIndex_;
        y_ = top_;
        for (Level* L : stack_)
            resetScope(*L, ScopePage);
        Level& main = *stack_.front();
        const Definition& def = *main.def;
        if (pageIndex_ == 0 && def.reportHeader.present)
            drawFixed(main, def.reportHeader);
        if (def.pageHeader.present)
            drawFixed(main, def.pageHeader);
        hasBody_ = false;
        for (Level* L : stack_)
            for (size_t g = 0; g < L->open.size(); ++g) {
                const GroupDef& group = L->def->groups[int(g)];
                if (L->open[g] && group.repeatHeader && group.header.present)
                    drawFixed(*L, group.header);
            }
    }

    void endPage()
    {
        // Nothing to close before the first page has been opened.
        if (pageIndex_ < 0)
            return;
        Level& main = *stack_.front();
        const BandDef& footer = main.def->pageFooter;
        if (footer.present) {
            const QVariantList* row = main.row;
            // The footer reads the row of the last band on the page, not the row that caused the
            // break; main.row is restored after.
            main.row = main.placedRow ? main.placedRow : row;
            drawBand(main, footer, left_, doc_.pageSize.height() - main.def->page.margins.bottom() - footer.height, {});
            main.row = row;
        }
    }

    // A band drawn where the page machinery puts it, without a page check.
    void drawFixed(Level& L, const BandDef& b)
    {
        // The band is measured with the same level whose values drawBand then prints.
        Grown g;
        const double h = measure(L, b, g);
        drawBand(L, b, left_ + L.indent, y_, g);
        y_ += h;
    }

    // ---- bands ------------------------------------------------------------

    // What measuring needs of one font: its metrics at the measuring
    // resolution and the advances of the Latin-1 characters.
    struct FontMetrics {
        int index = 0; // into Document::fonts
        QFontMetricsF metrics;
        // Advances are in measuring-device pixels, indexed by the Latin-1 code.
        std::array<double, 256> advance{};
        explicit FontMetrics(const QFont& font, QPaintDevice* device) : metrics(font, device)
        {
            for (int c = 0; c < 256; ++c)
                advance[size_t(c)] = metrics.horizontalAdvance(QChar(c));
        }
    };

    // The element's font, looked up once per element.
    const FontMetrics& fontOf(const ElementDef& e)
    {
        // Two caches: per element pointer, then per font key, so elements sharing a font share one
        // metrics object and one document font index. The unique_ptr keeps each FontMetrics at a
        // fixed address for the pointers held in elementFonts_.
        auto it = elementFonts_.find(&e);
        if (it != elementFonts_.end())
            return **it;
        const QString key = e.font.key();
        auto f = fonts_.find(key);
        if (f == fonts_.end()) {
            f = fonts_.emplace(key, std::make_unique<FontMetrics>(toQFont(e.font), &measureDevice_)).first;
            f->second->index = doc_.fontIndex(e.font);
        }
        elementFonts_.insert(&e, f->second.get());
        return *f->second;
    }

    double textHeight(const QString& text, const ElementDef& e, double width)
    {
        // The width is converted to measuring pixels, the height left practically unbounded, and
        // the wrapped height converted back to page units.
        const QRectF r = fontOf(e).metrics.boundingRect(QRectF(0, 0, width * MeasurePxPerMm, 1e7),
                                                        Qt::TextWordWrap | e.align, text);
        return r.height() / MeasurePxPerMm;
    }

    // A one-line text that is wider than its element ends in an ellipsis,
    // so that no glyph is cut in half and no text runs into its neighbour.
    // The text is shaped only when it may not fit: Latin-1 characters whose
    // advances add up to well within the room fit whatever the kerning does
    // (it moves a pair by a small part of a letter, almost always closer).
    QString fitted(const QString& text, const ElementDef& e, double width)
    {
        const FontMetrics& f = fontOf(e);
        const double room = width * MeasurePxPerMm;
        double estimate = 0;
        bool latin1 = true;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            // A character outside Latin-1 or a line break has no table entry, so the text is
            // shaped.
            if (u >= 256 || u == u'\n') {
                latin1 = false;
                break;
            }
            estimate += f.advance[u];
        }
        // Advances summing to 100 px fit without shaping when 102 plus the advance of a space is
        // within the room.
        if (latin1 && estimate * 1.02 + f.advance[' '] <= room)
            return text;
        // The page-count mark is replaced later by a number of unknown width, and line breaks are
        // not elided, so such texts are left whole.
        if (text.contains(TotalPagesMark) || text.contains(QLatin1Char('\n')))
            return text;
        return f.metrics.horizontalAdvance(text) <= room ? text : f.metrics.elidedText(text, Qt::ElideRight, room);
    }

    // Bands without growing elements keep their designed height. Otherwise each growing text is
    // wrapped at WrapRoom of its width, and the band grows by what the tallest element extends
    // past its designed bottom: band 10, element at y 2 height 5 wrapping to 12 gives 10 + 2 + 12
    // - 7 = 17.
    double measure(const Level& L, const BandDef& b, Grown& g)
    {
        if (!b.hasGrow)
            return b.height;
        g.texts.assign(size_t(b.elements.size()), QString());
        g.heights.assign(size_t(b.elements.size()), 0);
        double height = b.height;
        for (int i = 0; i < b.elements.size(); ++i) {
            const ElementDef& e = b.elements[i];
            if (!e.grow || (e.kind != ElementDef::Kind::Text && e.kind != ElementDef::Kind::Field))
                continue;
            g.texts[size_t(i)] = textOf(L, e);
            g.heights[size_t(i)] =
                std::max(e.rect.height(), textHeight(g.texts[size_t(i)], e, e.rect.width() * WrapRoom));
            height = std::max(height, b.height + e.rect.y() + g.heights[size_t(i)] - (e.rect.y() + e.rect.height()));
        }
        return height;
    }

    // A text of a header that prints no row's value may head a column.
    static bool printsRowValue(const ElementDef& e)
    {
        // Aggregates and templates that reference a data column count as printing a row's value.
        return e.aggregate != Aggregate::None
               || std::any_of(e.value.chunks.begin(), e.value.chunks.end(),
                              [](const Template::Chunk& c) { return c.isRef && c.ref.kind == Ref::Kind::Column; });
    }

    // Tells the text export how to read each primitive: page footer texts as printed, header texts
    // that print no row value as column headings, everything in other bands as body lines.
    static Primitive::Reading readingOf(const Level& L, const BandDef& b, const ElementDef& e)
    {
        if (&b == &L.def->pageFooter)
            return Primitive::Reading::AsPrinted;
        if (&b == &L.def->pageHeader || &b == &L.def->reportHeader)
            return printsRowValue(e) ? Primitive::Reading::AsPrinted : Primitive::Reading::Heading;
        return Primitive::Reading::Body;
    }

    // Turns each element into primitives at the given offset. Texts use the measured text and
    // height when grown, otherwise they are evaluated now and elided to their width; images are
    // centred in their box; barcodes become several primitives sharing the element's name, reading
    // and table.
    void drawBand(const Level& L, const BandDef& b, double x0, double y0, const Grown& g)
    {
        std::vector<Primitive>& items = doc_.pages[size_t(pageIndex_)].items;
        const QPointF off(x0, y0);
        for (int i = 0; i < b.elements.size(); ++i) {
            const ElementDef& e = b.elements[i];
            Primitive p;
            p.name = e.name;
            p.reading = readingOf(L, b, e);
            p.table = L.table;
            p.color = e.color.rgba();
            p.pen = float(e.penWidth);
            switch (e.kind) {
            case ElementDef::Kind::Text:
            case ElementDef::Kind::Field: {
                // g holds texts only when measure ran for a band with growing elements; otherwise
                // the text is evaluated here.
                const bool grown = e.grow && size_t(i) < g.texts.size();
                p.text = grown ? g.texts[size_t(i)] : textOf(L, e);
                // An empty value prints nothing but keeps its place: the
                // text export keeps its column.
                if (!e.grow && !p.text.isEmpty())
                    p.text = fitted(p.text, e, e.rect.width());
                p.rect = e.rect.translated(off);
                if (grown)
                    p.rect.setHeight(g.heights[size_t(i)]);
                p.font = quint16(fontOf(e).index);
                // Only growing texts get word wrap; the others were fitted to one line above.
                p.flags = e.align | (e.grow ? int(Qt::TextWordWrap) : 0);
                break;
            }
            case ElementDef::Kind::Line:
                p.kind = Primitive::Kind::Line;
                p.rect = QRectF(e.line.p1() + off, e.line.p2() + off);
                break;
            case ElementDef::Kind::Box:
                p.kind = Primitive::Kind::Box;
                p.rect = e.rect.translated(off);
                p.fill = e.fill.isValid() ? e.fill.rgba() : 0;
                break;
            case ElementDef::Kind::Image: {
                p.kind = Primitive::Kind::Image;
                const QRectF box = e.rect.translated(off);
                QSizeF s = box.size();
                if (e.keepAspect && !e.image.isNull())
                    s = QSizeF(e.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
                // The scaled image is centred in its box, leaving equal margins on the shorter
                // side.
                p.rect = QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s);
                p.image = e.image;
                break;
            }
            case ElementDef::Kind::Barcode: {
                std::vector<Primitive> bars = barcodePrimitives(e.symbology, render(L, e.value), e.rect.translated(off),
                                                                e.showText, e.font, doc_);
                for (Primitive& bar : bars) {
                    bar.name = e.name;
                    bar.reading = p.reading;
                    bar.table = p.table;
                    items.push_back(std::move(bar));
                }
                // The bars were pushed already; skipping the push below keeps p itself out.
                continue;
            }
            case ElementDef::Kind::Subreport:
                // Subreports draw nothing here; placeBand runs them after the band is placed.
                continue;
            }
            items.push_back(std::move(p));
        }
    }

    // Places a band of the flow, on a new page when it does not fit (with
    // `keepWith` more millimetres, so a group header stays with its first line).
    void placeBand(Level& L, const BandDef& b, bool detail = false, double keepWith = 0)
    {
        // An absent detail band still accumulates, so totals include rows that print no line.
        if (!b.present) {
            if (detail)
                accumulate(L);
            return;
        }
        // A break before is set only on a page with body, so a new page is not left empty.
        if (b.newPageBefore && hasBody_)
            pendingBreak_ = true;
        Grown g;
        const double h = measure(L, b, g);
        ensure(h + keepWith);
        // Accumulating after ensure lets a page break reset page-scope totals before this row is
        // added.
        if (detail) {
            accumulate(L);
            if (b.hasGrow)
                measure(L, b, g); // running sums printed in the band include this row
        }
        drawBand(L, b, left_ + L.indent, y_, g);
        // The height from the first measurement is used; the band keeps the room it was checked
        // for.
        y_ += h;
        hasBody_ = true;
        // The page footer reads this row if the page ends before another band is placed.
        L.placedRow = L.row;
        // Each subreport is laid out after its band, starting below it at the current position.
        for (const ElementDef& e : b.elements)
            if (e.kind == ElementDef::Kind::Subreport)
                runSubreport(L, e);
        if (b.newPageAfter)
            pendingBreak_ = true;
    }

    // Lays a subreport out as a nested level with its own table number and indent. Linked
    // parameters are evaluated against the parent's current row, and while its rows are laid out
    // the level stays on the stack so page starts repeat its open group headers.
    void runSubreport(Level& parent, const ElementDef& e)
    {
        Level sub;
        sub.report = &parent.report->subreport(e.name);
        sub.def = e.subreport.get();
        sub.indent = parent.indent + e.rect.x();
        sub.table = ++tables_;
        initParams(sub);
        for (const ElementDef::Link& link : e.links) {
            const ParameterDef& p = sub.def->parameters[link.parameter];
            const Ref* r = link.value.singleRef();
            // A single reference passes its typed value; a mixed template passes its rendered
            // text.
            const QVariant v = r ? valueOf(parent, *r) : QVariant(render(parent, link.value));
            sub.params[link.parameter] = toParameterValue(p, v, sub.report->name());
        }
        loadData(sub);
        stack_.push_back(&sub);
        layoutLevel(sub);
        // sub is a local, so it must leave the stack before returning.
        stack_.pop_back();
    }

    // Returns the outermost group whose key differs between the rows, or the group count when none
    // does. With groups on region and city, (N, A) followed by (N, B) gives 1: only the city group
    // closes and reopens.
    int firstChange(const Level& L, const QVariantList& prev, const QVariantList& row) const
    {
        for (size_t g = 0; g < L.groupKey.size(); ++g)
            if (prev.at(L.groupKey[g]) != row.at(L.groupKey[g]))
                return int(g);
        return int(L.groupKey.size());
    }

    void openGroup(Level& L, int g)
    {
        const GroupDef& group = L.def->groups[g];
        resetScope(L, g);
        // The header is kept with room for one detail band, so it does not end a page alone.
        placeBand(L, group.header, false, L.def->detail.present ? L.def->detail.height : 0);
        L.open[size_t(g)] = true;
        // Bookmarks belong to the main report only and point at the page the header landed on.
        if (L.main)
            doc_.bookmarks.push_back({g, render(L, group.label), std::max(pageIndex_, 0)});
    }

    void closeGroup(Level& L, int g)
    {
        const GroupDef& group = L.def->groups[g];
        placeBand(L, group.footer);
        L.open[size_t(g)] = false;
    }

    // For each row, groups from the innermost down to the first changed one close with the
    // previous row current, then groups from the changed one inward open with the new row. After
    // the last row every group closes and the report footer follows. With no rows only the report
    // header and footer are placed.
    void layoutLevel(Level& L)
    {
        // A level without a detail data set lays out one detail band over an empty row.
        static const std::vector<QVariantList> oneEmptyRow(1);
        const Definition& def = *L.def;
        const std::vector<QVariantList>& rows = L.detail ? L.detail->rows : oneEmptyRow;
        if (L.main)
            ensure(0); // the first page, with the report header
        else
            placeBand(L, def.reportHeader);
        const int groups = int(def.groups.size());
        const int total = int(rows.size());
        const QVariantList* prev = nullptr;
        for (int i = 0; i < total; ++i) {
            const QVariantList* row = &rows[size_t(i)];
            // The first row has nothing to compare with, so every group opens.
            const int changed = prev ? firstChange(L, *prev, *row) : 0;
            if (prev) {
                L.row = prev;
                for (int g = groups - 1; g >= changed; --g)
                    closeGroup(L, g);
            }
            L.row = row;
            for (int g = changed; g < groups; ++g)
                openGroup(L, g);
            ++L.recordNumber;
            placeBand(L, def.detail, true);
            if (L.main) {
                exportRow(L);
                // Progress is reported every 256 rows and at the last: 600 rows report at 256, 512
                // and 600.
                if (progress_ && ((i + 1) % 256 == 0 || i + 1 == total))
                    progress_(i + 1, total);
            }
            prev = row;
        }
        if (prev) {
            L.row = prev;
            for (int g = groups - 1; g >= 0; --g)
                closeGroup(L, g);
        }
        placeBand(L, def.reportFooter);
    }

    // ---- spreadsheet rows ---------------------------------------------------

    static bool exportable(const ElementDef& e)
    {
        return e.kind == ElementDef::Kind::Text || e.kind == ElementDef::Kind::Field;
    }

    // Chooses the spreadsheet columns once: group header texts with exportFlag 1, group by group,
    // then detail texts with any nonzero exportFlag, each set ordered left to right, equal x
    // keeping definition order. A caption falls back to the data column's name, then the element's
    // name, then a numbered name.
    void setupExport(const Level& L)
    {
        auto byX = [](const ElementDef* a, const ElementDef* b) { return a->rect.x() < b->rect.x(); };
        for (const GroupDef& g : L.def->groups) {
            std::vector<const ElementDef*> picked;
            for (const ElementDef& e : g.header.elements)
                if (exportable(e) && e.exportFlag == 1)
                    picked.push_back(&e);
            std::stable_sort(picked.begin(), picked.end(), byX);
            exportElements_.insert(exportElements_.end(), picked.begin(), picked.end());
        }
        std::vector<const ElementDef*> detail;
        for (const ElementDef& e : L.def->detail.elements)
            if (exportable(e) && e.exportFlag != 0)
                detail.push_back(&e);
        std::stable_sort(detail.begin(), detail.end(), byX);
        exportElements_.insert(exportElements_.end(), detail.begin(), detail.end());
        for (const ElementDef* e : exportElements_) {
            ExportColumn c;
            c.format = e->format;
            c.caption = e->caption;
            const Ref* r = e->value.singleRef();
            if (c.caption.isEmpty() && r && r->kind == Ref::Kind::Column && L.detail && L.detail->column(r->name) >= 0)
                c.caption = L.detail->columns.at(L.detail->column(r->name));
            if (c.caption.isEmpty())
                c.caption = e->name;
            if (c.caption.isEmpty())
                c.caption = QStringLiteral("Column %1").arg(doc_.columns.size() + 1);
            doc_.columns.push_back(c);
        }
    }

    // One spreadsheet row per main detail row, in column order; group header values are read from
    // the current detail row.
    void exportRow(const Level& L)
    {
        if (exportElements_.empty())
            return;
        QVariantList row;
        row.reserve(qsizetype(exportElements_.size()));
        for (const ElementDef* e : exportElements_)
            row << rawOf(L, *e);
        doc_.rows.push_back(std::move(row));
    }

    Report& report_;
    Document& doc_;
    Report::Progress progress_;
    // Levels being laid out, not owned; the front is always the main report's.
    std::vector<Level*> stack_;
    // -1 until the first page is opened.
    int pageIndex_ = -1;
    // y_ is where the next band goes on the current page; bottom_ is the lowest a flowing band may
    // reach.
    double y_ = 0, top_ = 0, left_ = 0, bottom_ = 0;
    // Whether anything besides page and repeated headers was placed on the current page.
    bool hasBody_ = false;
    bool pendingBreak_ = false;
    // Last table number given to a subreport run; 0 stays the main report's.
    quint16 tables_ = 0;
    // Image used as the paint device for font metrics, so measurements do not depend on the
    // screen.
    QImage measureDevice_;
    std::map<QString, std::unique_ptr<FontMetrics>> fonts_;
    QHash<const ElementDef*, const FontMetrics*> elementFonts_;
    std::vector<const ElementDef*> exportElements_;
};

} // namespace

// One Engine per layout; all its state lives only for this call.
void layOut(Report& report, Document& doc, const Report::Progress& progress)
{
    Engine(report, doc, progress).run();
}

} // namespace report
