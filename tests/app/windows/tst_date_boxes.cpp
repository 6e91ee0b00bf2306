// A date box the keys emptied, in the windows as the sample hospital's
// clerk meets them (opened by their menu items, a saved document edited):
// a date typed then goes in section by section, as into an untouched box,
// and is the date Save stores; Tab, Shift+Tab and Enter go on as from an
// untouched box. Left empty, a box that may be blank (the receiving
// report's invoice date) stands at "no date" and is stored as NULL, however
// it is left; a box that may not be blank shows its date again as the keys
// leave it, and Save stores that date. A report's month box hands the
// report the month typed.
//
// One box of each kind and window family; rows that would only repeat
// another's path are left out. Ctrl+A Delete takes the selection away as
// Ctrl+A BackSpace does (a box that may not be blank refuses both alike),
// so it runs only where the box may be blank. Shift+Tab meets no window's
// own key filter: the receiving window's rows stand for all. Where Enter
// moves on as Tab does, its row stands for Tab. A date typed after
// BackSpace through the last section goes in as after Delete through the
// first: only the latter is typed into.
#include "SampleProgram.h"
#include "app/Prompt.h"
#include "app/WindowRegistry.h"
#include "db/DateTime.h"
#include "support/KeyboardTyping.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using app::Prompt;
using testsupport::typeAsKeyboard;

namespace {

const QSize Screen(1366, 768);

// The document a row edits: its header table and record number.
struct Stored {
    const char* table;
    qint64 record;
};

QWidget* keys()
{
    return QApplication::focusWidget();
}

// A stored moment as a box of that display format shows it; "" for none.
QString asShown(const QString& format, const QVariant& stored)
{
    const QDateTime moment = db::fromDb(stored);
    return moment.isValid() ? moment.toString(format) : QString();
}

} // namespace

class TestDateBoxes : public QObject {
    Q_OBJECT

    testsupport::SampleProgram program_;
    std::unique_ptr<testsupport::RecordingLauncher> launcher_;
    // Puts back the stored date a row's Save changed.
    std::function<void()> putBack_;

    db::Database& db() { return *program_.t.db; }

