/*
 * Drives the wizard's view model without a screen: a harness with hand-answered loaders feeds it
 * accounts, best match, places and limits, and the tests read the published state and the recorded
 * requests. Some effects run inside an assignment or call, while loader answers and navigation
 * need turns of the harness's scheduler. A check placed before settle() or advance() therefore
 * pins what happens at once, and one placed after it pins what may come later. Order tests start
 * from a complete order, validate it, then answer or fail the request and follow the error state
 * and the navigation flags.
 */
#include "TradingWizard/TradingWizardTestSupport.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace wizardtest;

// Accounts arrive -> custody account (reaction) -> cash account selection -> best match request;
// its answer selects the cash account one turn later (reaction) -> the validate rule re-runs.
TEST(TradingWizardViewModel, AccountsCascadeIntoBestMatchAndCashAccount) {
    WizardHarness h;
    auto& m = *h.model;
    EXPECT_TRUE(m.disableValidateButton.value());
    // CASH-3 is the one account given false for trading, so it drops out of the lists: two custody
    // accounts, two cash accounts, and 2 + 2 = 4 trading accounts out of the five.
    h.accounts.answer({wizardAccount("CUST-1", AccountType::custodyAccount),
                       wizardAccount("CUST-2", AccountType::retirementCustodyAccount),
                       wizardAccount("CASH-1", AccountType::account),
                       wizardAccount("CASH-2", AccountType::account),
                       wizardAccount("CASH-3", AccountType::account, false)});
    h.settle();
    ASSERT_TRUE(m.custodyAccount.value());
    EXPECT_EQ((*m.custodyAccount.value())->id(), "CUST-1");
    EXPECT_EQ(m.custodyAccounts->size(), 2u);
    EXPECT_EQ(m.debitCashAccounts->size(), 2u);
    EXPECT_EQ(m.tradingAccounts.size(), 4u);
    // One answer of accounts must lead to exactly one request. A second entry here would mean that
    // the cascade ran twice.
    ASSERT_EQ(h.bestMatchInputs.size(), 1u);
    EXPECT_EQ(h.bestMatchInputs[0].first.custodyId, "CUST-1");
    EXPECT_EQ(h.bestMatchInputs[0].first.tradingCurrency, "CHF");
    EXPECT_EQ(h.bestMatchInputs[0].second, false);

    // The provider publishes the answer; the wizard takes it up only on a later turn.
    m.bestMatchProvider->output = std::optional(BestMatchingAccountResponse{"CASH-2"});
    EXPECT_FALSE(m.selectedDebitCashAccount.value()) << "the answer is applied on a later turn";
    h.settle();
    ASSERT_TRUE(m.selectedDebitCashAccount.value());
    EXPECT_EQ((*m.selectedDebitCashAccount.value())->id(), "CASH-2");
    EXPECT_FALSE(m.debitCashAccountNotSelected.value());
    EXPECT_TRUE(m.custodyAccountPickerEnabled());
}

TEST(TradingWizardViewModel, BestMatchOutsideTheCashAccountsClearsTheChoice) {
    WizardHarness h;
    h.answerPlainAccounts();
    // This first answer gives the test a selected cash account, so that the later empty selection
    // is a real change and not the initial state.
    h.answerBestMatch("CASH-1");
    ASSERT_TRUE(h.model->selectedDebitCashAccount.value());
    // Assigning the value already held still runs the reaction, which asks for a best match again.
    // Without that new request the second answer below would have nothing to answer.
    h.model->custodyAccount = h.model->custodyAccount.value();
    h.settle();
    h.answerBestMatch("UNKNOWN");
    EXPECT_FALSE(h.model->selectedDebitCashAccount.value());
    EXPECT_FALSE(h.model->debitCashAccountNotSelected.value()) << "an absent choice does not set it again";
}

