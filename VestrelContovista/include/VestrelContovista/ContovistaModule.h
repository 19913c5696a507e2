#pragma once
// The finance-manager module: nine route hosts, each answered only while the contract's
// financial overview is not basic ("BFO"; advanced and not yet known leave it on). The host
// decides; the path matters only under "finance-manager". Page hosts are
// `ContovistaNavigationWrapper`s of the finance-manager web application.
//
//   route                                        data                        answer
//   "//transactions[?opensInModal=true]"         ignored                     view: transactions page (kind
//                                                                            transactions; modal: bar hidden)
//   "//analytics[?opensInModal=true]"            ignored                     view: analytics page
//   "//insights"                                 ignored                     view: `InsightsView`
//   "//leftToSpend"                              ignored                     AnyPublisher<LeftToSpend, Error>
//   "//contovista-configuration"                 ignored AnyPublisher<ContovistaConfigurationResponse, Error>
//   "//finance-manager/transactions"             ignored                     view: the web app's transactions
//   page, with
//                                                                            the page script
//   "//finance-manager/transactionList"          ignored                     view: modal base page, logged in
//   only
//   "//finance-manager/transactions/cvAccountId" std::pair<string, string>   view:
//   `CVAccountTransactionsView` of the
//                                                (account id, transaction)   first text, logged in only; else
//                                                none
//   "//finance-manager/<page>?<items>"           ignored                     view: modal base page whose
//   script navigates
//                                                                            to <page> with <items> (kind
//                                                                            other)
//   "//multi-banking"                            URL                         view: that page (kind other);
//   else none
//   "//settings"                                 ignored                     view: `ContovistaSettingsView`
//   "//signed-url"                               URL                         view: that page (kind signedUrl,
//   no
//                                                                            bridge); else none
//
// The search offers eight fixed entries (tab bar, shortcuts, menu, the finance-manager context)
// and, for a typed text, the back-end's transaction hits.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/App/Searchable.h"
#include "foundation/URL.h"

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

struct VeslApiContovistaProtocol;
struct ContovistaSearchResponse;

struct ContovistaModule {
    static constexpr std::array<std::string_view, 9> hosts{
        "transactions",    "analytics",     "insights", "leftToSpend", "contovista-configuration",
        "finance-manager", "multi-banking", "settings", "signed-url"};
    /// The data of "//finance-manager/transactions/cvAccountId": account id, transaction id.
    using AccountTransactionData = std::pair<std::string, std::string>;

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);

    /// False only for a contract whose financial overview is basic.
    static bool isAvailable();
    /// The finance-manager client of the dependency container, resolved once.
    static std::shared_ptr<VeslApiContovistaProtocol> api();

    /// The finance-manager web application's address: in offline mode the setting
    /// HVK_FINANCE_MANAGER_URL when given (the demo's own finance manager), else the configured
    /// `contovistaBaseUrl`. Read once.
    static const URL& contovistaBaseUrl();
    static constexpr std::string_view baseUrlSetting = "HVK_FINANCE_MANAGER_URL";

    /// The web application's address with "locale" = <language>-CH ("en-CH" without a
    /// language); each made once, on first use.
    static const URL& financeManagerBaseUrl();
    static const URL& transactionsPageUrl();               // fragment "transactions"
    static const URL& analyticsPageUrl();                  // fragment "analytics"
    static const URL& financeManagerTransactionsPageUrl(); // fragment "finance-manager/transactions", modal
    static const URL& modalBaseUrl();                      // "opensInModal" = "true"
    /// The same, from a given address and language (what the first use captures).
    static URL makeFinanceManagerBaseUrl(const URL& contovistaBaseUrl,
                                         const std::optional<std::string>& language);

    /// The script that tells the web application which page to show, for a "finance-manager"
    /// route; none for any other host. Texts are escaped for single quotes; query items whose
    /// name is no plain identifier are left out.
    static std::optional<std::string> navigateScript(const URL& url);

    /// The eight fixed entries, made anew on each call.
    static std::vector<SearchModel::Result> searchEntries();
    /// The back-end's hits for `text` (nothing when the first hit's title does not contain it).
    static std::vector<SearchModel::Result>
    searchResults(const std::optional<ContovistaSearchResponse>& output, std::string_view text);
};

} // namespace hvk
