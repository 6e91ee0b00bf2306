// The health department's stock file from the database: the rows of a
// period (days by items, each day's closing balance over the stock
// locations, the order, the site's credentials), and the window that
// writes them: the file in the program folder, the messages, and every
// failure keeping the file written before.
#include "../app/reports/ReportSession.h"

#include "app/Session.h"
#include "app/reports/report_fillers_procedures.h"
#include "app/shell/ProgramFolder.h"
#include "db/Money.h"
#include "reports/frmDohReportXML.h"
#include "reports/reports_procedures.h"
#include "support/DatabaseFiles.h"
#include "support/FailingFolder.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using app::Prompt;

namespace {

void row(db::Database& db, const char* table, const QVariantMap& columns)
{
    fixtures::insert(db, QString::fromLatin1(table), columns);
}

QVariant money(double value)
{
    return QVariant::fromValue(Money::fromDouble(value));
}

QDateTime at(int month, int day, int hour)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, 0));
}

// A warehouse (18) and a pharmacy (19), a ward that keeps no stock (22) and
// a closed store (23). D1 "DOH-B" at all four, moving at 18 and 19; D2
// "DOH-A" at the pharmacy with no stock card (7.5 on hand) and inactive
// at the warehouse; D3 with a blank code, D4 inactive in the master, D5
// without a code.
void loadDrugs(db::Database& db)
{
    const struct {
        const char *id, *name;
        int warehouse, dispensing;
        const char* status;
    } locations[] = {{"18", "WAREHOUSE", 0, 1, "A"}, {"19", "PHARMACY", 1, 0, "A"}, {"22", "WARD", 1, 1, "A"},
                     {"23", "OLD STORE", 0, 1, "I"}};
    for (const auto& l : locations)
        row(db, "tbInvLocation", {{"LocationID", l.id}, {"Location", l.name}, {"IsWareHouse", l.warehouse},
                                  {"isDispensingArea", l.dispensing}, {"Status", l.status}});
    const struct {
        const char *id, *code;
        int status;
        double cost;
    } items[] = {{"D1", "DOH-B", 0, 8.25}, {"D2", "DOH-A", 0, 3.1}, {"D3", "   ", 0, 1}, {"D4", "DOH-C", 1, 1},
                 {"D5", "", 0, 1}};
    for (const auto& i : items)
        row(db, "tbInvMaster", {{"ItemID", i.id}, {"ItemName", QStringLiteral("DRUG ") + i.id}, {"DOHCode", i.code}, {"ItemStatus", i.status},
                                {"AverageCost", money(i.cost)}});
    const struct {
        const char *location, *item;
        double onHand, price;
        int status;
    } stock[] = {{"18", "D1", 100, 12.5, 0}, {"19", "D1", 20, 15, 0}, {"22", "D1", 5, 99, 0}, {"23", "D1", 50, 0, 0},
                 {"19", "D2", 7.5, -1, 0},   {"18", "D2", 3, 0, 1},   {"19", "D3", 1, 1, 0}, {"19", "D4", 1, 1, 0},
                 {"19", "D5", 1, 1, 0}};
    for (const auto& s : stock)
        row(db, "tbInvent", {{"LocationID", s.location}, {"ItemID", s.item}, {"OnHand", s.onHand}, {"ItemStatus", s.status},
                             {"SellingPriceOut", s.price < 0 ? QVariant(QMetaType::fromType<double>()) : money(s.price)}});
    const struct {
        const char* location;
        const char* code;
        double quantity, balance;
        QDateTime when;
    } card[] = {{"18", "AD", 100, 100, at(1, 10, 8)}, {"18", "WD", 10, 90, at(3, 2, 10)},
                {"19", "PU", 30, 30, at(2, 28, 9)},   {"19", "PH", 5, 25, at(3, 1, 9)},
                {"19", "PH", 3, 22, at(3, 1, 15)},    {"19", "PU", 18, 40, at(3, 3, 10)},
                {"19", "PH", 2, 38, at(3, 4, 9)},     {"22", "RT", 5, 5, at(3, 1, 9)}};
    for (const auto& c : card)
        row(db, "tbInvStockCard", {{"LocationID", c.location}, {"ItemID", "D1"}, {"SummaryCode", c.code},
                                   {"Quantity", c.quantity}, {"Balance", c.balance}, {"TransDate", c.when}});
    db.exec(QStringLiteral("UPDATE tbHospitalInfo SET DOHUserName = 'NVMCUPLOAD', DOHPassword = 'S3CRET'"));
}

