// A count or credit memo saved after another workstation moved the item's
// stock: the window shows the computer count as it is now and asks, naming
// what moved after the count's time and the on hand each answer leaves;
// every answer that saves leaves that figure, and the others write nothing.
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
    // The count window showed 83 and the count of 80 is typed for 08:00:20;
    // meanwhile another workstation issues 9 (on hand 74), dated before the
    // count's time or after it.
    void aCountAsksWhenStockMovedSinceShown_data()
    {
        QTest::addColumn<int>("issuedAt"); // seconds; -1: nothing moved
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("named"); // what the question says of the answer's on hand
        QTest::addColumn<double>("onHand");
        QTest::addColumn<bool>("countedNow"); // the count dated at the save
        QTest::newRow("nothing moved: saved, unasked") << -1 << "" << "" << 80.0 << false;
        QTest::newRow("issued before the count's time: Yes") << 10 << "Yes" << "on hand becomes 80 (+6)" << 80.0
                                                             << false;
        QTest::newRow("issued before the count's time: No") << 10 << "No" << "on hand becomes 80 (+6)" << 74.0 << false;
        QTest::newRow("issued after the count's time: at its time") << 30 << "Yes" << "on hand becomes 71 (-3)"
                                                                    << 71.0 << false;
        QTest::newRow("issued after the count's time: counted now") << 30 << "No" << "on hand becomes 80 (+6)"
                                                                    << 80.0 << true;
        QTest::newRow("issued after the count's time: Cancel") << 30 << "Cancel" << "" << 74.0 << false;
    }
    void aCountAsksWhenStockMovedSinceShown()
    {
        QFETCH(int, issuedAt);
        QFETCH(QString, answer);
        QFETCH(QString, named);
        QFETCH(double, onHand);
        QFETCH(bool, countedNow);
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

        if (issuedAt >= 0)
            movements::post(s.db(), movement(QStringLiteral("WD"), A, 9, at(issuedAt))); // another workstation

        const QMap<QString, app::Prompt::Answer> answers{{QStringLiteral("Yes"), app::Prompt::Answer::Yes},
                                                        {QStringLiteral("No"), app::Prompt::Answer::No},
                                                        {QStringLiteral("Cancel"), app::Prompt::Answer::Cancel}};
        if (!answer.isEmpty())
            s.prompts.answers << answers.value(answer);
        const QDateTime saved = QDateTime::currentDateTime().addSecs(-1);
        w->cmdOption[0]->click();

        const QString asked = s.prompts.texts().value(0);
        QCOMPARE(s.prompts.texts().size(), answer.isEmpty() ? 0 : 1);
        if (issuedAt == 10)
            QCOMPARE(asked, QStringLiteral("The computer count of 00101 changed at another workstation since it was "
                                           "shown: it was 83 and is now 74.\n\nWith the count of 80, on hand becomes "
                                           "80 (+6). Save the count?"));
        if (issuedAt == 30)
            QCOMPARE(asked, QStringLiteral("The computer count of 00101 changed at another workstation since it was "
                                           "shown: it was 83 and is now 74. After the count's time, 03/10/2026 "
                                           "08:00:20 AM, 9 went out.\n\n"
                                           "Yes: the count of 80 stands at its time and what moved after it is "
                                           "added: on hand becomes 71 (-3).\n"
                                           "No: the count of 80 is taken as counted now, after those movements: on "
                                           "hand becomes 80 (+6).\n"
                                           "Cancel: nothing is saved."));
        if (!named.isEmpty()) {
            // The answer's own line, where the question offers two ways.
            QString said = asked;
            for (const QString& line : asked.split(QLatin1Char('\n')))
                if (line.startsWith(answer + QLatin1Char(':')))
                    said = line;
            QVERIFY2(said.contains(named), qPrintable(said));
        }
        QCOMPARE(s.onHand(A), onHand);
        const bool written = onHand != 74.0;
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvAdjustment")).toInt(), written ? 1 : 0);
        if (written) {
            QCOMPARE(s.number(QStringLiteral("SELECT OldBalance FROM tbInvAdjustment")), issuedAt < 0 ? 83.0 : 74.0);
            const QDateTime counted =
                db::fromDb(s.value(QStringLiteral("SELECT LastInventoryCount FROM tbInvent WHERE ItemID = ?"), {A}));
            if (countedNow)
                QVERIFY2(counted >= saved, qPrintable(counted.toString(Qt::ISODate)));
            else
                QCOMPARE(counted, at(20));
            QVERIFY(w->txtProdCode->text().isEmpty()); // ready for the next item
        } else {
            QCOMPARE(w->txtOnHand->text(), QStringLiteral("74")); // the new figure, shown
            QCOMPARE(w->txtManualCount->text(), QStringLiteral("80"));
        }
        VERIFY_STOCK_INVARIANT(s.db());
    }
};

QTEST_MAIN(TestCountTwoStations)
#include "tst_count_two_stations.moc"
