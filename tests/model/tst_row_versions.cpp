// Two workstations never silently overwrite each other: every kind of
// record and document, opened at station A, saved or deleted at station B,
// then saved at A.
#include "ModelFixture.h"
#include "Subjects.h"

#include "app/ErrorHandling.h"
#include "app/shared/for_order_list.h"
#include "items/items_procedures.h"
#include "model/ReceivingDocuments.h"
#include "model/RowVersions.h"
#include "model/clsItemClass.h"
#include "model/clsSupplier.h"
#include "movements/StockMovements.h"
#include "purchasing/po_save.h"
#include "purchasing/purchasing_procedures.h"
#include "receiving/ReceivingSave.h"
#include "receiving/clsPurchaseOrder.h"
#include "receiving_docs/ReceivingPosting.h"
#include "receiving_docs/req_payment_procedures.h"
#include "reference/code_records.h"
#include "reference/frmBuildTerms.h"
#include "requisitions/requisition_picker.h"
#include "requisitions/requisition_procedures.h"
#include "support/DatabaseFaults.h"
#include "support/OrderFixtures.h"
#include "support/ReceivingFixtures.h"
#include "support/TwoStations.h"
#include "transfers/TransferDocument.h"
#include "transfers/TransferPosting.h"
#include "transfers/return_procedures.h"

#include <QTest>
#include <functional>
#include <memory>

using modeltest::Session;

namespace {

// What a station holds of the record or document it opened.
class Opened {
public:
    // A virtual destructor lets a unique_ptr<Opened> delete whichever holder the kind's open
    // created.
    virtual ~Opened() = default;
    // Changes it to carry `mark` and saves it.
    virtual void save(const QString& mark) = 0;
};

// One kind as the scenes use it: a stored one to open, how a station opens
// it, what mark is stored, and how another station deletes it.
struct Kind {
    // Stores the one record or document that both stations then work on, through the shared
    // session connection.
    std::function<void(db::Database&)> seed;
    // Reads the stored record at the given station and keeps whatever version that station's later
    // save must present.
    std::function<std::unique_ptr<Opened>(db::Database&)> open;
    // Reads back the column the saves write, so a scene can see whose save survived.
    std::function<QString(db::Database&)> storedMark;
    // Deletes the stored record the way another station's list would, through that station's
    // connection.
    std::function<void(db::Database&)> remove;
    // Counts the table's rows, so a refused save is shown to neither add nor remove one.
    std::function<int(db::Database&)> rows;
    // Chooses the wording of the refusal messages. document() switches it to Document.
    model::RowKind rowKind = model::RowKind::Record;
    // Whether what a station opened stays open after its save (an object),
    // so that a second save follows its own version; a window that goes
    // back to its list opens the record again.
    bool staysOpen = true;
    // Documents: who the refusal names as the last saver, where the header
    // keeps it, what a save of a posted one is told, and the posting's claim
    // of the header.
    QString savedBy;
    // Left empty, with post unset, for records. A kind without post gets no "posted meanwhile"
    // row.
    QString postedMessage;
    // Marks the stored document as posted from another station, by the conditional update that
    // document() builds.
    std::function<void(db::Database&)> post;
};

// Returns the first column of the first row as text. A NULL or missing result gives an empty
// string through QVariant::toString.
QString text(db::Database& db, const QString& sql)
{
    return db.scalar(sql).toString();
}

// Same as text(), as an int. Counts are its only use here.
int number(db::Database& db, const QString& sql)
{
    return db.scalar(sql).toInt();
}

// A master-record object: loads code 1 and saves its name.
Kind recordObject(const QString& cls)
{
    // Each lambda captures the class name by value, so the Kind keeps working after the loop in
    // kinds() moves on.
    Kind k;
    k.seed = [cls](db::Database& db) { modeltest::seedTwoRows(db, modeltest::subject(cls, &db)); };
    k.open = [cls](db::Database& db) -> std::unique_ptr<Opened> {
        // The holder keeps the same loaded subject across saves. A second save therefore goes
        // through the same object, with whatever version its first update left in it.
        struct Object : Opened {
            modeltest::Subject x;
            explicit Object(modeltest::Subject s) : x(std::move(s)) {}
            void save(const QString& mark) override
            {
                x.setName(mark);
                x.update();
            }
        };
        auto o = std::make_unique<Object>(modeltest::subject(cls, &db));
        // Every scene depends on code "1" existing, so a missing row stops the whole run instead
        // of failing one row.
        if (!o->x.load(QStringLiteral("1")))
            qFatal("%s 1 not found", qPrintable(cls));
        return o;
    };
    k.storedMark = [cls](db::Database& db) {
        return modeltest::storedName(db, modeltest::subject(cls, &db), QStringLiteral("1"));
    };
    k.remove = [cls](db::Database& db) {
        const modeltest::Subject s = modeltest::subject(cls, &db);
        // The key is bound as 1 or "1" to match the subject's key column type, so the delete finds
        // the seeded row.
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(s.table, s.keyColumn),
                {s.integerKey ? QVariant(1) : QVariant(QStringLiteral("1"))});
    };
    k.rows = [cls](db::Database& db) {
        return number(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(modeltest::subject(cls, &db).table));
    };
    return k;
}

