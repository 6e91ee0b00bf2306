// Boxes the user types in hold at most what their column stores; boxes that
// only show values show them whole.
#include "app/forms/form_helpers.h"

#include <QLineEdit>
#include <QtTest>
#include <memory>

class TestBoxLimits : public QObject {
    Q_OBJECT

private slots:
    void typedTextStopsAtTheColumnWidth()
    {
        std::unique_ptr<QLineEdit> name(forms::newBox(QStringLiteral("txtContact")));
        std::unique_ptr<QLineEdit> prefix(forms::newBox(QStringLiteral("txtPrefixRR"), 3));
        forms::limitToColumns(QStringLiteral("tbInvSupplier"), {{name.get(), QStringLiteral("ContactPerson")}});
        forms::limitToColumn(prefix.get(), QStringLiteral("TBINVLOCATION"), QStringLiteral("rrprefix"));
        name->insert(QString(10000, QLatin1Char('N'))); // a paste
        QCOMPARE(name->text().size(), 100);
        prefix->insert(QStringLiteral("ABCDEFG"));
        QCOMPARE(prefix->text(), QStringLiteral("ABC")); // a tighter limit of the window stays
    }

    void shownValuesAreNeverCut()
    {
        std::unique_ptr<QLineEdit> shown(forms::newBox(QStringLiteral("txtProductDesc"), 15, true));
        const QString description = QStringLiteral("AMOXICILLIN TRIHYDRATE 500MG CAPSULE, BOX OF 100'S");
        shown->setText(description);
        QCOMPARE(shown->text(), description);
    }
};

QTEST_MAIN(TestBoxLimits)
#include "tst_box_limits.moc"
