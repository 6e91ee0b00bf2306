// The rules of the transfer windows that need no window: a line's unit
// cost, the quantity an item-to-item conversion gives, the request button's
// colours, the moment a transfer is posted at.
#include "transfers/transfer_rules.h"

#include <QTest>

using namespace transfers;

class TestTransferRules : public QObject {
    Q_OBJECT

private slots:
    void theUnitCostOfALine_data()
    {
        QTest::addColumn<bool>("correctionPick");
        QTest::addColumn<bool>("supplyPrice");
        QTest::addColumn<bool>("canConvert");
        QTest::addColumn<double>("markup");
        QTest::addColumn<bool>("perPiece"); // site QNR
        QTest::addColumn<double>("packing");
        QTest::addColumn<double>("boxHeld"); // what the unit cost box holds; a correction pick keeps a non-zero value
        QTest::addColumn<double>("cost");
        // List cost 10, average cost 7.12345, the picked issued line's cost 2.5.
        // Where stock counts pieces a cost made of the list cost is a piece's.
        QTest::newRow("supply price, pieces: a piece's") << false << true << false << 0.0 << false << 4.0 << 0.0 << 4.8;
        QTest::newRow("supply price, IsCanConvert") << false << true << true << 0.0 << false << 4.0 << 0.0 << 19.2;
        QTest::newRow("supply price, QNR, packing 4") << false << true << false << 0.0 << true << 4.0 << 0.0 << 4.8;
        QTest::newRow("IsCanConvert, markup 25") << false << false << true << 25.0 << false << 4.0 << 0.0 << 12.5;
        QTest::newRow("IsCanConvert, markup 0") << false << false << true << 0.0 << false << 4.0 << 0.0 << 10.0;
        QTest::newRow("IsCanConvert, markup 25, QNR, packing 4") << false << false << true << 25.0 << true << 4.0 << 0.0
                                                                 << 3.125;
        QTest::newRow("IsCanConvert, markup 0, QNR, packing 4") << false << false << true << 0.0 << true << 4.0 << 0.0
                                                                << 2.5;
        QTest::newRow("IsCanConvert, QNR, packing 0 counts as 1") << false << false << true << 0.0 << true << 0.0 << 0.0
                                                                  << 10.0;
        QTest::newRow("neither: the average") << false << false << false << 25.0 << true << 4.0 << 0.0 << 7.1235;
        QTest::newRow("pick: supply price, pieces: a piece's") << true << true << false << 25.0 << true << 4.0 << 0.0
                                                               << 4.8;
        // On a correction pick, IsCanConvert with QNR does not divide: "pick: IsCanConvert" gives
        // 10, where the entry row with the same facts gives 2.5. The picked line's own cost of 2.5
        // is used only when there is no supply price, no markup and no IsCanConvert.
        QTest::newRow("pick: supply price, IsCanConvert") << true << true << true << 25.0 << true << 4.0 << 0.0 << 19.2;
        QTest::newRow("pick: a markup, pieces: a piece's") << true << false << false << 25.0 << true << 4.0 << 0.0
                                                           << 3.125;
        QTest::newRow("pick: a markup, IsCanConvert") << true << false << true << 25.0 << false << 4.0 << 0.0 << 12.5;
        QTest::newRow("pick: IsCanConvert") << true << false << true << 0.0 << true << 4.0 << 0.0 << 10.0;
        QTest::newRow("pick: the issued line's cost") << true << false << false << 0.0 << false << 4.0 << 0.0 << 2.5;
        QTest::newRow("pick: the box already set keeps it") << true << true << false << 0.0 << false << 4.0 << 3.3
                                                             << 3.3;
    }
    void theUnitCostOfALine()
    {
        QFETCH(bool, correctionPick);
        QFETCH(bool, supplyPrice);
        QFETCH(bool, canConvert);
        QFETCH(double, markup);
        QFETCH(bool, perPiece);
        QFETCH(double, packing);
        QFETCH(double, boxHeld);
        QFETCH(double, cost);
        UnitCostFacts f;
        f.listCost = 10;
        f.packing = packing;
        f.averageCost = 7.12345;
        f.markup = markup;
        f.supplyPrice = supplyPrice;
        f.canConvert = canConvert;
        f.perPiece = perPiece;
        f.pickedCost = 2.5;
        // boxHeld reaches only the correction-pick rule; every entry row holds 0 there.
        const double got = !correctionPick ? unitCostOnEntry(f) : unitCostOnCorrectionPick(f, boxHeld);
        QCOMPARE(got, cost);
    }