QStringList described(const std::vector<reports::DohRow>& rows)
{
    QStringList out;
    for (const reports::DohRow& r : rows)
        out << QStringList{r.ct.toString(), reports::dohText(r.Row), r.CompanyCode.toString(), r.DrugCode.toString(),
                           r.SellingPrice.toString(), r.PurchasePrice.toString(), r.TransDate.toString(),
                           r.OnHand.toString(), r.DOHUserName.toString(), r.DOHPassword.toString()}
                   .join(QLatin1Char('|'));
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What stands at the file's name in the program folder.
enum class AtTheName { LinkToTheDatabase, TheDatabase, LinkToAnotherFile };

} // namespace

Q_DECLARE_METATYPE(AtTheName)
Q_DECLARE_METATYPE(testsupport::FailingFolder::Fault)

class TestDohReport : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportSession> s;
    QTemporaryDir programFolder;
    std::unique_ptr<testsupport::ScriptedPrompts> prompts;

    // Opens the window for the period and presses "Process".
    void process(const QDate& start, const QDate& end)
    {
        reports::frmDohReportXML w;
        w.loadWindow();
        w.findChild<QDateEdit*>(QStringLiteral("dtpReportDate"))->setDate(start);
        w.findChild<QDateEdit*>(QStringLiteral("dtEndDate"))->setDate(end);
        w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QVERIFY(!QApplication::overrideCursor());
    }

