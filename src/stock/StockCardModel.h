#pragma once

#include "app/forms/ListingModel.h"

namespace stock {

// The stock card grid's rows as the list procedure gives them, read only.
// The date column reads the same on both engines, month first with the
// time, and the tool tip of every cell is the date of its row.
class StockCardModel : public forms::ListingModel {
    Q_OBJECT
public:
    using forms::ListingModel::ListingModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace stock
