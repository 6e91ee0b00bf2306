// The transfer entry at a second workstation: a document another
// workstation saved or deleted after the entry opened it is never
// overwritten nor saved again; the second saver is told and nothing of the
// entry is written.
#include "TransferWindows.h"

#include "model/RowVersions.h"
#include "transfers/TransferPosting.h"
#include "transfers/frmTransferInOut.h"

using namespace transfertest;
using transfers::frmTransferInOut;

namespace {

const QString A1 = QStringLiteral("10001");

frmTransferInOut* openStored(WindowScene& s, qint64 record)
{
    return s.open<frmTransferInOut>(QStringLiteral("frmTransferInOut"),
                                     {{"RecordNumber", qlonglong(record)}, {"RequestNumber", QString()}});
}

QTableView* lines(QWidget* w)
{
    return control<QTableView>(w, QStringLiteral("grdDetails"));
}

// The first line's quantity set as the user sets it: the line chosen in the
// grid, the quantity typed, written with "&Ok".
void setFirstQuantity(QWidget* w, const QString& quantity)
{
    lines(w)->setCurrentIndex(lines(w)->model()->index(0, 0));
    enterBox(w, "txtWithdraw", quantity, "cmdOK");
    click(w, QStringLiteral("cmdOK"));
}

} // namespace

class TestTransferTwoStations : public QObject {
    Q_OBJECT

private slots:
    // Both open PH-000001; the other workstation saves the line at 7, then
    // this one saves 9: told, the document stays at 7.
    void aTransferSavedElsewhereIsNotOverwritten()
    {
        WindowScene s;
        s.item(A1, Warehouse, 100);
        s.item(A1, Pharmacy, 0);
        const transfers::TransferHeader h = header(Warehouse, Pharmacy, QStringLiteral("PH-000001"));
        const qint64 record = s.save(h, {line(A1, 5, 2)}).recordNumber;
        frmTransferInOut* w = openStored(s, record);

        const std::optional<transfers::LoadedTransfer> atOther = transfers::loadTransfer(s.db(), record);
        QVERIFY(atOther);
        transfers::TransferLine seven = atOther->lines.front();
        seven.quantity = 7;
        transfers::saveTransfer(s.db(), atOther->header, {seven}, {});

        setFirstQuantity(w, QStringLiteral("9"));
        click(w, QStringLiteral("cmdSave"));
        QCOMPARE(s.prompts.texts().last(), model::changedElsewhereMessage(model::RowKind::Document));
        QVERIFY(w->isVisible()); // the entry stays as typed, for the user to see
        QCOMPARE(s.rows(QStringLiteral("SELECT Quantity FROM tbInvWithdrawDetails")), QStringLiteral("7"));
        QCOMPARE(s.rows(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader")), QStringLiteral("1"));
    }

    // The other workstation deletes TX-900 while this one has it open: its
    // save is told so and writes no new document.
    void aTransferDeletedElsewhereIsNotSavedAgain()
    {
        WindowScene s;
        s.item(A1, Warehouse, 100);
        s.item(A1, Pharmacy, 0);
        const qint64 record = s.save(header(Warehouse, Pharmacy, QStringLiteral("TX-900")), {line(A1, 5, 2)}).recordNumber;
        frmTransferInOut* w = openStored(s, record);
        QCOMPARE(transfers::deleteTransfer(s.db(), record), transfers::Outcome::Done);

        setFirstQuantity(w, QStringLiteral("6"));
        click(w, QStringLiteral("cmdSave"));
        QCOMPARE(s.prompts.texts().last(), model::deletedElsewhereMessage(model::RowKind::Document));
        QCOMPARE(s.rows(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader")), QStringLiteral("0"));
        QCOMPARE(s.rows(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawDetails")), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestTransferTwoStations)
#include "tst_transfer_two_stations.moc"
