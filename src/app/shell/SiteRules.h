#pragma once

#include <QString>
#include <optional>

// Which menu items and toolbar buttons a site shows. Site codes compare
// exactly, letter case included.
namespace app::shell {

enum class SiteRuleKind {
    None,
    ShowAt,              // hidden, shown at the listed sites
    ShowAndEnableAt,     // hidden and disabled, shown and enabled at the listed sites
    HideAt,              // shown, hidden at the listed sites
    ShowOnlyAt,          // hidden at every site but the listed ones
    ShowWhenCanConvert,  // hidden, shown when the hospital setting IsCanConvert is set
    HideUnlessCanConvert,// hidden when IsCanConvert is not set
    AdministratorOnly,   // shown only to the login department "00"
};

struct SiteRule {
    SiteRuleKind kind = SiteRuleKind::None;
    const char* sites = nullptr; // "GRUX|TELP"
};
constexpr SiteRule showAt(const char* sites) { return {SiteRuleKind::ShowAt, sites}; }
constexpr SiteRule showAndEnableAt(const char* sites) { return {SiteRuleKind::ShowAndEnableAt, sites}; }
constexpr SiteRule hideAt(const char* sites) { return {SiteRuleKind::HideAt, sites}; }
constexpr SiteRule showOnlyAt(const char* sites) { return {SiteRuleKind::ShowOnlyAt, sites}; }
constexpr SiteRule showWhenCanConvert() { return {SiteRuleKind::ShowWhenCanConvert, nullptr}; }
constexpr SiteRule hideUnlessCanConvert() { return {SiteRuleKind::HideUnlessCanConvert, nullptr}; }
constexpr SiteRule administratorOnly() { return {SiteRuleKind::AdministratorOnly, nullptr}; }

// What the load step knows when it applies the rules.
struct SiteContext {
    QString clientName;
    bool isCanConvert = false;
    QString departmentCode;
};

// What a rule does to its item: a new visibility (none: left alone) and
// whether it enables the item as well.
struct SiteEffect {
    std::optional<bool> visible;
    bool enable = false;
    bool operator==(const SiteEffect&) const = default;
};

SiteEffect siteEffect(const SiteRule& rule, const SiteContext& context);

// The load step runs the rules in three steps: the department rule, then the
// rule of site QNR, then (after the status bar and the background window)
// all the others.
enum class SitePhase { Department, Qnr, Remaining };
SitePhase sitePhase(const SiteRule& rule);

} // namespace app::shell