// The item at a location as its window saves it: the mark is its GL code.
Kind itemAtLocation()
{
    Kind k;
    k.seed = [](db::Database& db) {
        // The master row for item "1" must exist for the location row to describe it. The location
        // row starts with GL code "S".
        fixtures::insert(db, QStringLiteral("tbInvMaster"), {{"ItemID", "1"}, {"ItemName", "ALPHA"}});
        fixtures::insert(db, QStringLiteral("tbInvent"), {{"LocationID", "19"}, {"ItemID", "1"}, {"GLCode", "S"}});
    };
    k.open = [](db::Database& db) -> std::unique_ptr<Opened> {
        // The holder keeps only the item's keys and the version read at open. Each save writes the
        // GL code, as user "CLERK01", against that version.
        struct Shown : Opened {
            db::Database& db;
            items::ItemAtLocation item;
            explicit Shown(db::Database& d) : db(d) {}
            void save(const QString& mark) override
            {
                item.glCode = mark;
                items::saveItemAtLocation(db, item, QStringLiteral("CLERK01"));
            }
        };
        auto o = std::make_unique<Shown>(db);
        o->item.locationId = QStringLiteral("19");
        o->item.itemId = QStringLiteral("1");
        o->item.loaded = items::ItemAtLocation::Loaded{
            db.scalar(QStringLiteral("SELECT RowVersion FROM tbInvent WHERE ItemID = '1'")).toLongLong(), {}, {}};
        return o;
    };
    k.storedMark = [](db::Database& db) { return text(db, QStringLiteral("SELECT GLCode FROM tbInvent WHERE ItemID = '1'")); };
    // Deletes only the location row, so the master row for item "1" stays, and the row count
    // measured on tbInvent drops by one.
    k.remove = [](db::Database& db) { db.exec(QStringLiteral("DELETE FROM tbInvent WHERE ItemID = '1'")); };
    k.rows = [](db::Database& db) { return number(db, QStringLiteral("SELECT COUNT(*) FROM tbInvent")); };
    k.staysOpen = false; // its window goes back to its list
    return k;
}

// Terms of payment as their window saves them.
Kind terms()
{
    Kind k;
    k.seed = [](db::Database& db) {
        fixtures::insert(db, QStringLiteral("tbInvTerms"), {{"TermsID", 1}, {"Terms", "NET 30"}, {"NoDays", 30}});
    };
    k.open = [](db::Database& db) -> std::unique_ptr<Opened> {
        struct Shown : Opened {
            db::Database& db;
            qint64 version;
            // The version is read once at open and never replaced after a save. A second save
            // would present the stale version, which is why staysOpen is false.
            Shown(db::Database& d, qint64 v) : db(d), version(v) {}
            // Every save writes terms 1 with the mark as its text, 30 days and "A", against the
            // version read at open.
            void save(const QString& mark) override { reference::saveTerms(db, 1, mark, 30, QStringLiteral("A"), version); }
        };
        return std::make_unique<Shown>(
            db, db.scalar(QStringLiteral("SELECT RowVersion FROM tbInvTerms WHERE TermsID = 1")).toLongLong());
    };
    k.storedMark = [](db::Database& db) { return text(db, QStringLiteral("SELECT Terms FROM tbInvTerms WHERE TermsID = 1")); };
    k.remove = [](db::Database& db) { db.exec(QStringLiteral("DELETE FROM tbInvTerms WHERE TermsID = 1")); };
    k.rows = [](db::Database& db) { return number(db, QStringLiteral("SELECT COUNT(*) FROM tbInvTerms")); };
    k.staysOpen = false;
    return k;
}

// One kind of document as its entry saves it: the save (a new document when
// `record` is 0) carrying `mark` in one header column, returning the record
// number and the header's version, and the delete of its list.
struct DocumentSave {
    QString table;
    QString markColumn;
    // The save returns the record number and the header's new version. Record 0 means a new
    // document.
    std::function<std::pair<qint64, qint64>(db::Database&, qint64 record, qint64 version, const QString& mark)> save;
    std::function<void(db::Database&, qint64 record)> remove;
    // Supplies the posted message and the SQL condition that marks a header still pending, which
    // document() uses to build its claim.
    model::DocumentTable claimed;
    // Empty unless the refusal is expected to name a last saver.
    QString savedBy = {};
};

