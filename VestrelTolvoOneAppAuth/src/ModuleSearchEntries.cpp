/*
 * Describes the web login scan and the biometrics setting as search results whose URLs lead to
 * routes of this module. The list is built on the first call and afterwards handed out by
 * reference, so callers share one vector.
 */
#include "ModuleSearchEntries.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

namespace hvk::tolvo_module {

namespace {

using Result = SearchModel::Result;
using Context = Result::Context;

// The login entry reuses its title as summary, provider and keywords; the biometrics entry has
// keywords of its own and names the settings page as provider.
std::vector<Result> makeEntries() {
    const auto webLoginTitle = L10n::authentication_web_login_and_transaction_signing_menu_item_text();
    const auto biometricsTitle = L10n::authentication_biometry_settings_entry();
    // Both entries open from the global menu, but only the first has a shortcut context, and so
    // only it sets a shortcut icon. The URLs must keep matching the module's routes: the first is
    // host plus route, the second a host alone.
    return {
        Result::make({.title = webLoginTitle,
                      .summary = webLoginTitle,
                      .icon = "Icons/MainNavigation/DocsScanner/Outlined-24",
                      .shortcutIcon = "Icons/Docs/Scanner/Outlined-30",
                      .confidence = 1.0F,
                      .provider = webLoginTitle,
                      .url = urlFromStaticString("//authentication/trx-web-login"),
                      .type = Result::ResultType::overview,
                      .keywords = webLoginTitle,
                      .dismissible = false,
                      .contexts = {Context::shortcut(), Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown)}}),
        Result::make({.title = biometricsTitle,
                      .summary = biometricsTitle,
                      .icon = "Icons/MainNavigation/LoginwithBiometrics/Outlined-24",
                      .confidence = 1.0F,
                      .provider = L10n::profile_settings_title(),
                      .url = urlFromStaticString("//futurae-enroll-biometrics"),
                      .type = Result::ResultType::settings,
                      .keywords = L10n::one_app_authentication_biometry_settings_search_keywords(),
                      .dismissible = false,
                      .contexts = {Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown)}}),
    };
}

} // namespace

const std::vector<Result>& searchEntries() {
    // A function-local static is initialised once even when several threads call first, and the
    // reference stays valid after the call.
    static const std::vector<Result> entries = makeEntries();
    return entries;
}

} // namespace hvk::tolvo_module
