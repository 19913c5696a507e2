// The offline trading demo: every answer file decodes as its call's answer, every document is a
// PDF that poppler reads, every security the search lists has its details and the search filters
// the catalogue by name, ISIN and valor; a document is first in preparation and then ready; and a
// missing bundle, file or unreadable document fails the call instead of stopping the app.
#include "TradingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/VeslOfflineMocksProfile.h"
#include "VestrelTrading/Api/VeslApiTrading.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsViewModel.h"
#include "VestrelTrading/TradingWizard/TradingOrderRequestBuilder.h"
#include "foundation/Locale.h"
#include "foundation/TemporaryDirectory.h"
#include "pdf/PDFDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace hvk {
namespace {

using tradingtest::decoded;
using tradingtest::unreachableConfig;

// The demo's German answers, whatever the test run's own language.
struct GermanAnswers {
    GermanAnswers() { Locale::setCurrent(Locale("de_CH")); }
    ~GermanAnswers() { Locale::setCurrent(std::nullopt); }
};

const Bundle& offlineTradingBundle() {
    const auto& bundle = VeslOfflineMocksTrading::tradingBundle();
    EXPECT_TRUE(bundle) << "the app ships the trading bundle";
    return *bundle;
}

std::string offlineFileText(const std::string& name, const char* extension = "json") {
    return offlineTradingBundle().contents(name, extension).value_or("");
}

TEST(TradingOfflineDemo, EveryAnswerFileDecodesAsTheAnswerOfItsCall) {
    using Check = std::function<void(const std::string&)>;
    const std::vector<std::pair<std::string, Check>> byPrefix{
        {"security_details_", [](const std::string& t) { (void)decoded<SecurityDetailsResponse>(t); }},
        {"search_securities_response",
         [](const std::string& t) { (void)decoded<SearchSecuritiesResponse>(t); }},
        {"request_new_security_response",
         [](const std::string& t) { (void)decoded<AddNewSecurityResponse>(t); }},
        {"prepare_security_document_for_download_",
         [](const std::string& t) { (void)decoded<DocumentDownloadResponse>(t); }},
        {"stock_exchange_orders_response",
         [](const std::string& t) { (void)decoded<StockExchangeOrdersResponse>(t); }},
        // A refused cancellation is the back-end's error; the others the shared or an order's own answer.
        {"cancel_stock_exchange_order_refused_", [](const std::string& t) { (void)decoded<APIError>(t); }},
        {"cancel_stock_exchange_order_",
         [](const std::string& t) { (void)decoded<CancelStockExchangeOrderResponse>(t); }},
        // The shared places and a security's own ("trading_places_<id>_response").
        {"trading_places_", [](const std::string& t) { (void)decoded<TradingPlaceResponse>(t); }},
        {"best_matching_account_",
         [](const std::string& t) { (void)decoded<BestMatchingAccountResponse>(t); }},
        // The back-end's refusals of a first sending, as the create-order call fails with them.
        {"create_stock_exchange_order_refused_", [](const std::string& t) { (void)decoded<APIError>(t); }},
        {"rate_limits_response", [](const std::string& t) { (void)decoded<RateLimitsResponse>(t); }},
        {"create_stock_exchange_order_response",
         [](const std::string& t) { (void)decoded<CreateTradingOrderResponse>(t); }},
        // The shared answer and each portfolio's own per periodicity ("asset_trends_<id>_DAY_response").
        {"asset_trends_", [](const std::string& t) { (void)decoded<PortfolioAssetTrendsResponse>(t); }},
        {"portfolios_response", [](const std::string& t) { (void)decoded<PortfoliosResponse>(t); }},
    };
    std::set<std::string> seen;
    for (const auto& entry : std::filesystem::directory_iterator(offlineTradingBundle().resourcePath())) {
        if (entry.path().extension() != ".json")
            continue;
        const auto name = entry.path().stem().string();
        const auto check = std::find_if(byPrefix.begin(), byPrefix.end(),
                                        [&](const auto& known) { return name.starts_with(known.first); });
        ASSERT_NE(check, byPrefix.end()) << name << " answers no trading call";
        EXPECT_NO_THROW(check->second(offlineFileText(name))) << name;
        seen.insert(check->first);
    }
    for (const char* needed :
         {"search_securities_response", "request_new_security_response", "stock_exchange_orders_response",
          "cancel_stock_exchange_order_", "cancel_stock_exchange_order_refused_", "trading_places_",
          "rate_limits_response", "create_stock_exchange_order_response", "portfolios_response",
          "asset_trends_", "best_matching_account_", "create_stock_exchange_order_refused_"})
        EXPECT_TRUE(seen.contains(needed)) << needed;
}

TEST(TradingOfflineDemo, TheCatalogueIsLargeAndEveryListedSecurityHasItsOwnDetails) {
    const auto catalogue = decoded<SearchSecuritiesResponse>(offlineFileText("search_securities_response"));
    EXPECT_GE(catalogue.results.size(), 250u);
    EXPECT_EQ(catalogue.totalMatches, static_cast<std::int64_t>(catalogue.results.size()));
    std::set<std::string> kinds, currencies, isins;
    for (const auto& result : catalogue.results) {
        const auto file = VeslOfflineMocksTrading::securityDetailsFile(offlineTradingBundle(), result.id);
        ASSERT_EQ(file, "security_details_" + result.id + "_response") << result.id;
        const auto details = decoded<SecurityDetailsResponse>(offlineFileText(file));
        EXPECT_EQ(details.id, result.id);
        EXPECT_EQ(details.isin, result.isin) << result.id;
        EXPECT_EQ(details.number, std::to_string(result.number.value_or(-1))) << result.id;
        EXPECT_EQ(details.description, result.description) << result.id;
        EXPECT_TRUE(isins.insert(result.isin.value_or("")).second) << "one ISIN per security: " << result.id;
        kinds.insert(result.kind.value_or(""));
        currencies.insert(details.defaultTradingCurrencyId.value_or(""));
        if (details.hasRelevantBibDocument()) {
            // A document to prepare, and the prepared link names a document the demo ships.
            const auto prepared = decoded<DocumentDownloadResponse>(
                offlineFileText("prepare_security_document_for_download_" + result.id + "_response"));
            EXPECT_EQ(prepared.progress, 100) << result.id;
            ASSERT_TRUE(prepared.links && prepared.links->downloadUrl.href) << result.id;
            const auto link = *URL::parse(*prepared.links->downloadUrl.href);
            EXPECT_TRUE(offlineTradingBundle().url(
                "download_document_" + link.lastPathComponent() + "_response", "txt"))
                << result.id;
        }
    }
    for (const char* kind : {"Aktie", "Obligation", "Anlagefonds", "ETF", "Kryptowährung"})
        EXPECT_TRUE(kinds.contains(kind)) << kind;
    for (const char* currency : {"CHF", "EUR", "USD"})
        EXPECT_TRUE(currencies.contains(currency)) << currency;
}

TEST(TradingOfflineDemo, EveryKeyInformationDocumentIsAPDFThatPopplerReads) {
    const VeslOfflineMocksTrading offline(unreachableConfig());
    int documents = 0;
    for (const auto& entry : std::filesystem::directory_iterator(offlineTradingBundle().resourcePath())) {
        const auto name = entry.path().stem().string();
        if (entry.path().extension() != ".txt" || !name.starts_with("download_document_"))
            continue;
        ++documents;
        // The offline call picks the document by the link's last component.
        const auto component = name == "download_document_response"
                                   ? std::string("ANY")
                                   : name.substr(18, name.size() - 18 - std::string("_response").size());
        const auto bytes = resttest::await(offline.downloadDocument("/bib/documents/" + component));
        ASSERT_EQ(bytes.values.size(), 1u) << name;
        const auto read = PDFDocument::read(bytes.values[0]);
        ASSERT_TRUE(std::holds_alternative<std::shared_ptr<PDFDocument>>(read)) << name;
        const auto& pdf = std::get<std::shared_ptr<PDFDocument>>(read);
        EXPECT_EQ(pdf->pageCount(), 2) << name;
        EXPECT_TRUE(pdf->title().value_or("").starts_with("Basisinformationsblatt")) << name;
    }
    EXPECT_GE(documents, 5);
    const auto fund = resttest::await(offline.downloadDocument("/bib/documents/KID-SEC-1203"));
    ASSERT_EQ(fund.values.size(), 1u);
    const auto read = PDFDocument::read(fund.values[0]);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<PDFDocument>>(read));
    EXPECT_NE(std::get<std::shared_ptr<PDFDocument>>(read)->title().value_or("").find("Swiss Equity Fund"),
              std::string::npos)
        << "a security's own document names it";
}