Kind document(const DocumentSave& d)
{
    Kind k;
    // The seed's record number lives in a shared_ptr. Every copy of this Kind's lambdas, including
    // copies taken by kinds().value(), reads the number the seed wrote.
    auto record = std::make_shared<qint64>(0);
    k.seed = [d, record](db::Database& db) {
        // Two locations, supplier 1 and item A1 kept at both are enough for any of the document
        // saves below to succeed.
        fixtures::addLocation(db, QStringLiteral("10"), QStringLiteral("WAREHOUSE"));
        fixtures::addLocation(db, QStringLiteral("19"), QStringLiteral("MAIN PHARMACY"));
        fixtures::addSupplier(db, QStringLiteral("1"), QStringLiteral("ACME"));
        fixtures::addItem(db, QStringLiteral("A1"));
        for (const char* location : {"10", "19"})
            fixtures::keepAt(db, QLatin1String(location), QStringLiteral("A1"));
        *record = d.save(db, 0, 0, QStringLiteral("SEED")).first;
    };
    k.open = [d, record](db::Database& db) -> std::unique_ptr<Opened> {
        // Each save replaces version with the one the save returned, so a second save from the
        // same entry presents its own first save's version.
        struct Entry : Opened {
            db::Database& db;
            DocumentSave d;
            qint64 record, version;
            Entry(db::Database& c, DocumentSave s, qint64 r, qint64 v) : db(c), d(std::move(s)), record(r), version(v) {}
            void save(const QString& mark) override { version = d.save(db, record, version, mark).second; }
        };
        // The version read here is what this station's first save will present.
        const qint64 version =
            db.scalar(QStringLiteral("SELECT RowVersion FROM %1 WHERE RecordNumber = ?").arg(d.table), {*record})
                .toLongLong();
        return std::make_unique<Entry>(db, d, *record, version);
    };
    k.storedMark = [d, record](db::Database& db) {
        return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE RecordNumber = ?").arg(d.markColumn, d.table),
                         {*record})
            .toString();
    };
    k.remove = [d, record](db::Database& db) { d.remove(db, *record); };
    k.rows = [d](db::Database& db) { return number(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.table)); };
    k.rowKind = model::RowKind::Document;
    k.savedBy = d.savedBy;
    k.postedMessage = d.claimed.postedMessage;
    // Simulates another station's posting. Example for the request for payment: "UPDATE
    // tbInvReqPaymentHeader SET Status = 'P', RowVersion = RowVersion + 1 WHERE RecordNumber = ?
    // AND Status IS NULL". The version is raised, and a header that is no longer pending is left
    // alone.
    const QString claim =
        QStringLiteral("UPDATE %1 SET %2, RowVersion = RowVersion + 1 WHERE RecordNumber = ? AND %3")
            .arg(d.table,
                 d.table == QLatin1String("tbInvPOHeader") ? QStringLiteral("OrderStatus = 'P'")
                                                            : QStringLiteral("Status = 'P'"),
                 d.claimed.pending);
    // The claim is built once, and the record number is read when post runs, after the seed has
    // set it.
    k.post = [claim, record](db::Database& db) { db.exec(claim, {*record}); };
    return k;
}

// A fixed moment keeps every saved date the same from run to run.
const QDateTime Moment(QDate(2026, 3, 9), QTime(8, 30));

DocumentSave transfer()
{
    // The mark goes into TransNum. The transfer moves 5 of A1 at cost 1 from location 10 to 19,
    // the two locations the seed created.
    return {QStringLiteral("tbInvWithdrawHeader"), QStringLiteral("TransNum"),
            [](db::Database& db, qint64 record, qint64 version, const QString& mark) {
                transfers::TransferHeader h;
                h.recordNumber = record;
                h.rowVersion = version;
                h.transNum = mark;
                h.transDate = Moment;
                h.locationId = QStringLiteral("10");
                h.targetLocationId = QStringLiteral("19");
                transfers::TransferLine l;
                l.itemId = QStringLiteral("A1");
                l.quantity = 5;
                l.unitCost = 1;
                const transfers::SavedTransfer saved = transfers::saveTransfer(db, h, {l}, {});
                return std::pair{saved.recordNumber, saved.rowVersion};
            },
            [](db::Database& db, qint64 record) { transfers::deleteTransfer(db, record); }, transfers::TransferHeaders};
}

DocumentSave receivingReport()
{
    // Receiving reports carry the mark in Remarks and are claimed through
    // model::ReceivingReportHeaders.
    return {QStringLiteral("tbInvRRHeader"), QStringLiteral("Remarks"),
            [](db::Database& db, qint64 record, qint64 version, const QString& mark) {
                receiving::ReceivingHeader h;
                h.recordNumber = record;
                h.rowVersion = version;
                h.locationId = QStringLiteral("19");
                h.supplierId = QStringLiteral("1");
                h.transDate = Moment;
                h.transNum = QStringLiteral("OR-7781");
                h.remarks = mark;
                h.purchaseType = 1;
                receiving::ReceivingLine l;
                l.itemId = QStringLiteral("A1");
                l.packing = 1;
                l.quantity = 5;
                l.listCost = l.netCost = 1;
                l.totalCost = 5;
                const receiving::SavedReport saved = receiving::saveReceivingReport(db, h, {l});
                return std::pair{saved.recordNumber, saved.rowVersion};
            },
            [](db::Database& db, qint64 record) { receiving_docs::deleteDocument(db, record); },
            model::ReceivingReportHeaders};
}

DocumentSave returnToSupplier()
{
    // Returns share the header table tbInvRRHeader with receiving reports and are told apart here
    // by the model::ReturnHeaders claim.
    return {QStringLiteral("tbInvRRHeader"), QStringLiteral("Remarks"),
            [](db::Database& db, qint64 record, qint64 version, const QString& mark) {
                transfers::ReturnDocument d;
                d.recordNumber = record;
                d.rowVersion = version;
                d.locationId = QStringLiteral("19");
                d.supplierId = QStringLiteral("1");
                d.transDate = Moment;
                d.documentNumber = QStringLiteral("CM-1");
                d.remarks = mark;
                transfers::ReturnLine l;
                l.itemId = QStringLiteral("A1");
                l.quantity = 1;
                l.unitCost = 1;
                l.total = Money::fromUnits(1);
                const transfers::SavedReturn saved = transfers::SaveReturn(db, d, {l});
                return std::pair{saved.recordNumber, saved.rowVersion};
            },
            [](db::Database& db, qint64 record) { receiving_docs::deleteDocument(db, record); }, model::ReturnHeaders};
}

