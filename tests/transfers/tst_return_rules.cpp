// The rules of a return line, without the window: what a picked invoice
// line becomes, what the quantity box lets through as the focus leaves
// it, what "&Ok" refuses and the line total.
#include "transfers/frmReturnToSupplierRules.h"

#include <QtTest>

using namespace transfers;

// Exercises the return-line rules as plain functions, feeding each step's output into the next:
// unitsOfPick, then quantityOnLeave, then checkReturnLine, then the rounded line total.
class TestReturnRules : public QObject {
    Q_OBJECT

private slots:
    // One picked line each: its unit cost and "Received" in stock units,
    // then a quantity typed against "Received" less "Returned", then "&Ok".
    void returnLine_data()
    {
        QTest::addColumn<bool>("fromReturn");
        QTest::addColumn<bool>("stockUnits");
        QTest::addColumn<double>("pickedCost");
        QTest::addColumn<double>("pickedQuantity");
        QTest::addColumn<int>("pickedPacking");
        QTest::addColumn<QString>("returned");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("unitCost");  // "" when nothing was picked
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("refusal");   // the message of leaving the box or of "&Ok"; "" for none
        // Every row puts its message and its total in these two columns, and a row with a message
        // leaves the total empty.
        QTest::addColumn<QString>("total");

        // A box of 10 bought at 100: 3 boxes are 30 pieces at 10.
        QTest::newRow("packs: all that is left") << false << false << 100.0 << 3.0 << 10 << "5" << "25" << "10"
                                                 << "30" << "" << "250.00";
        // Received less returned is 30 − 5 = 25, so 26 is refused as the focus leaves the box.
        QTest::newRow("packs: one more") << false << false << 100.0 << 3.0 << 10 << "5" << "26" << "10" << "30"
                                         << "Quantity returned should not be greater than the quantity purchased."
                                         << "";
        // A packing of 0 keeps the cost at 100 and the count at 3; 3 × 100 gives 300.00.
        QTest::newRow("packs: no packing counts one") << false << false << 100.0 << 3.0 << 0 << "" << "3" << "100"
                                                      << "3" << "" << "300.00";
        // In stock units the picked cost and quantity pass through unchanged: 10 and 30.
        QTest::newRow("stock units as picked") << false << true << 10.0 << 30.0 << 10 << "5" << "25" << "10" << "30"
                                               << "" << "250.00";
        // Nothing picked: the empty cost and "Received" skip unitsOfPick, and even 1 is refused.
        QTest::newRow("nothing picked: no quantity passes") << false << false << 0.0 << 0.0 << 0 << "" << "1" << ""
                                                            << "" << "Quantity returned should not be greater than "
                                                                     "the quantity purchased."
                                                            << "";
        // From a return the typed 5 is checked against the 5 returned, and the packing of 1 leaves
        // the cost at 10.
        QTest::newRow("correction within what was returned")
            << true << false << 10.0 << 5.0 << 1 << "5" << "5" << "10" << "5" << "" << "50.00";
        QTest::newRow("correction above what was returned")
            << true << false << 10.0 << 5.0 << 1 << "5" << "6" << "10" << "5"
            << "Correction exceeds actual returned quantity!" << "";
        // Here the packing of 10 changes neither the cost nor the quantity: 10 and 5.
        QTest::newRow("correction in stock units") << true << true << 10.0 << 5.0 << 10 << "5" << "5" << "10" << "5"
                                                   << "" << "50.00";
        // These two rows show half cents going to the even cent: 0.125 gives 0.12 and 0.375 gives
        // 0.38.
        QTest::newRow("a half cent down to even") << false << true << 0.125 << 1.0 << 1 << "" << "1" << "0.125"
                                                  << "1" << "" << "0.12";
        QTest::newRow("a half cent up to even") << false << true << 0.375 << 1.0 << 1 << "" << "1" << "0.375" << "1"
                                                << "" << "0.38";
        // A cost of 2 and a typed 2.5 total 6.00, so the line counts the quantity as 3.
        QTest::newRow("decimals become whole") << false << true << 2.0 << 10.0 << 1 << "" << "2.5" << "2" << "10"
                                               << "" << "6.00";
    }
    void returnLine()
    {
        QFETCH(bool, fromReturn);
        QFETCH(bool, stockUnits);
        QFETCH(double, pickedCost);
        QFETCH(double, pickedQuantity);
        QFETCH(int, pickedPacking);
        QFETCH(QString, returned);
        QFETCH(QString, typed);
        QFETCH(QString, unitCost);
        QFETCH(QString, received);
        QFETCH(QString, refusal);
        QFETCH(QString, total);

        // With no unit cost in the row, both texts stay empty and go on to the later steps as they
        // are.
        QString cost = unitCost;
        QString receivedText = received;
        if (!unitCost.isEmpty()) {
            const PickedUnits units = unitsOfPick({pickedCost, pickedQuantity, pickedPacking}, fromReturn, stockUnits);
            QCOMPARE(units.unitCost, unitCost.toDouble());
            QCOMPARE(units.received, received.toDouble());
            cost = QString::number(units.unitCost);
            receivedText = QString::number(units.received);
        }
        // The fourth argument is true only for a line picked from an invoice.
        const BoxVerdict left = quantityOnLeave(typed, receivedText, returned, !fromReturn);
        QString said = left.message;
        if (left.accepted) {
            // No duplicate and the valid code "00001" are passed, with "0" for an empty cost, so
            // only the quantity and cost rules can refuse here.
            if (const auto refused = checkReturnLine({true, false, left.text, QStringLiteral("00001"),
                                                      cost.isEmpty() ? QStringLiteral("0") : cost, {}, fromReturn,
                                                      returned}))
                said = refused->message;
        }
        QCOMPARE(said, refusal);
        // The total is checked only when nothing refused, and is compared as text with two
        // decimals.
        if (said.isEmpty())
            QCOMPARE(ComputeRoundedLineTotal(cost.toDouble(), left.text.toDouble()).toString(2), total);
    }