// A reaction runs on every assignment, also of the value already held; subscribers of the
// property see the new value before it runs.
TEST(TradingWizardViewModel, EqualAssignmentRerunsTheReactionAfterSubscribersSawIt) {
    WizardHarness h;
    h.answerPlainAccounts();
    auto& m = *h.model;
    ASSERT_EQ(h.bestMatchInputs.size(), 1u);
    int bestMatchAsks = 0;
    // dropFirst skips the value that is delivered on subscribing, so the counter starts at 0 and
    // counts just the assignments made after this point.
    auto asks =
        m.bestMatchProvider->input.publisher().dropFirst().sink([&](const auto&) { ++bestMatchAsks; });
    // Each entry is the number of asks at the moment the subscriber was called. A single 0 shows
    // that it ran once and before the reaction raised the count to 1; the opposite order would
    // record a 1.
    std::vector<int> asksSeenBySubscriber;
    auto subscription = m.custodyAccount.publisher().dropFirst().sink(
        [&](const auto&) { asksSeenBySubscriber.push_back(bestMatchAsks); });
    m.custodyAccount = m.custodyAccount.value();
    EXPECT_EQ(asksSeenBySubscriber, std::vector<int>{0});
    // The provider's input is already set when the assignment returns. The request made from it is
    // recorded only after settle(), which is why the two counts are checked at different points.
    EXPECT_EQ(bestMatchAsks, 1);
    h.settle();
    EXPECT_EQ(h.bestMatchInputs.size(), 2u);

    // The same for the cash account: choosing it again after a best-match clear is noticed.
    const auto cash = m.debitCashAccounts.value().front();
    m.selectedDebitCashAccount = std::optional(cash);
    EXPECT_FALSE(m.debitCashAccountNotSelected.value());
}

TEST(TradingWizardViewModel, RetirementCustodyAccountUsesItsLinkedCashAccount) {
    // One row per state of the linked account. The linked account is taken when its id is present
    // and it allows trading; if either is missing, the wizard falls back to asking for a best
    // match.
    struct Case {
        const char* name;
        std::vector<AccountType> allowed;
        std::optional<std::string> linked;
        bool linkedAllowsTrading;
        // The expected outcome: true means that the linked account is selected, the account picker
        // is locked and no best match is requested.
        bool fixed;
    };
    const Case cases[] = {
        {"linked pillar account", {}, "PILLAR-1", true, true},
        {"only retirement allowed", {AccountType::retirementCustodyAccount}, "PILLAR-1", true, true},
        {"no linked account", {}, std::nullopt, true, false},
        {"linked account without trading", {}, "PILLAR-1", false, false},
    };
    for (const auto& c : cases) {
        // A new harness for each row keeps recorded requests and selections of one case out of the
        // next.
        WizardHarness h(OrderKind::sell, wizardPosition(c.allowed));
        h.answerAccounts({wizardAccount("CUST-1", AccountType::retirementCustodyAccount, true, c.linked),
                          wizardAccount("PILLAR-1", AccountType::pensionPlanSummary, c.linkedAllowsTrading),
                          wizardAccount("CASH-1", AccountType::account)});
        auto& m = *h.model;
        EXPECT_EQ(m.accountPickerDisabled.value(), c.fixed) << c.name;
        // Checked for all four rows: a missing linked account, or one without trading, does not
        // raise this flag by itself.
        EXPECT_FALSE(m.noLinkedRetirementCashAccountAvailable.value()) << c.name;
        if (c.fixed) {
            ASSERT_TRUE(m.selectedDebitCashAccount.value()) << c.name;
            EXPECT_EQ((*m.selectedDebitCashAccount.value())->id(), "PILLAR-1") << c.name;
            // With the linked account fixed there is nothing to match, so an entry here would mean
            // a needless request whose answer could replace PILLAR-1.
            EXPECT_TRUE(h.bestMatchInputs.empty()) << c.name;
            EXPECT_FALSE(m.custodyAccountPickerEnabled()) << c.name;
        } else {
            EXPECT_EQ(h.bestMatchInputs.size(), 1u) << c.name;
        }
    }
}

