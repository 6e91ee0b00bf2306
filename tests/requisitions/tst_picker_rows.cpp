// The requisition line picker's rows without a window or a database: how a
// requisition's lines become plain, parent and child rows, the order's lines
// marked, ticking, the percent split into whole packs, and the check OK runs.
#include "requisitions/requisition_picker.h"

#include <QtTest>

Q_DECLARE_METATYPE(db::Row)

using namespace requisitions;

namespace {

// A requisition line as the details list gives it.
db::Row line(const QString& code, const QString& generic, double packs, double packing, qint64 sequence,
             double poQty = 0, const QString& poNumber = {}, double unitCost = 0,
             NotOrderable why = NotOrderable::Orderable)
{
    return db::Row({"GenericID", "GenericName", "Code", "Description", "Packing", "For Order", "PO Qty.", "PO #",
                    "UnitCost", "SequenceNumber", "LocationID", "NotOrderable"},
                   {generic, generic.isEmpty() ? QString() : "GENERIC " + generic, code, "LINE " + code, packing, packs,
                    poQty, poNumber, unitCost, sequence, "19", int(why)});
}

// A line the order's item search cannot find.
db::Row unorderable(const QString& code, const QString& generic, double packs, qint64 sequence, NotOrderable why)
{
    return line(code, generic, packs, 1, sequence, 0, {}, 0, why);
}

// The items of generics "G1" (A1, A2) and "G2" (B1); "G9" has none.
std::vector<db::Row> itemsOf(const QString& generic, const QString&)
{
    std::vector<db::Row> rows;
    const QStringList codes = generic == "G1" ? QStringList{"A1", "A2"} : generic == "G2" ? QStringList{"B1"}
                                                                                         : QStringList{};
    for (const QString& c : codes)
        rows.emplace_back(QStringList{"Code", "Description", "Packing", "GenericName"},
                          QVariantList{c, "ITEM " + c, 10.0, "GENERIC " + generic});
    return rows;
}

std::vector<PickerRow> build(const std::vector<db::Row>& lines)
{
    return buildPickerRows(lines, itemsOf, [](const QString& code) { return code == "A2" ? 7.5 : 0.0; });
}

// Rows as "kind:code[=packs][*][#][!]": the packs of a requisition line,
// * ticked, # on an order, ! not orderable.
QString shape(const std::vector<PickerRow>& rows)
{
    QStringList out;
    for (const PickerRow& r : rows) {
        const char* kind = r.kind == PickerRowKind::Parent ? "P" : r.kind == PickerRowKind::Child ? "C" : "L";
        out << QLatin1String(kind) + QLatin1Char(':') + r.code + (r.isLine ? "=" + r.forOrder : QString()) +
                   (r.ticked ? "*" : "") + (r.onOrder ? "#" : "") + (r.notOrderable.isEmpty() ? "" : "!");
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestPickerRows : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<std::vector<db::Row>>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain lines, generic 0 or empty") << std::vector<db::Row>{line("X1", "", 2, 1, 1), line("X2", "0", 1, 1, 2)}
                                                  << "L:X1=2* L:X2=1*";
        QTest::newRow("a generic: parent and every item") << std::vector<db::Row>{line("A1", "G1", 3, 10, 1)}
                                                          << "P:G1 C:A1=3* C:A2";
        QTest::newRow("two lines of one generic: one group")
            << std::vector<db::Row>{line("A1", "G1", 3, 10, 1), line("A2", "G1", 2, 10, 2)} << "P:G1 C:A1=3* C:A2=2*";
        QTest::newRow("a generic in two groups")
            << std::vector<db::Row>{line("A1", "G1", 3, 10, 1), line("B1", "G2", 1, 10, 2), line("A2", "G1", 2, 10, 3)}
            << "P:G1 C:A1=3* C:A2 P:G2 C:B1=1* P:G1 C:A1 C:A2=2*";
        // A supplier kept per requisition, or the generic's items made
        // inactive since: every line is still to order, so each is offered,
        // first or later in its group.
        QTest::newRow("first line, a generic without items")
            << std::vector<db::Row>{line("Z1", "G9", 1, 1, 1)} << "P:G9 C:Z1=1*";
        QTest::newRow("first line missing from its generic's list")
            << std::vector<db::Row>{line("A9", "G1", 1, 10, 1)} << "P:G1 C:A9=1* C:A1 C:A2";
        QTest::newRow("later line missing from its generic's list")
            << std::vector<db::Row>{line("A1", "G1", 3, 10, 1), line("A9", "G1", 2, 10, 2)}
            << "P:G1 C:A1=3* C:A2 C:A9=2*";
        QTest::newRow("two lines, a generic without items")
            << std::vector<db::Row>{line("Z1", "G9", 3, 1, 1), line("Z2", "G9", 2, 1, 2)} << "P:G9 C:Z1=3* C:Z2=2*";
        QTest::newRow("mixed: listed, missing first and later, plain between")
            << std::vector<db::Row>{line("X1", "", 4, 1, 1), line("A8", "G1", 1, 10, 2), line("A2", "G1", 2, 10, 3),
                                    line("A9", "G1", 5, 10, 4), line("Z1", "G9", 6, 1, 5), line("Z2", "G9", 7, 1, 6)}
            << "L:X1=4* P:G1 C:A8=1* C:A1 C:A2=2* C:A9=5* P:G9 C:Z1=6* C:Z2=7*";
        // The order's item search finds active items kept at the location
        // only: such a line shows, never ticked, with the reason.
        QTest::newRow("items inactive here: shown, not orderable")
            << std::vector<db::Row>{unorderable("Z1", "G9", 3, 1, NotOrderable::InactiveHere),
                                    unorderable("Z2", "G9", 2, 2, NotOrderable::InactiveHere)}
            << "P:G9 C:Z1=3! C:Z2=2!";
        QTest::newRow("a plain line of an inactive item")
            << std::vector<db::Row>{unorderable("X1", "", 3, 1, NotOrderable::Inactive), line("X2", "", 1, 1, 2)}
            << "L:X1=3! L:X2=1*";
        QTest::newRow("a line for the generic itself: through its items")
            << std::vector<db::Row>{unorderable("G1", "G1", 3, 1, NotOrderable::NoItem)} << "P:G1 C:A1 C:A2";
        QTest::newRow("a line for a generic without items: shown, not orderable")
            << std::vector<db::Row>{unorderable("G9", "G9", 3, 1, NotOrderable::NoItem)} << "P:G9 C:G9=3!";
        QTest::newRow("on an order, in part too: marked, never ticked")
            << std::vector<db::Row>{line("X1", "", 5, 1, 1, 2, "2025-00045"), line("A1", "G1", 3, 10, 2, 3, "2025-00046")}
            << "L:X1=5# P:G1 C:A1=3# C:A2";
    }
    void rows()
    {
        QFETCH(std::vector<db::Row>, lines);
        QFETCH(QString, expected);
        auto rows = build(lines);
        QCOMPARE(shape(rows), expected);
        // A line the order cannot take stays unticked, "Check/Uncheck All"
        // included.
        for (int i = 0; i < int(rows.size()); ++i)
            if (!rows[i].notOrderable.isEmpty())
                QVERIFY(!setTicked(rows, i, true));
    }

    // What each row carries into the hand-over.
    void rowFigures()
    {
        auto rows = build({line("A1", "G1", 3, 10, 4, 0, {}, 2.25), line("X1", "", 5, 0, 5, 5, "2012-00045")});
        const PickerRow& parent = rows[0];
        QCOMPARE(parent.description, QStringLiteral("GENERIC G1"));
        QCOMPARE(parent.qtyTotal, 30.0); // pieces
        const PickerRow& a1 = rows[1];
        QCOMPARE(a1.description, QStringLiteral("    ITEM A1"));
        QCOMPARE(a1.requested, 30.0);
        QCOMPARE(a1.unitCost, QStringLiteral("2.25"));
        QCOMPARE(a1.sequence, 4);
        QCOMPARE(a1.origItemId, QStringLiteral("A1"));
        const PickerRow& a2 = rows[2]; // another brand: its group's line
        QCOMPARE(a2.sequence, 4);
        QCOMPARE(a2.origItemId, QStringLiteral("A1"));
        QCOMPARE(a2.unitCost, QStringLiteral("7.5"));
        QVERIFY(a2.locked());
        const PickerRow& x1 = rows[3];
        QCOMPARE(x1.poNumber, QStringLiteral("2012-00045"));
        QVERIFY(x1.onOrder && x1.locked() && !x1.tickable());
        QCOMPARE(x1.requested, 5.0); // packing 0 counts as 1
    }

    // The order's lines show chosen with its quantities; a line on an
    // order is never ticked, by a click or by "Check/Uncheck All".
    void markingAndTicking()
    {
        auto rows = build({line("A1", "G1", 3, 10, 1), line("X1", "", 5, 1, 2, 5, "2025-00001")});
        markOrderLines(rows, 7, {{"A2", 2, 10, 7, "A1"}, {"X1", 1, 1, 7, "X1"}});
        QVERIFY(rows[2].ticked && rows[2].markedFromOrder);
        QCOMPARE(rows[2].forOrder, QStringLiteral("2"));
        QCOMPARE(rows[0].percent, QStringLiteral("166.67")); // (30 + 20) of 30 pieces
        QVERIFY(!rows[3].ticked);
        QVERIFY(!setTicked(rows, 3, true));
        QVERIFY(!setTicked(rows, 0, true)); // a parent row
        QVERIFY(setTicked(rows, 1, false));
        QCOMPARE(rows[1].forOrder, QString());
        QVERIFY(EntryOK(rows));
        QVERIFY(setTicked(rows, 1, true));
        QVERIFY(!EntryOK(rows)); // ticked again without a quantity
        editForOrder(rows, 1, "-1");
        QVERIFY(!EntryOK(rows));
        editForOrder(rows, 1, "1");
        QVERIFY(EntryOK(rows));
    }

    // An order line marks only the row of the requisition line it came
    // from: the same item from another requisition, from another line of
    // this one, or typed by hand keeps the row's own quantity.
    void markingFollowsTheRequisitionLink_data()
    {
        QTest::addColumn<qint64>("record");
        QTest::addColumn<QString>("origItemId");
        QTest::addColumn<QString>("forOrder");
        QTest::newRow("its own requisition line") << qint64(7) << "A1" << "9";
        QTest::newRow("the same code blank-padded") << qint64(7) << "A1  " << "9";
        QTest::newRow("another requisition's line of the item") << qint64(8) << "A1" << "3";
        QTest::newRow("another line of this requisition") << qint64(7) << "X1" << "3";
        QTest::newRow("a line typed on the order") << qint64(0) << "" << "3";
    }
    void markingFollowsTheRequisitionLink()
    {
        QFETCH(qint64, record);
        QFETCH(QString, origItemId);
        auto rows = build({line("A1", "G1", 3, 10, 1), line("X1", "", 5, 1, 2)});
        markOrderLines(rows, 7, {{"A1", 9, 10, record, origItemId}});
        QTEST(rows[1].forOrder, "forOrder");
        QCOMPARE(rows[1].markedFromOrder, rows[1].forOrder == QLatin1String("9"));
        QVERIFY(rows[1].ticked);
    }

    // The split's examples.
    void split_data()
    {
        QTest::addColumn<QString>("edit"); // column:text
        QTest::addColumn<double>("packs");
        QTest::addColumn<double>("packing");
        QTest::addColumn<QString>("forOrder");
        QTest::addColumn<QString>("percent");
        QTest::newRow("packing 10 to 4 with 3 packs: 8") << "packing:4" << 3.0 << 10.0 << "8" << "106.67";
        QTest::newRow("packing 6 to 0 with 2: packing 1, 12") << "packing:0" << 2.0 << 6.0 << "12" << "100.00";
        QTest::newRow("packing changed without For Order") << "packing:5" << 0.0 << 10.0 << "" << "0.00";
        QTest::newRow("Requested 200, 3 packs of 50: 75.00") << "forOrder:3" << 4.0 << 50.0 << "3" << "75.00";
        QTest::newRow("150 % becomes 100") << "percent:150" << 2.0 << 100.0 << "2" << "100";
    }
    void split()
    {
        QFETCH(QString, edit);
        QFETCH(double, packs);
        QFETCH(double, packing);
        QFETCH(QString, forOrder);
        QFETCH(QString, percent);
        auto rows = build({line("X1", "", packs, packing, 1)});
        if (packs == 0) { // the requested quantity of the line stays, its For Order emptied
            rows = build({line("X1", "", 4, packing, 1)});
            editForOrder(rows, 0, QString());
        }
        if (packs == 4 && packing == 50) // Requested 200 pieces
            QCOMPARE(rows[0].requested, 200.0);
        const QStringList e = edit.split(':');
        if (e[0] == "packing")
            editPacking(rows, 0, e[1]);
        else if (e[0] == "forOrder")
            editForOrder(rows, 0, e[1]);
        else
            editPercent(rows, 0, e[1]);
        if (e[0] == "percent") {
            QCOMPARE(rows[0].percent, QStringLiteral("100"));
            QCOMPARE(rows[0].forOrder, QStringLiteral("2")); // 100 % of its 200 pieces
            return;
        }
        QCOMPARE(rows[0].forOrder, forOrder);
        QCOMPARE(rows[0].percent, percent);
    }

    // A group's share: each line in whole packs, the parent's % the whole
    // group's, above 100 when the packs round up.
    void groupShare()
    {
        // Qty Total 1000 pieces: 10 packs of 100.
        auto rows = build({line("A1", "G1", 10, 100, 1)});
        setTicked(rows, 2, true);
        editPacking(rows, 1, "100");
        editPacking(rows, 2, "100");
        editPercent(rows, 1, "150");
        QCOMPARE(rows[1].forOrder, QStringLiteral("10"));
        editPercent(rows, 1, "33");
        QCOMPARE(rows[1].forOrder, QStringLiteral("4"));
        editForOrder(rows, 1, "6");
        editForOrder(rows, 2, "5");
        QCOMPARE(rows[0].percent, QStringLiteral("110.00"));
        QCOMPARE(rows[2].percent, QStringLiteral("0.00")); // not a line: nothing requested
        QCOMPARE(GetTotal(rows, 2), 1000.0);
        QCOMPARE(GetTotalQty(rows, 2), 1100.0);
    }

    void arithmetic()
    {
        QCOMPARE(GetPackingQty(10, 75), 8.0);
        QCOMPARE(GetPackingQty(10, 80), 8.0);
        QCOMPARE(GetPackingQty(10, -25), -2.0);
        QCOMPARE(GetPackingQty(0, 3), 3.0);
        QCOMPARE(GetQuantity(33, 1000, 100), 4.0);
        QCOMPARE(GetPercent(3, 50, 200), 75.0);
        QCOMPARE(GetPercent(3, 50, 0), 0.0);
        QCOMPARE(GetPercent(0, 50, 200), 0.0);
        auto rows = build({line("X1", "", 1, 1, 1)});
        QCOMPARE(GetTotal(rows, 0), 1.0); // no parent row above
        QCOMPARE(GetGenericRow(rows, 0), -1);
    }
};

QTEST_GUILESS_MAIN(TestPickerRows)
#include "tst_picker_rows.moc"
