#include "stock/StockCardModel.h"

namespace stock {

QVariant StockCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool dateColumn = index.column() == 0;
    if (role == Qt::ToolTipRole || (role == Qt::DisplayRole && dateColumn))
        return db::toDbText(db::fromDb(valueAt(index.row(), 0)));
    return forms::ListingModel::data(index, role);
}

} // namespace stock
