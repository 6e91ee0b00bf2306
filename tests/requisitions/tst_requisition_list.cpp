// The requisition list: what each list procedure lists for a user at each
// site and approval state, whether a requisition counts as taken, the list
// window's modes, colours and approval boxes, the options a user may use,
// New and Edit reaching the entry, Delete, and Print.
#include "RequisitionScene.h"

#include "app/shared/clsEmployee.h"
#include "app/shell/shell_procedures.h"
#include "report_engine/Report.h"
#include "requisitions/frmRIVHeader.h"
#include "requisitions/requisition_procedures.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace requisitions;
using app::Prompt;
using forms::DocumentListWindow;
using rivtest::Scene;

// The entry window as the list sees it: the values it was opened with.
class EntryStandIn : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Options MEMBER Options)
    Q_PROPERTY(qlonglong RecordNumber MEMBER RecordNumber)
public:
    int Options = 0;
    qlonglong RecordNumber = -1;
    QString seenAtLoad;
    Q_INVOKABLE void loadWindow() { seenAtLoad = QStringLiteral("%1 %2").arg(Options).arg(RecordNumber); }
};

namespace {

// The clerk's requisitions, newest last: 1 at the pharmacy never ordered and
// not verified; 2 taken by an open order, approved; 3 whose only order line
// was cancelled, disapproved; 4 at the warehouse, approved; 5 at a location
// the clerk is not granted.
void someRequisitions(Scene& s)
{
    s.insert("tbInvLocation", {{"LocationID", "20"}, {"Location", "EMERGENCY ROOM"}, {"Status", "A"},
                               {"IsWareHouse", 1}, {"isDispensingArea", 0}, {"AllowOrder", 1}});
    const auto day = [](int d) { return QDate(2025, 5, d); };
    s.requisition(QStringLiteral("19"), day(1), {Scene::line("10001", 2, 50), Scene::line("10002", 3, 2.5)});
    s.requisition(QStringLiteral("19"), day(2), {Scene::line("10001", 1), Scene::line("10002", 1)},
                  [](Requisition& r) { r.approval = QStringLiteral("SUP1"); });
    s.requisition(QStringLiteral("19"), day(3), {Scene::line("10003", 1)},
                  [](Requisition& r) { r.approval = QStringLiteral("D"); });
    s.requisition(QStringLiteral("18"), day(4), {Scene::line("10001", 1)},
                  [](Requisition& r) { r.approval = QStringLiteral("SUP1"); });
    s.requisition(QStringLiteral("20"), day(5), {Scene::line("10001", 1)});
    // Two orders took lines of 2: the later one is shown.
    s.orderFrom(50, QStringLiteral("PO-50"), day(10), {{QStringLiteral("10001"), 2, QStringLiteral("U")}});
    s.orderFrom(51, QStringLiteral("PO-51"), day(12), {{QStringLiteral("10002"), 2, QStringLiteral("P")}});
    s.orderFrom(52, QStringLiteral("PO-52"), day(14), {{QStringLiteral("10003"), 3, QStringLiteral("C")}});
}

QStringList numbers(const std::vector<db::Row>& rows)
{
    QStringList out;
    for (const db::Row& r : rows)
        out << r.text(QStringLiteral("RIV #")) + r.text(QStringLiteral("State"));
    return out;
}

frmRIVHeader* list(Scene& s)
{
    return s.open<frmRIVHeader>(QStringLiteral("frmRIVHeader"));
}

QStringList shown(frmRIVHeader* w)
{
    QStringList out;
    if (!w->hasRows())
        return out;
    QAbstractItemModel* m = w->grid()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, frmRIVHeader::colRIVNumber).data().toString();
    return out;
}

// The width of the grid's shown columns.
int shownWidth(const QTableView* grid)
{
    int width = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            width += grid->columnWidth(c);
    return width;
}

QString states(frmRIVHeader* w)
{
    QString out;
    for (int option : {DocumentListWindow::New, DocumentListWindow::Edit, DocumentListWindow::Print,
                       DocumentListWindow::Delete})
        out += w->option(option)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

} // namespace

