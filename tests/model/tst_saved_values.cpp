// What a record save stores: the user's text exactly, or a refusal that names
// the field and writes nothing; numbers only within their ranges; and a
// failure of the database told in its own words.
#include "ModelFixture.h"
#include "Subjects.h"

#include "app/ErrorHandling.h"
#include "db/TextRules.h"
#include "model/clsItemMaster.h"
#include "model/clsLocation.h"
#include "model/clsSupplier.h"

#include <QTest>
#include <functional>

using modeltest::Session;

namespace {

// The name each record's name column goes by in its window.
QString nameField(const QString& cls)
{
    // The label returned here is put in front of each expected refusal tail, so the test builds
    // the whole message a refusal must carry. Only clsSupplier and clsItemMaster have their own
    // label; every other class falls through to "Description".
    if (cls == QLatin1String("clsSupplier"))
        return QStringLiteral("Supplier Name");
    if (cls == QLatin1String("clsItemMaster"))
        return QStringLiteral("Product Name");
    return QStringLiteral("Description");
}

using Edit = std::function<void(model::BusinessObject&)>;

} // namespace

// Edit holds a std::function, so it must be declared as a metatype before QTest::addColumn<Edit>
// and QFETCH can carry it through the data table.
Q_DECLARE_METATYPE(Edit)

