// The item lists find a product name from its first letters whatever their
// case, accented letters and the sharp s included: the product master list,
// one location's list and the change-of-supplier list alike, and a name as
// the product record saved it.
#include "ItemsFixture.h"

#include "items/items_procedures.h"
#include "model/clsItemMaster.h"

using namespace itemstest;

namespace {

QStringList codes(db::Database& d, const forms::Listing& l)
{
    QStringList out;
    for (const db::Row& r : d.select(l.sql, l.params))
        out << r.text(QStringLiteral("Code"));
    out.sort();
    return out;
}

} // namespace

class TestItemSearch : public QObject {
    Q_OBJECT

private slots:
    void namePrefixInAnyCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("typed as stored") << "Niño Parañaque" << QStringList{"1001"};
        QTest::newRow("n with tilde in capitals") << "NIÑ" << QStringList{"1001", "1002"};
        QTest::newRow("accented e in small letters") << "éc" << QStringList{"1005"};
        QTest::newRow("sharp s is not double s") << "straße" << QStringList{"1003"};
        QTest::newRow("double s is not sharp s") << "strass" << QStringList{"1004"};
        QTest::newRow("the code itself") << "1004" << QStringList{"1004"};
    }
    void namePrefixInAnyCase()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        Session s;
        prepare(s);
        const QStringList names{"Niño Parañaque", "NIÑA DROPS", "STRAßE", "STRASSE", "ÉCLAIR"};
        for (int i = 0; i < names.size(); ++i) {
            const QString code = QString::number(1001 + i);
            addProduct(s, code, names[i]);
            stock(s, QStringLiteral("19"), code);
        }
        const db::Dialect& d = s.db().dialect();
        QCOMPARE(codes(s.db(), items::itemMasterListing(d, false, false, std::nullopt, typed)), found);
        QCOMPARE(codes(s.db(), items::itemsAtLocationListing(d, QStringLiteral("19"), items::LocationSort::Description,
                                                             typed, false)),
                 found);
        if (QTest::currentDataTag() != QLatin1String("the code itself")) // that list searches names only
            QCOMPARE(codes(s.db(), items::supplierChangeListing(d, {typed, false, true})), found);
    }

    // The product record's save keeps the searched copy of the name in step,
    // on insert and when the name changes.
    void savedNamesAreFound()
    {
        Session s;
        prepare(s);
        const auto found = [&](const QString& typed) {
            return codes(s.db(), items::itemMasterListing(s.db().dialect(), false, false, std::nullopt, typed));
        };
        model::clsItemMaster item;
        item.ItemID = QStringLiteral("New");
        item.ItemName = QStringLiteral("ÉCLAIR");
        QVERIFY(item.Update());
        QCOMPARE(found(QStringLiteral("écl")), QStringList{item.ItemID});
        item.ItemName = QStringLiteral("Niño Parañaque");
        QVERIFY(item.Update());
        QCOMPARE(found(QStringLiteral("NIÑO P")), QStringList{item.ItemID});
        QCOMPARE(found(QStringLiteral("écl")), QStringList{});
    }
};

QTEST_MAIN(TestItemSearch)
#include "tst_item_search.moc"
