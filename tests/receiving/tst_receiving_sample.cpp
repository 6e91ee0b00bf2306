// The receiving entry on the sample hospital, as the clerk uses it: opened
// by name and modal, as the receiving list opens it; a report of a type
// without order and reports against the sample's open orders taken, saved,
// opened again, a line deleted, saved again.
#include "OrderPickers.h"

#include "app/CurrentUser.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"
#include "tools/SampleData.h"

#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace rectest;

namespace {

// The clerk logged in on a new sample hospital.
struct Clerk {
    testsupport::TestDb t = testsupport::TestDb::fresh();
    app::clsCurrentUser user;
    testsupport::ScriptedPrompts prompts;

    Clerk()
    {
        sampledata::load(*t.db);
        if (!user.logIn(t.spec, QStringLiteral("CLERK01"), QStringLiteral("clerk")))
            qFatal("log-in failed");
        app::Session& s = app::session();
        s.reset();
        s.CurrentUser = &user;
        app::LoadHospitalInfo(*user.SQLConnection(), s);
        app::LoadUserRights(*user.SQLConnection(), s, QStringLiteral("CLERK01"));
        s.LocationAccess = app::LoadLocationAccess(*user.SQLConnection(), QStringLiteral("CLERK01"));
        app::LoadUserSettings(s);
        app::GetServerDate();
    }
    ~Clerk()
    {
        app::WindowRegistry::instance().clear();
        app::session().reset();
    }

    db::Database& db() { return *user.SQLConnection(); }

    // The entry opened as the receiving list opens it, the clerk's work
    // done in it while it is modal; its result code.
    int opening(qlonglong record, const std::function<void(QWidget*)>& clerk)
    {
        app::WindowRegistry& registry = app::WindowRegistry::instance();
        QWidget* w = registry.window(QStringLiteral("frmPurchaseRecording"));
        w->setProperty("ForPosting", record > 0);
        w->setProperty("RecordNumber", record);
        w->setProperty("PONumber", QStringLiteral("0"));
        QMetaObject::invokeMethod(w, "loadWindow");
        prompts.dialogs.enqueue([clerk](QDialog* d) {
            showActive(d);
            clerk(d);
            return d->result();
        });
        app::session().RefreshDocumentList = false;
        return registry.show(QStringLiteral("frmPurchaseRecording"), app::WindowRegistry::OpenMode::Modal);
    }

    qint64 recordOf(const QString& invoice)
    {
        return db().scalar(QStringLiteral("SELECT RecordNumber FROM tbInvRRHeader WHERE TransNum = ?"), {invoice})
            .toLongLong();
    }

    // The statuses of an order's lines, in sequence.
    QString statuses(const QString& order)
    {
        QString out;
        for (const db::Row& r : db().select(QStringLiteral("SELECT OrderStatus FROM tbInvPODetails WHERE PONumber = ? "
                                                           "ORDER BY SequenceNumber"),
                                            {order}))
            out += r.text(QStringLiteral("OrderStatus"));
        return out;
    }
};

// Each line of the report its lot and expiry, as the clerk gives them.
void giveEveryLineALot(QWidget* w)
{
    for (int row = 0; row < lines(w)->model()->rowCount(); ++row) {
        if (lines(w)->model()->index(row, 0).data().toString().isEmpty())
            continue;
        lines(w)->setCurrentIndex(lines(w)->model()->index(row, 1));
        box(w, QStringLiteral("txtLotNumber"))->setText(QStringLiteral("LT-%1").arg(row + 1));
        box(w, QStringLiteral("txtExpiration"))->setText(QStringLiteral("12/31/2028"));
        click(w, QStringLiteral("cmdOK"));
    }
}

} // namespace

class TestReceivingSample : public QObject {
    Q_OBJECT

    QTemporaryDir settings_;

private slots:
    void initTestCase()
    {
        fixtures::isolateSettings(settings_.path());
    }

