/*
 * Builds the module's fixed search entry and keeps it for the life of the program.
 */
#include "ModuleSearchEntries.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

namespace hvk::accounts_module {

namespace {

using Result = SearchModel::Result;
using Context = Result::Context;

// The one entry serves both as a tab and as a drill-down item of the global menu, through its two
// contexts.
std::vector<Result> makeEntries() {
    return {Result::make({.title = L10n::generic_assets(),
                          .summary = L10n::generic_assets(),
                          .icon = "Icons/MainNavigation/Assets/Outlined-24",
                          .selectedIcon = "Icons/MainNavigation/Assets/Inverted-24",
                          .confidence = 1.0F,
                          .provider = L10n::accounts_module_account_overview(),
                          .url = urlFromStaticString("//accounts"),
                          .type = Result::ResultType::overview,
                          .keywords = L10n::accounts_module_keywords(),
                          .dismissible = false,
                          .contexts = {Context::tab(), Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown)}})};
}

} // namespace

const std::vector<Result>& searchEntries() {
    // Initialized on the first call, which the language makes safe across threads. Later calls
    // return the same vector, so references to it stay valid, but a change of language does not
    // reach its texts.
    static const std::vector<Result> entries = makeEntries();
    return entries;
}

} // namespace hvk::accounts_module
