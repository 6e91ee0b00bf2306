// Saving and deleting requisitions without a window: what is stored for a
// new and an edited one, the checks that refuse what cannot be stored, a
// failure at any write leaving nothing, the numbering after stored rows and
// under eight stations at once, and a delete that an order stops.
#include "RequisitionScene.h"

#include "app/ErrorHandling.h"

#include "purchasing/po_save.h"
#include "purchasing/purchasing_procedures.h"
#include "requisitions/requisition_procedures.h"
#include "support/DatabaseFaults.h"
#include "support/TwoStations.h"

#include <QSet>

using namespace requisitions;
using rivtest::Scene;

namespace {

// The three tables a failed or refused save must leave exactly as they were; the counter is among
// them, so a number drawn by a save that is then rolled back would show up as a difference.
const QStringList Tables{QStringLiteral("tbInvRIVHeader"), QStringLiteral("tbInvRIVDetails"),
                         QStringLiteral("tbInvCounter")};

// Reads the first column of every row as text and writes "NULL" for a null value, so a comparison
// can tell a stored null from an empty string.
QStringList column(db::Database& db, const QString& sql, const db::Params& params = {})
{
    QStringList out;
    for (const db::Row& r : db.select(sql, params))
        out << (r.isNull(r.nameAt(0)) ? QStringLiteral("NULL") : r.text(r.nameAt(0)));
    return out;
}

// One fixed requisition date, so that stored dates and the query's date range do not depend on the
// day the tests run.
const QDate Day(2025, 5, 20);

} // namespace

// The slots read and edit requisition 1 directly, so each one relies on its own Scene starting
// with no requisitions stored.
class TestRequisitionSave : public QObject {
    Q_OBJECT

private slots:
    // A new requisition gets its numbers in the save; an edit rewrites its
    // header and lines (fewer now), keeps its number, stores the purpose as
    // typed and the supplier changed, and leaves the approval alone.
    void newThenEdited()
    {
        Scene s;
        // The purpose is padded with spaces and the supplier is " 101 ". The checks below expect
        // the purpose back exactly as typed and the supplier trimmed to "101"; the approval "SUP1"
        // shows up as Approved 1.
        const SaveResult first = s.requisition(QStringLiteral("19"), Day,
                                               {Scene::line("10001", 2, 50), Scene::line("10002", 3, 2.5),
                                                Scene::line("10003", 1, 12.3457)},
                                               [](Requisition& r) {
                                                   r.purpose = QStringLiteral("  FOR THE WARDS  ");
                                                   r.keepsSupplier = true;
                                                   r.supplierId = QStringLiteral(" 101 ");
                                                   r.approval = QStringLiteral("SUP1");
                                               });
        QCOMPARE(first.outcome, SaveOutcome::Saved);
        QCOMPARE(first.recordNumber, qint64(1));
        QCOMPARE(first.rivNumber, QStringLiteral("1"));
        auto h = sp_Inv_SearchRIVHeader(s.db(), 1);
        QVERIFY(h);
        QCOMPARE(h->text("RIV #"), QStringLiteral("1"));
        QCOMPARE(h->text("Purpose"), QStringLiteral("  FOR THE WARDS  "));
        QCOMPARE(h->text("SupplierID"), QStringLiteral("101"));
        QCOMPARE(h->integer("Approved"), qint64(1));
        // The SQL `||` joins each line's sequence number and item code, so one list shows both the
        // numbering and the order of the lines.
        QCOMPARE(column(s.db(), QStringLiteral("SELECT SequenceNumber || ':' || ItemID FROM tbInvRIVDetails "
                                               "ORDER BY SequenceNumber")),
                 QStringList({"1:10001", "2:10002", "3:10003"}));

        Requisition edited;
        edited.recordNumber = 1;
        edited.rivDate = Day.addDays(1).startOfDay();
        edited.locationId = QStringLiteral("19");
        edited.purpose = QStringLiteral("DOCTOR'S ORDER");
        edited.requisitioner = QStringLiteral("EMP01");
        edited.userId = QStringLiteral("CLERK01");
        edited.keepsSupplier = true;
        edited.supplierId = QStringLiteral("102");
        edited.lines = {Scene::line("10003", 4, 1), RequisitionLine(), Scene::line("10001", 1, 50)};
        const SaveResult second = saveRequisition(s.db(), edited);
        QCOMPARE(second.outcome, SaveOutcome::Saved);
        QCOMPARE(second.rivNumber, QStringLiteral("1"));
        h = sp_Inv_SearchRIVHeader(s.db(), 1);
        QCOMPARE(h->text("Purpose"), QStringLiteral("DOCTOR'S ORDER"));
        QCOMPARE(h->text("SupplierID"), QStringLiteral("102"));
        // The edit sets no approval, yet Approved stays 1 from the first save.
        QCOMPARE(h->integer("Approved"), qint64(1));
        QCOMPARE(h->dateTime("RIV Date").date(), Day.addDays(1));
        // The row without a code is left out; the lines are numbered again.
        QCOMPARE(column(s.db(), QStringLiteral("SELECT SequenceNumber || ':' || ItemID FROM tbInvRIVDetails "
                                               "ORDER BY SequenceNumber")),
                 QStringList({"1:10003", "2:10001"}));
        // There is still one header, so the edit rewrote record 1 rather than adding a second
        // requisition.
        QCOMPARE(s.count(QStringLiteral("tbInvRIVHeader")), 1);
    }