DocumentSave purchaseOrder()
{
    return {QStringLiteral("tbInvPOHeader"), QStringLiteral("Remarks"),
            [](db::Database& db, qint64 record, qint64 version, const QString& mark) {
                purchasing::POSaveRequest r;
                // A positive record edits the seeded order, and 0 creates it, matching
                // document()'s seed call.
                r.kind = record > 0 ? purchasing::SaveKind::Edit : purchasing::SaveKind::New;
                r.recordNumber = record;
                r.rowVersion = version;
                r.header.poNumber = QStringLiteral("PO-1");
                r.header.supplierId = QStringLiteral("1");
                r.header.orderDate = Moment;
                r.header.locationId = QStringLiteral("19");
                r.header.remarks = mark;
                r.header.userId = QStringLiteral("PURCHASER2");
                purchasing::POLine l;
                l.marker = QStringLiteral("+");
                l.itemId = QStringLiteral("A1");
                l.packing = 1;
                l.units = 5;
                l.cost = Money::fromUnits(1);
                r.lines = {l};
                const purchasing::SaveResult saved = purchasing::savePurchaseOrder(db, r);
                // Any outcome other than Saved is raised as an exception, so failureOf reports a
                // failure instead of the test using its record number.
                if (saved.outcome != purchasing::SaveOutcome::Saved)
                    throw std::runtime_error("order not saved");
                return std::pair{saved.recordNumber, saved.rowVersion};
            },
            [](db::Database& db, qint64 record) { purchasing::deletePurchaseOrder(db, record); },
            purchasing::POHeaders, QStringLiteral("PURCHASER2")};
}

DocumentSave requestForPayment()
{
    // Requests for payment carry the mark in Payee and are saved with no lines.
    return {QStringLiteral("tbInvReqPaymentHeader"), QStringLiteral("Payee"),
            [](db::Database& db, qint64 record, qint64 version, const QString& mark) {
                receiving_docs::RequestHeader h;
                h.recordNumber = record;
                h.rowVersion = version;
                h.payee = mark;
                h.supplierId = QStringLiteral("1");
                h.datePrepared = h.dueDate = Moment.date();
                const qint64 saved = receiving_docs::saveRequestPayment(db, h, {}, QStringLiteral("CLERK01"));
                // The save returns only the record number, so the entry is handed version 0. That
                // is why kinds() marks this kind as not staying open.
                return std::pair{saved, qint64(0)};
            },
            [](db::Database& db, qint64 record) { receiving_docs::deleteRequestPayment(db, record); },
            model::DocumentTable{QStringLiteral("tbInvReqPaymentHeader"), QStringLiteral("Status IS NULL"),
                                 QStringLiteral("This document has already been posted.")}};
}

QMap<QString, Kind> kinds()
{
    // QMap orders the kinds by name, so the data rows come out alphabetically. Each call builds
    // fresh Kinds, each with its own shared record number.
    QMap<QString, Kind> all;
    for (const QString& cls : modeltest::savingClasses())
        all.insert(cls, recordObject(cls));
    all.insert(QStringLiteral("item at a location"), itemAtLocation());
    all.insert(QStringLiteral("terms"), terms());
    all.insert(QStringLiteral("stock transfer"), document(transfer()));
    all.insert(QStringLiteral("receiving report"), document(receivingReport()));
    all.insert(QStringLiteral("return to supplier"), document(returnToSupplier()));
    all.insert(QStringLiteral("purchase order"), document(purchaseOrder()));
    Kind request = document(requestForPayment());
    request.staysOpen = false; // its entry closes after a save
    all.insert(QStringLiteral("request for payment"), request);
    return all;
}

// What the save failed with, as the window shows it; "" when it went through.
QString failureOf(const std::function<void()>& save)
{
    // Any exception is turned into the text that app::describeException gives, so scenes compare
    // what a user would be told. An empty string means the save went through.
    try {
        save();
        return {};
    } catch (...) {
        return app::describeException(std::current_exception());
    }
}

// ChangedElsewhere saves at B first. DeletedElsewhere deletes at B. PostedElsewhere posts at B.
// SavedTwiceAlone saves twice at A with nobody else involved.
enum class Scene { ChangedElsewhere, DeletedElsewhere, PostedElsewhere, SavedTwiceAlone };

// A row of cases per name, the name in the column.
void rowPerName(const char* column, const QStringList& names)
{
    // Each name becomes both the row's title and its single column value.
    QTest::addColumn<QString>(column);
    for (const QString& name : names)
        QTest::newRow(name.toUtf8().constData()) << name;
}

// A save of a new record that takes the table's next code; returns the code
// the caller then holds.
struct NewRecord {
    // The table is snapshotted afterwards to compare a disturbed save with an undisturbed one.
    QString table;
    std::function<QString(db::Database&)> save;
};

// Works for any reference record type with ActiveConnection, Code, Description and Update(). It
// returns Code as it stands after Update(), so it returns whatever code the save gave the record.
template <class Record>
NewRecord newCodeRecord(const QString& table, const QString& code)
{
    return {table, [code](db::Database& db) {
                Record r;
                r.ActiveConnection = &db;
                r.Code = code; // as its window gives a new record
                r.Description = QStringLiteral("GAMMA");
                r.Update();
                return r.Code;
            }};
}

