// Text reaches the database exactly as typed or not at all: the widths come
// from the schema itself, and characters the engines disagree on are refused.
#include "db/Database.h"
#include "db/TextRules.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using testsupport::TestDb;

// Checks the widths and money columns that the live schema declares against db::allTextWidths and
// db::allMoneyColumns. Also checks that binding refuses exactly the text that unstorableCharacter
// flags.
class TestTextRules : public QObject {
    Q_OBJECT

    // What the database itself declares: the width of every sized text
    // column, and the money columns (NUMERIC(19,4)), keyed "table.column".
    struct Declared {
        QHash<QString, int> widths;
        QSet<QString> money;
    };
    static Declared declaredColumns(db::Database& d)
    {
        Declared declared;
        const auto key = [](const QString& table, const QString& column) {
            return table.toLower() + QLatin1Char('.') + column.toLower();
        };
        if (d.engine() == db::Engine::PostgreSQL) {
            const auto rows = d.select(QStringLiteral(
                "SELECT table_name, column_name, data_type, character_maximum_length, numeric_precision, "
                "numeric_scale FROM information_schema.columns WHERE table_schema = current_schema()"));
            for (const db::Row& r : rows) {
                const QString k = key(r.text(QStringLiteral("table_name")), r.text(QStringLiteral("column_name")));
                const QString type = r.text(QStringLiteral("data_type"));
                // Only "character varying" counts as sized text. NUMERIC counts as money only at
                // precision 19 and scale 4, so other numeric columns are left out.
                if (type == QLatin1String("character varying"))
                    declared.widths.insert(k, int(r.integer(QStringLiteral("character_maximum_length"))));
                else if (type == QLatin1String("numeric") && r.integer(QStringLiteral("numeric_precision")) == 19
                         && r.integer(QStringLiteral("numeric_scale")) == 4)
                    declared.money.insert(k);
            }
            return declared;
        }
        // The declared type text is matched against whole-string patterns: VARCHAR(n) captures n,
        // and NUMERIC(19,4) may have blanks after the comma. Both patterns ignore case and are
        // static, so they are compiled once.
        static const QRegularExpression varchar(QStringLiteral(R"(^VARCHAR\((\d+)\)$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression money(QStringLiteral(R"(^NUMERIC\(19,\s*4\)$)"),
                                              QRegularExpression::CaseInsensitiveOption);
        const auto tables = d.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        for (const db::Row& t : tables) {
            const QString table = t.text(QStringLiteral("name"));
            for (const db::Row& c : d.select(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table})) {
                // Trimmed because the anchored patterns would reject blanks around the type.
                const QString type = c.text(QStringLiteral("type")).trimmed();
                const QString k = key(table, c.text(QStringLiteral("name")));
                if (const auto m = varchar.match(type); m.hasMatch())
                    declared.widths.insert(k, m.captured(1).toInt());
                else if (money.match(type).hasMatch())
                    declared.money.insert(k);
            }
        }
        return declared;
    }

private slots:
    void columnTypesMatchTheSchema()
    {
        TestDb t = TestDb::fresh();
        const Declared inDatabase = declaredColumns(*t.db);
        // The lower bounds stop an empty catalog read from passing all the comparisons below with
        // nothing compared.
        QVERIFY(inDatabase.widths.size() > 100);
        QVERIFY(inDatabase.money.size() > 20);
        QStringList differ;
        // value() gives 0 for a key the table lacks, so such a column is reported with width 0.
        // Columns of inv_schema_version are not compared.
        for (auto it = inDatabase.widths.cbegin(); it != inDatabase.widths.cend(); ++it)
            if (!it.key().startsWith(QStringLiteral("inv_schema_version.")) && db::allTextWidths().value(it.key()) != it.value())
                differ << QStringLiteral("%1: schema %2, table %3").arg(it.key()).arg(it.value()).arg(db::allTextWidths().value(it.key()));
        for (auto it = db::allTextWidths().cbegin(); it != db::allTextWidths().cend(); ++it)
            if (!inDatabase.widths.contains(it.key()))
                differ << it.key() + QStringLiteral(": not a text column in the database");
        // Set differences in both directions catch money columns missing on either side.
        for (const QString& column : inDatabase.money - db::allMoneyColumns())
            differ << column + QStringLiteral(": money in the database, not in the table");
        for (const QString& column : db::allMoneyColumns() - inDatabase.money)
            differ << column + QStringLiteral(": money in the table, not in the database");
        // Every difference goes into one failure message, one per line.
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
        // Lookups ignore case in both the table name and the column name.
        QCOMPARE(db::textWidth(QStringLiteral("TBPASSWORDMAIN"), QStringLiteral("employeeid")), 20);
        QCOMPARE(db::textWidth(QStringLiteral("tbInvMaster"), QStringLiteral("NoSuchColumn")), 0);
        QVERIFY(db::isMoneyColumn(QStringLiteral("TBINVENT"), QStringLiteral("sellingpricein")));
        // ListCost is not a money column, so it must not be reported as one.
        QVERIFY(!db::isMoneyColumn(QStringLiteral("tbInvMaster"), QStringLiteral("ListCost"))); // a double
    }

    void unstorableCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("storable");
        QTest::newRow("plain") << QStringLiteral("PARACETAMOL 500MG") << true;
        QTest::newRow("accents and eszett") << QStringLiteral("Niño Parañaque Straße é") << true;
        // A properly paired surrogate is storable; only lone surrogates, NUL and the byte-order
        // mark are refused.
        QTest::newRow("emoji (a surrogate pair)") << QString::fromUtf8("\xF0\x9F\x92\x8A tablet") << true;
        QTest::newRow("NUL") << (QStringLiteral("AB") + QChar(0) + QStringLiteral("CD")) << false;
        QTest::newRow("leading byte-order mark") << (QChar(0xFEFF) + QStringLiteral("ASPIRIN")) << false;
        QTest::newRow("byte-order mark inside") << (QStringLiteral("ASP") + QChar(0xFEFF) + QStringLiteral("IRIN")) << false;
        QTest::newRow("lone high surrogate") << (QStringLiteral("X") + QChar(0xD83D)) << false;
        QTest::newRow("lone low surrogate") << (QChar(0xDC8A) + QStringLiteral("X")) << false;
    }
    void unstorableCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, storable);
        // unstorableCharacter returns a value only when the text would be refused, so having no
        // value must match storable.
        QCOMPARE(!db::unstorableCharacter(text).has_value(), storable);

        // The binding refuses what the check refuses, on both engines alike,
        // and stores the rest exactly.
        TestDb t = TestDb::fresh();
        t.db->exec(QStringLiteral("CREATE TABLE scratch (Note VARCHAR(100))"));
        if (storable) {
            t.db->exec(QStringLiteral("INSERT INTO scratch (Note) VALUES (?)"), {text});
            // Reading the text back and comparing it exactly shows that nothing was changed on the
            // way in.
            QCOMPARE(t.db->scalar(QStringLiteral("SELECT Note FROM scratch")).toString(), text);
        } else {
            // A refusal comes as a db::Error thrown by exec. If exec returns normally, QFAIL ends
            // the row.
            try {
                t.db->exec(QStringLiteral("INSERT INTO scratch (Note) VALUES (?)"), {text});
                QFAIL("the text was bound");
            } catch (const db::Error& e) {
                QVERIFY2(e.text().startsWith(QStringLiteral("A text value holds ")), qPrintable(e.text()));
            }
            // The refused insert must leave the table empty.
            QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM scratch")).toInt(), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_text_rules.moc"
