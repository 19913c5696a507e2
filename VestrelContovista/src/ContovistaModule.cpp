/*
 * Answers the app's internal finance-manager routes and supplies the search entries that lead to
 * them. `response` picks by the route's host, once `canHandle` has checked the host and the
 * contract, and gives back either a view or a publisher of data. Web pages start from one base
 * address with the locale; routes of the host "finance-manager" also get a script that tells the
 * loaded page where to go. `search` joins fixed entries with hits from the back-end. The client,
 * the configuration, the page addresses and the search loader are made on first use and then kept,
 * so later changes to their sources do not reach them.
 */
#include "VestrelContovista/ContovistaModule.h"

#include "VestrelContovista/Api/VeslApiContovista.h"
#include "VestrelContovista/Insights/InsightsView.h"
#include "VestrelContovista/Settings/ContovistaSettingsView.h"
#include "VestrelContovista/Transactions/CVAccountTransactionsView.h"
#include "VestrelContovista/WebView/ContovistaNavigationWrapper.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "di/Container.h"
#include "foundation/Locale.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace hvk {

namespace {

using Result = SearchModel::Result;
using SearchProvider = Provider<std::string, ContovistaSearchResponse>;

std::shared_ptr<ServerConfig> contovistaServerConfig() {
    static const auto config = Container::shared().resolve<ServerConfig>();
    return config;
}

// Only the exact text "true" counts; a missing parameter, "TRUE" or "1" is false.
bool contovistaIsTrue(const QueryParameters& query, std::string_view name) {
    const auto found = query.find(name);
    return found != query.end() && found->second == "true";
}

/// A text between single quotes of a script.
std::string contovistaQuoted(std::string_view text) {
    // Escapes whatever could end the literal early or break its line: it's becomes 'it\'s'. The
    // loop goes byte by byte, and the other bytes of UTF-8 text pass through unchanged.
    std::string out = "'";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        switch (ch) {
        case '\\':
            out += "\\\\";
            break;
        case '\'':
            out += "\\'";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            // U+2028 and U+2029 end a line in a script too.
            if (static_cast<unsigned char>(ch) == 0xE2 && i + 2 < text.size() &&
                static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                 static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
                // In UTF-8 these two characters are E2 80 A8 and E2 80 A9, so the third byte tells
                // them apart. The length test before it keeps the look-ahead inside the text; a
                // sequence cut off at the end is copied as it is.
                out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                // Passes over the second and third byte; the loop's own step passes the first. A
                // match at 5 goes on at 8.
                i += 2;
            } else {
                out += ch;
            }
        }
    }
    return out + "'";
}

// Guards the parameter names, which `navigateScript` writes without quotes: punctuation, spaces
// and letters outside ASCII are refused. The test for empty is needed because `all_of` is true for
// an empty range.
bool contovistaIsIdentifier(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
    });
}

AnyView contovistaPage(const URL& url, std::optional<std::string> script, ContovistaWebViewType type) {
    return AnyView(ContovistaNavigationWrapper(url, std::move(script), type));
}

// `url` is the internal route, `page` the web address to load. Of the route's parameters only
// "opensInModal" has an effect: the page is told through its query, and the app's own navigation
// bar is hidden. Other parameters are not passed on.
std::optional<ModularResponse> contovistaWebPage(const URL& url, const URL& page,
                                                 ContovistaWebViewType type) {
    if (contovistaIsTrue(queryParameters(url), "opensInModal"))
        return ModularResponse::makeView(
            contovistaPage(appendingQueryParameters(page, {{"opensInModal", "true"}}), std::nullopt, type)
                .navigationBarHidden(true));
    return ModularResponse::makeView(contovistaPage(page, std::nullopt, type));
}