    // The same pieces arrive, in the receiving item's stock unit: off every
    // item counts pieces, on each its own unit (p1, p2 its packing); a
    // packing typed over the receiving item's own is a change of measure
    // going into bulk.
    void theQuantityReceivedByAConversion_data()
    {
        QTest::addColumn<bool>("stockUnits");
        QTest::addColumn<bool>("bulkToIndividual");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("p1");
        QTest::addColumn<double>("p2");
        QTest::addColumn<double>("typed"); // the receiving Packing box
        QTest::addColumn<double>("r");
        QTest::addColumn<QString>("refusal");
        // Bulk to individual in own units multiplies by the source packing and divides by the
        // receiving one: 1 × 100 / 10 = 10 strips. Individual to bulk divides by the receiving
        // packing: 100 / 100 = 1 box, while 50 / 100 = 0.5 is refused as not whole.
        QTest::newRow("bulk to individual, pieces: one for one") << false << true << 100.0 << 100.0 << 1.0 << 1.0
                                                                 << 100.0 << QString();
        QTest::newRow("bulk to individual, own units: a box of 100") << true << true << 1.0 << 100.0 << 1.0 << 1.0
                                                                     << 100.0 << QString();
        QTest::newRow("bulk to individual, own units: into strips of 10") << true << true << 1.0 << 100.0 << 10.0
                                                                          << 10.0 << 10.0 << QString();
        QTest::newRow("individual to bulk, pieces: one for one") << false << false << 100.0 << 1.0 << 100.0 << 100.0
                                                                 << 100.0 << QString();
        QTest::newRow("individual to bulk, own units: 100 pieces make a box") << true << false << 100.0 << 1.0
                                                                              << 100.0 << 100.0 << 1.0 << QString();
        QTest::newRow("individual to bulk, own units: 50 pieces, half a box") << true << false << 50.0 << 1.0 << 100.0
                                                                              << 100.0 << 0.5
                                                                              << "Quantity received must be whole number.";
        // A typed packing of 5 over a receiving packing of 1, going into bulk, multiplies in both
        // modes: 2 × 5 = 10. Going into pieces the typed value is ignored and 3 stays 3.
        QTest::newRow("a change of measure, pieces: 2 vials of 5 CC") << false << false << 2.0 << 1.0 << 1.0 << 5.0
                                                                      << 10.0 << QString();
        QTest::newRow("a change of measure, own units: 2 vials of 5 CC") << true << false << 2.0 << 1.0 << 1.0 << 5.0
                                                                         << 10.0 << QString();
        QTest::newRow("no change of measure going into pieces") << false << true << 3.0 << 100.0 << 1.0 << 5.0 << 3.0
                                                                << QString();
        // The received quantity is still computed, 2.5 × 10 = 25, but the refusal names the
        // fractional quantity to transfer. A zero quantity or a zero packing gives 0 and the same
        // refusal.
        QTest::newRow("a fractional quantity to transfer") << true << true << 2.5 << 10.0 << 1.0 << 1.0 << 25.0
                                                           << "Quantity to transfer must be whole number.";
        QTest::newRow("nothing to transfer") << false << true << 0.0 << 10.0 << 1.0 << 1.0 << 0.0
                                             << "Quantities to convert must be above zero.";
        QTest::newRow("no packing") << true << false << 3.0 << 0.0 << 1.0 << 1.0 << 0.0
                                    << "Quantities to convert must be above zero.";
        // 1e11 is storable but 1e11 × 100 = 1e13 is not, so the refusal names the received
        // quantity. 1e308 passes through one for one and is refused as the quantity to transfer.
        QTest::newRow("pieces past storing from a storable quantity")
            << true << true << 1e11 << 100.0 << 1.0 << 1.0 << 1e13
            << "Quantity received is not a number that can be stored...";
        QTest::newRow("a quantity past storing, however whole") << false << true << 1e308 << 10.0 << 1.0 << 1.0
                                                                 << 1e308
                                                                 << "Quantity to transfer is not a number that can be "
                                                                    "stored...";
    }
    void theQuantityReceivedByAConversion()
    {
        QFETCH(bool, stockUnits);
        QFETCH(bool, bulkToIndividual);
        QFETCH(double, q);
        QFETCH(double, p1);
        QFETCH(double, p2);
        QFETCH(double, typed);
        QFETCH(double, r);
        QFETCH(QString, refusal);
        movements::WindowConversion request;
        request.direction =
            bulkToIndividual ? ConversionDirection::BulkToIndividual : ConversionDirection::IndividualToBulk;
        request.quantity = q;
        request.sourcePacking = p1;
        request.receivingPacking = p2;
        request.typedPacking = typed;
        // quantityReceived always returns a number, even for refused requests; conversionRefusal
        // then judges the quantity given and the quantity received, an empty text meaning
        // accepted.
        const double got = quantityReceived(request, stockUnits);
        QCOMPARE(got, r);
        QCOMPARE(conversionRefusal(q, got), refusal);
    }