    // "&Ok" checks in their order: the first that fails speaks.
    void okChecks_data()
    {
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("unitCost");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        // Each row makes one check fail and lets every check before it pass, so the message, the
        // title and the control to focus belong to that check alone.
        QTest::newRow("same code") << true << "1" << "A1" << "1" << "" << "Item is already entered.  Please select "
                                                                          "another item!"
                                   << "MESSAGE" << "txtProdCode";
        // The lot is typed with blanks around it, and the message shows it trimmed to "L1".
        QTest::newRow("same code and lot") << true << "1" << "A1" << "1" << " L1 " << "Item with LOT # L1 is already "
                                                                                    "entered.  Please select another "
                                                                                    "item!"
                                           << "MESSAGE" << "txtProdCode";
        QTest::newRow("quantity not a number") << false << "1,000" << "A1" << "1" << "" << "Invalid quantity received..."
                                               << "MESSAGE" << "txtWithdraw";
        QTest::newRow("no quantity") << false << "0" << "A1" << "1" << "" << "Please enter a value for Quantity."
                                     << "MESSAGE" << "txtWithdraw";
        // A code of only a blank counts as no code.
        QTest::newRow("no code") << false << "1" << " " << "1" << "" << "Invalid product code..." << "MESSAGE"
                                 << "txtProdCode";
        QTest::newRow("cost not a number") << false << "1" << "A1" << "" << "" << "Invalid unit cost..." << "MESSAGE"
                                           << "txtUnitCost";
        QTest::newRow("cost below nothing") << false << "1" << "A1" << "-1" << "" << "Invalid unit cost..."
                                            << "MESSAGE" << "txtUnitCost";
        // A negative quantity is caught only after the others, under its own title "HEY!".
        QTest::newRow("quantity below nothing") << false << "-1" << "A1" << "1" << ""
                                                << "Quantity must not be lesser than zero." << "HEY!" << "txtWithdraw";
    }
    void okChecks()
    {
        QFETCH(bool, duplicate);
        QFETCH(QString, quantity);
        QFETCH(QString, code);
        QFETCH(QString, unitCost);
        QFETCH(QString, lot);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        // An invoice line with nothing returned yet: a duplicate or a bad field must still be
        // refused.
        const auto refused = checkReturnLine({true, duplicate, quantity, code, unitCost, lot, false, {}});
        QVERIFY(refused);
        QCOMPARE(refused->message, message);
        QCOMPARE(refused->title, title);
        QCOMPARE(refused->focus, focus);
    }
};

// No widgets are made, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestReturnRules)
#include "tst_return_rules.moc"
