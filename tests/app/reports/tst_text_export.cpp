// The text export of the old-format count sheet on a small pharmacy: each
// item on one line, its code, name and figures under their headings, also
// where it has no unit; the count of a classification, the totals and the
// number of items each under the heading they print under.
#include "ReportSession.h"
#include "app/reports/ReportLaunch.h"
#include "report_engine/Export.h"
#include "support/Fixtures.h"
#include "support/ReceivingFixtures.h"

#include <QTest>

namespace {

const QString Pharmacy = QStringLiteral("19");

// A stock-card row of the pharmacy and the balance it leaves.
void moved(db::Database& db, const QString& item, const QDateTime& when, const char* code, double quantity,
           double balance)
{
    fixtures::insert(db, QStringLiteral("tbInvStockCard"),
                     {{QStringLiteral("LocationID"), Pharmacy}, {QStringLiteral("ItemID"), item},
                      {QStringLiteral("TransDate"), when}, {QStringLiteral("SummaryCode"), QLatin1String(code)},
                      {QStringLiteral("Quantity"), quantity}, {QStringLiteral("Balance"), balance},
                      {QStringLiteral("isADS"), 0}});
}

} // namespace

class TestTextExport : public QObject {
    Q_OBJECT

private slots:
    // January at the pharmacy: 192 sachets before it, 34 issued in it; 50
    // tablets of an item without a unit received in it.
    void countSheetLinesReadWhole()
    {
        ReportSession s(QString(), programReportsRoot());
        db::Database& db = s.db();
        fixtures::addLocation(db, Pharmacy, QStringLiteral("MAIN PHARMACY"));
        fixtures::insert(db, QStringLiteral("tbInvClassification"),
                         {{QStringLiteral("ItemClassificationID"), QStringLiteral("C1")},
                          {QStringLiteral("ItemClassificationName"), QStringLiteral("RESPIRATORY")},
                          {QStringLiteral("Status"), QStringLiteral("A")}});
        fixtures::insert(db, QStringLiteral("tbInvUnitOfMeasure"),
                         {{QStringLiteral("UnitOfMeasureID"), 1}, {QStringLiteral("UnitOfMeasure"), QStringLiteral("SACHET")}});
        fixtures::addItem(db, QStringLiteral("00114"),
                          {{QStringLiteral("ItemName"), QStringLiteral("ACETYLCYSTEINE 600MG SACHET")},
                           {QStringLiteral("ItemClassificationID"), QStringLiteral("C1")},
                           {QStringLiteral("UnitOfMeasureID"), 1}});
        fixtures::addItem(db, QStringLiteral("00120"),
                          {{QStringLiteral("ItemName"), QStringLiteral("AMBROXOL 30MG TAB")},
                           {QStringLiteral("ItemClassificationID"), QStringLiteral("C1")}});
        for (const char* item : {"00114", "00120"})
            fixtures::keepAt(db, Pharmacy, QLatin1String(item));
        moved(db, QStringLiteral("00114"), QDateTime(QDate(2025, 12, 15), QTime(9, 0)), "PU", 192, 192);
        moved(db, QStringLiteral("00114"), QDateTime(QDate(2026, 1, 10), QTime(9, 0)), "WD", 34, 158);
        moved(db, QStringLiteral("00120"), QDateTime(QDate(2026, 1, 5), QTime(9, 0)), "PU", 50, 50);

        app::PrepareReport(QStringLiteral("rptPhysicalCountOldFormat.rpt"), {Pharmacy, QDate(2026, 1, 1), QDate(2026, 1, 31)});
        const auto doc = app::CurrentReport()->render();
        const QStringList lines = report::documentText(*doc).split(QLatin1Char('\n'));
        const qsizetype heading = lines.indexOf(QStringLiteral("Item Code\tItem Name\tUnit\tBeginning\tIn\tOut\tAdjustment\tEnding\tCount"));
        QVERIFY2(heading >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.mid(heading + 1, 6),
                 (QStringList{QStringLiteral("RESPIRATORY"),
                              QStringLiteral("00114\tACETYLCYSTEINE 600MG SACHET\tSACHET\t192\t0\t34\t0\t158"),
                              QStringLiteral("00120\tAMBROXOL 30MG TAB\t\t0\t50\t0\t0\t50"),
                              QStringLiteral("\tRESPIRATORY:\t\tItems: 2"),
                              QStringLiteral("\tTotal\t\t192\t50\t34\t0\t208"),
                              QStringLiteral("\tNumber of items\t2")}));
    }
};

QTEST_MAIN(TestTextExport)
#include "tst_text_export.moc"
