/*
 * Turns a menu item's site rule into its effect, given the client name, the IsCanConvert setting
 * and the login department, and sorts each rule into one of the three load phases.
 */
#include "app/shell/SiteRules.h"

#include <QStringList>

namespace app::shell {

namespace {
bool listed(const char* sites, const QString& clientName)
{
    if (!sites || clientName.isEmpty())
        return false;
    // Whole codes match exactly: with sites "GRUX|TELP", client "GRUX" matches, while "GRU" or
    // "grux" does not.
    return QString::fromLatin1(sites).split(QLatin1Char('|')).contains(clientName, Qt::CaseSensitive);
}
} // namespace

SiteEffect siteEffect(const SiteRule& rule, const SiteContext& c)
{
    const bool here = listed(rule.sites, c.clientName);
    switch (rule.kind) {
    case SiteRuleKind::None: return {};
    case SiteRuleKind::ShowAt: return here ? SiteEffect{true, false} : SiteEffect{};
    case SiteRuleKind::ShowAndEnableAt: return here ? SiteEffect{true, true} : SiteEffect{};
    case SiteRuleKind::HideAt: return here ? SiteEffect{false, false} : SiteEffect{};
    // Unlike ShowAt, this rule always sets a visibility, false at every site not listed.
    case SiteRuleKind::ShowOnlyAt: return {here, false};
    case SiteRuleKind::ShowWhenCanConvert: return c.isCanConvert ? SiteEffect{true, false} : SiteEffect{};
    case SiteRuleKind::HideUnlessCanConvert: return c.isCanConvert ? SiteEffect{} : SiteEffect{false, false};
    case SiteRuleKind::AdministratorOnly: return {c.departmentCode == QLatin1String("00"), false};
    }
    return {};
}

SitePhase sitePhase(const SiteRule& rule)
{
    if (rule.kind == SiteRuleKind::AdministratorOnly)
        return SitePhase::Department;
    // Only a HideAt whose whole list is exactly "QNR" goes to the Qnr phase; "QNR|GRUX" stays in
    // Remaining.
    if (rule.kind == SiteRuleKind::HideAt && rule.sites && QLatin1String(rule.sites) == QLatin1String("QNR"))
        return SitePhase::Qnr;
    return SitePhase::Remaining;
}

} // namespace app::shell
