/*
 * Builds the bytes of an XML file of stock rows: a fixed header, one row block per DohRow in
 * order, and a closing tag, all with CRLF line ends. Each block takes its quote character and row
 * id from the row, and its eight elements from kElements. Every value is turned into text by
 * dohText, trimmed of blanks and checked before anything is appended. A row that fails a check
 * throws app::Refusal naming the column and the drug, so no bytes come back for the file at all.
 */
#include "reports/doh_file.h"

#include "app/ErrorHandling.h"
#include "db/Money.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <iterator>

namespace reports {

namespace {

const QByteArray kLineEnd = "\r\n";
const QByteArray kIndent(10, ' ');
// A line of 16 blanks goes before and after each row block.
const QByteArray kSpacer = QByteArray(16, ' ') + kLineEnd;

// Blanks (character 32) at either end removed; other white space stays.
QString trimBlanks(const QString& text)
{
    // "  A\t " becomes "A\t": the tab is kept and stops the trim.
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

bool holdsControlCharacter(const QString& text)
{
    // Below 32 covers tab, CR and LF as well.
    for (const QChar c : text)
        if (c.unicode() < 32)
            return true;
    return false;
}

// A character XML 1.0 has no place for, beyond the control characters:
// U+FFFE, U+FFFF and half of a surrogate pair (a whole pair is a character
// above U+FFFF, which XML takes).
bool holdsNonXmlCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high half followed by a low half is one character, and both are skipped. A lone half,
        // or halves in the wrong order, is refused.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            return true;
    }
    return false;
}

QString escaped(const QString& text)
{
    // Text without '&', '<' or '>' is returned unchanged.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'&' || c == u'<' || c == u'>'; }))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

// The drug as the user finds it: the item's code and name, then its DOH
// code, whose characters a message cannot show standing as "?".
QString drugNamed(const DohRow& row)
{
    QString code = trimBlanks(dohText(row.DrugCode));
    for (QChar& c : code)
        if (!c.isPrint())
            c = QLatin1Char('?');
    // A row with no item ID is named by its code alone.
    if (row.ItemID.isEmpty())
        return QStringLiteral("drug \"%1\"").arg(code);
    return QStringLiteral("item %1 \"%2\" (DOH code \"%3\")").arg(row.ItemID.trimmed(), row.ItemName.trimmed(), code);
}

[[noreturn]] void refuse(const DohRow& row, const char* column, const char* reason)
{
    throw app::Refusal(QStringLiteral("frmDohReportXML"), QStringLiteral("The DOH file was not written: the %1 of %2 %3.")
                                                              .arg(QLatin1String(column), drugNamed(row), QLatin1String(reason)));
}

struct Element {
    const char* name;
    const char* column;
    QVariant DohRow::*value;
};

// The array order is the element order inside each block. The column text is what refusal messages
// name.
const Element kElements[] = {
    {"coy_code", "CompanyCode", &DohRow::CompanyCode},
    {"hprodid", "DrugCode", &DohRow::DrugCode},
    {"p_sales", "SellingPrice", &DohRow::SellingPrice},
    {"p_purchase", "PurchasePrice", &DohRow::PurchasePrice},
    {"tran_date", "TransDate", &DohRow::TransDate},
    {"stock", "OnHand", &DohRow::OnHand},
    {"username", "DOHUserName", &DohRow::DOHUserName},
    {"password", "DOHPassword", &DohRow::DOHPassword},
};

void appendBlock(QByteArray& out, const DohRow& row)
{
    const QString ct = dohText(row.ct);
    // ct must be exactly one double or single quote, since it wraps the id attribute.
    if (ct != QLatin1String("\"") && ct != QLatin1String("'"))
        refuse(row, "ct", "is not a quotation mark");
    const QString id = dohText(row.Row);
    // The row id must be one or more ASCII digits.
    if (id.isEmpty() || !std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }))
        refuse(row, "Row", "is not a row number");
    // Every value is checked before the block is written, so a refused row
    // adds nothing.
    QString values[std::size(kElements)];
    for (size_t i = 0; i < std::size(kElements); ++i) {
        values[i] = trimBlanks(dohText(row.*(kElements[i].value)));
        if (holdsControlCharacter(values[i]))
            refuse(row, kElements[i].column, "holds a control character");
        if (holdsNonXmlCharacter(values[i]))
            refuse(row, kElements[i].column, "holds a character XML does not allow");
    }
    // ct is one ASCII character here, so its Latin-1 form is one byte.
    const QByteArray quote = ct.toLatin1();
    out.append(kSpacer).append(kIndent).append("<row id = ").append(quote).append(id.toLatin1()).append(quote);
    out.append('>').append(kLineEnd);
    for (size_t i = 0; i < std::size(kElements); ++i) {
        const char* name = kElements[i].name;
        // Values are escaped, then written as UTF-8.
        out.append(kIndent).append('<').append(name).append('>').append(escaped(values[i]).toUtf8());
        out.append("</").append(name).append('>').append(kLineEnd);
    }
    out.append(kIndent).append("</row>").append(kLineEnd).append(kSpacer);
}

} // namespace

QString dohText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Shortest round-trip fixed notation: 2.5 gives "2.5", and 3.0 gives "3".
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    // A date-time prints its date alone.
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        if (value.typeId() == qMetaTypeId<Money>())
            return value.value<Money>().toString(2);
        return value.toString();
    }
}

QByteArray dohFileBytes(const std::vector<DohRow>& rows)
{
    QByteArray out;
    // About 420 bytes per row plus the header and footer, so appending rarely reallocates.
    out.reserve(qsizetype(rows.size()) * 420 + 200);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?> " + kLineEnd;
    out += "<data xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"  "
           "xsi:noNamespaceSchemaLocation=\"stock_trans_d.xsd\" >"
           + kLineEnd;
    for (const DohRow& row : rows)
        appendBlock(out, row);
    out += "  </data>" + kLineEnd;
    return out;
}

} // namespace reports