TEST(TradingWizardViewModel, PositionLimitedToCustodyAccountsAsksTheBestMatchWithoutAnAccount) {
    // The position names the custody account GONE, which is not among the answered accounts, so no
    // custody account gets selected. The request must then carry the position's own id.
    WizardHarness h(OrderKind::buy,
                    wizardPosition({AccountType::custodyAccount}, CalculationType::QUANTITY, "GONE"));
    h.answerPlainAccounts();
    EXPECT_FALSE(h.model->custodyAccount.value());
    ASSERT_EQ(h.bestMatchInputs.size(), 1u);
    EXPECT_EQ(h.bestMatchInputs[0].first.custodyId, "GONE");

    // The same unknown account, but with an empty list of allowed types. Here no request goes out,
    // which shows that the fallback depends on the limitation to custody accounts and not just on
    // the account being absent.
    WizardHarness none(OrderKind::buy, wizardPosition({}, CalculationType::QUANTITY, "GONE"));
    none.answerPlainAccounts();
    EXPECT_TRUE(none.bestMatchInputs.empty());
    EXPECT_TRUE(none.model->validateButtonDisabled());
}

TEST(TradingWizardViewModel, OnlyACustomersTradingPlaceChoiceAsksTheBestMatchAgain) {
    WizardHarness h;
    h.answerPlainAccounts();
    h.answerBestMatch("CASH-1");
    h.answerPlacesAndLimits();
    // A place is selected here although the test chose none, so the count below proves that the
    // default selection leaves the best match alone.
    ASSERT_TRUE(h.orderDetails().selectedTradingPlace.value());
    EXPECT_EQ(h.bestMatchInputs.size(), 1u) << "the default place is not the customer's choice";

    // An assignment from outside stands for the customer's choice. The new request takes its
    // currency from the place, EUR, and keeps the custody account CUST-1.
    h.orderDetails().selectedTradingPlace = std::optional(wizardPlace("XETR", false, "EUR"));
    h.settle();
    ASSERT_EQ(h.bestMatchInputs.size(), 2u);
    EXPECT_EQ(h.bestMatchInputs[1].first.tradingCurrency, "EUR");
    EXPECT_EQ(h.bestMatchInputs[1].first.custodyId, "CUST-1");
    // This flag was false for the request made by the accounts cascade and is true for the one
    // made by the choice of a place.
    EXPECT_EQ(h.bestMatchInputs[1].second, true);
    EXPECT_EQ(h.model->currentPrice().currency, "EUR");
}

// Loading covers both groups: the overlay stays while the second group still loads.
TEST(TradingWizardViewModel, LoadingStaysWhileAnyLoaderRuns) {
    WizardHarness h;
    auto& m = *h.model;
    EXPECT_TRUE(m.isLoading.value());
    h.answerPlainAccounts();
    h.answerBestMatch("CASH-1");
    // Only the places are answered, so the second group still has a loader running when the first
    // group is done.
    h.places.answer(TradingPlaceResponse{{wizardPlace("XSWX", true)}});
    h.settle();
    EXPECT_FALSE(m.firstCombinedLoading());
    EXPECT_TRUE(m.secondCombinedLoading());
    EXPECT_TRUE(m.isLoading.value());
}