    // What a line stores, by site and hospital switch.
    void storedValues_data()
    {
        // Each row sets the site kind, the per-requisition supplier switch, the generic flag and
        // the last delivery; the expected result is five header and line fields joined by "|".
        QTest::addColumn<bool>("approvalSite");
        QTest::addColumn<bool>("keepsSupplier");
        QTest::addColumn<bool>("generic");
        QTest::addColumn<QDateTime>("delivered");
        QTest::addColumn<QString>("stored"); // SupplierID|Generic|DDate|StockUsed|ReOrder
        QTest::newRow("plain") << false << false << false << QDateTime(QDate(2025, 3, 4), QTime(0, 0))
                               << "NULL|0|2025-03-04|NULL|NULL";
        // Only on an approval site are the stock used (1.5) and reorder (4) figures stored; in
        // every other row they come back null.
        QTest::newRow("QUARN and TRVN keep the four figures")
            << true << false << false << QDateTime(QDate(2025, 3, 4), QTime(0, 0)) << "NULL|0|2025-03-04|1.5|4";
        // A null delivery date is stored as 1900-01-01. SupplierID 101 reaches the header only
        // when the supplier is kept per requisition.
        QTest::newRow("a supplier kept per requisition") << false << true << false << QDateTime() << "101|0|1900-01-01|NULL|NULL";
        QTest::newRow("a generic line") << false << false << true << QDateTime() << "NULL|1|1900-01-01|NULL|NULL";
        // 1899-12-30 is treated the same as no date at all and is stored as 1900-01-01.
        QTest::newRow("the zero date stores as no date")
            << false << false << false << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << "NULL|0|1900-01-01|NULL|NULL";
    }
    void storedValues()
    {
        QFETCH(bool, approvalSite);
        QFETCH(bool, keepsSupplier);
        QFETCH(bool, generic);
        QFETCH(QDateTime, delivered);
        Scene s;
        RequisitionLine l = Scene::line("10002", 3, 2.5);
        l.generic = generic;
        l.lastDelivery = delivered;
        // Every row sets both figures and supplier 101, so the data rows alone decide whether
        // these values are stored.
        setFigure(l, ColStockUsed, 1.5);
        setFigure(l, ColReOrder, 4);
        s.requisition(QStringLiteral("19"), Day, {l}, [&](Requisition& r) {
            r.approvalSite = approvalSite;
            r.keepsSupplier = keepsSupplier;
            r.supplierId = QStringLiteral("101");
        });
        const auto h = sp_Inv_SearchRIVHeader(s.db(), 1);
        const auto d = sp_Inv_SearchRIVDetails(s.db(), 1);
        QCOMPARE(d.size(), size_t(1));
        // Returns "NULL" for a null column, so a missing value cannot be mistaken for an empty one
        // in the joined string.
        const auto text = [](const db::Row& r, const char* c) {
            return r.isNull(QLatin1String(c)) ? QStringLiteral("NULL") : r.text(QLatin1String(c));
        };
        const QString stored = QStringList{text(*h, "SupplierID"), text(d[0], "Generic"),
                                           d[0].dateTime("DDate").date().toString(Qt::ISODate),
                                           text(d[0], "StockUsed"), text(d[0], "ReOrder")}
                                   .join(QLatin1Char('|'));
        QTEST(stored, "stored");
        // Whatever the switches, the unit cost comes back to four places (2.5 as "2.5000") and the
        // quantity comes back unchanged.
        QCOMPARE(d[0].money("UnitCost").toString(4), QStringLiteral("2.5000"));
        QCOMPARE(d[0].number("Qty"), 3.0);
    }