// The last part of the path chooses the page, so "//finance-manager/transactions" gives
// "transactions"; a route without a path falls through to the general page at the end. The script
// is built up front, but the "cvAccountId" branch does not use it.
std::optional<ModularResponse> contovistaFinanceManagerPage(const URL& url, const std::any& data) {
    auto script = ContovistaModule::navigateScript(url);
    const auto last = url.pathComponents().empty() ? std::string() : url.lastPathComponent();
    if (last == "transactions")
        return ModularResponse::makeView(contovistaPage(ContovistaModule::financeManagerTransactionsPageUrl(),
                                                        std::move(script),
                                                        ContovistaWebViewType::transactions)
                                             .navigationBarHidden(true));
    // Same page type as "transactions", but behind a login and on the base address without a
    // fragment, so the script alone leads the page to the list. The app core is put into the
    // environment outside the login wrapper, around both the wrapper and the page.
    if (last == "transactionList")
        return ModularResponse::makeView(
            loginRequired(contovistaPage(ContovistaModule::modalBaseUrl(), std::move(script),
                                         ContovistaWebViewType::transactions))
                .environmentObject(AppCore::sharedPointer()));
    if (last == "cvAccountId") {
        // `any_cast` on a pointer gives null instead of throwing when `data` is empty or holds
        // another type. The type must match exactly, and then only the first half of the pair, the
        // account id, is used.
        const auto* pair = std::any_cast<ContovistaModule::AccountTransactionData>(&data);
        if (!pair)
            return std::nullopt;
        return ModularResponse::makeView(loginRequired(AnyView(CVAccountTransactionsView{pair->first}))
                                             .environmentObject(AppCore::sharedPointer()));
    }
    // Any other path ends here: the general page loads, and the script carries the path and the
    // parameters to it.
    return ModularResponse::makeView(
        contovistaPage(ContovistaModule::modalBaseUrl(), std::move(script), ContovistaWebViewType::other));
}

// One loader serves every search, so its output can still hold the answer to an earlier text;
// `searchResults` has to filter that out. The client is fetched inside the load function, not when
// the loader is made. Ten hits at most are asked for.
const std::shared_ptr<SearchProvider>& contovistaSearchProvider() {
    static const auto provider =
        std::make_shared<SearchProvider>(SearchProvider::Configuration{}, [](const std::string& text) {
            return ContovistaModule::api()->searchTransactions(text, "10");
        });
    return provider;
}

} // namespace

// `call_once` lets one caller resolve the client while others arriving at the same time wait for
// it. After that the same client is returned each time, so a registration made after the first
// call has no effect here. If resolving throws, the next call tries again.
std::shared_ptr<VeslApiContovistaProtocol> ContovistaModule::api() {
    static std::once_flag once;
    static std::shared_ptr<VeslApiContovistaProtocol> client;
    std::call_once(once, [] { client = Container::shared().resolve<VeslApiContovistaProtocol>(); });
    return client;
}

// Every contract type except `basic` counts. The value is read on each call, so a changed contract
// takes effect with the next route or search.
bool ContovistaModule::isAvailable() {
    return AppCore::shared().financialOverviewType.value() != ContractResponse::FinancialOverviewType::basic;
}

// A route without a host is refused. `data` is not looked at, so true is no promise of a view:
// "signed-url" passes here, yet `response` gives none when `data` holds no address.
bool ContovistaModule::canHandle(const URL& url, const std::any&) {
    const auto host = url.host();
    return host && isAvailable() && std::find(hosts.begin(), hosts.end(), *host) != hosts.end();
}

// Registers the live and the offline client under the protocol type, the type `api` resolves by.
void ContovistaModule::registerDependencies() {
    registerApiClient<VeslApiContovistaProtocol, VeslApiContovista, VeslOfflineMocksContovista>();
}

// A missing and an empty language both fall back to "en". The region is fixed, so "de" gives
// locale=de-CH. `language` must be a bare language code, as the region is simply added after it.
URL ContovistaModule::makeFinanceManagerBaseUrl(const URL& contovistaBaseUrl,
                                                const std::optional<std::string>& language) {
    const auto code = language && !language->empty() ? *language : std::string("en");
    return appendingQueryParameters(contovistaBaseUrl, {{"locale", code + "-CH"}});
}

const URL& ContovistaModule::contovistaBaseUrl() {
    static const URL url = [] {
        // The temporary string lives until the end of this statement, which covers the `getenv`
        // call; the pointer that comes back belongs to the environment.
        const char* setting = std::getenv(std::string(baseUrlSetting).c_str());
        // The setting counts only in offline mode and only when it parses to an address with both
        // a scheme and a host. Otherwise, an empty value included, the configured address is used.
        // The choice is made once for the life of the process.
        if (setting && *setting && apiClientOfflineMode())
            if (auto demo = URL::parse(setting); demo && demo->scheme() && demo->host())
                return *demo;
        return contovistaServerConfig()->contovistaBaseUrl();
    }();
    return url;
}