    void freeGoodsReportFromNewToEdit()
    {
        Clerk c;
        app::Session& s = app::session();
        db::Database& db = c.db();
        auto opening = [&](qlonglong record, const std::function<void(QWidget*)>& clerk) {
            return c.opening(record, clerk);
        };

        const int saved = opening(0, [&](QWidget* w) {
            confirmType(w, 3); // "Free Goods"
            QCOMPARE(app::comboCode(control<QComboBox>(w, QStringLiteral("cboLocation"))), QStringLiteral("19"));
            enterBox(w, "txtSupplierCode", QStringLiteral("1"), "txtDocNum");
            QCOMPARE(text(w, QStringLiteral("txtSupplierName")), QStringLiteral("MERIDIAN PHARMA DISTRIBUTORS INC."));
            enterBox(w, "txtDocNum", QStringLiteral("SI-2026-0001"), "txtRIV");
            enterLine(w, QStringLiteral("00001"), QStringLiteral("5"), QStringLiteral("LT-01"), QStringLiteral("12/31/2027"));
            enterLine(w, QStringLiteral("00002"), QStringLiteral("2"), QStringLiteral("LT-02"), QStringLiteral("06/30/2027"));
            // A line without lot or expiry, removed with "." in the grid:
            // neither counted nor checked.
            enterLine(w, QStringLiteral("00003"), QStringLiteral("1"));
            lines(w)->setCurrentIndex(lines(w)->model()->index(2, 1));
            QTest::keyClick(lines(w), Qt::Key_Period);
            QVERIFY(lines(w)->isRowHidden(2));
            // 5 packs of 95.00 and 2 bottles of 38.50.
            QCOMPARE(text(w, QStringLiteral("txtTotalCounter")), QStringLiteral("552.00000"));
            CLICK(w, QStringLiteral("cmdSave"));
        });
        QCOMPARE(saved, int(QDialog::Accepted));
        QVERIFY(s.RefreshDocumentList);
        const auto header = db.selectOne(QStringLiteral("SELECT RecordNumber, RRNumber, PU_ID, SupplierID, LocationID "
                                                        "FROM tbInvRRHeader WHERE TransNum = 'SI-2026-0001'"));
        QVERIFY(header);
        QCOMPARE(header->text(QStringLiteral("RRNumber")), QStringLiteral("New"));
        QCOMPARE(header->integer(QStringLiteral("PU_ID")), qint64(3));
        QCOMPARE(header->text(QStringLiteral("LocationID")), QStringLiteral("19"));
        const qint64 n = header->integer(QStringLiteral("RecordNumber"));
        const auto stored = [&] {
            QStringList items;
            for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = ? "
                                                             "ORDER BY ItemID"),
                                              {n}))
                items << r.text(QStringLiteral("ItemID"));
            return items;
        };
        QCOMPARE(stored(), (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));

        const int edited = opening(n, [&](QWidget* w) {
            QCOMPARE(text(w, QStringLiteral("txtDocNum")), QStringLiteral("SI-2026-0001"));
            lines(w)->setCurrentIndex(lines(w)->model()->index(0, 1));
            QCOMPARE(text(w, QStringLiteral("txtProdCode")), QStringLiteral("00001"));
            CLICK(w, QStringLiteral("cmdDelete"));
            QCOMPARE(text(w, QStringLiteral("txtTotalCounter")), QStringLiteral("77.00000"));
            CLICK(w, QStringLiteral("cmdSave"));
        });
        QCOMPARE(edited, int(QDialog::Accepted));
        QCOMPARE(stored(), QStringList{QStringLiteral("00002")});

        // The same window object opens the next new report empty.
        const int closed = opening(0, [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Receiving Stock Entry"));
            QCOMPARE(lines(w)->model()->rowCount(), 1);
            QVERIFY(text(w, QStringLiteral("txtSupplierCode")).isEmpty());
            QVERIFY(text(w, QStringLiteral("txtDocNum")).isEmpty());
            QVERIFY(!enabled(w, QStringLiteral("fraTrans")));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(closed, int(QDialog::Rejected));
    }

    // The sample's pending receipts: OR-7781's 10 of 00002 at 38.50 and
    // DR-55120's one pack of 100 of 00214 at 650. A discount over 100 % or
    // a fixed discount above the line is refused in its box, and again by
    // every command after it, so nothing of it is stored; within the line
    // it is stored as it always was.
    void discountsAreHeldToTheLine_data()
    {
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal"); // "" stored
        QTest::addColumn<QString>("stored");  // net cost and total
        QTest::newRow("discount over 100 %") << "OR-7781" << "00002" << "txtDiscount" << "150"
                                             << "Discount must be from 0 to 100 %..." << "";
        QTest::newRow("fixed discount above the line") << "DR-55120" << "00214" << "txtAddDiscount" << "99999"
                                                       << "Fixed Discount must be from 0 to 650.00..." << "";
        QTest::newRow("10 % discount") << "OR-7781" << "00002" << "txtDiscount" << "10" << "" << "34.6500 346.5000";
        QTest::newRow("fixed discount below the line") << "DR-55120" << "00214" << "txtAddDiscount" << "600" << ""
                                                       << "6.5000 50.0000";
    }
    void discountsAreHeldToTheLine()
    {
        QFETCH(QString, invoice);
        QFETCH(QString, item);
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        Clerk c;
        const qint64 n = c.recordOf(invoice);
        const auto line = [&] {
            const db::Row r = *c.db().selectOne(QStringLiteral("SELECT Discount, AddDiscount, NetCost, TotalNetCost "
                                                               "FROM tbInvRRDetails WHERE RecordNumber = ? AND ItemID = ?"),
                                                {n, item});
            QStringList out;
            for (int i = 0; i < r.size(); ++i)
                out << Money::fromDouble(r.at(i).toDouble()).toString(4);
            return out;
        };
        const QStringList before = line();

        const int result = c.opening(n, [&](QWidget* w) {
            for (int row = 0; row < lines(w)->model()->rowCount(); ++row)
                if (lines(w)->model()->index(row, 0).data().toString() == item)
                    lines(w)->setCurrentIndex(lines(w)->model()->index(row, 1));
            QCOMPARE(text(w, QStringLiteral("txtProdCode")), item);
            type(w, box, value);
            leave(reftest::box(w, box), control(w, QStringLiteral("txtVAT")));
            if (!refusal.isEmpty()) {
                QCOMPARE(QApplication::focusWidget(), control(w, box));
                // Each command settles the box first: refused again, the
                // keys back in it.
                for (const char* command : {"cmdOK", "cmdSave"}) {
                    CLICK(w, QLatin1String(command));
                    QApplication::processEvents();
                    QCOMPARE(QApplication::focusWidget(), control(w, box));
                }
                QCOMPARE(c.prompts.texts(), QStringList(3, refusal));
                QTest::keyClick(w, Qt::Key_Escape);
                return;
            }
            CLICK(w, QStringLiteral("cmdOK"));
            giveEveryLineALot(w);
            CLICK(w, QStringLiteral("cmdSave"));
        });
        if (!refusal.isEmpty()) {
            QCOMPARE(result, int(QDialog::Rejected));
            QCOMPARE(line(), before);
        } else {
            QCOMPARE(result, int(QDialog::Accepted));
            QCOMPARE(line().mid(2).join(QLatin1Char(' ')), stored);
        }
    }

    // OR-7781's line of 00002. A figure of the line that is no number read
    // whole is refused by "&Update List" (for the packing as its box is
    // left), the keys back in its box, never written as its first digits or
    // as 0; the report keeps its line.
    void lineFiguresAreReadWhole_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::newRow("packing") << "" << "txtNewPacking" << "5X";
        QTest::newRow("back order") << "" << "txtBackOrder" << "5X";
        QTest::newRow("net cost where it is typed") << "ZALVO" << "txtNetCost" << "ABC";
    }
    void lineFiguresAreReadWhole()
    {
        QFETCH(QString, site);
        QFETCH(QString, box);
        QFETCH(QString, value);
        Clerk c;
        if (!site.isEmpty())
            app::session().hospital.ClientName = site;
        const qint64 n = c.recordOf(QStringLiteral("OR-7781"));
        const QString sql = QStringLiteral("SELECT * FROM tbInvRRDetails WHERE RecordNumber = ? ORDER BY ItemID");
        const auto stored = [&] {
            QStringList out;
            for (const db::Row& r : c.db().select(sql, {n}))
                for (int i = 0; i < r.size(); ++i)
                    out << r.at(i).toString();
            return out;
        };
        const QStringList before = stored();
        const int result = c.opening(n, [&](QWidget* w) {
            for (int row = 0; row < lines(w)->model()->rowCount(); ++row)
                if (lines(w)->model()->index(row, 0).data().toString() == QLatin1String("00002"))
                    lines(w)->setCurrentIndex(lines(w)->model()->index(row, 1));
            QVERIFY(control(w, box)->isEnabled());
            type(w, box, value);
            CLICK(w, QStringLiteral("cmdOK"));
            QApplication::processEvents();
            QCOMPARE(c.prompts.texts(), QStringList{QStringLiteral("Invalid entry...")});
            QCOMPARE(QApplication::focusWidget(), control(w, box));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(stored(), before);
    }

    // A requisitioner or purchaser code nobody has, typed and never looked
    // up, is looked up by Save: the picker closed without a choice empties
    // the box, and nothing is saved.
    void aCodeNobodyHasIsNeverStored_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("column");
        QTest::newRow("requisitioner") << "txtReq" << "lblReq" << "RequisitionerUserID";
        QTest::newRow("purchaser") << "txtPurchaserCode" << "txtPurchaserName" << "Purchaser";
    }
    void aCodeNobodyHasIsNeverStored()
    {
        QFETCH(QString, box);
        QFETCH(QString, name);
        QFETCH(QString, column);
        Clerk c;
        const qint64 n = c.recordOf(QStringLiteral("OR-7781"));
        const auto header = [&] {
            return c.db().selectOne(QStringLiteral("SELECT COALESCE(%1, '-') || ' ' || RowVersion FROM tbInvRRHeader "
                                                   "WHERE RecordNumber = ?").arg(column),
                                    {n})->at(0).toString();
        };
        const QString before = header();
        const int result = c.opening(n, [&](QWidget* w) {
            giveEveryLineALot(w); // nothing else keeps the report from being saved
            type(w, box, QStringLiteral("NOBODY"));
            CLICK(w, QStringLiteral("cmdSave"));
            QVERIFY(w->isVisible());
            QCOMPARE(c.prompts.dialogsSeen.size(), 2); // the window and the employee picker
            QCOMPARE(text(w, box), QString());
            QCOMPARE(control(w, name)->property("text").toString(), QString());
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(header(), before);
    }

    // "Regular Purchase" reports against the sample's open orders of
    // supplier 1 at the pharmacy: two orders through "List of PO" with a
    // third added and removed, saved, opened again, a line deleted, saved
    // again; then the removed order received whole, all its items at once.
    void regularPurchasesAgainstOrders()
    {
        Clerk c;
        app::session().hospital.IsAllowMultiPO = true;
        const QString first = QStringLiteral("1"), second = QStringLiteral("2"),
                      third = QStringLiteral("3");
        // Each line as received: its lot and expiry typed, "&Update List".
        auto receiveLines = [](QWidget* w, int count) {
            for (int r = 0; r < count; ++r) {
                lines(w)->setCurrentIndex(lines(w)->model()->index(r, 1));
                box(w, QStringLiteral("txtLotNumber"))->setText(QStringLiteral("LT-%1").arg(r + 1));
                box(w, QStringLiteral("txtExpiration"))->setText(QStringLiteral("12/31/2028"));
                CLICK(w, QStringLiteral("cmdOK"));
            }
        };

        const int saved = c.opening(0, [&](QWidget* w) {
            confirmType(w, 1); // "Regular Purchase"
            enterBox(w, "txtSupplierCode", QStringLiteral("1"), "txtDocNum");
            enterBox(w, "txtDocNum", QStringLiteral("SI-2026-0101"), "txtRIV");
            CLICK(w, QStringLiteral("chkMultiple"));
            QCOMPARE(text(w, QStringLiteral("txtPONumber")), QStringLiteral("MULTIPLE1"));
            for (const QString& order : {first, third, second}) {
                c.prompts.dialogs.enqueue(chooseOrder(order));
                CLICK(w, QStringLiteral("cmdSearchPO"));
            }
            QCOMPARE(lines(w)->model()->rowCount(), 7);
            control<QTableWidget>(w, QStringLiteral("grdPO"))->setCurrentCell(2, 0);
            CLICK(w, QStringLiteral("cmdDeletePO"));
            QVERIFY(lines(w)->isRowHidden(5) && lines(w)->isRowHidden(6));
            receiveLines(w, 5);
            CLICK(w, QStringLiteral("cmdSave"));
        });
        QCOMPARE(saved, int(QDialog::Accepted));
        QCOMPARE(c.statuses(first), QStringLiteral("XXX"));
        QCOMPARE(c.statuses(third), QStringLiteral("XX"));
        QCOMPARE(c.statuses(second), QStringLiteral("UU"));
        const qint64 n = c.db().scalar(QStringLiteral("SELECT RecordNumber FROM tbInvRRHeader WHERE TransNum = 'SI-2026-0101'"))
                             .toLongLong();
        QCOMPARE(c.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = ?"), {n}).toInt(), 5);

        const int edited = c.opening(n, [&](QWidget* w) {
            QCOMPARE(text(w, QStringLiteral("txtPONumber")), QStringLiteral("MULTIPLE1"));
            lines(w)->setCurrentIndex(lines(w)->model()->index(3, 1));
            QCOMPARE(text(w, QStringLiteral("txtPONumberMulti")), third);
            CLICK(w, QStringLiteral("cmdDelete"));
            CLICK(w, QStringLiteral("cmdSave"));
        });
        QCOMPARE(edited, int(QDialog::Accepted));
        QCOMPARE(c.statuses(third), QStringLiteral("UX"));
        QCOMPARE(c.statuses(first), QStringLiteral("XXX"));

        const int whole = c.opening(0, [&](QWidget* w) {
            confirmType(w, 1);
            enterBox(w, "txtSupplierCode", QStringLiteral("1"), "txtDocNum");
            enterBox(w, "txtDocNum", QStringLiteral("SI-2026-0102"), "txtRIV");
            c.prompts.dialogs.enqueue(pickOrder(second, true));
            CLICK(w, QStringLiteral("cmdPO"));
            QCOMPARE(text(w, QStringLiteral("txtPONumber")), second);
            QCOMPARE(lines(w)->model()->rowCount(), 2);
            CLICK(w, QStringLiteral("cmdSave"));
        });
        QCOMPARE(whole, int(QDialog::Accepted));
        QCOMPARE(c.statuses(second), QStringLiteral("XX"));
    }
};

QTEST_MAIN(TestReceivingSample)
#include "tst_receiving_sample.moc"
