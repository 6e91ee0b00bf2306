#include "report_engine/Export.h"

#include "db/Money.h"
#include "report_engine/Painter.h"
#include "report_engine/ReportError.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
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
    const QByteArray file = QFile::encodeName(path);
    Workbook book;
    book.wb = workbook_new(file.constData());
    if (!book.wb)
        throw ReportError(QStringLiteral("Cannot write the file %1.").arg(path));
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
    const lxw_error rc = workbook_close(book.wb);
    book.wb = nullptr;
    if (rc != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("Cannot write the file %1: %2").arg(path, QString::fromUtf8(lxw_strerror(rc))));
}

QString documentText(const Document& doc)
{
    QString out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p > 0)
            out += QLatin1Char('\f');
        std::vector<const Primitive*> texts;
        for (const Primitive& item : doc.pages[size_t(p)].items)
            if (item.kind == Primitive::Kind::Text)
                texts.push_back(&item);
        std::stable_sort(texts.begin(), texts.end(),
                         [](const Primitive* a, const Primitive* b) { return a->rect.top() < b->rect.top(); });
        // Texts whose tops lie within a millimetre of the line's first
        // text share its line, read left to right.
        std::vector<const Primitive*> line;
        auto flush = [&] {
            if (line.empty())
                return;
            std::stable_sort(line.begin(), line.end(),
                             [](const Primitive* a, const Primitive* b) { return a->rect.left() < b->rect.left(); });
            QStringList parts;
            for (const Primitive* t : line)
                parts << QString(t->text).replace(QLatin1Char('\n'), QLatin1Char(' '));
            out += parts.join(QLatin1Char('\t')) + QLatin1Char('\n');
            line.clear();
        };
        for (const Primitive* t : texts) {
            if (!line.empty() && t->rect.top() - line.front()->rect.top() > 1.0)
                flush();
            line.push_back(t);
        }
        flush();
    }
    return out;
}

void exportText(const Document& doc, const QString& path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw ReportError(QStringLiteral("Cannot write the file %1: %2").arg(path, f.errorString()));
    f.write(documentText(doc).toUtf8());
    if (!f.commit())
        throw ReportError(QStringLiteral("Cannot write the file %1: %2").arg(path, f.errorString()));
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