// The language is read at first use, and the other page addresses are built from this one, so a
// language changed while the app runs does not alter them.
const URL& ContovistaModule::financeManagerBaseUrl() {
    static const URL url = makeFinanceManagerBaseUrl(contovistaBaseUrl(), Locale::current().languageCode());
    return url;
}

// The fragment names the page inside the web application; the locale stays in the query.
const URL& ContovistaModule::transactionsPageUrl() {
    static const URL url = settingFragment(financeManagerBaseUrl(), "transactions");
    return url;
}

const URL& ContovistaModule::analyticsPageUrl() {
    static const URL url = settingFragment(financeManagerBaseUrl(), "analytics");
    return url;
}

// Query and fragment are separate parts of an address, so adding the parameter after the fragment
// still puts it in front: "?locale=de-CH&opensInModal=true#finance-manager/transactions".
const URL& ContovistaModule::financeManagerTransactionsPageUrl() {
    static const URL url = appendingQueryParameters(
        settingFragment(financeManagerBaseUrl(), "finance-manager/transactions"), {{"opensInModal", "true"}});
    return url;
}

// Has no fragment on purpose of its callers' scripts: `contovistaFinanceManagerPage` pairs it with
// a script that names the page to show.
const URL& ContovistaModule::modalBaseUrl() {
    static const URL url = appendingQueryParameters(financeManagerBaseUrl(), {{"opensInModal", "true"}});
    return url;
}

// Turns a route into a call for the page. "//finance-manager/analytics?segment=budget" gives
// nativeApi.navigate({page: 'analytics', data: {segment: 'budget'}, opensInModal: false}); and a
// route of another host, or of none, gives no script.
std::optional<std::string> ContovistaModule::navigateScript(const URL& url) {
    if (url.host() != std::optional<std::string>("finance-manager"))
        return std::nullopt;
    const auto path = url.path();
    // Drops the leading slash. The empty path is handled apart because `substr(1)` throws on an
    // empty string.
    const auto page = path.empty() ? std::string() : path.substr(1);
    const auto query = queryParameters(url);
    std::string parameters;
    for (const auto& [name, value] : query) {
        // A name that cannot stand unquoted is left out with its value, without an error. Values
        // may hold any text, since they are quoted and escaped.
        if (!contovistaIsIdentifier(name))
            continue;
        // Tests the text built so far, not the position in the loop, so a skipped first name
        // leaves no stray comma.
        if (!parameters.empty())
            parameters += ", ";
        parameters += name + ": " + contovistaQuoted(value);
    }
    // Written as a bare true or false. When the route has the parameter, it also appears in `data`
    // as text, because the loop above does not leave it out.
    const auto flag = contovistaIsTrue(query, "opensInModal") ? "true" : "false";
    return "nativeApi.navigate({page: " + contovistaQuoted(page) + ", data: {" + parameters +
           "}, opensInModal: " + flag + "});";
}

// None means that no view or data exists for the route: a host not handled, a basic contract, or
// `data` of the wrong type.
std::optional<ModularResponse> ContovistaModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    // `canHandle` has already refused a route without a host, so there is a value to take.
    const auto host = *url.host();
    if (host == "transactions")
        return contovistaWebPage(url, transactionsPageUrl(), ContovistaWebViewType::transactions);
    if (host == "analytics")
        return contovistaWebPage(url, analyticsPageUrl(), ContovistaWebViewType::analytics);
    if (host == "insights") {
        return ModularResponse::makeView(AnyView(InsightsView{}));
    }
    // Gives the publisher itself, not a value; whoever receives the response subscribes to it and
    // deals with a failure.
    if (host == "leftToSpend")
        return ModularResponse::makeData(api()->getLeftToSpend());
    if (host == "contovista-configuration")
        return ModularResponse::makeData(api()->getContovistaConfiguration());
    if (host == "finance-manager")
        return contovistaFinanceManagerPage(url, data);
    // The address to show comes in `data`, not in the route, and must be held there as a `URL`;
    // text is not converted. The two hosts differ in page type, and only "multi-banking" asks for
    // the inline title.
    if (host == "multi-banking" || host == "signed-url") {
        const auto* page = std::any_cast<URL>(&data);
        if (!page)
            return std::nullopt;
        if (host == "signed-url")
            return ModularResponse::makeView(
                contovistaPage(*page, std::nullopt, ContovistaWebViewType::signedUrl));
        return ModularResponse::makeView(contovistaPage(*page, std::nullopt, ContovistaWebViewType::other)
                                             .navigationBarTitleDisplayMode(TitleDisplayMode::inline_));
    }
    if (host == "settings") {
        return ModularResponse::makeView(AnyView(ContovistaSettingsView{}));
    }
    return std::nullopt;
}