std::vector<std::string> offlineSearchIds(const VeslOfflineMocksTrading& offline, const std::string& text) {
    const auto answer = resttest::await(offline.searchSecurities(text));
    EXPECT_EQ(answer.values.size(), 1u) << text;
    std::vector<std::string> ids;
    if (!answer.values.empty())
        for (const auto& result : answer.values[0].results)
            ids.push_back(result.id);
    return ids;
}

TEST(TradingOfflineDemo, TheSearchFindsSecuritiesByNameIsinAndValor) {
    const VeslOfflineMocksTrading offline(unreachableConfig());
    const auto nestle = offlineSearchIds(offline, "nestle");
    ASSERT_EQ(nestle.size(), 5u);
    EXPECT_EQ(nestle[0], "SEC-3158") << "shares come first";
    EXPECT_EQ(nestle[1], "SEC-3157");
    EXPECT_EQ(offlineSearchIds(offline, "CH1107880135"), std::vector<std::string>{"SEC-1203"});
    EXPECT_EQ(offlineSearchIds(offline, "ch1107880135"), std::vector<std::string>{"SEC-1203"});
    EXPECT_EQ(offlineSearchIds(offline, " 1247850 "), std::vector<std::string>{"SEC-1201"});
    EXPECT_EQ(offlineSearchIds(offline, "ZURICH KANTON"), offlineSearchIds(offline, "Kanton Zürich"));
    EXPECT_EQ(offlineSearchIds(offline, "Kanton Zürich").size(), 1u);
    EXPECT_TRUE(offlineSearchIds(offline, "").empty());
    EXPECT_TRUE(offlineSearchIds(offline, "   ").empty());
    EXPECT_TRUE(offlineSearchIds(offline, "no such security anywhere").empty());

    const auto many = resttest::await(offline.searchSecurities("AG"));
    ASSERT_EQ(many.values.size(), 1u);
    EXPECT_EQ(many.values[0].results.size(), VeslOfflineMocksTrading::searchLimit);
    EXPECT_GT(many.values[0].totalMatches, 15) << "the count tells how many matched in all";
}

TEST(TradingOfflineDemo, EveryWordOfTheTextMustMatchSomewhere) {
    const SearchSecuritiesResponse all{
        .totalMatches = 3,
        .results = {{.id = "A", .description = "Säntis Uhren AG", .isin = "CH0000000011", .number = 4711},
                    {.id = "B", .description = "Uhrwerk Holding", .isin = "DE0000000022"},
                    {.id = "C", .isin = "CH0000000033", .number = 14712}}};
    struct Case {
        const char* text;
        std::vector<std::string> ids;
    };
    for (const auto& c : std::vector<Case>{{"uhr", {"A", "B"}},
                                           {"SANTIS uhr", {"A"}},
                                           {"uhr ch00", {"A"}},
                                           {"471", {"A", "C"}},
                                           {"de00 holding", {"B"}},
                                           {"uhr 999", {}},
                                           {"\t", {}}}) {
        std::vector<std::string> ids;
        const auto found = VeslOfflineMocksTrading::matchingSecurities(all, c.text);
        for (const auto& result : found.results)
            ids.push_back(result.id);
        EXPECT_EQ(ids, c.ids) << c.text;
        EXPECT_EQ(found.totalMatches, static_cast<std::int64_t>(c.ids.size())) << c.text;
    }
}

