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

// Where each text's first line stands as the painter places it in its box:
// the middle of that line and its height, in millimetres.
class FirstLines {
public:
    explicit FirstLines(const Document& doc) : doc_(doc), device_(measuringDevice()) {}

    struct Line {
        double middle = 0;
        double height = 0;
    };

    Line of(const Primitive& t)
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

} // namespace

QString documentText(const Document& doc)
{
    FirstLines firstLines(doc);
    QString out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p > 0)
            out += QLatin1Char('\f');
        struct Placed {
            const Primitive* text;
            FirstLines::Line line;
        };
        std::vector<Placed> texts;
        for (const Primitive& item : doc.pages[size_t(p)].items)
            if (item.kind == Primitive::Kind::Text)
                texts.push_back({&item, firstLines.of(item)});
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
            QStringList parts;
            for (const Placed* t : line)
                if (!t->text->text.isEmpty() || !covered(*t->text))
                    parts << QString(t->text->text).replace(QLatin1Char('\n'), QLatin1Char(' '));
            while (!parts.isEmpty() && parts.constLast().isEmpty())
                parts.removeLast();
            if (!parts.isEmpty())
                out += parts.join(QLatin1Char('\t')) + QLatin1Char('\n');
            line.clear();
        };
        for (const Placed& t : texts) {
            if (!line.empty()) {
                const FirstLines::Line& first = line.front()->line;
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