class TestRequisitionList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        app::WindowRegistry::instance().registerWindow(QLatin1String(frmRIVHeader::EntryWindow),
                                                       [] { return new EntryStandIn; });
    }

    // Each procedure, at a site or at QUARN and TRVN: the requisitions of
    // the user's locations, newest first, "B" once an order took a line.
    void listProcedures_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("procedure");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("every requisition") << "" << 0 << "" << QStringList{"4A", "3A", "2B", "1A"};
        QTest::newRow("those no order took a line of") << "" << 3 << "" << QStringList{"4A", "3A", "1A"};
        QTest::newRow("QUARN: approved, disapproved too") << "QUARN" << 0 << "" << QStringList{"4A", "3A", "2B"};
        QTest::newRow("QUARN: pending") << "QUARN" << 1 << "" << QStringList{"1A"};
        QTest::newRow("TRVN: cancelled") << "TRVN" << 2 << "" << QStringList{"3A"};
        QTest::newRow("TRVN: approved, unprocessed") << "TRVN" << 3 << "" << QStringList{"4A", "3A"};
        QTest::newRow("TRVN: pending, unprocessed") << "TRVN" << 4 << "" << QStringList{"1A"};
        QTest::newRow("QUARN: cancelled, unprocessed") << "QUARN" << 5 << "" << QStringList{"3A"};
        QTest::newRow("search every one, any approval") << "QUARN" << 6 << "2" << QStringList{"2B"};
        QTest::newRow("search the unprocessed") << "" << 7 << "2" << QStringList{};
        QTest::newRow("a wildcard is a plain character") << "" << 6 << "%" << QStringList{};
    }
    void listProcedures()
    {
        QFETCH(QString, site);
        QFETCH(int, procedure);
        QFETCH(QString, search);
        Scene s(site);
        someRequisitions(s);
        s.db().exec(QStringLiteral("UPDATE tbHospitalInfo SET ClientName = ?"), {site});
        db::Database& db = s.db();
        const QString user = QStringLiteral("CLERK01");
        std::vector<db::Row> rows;
        switch (procedure) {
        case 0: rows = sp_Inv_ListRIVHeader(db, user); break;
        case 1: rows = sp_Inv_ListRIVHeader_Pending(db, user); break;
        case 2: rows = sp_Inv_ListRIVHeader_Cancel(db, user); break;
        case 3: rows = sp_Inv_ListRIVHeaderUnProcessed(db, user); break;
        case 4: rows = sp_InvListRIVHeaderUnProcessed_Pending(db, user); break;
        case 5: rows = sp_Inv_ListRIVHeaderUnProcessed_Cancel(db, user); break;
        case 6: rows = sp_Inv_ListRIVHeader_SearchRIV(db, user, search); break;
        case 7: rows = sp_Inv_ListRIVHeaderUnProcessed_SearchRIV(db, user, search); break;
        }
        QTEST(numbers(rows), "listed");
        for (const db::Row& r : rows)
            QCOMPARE(r.size(), 11);
    }

    // The figures of a row: the latest order that took a line, and the
    // lines' cost.
    void rowFigures()
    {
        Scene s;
        someRequisitions(s);
        // A later order whose line names requisition 2 but an item it never
        // asked for took nothing of it.
        s.orderFrom(53, QStringLiteral("PO-53"), QDate(2025, 5, 16), {{QStringLiteral("10003"), 2, QStringLiteral("U")}});
        const auto rows = sp_Inv_ListRIVHeader(s.db(), QStringLiteral("CLERK01"));
        const db::Row& taken = rows[2];
        QCOMPARE(taken.text("RIV #"), QStringLiteral("2"));
        QCOMPARE(taken.text("PO #"), QStringLiteral("PO-51"));
        QCOMPARE(taken.dateTime("PO Date").date(), QDate(2025, 5, 12));
        QCOMPARE(taken.text("Requesting Dept."), QStringLiteral("PHARMACY"));
        QCOMPARE(taken.text("Requisitioner"), QStringLiteral("JUAN DELA CRUZ"));
        QCOMPARE(taken.text("Status"), QStringLiteral("Approved"));
        QCOMPARE(rows[3].number("Total Cost"), 107.5);
        QVERIFY(rows[1].isNull("PO #")); // its only order line was cancelled
        QCOMPARE(rows[1].text("Status"), QStringLiteral("Disapproved"));
        // The request alert sees the requisitions still waiting the same way.
        QVERIFY(app::sp_Inv_CheckRIVRequests(s.db()));
        for (qint64 r : {1, 3, 4, 5})
            s.orderFrom(60 + r, QStringLiteral("PO-6%1").arg(r), QDate(2025, 6, 1),
                        {{r == 3 ? QStringLiteral("10003") : QStringLiteral("10001"), r, QStringLiteral("U")}});
        QVERIFY(!app::sp_Inv_CheckRIVRequests(s.db()));
    }

    // The window opens on every requisition (CLEAR Complete ticked), marks
    // each row, and lists the unprocessed once the box is unticked; Enter
    // in the search box searches, or lists all when the box is empty.
    void windowModesAndColours()
    {
        Scene s;
        someRequisitions(s);
        frmRIVHeader* w = list(s);
        QCOMPARE(shown(w), QStringList({"4", "3", "2", "1"}));
        QCOMPARE(s.logLines(QStringLiteral("Open Purchase Requisition")), 1);
        // It opens wide enough for every column, the requisitioner's name last.
        QTRY_VERIFY(shownWidth(w->grid()) <= w->grid()->viewport()->width());
        QAbstractItemModel* m = w->grid()->model();
        QCOMPARE(m->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 0));
        QCOMPARE(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
        QVERIFY(!m->index(0, 1).data(Qt::BackgroundRole).isValid());
        QCOMPARE(m->index(3, frmRIVHeader::colTotalCost).data().toString(), QStringLiteral("107.50"));
        QVERIFY(w->chkApproved->isHidden());

        reftest::click(w, QStringLiteral("chkClear"));
        QCOMPARE(w->listMode(), 2);
        QCOMPARE(shown(w), QStringList({"4", "3", "1"}));

        reftest::type(w, QStringLiteral("txtSearchRIV"), QStringLiteral("2"));
        reftest::enter(w->txtSearchRIV);
        QCOMPARE(w->listMode(), 3);
        QCOMPARE(w->listKind(), RIVList::All); // unticked: the other kind of list
        QCOMPARE(shown(w), QStringList({"2"}));
        w->txtSearchRIV->clear();
        reftest::enter(w->txtSearchRIV);
        QCOMPARE(w->listMode(), 1);
        QCOMPARE(shown(w), QStringList({"4", "3", "2", "1"}));
    }

    // At QUARN and TRVN the two boxes step through approved, pending and
    // cancelled, each reloading.
    void approvalStates()
    {
        Scene s(QStringLiteral("TRVN"));
        someRequisitions(s);
        frmRIVHeader* w = list(s);
        QVERIFY(!w->chkApproved->isHidden());
        const auto boxes = [&] {
            return QStringLiteral("%1%2 %3%4")
                .arg(int(w->chkApproved->isChecked()))
                .arg(int(w->chkApproved->isEnabled()))
                .arg(int(w->chkApprovalPending->isChecked()))
                .arg(int(w->chkApprovalPending->isEnabled()));
        };
        QCOMPARE(boxes(), QStringLiteral("11 00"));
        QCOMPARE(shown(w), QStringList({"4", "3", "2"}));
        reftest::click(w, QStringLiteral("chkApproved"));
        QCOMPARE(w->approvalState(), RIVApproval::Pending);
        QCOMPARE(boxes(), QStringLiteral("00 11"));
        QCOMPARE(shown(w), QStringList({"1"}));
        reftest::click(w, QStringLiteral("chkApprovalPending"));
        QCOMPARE(w->approvalState(), RIVApproval::Cancelled);
        QCOMPARE(boxes(), QStringLiteral("01 01"));
        QCOMPARE(shown(w), QStringList({"3"}));
        reftest::click(w, QStringLiteral("chkApproved"));
        QCOMPARE(boxes(), QStringLiteral("11 00"));
    }

    // New by the create right under the hospital switch, Edit likewise (a
    // double click too), Delete by its right and only with a row.
    void optionsFollowRights_data()
    {
        QTest::addColumn<bool>("allRights");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<QString>("states"); // New Edit Print Delete
        QTest::newRow("no switch, no delete right") << false << false << false << false << true << "1110";
        QTest::newRow("no switch, delete right") << false << false << false << true << true << "1111";
        QTest::newRow("switch with every right") << true << true << true << true << true << "1111";
        QTest::newRow("switch without rights") << true << false << false << false << true << "0010";
        QTest::newRow("an empty list") << false << true << true << true << false << "1000";
        QTest::newRow("an empty list, switch on") << true << true << true << true << false << "1000";
    }
    void optionsFollowRights()
    {
        QFETCH(bool, allRights);
        QFETCH(bool, create);
        QFETCH(bool, edit);
        QFETCH(bool, remove);
        QFETCH(bool, rows);
        Scene s;
        if (rows)
            someRequisitions(s);
        app::Session& a = app::session();
        a.hospital.IsRIVAllRights = allRights;
        a.rights.isRIVCreate = create;
        a.rights.isRIVEdit = edit;
        a.rights.isRIVDelete = remove;
        frmRIVHeader* w = list(s);
        QTEST(states(w), "states");
        // A double click opens the entry only with Edit's right.
        if (rows) {
            int opened = 0;
            s.prompts.dialogs.enqueue([&](QDialog*) {
                ++opened;
                return int(QDialog::Rejected);
            });
            emit w->grid()->doubleClicked(w->grid()->model()->index(0, 1));
            QCOMPARE(opened, w->option(DocumentListWindow::Edit)->isEnabled() ? 1 : 0);
        }
    }

    void newAndEditOpenTheEntry()
    {
        Scene s;
        someRequisitions(s);
        frmRIVHeader* w = list(s);
        EntryStandIn* seen = nullptr;
        const auto opened = [&](QDialog* d) {
            seen = static_cast<EntryStandIn*>(d);
            return int(QDialog::Rejected);
        };
        s.prompts.dialogs.enqueue(opened);
        w->clickOption(DocumentListWindow::New);
        QCOMPARE(seen->seenAtLoad, QStringLiteral("1 0"));
        QCOMPARE(s.logLines(QStringLiteral("Click New RIV")), 1);
        w->grid()->setCurrentIndex(w->grid()->model()->index(1, 1)); // RIV 3
        s.prompts.dialogs.enqueue(opened);
        w->clickOption(DocumentListWindow::Edit);
        QCOMPARE(seen->seenAtLoad, QStringLiteral("2 3"));
        QCOMPARE(s.logLines(QStringLiteral("Click Edit RIV : RIVnumber = 3")), 1);
    }

    // Delete asks first; a requisition an order took a line of stays; one
    // another station deleted is told gone.
    void deleteAsksAndRefusesTakenOnes()
    {
        Scene s;
        someRequisitions(s);
        frmRIVHeader* w = list(s);
        w->grid()->setCurrentIndex(w->grid()->model()->index(2, 1)); // RIV 2, on PO-50
        w->clickOption(DocumentListWindow::Delete);
        QVERIFY(s.prompts.texts().last().contains(QLatin1String("can not be deleted")));
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvRIVDetails WHERE RecordNumber = 2")).toInt(), 2);

        w->grid()->setCurrentIndex(w->grid()->model()->index(3, 1)); // RIV 1
        s.prompts.answers.enqueue(Prompt::Answer::No);
        w->clickOption(DocumentListWindow::Delete);
        QCOMPARE(s.count(QStringLiteral("tbInvRIVHeader")), 5);

        // Another station deletes RIV 1 after this list was read.
        auto other = s.t.openAnother();
        QCOMPARE(deleteRequisition(*other, 1), DeleteOutcome::Deleted);
        w->clickOption(DocumentListWindow::Delete);
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("R.I.V. # 1 was already deleted."));
        QCOMPARE(s.logLines(QStringLiteral("Delete RIV : RIVnumber = 1")), 0);

        w->grid()->setCurrentIndex(w->grid()->model()->index(0, 1)); // RIV 4
        w->clickOption(DocumentListWindow::Delete);
        QCOMPARE(shown(w), QStringList({"3", "2"}));
        QCOMPARE(s.logLines(QStringLiteral("Delete RIV : RIVnumber = 4")), 1);
        QVERIFY(app::session().RefreshDocumentList);
    }

    // Print shows the requisition's form, short when asked.
    void printShowsTheForm()
    {
        Scene s;
        someRequisitions(s);
        app::session().Employee = std::make_shared<app::clsEmployee>();
        app::session().Employee->ValidatingOfficer = QStringLiteral("MARIA SANTOS");
        frmRIVHeader* w = list(s);
        w->grid()->setCurrentIndex(w->grid()->model()->index(3, 1)); // RIV 1
        QStringList seen;
        const auto read = [&](QDialog*) {
            std::shared_ptr<report::Report> r = app::CurrentReport();
            auto doc = r->render();
            seen << r->name() << doc->textsNamed(QStringLiteral("rivNumber")).value(0)
                 << doc->textsNamed(QStringLiteral("totalCost")).value(0)
                 << doc->textsNamed(QStringLiteral("signValidatingOfficer")).value(0)
                 << QString::number(doc->textsNamed(QStringLiteral("itemId")).size());
            return int(QDialog::Rejected);
        };
        s.prompts.dialogs.enqueue(read);
        w->clickOption(DocumentListWindow::Print);
        QCOMPARE(seen, QStringList({"RIV", "1", "107.50", "MARIA SANTOS", "2"}));
        QCOMPARE(s.logLines(QStringLiteral("Click Print RIV : RIVnumber = 1")), 1);
        seen.clear();
        w->chkShort->setChecked(true);
        w->grid()->setCurrentIndex(w->grid()->model()->index(3, 1));
        s.prompts.dialogs.enqueue(read);
        w->clickOption(DocumentListWindow::Print);
        QCOMPARE(seen.value(0), QStringLiteral("RIV_Short"));
        QCOMPARE(seen.value(2), QStringLiteral("107.50"));
    }
};

QTEST_MAIN(TestRequisitionList)
#include "tst_requisition_list.moc"