TEST(TradingOfflineDemo, ADocumentIsFirstInPreparationThenReadyPerSecurityAndClient) {
    const VeslOfflineMocksTrading offline(unreachableConfig());
    const auto first = resttest::await(offline.prepareSecurityDocumentForDownload("SEC-1203"));
    ASSERT_EQ(first.values.size(), 1u);
    EXPECT_LT(first.values[0].progress, 100);
    ASSERT_TRUE(first.values[0].links) << "a document in preparation names a path, so the screen polls";
    EXPECT_NE(first.values[0].links->downloadUrl.href, "/bib/documents/KID-SEC-1203");
    for (int poll = 0; poll < 2; ++poll) {
        const auto ready = resttest::await(offline.prepareSecurityDocumentForDownload("SEC-1203"));
        ASSERT_EQ(ready.values.size(), 1u);
        EXPECT_EQ(ready.values[0].progress, 100);
        ASSERT_TRUE(ready.values[0].links);
        EXPECT_EQ(ready.values[0].links->downloadUrl.href, "/bib/documents/KID-SEC-1203");
    }
    EXPECT_LT(resttest::await(offline.prepareSecurityDocumentForDownload("SEC-1205")).values.at(0).progress,
              100)
        << "another security starts its own preparation";
    const auto general = resttest::await(offline.prepareSecurityDocumentForDownload("SEC-1205/../x"));
    EXPECT_LT(general.values.at(0).progress, 100);
    EXPECT_EQ(resttest::await(offline.prepareSecurityDocumentForDownload("SEC-1205/../x"))
                  .values.at(0)
                  .links->downloadUrl.href,
              "/bib/documents/KID-GENERAL")
        << "an id that names no file of its own gets the shared answer";
    const VeslOfflineMocksTrading another(unreachableConfig());
    EXPECT_LT(resttest::await(another.prepareSecurityDocumentForDownload("SEC-1203")).values.at(0).progress,
              100);
}

TEST(TradingOfflineDemo, TheOtherCallsAnswerTheirFilesAndThePlacesOfTheCurrency) {
    const VeslOfflineMocksTrading offline(unreachableConfig());
    const auto all = resttest::await(offline.tradingPlaces("SEC-1", std::nullopt)).values.at(0).tradingPlaces;
    const auto euro =
        resttest::await(offline.tradingPlaces("SEC-1", std::string("EUR"))).values.at(0).tradingPlaces;
    EXPECT_GT(all.size(), euro.size());
    ASSERT_FALSE(euro.empty());
    for (const auto& place : euro)
        EXPECT_EQ(place.tradingCurrency, "EUR");
    EXPECT_EQ(std::count_if(euro.begin(), euro.end(), [](const TradingPlace& p) { return p.defaultPlace; }),
              1);

    EXPECT_FALSE(resttest::await(offline.rateLimits("SELL")).values.at(0).rateLimits.empty());
    EXPECT_FALSE(resttest::await(offline.stockExchangeOrders()).values.at(0).orders.empty());
    EXPECT_FALSE(resttest::await(offline.cancelStockExchangeOrder("ORD-7001")).values.at(0).state.empty());
    EXPECT_TRUE(resttest::await(offline.requestNewSecurity("CH0012478506")).values.at(0).additionalInfo);
}

// A purchase debits its amount and a sale credits it, whether the order carries its amount or the
// app computes an indicative one: every buy order of the demo shows a negative amount.
TEST(TradingOfflineDemo, EveryBuyOrderDebitsAndEverySaleCreditsItsAmount) {
    const VeslOfflineMocksTrading offline(unreachableConfig());
    const auto orders = resttest::await(offline.stockExchangeOrders()).values.at(0).orders;
    ASSERT_FALSE(orders.empty());
    for (const auto& order : orders) {
        const auto shown = order.tradingAmount && !order.tradingAmount->value.isZero()
                               ? order.tradingAmount->value
                               : StockExchangeOrderDetailsViewModel::indicativeOrderAmount(order).value;
        EXPECT_EQ(shown.sign(), order.orderKind == OrderKind::buy ? -1 : 1) << order.id;
    }
}

// The demo reaches every outcome of a cancellation: cancelled, only passed on to the exchange,
// refused, and an order that cannot be cancelled; a cancelled order then lists as such, in every
// copy of the client, while a refused one stays open.
TEST(TradingOfflineDemo, ACancellationIsAnsweredByTheOrderAndTheListShowsItsOutcome) {
    const GermanAnswers german;
    const VeslOfflineMocksTrading offline(unreachableConfig());
    const auto listed = [](const VeslOfflineMocksTrading& client, const std::string& id) {
        const auto orders = resttest::await(client.stockExchangeOrders()).values.at(0).orders;
        const auto found =
            std::find_if(orders.begin(), orders.end(), [&](const auto& o) { return o.id == id; });
        EXPECT_NE(found, orders.end()) << id;
        return found == orders.end() ? StockExchangeOrder{} : *found;
    };
    EXPECT_EQ(listed(offline, "ORD-7004").cancelable, std::optional<bool>(false));
    for (const char* open : {"ORD-7001", "ORD-7002", "ORD-7003"}) {
        EXPECT_EQ(listed(offline, open).cancelable, std::optional<bool>(true)) << open;
        EXPECT_EQ(listed(offline, open).state, std::optional<std::string>("Offen")) << open;
    }

    const auto cancelled = resttest::await(offline.cancelStockExchangeOrder("ORD-7001"));
    ASSERT_EQ(cancelled.values.size(), 1u);
    EXPECT_EQ(cancelled.values[0].userMessage->id, std::optional<std::int64_t>(1037));
    const auto passedOn = resttest::await(offline.cancelStockExchangeOrder("ORD-7002"));
    ASSERT_EQ(passedOn.values.size(), 1u);
    EXPECT_EQ(passedOn.values[0].userMessage->id, std::optional<std::int64_t>(-1038));
    const auto refused = resttest::await(offline.cancelStockExchangeOrder("ORD-7003"));
    EXPECT_TRUE(refused.values.empty());
    ASSERT_TRUE(refused.error && refused.error->is<APIError>());
    EXPECT_EQ(refused.error->as<APIError>()->status, 409);
    // An id that names no file of its own gets the shared answer, never another path.
    EXPECT_EQ(resttest::await(offline.cancelStockExchangeOrder("../ORD-7003")).values.size(), 1u);

    const VeslOfflineMocksTrading copy = offline;
    EXPECT_EQ(listed(copy, "ORD-7001").state, std::optional<std::string>("Storniert"));
    EXPECT_EQ(listed(copy, "ORD-7001").cancelable, std::optional<bool>(false));
    EXPECT_EQ(listed(copy, "ORD-7002").state, std::optional<std::string>("Stornierung beantragt"));
    EXPECT_EQ(listed(copy, "ORD-7003").cancelable, std::optional<bool>(true));
    EXPECT_EQ(listed(VeslOfflineMocksTrading(unreachableConfig()), "ORD-7001").cancelable,
              std::optional<bool>(true))
        << "another client knows nothing of it";
}

