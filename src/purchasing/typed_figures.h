#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace purchasing {

// A figure typed into an order's cell or box, told over `parent` when it is
// refused: "Invalid entry..." for a text that does not read whole as a
// number (readsAsFigure), else the words of the app::Refusal that `check`
// throws for the figure it would make. True when refused.
bool refusesFigure(QWidget* parent, const QString& typed, const std::function<void()>& check = {});

} // namespace purchasing