private slots:
    void initTestCase()
    {
        s = std::make_unique<ReportSession>(QStringLiteral("QNR"), programReportsRoot());
        loadDrugs(s->db());
        app::shell::setProgramFolder(programFolder.path());
    }
    void cleanupTestCase() { s.reset(); }
    void init() { prompts = std::make_unique<testsupport::ScriptedPrompts>(); }
    void cleanup()
    {
        prompts.reset();
        QFile::remove(reports::frmDohReportXML::fileName());
    }

    // A row per day and per item with a code, by day then code; each
    // day's balance at its end over the stock locations where the item is
    // active: the warehouse's 100 until the transfer of the 2nd, the
    // pharmacy's last row of each day, the pharmacy's 7.5 on hand for the
    // item without a stock card.
    void theRowsOfAPeriod()
    {
        const QString site = QStringLiteral("\"|%1|QNR|%2|%3|%4|2024-03-0%5|%6|NVMCUPLOAD|S3CRET");
        const QStringList expected{site.arg("1", "DOH-A", "0.00", "3.10", "1", "7.5"),
                                   site.arg("2", "DOH-B", "15.00", "8.25", "1", "122"),
                                   site.arg("3", "DOH-A", "0.00", "3.10", "2", "7.5"),
                                   site.arg("4", "DOH-B", "15.00", "8.25", "2", "112"),
                                   site.arg("5", "DOH-A", "0.00", "3.10", "3", "7.5"),
                                   site.arg("6", "DOH-B", "15.00", "8.25", "3", "130")};
        QCOMPARE(described(reports::sp_Inv_ReportDOH_New(s->db(), QDate(2024, 3, 1), QDate(2024, 3, 3))), expected);
    }

    // Each day's stock is what the master list of that one day closes on,
    // summed over the active stock locations.
    void eachDayClosesAsTheMasterList()
    {
        const std::vector<reports::DohRow> rows = reports::sp_Inv_ReportDOH_New(s->db(), QDate(2024, 2, 27), QDate(2024, 3, 5));
        const QString key = QStringLiteral("doh-check");
        for (const reports::DohRow& r : rows) {
            if (r.DrugCode.toString() != QLatin1String("DOH-B"))
                continue;
            const QDate day = QDate::fromString(r.TransDate.toString(), Qt::ISODate);
            db::Transaction tx(s->db());
            for (const char* location : {"18", "19"})
                app::sp_Inv_InsertMasterInventoryList(s->db(), key, QLatin1String(location), day, day);
            const double closing = s->db()
                                       .scalar(QStringLiteral("SELECT SUM(OnHand) FROM tbInvRptMasterInvList "
                                                              "WHERE SessionKey = ? AND ItemID = 'D1'"),
                                               {key})
                                       .toDouble();
            tx.commit();
            s->db().exec(QStringLiteral("DELETE FROM tbInvRptMasterInvList WHERE SessionKey = ?"), {key});
            QCOMPARE(r.OnHand.toString(), reports::dohText(closing));
        }
    }

    void periodsWithoutRows_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("rows");
        QTest::newRow("one day") << QDate(2024, 3, 2) << QDate(2024, 3, 2) << 2;
        QTest::newRow("the start after the end: none") << QDate(2024, 3, 3) << QDate(2024, 3, 1) << 0;
    }
    void periodsWithoutRows()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, rows);
        QCOMPARE(int(reports::sp_Inv_ReportDOH_New(s->db(), start, end).size()), rows);
    }

    // "Process" writes the file of the period in the program folder and
    // says so; again with another period, the file holds that one only.
    void processWritesTheFile()
    {
        const QString path = reports::frmDohReportXML::fileName();
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(programFolder.path()).absoluteFilePath());
        process(QDate(2024, 3, 1), QDate(2024, 3, 3));
        QCOMPARE(readAll(path), reports::dohFileBytes(reports::sp_Inv_ReportDOH_New(s->db(), QDate(2024, 3, 1), QDate(2024, 3, 3))));
        QCOMPARE(readAll(path).count("\r\n"), 3 + 6 * 12);
        process(QDate(2024, 3, 2), QDate(2024, 3, 2));
        QCOMPARE(readAll(path).count("\r\n"), 3 + 2 * 12);
        QCOMPARE(prompts->texts(), (QStringList{"Record Saved !!!     ", "Record Saved !!!     "}));
        QCOMPARE(prompts->seen[0].title, QStringLiteral("DOH Report"));
        QCOMPARE(prompts->seen[0].icon, Prompt::Icon::Information);
    }

    // No rows, a refused value, a failed call or a folder that cannot be
    // written: said, the file written before kept, never "Record Saved",
    // never the password.
    void aFailureKeepsTheEarlierFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("told");
        QTest::newRow("no rows") << "no rows" << "No records for the period.";
        QTest::newRow("a control character in the password")
            << "password" << "The DOH file was not written: the DOHPassword of item D2 \"DRUG D2\" (DOH code \"DOH-A\") holds a control character.";
        QTest::newRow("the rows cannot be read") << "call" << "";
        QTest::newRow("the folder cannot be written") << "folder" << "The DOH file";
    }
    void aFailureKeepsTheEarlierFile()
    {
        QFETCH(QString, fault);
        QFETCH(QString, told);
        const QString path = reports::frmDohReportXML::fileName();
        process(QDate(2024, 3, 1), QDate(2024, 3, 1));
        const QByteArray earlier = readAll(path);
        QCOMPARE(earlier.count("\r\n"), 27);
        prompts->seen.clear();

        QTemporaryDir elsewhere;
        QDate start(2024, 3, 2);
        if (fault == QLatin1String("no rows"))
            start = QDate(2024, 3, 5);
        else if (fault == QLatin1String("password"))
            s->db().exec(QStringLiteral("UPDATE tbHospitalInfo SET DOHPassword = ?"), {QStringLiteral("S3\tCRET")});
        else if (fault == QLatin1String("call"))
            s->db().exec(QStringLiteral("ALTER TABLE tbHospitalInfo RENAME TO tbHospitalInfoAway"));
        else {
            QFile blocker(elsewhere.filePath(QStringLiteral("program")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            app::shell::setProgramFolder(elsewhere.filePath(QStringLiteral("program/folder")));
        }
        process(start, QDate(2024, 3, 3));
        const QString written = reports::frmDohReportXML::fileName();
        app::shell::setProgramFolder(programFolder.path());
        if (fault == QLatin1String("password"))
            s->db().exec(QStringLiteral("UPDATE tbHospitalInfo SET DOHPassword = 'S3CRET'"));
        else if (fault == QLatin1String("call"))
            s->db().exec(QStringLiteral("ALTER TABLE tbHospitalInfoAway RENAME TO tbHospitalInfo"));

        QCOMPARE(prompts->texts().size(), 1);
        const QString message = prompts->texts()[0];
        QVERIFY2(message.startsWith(told), qPrintable(message));
        QVERIFY(!message.contains(QLatin1String("Record Saved")));
        QVERIFY(!message.contains(QLatin1String("S3")));
        QCOMPARE(readAll(path), earlier);
        QVERIFY(!QFile::exists(written) || written == path);
        QCOMPARE(QDir(programFolder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doh_d_bal.xml"});
    }

    // A disk that cannot take the file: said with the file's name and the
    // system's reason, never "Record Saved", neither the new file nor a
    // temporary one left, the file written before as it was.
    void aDiskThatCannotTakeTheFileKeepsTheEarlierOne_data()
    {
        using Fault = testsupport::FailingFolder::Fault;
        QTest::addColumn<Fault>("fault");
        QTest::newRow("full file system") << Fault::Full;
        QTest::newRow("read-only file system") << Fault::ReadOnly;
        QTest::newRow("file size limit") << Fault::SizeLimit;
    }
    void aDiskThatCannotTakeTheFileKeepsTheEarlierOne()
    {
        QFETCH(testsupport::FailingFolder::Fault, fault);
        testsupport::FailingFolder folder(fault);
        if (!folder.unavailable().isEmpty())
            QSKIP(qPrintable(folder.unavailable()));
        app::shell::setProgramFolder(folder.path());
        const auto afterwards = qScopeGuard([&] { app::shell::setProgramFolder(programFolder.path()); });
        const QString path = reports::frmDohReportXML::fileName();
        process(QDate(2024, 3, 1), QDate(2024, 3, 1));
        const QByteArray earlier = readAll(path);
        QCOMPARE(earlier.count("\r\n"), 27);
        prompts->seen.clear();

        folder.breakWrites();
        process(QDate(2024, 3, 1), QDate(2024, 3, 3));
        folder.mend();
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("The DOH file %1 could not be written: %2")
                                                   .arg(QDir::toNativeSeparators(path), folder.cause())});
        QCOMPARE(folder.entries(), QStringList{"doh_d_bal.xml"});
        QCOMPARE(readAll(path), earlier);
    }

    // The file's name standing for the open database, through a link or
    // as the database's own name, is refused before anything is read or
    // written: the database's files, its locks and its rows stay as they
    // were. A link to any other file is replaced by the new file, its
    // target untouched.
    void theFileNeverReplacesTheDatabase_data()
    {
        QTest::addColumn<AtTheName>("at");
        QTest::newRow("a link to the open database") << AtTheName::LinkToTheDatabase;
        QTest::newRow("the open database itself") << AtTheName::TheDatabase;
        QTest::newRow("a link to another file: replaced") << AtTheName::LinkToAnotherFile;
    }
    void theFileNeverReplacesTheDatabase()
    {
        QFETCH(AtTheName, at);
        const bool embedded = testsupport::engineName() == QLatin1String("sqlite");
        if (!embedded && at != AtTheName::LinkToAnotherFile)
            QSKIP("the files of an embedded database");
        QTemporaryDir folder, elsewhere;
        app::shell::setProgramFolder(folder.path());
        app::clsCurrentUser user;
        const auto afterwards = qScopeGuard([&] {
            app::session().CurrentUser = &s->user;
            app::shell::setProgramFolder(programFolder.path());
        });
        const QString name = reports::frmDohReportXML::fileName();
        QString database = QFileInfo(s->t.spec.path).absoluteFilePath();
        const QString other = elsewhere.filePath(QStringLiteral("upload.xml"));
        switch (at) {
        case AtTheName::LinkToTheDatabase: QVERIFY(QFile::link(database, name)); break;
        case AtTheName::TheDatabase: {
            // The program opened on a database kept under the file's name.
            s->db().exec(QStringLiteral("VACUUM INTO ?"), {name});
            db::ConnectionSpec spec = s->t.spec;
            spec.path = name;
            QVERIFY(user.logIn(spec, QStringLiteral("CLERK01"), QStringLiteral("pw")));
            app::session().CurrentUser = &user;
            database = name;
            break;
        }
        case AtTheName::LinkToAnotherFile: {
            QFile target(other);
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write("another program's file");
            target.close();
            QVERIFY(QFile::link(other, name));
            break;
        }
        }
        db::Database& connection = app::session().database();
        const QString before = testsupport::databaseFilesState(database);

        process(QDate(2024, 3, 1), QDate(2024, 3, 1));

        QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster")).toInt(), 5);
        if (embedded) {
            QCOMPARE(testsupport::databaseFilesState(database), before);
            QCOMPARE(connection.scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        }
        if (at == AtTheName::LinkToAnotherFile) {
            QCOMPARE(prompts->texts(), QStringList{"Record Saved !!!     "});
            QVERIFY(!QFileInfo(name).isSymLink());
            QCOMPARE(readAll(name).count("\r\n"), 27);
            QCOMPARE(readAll(other), QByteArray("another program's file"));
            return;
        }
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("The file \"%1\" belongs to the open database and cannot be "
                                                              "written to. Please choose a different file name.")
                                                   .arg(QDir::toNativeSeparators(name))});
        QCOMPARE(QFileInfo(name).isSymLink(), at == AtTheName::LinkToTheDatabase);
        QStringList files{QStringLiteral("doh_d_bal.xml")};
        if (at == AtTheName::TheDatabase)
            files << QStringLiteral("doh_d_bal.xml-shm") << QStringLiteral("doh_d_bal.xml-wal");
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), files);
    }
};

QTEST_MAIN(TestDohReport)
#include "tst_doh_report.moc"