TEST(TradingOfflineDemo, AssetTrendsAnswerTheRequestedPeriodCountedFromItsFirstPoint) {
    const auto all = decoded<PortfolioAssetTrendsResponse>(
        R"({"timeSeries": [{"id": "a", "date": "2024-01-31", "performance": 1, "performanceAbsolute": 100},
                           {"id": "b", "date": "2024-02-29", "performance": 10, "performanceAbsolute": 1100},
                           {"id": "c", "date": "2024-03-31", "performance": -1, "performanceAbsolute": -100},
                           {"id": "d", "date": "2024-04-30", "performance": 32, "performanceAbsolute": 3300}],
            "startDate": "2024-01-31", "sanityValue": "DATA_COMPLETE", "performanceAbsolute": 3300})");
    const auto period = VeslOfflineMocksTrading::trendsFrom(all, tradingtest::at("2024-02-15T00:00:00Z"));
    ASSERT_EQ(period.timeSeries.size(), 3u);
    std::vector<std::string> performances, absolutes;
    for (const auto& point : period.timeSeries) {
        performances.push_back(point.performance.description());
        absolutes.push_back(point.performanceAbsolute.value_or(Decimal()).description());
    }
    EXPECT_EQ(performances, (std::vector<std::string>{"0.00", "-10.00", "20.00"}));
    EXPECT_EQ(absolutes, (std::vector<std::string>{"0", "-1200", "2200"}));
    EXPECT_EQ(period.startDate, tradingtest::at("2024-02-29T00:00:00Z"));
    EXPECT_EQ(
        VeslOfflineMocksTrading::trendsFrom(all, tradingtest::at("2024-01-31T00:00:00Z")).timeSeries.size(),
        4u)
        << "a point on the start date is kept";
    EXPECT_TRUE(
        VeslOfflineMocksTrading::trendsFrom(all, tradingtest::at("2025-01-01T00:00:00Z")).timeSeries.empty());

    ScopedTemporaryDirectory folder("trading-trends");
    std::ofstream(folder.path() / "asset_trends_response.json")
        << R"({"timeSeries": [{"id": "g", "date": "2024-01-31", "performance": 1}], "sanityValue": "DATA_COMPLETE"})";
    std::ofstream(folder.path() / "asset_trends_PF-1_WEEK_response.json")
        << R"({"timeSeries": [{"id": "w", "date": "2024-01-31", "performance": 1}], "sanityValue": "DATA_COMPLETE"})";
    const VeslOfflineMocksTrading offline(unreachableConfig(), Bundle::at(folder.path()));
    const auto from = tradingtest::at("2024-01-01T00:00:00Z");
    using P = AssetTrendsRequest::Periodicity;
    EXPECT_EQ(
        resttest::await(offline.portfolioAssetTrends("PF-1", from, P::week)).values.at(0).timeSeries.at(0).id,
        "w");
    EXPECT_EQ(
        resttest::await(offline.portfolioAssetTrends("PF-1", from, P::day)).values.at(0).timeSeries.at(0).id,
        "g");
    EXPECT_EQ(resttest::await(offline.portfolioAssetTrends("../PF-1", from, P::week))
                  .values.at(0)
                  .timeSeries.at(0)
                  .id,
              "g");
}

TEST(TradingOfflineDemo, APensionFundGoesOnlyIntoThePillarThreeACustodyAccount) {
    const VeslOfflineMocksTrading offline(unreachableConfig());
    const auto found = resttest::await(offline.searchSecurities("Vorsorge 45"));
    ASSERT_EQ(found.values.at(0).results.size(), 1u);
    const auto details = resttest::await(offline.securityDetails(found.values[0].results[0].id)).values.at(0);
    EXPECT_EQ(details.allowedAccountTypes, std::vector<AccountType>{AccountType::retirementCustodyAccount});
    EXPECT_TRUE(details.hasRelevantBibDocument());
}

// The demo customer's accounts as the accounts module's offline answer lists them.
struct OfflineDemoAccount {
    struct Permissions {
        bool stockExchange = false;
        static constexpr auto codingKeys =
            json::keys(json::key("stockExchange", &Permissions::stockExchange));
    };
    std::string id;
    std::string type;
    Permissions permissions;
    static constexpr auto codingKeys =
        json::keys(json::key("id", &OfflineDemoAccount::id), json::key("type", &OfflineDemoAccount::type),
                   json::key("permissions", &OfflineDemoAccount::permissions));
};

struct OfflineDemoAccounts {
    std::vector<OfflineDemoAccount> accounts;
    static constexpr auto codingKeys = json::keys(json::key("accounts", &OfflineDemoAccounts::accounts));
};

