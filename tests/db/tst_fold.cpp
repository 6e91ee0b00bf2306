// Case-insensitive searching that answers alike on both engines: the one
// case folding, the SQL function made from it, the folded copy of item names
// with its prefix ranges, and the upgrade that fills that copy.
#include "db/Database.h"
#include "db/Fold.h"
#include "db/Migrations.h"
#include "db/TextRules.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

#include <QTest>

using testsupport::TestDb;

namespace {

// Builds a one-code-point string from UCS-4, so a code point above 0xFFFF becomes a surrogate
// pair: 0x10400 gives a QString of length 2, not 1.
QString codePoint(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// Names that only letter case, accents and a sharp s tell apart.
const QList<QPair<QString, QString>> StoredNames = {
    {"01", QStringLiteral("Niño Parañaque")}, {"02", QStringLiteral("NIÑA")},
    {"03", QStringLiteral("Straße")},         {"04", QStringLiteral("STRAßE")},
    {"05", QStringLiteral("STRASSE")},        {"06", QStringLiteral("Écija")},
    {"07", QStringLiteral("école")},          {"08", QStringLiteral("ECONOMY")},
    {"09", QStringLiteral("10% DEXTROSE")},   {"10", QStringLiteral("100 TABS")},
    {"11", QStringLiteral("A_B")},            {"12", QStringLiteral("AXB")},
};

// Splices the condition text into the WHERE clause and binds the params apart from it. ItemIDs
// come back sorted by ItemID, so the range query and the LIKE query give lists in the same order
// however the engine scanned.
QStringList codesWhere(db::Database& d, const QString& condition, const db::Params& params)
{
    QStringList codes;
    const QString sql = QStringLiteral("SELECT ItemID FROM tbInvMaster WHERE %1 ORDER BY ItemID").arg(condition);
    for (const db::Row& r : d.select(sql, params))
        codes << r.text(QStringLiteral("ItemID"));
    return codes;
}

} // namespace

class TestFold : public QObject {
    Q_OBJECT

private slots:
    // Simple folding, one code point for one: nothing grows, nothing is
    // dropped, and the database's inv_fold answers the same.
    void foldsOneCodePointAtATime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("sharp s stays") << "Straße" << "straße";
        QTest::newRow("capitals with sharp s") << "STRAßE" << "straße";
        QTest::newRow("double s is not sharp s") << "STRASSE" << "strasse";
        // The capital sharp s folds to ß, not to "ss", so a one-character input gives a
        // one-character result.
        QTest::newRow("capital sharp s") << codePoint(0x1E9E) << "ß";
        QTest::newRow("n with tilde") << "NIÑO PARAÑAQUE" << "niño parañaque";
        QTest::newRow("e with acute") << "ÉCOLE" << "école";
        // Each Σ, the last one too, becomes σ. The fold looks at one code point with no context,
        // so it never picks the final form ς.
        QTest::newRow("final sigma") << "ΣΊΣΥΦΟΣ" << "σίσυφοσ";
        // U+0130 has no one-code-point fold, so simple folding returns it unchanged.
        QTest::newRow("dotted capital I has no one-letter fold") << "İ" << "İ";
        QTest::newRow("Kelvin sign") << codePoint(0x212A) << "k";
        // The surrogate pair is folded as one code point, U+10400 to U+10428. Folding the two
        // UTF-16 units one by one would leave it as it was.
        QTest::newRow("outside the first plane") << codePoint(0x10400) << codePoint(0x10428);
        QTest::newRow("not letters") << "10% A_B 'X'" << "10% a_b 'x'";
    }
    void foldsOneCodePointAtATime()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(db::fold(text), folded);
        TestDb t = TestDb::fresh();
        // Each row also opens a fresh database and sends the same text through the SQL function,
        // so the C++ fold and the SQL fold are checked on one input.
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT inv_fold(?)"), {text}).toString(), folded);
    }

    // Every code point that folds, and the whole two-byte range around
    // them, comes out of the database's inv_fold as out of fold().
    void sqlFoldAgreesForEveryCharacter()
    {
        QString all;
        // Surrogates 0xD800–0xDFFF are skipped because they are not code points on their own.
        // Everything below 0x800 goes in whether it folds or not, so characters that do not fold
        // are checked to pass through unchanged.
        for (char32_t c = 1; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            if (c < 0x800 || QChar::toCaseFolded(c) != c)
                all += codePoint(c);
        }
        TestDb t = TestDb::fresh();
        // The whole string is compared in one call, so a difference at any code point fails the
        // row.
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT inv_fold(?)"), {all}).toString(), db::fold(all));
        // A NULL argument gives NULL, not an empty string.
        QVERIFY(t.db->scalar(QStringLiteral("SELECT inv_fold(NULL)")).isNull());
    }

    void prefixRangeEnds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        // The low end is the folded text. The high end raises its last code point by one, so "Ab"
        // gives "ab" to "ac".
        QTest::newRow("letters") << "Ab" << "ab" << "ac";
        // Adding one to 0xD7FF would land on a surrogate, so the high end jumps to 0xE000.
        QTest::newRow("skips the surrogates") << codePoint(0xD7FF) << codePoint(0xD7FF) << codePoint(0xE000);
        QTest::newRow("into the next plane") << codePoint(0xFFFF) << codePoint(0xFFFF) << codePoint(0x10000);
        // 0x10FFFF cannot be raised, so it is dropped and the code point before it carries:
        // "a"+U+10FFFF gives "b".
        QTest::newRow("last code point carries")
            << "a" + codePoint(0x10FFFF) << "a" + codePoint(0x10FFFF) << "b";
        // When no code point is left to raise, the high end comes out empty.
        QTest::newRow("nothing follows") << codePoint(0x10FFFF) << codePoint(0x10FFFF) << "";
    }
    void prefixRangeEnds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, low);
        QFETCH(QString, high);
        const db::PrefixRange r = db::prefixRange(typed);
        QCOMPARE(r.low, low);
        QCOMPARE(r.high, high);
    }

    // The same rows by the indexed range on the folded copy and by the
    // dialect's case-insensitive LIKE on the name itself.
    void prefixFindsTheSameRowsBothWays_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("typed as stored") << "Niño Par" << QStringList{"01"};
        QTest::newRow("n with tilde, any case") << "niñ" << QStringList{"01", "02"};
        // "straße" takes 03 and 04 but not 05, because simple folding keeps ß apart from "ss".
        QTest::newRow("sharp s, not double s") << "straße" << QStringList{"03", "04"};
        QTest::newRow("capital sharp s") << "STRA" + codePoint(0x1E9E) << QStringList{"03", "04"};
        QTest::newRow("double s, not sharp s") << "STRASS" << QStringList{"05"};
        QTest::newRow("accented e") << "éc" << QStringList{"06", "07"};
        QTest::newRow("plain e is another letter") << "ec" << QStringList{"08"};
        // Percent and underscore match only themselves. "a_" takes "A_B" but not "AXB".
        QTest::newRow("percent is a letter") << "10%" << QStringList{"09"};
        QTest::newRow("underscore is a letter") << "a_" << QStringList{"11"};
        // The typed text is trimmed, and "niña" stops short of "Niño", so only 02 is found.
        QTest::newRow("blanks around") << "  NIÑA " << QStringList{"02"};
    }
    void prefixFindsTheSameRowsBothWays()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        TestDb t = TestDb::fresh();
        for (const auto& [code, name] : StoredNames)
            fixtures::insert(*t.db, QStringLiteral("tbInvMaster"), {{"ItemID", code}, {"ItemName", name}});
        db::Params range;
        // prefixCondition appends its bound values to range and returns SQL on ItemNameFold.
        // codesWhere takes its params by const reference, so it sees the values appended while its
        // arguments were evaluated.
        QCOMPARE(codesWhere(*t.db, db::prefixCondition(QStringLiteral("ItemNameFold"), typed, range), range), codes);
        // The second way builds a pattern from the trimmed text, with its LIKE wildcards escaped,
        // plus a trailing %. It is matched with the engine's own case-insensitive LIKE on
        // ItemName.
        QCOMPARE(codesWhere(*t.db, t.db->dialect().likeInsensitive(QStringLiteral("ItemName")),
                            {db::Dialect::escapeLike(typed.trimmed()) + QLatin1Char('%')}),
                 codes);
    }

    // A database made before the folded copy gets it filled by the upgrade.
    void upgradeFoldsTheStoredNames()
    {
        // Version 1 has no folded copy yet, so the rows are inserted with plain SQL naming only
        // ItemID and ItemName.
        TestDb t = TestDb::atVersion(1);
        for (const auto& [code, name] : StoredNames)
            t.db->exec(QStringLiteral("INSERT INTO tbInvMaster (ItemID, ItemName) VALUES (?, ?)"), {code, name});
        // Row 99 has no name, so after the upgrade its fold must stay NULL rather than become an
        // empty string.
        t.db->exec(QStringLiteral("INSERT INTO tbInvMaster (ItemID) VALUES ('99')"));
        db::migrate(*t.db);
        for (const auto& [code, name] : StoredNames)
            QCOMPARE(t.db->scalar(QStringLiteral("SELECT ItemNameFold FROM tbInvMaster WHERE ItemID = ?"), {code})
                         .toString(),
                     db::fold(name));
        QVERIFY(t.db->scalar(QStringLiteral("SELECT ItemNameFold FROM tbInvMaster WHERE ItemID = '99'")).isNull());
        db::Params range;
        // The filled copies must also work with the range condition: "NIÑ" finds both ñ names.
        QCOMPARE(codesWhere(*t.db, db::prefixCondition(QStringLiteral("ItemNameFold"), QStringLiteral("NIÑ"), range),
                            range),
                 (QStringList{"01", "02"}));
    }

    // Whatever fits the name fits its copy: folding never lengthens a text.
    void foldedCopyIsAsWideAsItsColumn()
    {
        const QString copy = db::foldedCopyOf(QStringLiteral("tbInvMaster"), QStringLiteral("ItemName"));
        QCOMPARE(copy, QStringLiteral("ItemNameFold"));
        // A width of 0 would mean the column is unknown, so a positive width shows that both
        // columns are listed before they are compared.
        QVERIFY(db::textWidth(QStringLiteral("tbInvMaster"), QStringLiteral("ItemName")) > 0);
        QCOMPARE(db::textWidth(QStringLiteral("tbInvMaster"), copy),
                 db::textWidth(QStringLiteral("tbInvMaster"), QStringLiteral("ItemName")));
    }
};

QTEST_GUILESS_MAIN(TestFold)
#include "tst_fold.moc"
