// A location's whole list comes a page at a time, the first rows at once:
// read so, it holds the rows of its whole statement in the same order,
// whatever the page size, with names shared across a page's edge, names
// without a value and accented names; the window ends up showing them all.
#include "ItemsFixture.h"

#include "app/forms/ListingModel.h"
#include "app/forms/ListingPages.h"
#include "items/frmBuildProductDept.h"
#include "items/items_procedures.h"

#include <QPushButton>
#include <QTableView>

using namespace itemstest;

Q_DECLARE_METATYPE(items::LocationSort)

namespace {

// Every cell of every row, as text, in the order read.
QStringList cells(const std::vector<db::Row>& rows)
{
    QStringList out;
    for (const db::Row& r : rows) {
        QStringList row;
        for (int i = 0; i < r.size(); ++i)
            row << r.nameAt(i).toLower() + QLatin1Char('=') + (r.at(i).isNull() ? QStringLiteral("<null>") : r.at(i).toString());
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// Items at location "19" whose names tie, lack a value or sort apart from
// their codes; one inactive there and one kept elsewhere stay off the list.
void stockTheList(Session& s)
{
    const struct {
        const char* code;
        QVariant name;
        const char* desc;
    } items[] = {
        {"2001", "ASPIRIN", "TAB"},  {"1003", "ASPIRIN", "SYRUP"}, {"1500", "ASPIRIN", "TAB"},
        {"1001", QVariant(), "TAB"}, {"3000", "BETA", "CAP"},      {"0999", "ÉCLAIR", "TAB"},
        {"1777", "", "TAB"},         {"2500", QVariant(), "AMP"},  {"1200", "ASPIRIN 2", "TAB"},
        {"0100", "ZINC", "TAB"},     {"2222", "alpha", "TAB"},     {"1004", "ASPIRIN", "TAB"},
    };
    for (const auto& i : items) {
        addProduct(s, QLatin1String(i.code), QString(), {{"ItemName", i.name}, {"ItemDesc", i.desc}});
        stock(s, QStringLiteral("19"), QLatin1String(i.code), {{"OnHand", 5.0}});
    }
    addProduct(s, QStringLiteral("4000"), QStringLiteral("ASPIRIN"));
    stock(s, QStringLiteral("19"), QStringLiteral("4000"), {{"ItemStatus", 1}});
    s.insert("tbInvLocation", {{"LocationID", "20"}, {"Location", "WARD"}, {"Status", "A"}, {"IsWareHouse", 1}});
    addProduct(s, QStringLiteral("4001"), QStringLiteral("ASPIRIN"));
    stock(s, QStringLiteral("20"), QStringLiteral("4001"));
    // Two orders of one item and one of another give their last order dates.
    const struct {
        qint64 record;
        const char* number;
        QDateTime date;
        const char* item;
    } orders[] = {{1, "PO-1", QDateTime(QDate(2026, 3, 1), QTime(9, 0)), "1003"},
                  {2, "PO-2", QDateTime(QDate(2026, 5, 2), QTime(10, 0)), "1003"},
                  {3, "PO-3", QDateTime(QDate(2026, 4, 3), QTime(11, 0)), "1001"}};
    for (const auto& o : orders) {
        s.insert("tbInvPOHeader", {{"RecordNumber", o.record}, {"PONumber", o.number}, {"OrderDate", o.date}});
        s.insert("tbInvPODetails", {{"RecordNumber", o.record}, {"SequenceNumber", 1}, {"PONumber", o.number},
                                    {"ItemID", o.item}});
    }
}

} // namespace

class TestItemListPages : public QObject {
    Q_OBJECT

private slots:
    void pagesReadTheWholeListInItsOrder_data()
    {
        QTest::addColumn<items::LocationSort>("sort");
        QTest::addColumn<int>("pageSize");
        QTest::newRow("by name, a row a page") << items::LocationSort::Description << 1;
        QTest::newRow("by name, ties across pages") << items::LocationSort::Description << 2;
        QTest::newRow("by name, three a page") << items::LocationSort::Description << 3;
        QTest::newRow("by name, one page") << items::LocationSort::Description << 50;
        QTest::newRow("by code, a row a page") << items::LocationSort::Code << 1;
        QTest::newRow("by code, five a page") << items::LocationSort::Code << 5;
    }
    void pagesReadTheWholeListInItsOrder()
    {
        QFETCH(items::LocationSort, sort);
        QFETCH(int, pageSize);
        Session s;
        prepare(s);
        stockTheList(s);
        const db::Dialect& d = s.db().dialect();
        const forms::Listing listing = items::itemsAtLocationListing(d, QStringLiteral("19"), sort, QString(), false);
        QVERIFY(listing.paging);
        const std::vector<db::Row> whole = s.db().select(listing.sql, listing.params);
        QCOMPARE(int(whole.size()), 12);

        forms::ListingPages pages(listing, d);
        std::vector<db::Row> read;
        for (int page = 0; !pages.done(); ++page) {
            QVERIFY2(page <= 12 / pageSize + 3, "the pages do not end");
            std::vector<db::Row> rows = pages.next(s.db(), pageSize);
            QVERIFY(int(rows.size()) <= pageSize);
            read.insert(read.end(), rows.begin(), rows.end());
        }
        QCOMPARE(cells(read), cells(whole));
        QVERIFY(pages.next(s.db(), pageSize).empty());
    }

    // More rows than the first page: the window shows the first ones at
    // once and, between the user's events, the rest in their order.
    void theWindowShowsTheFirstRowsThenTheRest()
    {
        Session s;
        prepare(s);
        stockTheList(s);
        for (int i = 0; i < 250; ++i) {
            const QString code = QStringLiteral("5%1").arg(i, 3, 10, QLatin1Char('0'));
            addProduct(s, code, QStringLiteral("DRUG %1").arg(249 - i, 3, 10, QLatin1Char('0')));
            stock(s, QStringLiteral("19"), code);
        }
        const forms::Listing listing = items::itemsAtLocationListing(
            s.db().dialect(), QStringLiteral("19"), items::LocationSort::Description, QString(), false);
        QStringList expected;
        for (const db::Row& r : s.db().select(listing.sql, listing.params))
            expected << r.text(QStringLiteral("Code"));
        QCOMPARE(expected.size(), 262);

        auto* w = openDept(s);
        auto* grid = w->findChild<QTableView*>(QStringLiteral("grdListing"));
        auto* model = qobject_cast<forms::ListingModel*>(grid->model());
        QVERIFY(model);
        QTRY_VERIFY(!w->listLoading()); // the list of the opening
        auto* refresh = w->findChild<QPushButton*>(QStringLiteral("cmdOptions(2)"));
        QVERIFY(refresh && refresh->isEnabled());
        refresh->click();
        QVERIFY(w->listLoading());
        QVERIFY(model->rowCount() > 0 && model->rowCount() < expected.size());
        QCOMPARE(model->textAt(grid->currentIndex().row(), 0), expected.first());
        QTRY_VERIFY(!w->listLoading());
        QStringList shown;
        for (int r = 0; r < model->rowCount(); ++r)
            shown << model->textAt(r, 0);
        QCOMPARE(shown, expected);
    }

private:
    static items::frmBuildProductDept* openDept(Session& s)
    {
        return open<items::frmBuildProductDept>(s, QStringLiteral("frmBuildProductDept"));
    }
};

QTEST_MAIN(TestItemListPages)
#include "tst_item_list_pages.moc"
