// The security details view model: the order of its loads, the availability the accounts give for
// the account kinds the security allows, its notices, when buy is possible and where it leads (the
// crypto terms, the wizard for the one tradable custody account, or the picker).
#include "SecurityDetails/SecurityDetailsTestSupport.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

namespace hvk::securitydetailstest {
namespace {

using H = DetailsHarness;
using Accounts = H::Model::AccountList;

// The requests stay open until the test answers them, so the counters show the order of the loads:
// the accounts go out once the details have arrived, and the terms go out then too if the details
// carry a crypto kind.
TEST(SecurityDetailsViewModel,
     EachShowingAsksForTheDetailsThenTheAccountsAndOnlyACryptoAssetAsksForTheTerms) {
    H h;
    h.settle();
    EXPECT_TRUE(h.detailsRequests.empty()) << "creation loads nothing";
    h.appear();
    ASSERT_EQ(h.detailsRequests, std::vector<std::string>{"SEC-1201"});
    EXPECT_EQ(h.accountsRequests, 0) << "the accounts wait for the details";
    EXPECT_TRUE(h.model->isLoading.value());
    H::answer(h.securityDetails, details());
    h.settle();
    EXPECT_EQ(h.accountsRequests, 1);
    EXPECT_EQ(h.termsRequests, 0) << "a share needs no crypto terms";
    EXPECT_EQ(h.model->securityDetailsDescription.value(), std::optional<std::string>("Nestlé N"));
    // The overlay stays while the accounts load: buy must not be open before they are known.
    EXPECT_TRUE(h.model->isLoading.value());
    H::answer(h.accounts, Accounts{cash("A-1"), custody("C-1")});
    h.settle();
    EXPECT_FALSE(h.model->isLoading.value());

    h.appear();
    EXPECT_EQ(h.detailsRequests.size(), 2u) << "every showing asks again, also for the same security";

    // A second harness starts its counters at zero, so the one terms request counted below belongs
    // to the crypto asset.
    H crypto;
    crypto.appear();
    // The second argument is JSON text added to the fields of the default answer, which is why it
    // begins with a comma.
    H::answer(crypto.securityDetails, details("[]", R"(, "kindId": 8001)"));
    crypto.settle();
    EXPECT_EQ(crypto.termsRequests, 1);
    H::answer(crypto.terms, ContractTermsAcceptanceResponse{.acceptanceRequired = false});
    crypto.settle();
    // Until the query answers, the acceptance counts as still required, so false here comes from
    // the answer.
    EXPECT_FALSE(crypto.model->cryptoTermsAcceptanceRequired.value());
}

// Both ends are tested from each side: 8001 and 8024 are crypto kinds, 8000 and 8025 are not, so a
// bound moved by one fails here.
TEST(SecurityDetailsViewModel, TheCryptoKindRangeIsInclusive) {
    for (auto [kind, crypto] : std::vector<std::pair<std::int64_t, bool>>{
             {8000, false}, {8001, true}, {8012, true}, {8024, true}, {8025, false}, {101, false}})
        EXPECT_EQ(H::Model::isCryptoKind(kind), crypto) << kind;
    // A security without a kind id is not a crypto asset.
    EXPECT_FALSE(H::Model::isCryptoKind(std::nullopt));
}

TEST(SecurityDetailsViewModel, TheAllowedAccountKindsDecideWhichAvailabilityFlagsTheAccountsSet) {
    const std::string both = R"(["CUSTODY_ACCOUNT", "RETIREMENT_CUSTODY_ACCOUNT"])";
    struct Case {
        const char* name;
        std::string allowed;
        Accounts accounts;
        // True means that no tradable account of the kind was found, so the row of a customer who
        // holds all three kinds expects three times false.
        bool cash, custody, retirement;
    };
    // An empty list of allowed kinds restricts nothing, so all three kinds are checked. A list
    // with only custody kinds leaves the cash flag alone: with both custody kinds and one
    // retirement account, cash stays false, custody becomes true and retirement false. An account
    // made with false as its second argument is not tradable and counts as not held. Once the list
    // names the cash kind, the general check runs as for an empty list, so the last row sets the
    // retirement flag although its list does not name that kind.
    const std::vector<Case> cases{
        {"no accounts, any kind", "[]", {}, true, true, true},
        {"every kind tradable", "[]", {cash("A"), custody("C"), retirement("R")}, false, false, false},
        {"both custody kinds, only a retirement depot", both, {retirement("R")}, false, true, false},
        {"both custody kinds, neither", both, {cash("A"), custody("C", false)}, false, true, true},
        {"custody only, none tradable", R"(["CUSTODY_ACCOUNT"])", {retirement("R")}, false, true, false},
        {"retirement only, none", R"(["RETIREMENT_CUSTODY_ACCOUNT"])", {custody("C")}, false, false, true},
        {"a cash kind besides: the general check",
         R"(["ACCOUNT", "CUSTODY_ACCOUNT"])",
         {custody("C")},
         true,
         false,
         true},
    };
    for (const auto& c : cases) {
        // Each row needs its own model, because a flag the allowed kinds do not name keeps its
        // value and would carry over from the row before.
        H h;
        // The call covers the showing as well as both answers, the details first and the accounts
        // after them.
        h.load(details(c.allowed), c.accounts);
        EXPECT_EQ(h.model->unavailableCashAccountWithStockExchange.value(), c.cash) << c.name;
        EXPECT_EQ(h.model->unavailableCustodyAccountStockExchange.value(), c.custody) << c.name;
        EXPECT_EQ(h.model->unavailableRetirementAccountStockExchange.value(), c.retirement) << c.name;
    }
}

// A load does not start by clearing the three flags. It writes the ones that the allowed kinds and
// the accounts decide, so a value set earlier can outlast it.
TEST(SecurityDetailsViewModel, AFlagTheAllowedKindsDoNotNameKeepsItsValue) {
    H h;
    h.model->unavailableRetirementAccountStockExchange = true;
    h.model->unavailableCashAccountWithStockExchange = true;
    h.load(details(R"(["CUSTODY_ACCOUNT", "RETIREMENT_CUSTODY_ACCOUNT"])"), Accounts{custody("C")});
    EXPECT_FALSE(h.model->unavailableCustodyAccountStockExchange.value());
    EXPECT_TRUE(h.model->unavailableRetirementAccountStockExchange.value())
        << "not written with a custody account";
    EXPECT_TRUE(h.model->unavailableCashAccountWithStockExchange.value()) << "not named by the case";
}

// The places of the array are fixed: trading not allowed, no cash account, no custody account.
// Both custody kinds share the third place, where the retirement text shows only if the custody
// flag is off.
TEST(SecurityDetailsViewModel, NoticesNameEachReasonAndTheCustodyTextTakesTheThirdPlace) {
    H none;
    none.load(details(), Accounts{});
    const auto messages = none.model->unavailabilityMessages();
    EXPECT_FALSE(messages[0]);
    EXPECT_EQ(messages[1], L10n::trading_module_securities_no_cash_accounts_info_title());
    EXPECT_EQ(messages[2], L10n::trading_module_searched_security_details_no_custody_accounts_info_title());
    // Places are counted, not flags: all three account flags are set here, but custody and
    // retirement fill one place, which makes two reasons.
    EXPECT_TRUE(none.model->hasMultipleUnavailabilityReasons());
    EXPECT_TRUE(none.model->isBuyButtonDisabled());

    H notAllowed;
    notAllowed.load(details("[]", R"(, "tradingAllowed": false)"),
                    Accounts{cash("A"), custody("C"), retirement("R")});
    // The first flag comes from the details alone, so trading stays barred although an account of
    // each kind is held.
    EXPECT_EQ(notAllowed.model->unavailabilityFlags(), (std::array<bool, 3>{true, false, false}));
    EXPECT_FALSE(notAllowed.model->hasMultipleUnavailabilityReasons()) << "one reason has its own banner";
    EXPECT_EQ(notAllowed.model->unavailabilityMessages()[0], L10n::trading_module_trading_is_not_allowed());
    EXPECT_TRUE(notAllowed.model->isBuyButtonDisabled());

    // The ordinary custody account does not help here, because the security allows the retirement
    // kind alone.
    H retirementOnly;
    retirementOnly.load(details(R"(["RETIREMENT_CUSTODY_ACCOUNT"])"), Accounts{cash("A"), custody("C")});
    EXPECT_EQ(retirementOnly.model->unavailabilityMessages()[2],
              L10n::trading_module_searched_security_details_no_retirement_custody_accounts_info_title());
}

TEST(SecurityDetailsViewModel, BuyWaitsForTheDetailsAndLeadsToTheWizardOnlyForASingleTradableCustodyAccount) {
    H h;
    h.appear();
    EXPECT_TRUE(h.model->isBuyButtonDisabled()) << "without the details no order can be opened";
    H::answer(h.securityDetails, details(R"(["RETIREMENT_CUSTODY_ACCOUNT"])"));
    h.settle();
    // Accounts that have not arrived count as none, so the wizard cannot be chosen too early.
    EXPECT_FALSE(h.model->hasSingleTradableCustodyAccount()) << "no accounts yet";
    // Two custody accounts are held, but the allowed kinds leave R-1 as the one candidate, and the
    // order's data must name it and carry the retirement mark.
    H::answer(h.accounts, Accounts{cash("A"), custody("C-1"), retirement("R-1")});
    h.settle();
    EXPECT_FALSE(h.model->isBuyButtonDisabled());
    ASSERT_TRUE(h.model->hasSingleTradableCustodyAccount());
    const auto data = h.model->singleAccountPositionData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->accountId, "R-1");
    EXPECT_TRUE(data->retirementCustodyAccountTrade);
    EXPECT_EQ(data->securityId, "SEC-1201");
    EXPECT_EQ(data->tradingCurrency, std::optional<std::string>("CHF"));
    EXPECT_EQ(data->positionName, std::optional<std::string>("Nestlé N"));
    EXPECT_TRUE(data->isSearchAndBuySecurityFlow);
    EXPECT_EQ(data->valorDataProviderUrl, std::optional<std::string>("https://kurse.example/valor/3886335"));
    // The cash account is held but not filled in as the linked account.
    EXPECT_FALSE(data->linkedAccountId);