    // The keys of one row in the box, from a click into its first section:
    // the way of emptying it, then the next key.
    static void emptyAndGoOn(QDateTimeEdit* box, const QString& emptying, const QString& next, const QString& typed,
                             QWidget* window, const QString& clicked)
    {
        auto* line = box->findChild<QLineEdit*>();
        QTest::mouseClick(line, Qt::LeftButton, {},
                          QPoint(line->fontMetrics().horizontalAdvance(QLatin1Char('1')), line->height() / 2));
        QVERIFY(box->hasFocus());
        const qsizetype length = box->text().size();
        if (emptying.startsWith(QLatin1String("Ctrl+A"))) {
            QTest::keyClick(keys(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(keys(), emptying.endsWith(QLatin1String("Delete")) ? Qt::Key_Delete : Qt::Key_Backspace);
        } else if (emptying == QLatin1String("BackSpace through sections")) {
            // As far as the box takes it: its last section.
            QTest::keyClick(keys(), Qt::Key_End);
            for (qsizetype i = 0; i < length; ++i)
                QTest::keyClick(keys(), Qt::Key_Backspace);
        } else {
            // Its first section.
            QTest::keyClick(keys(), Qt::Key_Home);
            for (qsizetype i = 0; i < length; ++i)
                QTest::keyClick(keys(), Qt::Key_Delete);
        }
        if (next == QLatin1String("a date typed"))
            typeAsKeyboard(keys(), typed);
        else if (next == QLatin1String("Tab"))
            QTest::keyClick(keys(), Qt::Key_Tab);
        else if (next == QLatin1String("Shift+Tab"))
            QTest::keyClick(keys(), Qt::Key_Backtab, Qt::ShiftModifier);
        else if (next == QLatin1String("Enter"))
            QTest::keyClick(keys(), Qt::Key_Return);
        else if (next == QLatin1String("a click"))
            QTest::mouseClick(window->findChild<QWidget*>(clicked), Qt::LeftButton);
        QApplication::processEvents();
    }

    QVariant storedDate(const Stored& where, const QString& column)
    {
        return db().scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE RecordNumber = ?").arg(column, QLatin1String(where.table)),
            {where.record});
    }
    // The next row edits the document as the sample has it.
    void keepStoredDate(const Stored& where, const QString& column)
    {
        const QVariant kept = storedDate(where, column);
        putBack_ = [this, where, column, kept] {
            db().exec(
                QStringLiteral("UPDATE %2 SET %1 = ? WHERE RecordNumber = ?").arg(column, QLatin1String(where.table)),
                {kept, where.record});
        };
    }

private slots:
    void initTestCase()
    {
        QVERIFY(program_.start(Screen - QSize(8, 36)));
        launcher_ = std::make_unique<testsupport::RecordingLauncher>();
    }

    void init()
    {
        QApplication::setActiveWindow(program_.main.get());
        // What Qt says when a box's section is selected in a text that no
        // longer has it: the keys typed then went nowhere.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QLineEdit::setSelection")));
    }

    void cleanup()
    {
        testsupport::ScriptedPrompts yes; // to leaving without saving
        program_.closeEveryInnerWindow();
        app::WindowRegistry::instance().clear();
        if (putBack_)
            std::exchange(putBack_, {})();
    }

    void cleanupTestCase()
    {
        launcher_.reset();
        program_.stop();
    }

    void anEmptiedDateBoxTakesADateAndLetsTheKeysGoOn_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("emptying");
        QTest::addColumn<QString>("next");  // a date typed, a key that leaves, a click elsewhere, or Save at once
        QTest::addColumn<QString>("keysOn"); // the control with the keys then; none after Save
        QTest::addColumn<QString>("holds");  // "typed", "its date" or "no date": shown, then stored
        const QString ctrlA = QStringLiteral("Ctrl+A BackSpace");
        const QString ctrlADelete = QStringLiteral("Ctrl+A Delete");
        const QString backSpace = QStringLiteral("BackSpace through sections");
        const QString del = QStringLiteral("Delete through sections");
        const struct {
            const char* window;
            const char* box;
            QString emptying;
            const char* next;
            const char* keysOn;
            const char* holds;
        } rows[] = {
            // Receiving, report DR-55120: its invoice date may be blank.
            {"receiving", "dpInvoice", ctrlA, "a date typed", "dpInvoice", "typed"},
            {"receiving", "dpInvoice", ctrlA, "Tab", "cmdPO", "no date"},
            {"receiving", "dpInvoice", ctrlA, "Shift+Tab", "txtDocNum", "no date"},
            {"receiving", "dpInvoice", ctrlA, "Enter", "cmdPO", "no date"},
            {"receiving", "dpInvoice", ctrlA, "a click", "txtRemarks", "no date"},
            {"receiving", "dpInvoice", ctrlA, "Save", "", "no date"},
            {"receiving", "dpInvoice", ctrlADelete, "a date typed", "dpInvoice", "typed"},
            {"receiving", "dpInvoice", ctrlADelete, "Tab", "cmdPO", "no date"},
            // A section emptied is not the box emptied.
            {"receiving", "dpInvoice", backSpace, "Tab", "cmdPO", "its date"},
            {"receiving", "dpInvoice", del, "a date typed", "dpInvoice", "typed"},
            // Its delivery date may not: Ctrl+A BackSpace leaves its text
            // as it was, selected.
            {"receiving", "dtpDeliveryDate", ctrlA, "a date typed", "dtpDeliveryDate", "typed"},
            {"receiving", "dtpDeliveryDate", ctrlA, "Tab", "cboTerms", "its date"},
            {"receiving", "dtpDeliveryDate", backSpace, "Tab", "cboTerms", "its date"},
            {"receiving", "dtpDeliveryDate", backSpace, "Shift+Tab", "txtDeliveryNum", "its date"},
            {"receiving", "dtpDeliveryDate", backSpace, "Enter", "cboTerms", "its date"},
            {"receiving", "dtpDeliveryDate", backSpace, "Save", "", "its date"},
            {"receiving", "dtpDeliveryDate", del, "a date typed", "dtpDeliveryDate", "typed"},
            // The date it was received may not be blank either.
            {"receiving", "txtTransDate", ctrlA, "Save", "", "its date"},
            // Transfer CW-000003.
            {"transfer", "txtTransDate", del, "a date typed", "txtTransDate", "typed"},
            {"transfer", "txtTransDate", backSpace, "Tab", "cboLocation", "its date"},
            {"transfer", "txtTransDate", backSpace, "Enter", "cboLocation", "its date"},
            // Order 6: Enter leads on from its date as Tab does, the
            // requisition's box being closed in an order edited.
            {"order", "dpPO", del, "a date typed", "dpPO", "typed"},
            {"order", "dpPO", backSpace, "Enter", "dpCancel", "its date"},
            // Requisition 13.
            {"requisition", "dpRIV", del, "a date typed", "dpRIV", "typed"},
            {"requisition", "dpRIV", backSpace, "Enter", "txtReq", "its date"},
            // A physical count of item 00114.
            {"count", "txtTransDate", del, "a date typed", "txtTransDate", "typed"},
            {"count", "txtTransDate", backSpace, "Enter", "txtDocNum", "its date"},
            // The master inventory list's first month; OK is its Save.
            {"report", "dtpPeriod(0)", del, "a date typed", "dtpPeriod(0)", "typed"},
            {"report", "dtpPeriod(0)", backSpace, "Enter", "dtpPeriod(1)", "its date"},
            {"report", "dtpPeriod(0)", backSpace, "Save", "", "its date"},
        };
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3, %4")
                                         .arg(QLatin1String(r.window), QLatin1String(r.box), r.emptying,
                                              QLatin1String(r.next))))
                << r.window << r.box << r.emptying << r.next << r.keysOn << r.holds;
    }
    void anEmptiedDateBoxTakesADateAndLetsTheKeysGoOn()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, emptying);
        QFETCH(QString, next);
        QFETCH(QString, keysOn);
        QFETCH(QString, holds);
        testsupport::ScriptedPrompts prompts;
        QStringList questions; // what Save asks, answered as the clerk does

        QString shown;  // what the box shows once the keys went on
        QString format; // the box's own
        // The row's keys in the window, then Save.
        const auto play = [&](QWidget* w, const char* save) {
            auto* dateBox = w->findChild<QDateTimeEdit*>(box);
            QVERIFY(dateBox && dateBox->isEnabled());
            format = dateBox->displayFormat();
            const QString before = dateBox->text();
            // A date of each form the boxes take.
            const QString typed = format.contains(QLatin1String("hh")) ? QStringLiteral("03/15/2026 02:30:45 PM")
                                  : format.contains(QLatin1String("dd")) ? QStringLiteral("03/15/2026")
                                                                         : QStringLiteral("03/2026");
            shown = holds == QLatin1String("typed")      ? typed
                    : holds == QLatin1String("its date") ? before
                                                         : dateBox->specialValueText();
            QVERIFY(before != typed);
            emptyAndGoOn(dateBox, emptying, next, typed, w, keysOn);
            if (next != QLatin1String("Save")) {
                QCOMPARE(keys() ? keys()->objectName() : QString(), keysOn);
                QCOMPARE(dateBox->text(), shown);
            }
            prompts.seen.clear();
            QTest::mouseClick(w->findChild<QAbstractButton*>(QLatin1String(save)), Qt::LeftButton);
            QApplication::processEvents();
            QCOMPARE(prompts.texts(), questions);
        };
        const auto edit = [&](const char* menuItem, int recordColumn, const Stored& where, const QString& column,
                              const char* save) {
            keepStoredDate(where, column);
            program_.editDocument(QLatin1String(menuItem), recordColumn, where.record, prompts,
                                  [&](QDialog* d) { play(d, save); });
        };

        QVariant stored;
        if (window == QLatin1String("receiving")) {
            const Stored report{"tbInvRRHeader", 3};
            const QString column = box == QLatin1String("dpInvoice")      ? QStringLiteral("InvoiceDate")
                                   : box == QLatin1String("txtTransDate") ? QStringLiteral("TransDate")
                                                                          : QStringLiteral("DeliveryDate");
            edit("mnuPurchase", 0, report, column, "cmdSave");
            stored = storedDate(report, column);
        } else if (window == QLatin1String("transfer")) {
            const Stored transfer{"tbInvWithdrawHeader", 4};
            edit("mnuWithdraw", 0, transfer, QStringLiteral("TransDate"), "cmdSave");
            stored = storedDate(transfer, QStringLiteral("TransDate"));
        } else if (window == QLatin1String("order")) {
            const Stored order{"tbInvPOHeader", 6};
            questions << QStringLiteral("Are you sure the entries are correct?")
                      << QStringLiteral("Do you want to print Purchase Order?");
            prompts.answers << Prompt::Answer::Yes << Prompt::Answer::No;
            edit("mnuPO", 1, order, QStringLiteral("OrderDate"), "cmdProcess");
            stored = storedDate(order, QStringLiteral("OrderDate"));
        } else if (window == QLatin1String("requisition")) {
            const Stored requisition{"tbInvRIVHeader", 13};
            edit("mnuPr", 1, requisition, QStringLiteral("RIVDate"), "cmdSave");
            stored = storedDate(requisition, QStringLiteral("RIVDate"));
        } else if (window == QLatin1String("count")) {
            QWidget* w = program_.openByMenu(QStringLiteral("mnuCount"))->widget();
            for (const auto& [name, typed] : {std::pair{"txtProdCode", "00114"}, {"txtManualCount", "5"}}) {
                auto* entry = w->findChild<QLineEdit*>(QLatin1String(name));
                QTest::mouseClick(entry, Qt::LeftButton);
                QTest::keyClicks(entry, QLatin1String(typed));
                QTest::keyClick(entry, Qt::Key_Tab);
            }
            const db::Params item{QStringLiteral("00114")};
            const QString counts = QStringLiteral("SELECT COUNT(*) FROM tbInvAdjustment WHERE ItemID = ?");
            const int before = db().scalar(counts, item).toInt();
            play(w, "cmdOption(0)");
            QCOMPARE(db().scalar(counts, item).toInt(), before + 1);
            stored = db().scalar(
                QStringLiteral("SELECT TransDate FROM tbInvAdjustment WHERE ItemID = ? ORDER BY RowID DESC LIMIT 1"),
                item);
        } else {
            launcher_->prepared.clear();
            prompts.dialogs.enqueue([&](QDialog* d) {
                d->show();
                QApplication::setActiveWindow(d);
                play(d, "cmdOptions(0)");
                if (d->isVisible())
                    d->reject();
                return d->result();
            });
            program_.main->menuItem(QStringLiteral("mnuMasterInv"))->trigger();
            QApplication::processEvents();
            QCOMPARE(launcher_->prepared.size(), 1);
            // The report's period, "MM/dd/yyyy to MM/dd/yyyy": it starts on
            // the first of the month the box holds.
            const QDate first = QDate::fromString(
                launcher_->last().values.value(0).toString().section(QLatin1String(" to "), 0, 0),
                QStringLiteral("MM/dd/yyyy"));
            QCOMPARE(first.day(), 1);
            stored = db::toDb(first);
        }
        if (QTest::currentTestFailed())
            return;

        if (holds == QLatin1String("no date"))
            QVERIFY2(stored.isNull(), qPrintable(stored.toString()));
        else
            QCOMPARE(asShown(format, stored), shown);
    }
};

QTEST_MAIN(TestDateBoxes)
#include "tst_date_boxes.moc"