QMap<QString, NewRecord> newRecords()
{
    QMap<QString, NewRecord> all;
    for (const QString& cls : modeltest::savingClasses())
        all.insert(cls, {modeltest::subject(cls).table, [cls](db::Database& db) {
                             modeltest::Subject x = modeltest::subject(cls, &db);
                             // Marks the subject new, so update() takes a new code instead of
                             // writing over code 1.
                             x.markNew();
                             x.setName(QStringLiteral("GAMMA"));
                             x.update();
                             return x.code();
                         }});
    all.insert(QStringLiteral("terms"), {QStringLiteral("tbInvTerms"), [](db::Database& db) {
                                             // Record 0 with no version makes saveTerms create the
                                             // terms. The new TermsID it returns becomes the code
                                             // string.
                                             return QString::number(reference::saveTerms(
                                                 db, 0, QStringLiteral("NET 45"), 45, QStringLiteral("A"), std::nullopt));
                                         }});
    all.insert(QStringLiteral("location type"),
               newCodeRecord<reference::clsLocationType>(QStringLiteral("tbInvLocationType"), QStringLiteral("0")));
    all.insert(QStringLiteral("business type"),
               newCodeRecord<reference::clsBusinessType>(QStringLiteral("tbInvBusinessType"), QStringLiteral("0")));
    all.insert(QStringLiteral("division"),
               newCodeRecord<reference::clsDivision>(QStringLiteral("tbInvDivision"), QStringLiteral("New")));
    return all;
}

// Item 1 of supplier 2, kept at location 19, as a window opened it.
void seedItemOfSupplierTwo(db::Database& db)
{
    // Item 1 starts with supplier 2. Supplier 3 exists so the supplier changes have somewhere
    // valid to move it.
    fixtures::addSupplier(db, QStringLiteral("2"), QStringLiteral("TWO"));
    fixtures::addSupplier(db, QStringLiteral("3"), QStringLiteral("THREE"));
    fixtures::addItem(db, QStringLiteral("1"), {{"ItemName", "ALPHA"}, {"SupplierID", "2"}});
    // The location row starts with AveConsumption 99 and GL code "S", so the recompute and the
    // receipt have a value to change.
    fixtures::keepAt(db, QStringLiteral("19"), QStringLiteral("1"), {{"AveConsumption", 99.0}, {"GLCode", "S"}});
}

// What another workstation changes under a window that the window also
// writes back.
struct ChangeUnderneath {
    std::function<std::unique_ptr<Opened>(db::Database&)> open;
    std::function<void(db::Database&)> change;
    // Read through the session connection before and after the change, to show the change took
    // place and then survived A's save.
    QString stored; // the column the change writes, as SQL
};

std::unique_ptr<Opened> productOpened(db::Database& db)
{
    struct Product : Opened {
        modeltest::Subject x;
        explicit Product(modeltest::Subject s) : x(std::move(s)) {}
        void save(const QString& mark) override
        {
            x.setName(mark);
            x.update();
        }
    };
    // Item 1 is loaded through its master-record subject, the same way recordObject opens other
    // classes.
    auto o = std::make_unique<Product>(modeltest::subject(QStringLiteral("clsItemMaster"), &db));
    if (!o->x.load(QStringLiteral("1")))
        qFatal("item 1 not found");
    return o;
}

QMap<QString, ChangeUnderneath> changesUnderneath()
{
    // Reuses the item-at-location opener, so the window under test presents the version read
    // before the change.
    const Kind atLocation = itemAtLocation();
    const QString supplier = QStringLiteral("SELECT SupplierID FROM tbInvMaster WHERE ItemID = '1'");
    return {
        {QStringLiteral("the requisition picker's change of supplier, under the product"),
         {productOpened, [](db::Database& db) { requisitions::changeItemSupplier(db, QStringLiteral("1"), QStringLiteral("3")); },
          supplier}},
        {QStringLiteral("the product list's change of supplier, under the product"),
         {productOpened, [](db::Database& db) { items::changeItemsSupplier(db, {QStringLiteral("1")}, QStringLiteral("3")); },
          supplier}},
        {QStringLiteral("the for-order recompute, under the item at the location"),
         {atLocation.open, [](db::Database& db) { requisitions::recomputeForOrder(db, QStringLiteral("19"), false); },
          QStringLiteral("SELECT AveConsumption FROM tbInvent WHERE ItemID = '1'")}},
        {QStringLiteral("a receipt of ADS stock, under the item at the location"),
         {atLocation.open,
          [](db::Database& db) {
              // An ADS receipt of 4 units of item 1 at location 19, posted and committed in its
              // own transaction, as the change at B.
              movements::Movement m;
              m.code = QStringLiteral("PU");
              m.locationId = QStringLiteral("19");
              m.moment = Moment;
              m.refNum = QStringLiteral("OR-1");
              movements::Line ads;
              ads.itemId = QStringLiteral("1");
              ads.quantity = 4;
              ads.ads = true;
              m.lines = {ads};
              db::Transaction tx(db);
              movements::post(db, m);
              tx.commit();
          },
          QStringLiteral("SELECT ADSStock FROM tbInvent WHERE ItemID = '1'")}},
    };
}