    H two;
    two.load(details(R"(["CUSTODY_ACCOUNT"])"), Accounts{cash("A"), custody("C-1"), custody("C-2")});
    EXPECT_FALSE(two.model->hasSingleTradableCustodyAccount());
    EXPECT_FALSE(two.model->singleAccountPositionData());
    // With C-1 and C-2 both possible, the model picks neither: the position data is empty, and the
    // same flag that opens the wizard opens the picker.
    two.model->continueToOrder(two.termsBinding());
    EXPECT_TRUE(two.model->showNextView.value()) << "the picker opens";
    EXPECT_TRUE(two.presented.empty());

    H limited;
    limited.load(details(R"(["CUSTODY_ACCOUNT"])"), Accounts{cash("A"), custody("C-1"), retirement("R-1")});
    EXPECT_TRUE(limited.model->hasSingleTradableCustodyAccount()) << "the retirement depot is not allowed";
}

// The accounts satisfy all the checks here, so it is the failed terms query alone that disables
// buy.
TEST(SecurityDetailsViewModel, AFailedTermsQueryBlocksBuyUntilARetrySucceeds) {
    H h;
    h.load(details("[]", R"(, "kindId": 8003)"), Accounts{cash("A"), custody("C"), retirement("R")});
    ASSERT_EQ(h.termsRequests, 1);
    H::fail(h.terms, Error(APIError::general()));
    h.settle();
    ASSERT_TRUE(h.model->termsRequiredError->has_value());
    EXPECT_TRUE(h.model->termsRequiredAPIError());
    EXPECT_TRUE(h.model->isBuyButtonDisabled());

    // The first stream has ended with its failure, so the retry needs a fresh one, put in place
    // before the request goes out.
    h.terms = {};
    h.model->loadCryptoTermsIfNeeded();
    h.settle();
    EXPECT_EQ(h.termsRequests, 2);
    EXPECT_TRUE(h.model->cryptoTermsAreLoading.value());
    H::answer(h.terms, ContractTermsAcceptanceResponse{.acceptanceRequired = true});
    h.settle();
    EXPECT_FALSE(h.model->termsRequiredError->has_value());
    // Terms that still need acceptance do not disable buy. They change where it leads, while a
    // failed query blocks it.
    EXPECT_FALSE(h.model->isBuyButtonDisabled());
}

TEST(SecurityDetailsViewModel, ACryptoPurchaseOpensTheTermsAndContinuesOnceTheyAreAccepted) {
    H h;
    h.load(details("[]", R"(, "kindId": 8001)"), Accounts{cash("A"), custody("C-1")});
    // The terms query has not answered: the screen's flag still says required.
    ASSERT_TRUE(h.model->isCryptoTermsAcceptancePending());
    EXPECT_TRUE(h.model->hasSingleTradableCustodyAccount());
    h.model->continueToOrder(h.termsBinding());
    ASSERT_EQ(h.presented.size(), 1u);
    EXPECT_EQ(h.presented[0].first, DataURL::Trading::cryptoTermsAndConditions());
    // The pointer form of any_cast gives null unless the stored type is exactly this one, so the
    // assertion must come before the binding is used.
    auto* binding = std::any_cast<Binding<bool>>(&h.presented[0].second);
    ASSERT_TRUE(binding) << "the terms screen gets the screen's flag";
    // The purchase is held back, not dropped: the model remembers that it has to go on after the
    // terms.
    EXPECT_FALSE(h.model->showNextView.value());

    // The terms screen stores the acceptance and clears the flag; the screen's change handler runs.
    binding->set(false);
    // With a purchase waiting and the flag cleared, this call continues to the order and does not
    // load the details again.
    h.model->handleAppear(h.termsBinding());
    h.settle();
    EXPECT_TRUE(h.model->showNextView.value()) << "the purchase goes on";
    EXPECT_EQ(h.presented.size(), 1u);
    // The mark is used up by continuing, so a later showing does not open the order by itself.
    EXPECT_FALSE(h.model->onAppearNavigationRequired);
    EXPECT_EQ(h.detailsRequests.size(), 1u) << "continuing is not a new showing";
}

TEST(SecurityDetailsViewModel, ClosingTheTermsWithoutAcceptingOpensThemAgainOnTheNextTry) {
    H h;
    h.load(details("[]", R"(, "kindId": 8010)"), Accounts{cash("A"), custody("C-1"), custody("C-2")});
    H::answer(h.terms, ContractTermsAcceptanceResponse{.acceptanceRequired = true});
    h.settle();
    h.model->continueToOrder(h.termsBinding());
    // The purchase is still waiting and the flag still says required, so the showing itself
    // presents the terms a second time.
    h.model->handleAppear(h.termsBinding()); // the screen shows again, flag unchanged
    EXPECT_EQ(h.presented.size(), 2u);
    EXPECT_FALSE(h.model->showNextView.value());
}

TEST(SecurityDetailsViewModel, AFailedDetailsCallAsksForNothingElseAndAFailedAccountsCallLeadsToThePicker) {
    H h;
    h.appear();
    H::fail(h.securityDetails, Error(APIError::general()));
    h.settle();
    EXPECT_TRUE(h.model->searchSecurityProvider->error->has_value());
    // The accounts request depends on a details answer, so a failure ends the chain here.
    EXPECT_EQ(h.accountsRequests, 0);
    EXPECT_FALSE(h.model->securityDetails->has_value());

    H accountsFail;
    accountsFail.appear();
    H::answer(accountsFail.securityDetails, details());
    accountsFail.settle();
    H::fail(accountsFail.accounts, Error(APIError::general()));
    accountsFail.settle();
    EXPECT_FALSE(accountsFail.model->accounts->has_value());
    EXPECT_FALSE(accountsFail.model->hasSingleTradableCustodyAccount());
    // A failed accounts call sets none of the unavailability flags, so buy stays open. With no
    // single account known, it takes the picker's way, as with two accounts.
    EXPECT_FALSE(accountsFail.model->isBuyButtonDisabled());
    // The loading flag must drop after a failure too, or the overlay would stay.
    EXPECT_FALSE(accountsFail.model->isLoading.value());
}

} // namespace
} // namespace hvk::securitydetailstest
