// The position details view model: which restrictions the accounts and the security details
// give, when the crypto terms are asked, what buy and sell do with and without the terms, and the
// position data handed to the order wizard.
#include "Custody/PositionTestSupport.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

namespace hvk::accountstest {
namespace {

using H = PositionModelHarness;

// The flag is read on a model that has just been built, with no load and no scheduler turn, so it
// has to come from the position's own security at construction. The fragment in each call is
// spliced into that security object, and an absent member, true and false are tried in turn.
TEST(PositionDetailsViewModelTest, TradingAllowedOnlyFalseForbidsTrading) {
    EXPECT_FALSE(H(makePosition()).model->tradingNotAllowed.value()) << "absent counts as allowed";
    EXPECT_FALSE(H(makePosition(R"(, "tradingAllowed": true)")).model->tradingNotAllowed.value());
    EXPECT_TRUE(H(makePosition(R"(, "tradingAllowed": false)")).model->tradingNotAllowed.value());
}

TEST(PositionDetailsViewModelTest, CreationLoadsNothingAndAppearanceAsksOnceForTheDetails) {
    H h;
    // The scheduler runs before the counters are read. Without these turns a load that the
    // constructor had merely scheduled would still show zero requests.
    h.settle();
    EXPECT_EQ(h.accountsRequests, 0);
    EXPECT_TRUE(h.detailsRequests.empty());
    h.appear();
    EXPECT_EQ(h.accountsRequests, 1);
    ASSERT_EQ(h.detailsRequests, std::vector<std::string>{"SEC-1"});
    // Both loads have been requested and neither subject has sent anything yet, so the model
    // counts as loading until the answers below arrive.
    EXPECT_TRUE(h.model->isLoading.value());
    H::answer(h.details, securityDetails());
    H::answer(h.accounts, H::Model::AccountList{cashAccount(true)});
    h.settle();
    EXPECT_FALSE(h.model->isLoading.value());
    // The harness calls loadSecurityDetails() on every appearance, so an unchanged request count
    // shows that the model itself skips a load whose answer it already has. The accounts have no
    // such guard and go from 1 to 2.
    h.appear();
    EXPECT_EQ(h.detailsRequests.size(), 1u) << "details that arrived are not asked again";
    EXPECT_EQ(h.accountsRequests, 2) << "the accounts reload on every appearance";
}

TEST(PositionDetailsViewModelTest, TheAccountsDecideTheCashAndCustodyRestrictions) {
    struct Case {
        const char* name;
        H::Model::AccountList accounts;
        bool custodyStockExchange;
        bool noCash;
        bool custody;
    };
    // The third case holds a custody account whose stock exchange flag is true, and cash is still
    // reported missing: the type of the account counts as well as its flag. In the last case the
    // cash account is fine and the restriction comes from the position's own custody account.
    const std::vector<Case> cases{
        {"a cash account with stock exchange", {cashAccount(true)}, true, false, false},
        {"cash accounts without stock exchange", {cashAccount(false), cashAccount(false)}, true, true, false},
        {"only custody accounts", {std::make_shared<const Account>(custodyAccount())}, true, true, false},
        {"a custody account without stock exchange", {cashAccount(true)}, false, false, true},
    };
    for (const auto& c : cases) {
        H h(makePosition(), custodyAccount("CUSTODY_ACCOUNT", c.custodyStockExchange));
        EXPECT_FALSE(h.model->unavailableCashAccountWithStockExchange.value())
            << "nothing before the accounts";
        // The details are requested too but stay unanswered in this test, which shows that these
        // two restrictions need nothing but the accounts.
        h.appear();
        H::answer(h.accounts, c.accounts);
        h.settle();
        EXPECT_EQ(h.model->unavailableCashAccountWithStockExchange.value(), c.noCash) << c.name;
        EXPECT_EQ(h.model->unavailableCashAccountWithStockExchangeFlag, c.noCash) << c.name;
        EXPECT_EQ(h.model->unavailableCustodyAccountStockExchange.value(), c.custody) << c.name;
        EXPECT_EQ(h.model->unavailableCustodyAccountStockExchangeFlag, c.custody) << c.name;
    }
}

TEST(PositionDetailsViewModelTest, FailedAccountsDeriveNoRestrictionAndADismissedBannerKeepsItsCopy) {
    // This custody account has no stock exchange and is known from construction, yet its
    // restriction stays off after the failure. It is derived when accounts arrive, not before and
    // not from an error.
    H failed(makePosition(), custodyAccount("CUSTODY_ACCOUNT", false));
    failed.appear();
    H::fail(failed.accounts, Error(APIError::general()));
    failed.settle();
    EXPECT_FALSE(failed.model->unavailableCashAccountWithStockExchange.value());
    EXPECT_FALSE(failed.model->unavailableCustodyAccountStockExchange.value());

    H h(makePosition(), custodyAccount("CUSTODY_ACCOUNT", false));
    h.appear();
    H::answer(h.accounts, H::Model::AccountList{cashAccount(false)});
    h.settle();
    // Each restriction is held twice: a published value, which the user can switch off, and a
    // plain flag beside it. Writing false here must leave the flag true, so that the restriction
    // still counts after its banner is gone.
    h.model->unavailableCashAccountWithStockExchange = false; // the user dismissed the banner
    h.model->unavailableCustodyAccountStockExchange = false;
    EXPECT_TRUE(h.model->unavailableCashAccountWithStockExchangeFlag);
    EXPECT_TRUE(h.model->unavailableCustodyAccountStockExchangeFlag);
}

TEST(PositionDetailsViewModelTest, RestrictionFlagsMessagesAndTheCombinedBanner) {
    // Nothing is loaded for this model, so the position's own ban is its single restriction. One
    // of three is too few for the combined banner, and the other two messages stay empty.
    H one(makePosition(R"(, "tradingAllowed": false)"));
    EXPECT_FALSE(one.model->showsCombinedRestrictionBanner()) << "one restriction has its own banner";
    const auto messages = one.model->tradingRestrictionMessages();
    EXPECT_EQ(messages[0], L10n::trading_module_trading_is_not_allowed());
    EXPECT_FALSE(messages[1]);
    EXPECT_FALSE(messages[2]);

    H two(makePosition(R"(, "tradingAllowed": false)"));
    two.appear();
    H::answer(two.accounts, H::Model::AccountList{cashAccount(false)});
    two.settle();
    // Flags and messages share one order: slot 0 is the ban on the position, slot 1 the missing
    // cash account. Here both are set, 2 of 3, which is enough for the combined banner.
    EXPECT_EQ(two.model->tradingRestrictionFlags(), (std::array<bool, 3>{true, true, false}));
    EXPECT_TRUE(two.model->showsCombinedRestrictionBanner());
    EXPECT_EQ(two.model->tradingRestrictionMessages()[1],
              L10n::trading_module_securities_no_cash_accounts_info_title());
}

TEST(PositionDetailsViewModelTest, ARetirementCustodyAccountNeedsTheSecurityToAllowIt) {
    struct Case {
        const char* name;
        std::string accountType;
        std::string allowed;
        bool restricted;
    };
    // An empty list of allowed types blocks a retirement account but not an ordinary one, as the
    // first and last cases show. The second and third differ only in whether the retirement type
    // is in the list.
    const std::vector<Case> cases{
        {"retirement, no allowed types", "RETIREMENT_CUSTODY_ACCOUNT", "[]", true},
        {"retirement, allowed", "RETIREMENT_CUSTODY_ACCOUNT",
         R"(["CUSTODY_ACCOUNT", "RETIREMENT_CUSTODY_ACCOUNT"])", false},
        {"retirement, not allowed", "RETIREMENT_CUSTODY_ACCOUNT", R"(["CUSTODY_ACCOUNT"])", true},
        {"an ordinary custody account", "CUSTODY_ACCOUNT", "[]", false},
    };
    for (const auto& c : cases) {
        H h(makePosition(), custodyAccount(c.accountType));
        h.appear();
        // The answer carries no kindId, so no terms check is pending, and the details have
        // arrived. That leaves the account type as the one reason for disabled buttons, which is
        // why both checks below can expect the same value.
        H::answer(h.details, securityDetails("", c.allowed));
        h.settle();
        EXPECT_EQ(h.model->noRetirementCustodyAccountContained.value(), c.restricted) << c.name;
        EXPECT_EQ(h.model->tradingButtonsDisabled(), c.restricted) << c.name;
    }
    // A position can come without a custody account. The model must then treat the trade as an
    // ordinary one and leave the linked account empty instead of reading it from an account that
    // is not there.
    H none(makePosition(), std::nullopt);
    none.appear();
    H::answer(none.details, securityDetails());
    none.settle();
    EXPECT_FALSE(none.model->noRetirementCustodyAccountContained.value()) << "no custody account";
    EXPECT_FALSE(none.model->tradingPositionData().retirementCustodyAccountTrade);
    EXPECT_FALSE(none.model->tradingPositionData().linkedAccountId);
}

// The details' failure is its own error with a retry, not the custody account's restriction.
TEST(PositionDetailsViewModelTest, FailedDetailsAreAnErrorWithARetryAndKeepTradingOff) {
    H h(makePosition(), custodyAccount("RETIREMENT_CUSTODY_ACCOUNT"));
    h.appear();
    // The failure ends the request without a value. The account is a retirement one, for which an
    // empty list of types would mean a restriction, so the check below proves that missing details
    // are not taken for an empty list.
    H::fail(h.details, Error(APIError::timeout()));
    h.settle();
    EXPECT_FALSE(h.model->noRetirementCustodyAccountContained.value());
    ASSERT_TRUE(h.model->securityDetailsAPIError());
    EXPECT_EQ(h.model->securityDetailsAPIError()->status, APIError::timeout().status);
    EXPECT_TRUE(h.model->tradingButtonsDisabled());
    EXPECT_TRUE(h.model->tradingPositionData().allowedAccountTypes.empty());

    // The old subject has already sent its failure and can deliver nothing more. The service
    // returns whatever subject the field holds at the time of the request, so the new one has to
    // be in place before the retry.
    h.details = {};
    h.model->retrySecurityDetails();
    // This is read before the scheduler runs: the retry clears the error in the call itself and
    // does not wait for an answer.
    EXPECT_FALSE(h.model->securityDetailsError->has_value()) << "the banner goes while the retry runs";
    h.settle();
    ASSERT_EQ(h.detailsRequests.size(), 2u);
    // The retirement type has to be in this answer. With the default empty list the retry would
    // succeed and the buttons would still be disabled, now by the account restriction.
    H::answer(h.details, securityDetails("", R"(["RETIREMENT_CUSTODY_ACCOUNT"])"));
    h.settle();
    EXPECT_FALSE(h.model->tradingButtonsDisabled());
    EXPECT_EQ(h.model->tradingPositionData().allowedAccountTypes,
              std::vector<AccountType>{AccountType::retirementCustodyAccount});
}

TEST(PositionDetailsViewModelTest, OnlyCryptoKindsAskForTheTerms) {
    // The values sit on both sides of each bound: 8000 and 8025 do not ask, 8001 and 8024 do, so
    // the range is 8001 to 8024 with both ends included. The ids are strings because they are
    // pasted into the JSON as they are, which turns "null" into a JSON null.
    for (const auto& [kindId, asks] : std::vector<std::pair<std::string, bool>>{
             {"8000", false}, {"8001", true}, {"8024", true}, {"8025", false}, {"null", false}}) {
        H h;
        h.appear();
        H::answer(h.details, securityDetails(R"(, "kindId": )" + kindId));
        // The terms are requested as a consequence of the details arriving, so the scheduler has
        // to deliver the details before the count means anything.
        h.settle();
        EXPECT_EQ(h.termsRequests, asks ? 1 : 0) << kindId;
    }
}

TEST(PositionDetailsViewModelTest, AFailedTermsCheckDisablesTradingUntilItsRetrySucceeds) {
    H h;
    h.appear();
    H::answer(h.details, securityDetails(R"(, "kindId": 8001)"));
    h.settle();
    H::fail(h.terms, Error(APIError::general()));
    h.settle();
    ASSERT_TRUE(h.model->termsRequiredAPIError());
    EXPECT_TRUE(h.model->tradingButtonsDisabled());

    // As with the details, the failed subject is finished and a fresh one must be there before the
    // check is made again.
    h.terms = {};
    h.model->checkCryptoTermsAcceptance();
    EXPECT_FALSE(h.model->termsRequiredError->has_value());
    h.settle();
    // One request came from the arrival of the details and one from the retry.
    EXPECT_EQ(h.termsRequests, 2);
    EXPECT_TRUE(h.model->cryptoTermsAreLoading.value());
    H::answer(h.terms, ContractTermsAcceptanceResponse{std::nullopt, true});
    h.settle();
    // Terms that still have to be accepted do not disable the buttons. A missing answer does; once
    // it is known, the acceptance is asked for when the user taps buy or sell.
    EXPECT_FALSE(h.model->tradingButtonsDisabled());
    EXPECT_TRUE(h.model->cryptoTermsAcceptanceRequired.value());
}

// A tap before the details, or before a crypto asset's terms check, has answered would open the
// order without the terms: the tiles wait for both.
TEST(PositionDetailsViewModelTest, TradingWaitsForTheDetailsAndACryptoAssetsTermsCheck) {
    H plain;
    EXPECT_TRUE(plain.model->tradingButtonsDisabled()) << "no details yet";
    plain.appear();
    H::answer(plain.details, securityDetails());
    plain.settle();
    EXPECT_FALSE(plain.model->tradingButtonsDisabled());

    H crypto;
    crypto.appear();
    // Kind 8010 lies within the range that asks for the terms, so the arrival of the details alone
    // does not enable the buttons as it did for the plain security.
    H::answer(crypto.details, securityDetails(R"(, "kindId": 8010)"));
    crypto.settle();
    EXPECT_TRUE(crypto.model->tradingButtonsDisabled()) << "the terms check is under way";
    H::answer(crypto.terms, ContractTermsAcceptanceResponse{std::nullopt, false});
    crypto.settle();
    EXPECT_FALSE(crypto.model->tradingButtonsDisabled());
}

TEST(PositionDetailsViewModelTest, BuyAndSellOpenTheWizardOrWaitForTheTerms) {
    H plain;
    // The first argument asks for buy and the second for sell. With both false the call opens
    // nothing.
    plain.model->startTrading(false, false, Binding<bool>::variable(true));
    EXPECT_FALSE(plain.model->showTradingBuyOrderView.value());
    EXPECT_FALSE(plain.model->showTradingSellOrderView.value());
    // The details were never loaded for this model, and the wizard opens all the same:
    // startTrading() does not look at tradingButtonsDisabled(). Holding back an early tap is the
    // job of the disabled tiles.
    plain.model->startTrading(false, true, Binding<bool>::variable(true));
    EXPECT_TRUE(plain.model->showTradingSellOrderView.value()) << "no terms needed: the wizard at once";
    EXPECT_TRUE(plain.presented.empty());

    H crypto;
    crypto.appear();
    H::answer(crypto.details, securityDetails(R"(, "kindId": 8003)"));
    crypto.settle();
    H::answer(crypto.terms, ContractTermsAcceptanceResponse{std::nullopt, true});
    crypto.settle();
    auto screenFlag = Binding<bool>::variable(true);
    crypto.model->startTrading(true, false, screenFlag);
    EXPECT_FALSE(crypto.model->showTradingBuyOrderView.value());
    ASSERT_EQ(crypto.presented.size(), 1u);
    EXPECT_EQ(crypto.presented[0].first, DataURL::Trading::cryptoTermsAndConditions());
    // The pointer form of any_cast gives null for any type but exactly Binding<bool>, so a route
    // handed some other payload fails the assertion below instead of throwing.
    auto* handed = std::any_cast<Binding<bool>>(&crypto.presented[0].second);
    ASSERT_TRUE(handed) << "the terms screen gets the screen's flag";
    handed->set(false); // the terms screen after acceptance
    // resumeTrading() is not told which side was asked for. The model has to remember the buy from
    // startTrading() across the visit to the terms screen.
    crypto.model->resumeTrading(screenFlag);
    EXPECT_TRUE(crypto.model->showTradingBuyOrderView.value()) << "accepted terms open the buy wizard";
    EXPECT_FALSE(crypto.model->onAppearNavigationRequired);

    // The flag is cleared by hand so that a second opening would be visible. The first resume used
    // up the waiting order, so resuming again must leave it false.
    crypto.model->showTradingBuyOrderView = false;
    crypto.model->resumeTrading(screenFlag);
    EXPECT_FALSE(crypto.model->showTradingBuyOrderView.value()) << "nothing waits any more";
}

TEST(PositionDetailsViewModelTest, ThePositionDataForTheOrderWizard) {
    auto json = accountJSON({.id = "C-1", .iban = std::nullopt, .type = "RETIREMENT_CUSTODY_ACCOUNT"});
    // The new member goes in just before the closing brace, which is the last character of the
    // JSON, and therefore starts with a comma.
    json.insert(json.size() - 1, R"(, "linkedAccountId": "A-3A")");
    H h(makePosition(R"(, "kindIdOfTheAsset": 2)"), JSONDecoder::shared().decode<Account>(json));
    h.appear();
    H::answer(h.accounts, H::Model::AccountList{cashAccount(true)});
    H::answer(h.details, securityDetails("", R"(["RETIREMENT_CUSTODY_ACCOUNT"])"));
    h.settle();
    const auto data = h.model->tradingPositionData();
    EXPECT_EQ(data.accountId, "C-1");
    EXPECT_EQ(data.securityId, "SEC-1");
    EXPECT_TRUE(data.retirementCustodyAccountTrade);
    // The fixture gives EUR for the position's value and CHF as its investment currency, so this
    // check and the next would both fail if the two were swapped.
    EXPECT_EQ(data.tradingCurrency, "EUR") << "the position value's currency";
    EXPECT_EQ(data.investmentCurrencyId, "CHF");
    // The name is the security's short description. Its long one, "1.25 % Eidgenossenschaft",
    // differs, so the two cannot be confused here.
    EXPECT_EQ(data.positionName, "1.25% Eidg. 2031");
    EXPECT_EQ(data.custodyAccountPositionId, "POS-1");
    EXPECT_EQ(data.linkedAccountId, "A-3A");
    EXPECT_EQ(data.calculationType, CalculationType::QUANTITY);
    EXPECT_EQ(data.kindIdOfTheAsset, 2);
    ASSERT_TRUE(data.accounts);
    EXPECT_EQ(data.accounts->size(), 1u);
    EXPECT_FALSE(data.isSearchAndBuySecurityFlow);
    EXPECT_EQ(data.valorDataProviderUrl, "https://kurse.example/valor/55721903");

    // This model never appeared, so no accounts were requested. The list is an optional to keep
    // "not loaded yet" apart from a loaded list that is empty.
    H bare(makePosition(), std::nullopt);
    EXPECT_FALSE(bare.model->tradingPositionData().accounts) << "absent until the accounts arrive";
}

} // namespace
} // namespace hvk::accountstest
