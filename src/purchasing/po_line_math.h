#pragma once

#include "db/Money.h"

#include <QHash>
#include <QString>
#include <bitset>
#include <optional>
#include <vector>

namespace db {
class Row;
}

// The lines of a purchase order as the entry window keeps them, and the
// arithmetic on them: numbers are held as numbers (money to four decimals),
// the grid only shows them through its masks. No widget here.
namespace purchasing {

// The 33 columns of the line grid, by what they hold.
enum POColumn {
    ColMarker = 0,      // "+": a line entered in the window
    ColRIV = 1,         // requisition number
    ColCode = 2,
    ColName = 3,
    ColAvgCons = 4,
    ColMinStock = 5,
    ColOnHand = 6,
    ColUOM = 7,
    ColForOrder = 8,    // pieces: units x packing
    ColPacking = 9,
    ColUnits = 10,      // ordering units (the back order in a re-order)
    ColCost = 11,
    ColTotal = 12,
    ColDiscount = 13,   // percent
    ColNet = 14,
    ColFree = 15,
    ColMark = 16,       // "*": chosen for the order
    ColDeliveryTime = 17,
    ColStartDate = 18,
    ColEndDate = 19,
    ColMinOrAvg = 20,   // "*": ordered on the minimum stock
    ColNew = 21,        // "N": loaded from the stored order
    ColBackOrder = 22,  // the quantity first ordered, in a re-order
    ColPercent = 23,
    ColPOQty = 24,
    ColPONumber = 25,
    ColGLCode = 26,
    ColUOMID = 27,
    ColRIVRecord = 28,  // record number of the requisition
    ColOrigItemID = 29, // the code first requested on the requisition line
    ColVAT = 30,        // "Y": the cost includes VAT
    ColSequence = 31,   // sequence number of the requisition line
    ColAddDiscount = 32,
    POColumnCount = 33
};

// One row of the line grid. A column shows nothing until a value has been
// written to it (`shown`), so a blank line stays blank.
struct POLine {
    QString marker;
    QString rivNumber;
    QString itemId;
    QString description;
    double avgCons = 0;
    double minStock = 0;
    double onHand = 0;
    QString uom;
    double forOrder = 0;
    double packing = 0;
    double units = 0;
    Money cost;
    Money total;
    double discount = 0;
    Money net;
    double free = 0;
    QString mark;
    double deliveryTime = 0;
    QString startDate; // the consumption period as the item gives it, MM/dd/yyyy
    QString endDate;
    bool minOrAvg = false;
    QString origin;
    double backOrder = 0;
    double percent = 0;
    double poQty = 0;
    QString poNumber;
    QString glCode;
    int uomId = 0;
    qint64 rivRecordNumber = 0;
    QString origItemId;
    QString vat;
    double sequence = 0;
    Money addDiscount;

    std::bitset<POColumnCount> shown;
    // A mask a loaded value keeps until the cell is written again.
    QHash<int, QString> masks;

    // Writes a number column and shows it.
    void setNumber(int column, double value);
    void setMoney(int column, Money value);
    // Writes a text column.
    void setText(int column, const QString& text);
};

// The text the grid shows in a cell of the line.
QString cellText(const POLine& line, int column);
// What a user typed into a cell, taken into the line: numbers by their
// leading number ("1,234.50" is 1, " 10 " is 10), money to four decimals.
// The derived figures are not worked out here (applyLineRule).
void takeTyped(POLine& line, int column, const QString& text);

// The line's rule, run whenever units, packing, cost, discount or added
// discount change: For Order = units x packing, Total = units x cost, Net =
// Total less the percent of it (to four decimals) less the added discount.
void applyLineRule(POLine& line);

// Whether what was typed into a figure cell reads whole as a number, blanks
// anywhere aside; an empty cell reads 0. "1,000" or "12abc" do not: a
// figure is stored as typed or refused, never as its first digits.
bool readsAsFigure(const QString& typed);

// The line's figures within what an order can store, its Total its Units x
// Cost and its Net not below zero: Units and Cost not negative, money
// below the money limit, Disc(%) from 0 to 100 and the Add Discount at
// most what the percent discount leaves; Free, Delivery Time and Min. Stock
// as checkGraphFigure takes them. Refuses (app::Refusal) naming the column
// and `where` (" of line 2").
void checkLineFigures(const POLine& line, const QString& where = {});

// A figure the consumption graph hands to its line (the free quantity, the
// delivery time, the minimum stock): not negative and below the limit
// ("Free must be less than 1,000,000,000,000...").
void checkGraphFigure(const QString& field, double value);

// A stored line of an order (sp_Inv_SearchPODetails), marked as loaded and
// chosen: its stored net, its total from the cost to four decimals.
POLine lineFromStored(const db::Row& row);

// Totals over the rows counted for the order: column 0 exactly "+" or
// column 16 exactly "*", with a value in the summed column.
Money TotalForColumn(const std::vector<POLine>& lines);
Money TotalForColumnNet(const std::vector<POLine>& lines);
// Whether a line can be saved: chosen or added ("+" or "*" once trimmed)
// and holding an item code.
bool CanSave(const std::vector<POLine>& lines);
// Whether a line carries "+" in column 0.
bool TheresAdditional(const std::vector<POLine>& lines);

// The line (index into lines, -1 for none, `except` never) that already
// holds a requisition line's item: the same item from the same requisition
// line, its record number and the code first requested on it, and, when a
// sequence is given, the same sequence number. Two requisitions' lines of
// one item are two lines, each keeping the link by which the requisition
// knows it taken.
int lineHoldingRequisitionLine(const std::vector<POLine>& lines, const QString& itemId, qint64 rivRecordNumber,
    const QString& origItemId, std::optional<double> sequence = std::nullopt, int except = -1);

// The shares of a fixed discount over lines of these units, each to four
// decimals and adding up to the discount exactly: the last line with units
// takes what rounding left over. None when the units add up to 0.
std::optional<std::vector<Money>> prorateShares(Money fixedDiscount, const std::vector<double>& units);

// A line moved to another packing: the same pieces and the same cost per
// piece, the quantity rounded to a whole number (halves to even). An old
// packing of 0 counts as 1; the new packing must be above 0.
struct PackingChange {
    qint64 quantity = 0;
    double unitCost = 0; // unrounded
};
PackingChange convertPacking(double oldPacking, double oldQuantity, double oldUnitCost, double newPacking);

// One row of the free-goods grid: Code, Description, Quantity, Unit Cost,
// Total Cost.
enum FreeColumn { FreeCode = 0, FreeDescription = 1, FreeQuantity = 2, FreeUnitCost = 3, FreeTotal = 4,
                  FreeColumnCount = 5 };
struct FreeLine {
    QString code;
    QString description;
    double quantity = 0;
    Money unitCost;
    Money total;
    std::bitset<FreeColumnCount> shown;
};
QString cellText(const FreeLine& line, int column);
// What was typed into a cell; a quantity or cost also works out the total.
void takeTyped(FreeLine& line, int column, const QString& text);
// The free line's Quantity, Unit Cost and Total Cost within what can be
// stored, none negative, as checkLineFigures.
void checkFreeFigures(const FreeLine& line, const QString& where = {});
// The total of the rows that carry a code.
Money TotalFree(const std::vector<FreeLine>& lines);

} // namespace purchasing
