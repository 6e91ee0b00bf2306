#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

// The stock file the site uploads to the health department, doh_d_bal.xml:
// UTF-8 without a byte-order mark, every line ending in CR LF, blanks only,
//
//   <?xml version="1.0" encoding="UTF-8"?>·
//   <data xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"··xsi:noNamespaceSchemaLocation="stock_trans_d.xsd"·>
//   ················                                  (16 blanks, then per row:)
//   ··········<row id = {ct}{Row}{ct}>
//   ··········<coy_code>{CompanyCode}</coy_code>      (then hprodid, p_sales,
//   ··········</row>                                   p_purchase, tran_date,
//   ················                                   stock, username, password)
//   ··</data>
//
// Each element holds its value as text with the blanks (and only blanks)
// at either end removed; NULL is an empty element; "&", "<" and ">" are
// written as entities, so a code or a password holding them still gives a
// well-formed file, and clean values keep their bytes. ct and Row come as
// they are. A row that could not give a well-formed file is refused before
// anything is written.
namespace reports {

// One row of sp_Inv_ReportDOH_New, under its column names.
struct DohRow {
    QVariant ct;
    QVariant Row;
    QVariant CompanyCode;
    QVariant DrugCode;
    QVariant SellingPrice;
    QVariant PurchasePrice;
    QVariant TransDate;
    QVariant OnHand;
    QVariant DOHUserName;
    QVariant DOHPassword;
    // Not written: the item the row is of, so a refusal can name it.
    QString ItemID;
    QString ItemName;
};

// A value as the file writes it: text as it is, a whole or decimal number
// in plain notation ("12", "12.5"; a point, no grouping, no exponent), a
// date as yyyy-MM-dd; NULL gives "".
QString dohText(const QVariant& value);

// The whole file. Throws app::Refusal, naming the row's item (code and
// name), its DrugCode and the column (never another value), when ct is not a double or single quotation mark,
// Row is not a whole number written in digits, or a value holds a character
// below 32 (a tab, a line break) or another that XML 1.0 does not allow
// (U+FFFE, U+FFFF, half of a surrogate pair).
QByteArray dohFileBytes(const std::vector<DohRow>& rows);

} // namespace reports