// Fault guarded: whichever banner changed last used to decide, so an invalid trigger limit checked
// before a valid rate limit slipped through.
TEST(TradingWizardViewModel, AnyLimitBannerMarksTheLimitsInvalid) {
    WizardHarness h;
    // The order is complete first, so that the limit banners are the only reason for the button to
    // be disabled below.
    h.prepareCompleteOrder();
    auto& d = h.orderDetails();
    auto& m = *h.model;
    d.selectedRateLimit = std::optional(RateLimit{"STOP", "Stop limit", true, true});
    d.showInvalidTriggerLimitBanner = true;
    d.showInvalidRateLimitBanner = false;
    EXPECT_TRUE(m.invalidLimitInputError.value());
    EXPECT_TRUE(m.disableValidateButton.value());
    d.showInvalidTriggerLimitBanner = false;
    EXPECT_FALSE(m.invalidLimitInputError.value());

    // An invalid limit does not count for a limit type that takes none.
    d.selectedRateLimit = std::optional(RateLimit{"MARKET", "Market", false, false});
    d.showInvalidLimitsBanner = true;
    // The banner still counts as an input error, yet the button is open: the rule also looks at
    // whether the selected limit type takes a limit at all.
    EXPECT_TRUE(m.invalidLimitInputError.value());
    EXPECT_FALSE(m.disableValidateButton.value());
}

TEST(TradingWizardViewModel, AcceptingWarningsOverridesTheRuleUntilAnInputChanges) {
    WizardHarness h;
    h.answerPlainAccounts();
    auto& m = *h.model;
    // The order is incomplete because no best match has been answered. When the button opens
    // below, that can only come from the toggle.
    ASSERT_TRUE(m.disableValidateButton.value());
    m.acceptTradingOrderWarningsToggle = true;
    EXPECT_FALSE(m.disableValidateButton.value());
    // Changing an input runs the rule again, and it still finds the order incomplete. Acceptance
    // therefore holds just for the state in which it was given.
    m.debitCashAccountNotSelected = true;
    EXPECT_TRUE(m.disableValidateButton.value());
}

TEST(TradingWizardViewModel, NeededLimitOfZeroKeepsTheButtonDisabled) {
    WizardHarness h;
    h.prepareCompleteOrder();
    auto& m = *h.model;
    ASSERT_FALSE(m.validateButtonDisabled());
    h.orderDetails().selectedRateLimit = std::optional(RateLimit{"LIMIT", "Limit", true, false});
    // A default Decimal is zero: the optional holds a value, but zero counts as missing. A check
    // for presence alone would let this order through.
    h.orderDetails().rateLimitInput = std::optional(Decimal());
    EXPECT_TRUE(m.rateLimitInputMissing());
    EXPECT_TRUE(m.validateButtonDisabled());
    h.orderDetails().rateLimitInput = std::optional(wizardDec("95.5"));
    EXPECT_FALSE(m.validateButtonDisabled());
}

TEST(TradingWizardViewModel, CreatedOrderOpensTheSummaryOnALaterTurn) {
    WizardHarness h;
    h.prepareCompleteOrder();
    auto& m = *h.model;
    m.validateOrder();
    h.settle();
    ASSERT_EQ(h.orderRequests.size(), 1u);
    const auto& sent = h.orderRequests[0];
    EXPECT_EQ(sent.accountId, "CASH-1");
    EXPECT_EQ(sent.custodyAccountId, "CUST-1");
    EXPECT_EQ(sent.tradingPlaceId, "XSWX");
    EXPECT_EQ(sent.quantityUnits, wizardDec("10"));
    // A first request carries no meta, because no warnings have been accepted yet. The accepted
    // path further down expects it to be set.
    EXPECT_FALSE(sent.meta);
    EXPECT_TRUE(m.isLoading.value());

    // The scheduler is stepped by hand before settling because the answer and the navigation it
    // causes belong to different turns.
    h.orders.answer(CreateTradingOrderResponse{.id = "ORD-1"});
    h.scheduler->advance();
    h.scheduler->advance();
    h.settle();
    EXPECT_TRUE(m.navigateToTradingOrderSummary.value());
    EXPECT_FALSE(m.navigateToTradingOrderInfo.value());
    ASSERT_TRUE(m.createTradingOrderResponse);
    EXPECT_EQ(m.createTradingOrderResponse->id, "ORD-1");
}

