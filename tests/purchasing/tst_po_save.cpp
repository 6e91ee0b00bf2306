// Saving a purchase order on both engines: the three kinds of save, the
// numbering, what an edit may still rewrite, the re-order's stamps, a
// failure leaving nothing, many stations saving at once, and cancelling.
#include "app/ErrorHandling.h"
#include "purchasing/po_save.h"
#include "purchasing/purchasing_procedures.h"
#include "support/DatabaseFaults.h"
#include "support/OrderFixtures.h"
#include "support/ReceivingFixtures.h"
#include "support/TestDb.h"
#include "support/TwoStations.h"

#include <QSet>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace purchasing;

namespace {

// The tables a save may touch. Snapshots taken before and after show that a refused or failed save
// wrote nothing. mid(0, 3) keeps only the header, detail and free-goods tables.
const QStringList OrderTables{QStringLiteral("tbInvPOHeader"), QStringLiteral("tbInvPODetails"),
                              QStringLiteral("tbInvPOFree"), QStringLiteral("ponumnew"),
                              QStringLiteral("tbInvCounter")};

// Every line has a packing of 10, and applyLineRule fills in the derived figures. The expected
// totals show a line's total is units times cost, e.g. 2 × 50 = 100 and 3 × 2.5 = 7.5.
POLine line(const char* code, double units, double cost, const char* marker = "+", const char* mark = "")
{
    POLine l;
    l.marker = QLatin1String(marker);
    l.mark = QLatin1String(mark);
    l.itemId = QLatin1String(code);
    l.units = units;
    l.packing = 10;
    l.cost = Money::fromDouble(cost);
    applyLineRule(l);
    return l;
}

// An edit drops a free-goods line whose description is empty, as edit() shows.
FreeLine free(const char* code, const char* description, double quantity, double total)
{
    FreeLine f;
    f.code = QLatin1String(code);
    f.description = QLatin1String(description);
    f.quantity = quantity;
    f.total = Money::fromDouble(total);
    return f;
}

// A complete request from supplier 101 at location 19, with a fixed discount of 50.75, two lines
// and one free-goods line. The header total is summed from the lines, 100 + 7.5 = 107.5, the
// figure numbering() expects stored. record names the order being edited or re-ordered.
POSaveRequest request(SaveKind kind, Numbering numbering, const QString& shown, qint64 record = 0)
{
    POSaveRequest r;
    r.kind = kind;
    r.numbering = numbering;
    r.recordNumber = record;
    r.header.poNumber = shown;
    r.header.supplierId = QStringLiteral("101");
    r.header.locationId = QStringLiteral("19");
    r.header.orderDate = QDateTime(QDate(2025, 6, 1), QTime());
    r.header.userId = QStringLiteral("CLERK01");
    r.header.fixedDiscount = Money::fromDouble(50.75);
    r.lines = {line("10001", 2, 50), line("10002", 3, 2.5)};
    r.free = {free("10003", "GAUZE TAB", 4, 10)};
    for (const POLine& l : r.lines)
        r.header.totalCost += l.total;
    return r;
}

// A fresh database with the items the orders name.
testsupport::TestDb store()
{
    auto t = testsupport::TestDb::fresh();
    for (const char* code : {"10001", "10002", "10003", "10004", "10005"})
        fixtures::addItem(*t.db, QLatin1String(code));
    return t;
}

// Reads the database server's clock through the dialect's expression for now, so the expected KOVA
// prefix matches the server's year rather than the test machine's.
int serverYear(db::Database& db)
{
    return db::fromDb(db.scalar(QStringLiteral("SELECT %1").arg(db.dialect().now()))).date().year();
}

// The first column of every row as text, in the order the query returns them.
QStringList column(db::Database& db, const QString& sql, const db::Params& params = {})
{
    QStringList out;
    for (const db::Row& r : db.select(sql, params))
        out << r.text(r.nameAt(0));
    return out;
}

// Two units at 50, with the given line status.
fixtures::OrderLine orderLine(const char* code, const char* status)
{
    fixtures::OrderLine l{QLatin1String(code), 2, 50};
    l.status = QLatin1String(status);
    return l;
}

} // namespace

