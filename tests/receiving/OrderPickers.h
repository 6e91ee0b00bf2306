#pragma once

// The purchase-order pickers driven as the clerk drives them, by their
// controls' names, from inside the scripted modal dialog, and a store with
// open orders of its supplier.
#include "ReceivingWindow.h"

#include "app/shared/GridEntry.h"
#include "receiving/frmListMultiPO.h"
#include "receiving/frmListPO.h"

#include "support/OrderFixtures.h"

#include <QLabel>
#include <QTableView>

#include <QTableWidget>

namespace rectest {

// The orders of supplier 101 at the pharmacy: PO-7 (record 7) with
// PARACETAMOL on a deal of 10 bought and 2 free, and GAUZE at 10 % off;
// PO-8 (record 40,000) with 4 packs of PARACETAMOL less a fixed 20. PO-9 is
// another supplier's. GAUZE (packs of 1, list cost 10) is kept without lot.
struct OrderedStore : Store {
    OrderedStore()
    {
        item("10003", "GAUZE", 1, 10, 1, false);
        insert("tbInvSupplier", {{"SupplierID", "102"}, {"SupplierName", "OTHER"}, {"Status", "A"}});
        fixtures::OrderLine deal{QStringLiteral("10001"), 10, 50, 10};
        deal.free = 2;
        fixtures::OrderLine discounted{QStringLiteral("10003"), 5, 10, 1};
        discounted.discount = 10;
        fixtures::purchaseOrder(db(), 7, QStringLiteral("PO-7"), QStringLiteral("101"), QStringLiteral("19"),
                                {deal, discounted}, false, {{"RIVNumber", "RIV-7"}, {"Requisitioner", "CLERK01"}});
        fixtures::OrderLine fixed{QStringLiteral("10001"), 4, 50, 10};
        fixed.addDiscount = 20;
        fixtures::purchaseOrder(db(), 40000, QStringLiteral("PO-8"), QStringLiteral("101"), QStringLiteral("19"),
                                {fixed});
        fixtures::purchaseOrder(db(), 9, QStringLiteral("PO-9"), QStringLiteral("102"), QStringLiteral("19"),
                                {{QStringLiteral("10001"), 1, 50, 10}});
    }

    QString statuses(qint64 order)
    {
        QString out;
        for (const db::Row& r : db().select(QStringLiteral("SELECT OrderStatus FROM tbInvPODetails WHERE RecordNumber = ? "
                                                           "ORDER BY SequenceNumber"),
                                            {order}))
            out += r.text(QStringLiteral("OrderStatus"));
        return out;
    }
};

// A new regular-purchase report of supplier 101 with its invoice number.
inline frmPurchaseRecording* newReport(Store& s)
{
    frmPurchaseRecording* w = open(s);
    confirmType(w, 1);
    enterBox(w, "txtSupplierCode", QStringLiteral("101"), "txtDocNum");
    enterBox(w, "txtDocNum", QStringLiteral("SI-1"), "txtRIV");
    return w;
}

inline QString cellOf(QWidget* w, int row, int column)
{
    return lines(w)->model()->index(row, column).data().toString();
}

inline QString label(QWidget* w, const char* name)
{
    return control<QLabel>(w, QLatin1String(name))->text();
}


inline QTableWidget* table(QWidget* w, const char* name)
{
    return control<QTableWidget>(w, QLatin1String(name));
}

// The texts of one column of a picker's grid, top to bottom.
inline QStringList cells(QTableWidget* grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, column) ? grid->item(r, column)->text() : QString());
    return out;
}

// Moves the grid's cursor to the row holding the text in the column.
inline void moveTo(QTableWidget* grid, const QString& value, int column)
{
    const int row = int(cells(grid, column).indexOf(value));
    if (row < 0)
        qFatal("no row %s", qPrintable(value));
    grid->setCurrentCell(row, column == 0 ? 1 : 0);
}

// "Purchase Order List": the order with that number, all its items when
// asked, and the line of that item (the first when none is named), then
// Select.
inline std::function<int(QDialog*)> pickOrder(const QString& number, bool allItems = false, const QString& item = {})
{
    return [=](QDialog* d) {
        showActive(d);
        moveTo(table(d, "flexMSHList"), number, 0);
        if (allItems)
            click(d, QStringLiteral("chkAll"));
        if (!item.isEmpty())
            moveTo(table(d, "flexMSHDetails"), item, 3);
        click(d, QStringLiteral("cmdOK"));
        return d->result();
    };
}

// "Purchase Order List" closed without a choice.
inline int closeWithoutChoice(QDialog* d)
{
    showActive(d);
    QTest::keyClick(d, Qt::Key_Escape);
    return d->result();
}

// "List of PO": the lines of the order on the line grid, as the grid's
// column `column` shows them.
inline QStringList lineCells(QWidget* d, int column)
{
    auto* grid = control<app::GridEntry>(d, QStringLiteral("flexMSHDetails"));
    QStringList out;
    for (int row = 1; row < grid->rows(); ++row)
        out << grid->cellText(row, column);
    return out;
}

// Clicks a line's tick box on the line grid of "List of PO".
inline void clickTick(QWidget* d, const QString& item)
{
    auto* grid = control<app::GridEntry>(d, QStringLiteral("flexMSHDetails"));
    const int row = int(lineCells(d, 4).indexOf(item)) + 1;
    if (row < 1)
        qFatal("no line %s", qPrintable(item));
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, grid->cellRect(row, 0).center());
}

// "List of PO": the order with that number, the lines of the items named
// unticked, then "&Select P.O.".
inline std::function<int(QDialog*)> chooseOrder(const QString& number, const QStringList& untick = {})
{
    return [=](QDialog* d) {
        showActive(d);
        moveTo(table(d, "flexMSHList"), number, 0);
        for (const QString& item : untick)
            clickTick(d, item);
        click(d, QStringLiteral("cmdOK"));
        return d->result();
    };
}

} // namespace rectest