TEST(TradingWizardViewModel, DoubleTapSendsOneOrderAndNoPlaceSendsNone) {
    WizardHarness h;
    h.prepareCompleteOrder();
    h.model->validateOrder();
    h.settle();
    // The first request is still unanswered at this point, so the second call must find it running
    // and send nothing.
    h.model->validateOrder();
    h.settle();
    EXPECT_EQ(h.orderRequests.size(), 1u);

    WizardHarness empty;
    empty.answerPlainAccounts();
    empty.answerBestMatch("CASH-1");
    empty.places.answer(TradingPlaceResponse{{}});
    empty.settle();
    EXPECT_TRUE(empty.model->validateButtonDisabled());
    // Called directly, past the disabled button, to show that validateOrder() itself also refuses
    // to send without a trading place.
    empty.model->validateOrder();
    empty.settle();
    EXPECT_TRUE(empty.orderRequests.empty());
}

// Message 0 is one that the wizard does not list, while message 7 is listed and carries a stock
// exchange message that must travel on into the accepted order.
constexpr const char* kWarningRefusal = R"({"status": 428, "additionalInfo": [{"userMessages": [
    {"id": 0, "level": "CONFIRM", "text": "Confirm"},
    {"id": 7, "level": "CONFIRM", "text": "Risky product",
     "wrongStockExchangeMessage": {"aspectCode": 3, "event": "E1"}}]}]})";

// 428 -> error reaction: toggle off (its reaction disables the button), messages shown, switch
// offered; accepting and validating again hands the order to the check-order screen one turn later.
TEST(TradingWizardViewModel, ConfirmationsAcceptedOpenTheCheckOrderScreen) {
    WizardHarness h;
    h.prepareCompleteOrder();
    auto& m = *h.model;
    m.validateOrder();
    h.settle();
    h.failOrder(wizardRefusal(kWarningRefusal));
    ASSERT_TRUE(m.createTradingOrderError.value());
    EXPECT_TRUE(m.presentTradingErrorView.value());
    EXPECT_FALSE(m.acceptTradingOrderWarningsToggle.value());
    EXPECT_TRUE(m.disableValidateButton.value());
    ASSERT_EQ(m.tradingErrorUserMessages.size(), 1u);
    EXPECT_EQ(m.tradingErrorUserMessages[0].id, 7);
    EXPECT_TRUE(m.showAcceptWarningsToggle());

    m.acceptTradingOrderWarningsToggle = true;
    EXPECT_FALSE(m.disableValidateButton.value());
    m.validateOrder();
    // Checked before any turn has run: the body with the accepted warnings is built inside
    // validateOrder(), and only the navigation waits for the scheduler.
    ASSERT_TRUE(m.createTradingOrderRequestBody);
    ASSERT_TRUE(m.createTradingOrderRequestBody->meta);
    // Three confirmations from a refusal with two messages: the list is not a plain copy of what
    // the back-end sent, so the number of messages must not be used as the expected size.
    EXPECT_EQ(m.createTradingOrderRequestBody->meta->confirmations.size(), 3u);
    ASSERT_EQ(m.createTradingOrderRequestBody->meta->wrongStockExchangeMessages.size(), 1u);
    EXPECT_EQ(m.createTradingOrderRequestBody->meta->wrongStockExchangeMessages[0].event, "E1");
    EXPECT_FALSE(m.navigateToTradingOrderInfo.value());
    h.scheduler->advance();
    EXPECT_TRUE(m.navigateToTradingOrderInfo.value());
    EXPECT_EQ(h.orderRequests.size(), 1u) << "the check-order screen sends it";
}

TEST(TradingWizardViewModel, WarningShownAloneWithoutSwitch) {
    WizardHarness h;
    h.prepareCompleteOrder();
    auto& m = *h.model;
    m.validateOrder();
    h.settle();
    // A WARNING takes precedence over a CONFIRM in the same refusal: of the two messages only id 5
    // is kept. With no switch offered, the button stays disabled.
    h.failOrder(wizardRefusal(R"({"status": 428, "additionalInfo": [{"userMessages": [
        {"id": 5, "level": "WARNING", "text": "Market closed"}, {"id": 6, "level": "CONFIRM"}]}]})"));
    ASSERT_EQ(m.tradingErrorUserMessages.size(), 1u);
    EXPECT_EQ(m.tradingErrorUserMessages[0].text, "Market closed");
    EXPECT_FALSE(m.showAcceptWarningsToggle());
    EXPECT_TRUE(m.validateButtonDisabled());
}

