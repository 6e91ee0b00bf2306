#include "stock/StockCardModel.h"

namespace stock {

QVariant StockCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool dateColumn = index.column() == 0;
    // Month first with the time to the second, as the other windows show
    // dates: the second orders a movement against a count.
    if (role == Qt::ToolTipRole || (role == Qt::DisplayRole && dateColumn))
        return db::fromDb(valueAt(index.row(), 0)).toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return forms::ListingModel::data(index, role);
}

} // namespace stock