class TestPOSave : public QObject {
    Q_OBJECT

private slots:
    void numbering_data()
    {
        QTest::addColumn<int>("numbering");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("series"); // ponumnew before: "year offset,number" or none
        QTest::addColumn<QString>("expected"); // "Y" stands for the server's year
        // Only the Server numbering row expects the clerk stored as EmployeeID; UserID holds the
        // clerk in every row.
        QTest::addColumn<bool>("employeeStored");
        // Server numbering takes the highest all-digit PO number plus one: "41" gives 42, while
        // "ABC-900" and "Y-00041" are not all digits.
        QTest::newRow("New: above the highest number in digits")
            << int(Numbering::Server) << "New" << QVariant() << "42" << true;
        QTest::newRow("typed") << int(Numbering::Typed) << "PO-77" << QVariant() << "PO-77" << false;
        // KOVA continues the series row for the server's year: a row at 41 yields Y-00042,
        // whatever number the window showed.
        QTest::newRow("KOVA at 41 this year")
            << int(Numbering::Kova) << "Y-00042" << QVariant("0,41") << "Y-00042" << false;
        QTest::newRow("KOVA whatever the window showed")
            << int(Numbering::Kova) << "Y-00007" << QVariant("0,41") << "Y-00042" << false;
        // A series row from the year before (offset -1) restarts the count at 1, and so does a
        // missing row.
        QTest::newRow("KOVA of an older year starts again")
            << int(Numbering::Kova) << "New" << QVariant("-1,41") << "Y-00001" << false;
        QTest::newRow("KOVA without a series row") << int(Numbering::Kova) << "New" << QVariant() << "Y-00001" << false;
        // With the series at 40, the next number, Y-00041, is already held by record 9, so the
        // save moves on to Y-00042.
        QTest::newRow("KOVA passes a number some order holds")
            << int(Numbering::Kova) << "New" << QVariant("0,40") << "Y-00042" << false;
    }
    void numbering()
    {
        QFETCH(int, numbering);
        QFETCH(QString, shown);
        QFETCH(QVariant, series);
        QFETCH(QString, expected);
        QFETCH(bool, employeeStored);
        auto t = store();
        db::Database& db = *t.db;
        const QString year = QString::number(serverYear(db));
        // Orders already there: numbers in digits and others.
        fixtures::purchaseOrder(db, 7, QStringLiteral("41"), QStringLiteral("101"), QStringLiteral("19"), {});
        // With records 7, 8 and 9 present, the new order must take record 10.
        fixtures::purchaseOrder(db, 8, QStringLiteral("ABC-900"), QStringLiteral("101"), QStringLiteral("19"), {});
        fixtures::purchaseOrder(db, 9, year + QStringLiteral("-00041"), QStringLiteral("101"), QStringLiteral("19"),
                                {});
        // The series row is stored under the server's year plus the offset, e.g. "-1,41" becomes
        // last year's row numbered 41.
        if (series.isValid()) {
            const QStringList parts = series.toString().split(QLatin1Char(','));
            db.exec(QStringLiteral("INSERT INTO ponumnew (POYear, PONumber) VALUES (?, ?)"),
                    {year.toInt() + parts[0].toInt(), parts[1].toInt()});
        }
        // "Y" in both strings becomes the server's year.
        shown.replace(QLatin1String("Y"), year);
        expected.replace(QLatin1String("Y"), year);

        const SaveResult r = savePurchaseOrder(db, request(SaveKind::New, Numbering(numbering), shown));
        QCOMPARE(int(r.outcome), int(SaveOutcome::Saved));
        QCOMPARE(r.poNumber, expected);
        QCOMPARE(r.recordNumber, 10);
        const db::Row h = *db.selectOne(QStringLiteral("SELECT * FROM tbInvPOHeader WHERE RecordNumber = 10"));
        QCOMPARE(h.text(QStringLiteral("PONumber")), expected);
        QCOMPARE(h.text(QStringLiteral("OrderStatus")), QStringLiteral("U"));
        QCOMPARE(h.text(QStringLiteral("EmployeeID")), employeeStored ? QStringLiteral("CLERK01") : QString());
        QCOMPARE(h.text(QStringLiteral("UserID")), QStringLiteral("CLERK01"));
        QCOMPARE(h.money(QStringLiteral("FixedDiscount")), Money::fromDouble(50.75));
        QCOMPARE(h.money(QStringLiteral("TotalCost")), Money::fromDouble(107.5));
        // Every line carries the header's PO number, a sequence number from 1 in row order, and
        // status U.
        QCOMPARE(column(db, QStringLiteral("SELECT PONumber || ':' || SequenceNumber || ':' || ItemID || ':' || "
                                           "OrderStatus FROM tbInvPODetails WHERE RecordNumber = 10 "
                                           "ORDER BY SequenceNumber")),
                 QStringList({expected + ":1:10001:U", expected + ":2:10002:U"}));
        QCOMPARE(column(db, QStringLiteral("SELECT PONumber FROM tbInvPOFree WHERE PORecordNumber = 10")),
                 QStringList{expected});
        // The "New" placeholder is never stored as a number.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPOHeader WHERE PONumber = 'New'")).toInt(), 0);
        if (numbering == int(Numbering::Kova)) {
            // After a KOVA save, the single series row, formatted as year-number padded to five
            // digits, spells the number just given, so the next save continues from it.
            const QString stored =
                QStringLiteral("%1-%2")
                    .arg(db.scalar(QStringLiteral("SELECT POYear FROM ponumnew")).toString())
                    .arg(db.scalar(QStringLiteral("SELECT PONumber FROM ponumnew")).toInt(), 5, 10, QLatin1Char('0'));
            QCOMPARE(stored, expected);
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ponumnew")).toInt(), 1);
        }
    }

