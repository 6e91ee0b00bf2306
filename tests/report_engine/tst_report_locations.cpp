/*
 * Installs the reports component of the build into a temporary prefix with cmake. It then checks
 * that a Locator rooted beside the program folder, in both the build tree and the installed bin
 * folder, finds every .rpt shipped in the source's reports/REPORTS_ folder with byte-identical
 * content. INVENTORY_REPORTS is unset first so that only the default search applies. The cmake
 * program, the build, program and source folders all come from environment variables.
 */
#include "report_engine/Locator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Hashes the whole file, so the comparison checks content and not just presence.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
} // namespace

// Where the program finds its report layouts when nothing is set: beside it
// in the build tree, under share/ in an installed tree.
class TestReportLocations : public QObject {
    Q_OBJECT
    QTemporaryDir installed;

private slots:
    void initTestCase()
    {
        qunsetenv("INVENTORY_REPORTS");
        QVERIFY(installed.isValid());
        QProcess install;
        install.start(qEnvironmentVariable("INVENTORY_CMAKE"),
                      {QStringLiteral("--install"), qEnvironmentVariable("INVENTORY_BUILD_DIR"), QStringLiteral("--prefix"),
                       installed.path(), QStringLiteral("--component"), QStringLiteral("reports")});
        // Allows the install up to two minutes; on failure, the error output becomes the failure
        // message.
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
    }

    void everyLayoutIsFoundWithoutASetting_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::newRow("build tree") << qEnvironmentVariable("INVENTORY_PROGRAM_DIR");
        QTest::newRow("installed tree") << QDir(installed.path()).filePath(QStringLiteral("bin"));
    }
    void everyLayoutIsFoundWithoutASetting()
    {
        QFETCH(QString, programFolder);
        const QDir shipped(QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("reports/REPORTS_")));
        const QStringList layouts = shipped.entryList({QStringLiteral("*.rpt")}, QDir::Files);
        // Makes sure the list is not empty, since an empty list would let the loop below pass
        // without checking anything.
        QVERIFY(layouts.contains(QStringLiteral("PriceListAll.rpt")));
        // A site without folder of its own falls back to the shared layouts.
        const Locator locator(Locator::rootBeside(programFolder), QStringLiteral("REPORTS_GRUX"));
        for (const QString& name : layouts) {
            QString found;
            try {
                found = locator.find(name);
            } catch (const std::exception& e) {
                // A failed lookup fails the row with the exception's text instead of ending the
                // test run.
                QFAIL(e.what());
            }
            QCOMPARE(digest(found), digest(shipped.filePath(name)));
        }
    }
};

QTEST_GUILESS_MAIN(TestReportLocations)
#include "tst_report_locations.moc"