TEST(TradingOfflineDemo, TheBestMatchIsACashAccountTheWizardOffersForTheCustodyAccountsOwner) {
    const auto accountsBundle = Bundle::main().bundle("VestrelSDK_VestrelAccounts.bundle");
    ASSERT_TRUE(accountsBundle);
    const auto demo =
        decoded<OfflineDemoAccounts>(accountsBundle->contents("accounts_response", "json").value_or(""));
    std::set<std::string> cashAccounts; // what the wizard lists: plain accounts that may settle orders
    for (const auto& account : demo.accounts)
        if (account.type == "ACCOUNT" && account.permissions.stockExchange)
            cashAccounts.insert(account.id);
    ASSERT_GE(cashAccounts.size(), 2u);

    const VeslOfflineMocksTrading offline(unreachableConfig());
    const auto bestMatch = [&](const std::string& custodyId) {
        const auto answer = resttest::await(offline.bestMatchingAccount({.securityId = "SEC-3157",
                                                                         .tradingCurrency = "CHF",
                                                                         .custodyId = custodyId,
                                                                         .orderKind = OrderKind::buy},
                                                                        true));
        EXPECT_FALSE(answer.error) << custodyId;
        return answer.values.empty() ? std::string() : answer.values[0].accountId;
    };
    const auto first = bestMatch("VST-0835-000100471501");
    const auto second = bestMatch("VST-0835-000100472250");
    EXPECT_EQ(first, "VST-0835-000100471001");
    EXPECT_EQ(second, "VST-0835-000100472201")
        << "each owner's custody account settles on that owner's account";
    EXPECT_EQ(bestMatch("VST-0835-999"), first) << "an unknown custody account gets the first owner's";
    EXPECT_EQ(bestMatch("../x"), first);
    for (const auto& id : {first, second})
        EXPECT_TRUE(cashAccounts.contains(id)) << id << " is no cash account the wizard offers";
}

TEST(TradingOfflineDemo, TheDemoShareTradesOnTwoSwissPlacesAndOneInEuros) {
    const VeslOfflineMocksTrading offline(unreachableConfig());
    const auto places =
        resttest::await(offline.tradingPlaces("SEC-3157", std::nullopt)).values.at(0).tradingPlaces;
    ASSERT_EQ(places.size(), 3u);
    std::map<std::string, std::string> currencies;
    for (const auto& place : places)
        currencies[place.id] = place.tradingCurrency;
    EXPECT_EQ(currencies, (std::map<std::string, std::string>{
                              {"TP-SIX", "CHF"}, {"TP-BXS", "CHF"}, {"TP-XETRA", "EUR"}}));
    EXPECT_TRUE(places.front().defaultPlace && places.front().selectedPlace);
    EXPECT_EQ(places.front().rate, *Decimal::parse("98.42")) << "the price the security's details show";
    EXPECT_EQ(resttest::await(offline.securityDetails("SEC-3157")).values.at(0).preferredCalculationType(),
              CalculationType::QUANTITY)
        << "a share is ordered in units";
    const auto swiss = resttest::await(offline.tradingPlaces("SEC-3157", std::string("CHF"))).values.at(0);
    EXPECT_EQ(swiss.tradingPlaces.size(), 2u);
    EXPECT_GT(
        resttest::await(offline.tradingPlaces("SEC-1201", std::nullopt)).values.at(0).tradingPlaces.size(),
        3u)
        << "other securities keep the shared places";
    const auto market = resttest::await(offline.rateLimits("BUY")).values.at(0).rateLimits;
    ASSERT_GE(market.size(), 2u);
    EXPECT_TRUE(!market[0].rateLimit && !market[0].triggerLimit) << "at market first, the default";
    EXPECT_TRUE(market[1].rateLimit && !market[1].triggerLimit) << "then with a limit";
}

TEST(TradingOfflineDemo, TheDemoContractRequiresTheLegalWarning) {
    const VeslOfflineMocksProfile profile(unreachableConfig());
    const auto contract = resttest::await(profile.getContract());
    ASSERT_EQ(contract.values.size(), 1u);
    EXPECT_TRUE(contract.values[0].profileParameters.fidlegWarningEnabled);
}

CreateTradingOrderRequest offlineDemoOrder(std::string tradingPlaceId, std::string currency) {
    CreateTradingOrderRequest order;
    order.accountId = "VST-0835-000100471001";
    order.calculationType = "QUANTITY";
    order.custodyAccountId = "VST-0835-000100471501";
    order.limitTypeId = "LT-MARKET";
    order.orderKind = "BUY";
    order.securityId = "SEC-3157";
    order.tradingCurrency = std::move(currency);
    order.tradingPlaceId = std::move(tradingPlaceId);
    order.quantityUnits = Decimal(10);
    order.validToDate = tradingtest::at("2027-01-29T00:00:00Z");
    return order;
}

std::vector<std::optional<std::int64_t>> offlineMessageIds(const std::vector<UserMessage>& messages) {
    std::vector<std::optional<std::int64_t>> ids;
    for (const auto& message : messages)
        ids.push_back(message.id);
    return ids;
}

APIError offlineRefusal(const VeslOfflineMocksTrading& offline, const CreateTradingOrderRequest& order) {
    const auto answer = resttest::await(offline.createStockExchangeOrder(order));
    EXPECT_TRUE(answer.values.empty()) << "refused, not created";
    const auto* refusal = answer.error ? answer.error->as<APIError>() : nullptr;
    EXPECT_TRUE(refusal) << (answer.error ? answer.error->description() : "no error");
    return refusal ? *refusal : APIError();
}

