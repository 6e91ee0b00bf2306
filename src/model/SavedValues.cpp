/*
 * Gives each stored column the name the user knows it by, and checks every value of a row before
 * it is written. fieldName looks up "table.column" in lower case in a table of captions that is
 * built once. A column the table does not name is split into words. checkColumns hands each value
 * of the row to checkValue. checkValue sends text to app::checkText and Money to app::checkMoney.
 * Any other number is converted to double and given the range check for the kind its column
 * implies. A null value passes unchecked.
 */
#include "model/SavedValues.h"

#include "app/checks/InputChecks.h"
#include "db/Money.h"
#include "db/TextRules.h"

#include <QHash>
#include <QRegularExpression>

namespace model {

namespace {

// The captions of the boxes the columns are typed in, keyed "table.column"
// in lower case. The name column of a code table is its window's
// "Description".
const QHash<QString, QString>& captions()
{
    // The table is built once, on the first call. Its keys are lower-cased, and fieldName
    // lower-cases both parts of its lookup, so letter case in the caller's names never matters:
    // "TBINVSUPPLIER" and "supplierName" find "tbinvsupplier.suppliername", which gives "Supplier
    // Name".
    static const QHash<QString, QString> table = [] {
        const QList<std::pair<const char*, const char*>> rows{
            {"tbInvSupplier.SupplierName", "Supplier Name"},
            {"tbInvSupplier.ContactPerson", "Contact Person"},
            {"tbInvSupplier.Address1", "Address (first line)"},
            {"tbInvSupplier.Address2", "Address (second line)"},
            {"tbInvSupplier.Address3", "Address (third line)"},
            {"tbInvSupplier.TelNum", "Telephone #"},
            {"tbInvSupplier.POMonthsToDeliver", "Delivery time (months)"},
            {"tbInvSupplier.SSL", "Ceiling Buffer"},
            {"tbInvSupplier.DTDay", "Delivery time (days)"},
            {"tbInvSupplier.DOHSupplierCode", "DOH Supplier Code"},
            {"tbInvLocation.Location", "Description"},
            {"tbInvLocation.MarkUp", "Mark-Up Rate"},
            {"tbInvLocation.RRPrefix", "Prefix RR"},
            {"tbInvLocation.POPrefix", "Prefix PO"},
            {"tbInvLocation.WDPrefix", "Prefix WD"},
            {"tbInvLocation.CeilingDays", "Ceiling (days)"},
            {"tbInvLocation.FloorDays", "Buffer (days)"},
            {"tbInvLocation.LTDay", "Lead Time (days)"},
            {"tbInvLocation.DivisionID", "Division Code"},
            {"tbInvTerms.Terms", "Description"},
            {"tbInvTerms.NoDays", "No. of Days"},
            {"tbInvUnitOfMeasure.UnitOfMeasure", "Description"},
            {"tbInvClassification.ItemClassificationName", "Description"},
            {"tbInvCategory.Category", "Description"},
            {"tbInvSubClass.SubClassDesc", "Description"},
            {"tbInvGroupType.GroupDescription", "Description"},
            {"tbInvAntibioticClass.AntibioticClass", "Description"},
            {"tbInvKit.Kit", "Description"},
            {"tbInvPrescriptionInMaster.Prescription", "Description"},
            {"tbPharmaCardType.CardTypeName", "Description"},
            {"tbInvLocationType.LocationType", "Description"},
            {"tbInvBusinessType.BusinessType", "Description"},
            {"tbInvDivision.DivisionName", "Description"},
            {"tbInvMaster.ItemName", "Product Name"},
            {"tbInvMaster.ItemDesc", "Description"},
            {"tbInvMaster.BrandName", "Brand Name"},
            {"tbInvMaster.OldItemID", "Old Code"},
            {"tbInvMaster.GLCode", "Account Code"},
            {"tbInvMaster.DOHCode", "DOH Item Code"},
            {"tbInvMaster.BarCode", "Bar Code"},
            {"tbInvMaster.SupplierID", "Supplier"},
            {"tbInvMaster.ManufacturerID", "Manufacturer"},
            {"tbInvMaster.MarkupIn", "In-patient Markup"},
            {"tbInvMaster.MarkupOut", "Out-patient Markup"},
            {"tbInvMaster.FixedPrice", "Fixed Price (Cash)"},
            {"tbInvMaster.FixedCharge", "Fixed Price (Charge)"},
            {"tbInvMaster.FixedEmp", "Fixed Price (Employee)"},
            {"tbInvMaster.MacDiscAmount", "Discount"},
            {"tbInvMaster.MacQuantity", "Qty Allowed"},
            {"tbInvMaster.SpecPrec", "Special Prec."},
            {"tbInvMaster.AdvReac", "Adverse Reaction"},
            {"tbInvMaster.Preg", "Preg. Safety Ind."},
            {"tbInvMaster.PrePostAdv", "Pre and Post Pran Adv."},
            {"tbInvMaster.PharmaForm", "Pharmaceutical Form"},
            {"tbInvMaster.MDRPDrugPrice", "MDRP Drug Price"},
            {"tbInvent.Markup_In", "In-patient Markup"},
            {"tbInvent.Markup_Out", "Out-patient Markup"},
            {"tbInvent.SellingPriceIn", "In-patient Selling Price"},
            {"tbInvent.SellingPriceOut", "Out-patient Selling Price"},
            {"tbInvent.GLCode", "G.L. Code"},
            {"tbInvent.TransCode", "Can transfer to? Code"},
            {"tbInvent.ListCost", "Co. List Cost"},
            {"tbPharmaCardDiscount.TimePeriod", "Time Period (# of Months)"},
            {"tbInvRIVHeader.LocationID", "Location"},
            {"tbInvRIVHeader.Purpose", "Justification"},
            {"tbInvRIVHeader.SupplierID", "Supplier"},
            {"tbInvRIVHeader.Approvedby", "Verified by"},
            {"tbHospitalInfo.POMonthsToDeliver", "Default Delivery time"},
            {"tbHospitalInfo.SSL", "Ceiling Buffer"},
            {"tbHospitalInfo.DOHUserName", "DOH User Name"},
            {"tbHospitalInfo.DOHPassword", "DOH Password"},
            {"tbHospitalInfo.ForOrderRounding", "For Order Rounding Off"},
            {"tbPharmaBelvoraMarkup.Markup", "BELVORA Markup"},
            {"tbInvHMOMarkUp.HMOMarkUp", "HMO Markup"},
            {"tbInvUserSettings.POSuffix", "PO Suffix"},
            {"tbInvSignatory.EmployeeID", "Officer"},
        };
        QHash<QString, QString> byColumn;
        // Table and column are lower-cased together here. The same column name in two tables
        // (GLCode in tbInvMaster and tbInvent) therefore keeps its two captions.
        for (const auto& [column, caption] : rows)
            byColumn.insert(QString::fromLatin1(column).toLower(), QString::fromLatin1(caption));
        return byColumn;
    }();
    return table;
}

// "ContactPerson" and "Markup_In" as words: "Contact Person", "Markup In".
QString words(const QString& column)
{
    // A split falls between a lower-case letter or digit and the capital after it, or on an
    // underscore. A run of capitals stays whole: "POMonthsToDeliver" gives "POMonths To Deliver".
    // SkipEmptyParts drops the empty pieces that leading or doubled underscores leave, so "_A__B"
    // gives "A B".
    static const QRegularExpression boundary(QStringLiteral("(?<=[a-z0-9])(?=[A-Z])|_"));
    return column.split(boundary, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

// Chooses which range check a number that is neither text nor Money gets.
enum class Kind { Other, Money, Markup, Months, Days };

// What a numeric column holds, by its name wherever it stands. Money held as
// a number is named here; NUMERIC(19,4) columns are money by the schema.
Kind kindOf(const QString& table, const QString& column)
{
    // Keyed by the lower-cased column name alone, whatever its table. "SSL" is Months in both
    // tbInvSupplier and tbHospitalInfo, and "Markup" is Markup wherever it stands.
    static const QHash<QString, Kind> byName{
        {QStringLiteral("listcost"), Kind::Money},        {QStringLiteral("mdrpdrugprice"), Kind::Money},
        {QStringLiteral("markupin"), Kind::Markup},       {QStringLiteral("markupout"), Kind::Markup},
        {QStringLiteral("markup_in"), Kind::Markup},      {QStringLiteral("markup_out"), Kind::Markup},
        {QStringLiteral("markup"), Kind::Markup},         {QStringLiteral("hmomarkup"), Kind::Markup},
        {QStringLiteral("ssl"), Kind::Months},            {QStringLiteral("pomonthstodeliver"), Kind::Months},
        {QStringLiteral("timeperiod"), Kind::Months},     {QStringLiteral("dtday"), Kind::Days},
        {QStringLiteral("ceilingdays"), Kind::Days},      {QStringLiteral("floordays"), Kind::Days},
        {QStringLiteral("ltday"), Kind::Days},            {QStringLiteral("nodays"), Kind::Days},
    };
    // The schema's money test runs first, so a NUMERIC(19,4) column counts as Money even when the
    // name table would give it another kind.
    if (db::isMoneyColumn(table, column))
        return Kind::Money;
    return byName.value(column.toLower(), Kind::Other);
}

void checkValue(const QString& table, const QString& column, const QVariant& value)
{
    // A null value stores nothing to check. This covers what nullIfEmpty turns an empty text into.
    if (value.isNull())
        return;
    if (value.metaType() == QMetaType::fromType<QString>()) {
        // The check also gets the table and column, not only the caption and the text.
        app::checkText(fieldName(table, column), value.toString(), table, column);
        return;
    }
    // A Money value always takes the money check, whatever kind its column name implies.
    if (value.metaType() == QMetaType::fromType<Money>()) {
        app::checkMoney(fieldName(table, column), value.value<Money>());
        return;
    }
    const Kind kind = kindOf(table, column);
    const QString field = fieldName(table, column);
    // Every remaining value is measured as a double, so an int 30 in a Days column is checked as
    // 30.0.
    const double number = value.toDouble();
    switch (kind) {
    case Kind::Money:
        app::checkMoney(field, number);
        break;
    case Kind::Markup:
        app::checkMarkup(field, number);
        break;
    case Kind::Months:
        app::checkMonths(field, number);
        break;
    case Kind::Days:
        app::checkDays(field, number);
        break;
    // Only a double takes the figure check here. An int such as isFixedAsset's 1 has kind Other
    // and passes unchecked.
    case Kind::Other:
        // Any other figure (a quantity, a stock level) within what the
        // database holds exactly: never one capped or past the limit.
        if (value.metaType() == QMetaType::fromType<double>())
            app::checkFigure(field, number);
        break;
    }
}

} // namespace

// The lookup key is "table.column" in lower case. tbInvLocation.Location gives "Description", the
// caption its code window shows.
QString fieldName(const QString& table, const QString& column)
{
    const QString caption = captions().value(table.toLower() + QLatin1Char('.') + column.toLower());
    // A key that is missing gives an empty QString, which falls back to the column's own words.
    // tbInvRIVHeader.Purpose is listed, so it reads "Justification"; an unlisted "Markup_In" reads
    // "Markup In".
    return caption.isEmpty() ? words(column) : caption;
}

void checkColumns(const QString& table, const Columns& columns)
{
    // The values are checked one after another in the row's order. The first one refused is the
    // field that gets named.
    for (const auto& [column, value] : columns)
        checkValue(table, column, value);
}

} // namespace model
