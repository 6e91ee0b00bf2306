// Two workstations never silently overwrite each other: every kind of
// record and document, opened at station A, saved or deleted at station B,
// then saved at A.
#include "ModelFixture.h"
#include "Subjects.h"

#include "app/ErrorHandling.h"
#include "items/items_procedures.h"
#include "model/RowVersions.h"
#include "model/clsSupplier.h"
#include "reference/frmBuildTerms.h"
#include "support/TwoStations.h"

#include <QTest>
#include <functional>
#include <memory>

using modeltest::Session;

namespace {

// What a station holds of the record or document it opened.
class Opened {
public:
    virtual ~Opened() = default;
    // Changes it to carry `mark` and saves it.
    virtual void save(const QString& mark) = 0;
};

// One kind as the scenes use it: a stored one to open, how a station opens
// it, what mark is stored, and how another station deletes it.
struct Kind {
    std::function<void(db::Database&)> seed;
    std::function<std::unique_ptr<Opened>(db::Database&)> open;
    std::function<QString(db::Database&)> storedMark;
    std::function<void(db::Database&)> remove;
    std::function<int(db::Database&)> rows;
    model::RowKind rowKind = model::RowKind::Record;
    // Whether what a station opened stays open after its save (an object, a
    // document entry), so that a second save follows its own version.
    bool staysOpen = true;
};

QString text(db::Database& db, const QString& sql)
{
    return db.scalar(sql).toString();
}

int number(db::Database& db, const QString& sql)
{
    return db.scalar(sql).toInt();
}

// A master-record object: loads code 1 and saves its name.
Kind recordObject(const QString& cls)
{
    Kind k;
    k.seed = [cls](db::Database& db) { modeltest::seedTwoRows(db, modeltest::subject(cls, &db)); };
    k.open = [cls](db::Database& db) -> std::unique_ptr<Opened> {
        struct Object : Opened {
            modeltest::Subject x;
            explicit Object(modeltest::Subject s) : x(std::move(s)) {}
            void save(const QString& mark) override
            {
                x.setName(mark);
                x.update();
            }
        };
        auto o = std::make_unique<Object>(modeltest::subject(cls, &db));
        if (!o->x.load(QStringLiteral("1")))
            qFatal("%s 1 not found", qPrintable(cls));
        return o;
    };
    k.storedMark = [cls](db::Database& db) {
        return modeltest::storedName(db, modeltest::subject(cls, &db), QStringLiteral("1"));
    };
    k.remove = [cls](db::Database& db) {
        const modeltest::Subject s = modeltest::subject(cls, &db);
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(s.table, s.keyColumn),
                {s.integerKey ? QVariant(1) : QVariant(QStringLiteral("1"))});
    };
    k.rows = [cls](db::Database& db) {
        return number(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(modeltest::subject(cls, &db).table));
    };
    return k;
}

// The item at a location as its window saves it: the mark is its GL code.
Kind itemAtLocation()
{
    Kind k;
    k.seed = [](db::Database& db) {
        fixtures::insert(db, QStringLiteral("tbInvMaster"), {{"ItemID", "1"}, {"ItemName", "ALPHA"}});
        fixtures::insert(db, QStringLiteral("tbInvent"), {{"LocationID", "19"}, {"ItemID", "1"}, {"GLCode", "S"}});
    };
    k.open = [](db::Database& db) -> std::unique_ptr<Opened> {
        struct Shown : Opened {
            db::Database& db;
            items::ItemAtLocation item;
            explicit Shown(db::Database& d) : db(d) {}
            void save(const QString& mark) override
            {
                item.glCode = mark;
                items::saveItemAtLocation(db, item, QStringLiteral("CLERK01"));
            }
        };
        auto o = std::make_unique<Shown>(db);
        o->item.locationId = QStringLiteral("19");
        o->item.itemId = QStringLiteral("1");
        o->item.loaded = items::ItemAtLocation::Loaded{
            db.scalar(QStringLiteral("SELECT RowVersion FROM tbInvent WHERE ItemID = '1'")).toLongLong(), {}, {}};
        return o;
    };
    k.storedMark = [](db::Database& db) { return text(db, QStringLiteral("SELECT GLCode FROM tbInvent WHERE ItemID = '1'")); };
    k.remove = [](db::Database& db) { db.exec(QStringLiteral("DELETE FROM tbInvent WHERE ItemID = '1'")); };
    k.rows = [](db::Database& db) { return number(db, QStringLiteral("SELECT COUNT(*) FROM tbInvent")); };
    k.staysOpen = false; // its window goes back to its list
    return k;
}

// Terms of payment as their window saves them.
Kind terms()
{
    Kind k;
    k.seed = [](db::Database& db) {
        fixtures::insert(db, QStringLiteral("tbInvTerms"), {{"TermsID", 1}, {"Terms", "NET 30"}, {"NoDays", 30}});
    };
    k.open = [](db::Database& db) -> std::unique_ptr<Opened> {
        struct Shown : Opened {
            db::Database& db;
            qint64 version;
            Shown(db::Database& d, qint64 v) : db(d), version(v) {}
            void save(const QString& mark) override { reference::saveTerms(db, 1, mark, 30, QStringLiteral("A"), version); }
        };
        return std::make_unique<Shown>(
            db, db.scalar(QStringLiteral("SELECT RowVersion FROM tbInvTerms WHERE TermsID = 1")).toLongLong());
    };
    k.storedMark = [](db::Database& db) { return text(db, QStringLiteral("SELECT Terms FROM tbInvTerms WHERE TermsID = 1")); };
    k.remove = [](db::Database& db) { db.exec(QStringLiteral("DELETE FROM tbInvTerms WHERE TermsID = 1")); };
    k.rows = [](db::Database& db) { return number(db, QStringLiteral("SELECT COUNT(*) FROM tbInvTerms")); };
    k.staysOpen = false;
    return k;
}