TEST(TradingOfflineDemo, AFirstSendingIsRefusedWithWhatTheWizardMustAskByWhatTheOrderCarries) {
    const VeslOfflineMocksTrading offline(unreachableConfig());
    using Ids = std::vector<std::optional<std::int64_t>>;
    struct Case {
        const char* what;
        std::function<void(CreateTradingOrderRequest&)> change;
        Ids shown; // what the wizard shows of the answer
        Ids stockExchangeAspects;
    };
    const std::vector<Case> cases{
        {"10 units: only the confirmations the app gives itself", [](auto&) {}, {}, {}},
        {"100 units", [](auto& o) { o.quantityUnits = Decimal(100); }, {2417}, {31}},
        {"an amount of 50000",
         [](auto& o) {
             o.quantityUnits.reset();
             o.calculationType = "AMOUNT";
             o.quantityAmount = Amount(Decimal(50000), "CHF");
         },
         {2417},
         {31}},
        {"5000 units is still allowed", [](auto& o) { o.quantityUnits = Decimal(5000); }, {2417}, {31}},
        {"5001 units: only the warning, which cannot be accepted",
         [](auto& o) { o.quantityUnits = Decimal(5001); },
         {2420},
         {12, 31}},
        {"a nominal value over 5000",
         [](auto& o) {
             o.quantityUnits.reset();
             o.calculationType = "PERCENT";
             o.quantityPercent = Decimal(10000);
         },
         {2420},
         {12, 31}},
    };
    for (const auto& c : cases) {
        auto order = offlineDemoOrder("TP-SIX", "CHF");
        c.change(order);
        const auto refusal = offlineRefusal(offline, order);
        EXPECT_EQ(refusal.status, 428) << c.what;
        const auto all = tradingOrderErrorMessages(refusal);
        ASSERT_GE(all.size(), 2u) << c.what;
        EXPECT_EQ(all[0].id, 0) << c.what;
        EXPECT_EQ(all[1].id, 1) << c.what;
        EXPECT_EQ(offlineMessageIds(tradingOrderShownMessages(refusal)), c.shown) << c.what;
        Ids aspects;
        for (const auto& message : tradingOrderWrongStockExchangeMessages(refusal))
            aspects.push_back(message.aspectCode);
        EXPECT_EQ(aspects, c.stockExchangeAspects) << c.what;
        EXPECT_TRUE(refusal.customerSegment && refusal.serviceType) << c.what;
        EXPECT_FALSE(tradingOrderCorrection(refusal)) << c.what;
    }
    const auto confirm = tradingOrderShownMessages(offlineRefusal(offline, [] {
        auto o = offlineDemoOrder("TP-SIX", "CHF");
        o.quantityUnits = Decimal(120);
        return o;
    }()));
    ASSERT_EQ(confirm.size(), 1u);
    EXPECT_EQ(confirm[0].level, UserMessage::Level::CONFIRM) << "the switch is offered";
}

TEST(TradingOfflineDemo, TheRefusalCarriesTheOrdersAmountAndItsIndicativeCosts) {
    const VeslOfflineMocksTrading offline(unreachableConfig());
    const auto costsOf = [](const APIError& refusal) {
        std::vector<std::pair<std::string, std::string>> costs;
        for (const auto& info :
             refusal.additionalInfo.value_or(std::vector<MultipleMessagesAdditionalInfo>{}))
            for (const auto& cost : info.transactionCosts.value_or(std::vector<OrderTransactionCost>{}))
                costs.emplace_back(cost.id,
                                   cost.costAmount.value.description() + " " + cost.costAmount.currency);
        return costs;
    };
    using Costs = std::vector<std::pair<std::string, std::string>>;

    // 10 units at market on SIX, at its rate 98.42: the courtage is its minimum.
    const auto market = offlineRefusal(offline, offlineDemoOrder("TP-SIX", "CHF"));
    ASSERT_TRUE(market.amount);
    EXPECT_EQ(market.amount->value, *Decimal::parse("984.20"));
    EXPECT_EQ(market.amount->currency, "CHF");
    EXPECT_EQ(costsOf(market),
              (Costs{{"COURTAGE", "25.00 CHF"}, {"STAMP", "0.74 CHF"}, {"EXCHANGE", "0.95 CHF"}}));

    // 100 units with a limit of 99.50 on Xetra: priced at the limit, in euros.
    auto limited = offlineDemoOrder("TP-XETRA", "EUR");
    limited.limitTypeId = "LT-LIMIT";
    limited.quantityUnits = Decimal(100);
    limited.rateLimit = *Decimal::parse("99.50");
    const auto limit = offlineRefusal(offline, limited);
    ASSERT_TRUE(limit.amount);
    EXPECT_EQ(limit.amount->value, Decimal(9950));
    EXPECT_EQ(limit.amount->currency, "EUR");
    EXPECT_EQ(costsOf(limit),
              (Costs{{"COURTAGE", "49.75 EUR"}, {"STAMP", "7.46 EUR"}, {"EXCHANGE", "0.95 EUR"}}));

    // A nominal value of 2000 at 104.26 % (the shared CHF rate) on a bond.
    auto bond = offlineDemoOrder("TP-SIX", "CHF");
    bond.securityId = "SEC-3200";
    bond.calculationType = "PERCENT";
    bond.quantityUnits.reset();
    bond.quantityPercent = Decimal(2000);
    EXPECT_EQ(offlineRefusal(offline, bond).amount->value, *Decimal::parse("2085.20"));

    // An order on a place the security does not have, without a limit: no price, no costs.
    const auto unknown = offlineRefusal(offline, offlineDemoOrder("TP-NOWHERE", "CHF"));
    EXPECT_EQ(unknown.status, 428);
    EXPECT_FALSE(unknown.amount);
    EXPECT_TRUE(costsOf(unknown).empty());
}