// Built anew on each call, so the titles are looked up each time. The fields named in an entry
// must keep the order in which `Result` declares them, as C++20 requires of designated
// initialisers; fields not named keep their defaults.
std::vector<Result> ContovistaModule::searchEntries() {
    using Context = Result::Context;
    const auto drillDown = Context::globalMenu(Result::GlobalMenuContext::drillDown);
    const auto route = [](std::string_view text) { return urlFromStaticString(text); };
    const auto transactions = L10n::generic_transactions();
    const auto analytics = L10n::generic_analytics();
    // Sets what the entries have in common. The tab icon is copied from `icon`, so a different
    // `tabBarIcon` given in an entry would be overwritten.
    auto entry = [](Result fields) {
        fields.confidence = 1.0F;
        fields.dismissible = false;
        fields.tabBarIcon = fields.icon;
        return Result::make(std::move(fields));
    };
    // Transactions and analytics appear more than once with different routes, as each entry is
    // offered only in its own contexts. The "segment" parameter of the budget, statistics and
    // carbon footprint routes reaches the page through the data of `navigateScript`.
    return {
        entry({.title = transactions,
               .summary = transactions,
               .icon = "Icons/MainNavigation/Transactions/Outlined-24",
               .selectedIcon = "Icons/MainNavigation/Transactions/Inverted-24",
               .shortcutIcon = "Icons/TransactionList/Transactions/Outlined-30",
               .value = "transaction",
               .provider = L10n::generic_payment(),
               .url = route("//finance-manager/transactions"),
               .type = Result::ResultType::action,
               .keywords = L10n::payment_module_transactions_keywords(),
               .contexts = {Context::tab(), Context::shortcut(), Context::contovista(), drillDown}}),
        entry({.title = transactions,
               .icon = "Icons/MainNavigation/Transactions/Outlined-24",
               .selectedIcon = "Icons/MainNavigation/Transactions/Inverted-24",
               .provider = "Contovista",
               .url = route("//transactions"),
               .type = Result::ResultType::overview,
               .contexts = {Context::tab(), drillDown}}),
        entry({.title = analytics,
               .icon = "Icons/MainNavigation/Analytics/Outlined-24",
               .selectedIcon = "Icons/MainNavigation/Analytics/Inverted-24",
               .provider = "Contovista",
               .url = route("//analytics"),
               .type = Result::ResultType::overview,
               .contexts = {Context::tab(), Context::contovista(), drillDown}}),
        entry({.title = analytics,
               .icon = "Icons/MainNavigation/Analytics/Outlined-24",
               .selectedIcon = "Icons/MainNavigation/Analytics/Inverted-24",
               .provider = "Contovista",
               .url = route("//analytics?opensInModal=true"),
               .type = Result::ResultType::overview,
               .keywords = analytics,
               .contexts = {drillDown}}),
        entry({.title = L10n::generic_analytics_budget(),
               .icon = "Icons/MainNavigation/Budget/Outlined-24",
               .selectedIcon = "Icons/MainNavigation/Budget/Inverted-24",
               .shortcutIcon = "Icons/MainNavigation/Budget/Outlined-24",
               .value = "budget",
               .provider = transactions,
               .url = route("//finance-manager/analytics?segment=budget"),
               .type = Result::ResultType::overview,
               .contexts = {Context::tab(), Context::shortcut(), Context::contovista()}}),
        entry({.title = L10n::generic_analytics_statistics(),
               .icon = "Icons/MainNavigation/Statistics/Outlined-24",
               .selectedIcon = "Icons/MainNavigation/Statistics/Inverted-24",
               .shortcutIcon = "Icons/Miscellaneous/Analytics/Outlined-30",
               .value = "analytics",
               .provider = transactions,
               .url = route("//finance-manager/analytics?segment=statistics"),
               .type = Result::ResultType::overview,
               .contexts = {Context::tab(), Context::shortcut(), Context::contovista()}}),
        entry({.title = L10n::generic_analytics_carbon_footprint(),
               .icon = "Icons/MainNavigation/CO2/Outlined-24",
               .selectedIcon = "Icons/MainNavigation/CO2/Inverted-24",
               .shortcutIcon = "Icons/MainNavigation/CO2/Outlined-24",
               .value = "carbonFootprint",
               .provider = transactions,
               .url = route("//finance-manager/analytics?segment=carbonFootprint"),
               .type = Result::ResultType::overview,
               .contexts = {Context::tab(), Context::shortcut(), Context::contovista()}}),
        entry({.title = L10n::multi_banking_text(),
               .icon = "Illustrations/Assets/MultiBankAdd/48x48",
               .value = "multiBanking",
               .provider = transactions,
               .url = route("//multi-banking"),
               .type = Result::ResultType::overview,
               .contexts = {Context::shortcut(), Context::contovista()}}),
    };
}

