// Boxes the user types in hold at most what their column stores; boxes that
// only show values show them whole; a figure written back is never cut.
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

    // A check writes the figure back in its box's format only whole, and
    // only a figure the database stores; otherwise the box keeps what was
    // typed, for the check to refuse.
    void aFigureIsWrittenBackWholeOrNotAtAll_data()
    {
        QTest::addColumn<int>("maxLength"); // 0: the box has no limit of its own
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("written");
        QTest::newRow("whole number that fits") << 12 << "250000000000" << true;
        QTest::newRow("whole number past the box, once cut to 250000000000") << 12 << "25000000000000" << false;
        QTest::newRow("exactly the box") << 12 << "999999999999" << true;
        QTest::newRow("decimals past the box") << 12 << "1000000.00000" << false;
        QTest::newRow("grouped figure") << 16 << "1,000,000.00" << true;
        QTest::newRow("negative that fits") << 12 << "-5" << true;
        QTest::newRow("point with no decimals") << 12 << "12." << true;
        QTest::newRow("at the storable limit") << 20 << "1000000000000" << false;
        QTest::newRow("negative at the storable limit") << 20 << "-1000000000000" << false;
        QTest::newRow("in a box without a limit") << 0 << "999999999999.9999" << true;
        QTest::newRow("beyond storing, in a box without a limit") << 0 << QString(309, QLatin1Char('9')) << false;
        QTest::newRow("infinity") << 20 << "inf" << false;
        QTest::newRow("not a number") << 20 << "nan" << false;
        QTest::newRow("no figure") << 20 << "abc" << false;
    }
    void aFigureIsWrittenBackWholeOrNotAtAll()
    {
        QFETCH(int, maxLength);
        QFETCH(QString, text);
        QFETCH(bool, written);
        std::unique_ptr<QLineEdit> box(forms::newBox(QStringLiteral("txtFigure"), maxLength));
        const QString typed = QStringLiteral("2.5E13");
        box->setText(typed);
        QCOMPARE(forms::putFigure(box.get(), text), written);
        QCOMPARE(box->text(), written ? text : typed);
    }

    // A quantity is read only from a text that is one number, and written
    // back whole through the mask (or plain), or not at all.
    void aQuantityIsReadWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mask"); // empty: written back plain
        QTest::addColumn<QString>("written"); // empty: refused, the box keeps what was typed
        const QString whole = QStringLiteral("#########0");
        QTest::newRow("a whole number") << " 12 " << whole << "12";
        QTest::newRow("rounded whole") << "2.6" << whole << "3";
        QTest::newRow("a fraction kept plain") << "2.5" << "" << "2.5";
        QTest::newRow("an exponent written out") << "1e3" << "" << "1000";
        QTest::newRow("thousands grouped, never read as 1") << "1,000" << whole << "";
        QTest::newRow("beyond storing though the box shows it") << "2.5E13" << whole << "";
        QTest::newRow("beyond every box") << "1e308" << "" << "";
        QTest::newRow("no number") << "abc" << whole << "";
        QTest::newRow("empty") << "" << whole << "";
    }
    void aQuantityIsReadWholeOrNotAtAll()
    {
        QFETCH(QString, typed);
        QFETCH(QString, mask);
        QFETCH(QString, written);
        std::unique_ptr<QLineEdit> box(forms::newBox(QStringLiteral("txtQuantity"), 15));
        box->setText(typed);
        const std::optional<double> read = forms::putQuantity(box.get(), mask);
        QCOMPARE(read.has_value(), !written.isEmpty());
        QCOMPARE(box->text(), written.isEmpty() ? typed : written);
        if (read)
            QCOMPARE(*read, written.toDouble());
    }

    // A text the program shows goes in whole, however long its box's limit;
    // the limit stays the one the user types to: typing never makes the
    // text longer than the box's own limit or than the text shown.
    void aShownTextIsWholeAndTypingKeepsTheLimit_data()
    {
        QTest::addColumn<int>("maxLength"); // 0: the box has no limit of its own
        QTest::addColumn<QStringList>("shown"); // one after the other
        QTest::addColumn<QString>("keys");      // typed at the end; \b is Backspace
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit"); // the box's limit afterwards
        const QString price = QStringLiteral("12345678.1234"); // once shown as 12345678.123
        QTest::newRow("a stored price past the box") << 12 << QStringList{price} << "" << price << 13;
        QTest::newRow("typing adds nothing to it") << 12 << QStringList{price} << "5" << price << 13;
        QTest::newRow("room freed past the box's limit is not typed into")
            << 12 << QStringList{price} << "\b5" << "12345678.123" << 12;
        QTest::newRow("shortened within the box's limit, typing fills it to the limit")
            << 12 << QStringList{price} << "\b\b\b\b\b\b\b7890123" << "123456789012" << 12;
        QTest::newRow("a shorter text shown after it: the box's own limit again")
            << 12 << QStringList{price, "5.5"} << "1234567890" << "5.5123456789" << 12;
        QTest::newRow("a text that fits") << 12 << QStringList{"99.5"} << "" << "99.5" << 12;
        QTest::newRow("a box without a limit of its own")
            << 0 << QStringList{QString(40, QLatin1Char('9'))} << "" << QString(40, QLatin1Char('9')) << 32767;
    }
    void aShownTextIsWholeAndTypingKeepsTheLimit()
    {
        QFETCH(int, maxLength);
        QFETCH(QStringList, shown);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, limit);
        std::unique_ptr<QLineEdit> box(forms::newBox(QStringLiteral("txtSellingPriceIn"), maxLength));
        for (const QString& stored : shown)
            forms::showWhole(box.get(), stored);
        QCOMPARE(box->text(), shown.last());
        QTest::keyClicks(box.get(), keys);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->maxLength(), limit);
    }
};

QTEST_MAIN(TestBoxLimits)
#include "tst_box_limits.moc"
