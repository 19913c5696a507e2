/*
 * Pins the text of the route constants in `DataURL` and the way ids and names are encoded into the
 * routes that take one. The constants are read through accessors that return references, and the
 * tests compare addresses as well as texts, since each accessor must give the same object at every
 * read. The remaining tests check how a route splits into host, path and query, which is what
 * modules compare.
 */
#include "VestrelCore/App/DataURL.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

namespace hvk {
namespace {

TEST(DataURLTest, EveryConstantIsItsRouteText) {
    // The order matters as well as the content: row i is compared with entry i of
    // `dataURLCatalogue`. A new constant needs a row at the same position in both, and the counts
    // of 75 below have to follow.
    const std::pair<const URL& (*)(), const char*> expected[] = {
        {&DataURL::Accounts::data, "//accounts/data"},
        {&DataURL::Accounts::detailData, "//accounts/detailData"},
        {&DataURL::Accounts::accountsResponseData, "//accounts/accountsResponseData"},
        {&DataURL::Accounts::contovistaData, "//accounts/contovistaData"},
        {&DataURL::Accounts::positionsCountData, "//accounts/positionsCountData"},
        {&DataURL::Accounts::slider, "//accounts/slider"},
        {&DataURL::Accounts::edit, "//accounts/edit"},
        {&DataURL::Accounts::currencyAccounts, "//accounts/currencyAccounts"},
        {&DataURL::Accounts::retirementLimits, "//accounts/retirementLimits"},
        {&DataURL::Accounts::transactionDetails, "//accounts/transactionDetails"},
        {&DataURL::Contovista::leftToSpend, "//leftToSpend"},
        {&DataURL::Contovista::insights, "//insights"},
        {&DataURL::Contovista::configuration, "//contovista-configuration"},
        {&DataURL::Contovista::multiBanking, "//multi-banking"},
        {&DataURL::Contovista::analytics, "//analytics"},
        {&DataURL::Contovista::transactions, "//transactions"},
        {&DataURL::logout, "//authentication/logout?startAction=true"},
        {&DataURL::phoneNumberSelection, "//authentication/phoneNumberSelection"},
        {&DataURL::otpEntry, "//authentication/otpEntry"},
        {&DataURL::addContract, "//contract-management/add-contract"},
        {&DataURL::switchContractRequired, "//contract-management/switch-contract-required"},
        {&DataURL::Cards::allCards, "//cards/data?cardsState=ALL"},
        {&DataURL::Cards::activeCards, "//cards/data?cardsState=ACTIVE"},
        {&DataURL::Cards::inactiveCards, "//cards/data?cardsState=INACTIVE"},
        {&DataURL::Cards::unblocking, "//cards/unblocking"},
        {&DataURL::Cards::blocking, "//cards/blocking"},
        {&DataURL::Cards::replacement, "//cards/replacement"},
        {&DataURL::Cards::pinOrder, "//cards/pinOrder"},
        {&DataURL::Trading::main, "//trading"},
        {&DataURL::Trading::securityDocument, "//trading/securityDocument"},
        {&DataURL::Trading::searchAndBuy, "//trading/searchAndBuy"},
        {&DataURL::Trading::sell, "//trading/sell"},
        {&DataURL::Trading::stockExchangeOrders, "//trading/stockExchangeOrders"},
        {&DataURL::Trading::marketInformation, "//trading/marketInformation"},
        {&DataURL::Trading::buyOrder, "//trading/buyOrder"},
        {&DataURL::Trading::sellOrder, "//trading/sellOrder"},
        {&DataURL::Trading::tradingOrderSummary, "//trading/tradingOrderSummary"},
        {&DataURL::Trading::tradingOrderInfo, "//trading/tradingOrderInfo"},
        {&DataURL::Trading::stockExchangeOrdersData, "//trading/stockExchangeOrdersData"},
        {&DataURL::Trading::stockExchangeOrderDetails, "//trading/stockExchangeOrderDetails"},
        {&DataURL::Trading::securityDetails, "//trading/securityDetails"},
        {&DataURL::Trading::portfolioPerformance, "//trading/portfolioPerformance"},
        {&DataURL::Trading::portfolioPerformanceDetails, "//trading/portfolioPerformanceDetails"},
        {&DataURL::Trading::infoPortfolioPerformance, "//trading/infoPortfolioPerformance"},
        {&DataURL::Trading::infoUnrealizedSuccess, "//trading/infoUnrealizedSuccess"},
        {&DataURL::Trading::infoUnrealizedPricePeriodical, "//trading/infoUnrealizedPricePeriodical"},
        {&DataURL::Trading::stockMarketInformation, "//trading/stockMarketInformation"},
        {&DataURL::Trading::aboutCrypto, "//trading/aboutCrypto"},
        {&DataURL::Trading::cryptoTermsAndConditions, "//trading/cryptoTermsAndConditions"},
        {&DataURL::Trading::orderSecurity, "//trading/orderSecurity"},
        {&DataURL::Trading::orderSecuritySummary, "//trading/orderSecuritySummary"},
        {&DataURL::Trading::crypto, "//trading/crypto"},
        {&DataURL::EBill::id, "//ebill/id"},
        {&DataURL::EBill::menuItem, "//ebill/menu-item"},
        {&DataURL::EBill::main, "//ebill"},
        {&DataURL::Documents::eDocumentsForAccount, "//e-documents/eDocumentsForAccount"},
        {&DataURL::Documents::eDocumentsForSearch, "//e-documents/eDocumentsForSearch"},
        {&DataURL::Documents::documentDeliverySettings, "//e-documents/documentDeliverySettings"},
        {&DataURL::Payment::paymentDetails, "//payments/paymentDetails"},
        {&DataURL::Payment::pending, "//payments/pending"},
        {&DataURL::Payment::standingOrders, "//payments/standingOrders"},
        {&DataURL::Payment::cancelled, "//payments/cancelled"},
        {&DataURL::Payment::sign, "//payments/sign"},
        {&DataURL::Payment::approve, "//payments/approve"},
        {&DataURL::Payment::informationView, "//payments/informationView"},
        {&DataURL::Payment::zarnTransfer, "//payments/zarnTransfer"},
        {&DataURL::Payment::cancelPaymentOrder, "//payments/cancelPaymentOrder"},
        {&DataURL::Payment::paymentCancellationConfirmation, "//payments/paymentCancellationConfirmation"},
        {&DataURL::MasterDataMutation::personalDetails, "//mdm/personalDetails"},
        {&DataURL::MasterDataMutation::changeContactDetails, "//mdm/changeContactDetails"},
        {&DataURL::MasterDataMutation::changeContactDetailsSummary, "//mdm/changeContactDetailsSummary"},
        {&DataURL::MasterDataMutation::changeAddress, "//mdm/changeAddress"},
        {&DataURL::MasterDataMutation::changeAddressSummary, "//mdm/changeAddressSummary"},
        {&DataURL::Zarn::main, "//zarn"},
        {&DataURL::Zarn::pillar3a, "//zarn/pillar3a"},
    };
    // Both counts are asserted before the loop, because it indexes the catalogue by the rows of
    // this table and a shorter catalogue would be read past its end.
    ASSERT_EQ(std::size(expected), 75u);
    ASSERT_EQ(dataURLCatalogue().size(), 75u);
    std::set<std::string> distinct;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& [read, text] = expected[i];
        EXPECT_EQ(read().absoluteString(), text);
        EXPECT_EQ(dataURLCatalogue()[i].first, text);
        // Equal text is not enough here: the catalogue has to lead to the very object that the
        // accessor returns, not to a copy with the same text.
        EXPECT_EQ(&dataURLCatalogue()[i].second(), &read()) << text;
        distinct.insert(text);
    }
    // Finds a route text entered twice: one repeated row would leave 74 entries in the set. The
    // three card lists stay distinct only through their query, as they share the host `cards` and
    // the path `/data`.
    EXPECT_EQ(distinct.size(), 75u);
}

// The parts are compared exactly as the URL gives them, so a module must match the same spelling,
// including the slash at the start of a path.
TEST(DataURLTest, HostPathAndQueryAreSplitAsTheModulesCompareThem) {
    struct Case {
        const URL& url;
        const char* host;
        const char* path;
        std::optional<std::string> query;
    };
    // `//authentication/logout?startAction=true` splits into the host `authentication`, the path
    // `/logout` and the query `startAction=true` without its question mark. A route with a host
    // alone has an empty path, not a slash, and no query rather than an empty one. The host keeps
    // its capitals, as `leftToSpend` shows.
    const Case cases[] = {
        {DataURL::Trading::main(), "trading", "", std::nullopt},
        {DataURL::logout(), "authentication", "/logout", "startAction=true"},
        {DataURL::Contovista::leftToSpend(), "leftToSpend", "", std::nullopt},
        {DataURL::Cards::inactiveCards(), "cards", "/data", "cardsState=INACTIVE"},
        {DataURL::EBill::menuItem(), "ebill", "/menu-item", std::nullopt},
        {DataURL::Zarn::pillar3a(), "zarn", "/pillar3a", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.url.host(), c.host) << c.url.absoluteString();
        EXPECT_EQ(c.url.path(), c.path) << c.url.absoluteString();
        EXPECT_EQ(c.url.query(), c.query) << c.url.absoluteString();
        // An internal route is recognised by having no scheme; the two leading slashes are what
        // makes the first word a host.
        EXPECT_FALSE(c.url.scheme()) << c.url.absoluteString();
    }
}

// Equal addresses mean that both threads were given one object, and the text check shows that it
// was completely built when they got it.
TEST(DataURLTest, ConcurrentFirstReadsBuildOneValue) {
    const URL* first = nullptr;
    const URL* second = nullptr;
    // Each thread writes a pointer of its own, so the two do not race with each other. The joins
    // make both results visible to the comparison.
    std::thread a([&] { first = &DataURL::Payment::pending(); });
    std::thread b([&] { second = &DataURL::Payment::pending(); });
    a.join();
    b.join();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->absoluteString(), "//payments/pending");
}