    // A typed number another order holds is refused and nothing is written.
    void typedNumberTaken()
    {
        auto t = store();
        fixtures::purchaseOrder(*t.db, 3, QStringLiteral("PO-77"), QStringLiteral("101"), QStringLiteral("19"), {});
        const QStringList before = testsupport::snapshot(*t.db, OrderTables);
        const SaveResult r = savePurchaseOrder(*t.db, request(SaveKind::New, Numbering::Typed, QStringLiteral("PO-77")));
        // A taken number is reported as an outcome, not thrown.
        QCOMPARE(int(r.outcome), int(SaveOutcome::NumberUsed));
        QCOMPARE(testsupport::snapshot(*t.db, OrderTables), before);
    }

    // An edit stores exactly the lines counted that hold a code, numbered
    // in row order, and the free goods with a description.
    void edit()
    {
        auto t = store();
        db::Database& db = *t.db;
        fixtures::purchaseOrder(db, 5, QStringLiteral("PO-5"), QStringLiteral("101"), QStringLiteral("19"),
                                {orderLine("10001", "U"), orderLine("10002", "U"), orderLine("10003", "U")});
        db.exec(QStringLiteral("INSERT INTO tbInvPOFree (PORecordNumber, ItemID, Qty, PONumber, TotalCost) "
                               "VALUES (5, '10009', 1, 'PO-5', 3)"));
        POSaveRequest r = request(SaveKind::Edit, Numbering::Server, QStringLiteral("PO-5"), 5);
        // Of these four rows, only 10003 (mark "*") and 10004 (marker "+") are stored. 10001 has
        // neither, and the row marked "*" has no code. The two kept rows take sequence numbers 1
        // and 2, and the old lines are gone.
        r.lines = {line("10003", 1, 12, "", "*"), line("10001", 5, 50, "", ""), line("", 0, 0, "", "*"),
                   line("10004", 2, 7, "+", "")};
        // The free-goods line without a description is dropped, and the old 10009 row is replaced,
        // leaving only 10003.
        r.free = {free("10003", "GAUZE TAB", 2, 5), free("10005", "", 9, 9)};
        const SaveResult result = savePurchaseOrder(db, r);
        QCOMPARE(int(result.outcome), int(SaveOutcome::Saved));
        QCOMPARE(column(db, QStringLiteral("SELECT SequenceNumber || ':' || ItemID || ':' || PONumber || ':' || "
                                           "OrderStatus FROM tbInvPODetails WHERE RecordNumber = 5 "
                                           "ORDER BY SequenceNumber")),
                 QStringList({"1:10003:PO-5:U", "2:10004:PO-5:U"}));
        QCOMPARE(column(db, QStringLiteral("SELECT ItemID FROM tbInvPOFree WHERE PORecordNumber = 5")),
                 QStringList{"10003"});
        const db::Row h = *db.selectOne(QStringLiteral("SELECT * FROM tbInvPOHeader WHERE RecordNumber = 5"));
        // The edit keeps the order's PO number and stores the request's fixed discount.
        QCOMPARE(h.text(QStringLiteral("PONumber")), QStringLiteral("PO-5"));
        QCOMPARE(h.money(QStringLiteral("FixedDiscount")), Money::fromDouble(50.75));
    }

