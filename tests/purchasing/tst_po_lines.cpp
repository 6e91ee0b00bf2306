// The line grid of the purchase-order entry: lines entered by code or
// barcode, their figures as the user edits them, marking and adding lines,
// and the look-ups of the requisition, graph, cost and packing columns.
#include "EntryDriver.h"

#include "app/ErrorHandling.h"
#include "app/shared/ForOrderItems.h"
#include "purchasing/frmChangePacking.h"
#include "purchasing/frmCost.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>

using namespace potest;
using app::GridEntry;
using purchasing::POColumn;

// The requisition-line picker as the entry relies on it: the five inputs,
// the lines handed over in ForOrderItems, and what a confirmed choice
// hands back.
class RequisitionPicker : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool EP MEMBER EP)
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(QDateTime PRDate MEMBER PRDate)
    Q_PROPERTY(QString LocationID MEMBER LocationID)
    Q_PROPERTY(QString SupplierID MEMBER SupplierID)
    Q_PROPERTY(bool TheresEntry MEMBER TheresEntry)
    Q_PROPERTY(QString RIVNumber MEMBER RIVNumber)
    Q_PROPERTY(qlonglong RecordNumber MEMBER RecordNumber)
public:
    bool EP = true;
    QString Title, LocationID, SupplierID, RIVNumber;
    QDateTime PRDate;
    bool TheresEntry = true;
    qlonglong RecordNumber = 0;
    Q_INVOKABLE void loadWindow() { TheresEntry = false; }
};

// The consumption graph as the entry relies on it.
class GraphStandIn : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qlonglong PORecordNumber MEMBER PORecordNumber)
    Q_PROPERTY(QString PONumber MEMBER PONumber)
    Q_PROPERTY(bool NoUpdate MEMBER NoUpdate)
    Q_PROPERTY(QString ItemCode MEMBER ItemCode)
    Q_PROPERTY(double MinStock MEMBER MinStock)
    Q_PROPERTY(QString LocationID MEMBER LocationID)
    Q_PROPERTY(QString Location MEMBER Location)
    Q_PROPERTY(QString StartDate MEMBER StartDate)
    Q_PROPERTY(QString EndDate MEMBER EndDate)
    Q_PROPERTY(qlonglong Free MEMBER Free)
    Q_PROPERTY(bool MinStockOrAvg MEMBER MinStockOrAvg)
    Q_PROPERTY(bool HaveEntry MEMBER HaveEntry)
    Q_PROPERTY(double ForOrder MEMBER ForOrder)
    Q_PROPERTY(double AvgCons MEMBER AvgCons)
    Q_PROPERTY(double DownTime MEMBER DownTime)
public:
    qlonglong PORecordNumber = 0, Free = 0;
    QString PONumber, ItemCode, LocationID, Location, StartDate, EndDate;
    bool NoUpdate = false, MinStockOrAvg = false, HaveEntry = false;
    double MinStock = 0, ForOrder = 0, AvgCons = 0, DownTime = 0;
    Q_INVOKABLE void loadWindow() { HaveEntry = false; }
};

namespace {

// A new order with the item of that code entered on its first line.
frmPODetails* withItem(Scene& s, const QString& code, const QString& units = {})
{
    frmPODetails* w = entry(s);
    typeCell(grid(w), 1, POColumn::ColCode, code);
    if (!units.isEmpty())
        typeCell(grid(w), 1, POColumn::ColUnits, units);
    return w;
}

bool buttonsEnabled(QWidget* w)
{
    return enabled(w, QStringLiteral("cmdProcess")) && enabled(w, QStringLiteral("cmdClose"));
}

} // namespace

