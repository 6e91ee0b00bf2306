/*
 * Holds two report dialogs. The price list fills the session's rows of a work table for the chosen
 * location in refill. Its request then picks one of three report files from the checklist box and
 * the sort buttons, and passes only the location's name. The price-increase proof list has no
 * refill: it has an item code box with a lookup and a period, and its request sends the trimmed
 * code, both dates as text, and the company's address and name.
 */
#include "reports/frmPriceList.h"

#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/reports/report_fillers.h"
#include "model/clsItemMaster.h"
#include "reports/report_dates.h"
#include "reports/reports_procedures.h"
#include "reports/window_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

// --- frmPriceList

frmPriceList::frmPriceList() : ReportDialog(QStringLiteral("frmPriceList"), QStringLiteral("Price List")) {}

void frmPriceList::build(QWidget* content)
{
    newLocationList(Locations::StockLocations);
    auto* sorting = new QGroupBox(QStringLiteral("Sorting"));
    auto* options = new QVBoxLayout(sorting);
    const QStringList captions{QStringLiteral("Classification"), QStringLiteral("Product Name")};
    for (int i : {0, 1}) {
        optSorting[i] = new QRadioButton(captions[i]);
        optSorting[i]->setObjectName(QStringLiteral("optSorting(%1)").arg(i));
        options->addWidget(optSorting[i]);
    }
    // Classification is the sort in force until another button is picked.
    optSorting[0]->setChecked(true);
    chkPrint = forms::newCheck(QStringLiteral("chkPrint"), QStringLiteral("Price Checklist"));
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}}, {nullptr, {sorting}}, {nullptr, {chkPrint}}},
                      {cmdOptions[0], cmdOptions[1]});
    // The checklist file takes no sort, so the sort buttons are disabled while it is ticked;
    // request tests chkPrint first, so a leftover sort choice is ignored.
    connect(chkPrint, &QCheckBox::toggled, this, [this](bool checklist) {
        for (QRadioButton* o : optSorting)
            o->setEnabled(!checklist);
    });
    setButtons(cmdOptions[0], cmdOptions[1]);
}

bool frmPriceList::PriceList(const QString& LocationID)
{
    // The helper is given the table name and a filler; the filler receives the database and a key
    // from the helper and inserts the location's rows under that key.
    return app::RefillWorkTable(QStringLiteral("tbInvRptPriceList"), [&](db::Database& db, const QString& key) {
        insertPriceList(db, key, LocationID);
    });
}

bool frmPriceList::refill()
{
    return PriceList(locationId());
}

std::optional<app::ReportRequest> frmPriceList::request()
{
    // The checklist wins over sorting; otherwise optSorting[0] picks the classification file and
    // anything else picks the alphabetical one.
    const QString file = chkPrint->isChecked()       ? QStringLiteral("rptPriceCheckList.rpt")
                         : optSorting[0]->isChecked() ? QStringLiteral("rptPriceList.rpt")
                                                      : QStringLiteral("rptPriceListAlpha.rpt");
    // The refill takes the location's code, the report its name.
    return app::ReportRequest{file, {locationName()}, {}, QStringLiteral("Price List"), true};
}

// --- frmPriceIncreaseProoflistFromMaster

frmPriceIncreaseProoflistFromMaster::frmPriceIncreaseProoflistFromMaster()
    : ReportDialog(QStringLiteral("frmPriceIncreaseProoflistFromMaster"),
                   QStringLiteral("Print Price Increase Prooflist From Master"), Keys::Rule, Escape::Ignored)
{
    // Shows a size grip so the dialog can be resized from its corner.
    setSizeGripEnabled(true);
}

void frmPriceIncreaseProoflistFromMaster::build(QWidget* content)
{
    const CodeBoxes item = newCodeBoxes(QStringLiteral("txtItemCode"), QStringLiteral("txtItemName"));
    txtItemCode = item.code;
    cmdSearch = item.search;
    txtItemName = item.name;
    const forms::FormRow period = newPeriodRow(dtpPeriod, QStringLiteral("Date:"));
    newOptionButtons(cmdOptions, QStringLiteral("&Print"));
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Item ID:")), {txtItemCode, cmdSearch, txtItemName}},
                       period},
                      {cmdOptions[0], cmdOptions[1]});
    setButtons(cmdOptions[0], cmdOptions[1]);
    // The lookup is tied to the item boxes and to cmdOptions[1]; it yields the item's ID and name,
    // or nullopt when SearchItem finds nothing.
    installCodeLookup(this, item, cmdOptions[1],
                      [](const QString& text) -> std::optional<Found> {
                          model::clsItemMaster item;
                          if (!item.SearchItem(text))
                              return std::nullopt;
                          return Found{item.ItemID, item.ItemName};
                      });
}

std::optional<app::ReportRequest> frmPriceIncreaseProoflistFromMaster::request()
{
    // The item code is trimmed before it is sent, and both dates go as text.
    const app::Session& s = app::session();
    // The address comes before the name in this report.
    return app::ReportRequest{QStringLiteral("rptPrintPriceIncreaseProoflist_FromMaster.rpt"),
                              {txtItemCode->text().trimmed(), dateText(dtpPeriod[0]->date()),
                               dateText(dtpPeriod[1]->date()), s.hospital.CompanyAddress, s.hospital.CompanyName},
                              {},
                              QStringLiteral("Price Increase Prooflist"),
                              true};
}

} // namespace reports
