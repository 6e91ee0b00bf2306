#include "report_engine/Export.h"

#include "db/Money.h"
#include "report_engine/OutputFile.h"
#include "report_engine/Painter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <xlsxwriter.h>

namespace report {

namespace {

QByteArray numberFormat(const FormatSpec& f)
{
    switch (f.kind) {
    case FormatKind::Integer:
        return f.thousands ? "#,##0" : "0";
    case FormatKind::Number:
    case FormatKind::Money: {
        const int decimals = f.decimals < 0 ? 2 : f.decimals;
        QByteArray fmt = f.thousands ? "#,##0" : "0";
        if (decimals > 0)
            fmt += '.' + QByteArray(decimals, '0');
        return fmt;
    }
    case FormatKind::DateTime:
        return "mm/dd/yyyy hh:mm AM/PM";
    case FormatKind::Date:
        return "mm/dd/yyyy";
    default:
        return {};
    }
}

QString sheetName(const QString& title)
{
    static const QRegularExpression bad(QStringLiteral("[\\[\\]:*?/\\\\]"));
    QString name = QString(title).remove(bad).trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

struct Workbook {
    lxw_workbook* wb = nullptr;
    ~Workbook()
    {
        if (wb)
            workbook_close(wb);
    }
};

} // namespace

void exportSpreadsheet(const Document& doc, const QString& path)
{
    OutputFile file(path);
    Workbook book;
    book.wb = workbook_new(QFile::encodeName(file.temporaryPath()).constData());
    if (!book.wb)
        file.fail(QString::fromLocal8Bit(std::strerror(errno)));
    lxw_worksheet* sheet = workbook_add_worksheet(book.wb, sheetName(doc.title).toUtf8().constData());
    lxw_format* heading = workbook_add_format(book.wb);
    format_set_bold(heading);
    lxw_format* dateFormat = workbook_add_format(book.wb);
    format_set_num_format(dateFormat, "mm/dd/yyyy");

    std::vector<lxw_format*> formats;
    for (size_t c = 0; c < doc.columns.size(); ++c) {
        const ExportColumn& col = doc.columns[c];
        const QByteArray fmt = numberFormat(col.format);
        lxw_format* f = nullptr;
        if (!fmt.isEmpty()) {
            f = workbook_add_format(book.wb);
            format_set_num_format(f, fmt.constData());
        }
        formats.push_back(f);
        worksheet_write_string(sheet, 0, lxw_col_t(c), col.caption.toUtf8().constData(), heading);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max<double>(10, col.caption.size() + 2), nullptr);
    }
    lxw_row_t r = 1;
    for (const QVariantList& row : doc.rows) {
        for (int c = 0; c < row.size() && size_t(c) < formats.size(); ++c) {
            const QVariant& v = row[c];
            if (v.isNull() || !v.isValid())
                continue;
            const lxw_col_t col = lxw_col_t(c);
            const int type = v.metaType().id();
            if (type == qMetaTypeId<Money>()) {
                worksheet_write_number(sheet, r, col, v.value<Money>().toDouble(), formats[size_t(c)]);
            } else if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
                const QDateTime dt = v.toDateTime();
                lxw_datetime when{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(),
                                  dt.time().minute(), double(dt.time().second())};
                worksheet_write_datetime(sheet, r, col, &when, formats[size_t(c)] ? formats[size_t(c)] : dateFormat);
            } else if (type == QMetaType::Bool) {
                worksheet_write_boolean(sheet, r, col, v.toBool(), nullptr);
            } else if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
                       || type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::Float) {
                worksheet_write_number(sheet, r, col, v.toDouble(), formats[size_t(c)]);
            } else {
                const QString text = v.toString();
                if (!text.isEmpty())
                    worksheet_write_string(sheet, r, col, text.toUtf8().constData(), nullptr);
            }
        }
        ++r;
    }
    // The library says only which of its steps failed; the system's
    // reason (a full disk) is the one its last failed call left.
    errno = 0;
    const lxw_error rc = workbook_close(book.wb);
    const int cause = errno;
    book.wb = nullptr;
    if (rc != LXW_NO_ERROR)
        file.fail(cause ? QString::fromLocal8Bit(std::strerror(cause)) : QString::fromUtf8(lxw_strerror(rc)));
    file.commit();
}

namespace {

// Where a text stands on the page as the painter places it in its box: the
// middle and height of its first line, and the point it is set from, in
// millimetres.
class TextPlaces {
public:
    explicit TextPlaces(const Document& doc) : doc_(doc), device_(measuringDevice()) {}

    struct Line {
        double middle = 0;
        double height = 0;
    };

    Line firstLine(const Primitive& t)
    {
        const QFontMetricsF& m = metrics(t.font);
        const double line = m.height() / MeasurePxPerMm;
        double block = line;
        const bool top = t.flags & Qt::AlignTop;
        if (!top && ((t.flags & Qt::TextWordWrap) || t.text.contains(QLatin1Char('\n'))))
            block = std::max(line, m.boundingRect(QRectF(0, 0, t.rect.width() * MeasurePxPerMm, 1e7), t.flags, t.text)
                                           .height()
                                       / MeasurePxPerMm);
        double first = t.rect.center().y() - block / 2;
        if (top)
            first = t.rect.top();
        else if (t.flags & Qt::AlignBottom)
            first = t.rect.bottom() - block;
        return {first + line / 2, line};
    }