    void theRequestButtonCyclesItsColours()
    {
        // Starting from idle, each step gives the next stored colour and the fourth returns to
        // idle; any value outside the cycle, such as 0x123456, also goes back to idle.
        QList<int> seen{RequestIdleColour};
        for (int i = 0; i < 4; ++i)
            seen << nextRequestColour(seen.last());
        QCOMPARE(seen, (QList<int>{12632319, 8421631, 255, 192, 12632319}));
        QCOMPARE(nextRequestColour(0x123456), RequestIdleColour);
        // The two checks show that the stored integer keeps red in its lowest byte: 192 reads as
        // (192, 0, 0).
        QCOMPARE(fromStoredColour(RequestIdleColour), QColor(255, 192, 192));
        QCOMPARE(fromStoredColour(192), QColor(192, 0, 0));
    }

    void aDocumentDatedAtTheServerDateIsPostedNow()
    {
        const QDateTime server(QDate(2026, 3, 10), QTime(9, 15, 30));
        const QDateTime now = server.addSecs(600);
        // A document date within the same second as the server date, even 400 ms past it, posts at
        // now; one full second later posts at its own date, and with no server date known the
        // document's date is always kept.
        QCOMPARE(postingMoment(server, server, now), now);
        QCOMPARE(postingMoment(server.addMSecs(400), server, now), now); // the same second
        QCOMPARE(postingMoment(server.addSecs(1), server, now), server.addSecs(1));
        QCOMPARE(postingMoment(server, QDateTime(), now), server);
    }

    void textsOfTheEntryWindow()
    {
        // The number joins the prefix and the counter padded to six digits with a hyphen: "PH" and
        // 42 give "PH-000042".
        QCOMPARE(transferNumber(QStringLiteral("PH"), 42), QStringLiteral("PH-000042"));
        // An empty expiry is stored as midnight on 1 January 1900; a real date is stored at the
        // start of its day.
        QCOMPARE(storedExpiry({}), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        QCOMPARE(storedExpiry(QDate(2026, 3, 10)), QDate(2026, 3, 10).startOfDay());
    }
};

QTEST_GUILESS_MAIN(TestTransferRules)
#include "tst_transfer_rules.moc"