QMap<QString, Kind> kinds()
{
    QMap<QString, Kind> all;
    for (const QString& cls : modeltest::savingClasses())
        all.insert(cls, recordObject(cls));
    all.insert(QStringLiteral("item at a location"), itemAtLocation());
    all.insert(QStringLiteral("terms"), terms());
    return all;
}

// What the save failed with, as the window shows it; "" when it went through.
QString failureOf(const std::function<void()>& save)
{
    try {
        save();
        return {};
    } catch (...) {
        return app::describeException(std::current_exception());
    }
}

enum class Scene { ChangedElsewhere, DeletedElsewhere, SavedTwiceAlone };

} // namespace

Q_DECLARE_METATYPE(Scene)

class TestRowVersions : public QObject {
    Q_OBJECT

private slots:
    void secondSaverIsToldAndFirstSaversWorkStays_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Scene>("scene");
        const QMap<QString, Kind> all = kinds();
        for (auto it = all.begin(); it != all.end(); ++it) {
            const QByteArray name = it.key().toUtf8();
            QTest::addRow("%s: saved meanwhile", name.constData()) << it.key() << Scene::ChangedElsewhere;
            QTest::addRow("%s: deleted meanwhile", name.constData()) << it.key() << Scene::DeletedElsewhere;
            if (it->staysOpen)
                QTest::addRow("%s: saved twice alone", name.constData()) << it.key() << Scene::SavedTwiceAlone;
        }
    }
    void secondSaverIsToldAndFirstSaversWorkStays()
    {
        QFETCH(QString, kind);
        QFETCH(Scene, scene);
        Session s;
        const Kind k = kinds().value(kind);
        k.seed(s.db());
        testsupport::StationPair stations(s.t.spec);
        db::Database& a = *stations.a;
        db::Database& b = *stations.b;

        const std::unique_ptr<Opened> atA = k.open(a);
        const int rowsBefore = k.rows(s.db());
        switch (scene) {
        case Scene::ChangedElsewhere: {
            k.open(b)->save(QStringLiteral("B"));
            QCOMPARE(failureOf([&] { atA->save(QStringLiteral("A")); }), model::changedElsewhereMessage(k.rowKind));
            QCOMPARE(k.storedMark(s.db()), QStringLiteral("B"));
            QCOMPARE(k.rows(s.db()), rowsBefore);
            break;
        }
        case Scene::DeletedElsewhere:
            k.remove(b);
            QCOMPARE(failureOf([&] { atA->save(QStringLiteral("A")); }), model::deletedElsewhereMessage(k.rowKind));
            QCOMPARE(k.rows(s.db()), rowsBefore - 1); // never saved again as a new one
            break;
        case Scene::SavedTwiceAlone:
            QCOMPARE(failureOf([&] { atA->save(QStringLiteral("A1")); }), QString());
            QCOMPARE(failureOf([&] { atA->save(QStringLiteral("A2")); }), QString());
            QCOMPARE(k.storedMark(s.db()), QStringLiteral("A2"));
            QCOMPARE(k.rows(s.db()), rowsBefore);
            break;
        }
    }

    // A save waiting on another workstation's lock gives up in time with
    // the message, and writes nothing.
    void lockWaitEndsWithTheMessage()
    {
        Session s;
        fixtures::insert(s.db(), QStringLiteral("tbInvSupplier"), {{"SupplierID", "1"}, {"SupplierName", "ACME"}});
        testsupport::StationPair stations(s.t.spec);
        stations.a->setLockWait(300);
        model::clsSupplier supplier;
        supplier.ActiveConnection = stations.a.get();
        QVERIFY(supplier.LoadSupplier(QStringLiteral("1")));
        supplier.SupplierName = QStringLiteral("CHANGED AT A");
        {
            // Station B is in the middle of saving the same supplier.
            db::Transaction holding(*stations.b);
            stations.b->exec(QStringLiteral("UPDATE tbInvSupplier SET Address1 = 'B' WHERE SupplierID = '1'"));
            QCOMPARE(failureOf([&] { supplier.Update(); }),
                     QStringLiteral("Another workstation is saving the same data. Nothing was saved; try again."));
            QVERIFY(!stations.a->inTransaction());
        }
        QCOMPARE(text(s.db(), QStringLiteral("SELECT SupplierName FROM tbInvSupplier")), QStringLiteral("ACME"));
        // Once B is done, A's save goes through.
        QCOMPARE(failureOf([&] { supplier.Update(); }), QString());
        QCOMPARE(text(s.db(), QStringLiteral("SELECT SupplierName FROM tbInvSupplier")), QStringLiteral("CHANGED AT A"));
    }
};

QTEST_MAIN(TestRowVersions)
#include "tst_row_versions.moc"