    // Across the page: where a text left aligned begins, the middle of one
    // centred, and the middle of what one right aligned prints (its right
    // end may touch the next column).
    double anchor(const Primitive& t)
    {
        const QRectF& box = t.rect;
        if (t.flags & Qt::AlignRight) {
            const double width = t.text.isEmpty() || t.text.contains(QLatin1Char('\n'))
                                     ? box.width()
                                     : std::min(box.width(), metrics(t.font).horizontalAdvance(t.text) / MeasurePxPerMm);
            return box.right() - width / 2;
        }
        if (t.flags & Qt::AlignHCenter)
            return box.center().x();
        return box.left();
    }

private:
    const QFontMetricsF& metrics(int font)
    {
        auto it = metrics_.find(font);
        if (it == metrics_.end())
            it = metrics_.emplace(font, QFontMetricsF(doc_.qfont(font), &device_)).first;
        return it->second;
    }

    const Document& doc_;
    QImage device_;
    std::map<int, QFontMetricsF> metrics_;
};

// The columns a line of headings sets: each runs from where its heading's
// box begins to where the next one's does, the first and the last on to
// the page's edges.
class Columns {
public:
    explicit Columns(const std::vector<const Primitive*>& headings)
    {
        for (size_t i = 1; i < headings.size(); ++i)
            starts_.push_back(std::max(starts_.empty() ? -1e9 : starts_.back(), headings[i]->rect.left()));
    }

    // The column a text set from `anchor` stands in.
    qsizetype of(double anchor) const
    {
        return std::upper_bound(starts_.begin(), starts_.end(), anchor) - starts_.begin();
    }

private:
    std::vector<double> starts_;
};

QString fieldText(const Primitive& t)
{
    return QString(t.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

QString documentText(const Document& doc)
{
    TextPlaces places(doc);
    QString out;
    // The columns of each table, kept from page to page: a subreport's
    // lines that run onto the next page stay under its own headings.
    std::map<quint16, Columns> headed;
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p > 0)
            out += QLatin1Char('\f');
        const Columns* onThePage = nullptr;
        struct Placed {
            const Primitive* text;
            TextPlaces::Line line;
        };
        std::vector<Placed> texts;
        for (const Primitive& item : doc.pages[size_t(p)].items)
            if (item.kind == Primitive::Kind::Text)
                texts.push_back({&item, places.firstLine(item)});
        std::stable_sort(texts.begin(), texts.end(),
                         [](const Placed& a, const Placed& b) { return a.line.middle < b.line.middle; });
        // Texts whose first lines overlap on the page are read as one line,
        // left to right, whatever their boxes: a name placed a little lower
        // to line up with its row's figures (or a value in a taller box)
        // stays on its row, and rows one line apart never merge.
        std::vector<const Placed*> line;
        auto flush = [&] {
            if (line.empty())
                return;
            std::stable_sort(line.begin(), line.end(), [](const Placed* a, const Placed* b) {
                return a->text->rect.left() < b->text->rect.left();
            });
            // An empty value keeps its column, unless a printed text of the
            // line stands over it (the other of two texts printed by turns).
            const auto covered = [&](const Primitive& empty) {
                return std::any_of(line.begin(), line.end(), [&](const Placed* t) {
                    const QRectF& r = t->text->rect;
                    return !t->text->text.isEmpty() && r.left() < empty.rect.right() && empty.rect.left() < r.right();
                });
            };
            std::vector<const Primitive*> kept;
            for (const Placed* t : line)
                if (!t->text->text.isEmpty() || !covered(*t->text))
                    kept.push_back(t->text);
            line.clear();
            const bool heading = kept.size() >= 2 && std::all_of(kept.begin(), kept.end(), [](const Primitive* t) {
                                     return t->reading == Primitive::Reading::Heading;
                                 });
            if (heading)
                onThePage = &headed.insert_or_assign(kept.front()->table, Columns(kept)).first->second;
            // A line of the body stands under the headings of its table:
            // each text in the field of the column it prints in, after the
            // one before it, empty fields between.
            const Columns* columns = nullptr;
            const auto body = std::find_if(kept.begin(), kept.end(), [](const Primitive* t) {
                return t->reading == Primitive::Reading::Body;
            });
            if (body != kept.end()) {
                const auto own = headed.find((*body)->table);
                columns = own != headed.end() ? &own->second : onThePage;
            }
            QStringList fields;
            for (const Primitive* t : kept) {
                qsizetype field = fields.size();
                if (columns)
                    field = std::max(field, columns->of(places.anchor(*t)));
                while (fields.size() < field)
                    fields << QString();
                fields << fieldText(*t);
            }
            while (!fields.isEmpty() && fields.constLast().isEmpty())
                fields.removeLast();
            if (!fields.isEmpty())
                out += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
        };
        for (const Placed& t : texts) {
            if (!line.empty()) {
                const TextPlaces::Line& first = line.front()->line;
                if (t.line.middle - first.middle >= (t.line.height + first.height) / 2)
                    flush();
            }
            line.push_back(&t);
        }
        flush();
    }
    return out;
}

void exportText(const Document& doc, const QString& path)
{
    writeFile(path, documentText(doc).toUtf8());
}

void exportDocument(const Document& doc, ExportFormat format, const QString& path)
{
    switch (format) {
    case ExportFormat::Pdf: writePdf(doc, path); break;
    case ExportFormat::Spreadsheet: exportSpreadsheet(doc, path); break;
    case ExportFormat::Text: exportText(doc, path); break;
    }
}

} // namespace report
