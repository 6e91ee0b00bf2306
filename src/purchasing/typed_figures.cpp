/*
 * Checks a typed figure in two stages, first the text and then the caller's check, and tells the
 * user of the first refusal.
 */
#include "purchasing/typed_figures.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "purchasing/po_line_math.h"

namespace purchasing {

bool refusesFigure(QWidget* parent, const QString& typed, const std::function<void()>& check)
{
    using app::Prompt;
    if (!readsAsFigure(typed)) {
        Prompt::message(QStringLiteral("Invalid entry..."), {}, Prompt::Icon::None, Prompt::Buttons::Ok, parent);
        return true;
    }
    // An empty check skips the second stage. Only app::Refusal is caught here; any other exception
    // goes on to the caller.
    try {
        if (check)
            check();
    } catch (const app::Refusal& refused) {
        Prompt::info(refused.description(), QStringLiteral("MESSAGE"), parent);
        return true;
    }
    return false;
}

} // namespace purchasing