// Re-entrant: the error reaction finds nothing to ask, accepts itself and validates again, inside
// the assignment that delivered the error.
TEST(TradingWizardViewModel, RefusalWithOnlyOrderConfirmationsGoesStraightToCheckOrder) {
    WizardHarness h;
    h.prepareCompleteOrder();
    auto& m = *h.model;
    m.validateOrder();
    h.settle();
    // The loader is failed directly and the scheduler moved by one turn, so that the state is read
    // right after the turn that delivers the error.
    h.orders.fail(Error(wizardRefusal(R"({"status": 428, "additionalInfo": [{"userMessages": [
        {"id": 0, "level": "CONFIRM"}, {"id": 1, "level": "CONFIRM"}]}]})")));
    h.scheduler->advance(); // delivers the error; the reaction runs validateOrder
    EXPECT_TRUE(m.acceptTradingOrderWarningsToggle.value());
    ASSERT_TRUE(m.createTradingOrderRequestBody);
    EXPECT_TRUE(m.createTradingOrderRequestBody->meta);
    h.settle();
    EXPECT_TRUE(m.navigateToTradingOrderInfo.value());
    // The second validation hands the order over instead of sending it, so the count stays at the
    // one request that was refused.
    EXPECT_EQ(h.orderRequests.size(), 1u);
}

// 412 -> error reaction -> corrected date into the order details -> their reaction marks a focus
// -> the focus subscription resets the errors, inside the first error's reaction.
TEST(TradingWizardViewModel, ValidityDateCorrectionReplacesTheDateAndKeepsTheText) {
    WizardHarness h;
    h.prepareCompleteOrder();
    auto& m = *h.model;
    m.validateOrder();
    h.settle();
    // The refusal holds two things to take over: the corrected date and the detail text. Both must
    // survive the reset that the new date sets off, while the error itself must not.
    h.failOrder(wizardRefusal(R"({"status": 412, "detail": "Date moved to the next trading day",
        "additionalInfo": [{"fieldName": "validToDate", "correctedValue": "2030-06-28T00:00:00.000Z"}]})"));
    EXPECT_EQ(h.orderDetails().selectedValidToDate.value(), tradingtest::at("2030-06-28T00:00:00.000Z"));
    EXPECT_EQ(m.validToDateErrorText.value(), "Date moved to the next trading day");
    EXPECT_FALSE(m.createTradingOrderError.value());
    EXPECT_FALSE(m.presentTradingErrorView.value());
    EXPECT_FALSE(m.presentValidToDateError.value());

    // A focus set later, outside the correction, does clear the text. The text is thus kept only
    // through the reset caused by the correction.
    h.orderDetails().inputFocused = true;
    EXPECT_FALSE(m.validToDateErrorText.value());
}

TEST(TradingWizardViewModel, UnreadableCorrectedDateKeepsTheDateAndShowsTheText) {
    WizardHarness h;
    h.prepareCompleteOrder();
    auto& m = *h.model;
    // Taken before the order is sent, as the date held now is the one that must still stand after
    // the refusal.
    const auto before = h.orderDetails().selectedValidToDate.value();
    m.validateOrder();
    h.settle();
    // The value has no time part, unlike the full timestamp of the previous test, and is not taken
    // over. The field name stands at the top level here instead of in additionalInfo and is still
    // recognised, since the detail text is shown.
    h.failOrder(wizardRefusal(
        R"({"status": 412, "detail": "Bad date", "fieldName": "validToDate", "correctedValue": "2030-06-28"})"));
    EXPECT_EQ(h.orderDetails().selectedValidToDate.value(), before);
    EXPECT_EQ(m.validToDateErrorText.value(), "Bad date");
}