// An id can hold any text, so it has to stay inside the single value of `id` and must not add a
// parameter, start a fragment or cut the route short.
TEST(DataURLTest, IdsAreQueryValuesAndNeverBreakTheRoute) {
    struct Case {
        const char* id;
        const char* card;
        const char* contract;
    };
    // In `1&admin=true` the `&` becomes `%26` and the `=` becomes `%3D`, so no second parameter
    // `admin` arises. The `#` becomes `%23`, as it would otherwise begin a fragment. A letter
    // outside ASCII is encoded byte by byte, here as `%C3%A4`. The last id is a lone lead byte and
    // thus no valid UTF-8; it gives an empty value, the same route as an empty id.
    const Case cases[] = {
        {"123", "//cards/detail?id=123", "//contract-management/switch-contract?id=123"},
        {"", "//cards/detail?id=", "//contract-management/switch-contract?id="},
        {"7", "//cards/detail?id=7", "//contract-management/switch-contract?id=7"},
        {"a b", "//cards/detail?id=a%20b", "//contract-management/switch-contract?id=a%20b"},
        {"x#y", "//cards/detail?id=x%23y", "//contract-management/switch-contract?id=x%23y"},
        {"1&admin=true", "//cards/detail?id=1%26admin%3Dtrue",
         "//contract-management/switch-contract?id=1%26admin%3Dtrue"},
        {"K\xC3\xA4rtli", "//cards/detail?id=K%C3%A4rtli",
         "//contract-management/switch-contract?id=K%C3%A4rtli"},
        {"\xC3", "//cards/detail?id=", "//contract-management/switch-contract?id="},
    };
    for (const auto& c : cases) {
        // Both builders run over the same ids, so the route of a card and that of a contract
        // cannot come to differ in their encoding.
        EXPECT_EQ(DataURL::Cards::detail(c.id).absoluteString(), c.card) << c.id;
        EXPECT_EQ(DataURL::switchContract(c.id).absoluteString(), c.contract) << c.id;
    }
    // The query is returned still encoded. Whoever reads the id from it has to split at `&` and
    // `=` first and decode afterwards, or the encoded characters would act as separators after
    // all.
    EXPECT_EQ(DataURL::Cards::detail("1&admin=true").query(), "id=1%26admin%3Dtrue");
}

TEST(DataURLTest, TheBannerCarriesTheNameAndWebPagesAreAnalyticsThenTransactions) {
    auto banner = DataURL::contractBanner("Private");
    EXPECT_EQ(banner.host(), "contract-management");
    EXPECT_EQ(banner.path(), "/banner");
    EXPECT_EQ(banner.query(), "contractName=Private");
    // A space becomes `%20` and not a plus sign, and the `&` of the name is encoded, so the whole
    // name remains one value.
    EXPECT_EQ(DataURL::contractBanner("Gold & Co").query(), "contractName=Gold%20%26%20Co");

    // The order is part of the contract, since callers get a plain list without names. The size is
    // asserted before the two entries are read by index.
    auto pages = DataURL::Contovista::webPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].absoluteString(), "//analytics");
    EXPECT_EQ(pages[1].absoluteString(), "//transactions");
}

} // namespace
} // namespace hvk