    void editRefused_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("lineStatus");
        QTest::newRow("processed") << "P" << "P";
        QTest::newRow("cancelled") << "C" << "C";
        QTest::newRow("a line served by a pending report") << "U" << "X";
        QTest::newRow("a line received") << "U" << "P";
        QTest::newRow("a line back-ordered") << "U" << "B";
        QTest::newRow("a line cancelled") << "U" << "C";
    }
    void editRefused()
    {
        QFETCH(QString, header);
        QFETCH(QString, lineStatus);
        auto t = store();
        fixtures::purchaseOrder(*t.db, 5, QStringLiteral("PO-5"), QStringLiteral("101"), QStringLiteral("19"),
                                {orderLine("10001", "U"), orderLine("10002", qPrintable(lineStatus))},
                                false, {{QStringLiteral("OrderStatus"), header}});
        const QStringList before = testsupport::snapshot(*t.db, OrderTables);
        // An order no longer open is refused before its fields are looked at;
        // a line no longer open, within the save. Either way the user reads
        // the same words and nothing is written.
        QString told;
        // Each path records the words the user would read. An outcome other than NotOpen fails the
        // comparison inside the try.
        try {
            const SaveResult r =
                savePurchaseOrder(*t.db, request(SaveKind::Edit, Numbering::Server, QStringLiteral("PO-5"), 5));
            QCOMPARE(int(r.outcome), int(SaveOutcome::NotOpen));
            told = POHeaders.postedMessage;
        } catch (const app::Refusal& refused) {
            told = refused.description();
        }
        QCOMPARE(told, QStringLiteral("P.O. can not be saved because it has been processed."));
        QCOMPARE(testsupport::snapshot(*t.db, OrderTables), before);
    }

    // A re-order deletes nothing; the old order's back orders of the items
    // saved take its record number, once.
    void reOrder()
    {
        auto t = store();
        db::Database& db = *t.db;
        fixtures::purchaseOrder(db, 2, QStringLiteral("PO-2"), QStringLiteral("101"), QStringLiteral("19"),
                                {orderLine("10001", "B"), orderLine("10002", "B"), orderLine("10003", "P")}, false,
                                {{QStringLiteral("OrderStatus"), QStringLiteral("B")}});
        db.exec(QStringLiteral("INSERT INTO tbInvPOFree (PORecordNumber, ItemID, Qty, PONumber, TotalCost) "
                               "VALUES (2, '10009', 1, 'PO-2', 3)"));
        POSaveRequest r = request(SaveKind::ReOrder, Numbering::Server, QStringLiteral("New"), 2);
        // Both lines are picked, 10001 by mark and 10003 by marker, but only 10001's old line is
        // back-ordered.
        r.lines = {line("10001", 1, 50, "", "*"), line("10003", 1, 12, "+")};
        const SaveResult first = savePurchaseOrder(db, r);
        QCOMPARE(int(first.outcome), int(SaveOutcome::Saved));
        QCOMPARE(first.recordNumber, 3);
        // Only the back-ordered 10001 line is stamped with the new record 3. 10002 was not in the
        // request, and 10003 had been processed, so neither gets a re-order number. The old order
        // keeps all its lines and its free goods.
        QCOMPARE(column(db, QStringLiteral("SELECT ItemID || ':' || OrderStatus || ':' || COALESCE(RePONumber, 0) "
                                           "FROM tbInvPODetails WHERE RecordNumber = 2 ORDER BY SequenceNumber")),
                 QStringList({"10001:B:3", "10002:B:0", "10003:P:0"}));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPOFree WHERE PORecordNumber = 2")).toInt(), 1);
        // The new order holds both request lines, including 10003.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = 3")).toInt(), 2);

        // A second re-order of the same back order is refused whole.
        const QStringList before = testsupport::snapshot(db, OrderTables.mid(0, 3));
        // This repeats 10001, already re-ordered, next to 10002, which is still open to re-order.
        // The whole save is refused, so 10002 is not stamped either.
        r.lines = {line("10002", 1, 2.5, "", "*"), line("10001", 1, 50, "", "*")};
        QCOMPARE(int(savePurchaseOrder(db, r).outcome), int(SaveOutcome::ReOrderTaken));
        QCOMPARE(testsupport::snapshot(db, OrderTables.mid(0, 3)), before);
    }

    // A statement failing halfway leaves every table as it was.
    void failureLeavesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::newRow("new order, a line") << int(SaveKind::New) << "tbInvPODetails" << "INSERT";
        QTest::newRow("new order, the free goods") << int(SaveKind::New) << "tbInvPOFree" << "INSERT";
        QTest::newRow("edit, a line") << int(SaveKind::Edit) << "tbInvPODetails" << "INSERT";
        QTest::newRow("edit, the free goods") << int(SaveKind::Edit) << "tbInvPOFree" << "INSERT";
        QTest::newRow("re-order, the stamp") << int(SaveKind::ReOrder) << "tbInvPODetails" << "UPDATE";
    }
    void failureLeavesNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, event);
        auto t = store();
        db::Database& db = *t.db;
        // A re-order needs a back-ordered line to stamp, so that kind gets status B; the others
        // get an open line.
        fixtures::purchaseOrder(db, 5, QStringLiteral("PO-5"), QStringLiteral("101"), QStringLiteral("19"),
                                {orderLine("10001", kind == int(SaveKind::ReOrder) ? "B" : "U")});
        db.exec(QStringLiteral("INSERT INTO tbInvPOFree (PORecordNumber, ItemID, Qty, PONumber, TotalCost) "
                               "VALUES (5, '10009', 1, 'PO-5', 3)"));
        // KOVA numbering makes a new order also write ponumnew, which the snapshot covers, so the
        // series row must roll back too. A record of 5 names the existing order for an edit or a
        // re-order.
        POSaveRequest r = request(SaveKind(kind), Numbering::Kova, QStringLiteral("PO-5"), kind == 0 ? 0 : 5);
        const QStringList before = testsupport::snapshot(db, OrderTables);
        // From here on, the named kind of statement on the given table fails, so the save throws
        // db::Error partway through.
        testsupport::failWrites(db, table, event);
        QVERIFY_THROWS_EXCEPTION(db::Error, savePurchaseOrder(db, r));
        // Writes are allowed again before the snapshot is compared.
        testsupport::stopFailing(db, table);
        QCOMPARE(testsupport::snapshot(db, OrderTables), before);
    }

    // What a column cannot hold is refused before anything is written, in
    // words that name the box, on both engines alike (the server would say
    // "value too long", the embedded file would keep it whole, and a
    // packing of 2.5 would be cut to 2).
    void whatCannotBeStoredIsRefusedByName_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        // One character over the remarks limit of 50.
        const QString long51 = QString(51, QLatin1Char('R'));
        QTest::newRow("remarks over 50") << "remarks" << long51 << "Remarks may hold at most 50 characters...";
        QTest::newRow("footer over 254") << "footer" << QString(255, QLatin1Char('F'))
                                         << "Footer may hold at most 254 characters...";
        QTest::newRow("requisitioner over 20") << "requisitioner" << QString(21, QLatin1Char('E'))
                                               << "Requisitioner may hold at most 20 characters...";
        // A NUL inside otherwise short remarks is refused in its own words.
        QTest::newRow("a NUL in the remarks") << "remarks" << QStringLiteral("A") + QChar(0) + QStringLiteral("B")
                                              << "Remarks holds a NUL character, which cannot be stored...";
        // With Typed numbering, a number of blanks counts as no number at all.
        QTest::newRow("a typed number of blanks") << "number" << "   " << "Please enter P.O. #";
        QTest::newRow("a fractional packing") << "packing" << "2.5"
                                              << "Packing of line 2 must be a whole number from 1 to 2,147,483,647...";
        QTest::newRow("a packing of none") << "packing" << "0"
                                           << "Packing of line 2 must be a whole number from 1 to 2,147,483,647...";
        QTest::newRow("a free goods code over 20") << "free" << QString(21, QLatin1Char('9'))
                                                   << "Code of free goods line 1 may hold at most 20 characters...";
    }
    void whatCannotBeStoredIsRefusedByName()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        auto t = store();
        db::Database& db = *t.db;
        POSaveRequest r = request(SaveKind::New, Numbering::Typed, QStringLiteral("PO-9"));
        if (field == QLatin1String("remarks"))
            r.header.remarks = value;
        else if (field == QLatin1String("footer"))
            r.header.footer = value;
        else if (field == QLatin1String("requisitioner"))
            r.header.requisitioner = value;
        else if (field == QLatin1String("number"))
            r.header.poNumber = value;
        else if (field == QLatin1String("packing"))
            r.lines[1].packing = value.toDouble();
        else
            r.free[0].code = value;
        const QStringList before = testsupport::snapshot(db, OrderTables);
        QString said;
        try {
            savePurchaseOrder(db, r);
        } catch (const app::Refusal& e) {
            said = e.description();
        }
        // said stays empty if no Refusal was thrown, so a save that went through fails here.
        QCOMPARE(said, refusal);
        QCOMPARE(testsupport::snapshot(db, OrderTables), before);
    }

    // Eight stations save new orders at the same moment, each on its own
    // connection: every order gets its own record and PO number.
    void parallelSavers_data()
    {
        QTest::addColumn<int>("numbering");
        QTest::newRow("New") << int(Numbering::Server);
        QTest::newRow("KOVA") << int(Numbering::Kova);
    }
    void parallelSavers()
    {
        QFETCH(int, numbering);
        auto t = store();
        // 8 stations × 3 rounds = 24 orders.
        const int stations = 8;
        const int rounds = 3;
        // A start barrier: each station opens its own connection, counts itself, and spins until
        // all have, so the saves begin together.
        std::atomic<int> ready{0};
        QStringList failures;
        QMutex lock;
        std::vector<std::thread> threads;
        for (int s = 0; s < stations; ++s)
            threads.emplace_back([&] {
                try {
                    auto db = db::Database::open(t.spec);
                    ++ready;
                    while (ready < stations)
                        std::this_thread::yield();
                    for (int i = 0; i < rounds; ++i)
                        savePurchaseOrder(*db, request(SaveKind::New, Numbering(numbering), QStringLiteral("New")));
                } catch (const std::exception& e) {
                    // The failure list is shared by all threads, so it is appended only under the
                    // mutex.
                    QMutexLocker l(&lock);
                    failures << QString::fromUtf8(e.what());
                    // A failing station still counts itself ready, so one whose open throws does
                    // not leave the others spinning forever.
                    ++ready;
                }
            });
        for (std::thread& th : threads)
            th.join();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        const QStringList records = column(*t.db, QStringLiteral("SELECT RecordNumber FROM tbInvPOHeader"));
        const QStringList numbers = column(*t.db, QStringLiteral("SELECT PONumber FROM tbInvPOHeader"));
        QCOMPARE(records.size(), stations * rounds);
        // Set sizes of 24 show that no record number and no PO number was handed out twice.
        QCOMPARE(QSet<QString>(records.begin(), records.end()).size(), stations * rounds);
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), stations * rounds);
        // Each request carries two lines, so 2 × 24 = 48 detail rows.
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails")).toInt(), 2 * stations * rounds);
    }

    // Two stations save new orders under one typed number at once: one is
    // saved, the other told the number is used.
    void typedNumberRace()
    {
        auto t = store();
        std::atomic<int> saved{0};
        std::atomic<int> used{0};
        // In each of 5 rounds, both stations save under the same number T-round; the station index
        // is unused.
        const QStringList failed = testsupport::twoStations(t.spec, 5, [&](int, int round, db::Database& db) {
            const SaveResult r = savePurchaseOrder(
                db, request(SaveKind::New, Numbering::Typed, QStringLiteral("T-%1").arg(round)));
            // Each call counts once, either as saved or as refused for a used number.
            ++(r.outcome == SaveOutcome::Saved ? saved : used);
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
        // One save per round wins and one is refused, so each count is 5. Only the 5 winners
        // stored their 2 lines each, giving 10 detail rows.
        QCOMPARE(saved.load(), 5);
        QCOMPARE(used.load(), 5);
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails")).toInt(), 10);
    }

    void cancel_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QStringList>("after");
        // An open order is cancelled whole.
        QTest::newRow("open") << "U" << QStringList{"U", "U"} << true << QStringList{"C", "C"};
        // Received lines stay P, while back-ordered and open lines become C.
        QTest::newRow("back-ordered, received lines kept")
            << "B" << QStringList{"P", "B", "U"} << true << QStringList{"P", "C", "C"};
        // A processed order, a cancelled order, or one with a line served by a pending report is
        // refused and left as it was.
        QTest::newRow("processed") << "P" << QStringList{"P"} << false << QStringList{"P"};
        QTest::newRow("cancelled") << "C" << QStringList{"C"} << false << QStringList{"C"};
        QTest::newRow("a line served by a pending report")
            << "U" << QStringList{"U", "X"} << false << QStringList{"U", "X"};
    }
    void cancel()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, lines);
        QFETCH(bool, cancelled);
        QFETCH(QStringList, after);
        auto t = store();
        QList<fixtures::OrderLine> order;
        for (const QString& status : lines)
            order << orderLine("10001", qPrintable(status));
        fixtures::purchaseOrder(*t.db, 5, QStringLiteral("PO-5"), QStringLiteral("101"), QStringLiteral("19"), order,
                                false, {{QStringLiteral("OrderStatus"), header}});
        // Another order under the same number text is never touched.
        fixtures::purchaseOrder(*t.db, 6, QStringLiteral("New"), QStringLiteral("101"), QStringLiteral("19"),
                                {orderLine("10001", "U")});
        // The outcome is Cancelled exactly when the row expects it.
        QCOMPARE(cancelPurchaseOrder(*t.db, 5) == CancelOutcome::Cancelled, cancelled);
        // A refused cancel leaves the header status as it was.
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT OrderStatus FROM tbInvPOHeader WHERE RecordNumber = 5")).toString(),
                 cancelled ? QStringLiteral("C") : header);
        QCOMPARE(column(*t.db, QStringLiteral("SELECT OrderStatus FROM tbInvPODetails WHERE RecordNumber = 5 "
                                              "ORDER BY SequenceNumber")),
                 after);
        QCOMPARE(column(*t.db, QStringLiteral("SELECT OrderStatus FROM tbInvPODetails WHERE RecordNumber = 6")),
                 QStringList{"U"});
    }

    // Two stations cancel one order at once: it is cancelled once.
    void cancelTwice()
    {
        auto t = store();
        // Records 10 to 14, one order per round.
        for (int round = 0; round < 5; ++round)
            fixtures::purchaseOrder(*t.db, 10 + round, QStringLiteral("PO-%1").arg(round), QStringLiteral("101"),
                                    QStringLiteral("19"), {orderLine("10001", "U")});
        std::atomic<int> cancelled{0};
        // In each round, both stations cancel the same order, and only one may see Cancelled, so
        // five rounds give five.
        const QStringList failed = testsupport::twoStations(t.spec, 5, [&](int, int round, db::Database& db) {
            if (cancelPurchaseOrder(db, 10 + round) == CancelOutcome::Cancelled)
                ++cancelled;
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
        QCOMPARE(cancelled.load(), 5);
    }
};

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestPOSave)
#include "tst_po_save.moc"