class TestPOLines : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        app::WindowRegistry& r = app::WindowRegistry::instance();
        r.registerWindow(QLatin1String(frmPODetails::RequisitionPicker), [] { return new RequisitionPicker; });
        r.registerWindow(QLatin1String(frmPODetails::GraphWindow), [] { return new GraphStandIn; });
    }

    // The item fill: the delivery time falls back on the hospital's, a
    // minimum stock of 0 marks nothing, and the net is there at once.
    void codeFillsTheLine_data()
    {
        QTest::addColumn<QString>("typed");
        // code | name | avg. cons. | min. stock | on hand | UOM | for order | packing | cost | total | net |
        // delivery | min-or-avg | UOM id
        QTest::addColumn<QString>("line");
        QTest::newRow("by code") << "10001"
                                 << "10001|PARACETAMOL TAB|0.0000||25|BOX|0|10|50.0000|0.0000|0.0000|1.5000||1";
        QTest::newRow("by barcode") << "4800001"
                                    << "10001|PARACETAMOL TAB|0.0000||25|BOX|0|10|50.0000|0.0000|0.0000|1.5000||1";
        QTest::newRow("ordered on its minimum stock")
            << "10002" << "10002|AMOXICILLIN TAB|0.0000|40|25|BOX|0|12|2.5000|0.0000|0.0000|2.0000|*|1";
        QTest::newRow("issued every month") << "10003"
                                            << "10003|GAUZE TAB|3.0000||25|BOX|0|1|12.3457|0.0000|0.0000|1.5000||1";
    }
    void codeFillsTheLine()
    {
        QFETCH(QString, typed);
        Scene s;
        frmPODetails* w = withItem(s, typed);
        QTEST(cells(grid(w), 1, {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 17, 20, 27}), "line");
        QVERIFY(s.prompts.seen.isEmpty());
    }

    // Units, cost and both discounts: the line's figures follow at once.
    void editedFiguresFollow()
    {
        Scene s;
        frmPODetails* w = withItem(s, QStringLiteral("10001"), QStringLiteral("4"));
        GridEntry* g = grid(w);
        QCOMPARE(cells(g, 1, {8, 12, 14}), QStringLiteral("40|200.0000|200.0000"));
        // The item typed into the blank first line makes it a line of the order.
        QCOMPARE(g->cellText(1, POColumn::ColMarker), QStringLiteral("+"));
        QCOMPARE(label(w, "lblOrderTotal"), QStringLiteral("Total: 200.0000"));
        typeCell(g, 1, POColumn::ColDiscount, QStringLiteral("10"));
        QCOMPARE(g->cellText(1, POColumn::ColNet), QStringLiteral("180.0000"));
        typeCell(g, 1, POColumn::ColAddDiscount, QStringLiteral("5"));
        QCOMPARE(g->cellText(1, POColumn::ColNet), QStringLiteral("175.0000"));
        typeCell(g, 1, POColumn::ColCost, QStringLiteral("3.3333"));
        typeCell(g, 1, POColumn::ColUnits, QStringLiteral("3"));
        QCOMPARE(cells(g, 1, {8, 11, 12, 14}), QStringLiteral("30|3.3333|9.9999|3.9999"));
        QCOMPARE(w->lines()[0].net, Money::fromDouble(3.9999)); // 9.9999 - 1.0000 - 5
    }

    void aSecondLineOfTheSameItem_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("second");
        QTest::newRow("refused") << "" << "";
        QTest::newRow("taken at WESK") << "WESK" << "10001";
    }
    void aSecondLineOfTheSameItem()
    {
        QFETCH(QString, site);
        Scene s(site);
        frmPODetails* w = withItem(s, QStringLiteral("10001"));
        GridEntry* g = grid(w);
        QTest::keyClick(g->view(), Qt::Key_Down); // a new line
        QCOMPARE(g->rows(), 3);
        typeCell(g, 2, POColumn::ColCode, QStringLiteral("4800001"));
        QTEST(g->cellText(2, POColumn::ColCode), "second");
        const bool refused = site.isEmpty();
        QCOMPARE(s.prompts.texts(), refused ? QStringList{"Item is already in the list."} : QStringList{});
        QCOMPARE(g->cellText(2, POColumn::ColMarker), refused ? QString() : QStringLiteral("+"));
        if (refused)
            QCOMPARE(g->currentCol(), 0);
    }

    // Lines of a new order are chosen by a click or Space in column 0; Add
    // Item comes with Space and with Down on the last line, never with
    // typing or Enter.
    void choosingAndAddingLines()
    {
        Scene s;
        frmPODetails* w = entry(s);
        GridEntry* g = grid(w);
        clickCell(g, 1, 0);
        QCOMPARE(g->cellText(1, POColumn::ColMark), QStringLiteral("*"));
        QCOMPARE(g->cellPicture(1, 0).cacheKey(), GridEntry::tickPicture(true).cacheKey());
        QVERIFY(!w->CanSave()); // chosen, but no item on it
        clickCell(g, 1, 0);
        QCOMPARE(g->cellText(1, POColumn::ColMark), QString());
        QCOMPARE(g->cellPicture(1, 0).cacheKey(), GridEntry::tickPicture(false).cacheKey());

        g->setCurrentCell(1, 0);
        key(g, Qt::Key_Space); // chosen, then Add Item marks the blank last line
        QCOMPARE(cells(g, 1, {0, 16}), QStringLiteral("+|*"));
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->currentCol(), int(POColumn::ColCode));
        typeCell(g, 1, POColumn::ColCode, QStringLiteral("10001"));
        typeCell(g, 1, POColumn::ColUnits, QStringLiteral("2"));
        QCOMPARE(g->rows(), 2);
        QVERIFY(w->CanSave() && w->TheresAdditional());
        clickCell(g, 1, 0); // a line added here stays
        QCOMPARE(g->cellText(1, POColumn::ColMark), QStringLiteral("*"));
        QCOMPARE(label(w, "lblOrderTotal"), QStringLiteral("Total: 100.0000"));
        key(g, Qt::Key_Down);
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->cellText(2, POColumn::ColMarker), QStringLiteral("+"));
        QCOMPARE(g->currentRow(), 2);
    }

    // Items typed into the line a new order opens with and into one added
    // after it are both saved: none is left out for want of a mark.
    void typedLinesAreSaved()
    {
        Scene s;
        frmPODetails* w = entry(s);
        GridEntry* g = grid(w);
        reftest::box(w, QStringLiteral("txtSupplierCode"))->setText(QStringLiteral("101"));
        control<QLabel>(w, QStringLiteral("lblSupplierName"))->setText(QStringLiteral("MEDSUPPLY"));
        typeCell(g, 1, POColumn::ColCode, QStringLiteral("10001"));
        typeCell(g, 1, POColumn::ColUnits, QStringLiteral("2"));
        CLICK(w, QStringLiteral("cmdAdd"));
        typeCell(g, 2, POColumn::ColCode, QStringLiteral("10003"));
        typeCell(g, 2, POColumn::ColUnits, QStringLiteral("1"));
        QCOMPARE(cells(g, 1, {0}) + cells(g, 2, {0}), QStringLiteral("++"));
        s.prompts.answers << app::Prompt::Answer::Yes << app::Prompt::Answer::No;
        CLICK(w, QStringLiteral("cmdProcess"));
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails")).toInt(), 2);
        QCOMPARE(qRound64(s.value(QStringLiteral("SELECT TotalCost FROM tbInvPOHeader")).toDouble() * 10000), 1123457);
    }

    void aSavedOrderKeepsItsMarks()
    {
        Scene s;
        s.order(7, QStringLiteral("PO-7"), {{QStringLiteral("10001"), 2, 50, 10}});
        frmPODetails* w = entry(s, 7);
        GridEntry* g = grid(w);
        clickCell(g, 1, 0);
        QCOMPARE(g->cellText(1, POColumn::ColMark), QStringLiteral("*"));
        QCOMPARE(label(w, "lblOrderTotal"), QStringLiteral("Gross: 100.0000"));
    }

    void unitsStepsWithoutAnItem_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("column");
        QTest::newRow("up: to the requisition") << int(GridEntry::Button::StepUp) << int(POColumn::ColRIV);
        QTest::newRow("down: to the code") << int(GridEntry::Button::StepDown) << int(POColumn::ColCode);
    }
    void unitsStepsWithoutAnItem()
    {
        QFETCH(int, button);
        Scene s;
        frmPODetails* w = entry(s);
        GridEntry* g = grid(w);
        pressButton(g, 1, POColumn::ColUnits, GridEntry::Button(button));
        QCOMPARE(s.prompts.texts(), QStringList{"Please select an item first."});
        QCOMPARE(s.prompts.seen.first().title, QStringLiteral("MESSAGE"));
        QTEST(g->currentCol(), "column");
    }

    // The requisition column hands the order's lines to the picker with
    // all five inputs, and takes the chosen lines back with their
    // requisition link; an item already on the same requisition line is
    // refused.
    void linesFromARequisition()
    {
        Scene s;
        frmPODetails* w = withItem(s, QStringLiteral("10003"));
        GridEntry* g = grid(w);
        reftest::type(w, QStringLiteral("txtSupplierCode"), QStringLiteral("101"));
        control<QLabel>(w, QStringLiteral("lblSupplierName"))->setText(QStringLiteral("MEDSUPPLY"));
        QStringList handedOver;
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            auto* p = static_cast<RequisitionPicker*>(d);
            handedOver << QStringLiteral("%1 %2 %3 %4 %5").arg(p->EP).arg(p->Title, p->LocationID, p->SupplierID)
                              .arg(p->PRDate.isValid());
            app::clsForOrderCollection& items = app::ForOrderItems();
            for (const auto& e : items)
                handedOver << QStringLiteral("%1 %2").arg(e->ItemID).arg(e->ForOrderQuantity);
            while (items.Count() > 0)
                items.Remove(1);
            items.Add({}, {}, {}, QStringLiteral("10001"), {}, {}, 10, 0, 0, 0, 0, 0, 5, 0, 0, {}, 40001,
                      QStringLiteral("G-1"), {}, 0, 1);
            items.Add({}, {}, {}, QStringLiteral("10002"), {}, {}, 12, 0, 0, 0, 0, 0, 2, 0, 0, {}, 40001,
                      QStringLiteral("10002"), {}, 0, 2);
            items.Add({}, {}, {}, QStringLiteral("10001"), {}, {}, 10, 0, 0, 0, 0, 0, 9, 0, 0, {}, 40001,
                      QStringLiteral("G-1"), {}, 0, 1);
            p->TheresEntry = true;
            p->RIVNumber = QStringLiteral("RIV-77");
            p->RecordNumber = 40001;
            return int(QDialog::Accepted);
        });
        g->setCurrentCell(1, POColumn::ColRIV);
        key(g, Qt::Key_F4);
        QCOMPARE(handedOver, (QStringList{"0 MEDSUPPLY 19 101 1", "10003 0"}));
        QCOMPARE(g->rows(), 5); // the refused line stays blank
        QCOMPARE(cells(g, 2, {0, 1, 2, 3, 10, 12, 14, 28, 29, 31}),
                 QStringLiteral("+|RIV-77|10001|PARACETAMOL TAB|5|250.0000|250.0000|40001|G-1|1"));
        QCOMPARE(cells(g, 3, {0, 2, 10, 14, 31}), QStringLiteral("+|10002|2|5.0000|2"));
        QCOMPARE(cells(g, 4, {0, 2, 10}), QStringLiteral("||"));
        QCOMPARE(s.prompts.texts(), QStringList{"Item is already in the list."});
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(w->lines()[1].rivRecordNumber, qint64(40001));

        // Closed without a choice: nothing changes, and every input was set
        // again.
        reftest::type(w, QStringLiteral("txtSupplierCode"), QStringLiteral("102"));
        handedOver.clear();
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            handedOver << static_cast<RequisitionPicker*>(d)->SupplierID;
            for (const auto& e : app::ForOrderItems())
                handedOver << QStringLiteral("%1 %2 %3").arg(e->ItemID).arg(e->Packing).arg(e->RIVRecordNumber);
            return int(QDialog::Rejected);
        });
        g->setCurrentCell(1, POColumn::ColRIV);
        key(g, Qt::Key_F4);
        QCOMPARE(handedOver, (QStringList{"102", "10003 1 0", "10001 10 40001", "10002 12 40001"}));
        QCOMPARE(g->rows(), 5);
    }

    // The graph gets the line and gives back the order figures it applied;
    // Save and Close come back whatever happens in it.
    void theConsumptionGraphOfALine()
    {
        Scene s;
        frmPODetails* w = withItem(s, QStringLiteral("10002"));
        GridEntry* g = grid(w);
        g->setCurrentCell(1, POColumn::ColName);
        QString seen;
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            auto* graph = static_cast<GraphStandIn*>(d);
            seen = QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(graph->ItemCode).arg(graph->MinStock)
                       .arg(graph->MinStockOrAvg).arg(graph->NoUpdate).arg(graph->LocationID).arg(graph->Free)
                       .arg(buttonsEnabled(w));
            graph->HaveEntry = true;
            graph->ForOrder = 6.4;
            graph->Free = 2;
            graph->AvgCons = 7.6;
            graph->MinStock = 40;
            graph->DownTime = 1.5;
            graph->MinStockOrAvg = false;
            return int(QDialog::Accepted);
        });
        key(g, Qt::Key_F4);
        QCOMPARE(seen, QStringLiteral("10002 40 1 0 19 0 0"));
        QCOMPARE(cells(g, 1, {10, 8, 12, 14, 15, 4, 17, 20}), QStringLiteral("6|72|15.0000|15.0000|2|8.0000|1.5000|"));
        QVERIFY(buttonsEnabled(w));

        s.prompts.dialogs.enqueue([](QDialog*) -> int {
            throw app::AppError(5, QStringLiteral("frmGraphCons"), QStringLiteral("No chart today"));
        });
        key(g, Qt::Key_F4);
        QVERIFY(buttonsEnabled(w));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("No chart today"));

        g->setCurrentCell(1, POColumn::ColCode);
        QTest::keyClick(g->view(), Qt::Key_Down);
        g->setCurrentCell(2, POColumn::ColName);
        key(g, Qt::Key_F4);
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Please select a item first."));
        QCOMPARE(g->currentCol(), int(POColumn::ColCode));
    }

    void theGraphOfAnOrderToView()
    {
        Scene s;
        s.order(7, QStringLiteral("PO-7"), {{QStringLiteral("10001"), 2, 50, 10}}, {{"OrderStatus", "P"}});
        frmPODetails* w = entry(s, 7, QStringLiteral("P"));
        bool noUpdate = false;
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            noUpdate = static_cast<GraphStandIn*>(d)->NoUpdate;
            return int(QDialog::Rejected);
        });
        grid(w)->setCurrentCell(1, POColumn::ColName);
        key(grid(w), Qt::Key_F4);
        QVERIFY(noUpdate);
        QVERIFY(!enabled(w, QStringLiteral("cmdProcess")));
        QVERIFY(enabled(w, QStringLiteral("cmdClose")));
    }

    // An earlier cost per purchase unit taken from the item's posted
    // receipts, newest first; the line's figures follow.
    void aPreviousCost()
    {
        Scene s;
        fixtures::postedReport(s.db(), 1, QStringLiteral("RR-1"), QStringLiteral("SI-1"), QStringLiteral("101"),
                               QStringLiteral("19"), QStringLiteral("PO-1"), {{QStringLiteral("10001"), 2, 10, 45, 0, 0, {}}});
        s.db().exec(QStringLiteral("UPDATE tbInvRRHeader SET TransDate = ? WHERE RecordNumber = 1"),
                    {db::toDb(QDateTime(QDate(2024, 1, 5), QTime(9, 0)))});
        fixtures::postedReport(s.db(), 2, QStringLiteral("RR-2"), QStringLiteral("SI-2"), QStringLiteral("101"),
                               QStringLiteral("19"), QStringLiteral("PO-1"), {{QStringLiteral("10001"), 2, 10, 48, 0, 0, {}}});
        frmPODetails* w = withItem(s, QStringLiteral("10001"), QStringLiteral("2"));
        GridEntry* g = grid(w);
        QString caption;
        QStringList costs;
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            auto* picker = static_cast<purchasing::frmCost*>(d);
            caption = picker->windowTitle();
            QAbstractItemModel* m = picker->flexMSH->model();
            for (int r = 0; r < m->rowCount(); ++r)
                costs << m->index(r, purchasing::frmCost::CostColumn).data().toString();
            picker->cmdSelect->click();
            return picker->result();
        });
        g->setCurrentCell(1, POColumn::ColCost);
        key(g, Qt::Key_F4);
        QCOMPARE(caption, QStringLiteral("List of Previous Costs ( PARACETAMOL TAB )"));
        QCOMPARE(costs, (QStringList{"48.0000", "45.0000"}));
        QCOMPARE(cells(g, 1, {11, 12, 14}), QStringLiteral("48.0000|96.0000|96.0000"));

        // Closed without a choice, the cost stays.
        s.prompts.dialogs.enqueue([](QDialog* d) {
            static_cast<purchasing::frmCost*>(d)->cmdClose->click();
            return int(QDialog::Rejected);
        });
        key(g, Qt::Key_F4);
        QCOMPARE(g->cellText(1, POColumn::ColCost), QStringLiteral("48.0000"));
    }

    // A double click on the packing converts units and cost to another
    // pack size; Cancel leaves the line as it was.
    void anotherPacking()
    {
        Scene s;
        frmPODetails* w = withItem(s, QStringLiteral("10001"), QStringLiteral("5"));
        GridEntry* g = grid(w);
        typeCell(g, 1, POColumn::ColCost, QStringLiteral("100"));
        s.prompts.dialogs.enqueue([](QDialog* d) {
            auto* p = static_cast<purchasing::frmChangePacking*>(d);
            p->txtPacking->setText(QStringLiteral("5"));
            p->cmdApply->click();
            return p->result();
        });
        doubleClickCell(g, 1, POColumn::ColPacking);
        QCOMPARE(cells(g, 1, {9, 10, 11, 12, 14, 8}), QStringLiteral("5|10|50.0000|500.0000|500.0000|50"));

        s.prompts.dialogs.enqueue([](QDialog* d) {
            auto* p = static_cast<purchasing::frmChangePacking*>(d);
            p->txtPacking->setText(QStringLiteral("0"));
            p->cmdCancel->click();
            return p->result();
        });
        doubleClickCell(g, 1, POColumn::ColPacking);
        QCOMPARE(cells(g, 1, {9, 10, 11, 12}), QStringLiteral("5|10|50.0000|500.0000"));
    }

    // A packing the line cannot take as typed is refused: a fraction with a
    // word (it would be stored as 2, the pieces ordered with it), text that
    // is no number or a packing past what a line stores without one, as
    // the dialog refuses letters. A whole one then converts.
    void aPackingNotReadWholeIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("2.5") << "2.5" << QStringList{"Packing must be a whole number..."};
        QTest::newRow("5X") << "5X" << QStringList{};
        QTest::newRow("twenty 9s") << QString(20, QLatin1Char('9')) << QStringList{};
        QTest::newRow("1E308") << "1E308" << QStringList{};
    }
    void aPackingNotReadWholeIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, said);
        Scene s;
        frmPODetails* w = withItem(s, QStringLiteral("10001"), QStringLiteral("5"));
        GridEntry* g = grid(w);
        typeCell(g, 1, POColumn::ColCost, QStringLiteral("100"));
        s.prompts.seen.clear();
        bool refused = false;
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            auto* p = static_cast<purchasing::frmChangePacking*>(d);
            p->txtPacking->setText(typed);
            p->cmdApply->click();
            p->cmdApply->click(); // told once
            refused = p->isCanceled && p->result() != QDialog::Accepted;
            p->txtPacking->setText(QStringLiteral("2"));
            p->cmdApply->click();
            return p->result();
        });
        doubleClickCell(g, 1, POColumn::ColPacking);
        QVERIFY(refused);
        QCOMPARE(s.prompts.texts(), said);
        QCOMPARE(cells(g, 1, {9, 10, 11, 12}), QStringLiteral("2|25|20.0000|500.0000"));
    }

    // The fixed discount spread over the lines by their units: each
    // share replaces the earlier one, the net follows, and nothing to
    // spread over is refused.
    void prorateTheFixedDiscount()
    {
        Scene s;
        frmPODetails* w = withItem(s, QStringLiteral("10001"), QStringLiteral("30"));
        GridEntry* g = grid(w);
        key(g, Qt::Key_Down);
        typeCell(g, 2, POColumn::ColCode, QStringLiteral("10002"));
        typeCell(g, 2, POColumn::ColUnits, QStringLiteral("70"));
        for (const auto& [fixed, shares] : {std::pair{"100", "30|1470.0000|70|105.0000"},
                                            std::pair{"50", "15|1485.0000|35|140.0000"}}) {
            reftest::type(w, QStringLiteral("txtAddDiscount"), QLatin1String(fixed));
            click(w, QStringLiteral("cmdProrate"));
            QCOMPARE(cells(g, 1, {32, 14}) + QLatin1Char('|') + cells(g, 2, {32, 14}), QLatin1String(shares));
        }
        QCOMPARE(s.prompts.texts(), (QStringList{"Are you sure you want to continue?",
                                                 "Are you sure you want to continue?"}));
        QCOMPARE(w->lines()[1].net, Money::fromDouble(140));

        // A share the line no longer holds would turn its net negative.
        s.prompts.seen.clear();
        typeCell(g, 1, POColumn::ColUnits, QStringLiteral("0"));
        QCOMPARE(s.prompts.texts(), QStringList{"Add Discount must be from 0 to 0.00..."});
        key(g, Qt::Key_Escape);
        QCOMPARE(cells(g, 1, {10, 32, 14}), QStringLiteral("30|15|1485.0000"));

        s.prompts.seen.clear();
        for (int row : {1, 2}) {
            typeCell(g, row, POColumn::ColAddDiscount, QStringLiteral("0"));
            typeCell(g, row, POColumn::ColUnits, QStringLiteral("0"));
        }
        click(w, QStringLiteral("cmdProrate"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Invalid Entry.."));
    }

    // Free goods: entered by code with their own duplicate test, their
    // cost and total, the total of all, and a line taken out again.
    void freeGoods()
    {
        Scene s;
        frmPODetails* w = withItem(s, QStringLiteral("10003"));
        GridEntry* f = grid(w, "geFree");
        typeCell(f, 1, purchasing::FreeCode, QStringLiteral("10003")); // also ordered: allowed
        QCOMPARE(f->cellText(1, purchasing::FreeDescription), QStringLiteral("GAUZE TAB"));
        typeCell(f, 1, purchasing::FreeQuantity, QStringLiteral("2"));
        typeCell(f, 1, purchasing::FreeUnitCost, QStringLiteral("2.5"));
        QCOMPARE(cells(f, 1, {0, 2, 3, 4}), QStringLiteral("10003|2|2.5000|5.0000"));
        click(w, QStringLiteral("cmdAddFree"));
        QCOMPARE(f->rows(), 3);
        typeCell(f, 2, purchasing::FreeCode, QStringLiteral("10003"));
        QCOMPARE(s.prompts.texts(), QStringList{"Item is already in the list."});
        QCOMPARE(cells(f, 2, {0, 1}), QStringLiteral("|"));
        typeCell(f, 2, purchasing::FreeCode, QStringLiteral("10001"));
        typeCell(f, 2, purchasing::FreeQuantity, QStringLiteral("1"));
        typeCell(f, 2, purchasing::FreeUnitCost, QStringLiteral("50"));
        QCOMPARE(label(w, "lblFreeTotal"), QStringLiteral("Total: 55.0000"));
        QCOMPARE(w->TotalFree(), Money::fromDouble(55));
        f->setCurrentCell(1, purchasing::FreeCode);
        click(w, QStringLiteral("cmdDeleteFree"));
        QCOMPARE(f->rows(), 2);
        QCOMPARE(f->cellText(1, purchasing::FreeCode), QStringLiteral("10001"));
        QCOMPARE(label(w, "lblFreeTotal"), QStringLiteral("Total: 50.0000"));
    }

    // Whatever is typed, the database only ever sees it as a value, and
    // the figures read what the cells can hold.
    void hostileTextInTheCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString hostile = QStringLiteral("1'; DROP TABLE tbInvMaster; --");
        QTest::newRow("units") << int(POColumn::ColUnits) << hostile << "1";
        // Text cannot reach the cost: what is not a number is refused.
        QTest::newRow("cost") << int(POColumn::ColCost) << hostile << "50.0000";
        QTest::newRow("percent") << int(POColumn::ColDiscount) << hostile << "1";
        QTest::newRow("added discount") << int(POColumn::ColAddDiscount) << hostile << "1";
        // The window drops a typed apostrophe in every control.
        QTest::newRow("VAT") << int(POColumn::ColVAT) << QStringLiteral("'") << "";
    }
    void hostileTextInTheCells()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        Scene s;
        frmPODetails* w = withItem(s, QStringLiteral("10001"), QStringLiteral("2"));
        GridEntry* g = grid(w);
        typeCell(g, 1, column, typed);
        QTEST(g->cellText(1, column), "shown");
        if (g->isEditing())
            key(g, Qt::Key_Escape);
        // A code nobody has: the product search finds nothing, nothing changes.
        QTest::keyClick(g->view(), Qt::Key_Down);
        typeCell(g, 2, POColumn::ColCode, QStringLiteral("'; DELETE FROM tbInvent; --"));
        QCOMPARE(g->cellText(2, POColumn::ColName), QString());
        QCOMPARE(s.count(QStringLiteral("tbInvMaster")), 3);
        QCOMPARE(s.count(QStringLiteral("tbInvent")), 3);
    }
};

QTEST_MAIN(TestPOLines)
#include "tst_po_lines.moc"