class TestSavedValues : public QObject {
    Q_OBJECT

private slots:
    // Adds eight rows for each class from savingClasses(), each named "class: case". An empty
    // refusal means the text must round-trip unchanged; otherwise the save must throw and write
    // nothing.
    void hostileTextIsStoredExactlyOrRefusedByName_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal"); // "" when stored; otherwise what follows the field's name
        // A one-character string holding U+FEFF, placed at the start in one row and at the end in
        // another, so the refusal cannot depend on where the mark sits.
        const QString bom(QChar(0xFEFF));
        for (const QString& cls : modeltest::savingClasses()) {
            // Adds the named row, streams the class into its first column and returns the row by
            // reference, so each call below only appends the text and the refusal.
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::addRow("%s: %s", qPrintable(cls), what) << cls;
            };
            // These three rows expect quote marks, percent signs, underscores, a backslash and
            // non-ASCII letters to come back character for character.
            row("quotes") << QStringLiteral("O'BRIEN \"24\"") << QString();
            row("wildcards") << QStringLiteral("100%_OFF \\ %%") << QString();
            row("accents") << QStringLiteral("NIÑO PARAÑAQUE Straße") << QString();
            // QChar(0) does not end a QString: the text stays five characters long with the NUL in
            // the middle, so the save must notice it rather than store "AB" alone.
            row("NUL") << (QStringLiteral("AB") + QChar(0) + QStringLiteral("CD"))
                       << QStringLiteral(" holds a NUL character, which cannot be stored...");
            // 0xD83D is given alone at the end, with no second half after it, which is what the
            // refusal text calls a lone surrogate.
            row("lone surrogate") << (QStringLiteral("AB") + QChar(0xD83D))
                                  << QStringLiteral(" holds an incomplete character (lone surrogate), which cannot be "
                                                    "stored...");
            row("leading byte-order mark") << (bom + QStringLiteral("ASPIRIN"))
                                           << QStringLiteral(" holds a byte-order mark (U+FEFF), which cannot be "
                                                             "stored...");
            row("byte-order mark at the end") << (QStringLiteral("ASPIRIN") + bom)
                                              << QStringLiteral(" holds a byte-order mark (U+FEFF), which cannot be "
                                                                "stored...");
            // Only this tail holds %1; the test fills it from db::textWidth, so the expected limit
            // follows the column width instead of a fixed figure.
            row("10,000 characters") << QString(10000, QLatin1Char('W')) << QStringLiteral(" may hold at most %1 characters...");
        }
    }
    // Saves the text once on a new record and once on a seeded one. A save that succeeds must
    // store the exact name and return it on reload. A refusal must name the field and leave both
    // the row count and row 1 untouched.
    void hostileTextIsStoredExactlyOrRefusedByName()
    {
        QFETCH(QString, cls);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        Session s;
        modeltest::Subject x = modeltest::subject(cls);
        modeltest::seedTwoRows(s.db(), x);
        // The count taken after seeding is the baseline. A refusal must leave it as it is, and
        // stored text must add exactly one row, because only the new-record pass inserts.
        const int rows = s.count(x.table);

        // A new record and an existing one alike; their names differ, since
        // locations must.
        for (const bool existing : {false, true}) {
            // The existing pass edits seeded row "1". markNew resets the object for the new pass,
            // so the second save is not an update of the first.
            if (existing)
                QVERIFY(x.load(QStringLiteral("1")));
            else
                x.markNew();
            // For the existing record, "ASPIRIN" + bom becomes "ASPIRIN" + bom + "1". The
            // 10,000-character row therefore grows to 10,001 and is still refused.
            const QString name = existing ? text + QLatin1Char('1') : text;
            x.setName(name);
            try {
                // A refusal arrives as an app::Refusal exception, not as a false return. Reaching
                // the next line therefore means the text was stored, which fails any row that
                // expected a refusal.
                QVERIFY(x.update());
                QVERIFY2(refusal.isEmpty(), "stored");
                const QString code = x.code();
                QCOMPARE(modeltest::storedName(s.db(), x, code), name);
                // Loading record "2" first and then the saved code makes name() come back from the
                // database, not from the value setName left in the object.
                QVERIFY(x.load(QStringLiteral("2")));
                QVERIFY(x.load(code));
                QCOMPARE(x.name(), name);
            } catch (const app::Refusal& e) {
                // An unexpected refusal fails here and prints its own description.
                QVERIFY2(!refusal.isEmpty(), qPrintable(e.description()));
                // For the width row, the placeholder is filled with the width of this class's name
                // column. This gives, for example, "... may hold at most N characters..." for that
                // column's N.
                const QString tail = refusal.contains(QLatin1String("%1"))
                                         ? refusal.arg(db::textWidth(x.table, x.nameColumn))
                                         : refusal;
                // The label and tail must match the whole description, so a refusal that names the
                // wrong field or changes its wording fails.
                QCOMPARE(e.description(), nameField(cls) + tail);
                // Row 1 must keep its seeded name "ALPHA ONE" even in the existing pass, where row
                // 1 is the record being edited, so a refused update writes nothing.
                QCOMPARE(s.count(x.table), rows);
                QCOMPARE(modeltest::storedName(s.db(), x, QStringLiteral("1")), QStringLiteral("ALPHA ONE"));
            }
        }
        // The check on stored text runs after both passes: the new pass added one row and the
        // existing pass changed row 1 in place.
        if (refusal.isEmpty())
            QCOMPARE(s.count(x.table), rows + 1);
    }

    // Fills the name column to its full width with Ñ, one character but two bytes in UTF-8. With a
    // width of 40, that is 40 characters and 80 bytes, which must all be stored whole, so the
    // limit counts characters.
    void textAtTheColumnWidthIsStoredWhole()
    {
        for (const QString& cls : modeltest::savingClasses()) {
            // The Session is created inside the loop, so each class saves in a session of its own.
            Session s;
            modeltest::Subject x = modeltest::subject(cls);
            x.markNew();
            const QString text(db::textWidth(x.table, x.nameColumn), QChar(0x00D1)); // Ñ: one character, two bytes
            x.setName(text);
            QVERIFY2(x.update(), qPrintable(cls));
            QCOMPARE(modeltest::storedName(s.db(), x, x.code()), text);
        }
    }

    // The objects themselves refuse what no window should let through, so a
    // caller that is not a window cannot store it either.
    void numbersOutOfRangeAreRefusedByName_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("site");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("refusal"); // "" when stored
        // Each wrapper turns a lambda on a concrete class into an Edit on BusinessObject by
        // static_cast. The cast holds only because each row pairs its class name with the matching
        // wrapper, for example "clsSupplier" with supplier().
        const auto supplier = [](const std::function<void(model::clsSupplier&)>& f) {
            return Edit([f](model::BusinessObject& o) { f(static_cast<model::clsSupplier&>(o)); });
        };
        const auto location = [](const std::function<void(model::clsLocation&)>& f) {
            return Edit([f](model::BusinessObject& o) { f(static_cast<model::clsLocation&>(o)); });
        };
        const auto master = [](const std::function<void(model::clsItemMaster&)>& f) {
            return Edit([f](model::BusinessObject& o) { f(static_cast<model::clsItemMaster&>(o)); });
        };
        // The tails are shared by rows with the same range. The test compares the whole
        // description, so label plus tail must be exact.
        const QString months = QStringLiteral(" must be from 0 to 120 months...");
        const QString days = QStringLiteral(" must be from 0 to 3,650 days...");
        const QString markup = QStringLiteral(" must be from 0 to 100,000 %...");
        const QString money = QStringLiteral(" must be less than 1,000,000,000,000...");

        // 120 is stored and 121 refused, so the upper bound of the months range is inclusive.
        QTest::newRow("delivery months 120") << "clsSupplier" << "" << supplier([](auto& o) { o.DT = 120; }) << "";
        QTest::newRow("delivery months 121")
            << "clsSupplier" << "" << supplier([](auto& o) { o.DT = 121; }) << "Delivery time (months)" + months;
        QTest::newRow("ceiling buffer below 0")
            << "clsSupplier" << "" << supplier([](auto& o) { o.SSL = -0.5; }) << "Ceiling Buffer" + months;
        // The same 3651 is refused when the Session is opened for site "KOVA", but stored with the
        // default site, where the next row's name says that field is not written.
        QTest::newRow("delivery days at KOVA")
            << "clsSupplier" << "KOVA" << supplier([](auto& o) { o.DTDay = 3651; }) << "Delivery time (days)" + days;
        QTest::newRow("delivery days elsewhere are not written")
            << "clsSupplier" << "" << supplier([](auto& o) { o.DTDay = 3651; }) << "";
        QTest::newRow("ceiling days below 0")
            << "clsLocation" << "KOVA" << location([](auto& o) { o.CeilingDays = -1; }) << "Ceiling (days)" + days;
        // 3650 at "KOVA" sits exactly on the days limit and is stored, so that bound is inclusive
        // too.
        QTest::newRow("lead time 3,650 days") << "clsLocation" << "KOVA" << location([](auto& o) { o.LTDays = 3650; })
                                              << "";
        // 100000.01 is just over the markup limit and -1 just under zero; both are refused with
        // the same tail.
        QTest::newRow("location markup above 100,000")
            << "clsLocation" << "" << location([](auto& o) { o.MarkUp = 100000.01; }) << "Mark-Up Rate" + markup;
        QTest::newRow("location markup below 0")
            << "clsLocation" << "" << location([](auto& o) { o.MarkUp = -1; }) << "Mark-Up Rate" + markup;
        // A 15-digit markup is refused by the markup range, before the size of the number itself
        // comes into play.
        QTest::newRow("15-digit markup")
            << "clsItemMaster" << "" << master([](auto& o) { o.MarkupOut = 999999999999999.0; })
            << "Out-patient Markup" + markup;
        QTest::newRow("15-digit average cost")
            << "clsItemMaster" << "" << master([](auto& o) { o.AverageCost = Money::fromDouble(999999999999999.0); })
            << "Average Cost" + money;
        // Exactly 10^12 is refused, so the money limit is exclusive ("less than"). The next row
        // shows that the same limit applies below zero at -10^12.
        QTest::newRow("list cost at 10^12")
            << "clsItemMaster" << "" << master([](auto& o) { o.ListCost = 1e12; }) << "List Cost" + money;
        QTest::newRow("fixed price below -10^12")
            << "clsItemMaster" << "" << master([](auto& o) { o.FixedPrice = Money::fromDouble(-1e12); })
            << "Fixed Price (Cash)" + money;
        // A figure of no kind of its own (a quantity) is stored below the
        // limit, never capped on the way.
        QTest::newRow("quantity allowed of twenty digits")
            << "clsItemMaster" << "" << master([](auto& o) { o.Quantity = 1e20; })
            << "Qty Allowed is not a number that can be stored...";
        // 999999999999 is stored, while 1e20 in the row above is refused with a message of its
        // own, so an oversized quantity is refused outright.
        QTest::newRow("quantity allowed just below 10^12")
            << "clsItemMaster" << "" << master([](auto& o) { o.Quantity = 999999999999.0; }) << "";
        // Several figures at their edges on one record: ListCost just under 10^12 and MarkupIn
        // exactly on the markup limit must all be stored together.
        QTest::newRow("largest amount")
            << "clsItemMaster" << ""
            << master([](auto& o) {
                   o.AverageCost = Money::fromRaw(9999999999999999);
                   o.ListCost = 999999999999.99;
                   o.MarkupIn = 100000;
               })
            << "";
    }
    // Each row starts from an empty table in a Session for its site. The table holds one row when
    // the save succeeds and none when it is refused.
    void numbersOutOfRangeAreRefusedByName()
    {
        QFETCH(QString, cls);
        QFETCH(QString, site);
        QFETCH(Edit, edit);
        QFETCH(QString, refusal);
        Session s(site);
        modeltest::Subject x = modeltest::subject(cls);
        x.markNew();
        x.setName(QStringLiteral("NEW RECORD"));
        // The edit runs after setName and before update, on x.object. That object must be of the
        // row's class for the static_cast in the wrapper to hold.
        edit(*x.object);
        try {
            QVERIFY(x.update());
            QVERIFY2(refusal.isEmpty(), "stored");
            QCOMPARE(s.count(x.table), 1);
        } catch (const app::Refusal& e) {
            // These rows carry the whole message, label included, so it is compared as given.
            QCOMPARE(e.description(), refusal);
            QCOMPARE(s.count(x.table), 0);
        }
    }

    // A save that fails in the database hands its own words on for the
    // window to tell, besides the class error.
    void aFailedSaveCarriesTheDatabaseCause_data()
    {
        QTest::addColumn<QString>("cls");
        for (const QString& cls : modeltest::savingClasses())
            QTest::newRow(qPrintable(cls)) << cls;
    }
    void aFailedSaveCarriesTheDatabaseCause()
    {
        QFETCH(QString, cls);
        Session s;
        modeltest::Subject x = modeltest::subject(cls);
        // Dropping the table lets the session work normally while the save itself fails inside the
        // database.
        s.db().exec(QStringLiteral("DROP TABLE %1").arg(x.table));
        x.markNew();
        x.setName(QStringLiteral("GAMMA"));
        QString told;
        try {
            // Every class must throw here; a save that returns, whatever its value, fails the
            // test.
            x.update();
            QFAIL("saved without its table");
        } catch (const app::ClassErrorWithCause& e) {
            // The source is split at ':' and its first section must be the class name, so
            // "clsLocation:..." yields "clsLocation".
            QCOMPARE(e.number(), app::ClassErrorNumber);
            QCOMPARE(e.source().section(QLatin1Char(':'), 0, 0), cls);
            told = e.cause();
        } catch (const db::Error& e) {
            // The supplier's save has no handler of its own: the failure
            // itself reaches the window, which shows its text.
            QCOMPARE(cls, QStringLiteral("clsSupplier"));
            told = e.text();
        }
        // Whichever way the failure came, its text must name the dropped table, compared without
        // regard to case.
        QVERIFY2(told.contains(x.table, Qt::CaseInsensitive), qPrintable(told));
    }
};

// QTEST_MAIN generates main, which runs each private slot in turn and runs each _data slot before
// its test.
QTEST_MAIN(TestSavedValues)
#include "tst_saved_values.moc"
