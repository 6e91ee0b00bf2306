/*
 * Shows the stock-card summary of one item at one location: quantity and total cost for each kind
 * of movement, sales for each kind of charge, and their total. It also prints that summary. The
 * opener sets the string members (DateRange, LocationID, ItemID, StartDate, EndDate and the
 * product figures) before loadWindow runs. loadWindow clears every box and fills them from the
 * first row of sp_Inv_StockCardSummary. kRows drives both the layout and the filling, and print
 * turns the shown texts back into numbers through reportValues.
 */
#include "stock/frmStockCardSummary.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/number_text.h"
#include "stock/stock_procedures.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

namespace {

// The rows of the summary in their order on screen: the caption, the index
// of its boxes and its fields.
struct SummaryRow {
    const char* caption;
    int index;
    const char* quantity;
    const char* cost;
    int sales; // index of the sales box, -1 for none
    const char* amount;
};
// index and sales are box slots, not screen positions. Adjustments uses slot 7 but sits fifth on
// screen, so the fixed slot order in reportValues must be kept in step with this table when a row
// changes.
const SummaryRow kRows[] = {
    {"Transfer Out", 0, "QtyWithdrawn", "CostWithdrawn", -1, nullptr},
    {"Transfer In", 1, "QtyInDept", "CostInDept", -1, nullptr},
    {"Received from Supplier", 2, "QtyInSupplier", "CostInSupplier", -1, nullptr},
    {"Returned to Supplier", 3, "QtyReturned", "costreturned", -1, nullptr},
    {"Adjustments", 7, "QtyAdjust1", "CostAdjust1", -1, nullptr},
    {"Inpatient Charge", 4, "QtySoldIn", "CostSoldIn", 0, "SalesSoldIn"},
    {"Outpatient - Charge", 5, "QtySoldOut", "CostSoldOut", 1, "SalesSoldOut"},
    {"Outpatient - Cash", 6, "QtySoldCash", "CostSoldCash", 2, "SalesSoldCash"},
};

const QString kMoneyMask = QStringLiteral("###,###,##0.0000");

// A figure's text as a number for the report (separators removed); no
// value when it shows nothing.
QVariant number(QString text)
{
    // Commas go first, so "1,234.5000" becomes "1234.5000" before conversion. Blank text yields an
    // invalid QVariant, and the report gets no value for it.
    text.remove(QLatin1Char(','));
    if (text.trimmed().isEmpty())
        return {};
    return app::textValue(text);
}

// A money figure, to four decimals.
QVariant amount(const QString& text)
{
    const QVariant v = number(text);
    // An invalid value stays invalid instead of becoming zero.
    return v.isValid() ? QVariant(Money::fromDouble(v.toDouble()).toString(4)) : QVariant();
}

} // namespace

frmStockCardSummary::frmStockCardSummary(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Stock Card Summary"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblTitle = new QLabel;
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 14));
    lblTitle->setAlignment(Qt::AlignCenter);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("S U M M A R Y")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("QUANTITY")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("TOTAL COST")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("TOTAL SALES")), 0, 3);
    const auto box = [](const char* array, int index) {
        QLineEdit* b = forms::newBox(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index), 0, true);
        b->setAlignment(Qt::AlignRight);
        return b;
    };
    int line = 1;
    for (const SummaryRow& r : kRows) {
        grid->addWidget(new QLabel(QLatin1String(r.caption)), line, 0);
        txtQuantity[r.index] = box("txtQuantity", r.index);
        txtCost[r.index] = box("txtCost", r.index);
        grid->addWidget(txtQuantity[r.index], line, 1);
        grid->addWidget(txtCost[r.index], line, 2);
        if (r.sales >= 0) {
            txtSales[r.sales] = box("txtSales", r.sales);
            grid->addWidget(txtSales[r.sales], line, 3);
        }
        ++line;
    }
    txtSales[3] = box("txtSales", 3);
    grid->addWidget(new QLabel(QStringLiteral("Total Summary of Sales")), line, 0);
    grid->addWidget(txtSales[3], line, 3);

    cmdPrint = forms::newButton(QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdClose = forms::newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmStockCardSummary::loadWindow()
{
    lblTitle->setText(DateRange);
    // Every box is emptied first, so a previous item's figures never stay when the query returns
    // no row or fails.
    for (QLineEdit* b : findChildren<QLineEdit*>())
        b->clear();
    app::guarded(
        [&] {
            const app::WaitCursor wait;
            const QString mdY = QStringLiteral("MM/dd/yyyy");
            // The dates are parsed back from the opener's text with MM/dd/yyyy; text in another
            // form yields an invalid QDate.
            const std::vector<db::Row> rows =
                sp_Inv_StockCardSummary(app::session().database(), LocationID.trimmed(), ItemID,
                                        QDate::fromString(StartDate, mdY), QDate::fromString(EndDate, mdY));
            if (rows.empty())
                return;
            // Only the first row is used; any further rows are ignored.
            const db::Row& r = rows.front();
            double sales = 0;
            for (const SummaryRow& s : kRows) {
                txtQuantity[s.index]->setText(app::plainDecimal(r.number(QLatin1String(s.quantity))));
                txtCost[s.index]->setText(app::formatMask(r.number(QLatin1String(s.cost)), kMoneyMask));
                if (s.sales >= 0) {
                    const double value = r.number(QLatin1String(s.amount));
                    txtSales[s.sales]->setText(app::formatMask(value, kMoneyMask));
                    // The total is the sum of the three sales figures as read, for example 100 +
                    // 50 + 25 = 175. It is written with plainDecimal rather than the money mask.
                    sales += value;
                }
            }
            txtSales[3]->setText(app::plainDecimal(sales));
        },
        {}, this);
}

QVariantList frmStockCardSummary::reportValues() const
{
    // The report reads these values by position. First come 8 header values, then the quantities
    // and the costs of slots 0, 1, 2, 4, 5 and 6, then three sales figures, then adjustments,
    // returns and the total sales: 28 values in all.
    QVariantList v{Location, ProductCode, ProductName, ReportPeriod, number(StockOnHand), number(Packing),
                   amount(AverageCost), amount(ListCost)};
    for (int i : {0, 1, 2, 4, 5, 6})
        v << number(txtQuantity[i]->text());
    for (int i : {0, 1, 2, 4, 5, 6})
        v << amount(txtCost[i]->text());
    for (int i : {0, 1, 2})
        v << amount(txtSales[i]->text());
    v << number(txtQuantity[7]->text()) << amount(txtCost[7]->text()) << number(txtQuantity[3]->text())
      << amount(txtCost[3]->text()) << amount(txtSales[3]->text());
    return v;
}

void frmStockCardSummary::keyPressEvent(QKeyEvent* event)
{
    // Escape with no modifier prints instead of closing the dialog; every other key goes to
    // QDialog as usual.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        print();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmStockCardSummary::print()
{
    // The values are read from the boxes before the dialog is accepted and the report window is
    // shown.
    const QVariantList values = reportValues();
    app::guarded(
        [&] {
            app::PrintReport(QStringLiteral("StockCardSummary.rpt"), false, values);
            accept();
            app::ShowReport(true, QStringLiteral("Stockcard Summary"));
        },
        {}, this);
}

} // namespace stock
