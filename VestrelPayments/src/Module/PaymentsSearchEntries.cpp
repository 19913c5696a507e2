/*
 * Builds the search results that lead to the payments screens, and passes the to-do search on to
 * its shared provider. Each result starts as a plain record of texts, icons, route and contexts,
 * which one helper completes with the values common to them all. The routes name the host
 * "payments" and at most one path component, which PaymentsModule later maps to a screen.
 */
#include "Module/PaymentsSearchEntries.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelPayments/Todo/PaymentsTodoItemsProvider.h"

#include <optional>
#include <string>
#include <utility>

namespace hvk::payments_module {

namespace {

using Result = SearchModel::Result;
using Context = Result::Context;
using Type = Result::ResultType;

// makeSearchResults() fills this by position, so the order of the members matters: `icon`,
// `selectedIcon` and `shortcutIcon` all accept a string, and swapping two of them would still
// compile.
struct Entry {
    std::string title;
    std::string icon;
    std::optional<std::string> selectedIcon;
    std::optional<std::string> shortcutIcon;
    const char* route;
    Type type;
    std::string keywords;
    std::vector<Context> contexts;
};

// The title also serves as the summary, so it is copied and not moved. The members that are moved
// are each read just once.
Result result(Entry entry) {
    return Result::make({.title = entry.title,
                         .summary = entry.title,
                         .icon = entry.icon,
                         .selectedIcon = std::move(entry.selectedIcon),
                         .shortcutIcon = std::move(entry.shortcutIcon),
                         .confidence = 1.0F,
                         .provider = L10n::generic_payment(),
                         .url = urlFromStaticString(entry.route),
                         .type = entry.type,
                         .keywords = std::move(entry.keywords),
                         .dismissible = false,
                         .contexts = std::move(entry.contexts)});
}

} // namespace

std::vector<Result> makeSearchResults() {
    // The contexts say where an entry is offered. All six carry the menu, the overview alone lacks
    // the shortcut, and only the transfer, the new payment and the overview carry the tab.
    const auto menu = Context::globalMenu(Result::GlobalMenuContext::drillDown);
    const auto tab = Context::tab();
    const auto shortcut = Context::shortcut();
    const auto& pending = L10n::payment_transactions_planned_transfers_text();
    const auto& standingOrders = L10n::payment_transactions_standing_orders_text();
    std::vector<Result> results;
    // This route has no ids, so PaymentsModule opens its wizard on a new payment and not on an
    // existing one.
    results.push_back(result({L10n::payment_module_account_transfer(),
                              "Icons/TransactionType/Transfer/Outlined-30",
                              std::nullopt,
                              std::nullopt,
                              "//payments/transfer",
                              Type::action,
                              L10n::payment_module_account_transfer_keywords(),
                              {tab, shortcut, menu}}));
    results.push_back(result({L10n::payment_module_new_payment(),
                              "Icons/MainNavigation/TransactionTypeOut/Outlined-24",
                              "Icons/MainNavigation/TransactionTypeOut/Inverted-24",
                              "Icons/TransactionType/Out/Outlined-30",
                              "//payments/payment",
                              Type::action,
                              L10n::payment_module_new_payment_keywords(),
                              {tab, shortcut, menu}}));
    results.push_back(result({L10n::payment_module_scan_invoice(),
                              "Icons/MainNavigation/DocsScanner/Outlined-24",
                              std::nullopt,
                              "Icons/Docs/Scanner/Outlined-30",
                              "//payments/scan",
                              Type::action,
                              L10n::payment_module_scan_keywords(),
                              {shortcut, menu}}));
    // The route has no path component. PaymentsModule finds no path for it and answers with the
    // overview, which is why it needs no name in the path table.
    results.push_back(result({L10n::generic_payment(),
                              "Icons/MainNavigation/Transfer/Outlined-24",
                              "Icons/MainNavigation/Transfer/Inverted-24",
                              std::nullopt,
                              "//payments",
                              Type::overview,
                              L10n::payment_module_payment_overview_keywords(),
                              {tab, menu}}));
    // The title doubles as the search keywords here, as it does for the standing orders below; the
    // other entries have keyword texts of their own.
    results.push_back(result({pending,
                              "Icons/TransactionType/PendingPayment/Outlined-30",
                              std::nullopt,
                              std::nullopt,
                              "//payments/pending",
                              Type::action,
                              pending,
                              {shortcut, menu}}));
    // The last component must match the path table letter by letter: "standingorders" would open
    // the overview instead.
    results.push_back(result({standingOrders,
                              "Icons/TransactionType/StandingOrder/Outlined-30",
                              std::nullopt,
                              std::nullopt,
                              "//payments/standingOrders",
                              Type::action,
                              standingOrders,
                              {shortcut, menu}}));
    return results;
}

// Takes no search text: PaymentsModule::search() returns this publisher as it is for the to-do
// context, without filtering it.
SearchPublisher todoSearch() {
    return PaymentsTodoItemsProvider::shared().todoSearch();
}

} // namespace hvk::payments_module