TEST(TradingWizardViewModel, OtherRefusalsAreShownUntilAnInputIsFocused) {
    WizardHarness h;
    h.prepareCompleteOrder();
    auto& m = *h.model;
    m.validateOrder();
    h.settle();
    // The status is 412 again, but the corrected field is not the valid-to date, so this is
    // handled as an ordinary error and the correction is not applied.
    h.failOrder(wizardRefusal(R"({"status": 412, "fieldName": "quantityUnits", "correctedValue": "5"})"));
    EXPECT_TRUE(m.presentTradingErrorView.value());
    ASSERT_TRUE(m.createTradingOrderError.value());

    // Validating again clears it before sending.
    m.validateOrder();
    // Read before settle(): the old error goes away within the call, not when the new answer
    // arrives.
    EXPECT_FALSE(m.createTradingOrderError.value());
    EXPECT_FALSE(m.presentTradingErrorView.value());
    h.settle();
    EXPECT_EQ(h.orderRequests.size(), 2u);
    h.failOrder(wizardRefusal(R"({"status": 500})"));
    EXPECT_TRUE(m.presentTradingErrorView.value());
    h.orderDetails().inputFocused = true;
    EXPECT_FALSE(m.createTradingOrderError.value());
    EXPECT_FALSE(m.presentTradingErrorView.value());
}

TEST(TradingWizardViewModel, ErrorWrittenBackByTheCheckOrderScreenSurvivesTheFirstReset) {
    WizardHarness h;
    h.prepareCompleteOrder();
    auto& m = *h.model;
    // These three assignments play the part of the check-order screen: the error, the mark that it
    // came from there, and the closing of the screen.
    m.createTradingOrderError = std::optional(wizardRefusal(R"({"status": 409})"));
    m.errorCreatingOrderInTradingInfoView = true;
    m.navigateToTradingOrderInfo = false;
    // The first reset uses up the mark and keeps the error on show. With the mark gone, the second
    // reset clears the error like any other.
    m.resetErrors();
    EXPECT_TRUE(m.createTradingOrderError.value());
    EXPECT_TRUE(m.presentTradingErrorView.value());
    EXPECT_FALSE(m.errorCreatingOrderInTradingInfoView.value());
    m.resetErrors();
    EXPECT_FALSE(m.createTradingOrderError.value());
}

TEST(TradingWizardViewModel, ChosenCustodyAccountGoesIntoTheBody) {
    WizardHarness h;
    h.answerAccounts({wizardAccount("CUST-1", AccountType::custodyAccount),
                      wizardAccount("CUST-2", AccountType::custodyAccount),
                      wizardAccount("CASH-1", AccountType::account)});
    h.answerBestMatch("CASH-1");
    h.answerPlacesAndLimits();
    h.orderDetails().unitsQuantity = std::optional(wizardDec("3"));
    h.settle();
    auto& m = *h.model;
    // Index 1 is CUST-2. The change asks for a best match again, so a second answer is needed
    // before the order is complete.
    m.custodyAccount = std::optional(m.custodyAccounts.value()[1]);
    h.answerBestMatch("CASH-1");
    ASSERT_FALSE(m.validateButtonDisabled());
    m.validateOrder();
    h.settle();
    ASSERT_EQ(h.orderRequests.size(), 1u);
    EXPECT_EQ(h.orderRequests[0].custodyAccountId, "CUST-2");
    ASSERT_FALSE(h.countsInputs.empty());
    // The counts are requested per custody account, and the last request must follow the choice;
    // otherwise the wizard would work with the holdings of CUST-1.
    EXPECT_EQ(std::get<0>(h.countsInputs.back()), "CUST-2");
}