// An order as the receiving object holds it: loaded with its supplier,
// terms and lines in hand.
struct HeldOrder : Opened {
    // The held order is the receiving object's own state; its save writes Notes and calls Update.
    receiving::clsPurchaseOrder order;
    explicit HeldOrder(db::Database& db)
    {
        order.ActiveConnection = &db;
        // Loads order PO-1 at location 19 and aborts the run if it is missing, since every row of
        // that test opens it.
        if (!order.LoadPurchaseOrder(QStringLiteral("PO-1"), QStringLiteral("19")))
            qFatal("order PO-1 not found");
        // Supplier, terms and lines are read here, before the rows are deleted, so the save works
        // from values already held.
        order.Supplier();
        order.Terms();
        order.Orders();
    }
    void save(const QString& mark) override
    {
        order.Notes = mark;
        order.Update();
    }
};

void seedOrder(db::Database& db)
{
    // Items A1 and B1, kept at location 19, back the two lines of order 7. The order line test
    // deletes B1's line.
    for (const char* item : {"A1", "B1"}) {
        fixtures::addItem(db, QLatin1String(item));
        fixtures::keepAt(db, QStringLiteral("19"), QLatin1String(item));
    }
    fixtures::purchaseOrder(db, 7, QStringLiteral("PO-1"), QStringLiteral("1"), QStringLiteral("19"),
                            {{QStringLiteral("A1"), 10, 1}, {QStringLiteral("B1"), 5, 2}}, false,
                            {{QStringLiteral("CancelDate"), db::toDb(Moment)},
                             {QStringLiteral("RIVDate"), db::toDb(Moment)},
                             {QStringLiteral("TermsID"), 3},
                             {QStringLiteral("InvoiceNumber"), QStringLiteral("SI-1")}});
}

} // namespace

// Registers Scene so it can be a data column.
Q_DECLARE_METATYPE(Scene)