TEST(TradingOfflineDemo, AValidityPastThePlacesLastDayIsCorrectedAndTheCorrectedOrderGoesOn) {
    const VeslOfflineMocksTrading offline(unreachableConfig());
    struct Case {
        const char* place;
        const char* validTo;
        std::optional<std::string> corrected; // none: no 412
    };
    const std::vector<Case> cases{
        {"TP-BXS", "2027-01-29T00:00:00Z", "2027-01-22T00:00:00.000Z"},
        {"TP-BXS", "2027-01-23T00:00:00Z", "2027-01-22T00:00:00.000Z"},
        {"TP-BXS", "2027-01-22T23:59:59Z", std::nullopt},
        {"TP-BXS", "2027-01-22T00:00:00Z", std::nullopt},
        {"TP-SIX", "2027-01-29T00:00:00Z", std::nullopt},
        {"TP-SIX", "2028-01-05T00:00:00Z", "2027-12-30T00:00:00.000Z"},
    };
    for (const auto& c : cases) {
        auto order = offlineDemoOrder(c.place, "CHF");
        order.validToDate = tradingtest::at(c.validTo);
        const auto refusal = offlineRefusal(offline, order);
        const auto correction = tradingOrderCorrection(refusal);
        if (!c.corrected) {
            EXPECT_EQ(refusal.status, 428) << c.place << " " << c.validTo;
            continue;
        }
        EXPECT_EQ(refusal.status, 412) << c.validTo;
        ASSERT_TRUE(correction) << c.validTo;
        EXPECT_EQ(correction->fieldName, "validToDate");
        EXPECT_EQ(correction->correctedValue, *c.corrected);
        EXPECT_TRUE(refusal.detail && !refusal.detail->empty()) << "the wizard shows why";
        // The wizard sends the corrected date next: that one passes.
        const auto date = tradingOrderCorrectedDate(correction->correctedValue);
        ASSERT_TRUE(date) << "the wizard reads the corrected date";
        order.validToDate = *date;
        EXPECT_EQ(offlineRefusal(offline, order).status, 428) << c.validTo;
    }
    auto open = offlineDemoOrder("TP-BXS", "CHF");
    open.validToDate.reset();
    EXPECT_EQ(offlineRefusal(offline, open).status, 428) << "an order without a date has nothing to correct";
}

TEST(TradingOfflineDemo, TheSecondSendingWithTheConfirmationsCreatesTheOrder) {
    // A client with its own bundle keeps the orders it places to itself.
    const VeslOfflineMocksTrading offline(unreachableConfig(), VeslOfflineMocksTrading::tradingBundle());
    auto order = offlineDemoOrder("TP-SIX", "CHF");
    order.quantityUnits = Decimal(6000); // refused without the confirmations, whatever they say
    order.meta = CreateTradingOrderMetaData{tradingOrderConfirmations(), {}};
    const auto created = resttest::await(offline.createStockExchangeOrder(order));
    ASSERT_EQ(created.values.size(), 1u);
    EXPECT_TRUE(created.values[0].id);
    EXPECT_EQ(created.values[0].state, "OPEN");

    auto crypto = offlineDemoOrder("TP-CRYPTO", "USD");
    crypto.securityId = "SEC-3400";
    EXPECT_EQ(resttest::await(offline.createStockExchangeOrder(crypto)).values.size(), 1u)
        << "digital assets are created at the first sending";
    order.meta.reset();
    EXPECT_TRUE(resttest::await(offline.createStockExchangeOrder(order)).error)
        << "without the confirmations the same order is refused";
}

void writeTradingFile(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
    std::ofstream(folder / name) << text;
}

TEST(TradingOfflineDemo, AMissingBundleFileOrUnreadableDocumentFailsOnlyThatCall) {
    ScopedTemporaryDirectory folder("trading-offline");
    writeTradingFile(folder.path(), "download_document_response.txt", "JVBERi0x\nLjcK\n");
    writeTradingFile(folder.path(), "download_document_KID-BAD_response.txt", "JVBERi0x*Ljc=");
    const VeslOfflineMocksTrading partial(unreachableConfig(), Bundle::at(folder.path()));

    const auto bytes = resttest::await(partial.downloadDocument("/bib/documents/KID-UNKNOWN"));
    ASSERT_EQ(bytes.values.size(), 1u) << "line breaks inside the Base64 text are dropped";
    EXPECT_EQ(std::string(bytes.values[0].begin(), bytes.values[0].end()), "%PDF-1.7\n");
    const auto bad = resttest::await(partial.downloadDocument("/bib/documents/KID-BAD"));
    ASSERT_TRUE(bad.error);
    EXPECT_TRUE(bad.error->is<TradingOfflineAnswerUnreadableError>());
    const auto missing = resttest::await(partial.portfolios());
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->as<TradingOfflineAnswerMissingError>()->resource, "portfolios_response.json");

    const VeslOfflineMocksTrading none(unreachableConfig(), std::nullopt);
    const std::vector<std::pair<const char*, std::optional<Error>>> failures{
        {"search", resttest::await(none.searchSecurities("x")).error},
        {"details", resttest::await(none.securityDetails("SEC-1")).error},
        {"prepare", resttest::await(none.prepareSecurityDocumentForDownload("SEC-1")).error},
        {"download", resttest::await(none.downloadDocument("/x")).error},
        {"trends",
         resttest::await(none.portfolioAssetTrends("PF", Date(), AssetTrendsRequest::Periodicity::day))
             .error},
    };
    for (const auto& [call, error] : failures) {
        ASSERT_TRUE(error) << call;
        EXPECT_TRUE(error->is<TradingOfflineAnswerMissingError>()) << call << ": " << error->description();
    }
}

// The offline bank answers in the app's language, as a back-end answers by the request's
// language: the German demo's kinds, states and messages in German, the same answers in English,
// with no German text left in an English answer.
TEST(TradingOfflineDemo, TheAnswersFollowTheAppsLanguage) {
    struct Row {
        const char* locale;
        const char* state;
        const char* kind;
        const char* name;
        const char* cancelled;
    };
    for (const Row& row : {Row{"de_CH", "Offen", "Aktie", "Nestlera Nahrungsmittel AG, Namenaktie",
                               "Ihr Auftrag wurde storniert."},
                           Row{"en_CH", "Open", "Share", "Nestlera Nahrungsmittel AG, registered share",
                               "Your order was cancelled."}}) {
        SCOPED_TRACE(row.locale);
        Locale::setCurrent(Locale(row.locale));
        const VeslOfflineMocksTrading offline(unreachableConfig());
        const auto orders = resttest::await(offline.stockExchangeOrders()).values.at(0).orders;
        const auto open = std::find_if(orders.begin(), orders.end(), [](const auto& o) { return o.id == "ORD-7001"; });
        ASSERT_NE(open, orders.end());
        EXPECT_EQ(open->state, std::optional<std::string>(row.state));
        const auto details = resttest::await(offline.securityDetails("SEC-3157")).values.at(0);
        EXPECT_EQ(details.kind, row.kind);
        EXPECT_EQ(details.description, row.name);
        const auto cancelled = resttest::await(offline.cancelStockExchangeOrder("ORD-7001")).values.at(0);
        ASSERT_TRUE(cancelled.userMessage);
        EXPECT_EQ(cancelled.userMessage->text, std::optional<std::string>(row.cancelled));
    }
    Locale::setCurrent(std::nullopt);

    const auto english = offlineTradingBundle().resourcePath() / "en.lproj";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(english)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ++files;
        for (const char* german : {"\"Aktie\"", "Namenaktie", "Inhaberaktie", "thesaurierend", "Auftrag",
                                   "\"Offen\"", "\"Limitiert\"", "\"Bestens\"", "Durchschnittlich",
                                   "Kryptowährung", "Umsatzabgabe", "Courtage", "\"Kauf\"", "Bestätigung"})
            EXPECT_EQ(text.find(german), std::string::npos) << entry.path().filename() << " holds " << german;
    }
    EXPECT_GT(files, 250u) << "every answer with German texts has its English one";
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

