// The purchase orders of the sample hospital as the purchaser meets them:
// the list opened from its menu item, every order opened in the entry with
// its lines and free goods as stored, one printed.
#include "PurchasingScene.h"

#include "app/CurrentUser.h"
#include "app/frmInvMain.h"
#include "purchasing/frmPODetails.h"
#include "purchasing/frmPOHeader.h"
#include "report_engine/Report.h"
#include "tools/SampleData.h"

#include <QAction>
#include <QCheckBox>
#include <QTemporaryDir>

using forms::DocumentListWindow;
using purchasing::frmPODetails;
using purchasing::frmPOHeader;

class TestPOSample : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void initTestCase()
    {
        fixtures::isolateProgram(folder_.path());
    }

    void theSampleOrdersFromMenuToPrint()
    {
        testsupport::TestDb t = testsupport::TestDb::fresh();
        sampledata::load(*t.db);
        app::clsCurrentUser user;
        QVERIFY(fixtures::logIn(user, t.spec, QStringLiteral("ADMIN"), QStringLiteral("admin")));
        app::Session& s = app::session();
        db::Database& db = *user.SQLConnection();
        testsupport::ScriptedPrompts prompts;
        app::frmInvMain main;
        QVERIFY(main.load());
        main.show();

        main.menuItem(QStringLiteral("mnuPO"))->trigger();
        auto* list = main.findChild<frmPOHeader*>();
        QVERIFY(list && list->hasRows());
        QAbstractItemModel* m = list->grid()->model();
        QCOMPARE(m->rowCount(),
                 db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPOHeader WHERE OrderStatus = 'U'")).toInt());
        list->chkClear->click(); // every order
        QCOMPARE(m->rowCount(), db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPOHeader")).toInt());

        for (int r = 0; r < m->rowCount(); ++r) {
            const qint64 record = m->index(r, frmPOHeader::colRecordNumber).data().toLongLong();
            const auto sum = [&](const char* sql) {
                return db.select(QLatin1String(sql), {record}).front().money(QStringLiteral("s"));
            };
            const Money gross = sum("SELECT COALESCE(SUM(Total), 0) AS s FROM tbInvPODetails WHERE RecordNumber = ?");
            const Money free = sum("SELECT COALESCE(SUM(TotalCost), 0) AS s FROM tbInvPOFree WHERE PORecordNumber = ?");
            const int lines =
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = ?"), {record}).toInt();
            QString seen;
            prompts.dialogs.enqueue([&](QDialog* d) {
                auto* e = qobject_cast<frmPODetails*>(d);
                seen = QStringLiteral("%1 lines, gross %2, free goods %3")
                           .arg(e->lines().size())
                           .arg(e->TotalForColumn().toString(), e->TotalFree().toString());
                return int(QDialog::Rejected);
            });
            list->grid()->setCurrentIndex(m->index(r, frmPOHeader::colPONumber));
            list->clickOption(DocumentListWindow::Edit);
            QCOMPARE(seen, QStringLiteral("%1 lines, gross %2, free goods %3")
                               .arg(lines)
                               .arg(gross.toString(), free.toString()));
        }
        QCOMPARE(prompts.texts(), QStringList{});

        list->grid()->setCurrentIndex(m->index(0, frmPOHeader::colPONumber));
        list->clickOption(DocumentListWindow::Print);
        const std::shared_ptr<report::Report> printed = app::CurrentReport();
        QVERIFY(printed);
        QCOMPARE(printed->render()->textsNamed(QStringLiteral("poNumber")).value(0),
                 m->index(0, frmPOHeader::colPONumber).data().toString());
        QCOMPARE(prompts.texts(), QStringList{});
        main.close();
        s.reset();
    }
};

QTEST_MAIN(TestPOSample)
#include "tst_po_sample.moc"
