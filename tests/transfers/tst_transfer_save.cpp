// Saving a transfer: its number in every numbering mode, its lines and
// conversion tags replaced as a whole, corrections taking back no more than
// was issued, the answered request marked, all in one transaction that
// fully happens or leaves nothing, also with eight stations at once.
#include "TransferScene.h"

#include "app/ErrorHandling.h"
#include "model/RowVersions.h"
#include "support/DatabaseFaults.h"

#include <barrier>
#include <thread>

using namespace transfertest;
using transfers::TransferLine;

namespace {

// Tables a save may write. Snapshots of them taken before and after a refused or failing save must
// match, which shows that nothing was half-written.
const QStringList Written{QStringLiteral("tbInvWithdrawHeader"),  QStringLiteral("tbInvWithdrawDetails"),
                          QStringLiteral("tbinvWDItemTransfer"),  QStringLiteral("tbInvWDKitItemTransfer"),
                          QStringLiteral("tbInvLocation"),        QStringLiteral("tbInvCounter"),
                          QStringLiteral("tbInvWithDrawRequest")};

// A1 converts into its pieces C1 at the pharmacy; K1 is a kit.
void prepare(Scene& s)
{
    s.item(QStringLiteral("A1"), Warehouse, 100, {{"Packing", 10}});
    // The pharmacy's A1 row carries TransCode C1, and the item tag later records C1 as
    // ReceivingItem.
    s.item(QStringLiteral("A1"), Pharmacy, 0, {}, {{"TransCode", QStringLiteral("C1")}});
    s.item(QStringLiteral("C1"), Pharmacy, 0);
    // K1's KitID makes it a kit. Its tag goes to tbInvWDKitItemTransfer with no receiving item,
    // shown as '-'.
    s.item(QStringLiteral("K1"), Warehouse, 10, {{"KitID", QStringLiteral("7")}});
}

// A line with unit cost 2 and either its item tag or, for a kit, its kit tag set. The save writes
// a tag row for each tagged line.
TransferLine tagged(const QString& item, double quantity, bool kit = false)
{
    TransferLine l = line(item, quantity, 2);
    (kit ? l.transferKit : l.transfer) = true;
    return l;
}

// Runs the save and returns the text of the app::Refusal it throws, or an empty string when it
// returns normally. Any other exception passes through to the test.
QString refusalOf(const std::function<void()>& save)
{
    try {
        save();
    } catch (const app::Refusal& r) {
        return r.description();
    }
    return {};
}

} // namespace