TEST(TradingWizardViewModel, CustodyPickerIsOfferedForBuysAndRetirementSales) {
    // Only the type of the first account varies between the three cases, so a different result
    // comes from that type or from the order kind.
    const auto accounts = [](AccountType first) {
        return TradingWizardViewModel::AccountList{wizardAccount("CUST-1", first),
                                                   wizardAccount("CUST-2", AccountType::custodyAccount),
                                                   wizardAccount("CASH-1", AccountType::account)};
    };
    WizardHarness buy(OrderKind::buy);
    buy.answerAccounts(accounts(AccountType::custodyAccount));
    EXPECT_TRUE(buy.model->custodyAccountPickerEnabled());

    WizardHarness sell(OrderKind::sell);
    sell.answerAccounts(accounts(AccountType::custodyAccount));
    EXPECT_FALSE(sell.model->custodyAccountPickerEnabled());

    WizardHarness retirementSale(OrderKind::sell);
    retirementSale.answerAccounts(accounts(AccountType::retirementCustodyAccount));
    EXPECT_TRUE(retirementSale.model->custodyAccountPickerEnabled())
        << "no linked account: the choice is open";
}

TEST(TradingWizardViewModel, AccountsAgainResetTheCustodyAccountToThePositions) {
    WizardHarness h;
    const TradingWizardViewModel::AccountList accounts{wizardAccount("CUST-1", AccountType::custodyAccount),
                                                       wizardAccount("CUST-2", AccountType::custodyAccount),
                                                       wizardAccount("CASH-1", AccountType::account)};
    h.answerAccounts(accounts);
    auto& m = *h.model;
    // Moves the selection away from CUST-1, so that finding CUST-1 at the end proves a reset and
    // not an untouched value.
    m.custodyAccount = std::optional(accounts[1]);
    m.accountsProvider->reload(true);
    // The reload needs turns to issue its request before there is something to answer.
    h.settle();
    h.answerAccounts(accounts);
    ASSERT_TRUE(m.custodyAccount.value());
    EXPECT_EQ((*m.custodyAccount.value())->id(), "CUST-1");
}

TEST(TradingWizardViewModel, FailedAccountsLoadLeavesNothingChosen) {
    WizardHarness h;
    h.accounts.fail(Error(wizardRefusal(R"({"status": 503})")));
    h.settle();
    // The other loads succeed, so the disabled button below comes from the missing accounts and
    // not from missing places or limits.
    h.answerPlacesAndLimits();
    auto& m = *h.model;
    EXPECT_TRUE(m.custodyAccounts->empty());
    EXPECT_TRUE(m.debitCashAccounts->empty());
    EXPECT_TRUE(h.bestMatchInputs.empty());
    EXPECT_TRUE(m.debitCashAccountNotSelected.value());
    EXPECT_TRUE(m.validateButtonDisabled());
}

TEST(TradingWizardViewModel, ErrorOtherThanTheBackEndsShowsNothingAndTheSwitchHidesAnError) {
    WizardHarness h;
    h.prepareCompleteOrder();
    auto& m = *h.model;
    m.validateOrder();
    h.settle();
    // This error is no refusal of the back-end. It ends the running request without leaving an
    // error, and the wizard can validate again right after it.
    h.orders.fail(Error(RouteNotServedError{"//nowhere"}));
    h.settle();
    EXPECT_FALSE(m.createTradingOrderError.value());
    EXPECT_FALSE(m.presentTradingErrorView.value());

    m.validateOrder();
    h.settle();
    h.failOrder(wizardRefusal(R"({"status": 409})"));
    ASSERT_TRUE(m.presentTradingErrorView.value());
    // Switching between units and value takes the error off the screen but keeps it in the model,
    // unlike a focused input, which clears both.
    h.orderDetails().valueInCurrencySelected = true;
    EXPECT_FALSE(m.presentTradingErrorView.value());
    EXPECT_TRUE(m.createTradingOrderError.value()) << "the switch only hides the error";
}

} // namespace
} // namespace hvk
