/*
 * Supplies the dashboard's fixed list of search entries, built on the first call of searchEntries
 * and shared by reference afterwards. What an entry serves is set by its contexts: the global menu
 * searches by drill-down and item context, then pairs entries with its configuration by address.
 * The route strings here are therefore part of that matching, and changing one can make a menu
 * item disappear.
 */
#include "DashboardSearchEntries.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

#include <string>

namespace hvk::dashboard_module {

namespace {

using Result = SearchModel::Result;
using Context = Result::Context;
using MenuPlace = Result::GlobalMenuContext;
using MainNavigation = Asset::Icons::MainNavigation;

std::string moduleSearchImage(std::string_view name) {
    return std::string(name);
}

std::vector<Result> moduleSearchMakeEntries() {
    // Two entries lead to //home but serve different lookups: the to-do one has keywords and no
    // context, the home one has the tab context, a selected icon and no keywords. The //contact
    // entry has an empty title, so a menu row made from it has empty text, and its item context
    // makes isDrillDown false; //contact-menu has the drill-down context and gets true.
    return {
        Result::make({.title = L10n::dashboard_app_info_title(),
                      .summary = L10n::dashboard_app_info_title(),
                      .icon = moduleSearchImage(Asset::Icons::Indicators::Information::inverted20),
                      .confidence = 1.0F,
                      .provider = L10n::profile_overview_title(),
                      .url = urlFromStaticString("//contact-menu"),
                      .type = Result::ResultType::action,
                      .keywords = L10n::app_info_keywords(),
                      .dismissible = false,
                      .contexts = {Context::globalMenu(MenuPlace::drillDown)}}),
        Result::make({.title = "",
                      .summary = "",
                      .icon = moduleSearchImage(MainNavigation::Call::outlined24),
                      .selectedIcon = moduleSearchImage(MainNavigation::Call::inverted24),
                      .confidence = 1.0F,
                      .provider = L10n::profile_overview_title(),
                      .url = urlFromStaticString("//contact"),
                      .type = Result::ResultType::action,
                      .keywords = "",
                      .dismissible = false,
                      .contexts = {Context::globalMenu(MenuPlace::item)}}),
        Result::make({.title = L10n::dashboard_to_do_label(),
                      .summary = "",
                      .icon = moduleSearchImage(Asset::Icons::Navigation::List::outlined20),
                      .confidence = 1.0F,
                      .provider = L10n::dashboard_to_do_label(),
                      .url = urlFromStaticString("//home"),
                      .type = Result::ResultType::overview,
                      .keywords = L10n::generic_todo_keywords(),
                      .dismissible = false,
                      .contexts = {}}),
        Result::make({.title = L10n::generic_home(),
                      .summary = "",
                      .icon = moduleSearchImage(MainNavigation::Home::outlined24),
                      .selectedIcon = moduleSearchImage(MainNavigation::Home::inverted24),
                      .confidence = 1.0F,
                      .provider = L10n::profile_overview_title(),
                      .url = urlFromStaticString("//home"),
                      .type = Result::ResultType::overview,
                      .keywords = "",
                      .dismissible = false,
                      .contexts = {Context::tab()}}),
    };
}

} // namespace

const std::vector<Result>& searchEntries() {
    // A function-local static is initialised once, also under concurrent first calls.
    static const std::vector<Result> entries = moduleSearchMakeEntries();
    // Callers share this one vector, which lives until the program ends, so a reference to it can
    // be kept without copying.
    return entries;
}

} // namespace hvk::dashboard_module