// An order placed in the demo lists first, open, as the bank describes it: the security, place and
// limit type of the demo, its amount debited; in copies of the client too, not in another one.
TEST(TradingOfflineDemo, APlacedOrderListsFirstAsTheBankKeepsIt) {
    const GermanAnswers german;
    const VeslOfflineMocksTrading offline(unreachableConfig(), VeslOfflineMocksTrading::tradingBundle());
    const auto shipped = resttest::await(offline.stockExchangeOrders()).values.at(0).orders;
    auto order = offlineDemoOrder("TP-SIX", "CHF");
    order.meta = CreateTradingOrderMetaData{tradingOrderConfirmations(), {}};
    const auto created = resttest::await(offline.createStockExchangeOrder(order));
    ASSERT_EQ(created.values.size(), 1u);
    ASSERT_TRUE(created.values[0].id);

    const auto copy = offline;
    const auto listed = resttest::await(copy.stockExchangeOrders()).values.at(0).orders;
    ASSERT_EQ(listed.size(), shipped.size() + 1);
    const auto& placed = listed.front();
    EXPECT_EQ(placed.id, *created.values[0].id);
    EXPECT_EQ(placed.securityName, std::optional<std::string>("Nestlera Nahrungsmittel AG, Namenaktie"));
    EXPECT_EQ(placed.orderKind, std::optional(OrderKind::buy));
    EXPECT_EQ(placed.quantity, std::optional(Decimal(10)));
    EXPECT_EQ(placed.custodyAccountId, order.custodyAccountId);
    EXPECT_EQ(placed.cancelable, std::optional(true));
    ASSERT_TRUE(placed.tradingPlace && placed.tradingPlace->name);
    ASSERT_TRUE(placed.limitType && placed.limitType->name) << "the limit type's name from the demo";
    ASSERT_TRUE(placed.tradingAmount);
    EXPECT_LT(placed.tradingAmount->value.sign(), 0) << "a purchase debits its amount";
    EXPECT_EQ(created.values[0].amount, std::optional(Amount(Decimal(0) - placed.tradingAmount->value,
                                                             placed.tradingAmount->currency)));

    const VeslOfflineMocksTrading other(unreachableConfig(), VeslOfflineMocksTrading::tradingBundle());
    EXPECT_EQ(resttest::await(other.stockExchangeOrders()).values.at(0).orders.size(), shipped.size());
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

// A placed order lists as the shipped ones do: its limit type by the bank's code (which its details
// read for the limit rows), its state, business case and client segment in the app's language.
TEST(TradingOfflineDemo, APlacedOrderIsDescribedAsTheShippedOnesAreInTheAppsLanguage) {
    struct Row {
        const char* locale;
        const char* limitTypeId;
        bool rateLimit, triggerLimit;
        const char* code;
        const char* state;
        const char* businessCase;
        const char* segment;
    };
    for (const Row& row : {Row{"de_CH", "LT-STOP-LIMIT", true, true, "STLI", "Offen", "Kauf", "Privatkunde"},
                           Row{"en_CH", "LT-STOP-LIMIT", true, true, "STLI", "Open", "Buy", "Private client"},
                           Row{"en_CH", "LT-LIMIT", true, false, "KURS", "Open", "Buy", "Private client"},
                           Row{"de_CH", "LT-MARKET", false, false, "BEST", "Offen", "Kauf", "Privatkunde"}}) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.limitTypeId);
        Locale::setCurrent(Locale(row.locale));
        const VeslOfflineMocksTrading offline(unreachableConfig(), VeslOfflineMocksTrading::tradingBundle());
        auto order = offlineDemoOrder("TP-SIX", "CHF");
        order.limitTypeId = row.limitTypeId;
        if (row.rateLimit)
            order.rateLimit = *Decimal::parse("97.355");
        if (row.triggerLimit)
            order.triggerLimit = Decimal(97);
        order.meta = CreateTradingOrderMetaData{tradingOrderConfirmations(), {}};
        const auto created = resttest::await(offline.createStockExchangeOrder(order));
        ASSERT_EQ(created.values.size(), 1u);
        const auto placed = resttest::await(offline.stockExchangeOrders()).values.at(0).orders.front();
        EXPECT_EQ(placed.id, created.values[0].id);
        ASSERT_TRUE(placed.limitType);
        EXPECT_EQ(placed.limitType->id, std::optional<std::string>(row.code));
        EXPECT_EQ(placed.limitType->rateLimit, std::optional(row.rateLimit));
        EXPECT_EQ(placed.limitType->triggerLimit, std::optional(row.triggerLimit));
        EXPECT_EQ(placed.state, std::optional<std::string>(row.state));
        EXPECT_EQ(placed.businessCase, std::optional<std::string>(row.businessCase));
        EXPECT_EQ(placed.customerSegment, std::optional<std::string>(row.segment));
    }
    Locale::setCurrent(std::nullopt);
}

} // namespace
} // namespace hvk
