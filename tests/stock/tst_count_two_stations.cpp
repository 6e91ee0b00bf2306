// A count or credit memo saved after another workstation moved the item's
// stock: the window shows the computer count it would now be stored
// against, with the variance, and asks; No writes nothing.
#include "StockWindows.h"

#include "app/forms/ValidateOnLeave.h"
#include "stock/AdjustmentWindow.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace stocktest;

namespace {

const QString A = QStringLiteral("00101");

} // namespace

class TestCountTwoStations : public QObject {
    Q_OBJECT

private slots:
    // The count window showed 83; another workstation then posted 9 out.
    // The count of 80 is asked about against 74 (variance +6).
    void aCountAsksWhenStockMovedSinceShown_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes saves against the new count") << true;
        QTest::newRow("No writes nothing") << false;
    }
    void aCountAsksWhenStockMovedSinceShown()
    {
        QFETCH(bool, yes);
        WindowScene s;
        fixtures::addItem(s.db(), A, {{QStringLiteral("ItemName"), QStringLiteral("ZINC")}});
        fixtures::countedAt(s.db(), Pharmacy, A, 83, at(0));
        auto* w = s.open<stock::frmAdjustCount>(QStringLiteral("frmAdjustCount"));
        w->txtTransDate->setDateTime(at(20));
        w->txtDocNum->setText(QStringLiteral("CNT-7"));
        w->txtProdCode->setText(A);
        QVERIFY(w->txtProdCode->findChild<forms::ValidateOnLeave*>()->validate());
        QCOMPARE(w->txtOnHand->text(), QStringLiteral("83"));
        w->txtManualCount->setText(QStringLiteral("80"));

        movements::post(s.db(), movement(QStringLiteral("WD"), A, 9, at(10))); // another workstation

        s.prompts.answers << (yes ? app::Prompt::Answer::Yes : app::Prompt::Answer::No);
        w->cmdOption[0]->click();
        QCOMPARE(s.prompts.texts().value(0),
                 QStringLiteral("The computer count changed at another workstation since it was shown: it is now 74, "
                                "and the count of 80 makes a variance of +6. Save the count?"));
        if (yes) {
            QCOMPARE(s.onHand(A), 80.0);
            QCOMPARE(s.number(QStringLiteral("SELECT OldBalance FROM tbInvAdjustment")), 74.0);
        } else {
            QCOMPARE(s.onHand(A), 74.0);
            QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvAdjustment")).toInt(), 0);
            QCOMPARE(w->txtOnHand->text(), QStringLiteral("74")); // the new figure, shown
            QCOMPARE(w->txtManualCount->text(), QStringLiteral("80"));
        }
        VERIFY_STOCK_INVARIANT(s.db());
    }
};

QTEST_MAIN(TestCountTwoStations)
#include "tst_count_two_stations.moc"