class TestRowVersions : public QObject {
    Q_OBJECT

private slots:
    // Every kind gets saved-meanwhile and deleted-meanwhile rows. Only documents, which have post,
    // get a posted row, and only kinds whose holder follows its own version get saved-twice-alone.
    // For example, terms gets just the first two.
    void secondSaverIsToldAndFirstSaversWorkStays_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Scene>("scene");
        const QMap<QString, Kind> all = kinds();
        for (auto it = all.begin(); it != all.end(); ++it) {
            const QByteArray name = it.key().toUtf8();
            QTest::addRow("%s: saved meanwhile", name.constData()) << it.key() << Scene::ChangedElsewhere;
            QTest::addRow("%s: deleted meanwhile", name.constData()) << it.key() << Scene::DeletedElsewhere;
            if (it->post)
                QTest::addRow("%s: posted meanwhile", name.constData()) << it.key() << Scene::PostedElsewhere;
            if (it->staysOpen)
                QTest::addRow("%s: saved twice alone", name.constData()) << it.key() << Scene::SavedTwiceAlone;
        }
    }
    void secondSaverIsToldAndFirstSaversWorkStays()
    {
        QFETCH(QString, kind);
        QFETCH(Scene, scene);
        Session s;
        const Kind k = kinds().value(kind);
        k.seed(s.db());
        // The two stations are separate connections to the session's database, so their versions
        // and transactions are independent.
        testsupport::StationPair stations(s.t.spec);
        db::Database& a = *stations.a;
        db::Database& b = *stations.b;

        // A opens before anything else happens, so it holds the seeded version.
        const std::unique_ptr<Opened> atA = k.open(a);
        // The count is taken on the session connection after seeding, as the baseline for the
        // refused save.
        const int rowsBefore = k.rows(s.db());
        switch (scene) {
        case Scene::ChangedElsewhere: {
            // B opens the record fresh and saves "B", which raises the stored version past the one
            // A holds.
            k.open(b)->save(QStringLiteral("B"));
            // A's save presents the stale version and is refused. The message names the record or
            // document, and the last saver for kinds that set savedBy.
            QCOMPARE(failureOf([&] { atA->save(QStringLiteral("A")); }),
                     model::changedElsewhereMessage(k.rowKind, k.savedBy));
            // B's mark is still stored and no row was added, so the refused save wrote nothing.
            QCOMPARE(k.storedMark(s.db()), QStringLiteral("B"));
            QCOMPARE(k.rows(s.db()), rowsBefore);
            break;
        }
        case Scene::DeletedElsewhere:
            k.remove(b);
            // The refusal must say the row is gone, not that it changed.
            QCOMPARE(failureOf([&] { atA->save(QStringLiteral("A")); }), model::deletedElsewhereMessage(k.rowKind));
            QCOMPARE(k.rows(s.db()), rowsBefore - 1); // never saved again as a new one
            break;
        case Scene::PostedElsewhere:
            // Told before any field is checked: this mark fits no column.
            k.post(b);
            QCOMPARE(failureOf([&] { atA->save(QString(300, QLatin1Char('A'))); }), k.postedMessage);
            // Posting changes only the status and version, so "SEED" still being stored shows that
            // A's refused save wrote nothing.
            QCOMPARE(k.storedMark(s.db()), QStringLiteral("SEED"));
            break;
        case Scene::SavedTwiceAlone:
            // Both saves come from the same holder. The second passes only because the holder took
            // its version from the first save.
            QCOMPARE(failureOf([&] { atA->save(QStringLiteral("A1")); }), QString());
            QCOMPARE(failureOf([&] { atA->save(QStringLiteral("A2")); }), QString());
            QCOMPARE(k.storedMark(s.db()), QStringLiteral("A2"));
            QCOMPARE(k.rows(s.db()), rowsBefore);
            break;
        }
    }

    // A change of a column that a window also writes back raises the row's
    // version: the window opened before it is refused, and the change stays.
    void aChangeMadeElsewhereIsNeverUndoneByAWindowOpenedBefore_data()
    {
        // The rows are the keys of changesUnderneath(), one per change.
        rowPerName("change", changesUnderneath().keys());
    }
    void aChangeMadeElsewhereIsNeverUndoneByAWindowOpenedBefore()
    {
        QFETCH(QString, change);
        Session s;
        const ChangeUnderneath c = changesUnderneath().value(change);
        seedItemOfSupplierTwo(s.db());
        testsupport::StationPair stations(s.t.spec);
        const std::unique_ptr<Opened> atA = c.open(*stations.a);
        // Read on the session connection, with A's window already holding the older version.
        const QString before = text(s.db(), c.stored);
        c.change(*stations.b);
        const QString changed = text(s.db(), c.stored);
        // The check that the change really altered the column prints the new value if it fails.
        QVERIFY2(changed != before, qPrintable(changed));
        // The window's save is refused with the record wording and no saver named, and the column
        // keeps B's value.
        QCOMPARE(failureOf([&] { atA->save(QStringLiteral("A")); }),
                 model::changedElsewhereMessage(model::RowKind::Record));
        QCOMPARE(text(s.db(), c.stored), changed);
    }

    // A save that finds no row to update is refused, never reported as
    // saved, and writes nothing.
    void anUpdateThatFindsNoRowIsRefused_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("message");
        QTest::newRow("terms not read from their row, deleted meanwhile")
            << "terms" << model::deletedElsewhereMessage(model::RowKind::Record);
        QTest::newRow("a purchase order deleted meanwhile")
            << "order" << model::deletedElsewhereMessage(model::RowKind::Document);
        QTest::newRow("a purchase order's line removed meanwhile")
            << "order line" << model::deletedElsewhereMessage(model::RowKind::Document);
    }
    void anUpdateThatFindsNoRowIsRefused()
    {
        QFETCH(QString, save);
        QFETCH(QString, message);
        Session s;
        // These three tables are snapshotted before and after, so a refused save that wrote
        // anywhere among them would show.
        const QStringList tables{QStringLiteral("tbInvTerms"), QStringLiteral("tbInvPOHeader"),
                                 QStringLiteral("tbInvPODetails")};
        fixtures::insert(s.db(), QStringLiteral("tbInvTerms"), {{"TermsID", 1}, {"Terms", "NET 30"}, {"NoDays", 30}});
        seedOrder(s.db());
        std::unique_ptr<Opened> opened;
        // The terms row is deleted before the save, and the save passes no version. The refusal
        // then has to come from the update finding no row.
        if (save == QLatin1String("terms")) {
            s.db().exec(QStringLiteral("DELETE FROM tbInvTerms"));
        } else {
            // The order is opened first, with its lines in hand, and then either its header or its
            // B1 line is deleted underneath it.
            opened = std::make_unique<HeldOrder>(s.db());
            s.db().exec(save == QLatin1String("order")
                            ? QStringLiteral("DELETE FROM tbInvPOHeader")
                            : QStringLiteral("DELETE FROM tbInvPODetails WHERE ItemID = 'B1'"));
        }
        const QStringList before = testsupport::snapshot(s.db(), tables);
        QCOMPARE(failureOf([&] {
                     if (opened)
                         opened->save(QStringLiteral("CHANGED"));
                     else
                         reference::saveTerms(s.db(), 1, QStringLiteral("CHANGED"), 45, QStringLiteral("A"), std::nullopt);
                 }),
                 message);
        // Nothing in terms, order headers or order lines differs from the snapshot taken before
        // the refused save.
        QCOMPARE(testsupport::snapshot(s.db(), tables), before);
    }

    // The server aborts a save of a new record once, after it took its code:
    // the save runs again from the caller's values and stores what a save
    // left alone stores, under the same code.
    void aSaveRunAgainAfterACollisionStoresWhatAnUndisturbedSaveStores_data()
    {
        rowPerName("record", newRecords().keys());
    }
    void aSaveRunAgainAfterACollisionStoresWhatAnUndisturbedSaveStores()
    {
        QFETCH(QString, record);
        const NewRecord r = newRecords().value(record);
        QString undisturbedCode;
        QStringList undisturbed;
        {
            // A first session records what an undisturbed save stores. Its scope ends before the
            // second session starts from a fresh database.
            Session s;
            if (s.db().engine() == db::Engine::SQLite)
                QSKIP("SQLite's write transaction holds the whole database: no collision aborts it half-way");
            undisturbedCode = r.save(s.db());
            undisturbed = testsupport::snapshot(s.db(), {r.table});
        }
        Session s;
        // Aborts the first INSERT into the record's table once, after the save has taken its code.
        testsupport::OneCollision collision(s.db(), r.table, QStringLiteral("INSERT"));
        QString code;
        QCOMPARE(failureOf([&] { code = r.save(s.db()); }), QString());
        // The same code as the undisturbed save, exactly one rerun, and an identical table show
        // that the rerun started from the caller's values.
        QCOMPARE(code, undisturbedCode);
        QCOMPARE(collision.reruns(), qint64(1));
        QCOMPARE(testsupport::snapshot(s.db(), {r.table}), undisturbed);
    }

    // The item class "007" is written, the server aborts the save, and
    // another workstation deletes "007" before the save runs again: the run
    // again looks the code up afresh. A class typed as "007" then goes to
    // the class 7; one read from the row "007" is refused, never written
    // into the class 7.
    void anItemClassDeletedBetweenTwoRunsOfItsSave_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("held");    // "" when refused
        QTest::addColumn<QString>("nameOf7"); // afterwards
        QTest::newRow("typed as 007") << false << "7" << "VACCINES";
        QTest::newRow("read from its row 007") << true << "" << "SEVEN";
    }
    void anItemClassDeletedBetweenTwoRunsOfItsSave()
    {
        QFETCH(bool, loaded);
        QFETCH(QString, held);
        Session s;
        if (s.db().engine() == db::Engine::SQLite)
            QSKIP("SQLite's write transaction holds the whole database: no collision aborts it half-way");
        const QString Table = QStringLiteral("tbInvClassification");
        // Both "7" and "007" exist, so a rerun that reads the code as the number 7 finds a
        // different row than the one named "007".
        fixtures::insert(s.db(), Table, {{"ItemClassificationID", "7"}, {"ItemClassificationName", "SEVEN"}});
        fixtures::insert(s.db(), Table, {{"ItemClassificationID", "007"}, {"ItemClassificationName", "ZERO SEVEN"}});
        model::clsItemClass cls;
        cls.ActiveConnection = &s.db();
        // In the loaded row, the class comes from row "007". In the typed row, "007" is only set
        // as the code below.
        if (loaded)
            QVERIFY(cls.LoadItemClass(QStringLiteral("007")));
        cls.Code = QStringLiteral("007");
        cls.Description = QStringLiteral("VACCINES");
        const std::unique_ptr<db::Database> other = s.t.openAnother();
        // Aborts the first UPDATE of the classification table once. Before the rerun, another
        // connection deletes row "007".
        testsupport::OneCollision collision(s.db(), Table, QStringLiteral("UPDATE"), [&] {
            other->exec(QStringLiteral("DELETE FROM tbInvClassification WHERE ItemClassificationID = '007'"));
        });
        const QString failure = failureOf([&] { cls.Update(); });
        QCOMPARE(collision.reruns(), qint64(1));
        // The typed class ends up holding code "7" and renames class 7 to VACCINES. The loaded
        // class is refused as deleted elsewhere, and class 7 keeps SEVEN.
        QCOMPARE(failure, held.isEmpty() ? model::deletedElsewhereMessage(model::RowKind::Record) : QString());
        if (!held.isEmpty())
            QCOMPARE(cls.Code, held);
        QTEST(text(s.db(), QStringLiteral("SELECT ItemClassificationName FROM tbInvClassification "
                                          "WHERE ItemClassificationID = '7'")),
              "nameOf7");
        // Only "7" remains in either case: "007" was deleted, and no rerun inserted a row.
        QCOMPARE(s.count(Table), 1);
    }

    // A save waiting on another workstation's lock gives up in time with
    // the message, and writes nothing.
    void lockWaitEndsWithTheMessage()
    {
        Session s;
        fixtures::insert(s.db(), QStringLiteral("tbInvSupplier"), {{"SupplierID", "1"}, {"SupplierName", "ACME"}});
        testsupport::StationPair stations(s.t.spec);
        // A's lock wait is set, so the save gives up while B still holds the row.
        stations.a->setLockWait(300);
        model::clsSupplier supplier;
        supplier.ActiveConnection = stations.a.get();
        QVERIFY(supplier.LoadSupplier(QStringLiteral("1")));
        supplier.SupplierName = QStringLiteral("CHANGED AT A");
        {
            // Station B is in the middle of saving the same supplier.
            db::Transaction holding(*stations.b);
            // B's update inside its open transaction keeps the supplier row locked until this
            // block ends.
            stations.b->exec(QStringLiteral("UPDATE tbInvSupplier SET Address1 = 'B' WHERE SupplierID = '1'"));
            QCOMPARE(failureOf([&] { supplier.Update(); }),
                     QStringLiteral("Another workstation is saving the same data. Nothing was saved; try again."));
            // After the refusal, A's connection has no transaction left open that could hold locks
            // or half a save.
            QVERIFY(!stations.a->inTransaction());
        }
        // B's update and A's refused save both left the name alone, so it still reads ACME.
        QCOMPARE(text(s.db(), QStringLiteral("SELECT SupplierName FROM tbInvSupplier")), QStringLiteral("ACME"));
        // Once B is done, A's save goes through.
        QCOMPARE(failureOf([&] { supplier.Update(); }), QString());
        QCOMPARE(text(s.db(), QStringLiteral("SELECT SupplierName FROM tbInvSupplier")), QStringLiteral("CHANGED AT A"));
    }
};

// Runs the test object under Qt's default test application.
QTEST_MAIN(TestRowVersions)
#include "tst_row_versions.moc"