// The title of the first hit decides for the whole answer. If "coffee" was searched before and
// "rent" is typed now, the repeated answer starts with a coffee title, does not match "rent" and
// gives an empty list until the new answer arrives.
std::vector<Result> ContovistaModule::searchResults(const std::optional<ContovistaSearchResponse>& output,
                                                    std::string_view text) {
    if (!output || output->results.empty())
        return {};
    // The shared loader repeats an earlier search's answer first: it counts only when it matches.
    if (!keywordsContain(output->results.front().title, text))
        return {};
    std::vector<Result> results;
    for (const auto& hit : output->results) {
        auto url = URL::parse(hit.url);
        // A hit without an address to open is no entry.
        if (!url)
            continue;
        // Hits keep the order of the answer. The one icon path serves all four icon fields and is
        // relative, hence the base address beside it; a missing summary becomes empty text.
        results.push_back(Result::make({.title = hit.title,
                                        .summary = hit.summary.value_or(""),
                                        .icon = hit.relativeIconUrl,
                                        .tabBarIcon = hit.relativeIconUrl,
                                        .selectedIcon = hit.relativeIconUrl,
                                        .shortcutIcon = hit.relativeIconUrl,
                                        .iconBaseUrl = contovistaBaseUrl(),
                                        .resultValue = hit.value,
                                        .confidence = 1.0F,
                                        .provider = "Contovista",
                                        .url = *url,
                                        .type = Result::ResultType::transactions,
                                        .dismissible = false}));
    }
    return results;
}

// May give several lists over time. The fixed entries do not wait for the back-end, and its hits
// follow as lists of their own, so a caller must not take the first list for the final one.
SearchPublisher ContovistaModule::search(std::string_view text,
                                         const std::optional<SearchModel::Result::Context>& context) {
    if (!isAvailable())
        return Just(SearchResults{});
    // With no text there is nothing to ask the back-end, so the shared loader keeps its input and
    // only the fixed entries are filtered.
    if (text.empty())
        return filterResults(text, context, searchEntries());
    const auto& provider = contovistaSearchProvider();
    // Replaces the text of any search before it, as the loader is shared. An older publisher still
    // hears the new answers but checks them against its own text.
    provider->input = std::optional<std::string>(std::string(text));
    // The function runs after this call has returned, when the characters behind `text` may be
    // gone, so it keeps its own copy. An output without a value becomes an empty list.
    auto hits = provider->output.publisher().map(
        [query = std::string(text)](const std::optional<ContovistaSearchResponse>& output) {
            return searchResults(output, query);
        });
    return hits.merge(filterResults(text, context, searchEntries()));
}

} // namespace hvk
