// The issued-transfer picker and the slip: posted transfers that are not
// corrections, found by a number's first letters, handed back with their
// target's code as stored; a line's cost and quantity; the slip of every
// transfer of a number and target in the full or the small layout.
#include "TransferWindows.h"

#include "transfers/frmIssuanceList.h"
#include "transfers/frmPrintMRIS.h"

using namespace transfertest;
using transfers::frmIssuanceList;
using transfers::frmPrintMRIS;

namespace {

// Annex is the target location this fixture adds itself; the other locations used here come from
// the shared test namespace.
const QString Annex = QStringLiteral("07");

// Posted from the warehouse: to the annex "07" T-7 (A1 4 at 2.5, B1 0 at
// 9) and its correction, to the pharmacy "WD-1", "WD-10", "W%X" and
// "O'BRIEN-5"; pending, "WD-12".
void prepare(Scene& s)
{
    // The annex gets its location row before the loop below places any item there.
    s.location(Annex, QStringLiteral("ANNEX"), QStringLiteral("AX"), 1, 0);
    // A1 and B1 are placed at all three locations with 100 each, so every posted line below has
    // the item at both its source and its target.
    for (const QString& at : {Warehouse, Pharmacy, Annex}) {
        s.item(QStringLiteral("A1"), at, 100);
        s.item(QStringLiteral("B1"), at, 100);
    }
    // T-7's total is 4 × 2.5 + 0 × 9 = 10, which the picker shows as "10.0000"; the B1 line with
    // quantity 0 is the row the cost test picks second.
    s.posted(header(Warehouse, Annex, QStringLiteral("T-7")),
             {line(QStringLiteral("A1"), 4, 2.5), line(QStringLiteral("B1"), 0, 9)});
    // The correction reuses the number T-7: the picker must still list T-7 once, while the slip
    // prints it under a second heading with its own total of -2.50.
    s.posted(header(Warehouse, Annex, QStringLiteral("T-7"), true), {line(QStringLiteral("A1"), 1, 2.5)});
    // WD-1 and WD-10 share a prefix, and "W%X" and "O'BRIEN-5" hold a percent sign and an
    // apostrophe, so the search must take the typed letters literally.
    for (const char* number : {"WD-1", "WD-10", "W%X", "O'BRIEN-5"})
        s.posted(header(Warehouse, Pharmacy, QLatin1String(number)), {line(QStringLiteral("A1"), 1, 1)});
    // WD-12 is saved but never posted; it begins with "wd-1" yet must not appear in that search's
    // result.
    s.save(header(Warehouse, Pharmacy, QStringLiteral("WD-12")), {line(QStringLiteral("A1"), 1, 1)});
}

// The three values are handed to the picker by property name, and an empty one leaves that filter
// off: with only the warehouse given, all five posted numbers are listed; with only the annex
// given, only T-7.
frmIssuanceList* openPicker(WindowScene& s, const QString& location, const QString& number, const QString& target)
{
    return s.open<frmIssuanceList>(QStringLiteral("frmIssuanceList"),
                                   {{"LocationID", location}, {"DocNum", number}, {"TargetLocationID", target}});
}

} // namespace

