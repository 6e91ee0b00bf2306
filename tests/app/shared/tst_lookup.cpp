/*
 * Tests runLookup and runItemLookup against seeded suppliers, terms, lot numbers, adjustment
 * reasons, master items and per-location stock rows. When exactly one row matches, the code comes
 * back at once with no dialog; otherwise the frmLookup or frmItemLookup dialog opens, and
 * ScriptedPrompts runs a queued lambda that drives it through child object names such as grdList,
 * txtSearch, cmdSelect, cmdCancel and cmdClose, then returns its result. session().LookupResult
 * holds the returned code. frmLookup::instance()->blnExactMatch tells whether the single-match
 * path was taken.
 */
#include "LoggedIn.h"

#include "app/Lookup.h"
#include "app/shared/frmItemLookup.h"
#include "app/shared/frmLookup.h"
#include "support/ScriptedPrompts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace app;

namespace {

void addSupplier(LoggedIn& s, const char* id, const char* name, const QVariant& status = QStringLiteral("A"))
{
    s.insert("tbInvSupplier", {{"SupplierID", id}, {"SupplierName", name}, {"Status", status}});
}

void seed(LoggedIn& s)
{
    addSupplier(s, "S01", "ACME PHARMA");
    // A NULL status counts as active, so S02 is listed next to S01 while inactive S03 is not.
    addSupplier(s, "S02", "ACME SUPPLY", QVariant());
    addSupplier(s, "S03", "ACME OLD", QStringLiteral("I"));
    addSupplier(s, "12", "BRAVO");
    // The pairs "100% PURE"/"100X PURE" and "A_B"/"AXB" show whether % and _ are matched as plain
    // characters.
    addSupplier(s, "S05", "100% PURE");
    addSupplier(s, "S06", "100X PURE");
    addSupplier(s, "S07", "A_B");
    addSupplier(s, "S08", "AXB");
    addSupplier(s, "S09", "O'BRIEN");
    addSupplier(s, "S10", "DROGUERÍA NIÑO");
    s.insert("tbInvTerms", {{"TermsID", 3}, {"Terms", "30 DAYS"}, {"Status", "A"}});
    s.insert("tbInvTerms", {{"TermsID", 4}, {"Terms", "60 DAYS"}, {"Status", "A"}});
    s.insert("tbInvRRDetails", {{"RecordNumber", 1}, {"ItemID", "I1"}, {"LotNumber", "L-100"}});
    s.insert("tbInvRRDetails", {{"RecordNumber", 1}, {"ItemID", "I1"}, {"LotNumber", "L-200"}});
    s.insert("tbInvAdjustment", {{"ItemID", "I1"}, {"Purpose", "EXPIRED ITEMS"}});
    s.insert("tbInvAdjustment", {{"ItemID", "I2"}, {"Purpose", "DAMAGED"}});
    // An ItemStatus of 0 or NULL lists an item; ASPIRIN, with 1, is never listed.
    s.insert("tbInvMaster", {{"ItemID", "I1"}, {"ItemName", "AMOXICILLIN"}, {"ItemStatus", 0}, {"SupplierID", "S01"}});
    s.insert("tbInvMaster", {{"ItemID", "I2"}, {"ItemName", "AMLODIPINE"}, {"ItemStatus", QVariant()}});
    s.insert("tbInvMaster", {{"ItemID", "I3"}, {"ItemName", "ASPIRIN"}, {"ItemStatus", 1}});
    s.insert("tbInvMaster", {{"ItemID", "1001"}, {"ItemName", "BIOGESIC"}});
    s.insert("tbInvMaster", {{"ItemID", "I4"}, {"ItemName", "Niño Parañaque"}});
    s.insert("tbInvMaster", {{"ItemID", "I5"}, {"ItemName", "STRAßE"}});
    s.insert("tbInvMaster", {{"ItemID", "I6"}, {"ItemName", "STRASSE"}});
    s.insert("tbInvLocation", {{"LocationID", "L1"}, {"Location", "MAIN PHARMACY"}});
    // Stock rows carry their own ItemStatus, so at L1 item I2 is hidden even though its master row
    // is listed.
    s.insert("tbInvent", {{"LocationID", "L1"}, {"ItemID", "I1"}, {"ItemStatus", 0}});
    s.insert("tbInvent", {{"LocationID", "L1"}, {"ItemID", "I2"}, {"ItemStatus", 1}});
    s.insert("tbInvent", {{"LocationID", "L1"}, {"ItemID", "1001"}, {"ItemStatus", QVariant()}});
}

QTableWidget* grid(QDialog* d)
{
    // Looks up the dialog's grid by its object name; the helpers below rely on it existing.
    return d->findChild<QTableWidget*>(QStringLiteral("grdList"));
}

QStringList column(QDialog* d, int c)
{
    QStringList out;
    for (int r = 0; r < grid(d)->rowCount(); ++r)
        out << grid(d)->item(r, c)->text();
    return out;
}

QPushButton* button(QDialog* d, const char* name)
{
    return d->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class TestLookup : public QObject {
    Q_OBJECT

private slots:
    void oneMatchReturnsWithoutTheDialog_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("supplier by name, any case") << int(LookupSupplier) << "acme p" << "S01";
        // "12" is BRAVO's code, so typing a code finds the supplier directly.
        QTest::newRow("supplier by its code") << int(LookupSupplier) << "12" << "12";
        // Blanks around the terms number are ignored.
        QTest::newRow("terms by number, blanks around") << int(LookupTerms) << " 3 " << "3";
        // "l-1" matches L-100 but not L-200, with letter case ignored.
        QTest::newRow("lot number") << int(LookupLotNumber) << "l-1" << "L-100";
        QTest::newRow("adjustment reason") << int(LookupAdjustmentReason) << "exp" << "EXPIRED ITEMS";
        // With % matched as a plain character, only "100% PURE" fits, not "100X PURE".
        QTest::newRow("% typed is a percent sign") << int(LookupSupplier) << "100%" << "S05";
        QTest::newRow("_ typed is an underscore") << int(LookupSupplier) << "a_" << "S07";
        QTest::newRow("apostrophe") << int(LookupSupplier) << "o'b" << "S09";
        // Accented letters typed in small letters still match the stored capitals.
        QTest::newRow("accented name in small letters") << int(LookupSupplier) << "droguería n" << "S10";
    }
    void oneMatchReturnsWithoutTheDialog()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, code);
        LoggedIn s;
        seed(s);
        testsupport::ScriptedPrompts prompts;
        QCOMPARE(runLookup(type, text), code);
        QCOMPARE(session().LookupResult, code);
        QVERIFY(prompts.dialogsSeen.isEmpty());
        QVERIFY(prompts.seen.isEmpty());
        // blnExactMatch stays true only on the path that skipped the dialog.
        QVERIFY(frmLookup::instance()->blnExactMatch);
    }

    void severalRowsShowTheDialogWithoutInactiveRows()
    {
        LoggedIn s;
        seed(s);
        testsupport::ScriptedPrompts prompts;
        prompts.dialogs << [](QDialog* d) {
            // The dialog is rejected unless it has the Supplier title, Supplier heading and rows
            // S01 and S02, inactive S03 left out, with codes in column 1.
            if (d->windowTitle() != QLatin1String("Supplier") || column(d, 1) != QStringList{"S01", "S02"}
                || grid(d)->horizontalHeaderItem(0)->text() != QLatin1String("Supplier"))
                return int(QDialog::Rejected);
            // Choosing row 1 and clicking Select makes the dialog accept, so S02 is returned.
            grid(d)->setCurrentCell(1, 0);
            button(d, "cmdSelect")->click();
            return d->result();
        };
        QCOMPARE(runLookup(LookupSupplier, QStringLiteral("ACME")), QStringLiteral("S02"));
        QCOMPARE(prompts.dialogsSeen.size(), 1);
        QVERIFY(!frmLookup::instance()->blnExactMatch);
    }

    void cancelLeavesNothingAndANewLookupStartsEmpty()
    {
        LoggedIn s;
        seed(s);
        testsupport::ScriptedPrompts prompts;
        // A leftover result is planted so that the test shows cancelling clears it.
        session().LookupResult = QStringLiteral("OLD");
        prompts.dialogs << [](QDialog* d) {
            button(d, "cmdCancel")->click();
            return d->result();
        };
        // Empty text matches both active terms, so the dialog opens, and Cancel leaves an empty
        // result.
        QCOMPARE(runLookup(LookupTerms, QString()), QString());
        QCOMPARE(session().LookupResult, QString());
    }

    void noMatchShowsAnEmptyListToSearchAgain()
    {
        LoggedIn s;
        seed(s);
        testsupport::ScriptedPrompts prompts;
        prompts.dialogs << [](QDialog* d) {
            // With no match, the dialog opens with an empty grid, and both the grid and Select
            // disabled.
            if (grid(d)->rowCount() != 0 || grid(d)->isEnabled() || button(d, "cmdSelect")->isEnabled())
                return int(QDialog::Rejected);
            auto* search = d->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
            // A letter typed in the grid starts the search text over;
            // Backspace there cuts it; the search runs when asked for.
            grid(d)->setEnabled(true);
            // A letter typed in the grid starts the search text over as "B"; "rx" then gives
            // "BRX", and Backspace in the grid cuts it to "BR" without running the search.
            QTest::keyClick(grid(d), Qt::Key_B);
            QTest::keyClicks(search, QStringLiteral("rx"));
            QTest::keyClick(grid(d), Qt::Key_Backspace);
            if (search->text() != QLatin1String("BR") || grid(d)->rowCount() != 0)
                return int(QDialog::Rejected);
            // Return in the search box runs the search; Return in the grid then takes BRAVO's
            // code, 12.
            QTest::keyClick(search, Qt::Key_Return);
            QTest::keyClick(grid(d), Qt::Key_Return);
            return d->result();
        };
        QCOMPARE(runLookup(LookupSupplier, QStringLiteral("zzz")), QStringLiteral("12"));
    }

    void itemLookup_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        // Both AM items have active master status, and they are listed by name, so AMLODIPINE (I2)
        // comes before AMOXICILLIN (I1).
        QTest::newRow("master file by name") << "" << "am" << QStringList{"I2", "I1"};
        QTest::newRow("location hides its inactive items") << "L1" << "am" << QStringList{"I1"};
        // An empty list still opens the dialog, and Close gives an empty result.
        QTest::newRow("inactive master item is never listed") << "" << "asp" << QStringList{};
        // Text made only of digits is looked up as an item code.
        QTest::newRow("numeric text is the item code") << "L1" << "1001" << QStringList{"1001"};
        // At L1, empty text lists I1 and 1001 (NULL stock status counts as active) but not I2.
        QTest::newRow("empty text lists every active item") << "L1" << "" << QStringList{"I1", "1001"};
        QTest::newRow("name typed as stored") << "" << "Niño Parañaque" << QStringList{"I4"};
        QTest::newRow("non-ASCII letters in capitals") << "" << "NIÑO" << QStringList{"I4"};
        // ß must not match "SS", so STRASSE is not listed.
        QTest::newRow("sharp s is not double s") << "" << "straße" << QStringList{"I5"};
    }
    void itemLookup()
    {
        QFETCH(QString, location);
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        LoggedIn s;
        seed(s);
        testsupport::ScriptedPrompts prompts;
        QStringList shown;
        QString locationShown;
        prompts.dialogs << [&](QDialog* d) {
            shown = column(d, 0);
            locationShown = d->findChild<QLineEdit*>(QStringLiteral("txtLocation"))->text();
            if (d->windowTitle() != QLatin1String("Product Search"))
                return int(QDialog::Rejected);
            button(d, "cmdClose")->click();
            return d->result();
        };
        const QString result = runItemLookup(text, location);
        // A single expected code means the one-match path, with no dialog; otherwise the dialog's
        // rows and location box are checked and Close returns nothing.
        if (codes.size() == 1) {
            QCOMPARE(result, codes.front());
            QVERIFY(prompts.dialogsSeen.isEmpty());
        } else {
            QCOMPARE(result, QString());
            QCOMPARE(shown, codes);
            // The location box shows the location's name, not its code.
            QCOMPARE(locationShown, location.isEmpty() ? QString() : QStringLiteral("MAIN PHARMACY"));
        }
    }

    void itemLookupSelectTakesTheCode()
    {
        LoggedIn s;
        seed(s);
        testsupport::ScriptedPrompts prompts;
        prompts.dialogs << [](QDialog* d) {
            // Rows are ordered by name, so row 1 is AMOXICILLIN, and a double-click on any of its
            // cells returns I1.
            grid(d)->setCurrentCell(1, 2);
            emit grid(d)->cellDoubleClicked(1, 2);
            return d->result();
        };
        QCOMPARE(runItemLookup(QStringLiteral("A")), QStringLiteral("I1"));
    }
};

QTEST_MAIN(TestLookup)
#include "tst_lookup.moc"
