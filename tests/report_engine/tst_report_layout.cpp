/*
 * Parses report layouts that need no database and checks three things. Malformed layouts raise a
 * ReportError whose text names the file and the line. The drawing elements of a layout file on
 * disk come out as positioned primitives on the first rendered page. One-line text elements are
 * cut with an ellipsis, while texts that fit and growing texts are printed whole. The last test
 * lays out a growing element over a range of widths and compares the lines it was given with the
 * lines Qt wraps the same text to on PDF and screen devices at three resolutions.
 */
#include "report_engine/Parser.h"
#include "report_engine/Report.h"
#include "report_engine/ReportError.h"

#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {
QByteArray layout(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<report name=\"t\">\n" + body + "\n</report>\n";
}
} // namespace

// Layouts without data: the file format's faults and the drawing elements.
class TestReportLayout : public QObject {
    Q_OBJECT
private slots:
    void faultsNameTheirLine_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown element") << QByteArray("<detail height=\"5\"><circle/></detail>")
                                         << "t.rpt, line 3: unknown element <circle> in a band";
        QTest::newRow("undeclared parameter") << QByteArray("<detail height=\"5\"><text>{?Missing}</text></detail>")
                                              << "t.rpt, line 3: {?Missing} is not a parameter of this layout";
        QTest::newRow("sum reset by an unknown group")
            << QByteArray("<dataset name=\"d\">SELECT 1 AS A</dataset>\n<detail height=\"5\"><field sum=\"{A}\" reset=\"Ward\"/></detail>")
            << "t.rpt, line 4: reset=\"Ward\" names no group of this layout";
        QTest::newRow("a column in SQL") << QByteArray("<dataset name=\"d\">SELECT {A}</dataset>")
                                         << "t.rpt, line 3: SQL takes {?Parameter} and {@Special} values only, not {A}";
        QTest::newRow("a page number in SQL") << QByteArray("<dataset name=\"d\">SELECT {@PageNumber}</dataset>")
                                              << "t.rpt, line 3: {@PageNumber} is not known when the data is read";
        QTest::newRow("bad number") << QByteArray("<detail height=\"five\"/>") << "t.rpt, line 3: height=\"five\" is not a number";
        QTest::newRow("parameter name") << QByteArray("<parameter name=\"Supplier\"/>")
                                        << "t.rpt, line 3: a parameter is named like {?Name}, not \"Supplier\"";
    }
    void faultsNameTheirLine()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        try {
            parseLayout(layout(body), QStringLiteral("t.rpt"));
            // Reached only when parsing returns without throwing, which fails the row.
            QFAIL("parsed");
        } catch (const ReportError& e) {
            QCOMPARE(e.text(), message);
        }
    }

    void drawingElements()
    {
        QTemporaryDir dir;
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        QVERIFY(logo.save(dir.filePath(QStringLiteral("logo.png"))));
        // The layout is read from the source tree named by INVENTORY_SOURCE_DIR; if the variable
        // is unset, the open check fails.
        QFile file(QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("tests/report_engine/layouts/drawing.rpt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray xml = file.readAll();
        // The layout is given a file name in the same temporary directory as the saved logo.png.
        auto def = parseLayout(xml, dir.filePath(QStringLiteral("t.rpt")));
        Report r(def);
        r.addCurrentValue(1, QStringLiteral("a note long enough to wrap over several lines of its narrow box"));
        const auto doc = r.render();
        // 297 by 210 is A4 landscape in millimetres.
        QCOMPARE(doc->pageSize, QSizeF(297, 210));

        int bars = 0;
        for (const Primitive& p : doc->pages[0].items) {
            const QPointF at = p.rect.topLeft();
            if (p.name == QLatin1String("logo")) {
                QCOMPARE(p.kind, Primitive::Kind::Image);
                // The 40 by 20 image keeps its two-to-one ratio: drawn 30 wide, it is 15 high.
                QCOMPARE(p.rect, QRectF(10, 17.5, 30, 15)); // two to one, centred in its box
            } else if (p.name == QLatin1String("code") && p.kind == Primitive::Kind::Box) {
                ++bars;
                // Each bar of the barcode is a Box primitive, and every bar must lie within the 60
                // by 20 area at (50, 10), with 0.01 of slack on each side for rounding.
                QVERIFY(QRectF(49.99, 9.99, 60.02, 20.02).contains(p.rect));
            } else if (p.name == QLatin1String("code")) {
                QCOMPARE(p.text, QStringLiteral("ITEM0001"));
            } else if (p.name == QLatin1String("rule")) {
                QCOMPARE(p.kind, Primitive::Kind::Line);
                QCOMPARE(at, QPointF(10, 45));
            } else if (p.name == QLatin1String("frame")) {
                QCOMPARE(p.fill, QColor(QStringLiteral("#eeeeee")).rgba());
            } else if (p.name == QLatin1String("note")) {
                // The long note wraps, so the drawn height exceeds 10.
                QVERIFY2(p.rect.height() > 10, qPrintable(QString::number(p.rect.height())));
                QVERIFY(p.flags & Qt::TextWordWrap);
            }
        }
        // Encoding ITEM0001 draws many bars; more than ten shows that the code was encoded rather
        // than drawn as one box.
        QVERIFY2(bars > 10, qPrintable(QString::number(bars)));
    }

    // A one-line text wider than its element ends in an ellipsis instead of
    // being cut mid-glyph or running into its neighbour; a text that fits,
    // and a growing one, are printed whole.
    void textsFitTheirElement_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("whole");
        QTest::newRow("narrow field") << "narrow" << false;
        QTest::newRow("wide enough") << "wide" << true;
        QTest::newRow("growing") << "growing" << true;
    }
    void textsFitTheirElement()
    {
        QFETCH(QString, element);
        QFETCH(bool, whole);
        // The rows rely on this word in DejaVu Sans 8 being wider than the 14.5 mm boxes but
        // narrower than the 40 mm one.
        const QString unit = QStringLiteral("SUPPOSITORY");
        auto def = parseLayout(layout("<parameter name=\"{?Unit}\" type=\"text\"/>\n"
                                      "<font family=\"DejaVu Sans\" size=\"8\"/>\n"
                                      "<detail height=\"20\">"
                                      "<text name=\"narrow\" x=\"0\" y=\"0\" width=\"14.5\" height=\"5\">{?Unit}</text>"
                                      "<text name=\"wide\" x=\"20\" y=\"0\" width=\"40\" height=\"5\">{?Unit}</text>"
                                      "<text name=\"growing\" x=\"70\" y=\"0\" width=\"14.5\" height=\"5\" grow=\"true\">{?Unit}</text>"
                                      "</detail>"),
                               QStringLiteral("t.rpt"));
        Report r(def);
        // Value 0 fills the layout's only parameter, {?Unit}, used by all three elements.
        r.addCurrentValue(0, unit);
        const QStringList printed = r.render()->textsNamed(element);
        QCOMPARE(printed.size(), 1);
        if (whole) {
            QCOMPARE(printed.first(), unit);
        } else {
            // U+2026 is the horizontal ellipsis character.
            QVERIFY2(printed.first().endsWith(QChar(0x2026)), qPrintable(printed.first()));
            // Removing the ellipsis must leave a leading part of the original word.
            QVERIFY(unit.startsWith(printed.first().chopped(1)));
            // More than two characters means at least two letters are kept before the ellipsis.
            QVERIFY(printed.first().size() > 2);
        }
    }
    // A growing text is given the lines it wraps to where it is drawn: on
    // the PDF's, a printer's and the screen's resolution, whose glyph
    // advances differ a little from the layout's, a name that only just
    // fits on one line never runs into the line below it.
    void growingTextsHoldTheLinesTheyAreDrawnOn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("name and strength") << QStringLiteral("AMPICILLIN+SULBACTAM 1.5G VIAL");
        QTest::newRow("name and description")
            << QStringLiteral("IBUPROFEN 200MG TAB IBUPROFEN 200MG TAB, 100 TABLETS PER PACK");
    }
    void growingTextsHoldTheLinesTheyAreDrawnOn()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        // The PDF writer serves only as a paint device whose resolution can be set; nothing is
        // drawn on it.
        QPdfWriter pdf(dir.filePath(QStringLiteral("m.pdf")));
        // A QImage reports about 96 dpi by default, which stands for the screen below.
        QImage screen(1, 1, QImage::Format_RGB32);
        // The element as laid out for a box of the given width.
        const auto laidOut = [&](double width) {
            auto def = parseLayout(layout("<parameter name=\"{?Name}\" type=\"text\"/>\n"
                                          "<font family=\"DejaVu Sans\" size=\"8\"/>\n"
                                          "<detail height=\"5\"><text name=\"name\" x=\"0\" y=\"0.85\" width=\""
                                          + QByteArray::number(width)
                                          + "\" height=\"1\" grow=\"true\">{?Name}</text></detail>"),
                                   QStringLiteral("t.rpt"));
            Report r(def);
            r.addCurrentValue(0, text);
            const auto doc = r.render();
            const auto drawn = std::find_if(doc->pages[0].items.begin(), doc->pages[0].items.end(),
                                            [](const Primitive& p) { return p.name == QLatin1String("name"); });
            // Returns the resolved font and the height the layout gave the element.
            return std::pair{doc->qfont(drawn->font), drawn->rect.height()};
        };
        // At 200 mm both texts are taken to fit on one line, so this height is the unit for
        // counting lines.
        const double oneLine = laidOut(200).second;
        // Counts in tenths of a millimetre so the widths 30.0, 30.5, ... 70.0 mm come out exact,
        // without floating-point drift.
        for (int width10 = 300; width10 <= 700; width10 += 5) {
            const double width = width10 / 10.0;
            const auto [font, height] = laidOut(width);
            // For example, a height of twice oneLine rounds to 2 lines.
            const int lines = qRound(height / oneLine);
            for (const int dpi : {600, 300, 96}) {
                QPaintDevice* device = &screen;
                if (dpi != 96) {
                    pdf.setResolution(dpi);
                    device = &pdf;
                }
                const QFontMetricsF fm(font, device);
                // Converts millimetres to device pixels: 30 mm at 600 dpi is 30 * 600 / 25.4 =
                // 708.66 px. The very tall box leaves the height free, and the wrapped height
                // divided by the line spacing, rounded, gives the lines drawn.
                const int drawnLines = qRound(fm.boundingRect(QRectF(0, 0, width * device->logicalDpiX() / 25.4, 1e7),
                                                              Qt::TextWordWrap, text).height()
                                              / fm.lineSpacing());
                // The layout may reserve more lines than a device wraps to, but never fewer, or
                // the last line would overlap the band below.
                QVERIFY2(lines >= drawnLines, qPrintable(QStringLiteral("%1 mm wide at %2 dpi: room for %3 lines, drawn on %4")
                                                             .arg(width).arg(dpi).arg(lines).arg(drawnLines)));
            }
        }
    }
};

QTEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