class TestTransferSave : public QObject {
    Q_OBJECT

private slots:
    // Columns: the number typed in the header, whether the site counts per location, whether
    // numberLast is set in the save context, the TransNum expected in storage, and the expected
    // WDCounter.
    void aDocumentIsNumberedAsTheSiteNumbersThem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("perLocation");
        QTest::addColumn<bool>("numberLast");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("counter"); // the warehouse's WDCounter after the save
        // The warehouse counted 4 transfers; "CW-000007" was stored by another route.
        QTest::newRow("typed") << "T-100" << false << false << "T-100" << 4;
        // 'New' asks for a generated number. The highest stored with prefix CW- is CW-000007, so
        // the next is CW-000008, and per-prefix counting leaves the location counter at 4.
        QTest::newRow("New: after the highest of the prefix") << "New" << false << false << "CW-000008" << 4;
        // Setting numberLast yields the same number here.
        QTest::newRow("New, number last") << "New" << false << true << "CW-000008" << 4;
        // Per-location counting steps WDCounter from 4 to 5 even for a typed number.
        QTest::newRow("typed, counted per location") << "T-100" << true << false << "T-100" << 5;
        // The counter alone would give 5, but CW-000007 already exists. The number follows the
        // prefix to CW-000008, and WDCounter is raised to 8 so it stays ahead.
        QTest::newRow("New, counted per location: kept ahead of the prefix") << "New" << true << false << "CW-000008"
                                                                             << 8;
    }
    void aDocumentIsNumberedAsTheSiteNumbersThem()
    {
        QFETCH(QString, typed);
        QFETCH(bool, perLocation);
        QFETCH(bool, numberLast);
        QFETCH(QString, stored);
        QFETCH(int, counter);
        Scene s({{QStringLiteral("isWDPerLocation"), perLocation ? 1 : 0}});
        prepare(s);
        // The warehouse starts at 4 before the other route stores CW-000007.
        s.db().exec(QStringLiteral("UPDATE tbInvLocation SET WDCounter = 4 WHERE LocationID = ?"), {Warehouse});
        // CW-000007 is stored and posted without going through the counter being tested.
        s.posted(header(Warehouse, Pharmacy, QStringLiteral("CW-000007")), {line(QStringLiteral("A1"), 1)});
        if (perLocation) // that save stepped the counter too
            s.db().exec(QStringLiteral("UPDATE tbInvLocation SET WDCounter = 4 WHERE LocationID = ?"), {Warehouse});

        // The Scene helper supplies the context for the chosen counting mode; numberLast is then
        // set per data row.
        transfers::SaveContext c = Scene::saving(perLocation);
        c.numberLast = numberLast;
        const transfers::SavedTransfer saved =
            s.save(header(Warehouse, Pharmacy, typed), {line(QStringLiteral("A1"), 2)}, c);

        // The returned number, the stored header and the counter must all agree with the expected
        // row.
        QCOMPARE(saved.transNum, stored);
        QCOMPARE(s.value(QStringLiteral("SELECT TransNum FROM tbInvWithdrawHeader WHERE RecordNumber = ?"),
                         {saved.recordNumber})
                     .toString(),
                 stored);
        QCOMPARE(s.number(QStringLiteral("SELECT WDCounter FROM tbInvLocation WHERE LocationID = ?"), {Warehouse}),
                 double(counter));
        // The placeholder 'New' must never reach storage.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE TransNum = 'New'")), 0.0);
    }

    void linesAreStoredAsTheyMoveWithTheirTags()
    {
        Scene s;
        prepare(s);
        // An untagged line with its own cost of 2.5, not for retail, marked as ADS, and with a
        // dated expiry.
        TransferLine plain = line(QStringLiteral("A1"), 3, 2.5);
        plain.forRetail = false;
        plain.ads = true;
        plain.expiry = QDate(2027, 5, 31);
        TransferLine today = tagged(QStringLiteral("A1"), 2);
        today.expiry = Now.date();
        // Four lines go in: plain, today's tagged A1, a tagged kit K1 and an empty row. Three rows
        // must come out, in RowID order.
        const qint64 n = s.save(header(Warehouse, Pharmacy, QStringLiteral("T-1")),
                                {plain, today, tagged(QStringLiteral("K1"), 1, true), line({}, 0)})
                             .recordNumber;

        // An expiry of today is kept; the empty row is no line.
        QCOMPARE(s.rows(QStringLiteral("SELECT ItemID, Quantity, UnitCost, ForRetail, isADS, isTrans, isTransKit "
                                       "FROM tbInvWithdrawDetails WHERE RecordNumber = ? ORDER BY RowID"),
                        {n}),
                 QStringLiteral("A1 3 2.5 N 1 0 0, A1 2 2 Y 0 1 0, K1 1 2 Y 0 0 1"));
        // Reading the document back must turn the stored dates into line expiries again.
        const std::optional<transfers::LoadedTransfer> loaded = transfers::loadTransfer(s.db(), n);
        QVERIFY(loaded);
        QCOMPARE(loaded->lines.size(), size_t(3));
        QCOMPARE(loaded->lines[0].expiry, QDate(2027, 5, 31));
        QCOMPARE(loaded->lines[1].expiry, Now.date());
        // The kit line was given no expiry and must load as an invalid QDate.
        QVERIFY(!loaded->lines[2].expiry.isValid());
        // No expiry is stored as 01/01/1900.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawDetails WHERE ExpiryDate = ?"),
                          {db::noExpiryDate()}),
                 1.0);
        // The loaded line carries the item's name as well as the detail row.
        QCOMPARE(loaded->lines[2].itemName, QStringLiteral("ITEM K1 TAB"));
        // No posting date chosen: none stored, not an empty text.
        QVERIFY(s.value(QStringLiteral("SELECT PostingDate FROM tbInvWithdrawHeader")).isNull());
        // The item tag names what the item becomes at the target; the kit's
        // items come from the kit.
        QCOMPARE(s.rows(QStringLiteral("SELECT SourceItem, ReceivingItem, QtyTransferred, SourceLocation, "
                                       "TargetLocation, UserID FROM tbinvWDItemTransfer")),
                 QStringLiteral("A1 C1 2 18 19 CLERK01"));
        QCOMPARE(s.rows(QStringLiteral("SELECT SourceItem, ReceivingItem, QtyTransferred FROM tbInvWDKitItemTransfer")),
                 QStringLiteral("K1 - 1"));
    }

    void aCorrectionTakesBackNoMoreThanWasIssued()
    {
        Scene s;
        prepare(s);
        // Issues 10 of A1 under T-9 from the warehouse to the pharmacy and posts it, so
        // corrections have something to take back.
        s.posted(header(Warehouse, Pharmacy, QStringLiteral("T-9")), {line(QStringLiteral("A1"), 10, 2)});
        // Saves a correction of T-9 (the header's fourth argument is true) with one A1 line. A
        // nonzero editing resaves that stored correction with its current RowVersion, and tag adds
        // the item tag. Returns the record number.
        const auto correction = [&](double quantity, qint64 editing = 0, bool tag = false) {
            transfers::TransferHeader h = header(Warehouse, Pharmacy, QStringLiteral("T-9"), true);
            h.recordNumber = editing;
            if (editing) // as the entry opens it
                h.rowVersion = s.value(QStringLiteral("SELECT RowVersion FROM tbInvWithdrawHeader WHERE RecordNumber = ?"),
                                       {editing})
                                   .toLongLong();
            return s.save(h, {tag ? tagged(QStringLiteral("A1"), quantity) : line(QStringLiteral("A1"), quantity, 2)})
                .recordNumber;
        };
        // First correction, tagged, of 6. Nothing has been taken back yet, so 6 of 10 is allowed.
        const qint64 first = correction(6, 0, true);
        // Stored negative; its tag carries the negative quantity too.
        QCOMPARE(s.rows(QStringLiteral("SELECT Quantity FROM tbInvWithdrawDetails WHERE RecordNumber = ?"), {first}),
                 QStringLiteral("-6"));
        QCOMPARE(s.rows(QStringLiteral("SELECT QtyTransferred FROM tbinvWDItemTransfer WHERE RecordNumber = ?"), {first}),
                 QStringLiteral("-6"));
        // 10 issued, 6 taken back by the first correction: 5 more is too much, 4 is not.
        QCOMPARE(refusalOf([&] { correction(5); }), QStringLiteral("Correction exceeds actual issued quantity! (A1)"));
        const qint64 second = correction(-4); // a line showing -4 is stored as -4 again
        // 10 issued, 6 + 4 taken back: the total now equals the issued quantity exactly.
        QCOMPARE(s.rows(QStringLiteral("SELECT Quantity FROM tbInvWithdrawDetails WHERE RecordNumber = ?"), {second}),
                 QStringLiteral("-4"));
        // Editing the first counts the others, not itself.
        QCOMPARE(correction(6, first), first);
        // Resaving the first at 7 would give 7 + 4 = 11 of 10, so it is refused.
        QCOMPARE(refusalOf([&] { correction(7, first); }), QStringLiteral("Correction exceeds actual issued quantity! (A1)"));
        // A correction of a number never issued from there takes back nothing.
        QCOMPARE(refusalOf([&] {
                     // T-404 was never issued, so the limit is 0 and even 1 is too much.
                     s.save(header(Warehouse, Pharmacy, QStringLiteral("T-404"), true), {line(QStringLiteral("A1"), 1)});
                 }),
                 QStringLiteral("Correction exceeds actual issued quantity! (A1)"));
    }

    void aResaveReplacesLinesAndTagsWhileThePostedStayAsTheyAre()
    {
        Scene s;
        prepare(s);
        transfers::TransferHeader h = header(Warehouse, Pharmacy, QStringLiteral("T-2"));
        const transfers::SavedTransfer first =
            s.save(h, {tagged(QStringLiteral("A1"), 2), tagged(QStringLiteral("K1"), 1, true)});
        // A resave needs the record number and the RowVersion that the first save returned.
        h.recordNumber = first.recordNumber;
        h.rowVersion = first.rowVersion;
        h.postingDate = Now;
        // The resave replaces both lines with one untagged A1 of 4, so both tag tables must end
        // empty.
        const transfers::SavedTransfer again = s.save(h, {line(QStringLiteral("A1"), 4)});
        QCOMPARE(again.recordNumber, h.recordNumber);
        // Later saves carry the current RowVersion, so the refusals below come from the posting or
        // the deletion.
        h.rowVersion = again.rowVersion;
        QCOMPARE(s.rows(QStringLiteral("SELECT ItemID, Quantity FROM tbInvWithdrawDetails")), QStringLiteral("A1 4"));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbinvWDItemTransfer")), 0.0);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvWDKitItemTransfer")), 0.0);
        // The PostingDate set on the resave is stored and reads back as Now.
        QCOMPARE(db::fromDb(s.value(QStringLiteral("SELECT PostingDate FROM tbInvWithdrawHeader"))), Now);

        // Posted by another station meanwhile: the save is refused and changes nothing.
        s.post(h.recordNumber);
        const QStringList before = testsupport::snapshot(s.db(), Written);
        QCOMPARE(refusalOf([&] { s.save(h, {line(QStringLiteral("A1"), 9)}); }),
                 QStringLiteral("This document has already been posted."));
        QCOMPARE(testsupport::snapshot(s.db(), Written), before);

        // Deleted meanwhile: refused, never saved again as a new document.
        transfers::TransferHeader gone = header(Warehouse, Pharmacy, QStringLiteral("T-3"));
        // T-3 gets a record number from a fresh save and is then deleted.
        gone.recordNumber = s.save(gone, {line(QStringLiteral("A1"), 1)}).recordNumber;
        QCOMPARE(transfers::deleteTransfer(s.db(), gone.recordNumber), transfers::Outcome::Done);
        const QStringList afterDelete = testsupport::snapshot(s.db(), Written);
        // The header still holds the deleted record number. The save must be refused with the
        // deleted-elsewhere text instead of inserting a new document.
        QCOMPARE(refusalOf([&] { s.save(gone, {line(QStringLiteral("A1"), 1)}); }),
                 model::deletedElsewhereMessage(model::RowKind::Document));
        QCOMPARE(testsupport::snapshot(s.db(), Written), afterDelete);
    }

    void aTypedNumberOfAPendingTransferIsRefused()
    {
        Scene s;
        prepare(s);
        // T-5 stays pending: it is saved but not posted.
        s.save(header(Warehouse, Pharmacy, QStringLiteral("T-5")), {line(QStringLiteral("A1"), 1)});
        QCOMPARE(refusalOf([&] {
                     // Typing the same number for a new document is refused, even to another
                     // target.
                     s.save(header(Warehouse, Emergency, QStringLiteral("T-5")), {line(QStringLiteral("A1"), 1)});
                 }),
                 QStringLiteral("Document number is still a pending record.  Please use the Edit button in Stock "
                                "Transfer Entry."));
        // Only the first header exists.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader")), 1.0);
    }

    void aNumberIsKeptAsTyped()
    {
        Scene s;
        prepare(s);
        // Quote, percent, underscore and backslash have meaning in SQL text and LIKE patterns, and
        // the rest are non-ASCII letters. The number must come back unchanged.
        const QString typed = QStringLiteral("O'BRIEN 50%_\\ Ñandú-Ω");
        const qint64 n = s.save(header(Warehouse, Pharmacy, typed), {line(QStringLiteral("A1"), 1)}).recordNumber;
        QCOMPARE(transfers::loadTransfer(s.db(), n)->header.transNum, typed);
        // Loading also gives the source location's name.
        QCOMPARE(transfers::loadTransfer(s.db(), n)->header.location, QStringLiteral("CENTRAL WAREHOUSE"));
    }

    void theAnsweredRequestIsMarkedWithTheSaveOrNotAtAll_data()
    {
        QTest::addColumn<QString>("failing"); // the table whose insert fails, "" for none
        QTest::newRow("saved") << QString();
        QTest::newRow("a line fails") << QStringLiteral("tbInvWithdrawDetails");
        QTest::newRow("a tag fails") << QStringLiteral("tbinvWDItemTransfer");
        QTest::newRow("the header fails") << QStringLiteral("tbInvWithdrawHeader");
    }
    void theAnsweredRequestIsMarkedWithTheSaveOrNotAtAll()
    {
        QFETCH(QString, failing);
        Scene s({{QStringLiteral("isWDPerLocation"), 1}});
        prepare(s);
        // Request RQ-1 from the warehouse to the pharmacy, already at status P.
        fixtures::addRequest(s.db(), {QStringLiteral("RQ-1"), Warehouse, Pharmacy, QStringLiteral("T-7"),
                                      Dated, false, QStringLiteral("P"), {}});
        // Makes inserts into the named table fail, so the save stops at that step.
        if (!failing.isEmpty())
            testsupport::failWrites(s.db(), failing, QStringLiteral("INSERT"));
        const QStringList before = testsupport::snapshot(s.db(), Written);

        transfers::SaveContext c = Scene::saving(true);
        c.requestNumber = QStringLiteral("RQ-1");
        bool saved = true;
        // A failing insert surfaces as db::Error. Any other exception fails the test.
        try {
            s.save(header(Warehouse, Pharmacy, QStringLiteral("New")), {tagged(QStringLiteral("A1"), 2)}, c);
        } catch (const db::Error&) {
            saved = false;
        }

        QCOMPARE(saved, failing.isEmpty());
        if (!saved) {
            // Whichever step fails, every written table, the request included, is as before,
            // counter and request marking alike.
            QCOMPARE(testsupport::snapshot(s.db(), Written), before);
            return;
        }
        // A processed request answered again takes the later user.
        QCOMPARE(s.rows(QStringLiteral("SELECT Status, ProcessBy FROM tbInvWithDrawRequest")),
                 QStringLiteral("P CLERK01"));
        // The request is stamped with a processing date as part of the save.
        QVERIFY(!s.value(QStringLiteral("SELECT ProcessDate FROM tbInvWithDrawRequest")).isNull());
    }

    void eightStationsSavingAtOnceGetNumbersOfTheirOwn_data()
    {
        QTest::addColumn<bool>("perLocation");
        QTest::newRow("counted per prefix") << false;
        QTest::newRow("counted per location") << true;
    }
    void eightStationsSavingAtOnceGetNumbersOfTheirOwn()
    {
        QFETCH(bool, perLocation);
        constexpr int Stations = 8;
        constexpr int Rounds = 3;
        Scene s({{QStringLiteral("isWDPerLocation"), perLocation ? 1 : 0}});
        prepare(s);
        // Each thread waits here every round, so all eight saves start together and contend for
        // the same numbers.
        std::barrier together(Stations);
        // One list per thread, so no thread writes into another's.
        QStringList failures[Stations];
        auto station = [&](int n) {
            try {
                // Each station uses its own connection, as a separate workstation would.
                const std::unique_ptr<db::Database> own = s.t.openAnother();
                for (int round = 0; round < Rounds; ++round) {
                    together.arrive_and_wait();
                    // Every save asks for 'New', so each number comes from the numbering under
                    // test.
                    transfers::saveTransfer(*own, header(Warehouse, Pharmacy, QStringLiteral("New")),
                                            {line(QStringLiteral("A1"), 1)}, Scene::saving(perLocation));
                }
            } catch (const std::exception& e) {
                failures[n] << QString::fromLocal8Bit(e.what());
                // A failing thread leaves the barrier, so the others are not left waiting for it.
                together.arrive_and_drop();
            }
        };
        std::vector<std::thread> threads;
        for (int n = 0; n < Stations; ++n)
            threads.emplace_back(station, n);
        for (std::thread& t : threads)
            t.join();
        // Failures are checked on the main thread after every thread has joined, because QVERIFY2
        // returns from this function.
        for (const QStringList& f : failures)
            QVERIFY2(f.isEmpty(), qPrintable(f.join(QLatin1Char('\n'))));

        // 8 stations × 3 rounds = 24 saves.
        const double saved = Stations * Rounds;
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(DISTINCT RecordNumber) FROM tbInvWithdrawHeader")), saved);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(DISTINCT TransNum) FROM tbInvWithdrawHeader")), saved);
        // 24 distinct numbers with the highest CW-000024 means none was skipped or given twice.
        QCOMPARE(s.value(QStringLiteral("SELECT MAX(TransNum) FROM tbInvWithdrawHeader")).toString(),
                 QStringLiteral("CW-0000%1").arg(int(saved)));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawDetails")), saved);
        // Per location, the counter must have stepped once per save, 24 in all.
        if (perLocation)
            QCOMPARE(s.number(QStringLiteral("SELECT WDCounter FROM tbInvLocation WHERE LocationID = ?"), {Warehouse}),
                     saved);
    }
};

QTEST_GUILESS_MAIN(TestTransferSave)
#include "tst_transfer_save.moc"