class TestTransferPickers : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the typed prefix and the numbers expected, in sorted order. "W_" lists
    // nothing because the underscore must match only an underscore; as a single-character wildcard
    // it would match "WD-1" and "W%X".
    void documentsAreFoundByTheirFirstLetters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("everything posted, no correction")
            << QString() << QStringList{"O'BRIEN-5", "T-7", "W%X", "WD-1", "WD-10"};
        QTest::newRow("letter case aside") << "wd-1" << QStringList{"WD-1", "WD-10"};
        QTest::newRow("a percent sign is itself") << "w%" << QStringList{"W%X"};
        QTest::newRow("an underscore is itself") << "W_" << QStringList{};
        QTest::newRow("an apostrophe") << "o'b" << QStringList{"O'BRIEN-5"};
    }
    void documentsAreFoundByTheirFirstLetters()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, listed);
        WindowScene s;
        prepare(s);
        frmIssuanceList* w = openPicker(s, Warehouse, QString(), QString());
        // An empty search types nothing, so the row compares the list the window shows when it
        // opens.
        if (!search.isEmpty()) {
            w->txtSearch->setText(search);
            QTest::keyClick(w->txtSearch, Qt::Key_Return);
        }
        // Blank cells are dropped so that only real document numbers are compared against the
        // expected list.
        QStringList got = column(w->flexMSHInvoice, 0);
        got.removeAll(QString());
        QCOMPARE(got, listed);
    }

    void aDocumentComesBackWithItsTargetAsStored()
    {
        WindowScene s;
        prepare(s);
        // Filtering by target alone lists only T-7. Its total, 4 × 2.5 + 0 × 9 = 10, is shown with
        // four decimals.
        frmIssuanceList* w = openPicker(s, QString(), QString(), Annex);
        QCOMPARE(column(w->flexMSHInvoice, 0), QStringList{QStringLiteral("T-7")});
        QCOMPARE(column(w->flexMSHInvoice, 2), QStringList{QStringLiteral("10.0000")});
        // The details grid shows every line of the listed document, the zero-quantity B1 line
        // included.
        QCOMPARE(column(w->flexInvDetails, 3), (QStringList{"A1", "B1"}));
        // Opened without a number, the picker's select hands back a document: its number and its
        // target exactly as stored, "07".
        click(w, QStringLiteral("cmdSelect"));
        QCOMPARE(w->DocNum, QStringLiteral("T-7"));
        QCOMPARE(w->TargetLocationID, Annex);
    }

    void aLineComesBackWithItsCostAndQuantity_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("cost");
        QTest::addColumn<qint64>("quantity");
        QTest::newRow("4 at 2.5") << 0 << "A1" << 2.5 << qint64(4);
        QTest::newRow("quantity 0: no cost of one unit") << 1 << "B1" << 0.0 << qint64(0);
    }
    void aLineComesBackWithItsCostAndQuantity()
    {
        QFETCH(int, row);
        QFETCH(QString, item);
        QFETCH(double, cost);
        QFETCH(qint64, quantity);
        WindowScene s;
        prepare(s);
        // Opened with a number, the window works on that document's lines: its summary frame is
        // disabled and the button reads "&Select Item".
        frmIssuanceList* w = openPicker(s, Warehouse, QStringLiteral("T-7"), QString());
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("fraSummary"))->isEnabled());
        QCOMPARE(w->cmdSelect->text(), QStringLiteral("&Select Item"));
        // Row 0 is A1 (4 at 2.5); row 1 is B1 with quantity 0, whose cost comes back 0 rather than
        // its stored 9.
        w->flexInvDetails->setCurrentIndex(w->flexInvDetails->model()->index(row, 0));
        click(w, QStringLiteral("cmdSelect"));
        QCOMPARE(w->ItemID, item);
        QCOMPARE(w->NetCost, cost);
        QCOMPARE(w->Quantity, quantity);

        // Close gives nothing chosen and keeps the rest.
        w = openPicker(s, Warehouse, QStringLiteral("T-7"), QString());
        click(w, QStringLiteral("cmdClose"));
        QCOMPARE(w->DocNum, QString());
        QCOMPARE(w->ItemID, QString());
        QCOMPARE(w->NetCost, 0.0);
        QCOMPARE(w->Quantity, quantity);
    }

    void theSlipIsPrintedFullForTwentyAndSmallElsewhere_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("layout");
        // Only the Emergency target, the "20" of the row name, gets the full layout; any other
        // target gets the small one.
        QTest::newRow("target 20") << Emergency << "rptMRISReport";
        QTest::newRow("any other target") << Annex << "rptMRISReport_Small";
    }
    void theSlipIsPrintedFullForTwentyAndSmallElsewhere()
    {
        QFETCH(QString, target);
        QFETCH(QString, layout);
        WindowScene s;
        prepare(s);
        // For the Emergency row, T-7 and its correction are posted again to that target, so both
        // rows print the same two documents. T-7 then exists for two targets, and the slip must
        // select by target to show two headings rather than four.
        if (target == Emergency) {
            s.item(QStringLiteral("A1"), Emergency, 0);
            s.posted(header(Warehouse, Emergency, QStringLiteral("T-7")), {line(QStringLiteral("A1"), 4, 2.5)});
            s.posted(header(Warehouse, Emergency, QStringLiteral("T-7"), true), {line(QStringLiteral("A1"), 1, 2.5)});
        }
        auto* w = s.open<frmPrintMRIS>(QStringLiteral("frmPrintMRIS"));
        chooseLocation(w, "cboTargetLocation", target, "txtDocNum");
        // The picker lists by the target; its choice goes to the slip.
        s.prompts.dialogs.enqueue([](QDialog* d) {
            click(d, QStringLiteral("cmdSelect"));
            return int(QDialog::Accepted);
        });
        click(w, QStringLiteral("cmdInvoice"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtDocNum")), QStringLiteral("T-7"));
        // Printing hides the window and leaves the report it built as the application's current
        // report.
        click(w, QStringLiteral("cmdOptions(0)"));

        QVERIFY(!w->isVisible());
        const std::shared_ptr<report::Report> r = app::CurrentReport();
        QVERIFY(r);
        QCOMPARE(r->name(), layout);
        // The report's value at index 2 must carry the scene's clerk name.
        QCOMPARE(r->currentValue(2).toString(), QStringLiteral("ANA CLERK"));
        const auto doc = r->render();
        // The transfer and its correction, each under its own heading.
        QCOMPARE(doc->textsNamed(QStringLiteral("documentHeading")), QStringList(2, QStringLiteral("Document # T-7")));
        QCOMPARE(doc->textsNamed(QStringLiteral("correctionMark")), QStringList{QStringLiteral("CORRECTION ENTRY")});
        // The totals are 4 × 2.5 + 0 × 9 = 10.00 for the transfer and -1 × 2.5 = -2.50 for its
        // correction, with two decimals here against four in the picker.
        QCOMPARE(doc->textsNamed(QStringLiteral("documentTotal")), (QStringList{"10.00", "-2.50"}));
    }

    void aNumberIsCheckedAgainstTheTarget()
    {
        WindowScene s;
        prepare(s);
        auto* w = s.open<frmPrintMRIS>(QStringLiteral("frmPrintMRIS"));
        chooseLocation(w, "cboTargetLocation", Pharmacy, "txtDocNum");
        click(w, QStringLiteral("cmdOptions(0)"));
        // T-7 exists only for the annex, not for the chosen pharmacy, so leaving the box raises
        // both messages in that order, returns focus to txtDocNum and builds no report.
        enterBox(w, "txtDocNum", QStringLiteral("T-7"), "cboTargetLocation"); // a number of the annex
        QCOMPARE(s.prompts.texts(),
                 (QStringList{QStringLiteral("Invalid MRIS Number..."), QStringLiteral("MRIS number does not exist...")}));
        QVERIFY(box(w, QStringLiteral("txtDocNum"))->hasFocus());
        QVERIFY(!app::CurrentReport());
    }
};

QTEST_MAIN(TestTransferPickers)
#include "tst_transfer_pickers.moc"
