// Text reaches the database exactly as typed or not at all: the widths come
// from the schema itself, and characters the engines disagree on are refused.
#include "db/Database.h"
#include "db/TextRules.h"
#include "support/TestDb.h"

#include <QTest>

using testsupport::TestDb;

class TestTextRules : public QObject {
    Q_OBJECT

    // The declared width of every sized text column, read from the database.
    static QHash<QString, int> declaredWidths(db::Database& d)
    {
        QHash<QString, int> widths;
        if (d.engine() == db::Engine::PostgreSQL) {
            const auto rows = d.select(QStringLiteral(
                "SELECT table_name, column_name, character_maximum_length FROM information_schema.columns "
                "WHERE table_schema = current_schema() AND data_type = 'character varying'"));
            for (const db::Row& r : rows)
                widths.insert(r.text(QStringLiteral("table_name")).toLower() + QLatin1Char('.') +
                                  r.text(QStringLiteral("column_name")).toLower(),
                              int(r.integer(QStringLiteral("character_maximum_length"))));
            return widths;
        }
        const auto tables = d.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        static const QRegularExpression varchar(QStringLiteral(R"(^VARCHAR\((\d+)\)$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        for (const db::Row& t : tables) {
            const QString table = t.text(QStringLiteral("name"));
            for (const db::Row& c : d.select(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table})) {
                const auto m = varchar.match(c.text(QStringLiteral("type")).trimmed());
                if (m.hasMatch())
                    widths.insert(table.toLower() + QLatin1Char('.') + c.text(QStringLiteral("name")).toLower(),
                                  m.captured(1).toInt());
            }
        }
        return widths;
    }

private slots:
    void widthTableMatchesTheSchema()
    {
        TestDb t = TestDb::fresh();
        const QHash<QString, int> inDatabase = declaredWidths(*t.db);
        QVERIFY(inDatabase.size() > 100);
        QStringList differ;
        for (auto it = inDatabase.cbegin(); it != inDatabase.cend(); ++it)
            if (!it.key().startsWith(QStringLiteral("inv_schema_version.")) && db::allTextWidths().value(it.key()) != it.value())
                differ << QStringLiteral("%1: schema %2, table %3").arg(it.key()).arg(it.value()).arg(db::allTextWidths().value(it.key()));
        for (auto it = db::allTextWidths().cbegin(); it != db::allTextWidths().cend(); ++it)
            if (!inDatabase.contains(it.key()))
                differ << it.key() + QStringLiteral(": not in the database");
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
        QCOMPARE(db::textWidth(QStringLiteral("TBPASSWORDMAIN"), QStringLiteral("employeeid")), 20);
        QCOMPARE(db::textWidth(QStringLiteral("tbInvMaster"), QStringLiteral("NoSuchColumn")), 0);
    }

    void unstorableCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("storable");
        QTest::newRow("plain") << QStringLiteral("PARACETAMOL 500MG") << true;
        QTest::newRow("accents and eszett") << QStringLiteral("Niño Parañaque Straße é") << true;
        QTest::newRow("emoji (a surrogate pair)") << QString::fromUtf8("\xF0\x9F\x92\x8A tablet") << true;
        QTest::newRow("NUL") << (QStringLiteral("AB") + QChar(0) + QStringLiteral("CD")) << false;
        QTest::newRow("leading byte-order mark") << (QChar(0xFEFF) + QStringLiteral("ASPIRIN")) << false;
        QTest::newRow("lone high surrogate") << (QStringLiteral("X") + QChar(0xD83D)) << false;
        QTest::newRow("lone low surrogate") << (QChar(0xDC8A) + QStringLiteral("X")) << false;
    }
    void unstorableCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, storable);
        QCOMPARE(!db::unstorableCharacter(text).has_value(), storable);

        // The binding refuses what the check refuses, on both engines alike,
        // and stores the rest exactly.
        TestDb t = TestDb::fresh();
        t.db->exec(QStringLiteral("CREATE TABLE scratch (Note VARCHAR(100))"));
        if (storable) {
            t.db->exec(QStringLiteral("INSERT INTO scratch (Note) VALUES (?)"), {text});
            QCOMPARE(t.db->scalar(QStringLiteral("SELECT Note FROM scratch")).toString(), text);
        } else {
            try {
                t.db->exec(QStringLiteral("INSERT INTO scratch (Note) VALUES (?)"), {text});
                QFAIL("the text was bound");
            } catch (const db::Error& e) {
                QVERIFY2(e.text().startsWith(QStringLiteral("A text value holds ")), qPrintable(e.text()));
            }
            QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM scratch")).toInt(), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_text_rules.moc"
