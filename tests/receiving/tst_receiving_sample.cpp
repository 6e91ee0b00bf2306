// The receiving entry on the sample hospital, as the clerk uses it: opened
// by name and modal, as the receiving list opens it, a report of a type
// without order taken, saved, opened again, a line deleted, saved again.
#include "ReceivingWindow.h"

#include "app/CurrentUser.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"
#include "tools/SampleData.h"

#include <QDialog>
#include <QTemporaryDir>

using namespace rectest;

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
        testsupport::TestDb t = testsupport::TestDb::fresh();
        sampledata::load(*t.db);
        app::clsCurrentUser user;
        QVERIFY(user.logIn(t.spec, QStringLiteral("CLERK01"), QStringLiteral("clerk")));
        app::Session& s = app::session();
        s.reset();
        s.CurrentUser = &user;
        app::LoadHospitalInfo(*user.SQLConnection(), s);
        app::LoadUserRights(*user.SQLConnection(), s, QStringLiteral("CLERK01"));
        s.LocationAccess = app::LoadLocationAccess(*user.SQLConnection(), QStringLiteral("CLERK01"));
        app::LoadUserSettings(s);
        app::GetServerDate();
        db::Database& db = *user.SQLConnection();
        testsupport::ScriptedPrompts prompts;

        app::WindowRegistry& registry = app::WindowRegistry::instance();
        auto opening = [&](qlonglong record, const std::function<void(QWidget*)>& clerk) {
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
            s.RefreshDocumentList = false;
            return registry.show(QStringLiteral("frmPurchaseRecording"), app::WindowRegistry::OpenMode::Modal);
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
        registry.clear();
        s.reset();
    }
};

QTEST_MAIN(TestReceivingSample)
#include "tst_receiving_sample.moc"