    // What cannot be stored is refused before anything is written, naming
    // the field and the line.
    void checksRefuseNamingFieldAndLine_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no location") << 0 << "Please select the location of the requisition.";
        QTest::newRow("only rows without a code") << 1 << "Please enter the items of the requisition.";
        QTest::newRow("a packing with a fraction")
            << 2 << "Packing of line 2 must be a whole number from 1 to 2,147,483,647...";
        QTest::newRow("a packing of 0") << 3 << "Packing of line 1 must be a whole number from 1 to 2,147,483,647...";
        QTest::newRow("an item twice") << 4 << "Item 10001 is in the list twice (lines 1 and 3).";
        QTest::newRow("a justification too long") << 5 << "Justification may hold at most 255 characters...";
        QTest::newRow("a remark too long") << 6 << "Remarks of line 2 may hold at most 255 characters...";
        QTest::newRow("a price beyond money") << 7 << "Price 1 of line 1 must be less than 1,000,000,000,000...";
        QTest::newRow("a NUL in the justification") << 8 << "Justification holds a NUL character, which cannot be stored...";
    }
    void checksRefuseNamingFieldAndLine()
    {
        QFETCH(int, fault);
        Scene s;
        std::vector<RequisitionLine> lines{Scene::line("10001", 1), Scene::line("10002", 1)};
        QString message;
        // If no Refusal is thrown, message stays empty and the QTEST comparison fails, so every
        // row must be refused.
        try {
            s.requisition(QStringLiteral("19"), Day, lines, [&](Requisition& r) {
                switch (fault) {
                case 0: r.locationId.clear(); break;
                case 1: r.lines = {RequisitionLine(), RequisitionLine()}; break;
                case 2: setPacking(r.lines[1], 2.5); break;
                case 3: setPacking(r.lines[0], 0); break;
                case 4: r.lines.push_back(Scene::line("10001", 5)); break;
                case 5: r.purpose = QString(256, QLatin1Char('A')); break;
                case 6: r.lines[1].remarks = QString(256, QLatin1Char('B')); break;
                // Sets a price of 1,000,000,000,000 units, the first value the check rejects.
                case 7: r.lines[0].price[0] = Money::fromUnits(1000000000000); break;
                // An embedded QChar(0) between two letters.
                case 8: r.purpose = QStringLiteral("A") + QChar(0) + QStringLiteral("B"); break;
                }
            });
        } catch (const app::Refusal& e) {
            message = e.description();
        }
        QTEST(message, "message");
        // Nothing is written, not even a header without its lines.
        QCOMPARE(s.count(QStringLiteral("tbInvRIVHeader")), 0);
        QCOMPARE(s.count(QStringLiteral("tbInvRIVDetails")), 0);
    }

    // Text is kept exactly as typed, quotes, wildcards and letters of any
    // script included, and found again as typed.
    void hostileTextKeptAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << "DOCTOR'S \"URGENT\" ORDER; DROP TABLE tbInvRIVHeader;--";
        QTest::newRow("wildcards") << "100% OF WARD_3 \\ NEEDS";
        QTest::newRow("other scripts") << "NIÑO ÜBER Ωμέγα 薬";
        // 255 characters is the length limit the checks allow; each é takes two bytes in UTF-8.
        QTest::newRow("the longest a column holds") << QString(255, QChar(0x00E9));
    }
    void hostileTextKeptAsTyped()
    {
        QFETCH(QString, text);
        Scene s;
        // The fourth argument becomes the line's description, which is read back below as
        // "Description".
        RequisitionLine l = Scene::line("10001", 1, 5, text);
        l.remarks = text;
        s.requisition(QStringLiteral("19"), Day, {l}, [&](Requisition& r) { r.purpose = text; });
        QCOMPARE(sp_Inv_SearchRIVHeader(s.db(), 1)->text("Purpose"), text);
        const auto d = sp_Inv_SearchRIVDetails(s.db(), 1);
        QCOMPARE(d[0].text("Description"), text);
        QCOMPARE(d[0].text("Remarks"), text);
        // The query finds the line by what was typed, wildcards as plain text.
        const auto found = sp_Inv_PRQuery(s.db(), QStringLiteral("19"), Day, Day, text.left(12));
        QCOMPARE(found.size(), size_t(1));
        // Searching for "%_%" must find nothing unless the stored text literally contains "%_".
        // For example "100% OF WARD_3" does not, so the search matches the characters themselves
        // and does not treat them as a pattern.
        QVERIFY(sp_Inv_PRQuery(s.db(), QStringLiteral("19"), Day, Day, QStringLiteral("%_%")).empty()
                || text.contains(QLatin1String("%_")));
    }

    // A failure at any write of a save rolls all of it back.
    void aFailureAtEachWriteChangesNothing_data()
    {
        // An empty column fails any write of that kind to the table; "Approvedby" fails only the
        // UPDATE that records the approval.
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("column");
        QTest::newRow("new: the counter") << false << "tbInvCounter" << "UPDATE" << "";
        QTest::newRow("new: the header") << false << "tbInvRIVHeader" << "INSERT" << "";
        QTest::newRow("new: a line") << false << "tbInvRIVDetails" << "INSERT" << "";
        QTest::newRow("new: the approval") << false << "tbInvRIVHeader" << "UPDATE" << "Approvedby";
        QTest::newRow("edit: the header") << true << "tbInvRIVHeader" << "UPDATE" << "";
        QTest::newRow("edit: the old lines") << true << "tbInvRIVDetails" << "DELETE" << "";
        QTest::newRow("edit: a new line") << true << "tbInvRIVDetails" << "INSERT" << "";
    }
    void aFailureAtEachWriteChangesNothing()
    {
        QFETCH(bool, edit);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QString, column);
        Scene s;
        // One requisition is stored first, so the edit rows have record 1 to rewrite and old lines
        // to delete.
        s.requisition(QStringLiteral("19"), Day, {Scene::line("10001", 1), Scene::line("10002", 2)});
        const QStringList before = testsupport::snapshot(s.db(), Tables);
        testsupport::failWrites(s.db(), table, event, column);
        // Collects the error text of the failed save instead of letting it escape the test.
        const QString failure = testsupport::failureOf([&] {
            s.requisition(QStringLiteral("19"), Day, {Scene::line("10003", 7)}, [&](Requisition& r) {
                // Record 1 makes this an edit, and 0 makes it a new save; the approval makes a new
                // save also perform the approval update.
                r.recordNumber = edit ? 1 : 0;
                r.approval = QStringLiteral("SUP1");
            });
        });
        // Failing is stopped before the snapshot, so only the save under test meets the fault.
        testsupport::stopFailing(s.db(), table);
        // An empty failure would mean the fault never fired, and the snapshot comparison would
        // then prove nothing.
        QVERIFY(!failure.isEmpty());
        QCOMPARE(testsupport::snapshot(s.db(), Tables), before);
    }

    // An edit of a requisition deleted meanwhile writes nothing and says so.
    void anEditOfADeletedRequisitionWritesNothing()
    {
        Scene s;
        s.requisition(QStringLiteral("19"), Day, {Scene::line("10001", 1)});
        QCOMPARE(deleteRequisition(s.db(), 1), DeleteOutcome::Deleted);
        // Saving over record 1 after its delete reports Gone and does not create the record again.
        const SaveResult r = s.requisition(QStringLiteral("19"), Day, {Scene::line("10002", 1)},
                                           [](Requisition& q) { q.recordNumber = 1; });
        QCOMPARE(r.outcome, SaveOutcome::Gone);
        QCOMPARE(s.count(QStringLiteral("tbInvRIVHeader")), 0);
        QCOMPARE(s.count(QStringLiteral("tbInvRIVDetails")), 0);
    }

    // Two stations opened requisition 1 at version 0: the first save wins and
    // raises the version; the second, still at 0, writes nothing and is told
    // it was changed; saved again over the version it got, it goes through.
    void anEditOverAnotherStationsSaveWritesNothing()
    {
        Scene s;
        s.requisition(QStringLiteral("19"), Day, {Scene::line("10001", 1)});
        // Saves one line of the given item over record 1, passing the version that the station had
        // opened.
        const auto edit = [&](const char* item, qint64 version) {
            return s.requisition(QStringLiteral("19"), Day, {Scene::line(item, 2)}, [&](Requisition& q) {
                q.recordNumber = 1;
                q.version = version;
            });
        };
        // Both stations opened record 1 at version 0; this first save raises it to 1.
        const SaveResult first = edit("10002", 0);
        QCOMPARE(first.outcome, SaveOutcome::Saved);
        QCOMPARE(first.version, qint64(1));
        const auto before = testsupport::snapshot(s.db(), Tables);
        // The stale save at version 0 is refused with Changed, and the snapshot and the stored
        // 10002 line show that nothing was written.
        QCOMPARE(edit("10003", 0).outcome, SaveOutcome::Changed);
        QCOMPARE(testsupport::snapshot(s.db(), Tables), before);
        QCOMPARE(column(s.db(), QStringLiteral("SELECT ItemID FROM tbInvRIVDetails")), QStringList({"10002"}));
        // Saving again with version 1, the one the first save returned, goes through and raises
        // the version to 2.
        const SaveResult again = edit("10003", first.version);
        QCOMPARE(again.outcome, SaveOutcome::Saved);
        QCOMPARE(again.version, qint64(2));
        QCOMPARE(sp_Inv_SearchRIVHeader(s.db(), 1)->integer("RowVersion"), qint64(2));
    }

    // An order takes requisition 1's line, or gives it back, after an entry
    // window opened the requisition: the entry's save (its quantity 3 made
    // 30) writes nothing and is told the requisition changed, and the order
    // keeps what it ordered. An order edited without touching the line
    // leaves the entry free to save.
    void anOrderTakingOrGivingBackItsLinesRefusesAnEntryOpenedBefore_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("refused");
        QTest::newRow("taken by a new order") << QStringLiteral("take") << true;
        QTest::newRow("given back by deleting the order") << QStringLiteral("delete") << true;
        QTest::newRow("given back by cancelling the order") << QStringLiteral("cancel") << true;
        QTest::newRow("the order edited, the line kept") << QStringLiteral("edit") << false;
    }
    void anOrderTakingOrGivingBackItsLinesRefusesAnEntryOpenedBefore()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, refused);
        Scene s;
        s.requisition(QStringLiteral("19"), Day, {Scene::line("10001", 3)});
        // An order whose single line takes item 10001 from requisition 1 through rivRecordNumber
        // 1.
        purchasing::POSaveRequest order;
        order.header.supplierId = QStringLiteral("101");
        order.header.locationId = QStringLiteral("19");
        order.header.orderDate = Day.startOfDay();
        order.header.userId = QStringLiteral("CLERK01");
        purchasing::POLine taking;
        taking.marker = QStringLiteral("+");
        taking.itemId = QStringLiteral("10001");
        taking.units = 3;
        taking.packing = 1;
        taking.cost = Money::fromDouble(10);
        taking.rivRecordNumber = 1;
        taking.origItemId = QStringLiteral("10001");
        purchasing::applyLineRule(taking);
        order.lines = {taking};
        // Reads the order's current RowVersion, so that the edit in the last row is not refused as
        // stale.
        const auto orderVersion = [&](qint64 record) {
            return s.value(QStringLiteral("SELECT RowVersion FROM tbInvPOHeader WHERE RecordNumber = ?"), {record})
                .toLongLong();
        };
        qint64 ordered = 0;
        // In every row except "take" the order already exists before the entry opens the
        // requisition, so the delete, cancel or edit happens in between.
        if (meanwhile != QLatin1String("take"))
            ordered = purchasing::savePurchaseOrder(s.db(), order).recordNumber;
        // The version the entry window opened at; the entry's save below passes it.
        const qint64 opened = sp_Inv_SearchRIVHeader(s.db(), 1)->integer("RowVersion");

        // The order is saved only after the entry has opened the requisition, so taking the line
        // is what changes it.
        if (meanwhile == QLatin1String("take")) {
            ordered = purchasing::savePurchaseOrder(s.db(), order).recordNumber;
        } else if (meanwhile == QLatin1String("delete")) {
            QCOMPARE(purchasing::deletePurchaseOrder(s.db(), ordered), purchasing::DeleteOutcome::Deleted);
        } else if (meanwhile == QLatin1String("cancel")) {
            QCOMPARE(purchasing::cancelPurchaseOrder(s.db(), ordered), purchasing::CancelOutcome::Cancelled);
        } else {
            purchasing::POSaveRequest edited = order;
            edited.kind = purchasing::SaveKind::Edit;
            edited.recordNumber = ordered;
            edited.rowVersion = orderVersion(ordered);
            edited.header.remarks = QStringLiteral("RUSH");
            QCOMPARE(purchasing::savePurchaseOrder(s.db(), edited).outcome, purchasing::SaveOutcome::Saved);
        }
        // The order's lines before the entry saves, used to show that the entry's save never
        // alters them.
        const QStringList orderBefore = testsupport::snapshot(s.db(), {QStringLiteral("tbInvPODetails")});

        // The entry tries to change the quantity from 3 to 30 at the version it opened.
        const SaveResult r = s.requisition(QStringLiteral("19"), Day, {Scene::line("10001", 30)}, [&](Requisition& q) {
            q.recordNumber = 1;
            q.version = opened;
        });
        QCOMPARE(r.outcome, refused ? SaveOutcome::Changed : SaveOutcome::Saved);
        // Qty stays 3 when the save is refused and becomes 30 when the only change was the order's
        // remarks.
        QCOMPARE(column(s.db(), QStringLiteral("SELECT Qty FROM tbInvRIVDetails WHERE RecordNumber = 1")),
                 QStringList{refused ? QStringLiteral("3") : QStringLiteral("30")});
        QCOMPARE(testsupport::snapshot(s.db(), {QStringLiteral("tbInvPODetails")}), orderBefore);
    }

    // Numbers continue after the rows stored, by whatever route they came,
    // with no counter row yet: the record number after the highest, the RIV
    // number after the highest made of digits only.
    void numbersFollowTheStoredRows()
    {
        Scene s;
        // Rows are inserted directly and no counter row is written, so the numbering has to start
        // from what is stored.
        s.insert("tbInvRIVHeader", {{"RecordNumber", 7}, {"RIVNumber", "000123"}, {"LocationID", "19"}});
        s.insert("tbInvRIVHeader", {{"RecordNumber", 3}, {"RIVNumber", "RIV-0999"}, {"LocationID", "19"}});
        // Record number 2^32 goes past 32 bits, so the next record number must be 4294967297.
        s.insert("tbInvRIVHeader", {{"RecordNumber", 4294967296LL}, {"RIVNumber", "45"}, {"LocationID", "19"}});
        QCOMPARE(s.count(QStringLiteral("tbInvCounter")), 0);
        const SaveResult first = s.requisition(QStringLiteral("19"), Day, {Scene::line("10001", 1)});
        QCOMPARE(first.recordNumber, qint64(4294967297LL));
        // "000123", "45" and "RIV-0999": the last is not all digits and is skipped. Compared as
        // numbers, 123 is the highest (as text "45" would sort higher), so the next is 124.
        QCOMPARE(first.rivNumber, QStringLiteral("124"));
        // The second save continues from the first (4294967298 and "125") and does not rescan from
        // the stored rows.
        const SaveResult second = s.requisition(QStringLiteral("19"), Day, {Scene::line("10001", 1)});
        QCOMPARE(second.recordNumber, qint64(4294967298LL));
        QCOMPARE(second.rivNumber, QStringLiteral("125"));
        // "NEW" is never a number stored.
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvRIVHeader WHERE RIVNumber = 'NEW'")).toInt(), 0);
    }

    // Eight stations save new requisitions at the same moment, each on its
    // own connection: every one gets its own record and RIV number.
    void parallelSaversGetDistinctNumbers()
    {
        Scene s;
        constexpr int stations = 8;
        constexpr int rounds = 3;
        // Runs the callback on 8 connections for 3 rounds and returns the text of every failure.
        const QStringList failures =
            testsupport::stations(s.t.spec, stations, rounds, [](int, int, db::Database& db) {
                Requisition r;
                r.rivDate = Day.startOfDay();
                r.locationId = QStringLiteral("19");
                r.userId = QStringLiteral("CLERK01");
                r.lines = {Scene::line("10001", 1), Scene::line("10002", 1)};
                // The outcome is not checked here; the counts below show that every save stored a
                // header with two lines.
                saveRequisition(db, r);
            });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        const QStringList records = column(s.db(), QStringLiteral("SELECT RecordNumber FROM tbInvRIVHeader"));
        const QStringList numbers = column(s.db(), QStringLiteral("SELECT RIVNumber FROM tbInvRIVHeader"));
        QCOMPARE(records.size(), stations * rounds);
        // 24 records that are all distinct mean no two stations drew the same record number, and
        // the next line checks the same for RIV numbers.
        QCOMPARE(QSet<QString>(records.begin(), records.end()).size(), stations * rounds);
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), stations * rounds);
        // Two lines per save: 2 × 8 × 3 = 48.
        QCOMPARE(s.count(QStringLiteral("tbInvRIVDetails")), 2 * stations * rounds);
    }

    // A requisition goes with its lines, unless an order took a line from it.
    void deleteUnlessTaken_data()
    {
        QTest::addColumn<QString>("orderLine"); // status of the order line taken from it; "" none
        QTest::addColumn<int>("outcome");
        QTest::newRow("never ordered") << "" << int(DeleteOutcome::Deleted);
        // A line on an open order or a part-received one ("U", "B") blocks the delete; a cancelled
        // order line ("C") does not.
        QTest::newRow("on an open order") << "U" << int(DeleteOutcome::Taken);
        QTest::newRow("received in part") << "B" << int(DeleteOutcome::Taken);
        QTest::newRow("its order line cancelled") << "C" << int(DeleteOutcome::Deleted);
    }
    void deleteUnlessTaken()
    {
        QFETCH(QString, orderLine);
        QFETCH(int, outcome);
        Scene s;
        s.requisition(QStringLiteral("19"), Day, {Scene::line("10001", 1), Scene::line("10002", 1)});
        // The order takes item 10002 from requisition 1 with the row's line status.
        if (!orderLine.isEmpty())
            s.orderFrom(50, QStringLiteral("PO-50"), Day, {{QStringLiteral("10002"), 1, orderLine}});
        QCOMPARE(int(deleteRequisition(s.db(), 1)), outcome);
        // After a delete, no header and no lines remain; when the delete is blocked, the header
        // and both lines stay.
        const int left = outcome == int(DeleteOutcome::Deleted) ? 0 : 1;
        QCOMPARE(s.count(QStringLiteral("tbInvRIVHeader")), left);
        QCOMPARE(s.count(QStringLiteral("tbInvRIVDetails")), 2 * left);
        if (outcome == int(DeleteOutcome::Deleted))
            QCOMPARE(int(deleteRequisition(s.db(), 1)), int(DeleteOutcome::Gone));
    }
};

// Builds the test executable's main, which runs every slot above in order.
QTEST_MAIN(TestRequisitionSave)
#include "tst_requisition_save.moc"
