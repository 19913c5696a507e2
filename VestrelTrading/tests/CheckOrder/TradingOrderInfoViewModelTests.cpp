/*
 * Drives the view model of the check-order step through a harness that holds the model, the
 * pending profile and order calls, the orders sent and the bindings the wizard reads. A typical
 * run builds a harness with a few overridden setup fields, answers or fails the profile, submits,
 * then answers or fails the order and reads the model's values. The order of calls counts: a
 * submit before the profile is settled, or before a required warning is accepted, sends nothing.
 * The harness is built anew for each case, so one case's answers and bindings do not carry over
 * into the next.
 */
#include "CheckOrder/CheckOrderTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelTrading/OrderSummary/TradingSummaryViewModel.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace checkordertest;
using Harness = CheckOrderHarness;

// Decoding from JSON lets a case leave out a key such as additionalInfo altogether, which the
// tests below tell apart from an empty list.
APIError refusal(const char* json) {
    return tradingtest::decoded<APIError>(json);
}

// The refusal's own amount comes first, then the amount of the first entry, and after that
// nothing: 1205 CHF beats the entry's 99 EUR.
TEST(TradingOrderInfoViewModel, TheApproximateAmountIsTheAnswersOwnElseItsFirstEntrysElseNone) {
    struct Case {
        const char* name;
        std::optional<APIError> error;
        std::optional<Amount> expected;
    };
    // The second case marks the limit of the search. Its first entry holds only a code and the 99
    // EUR sits in the second entry, yet the result is none, because later entries are not looked
    // at.
    const Case cases[] = {
        {"own amount wins", refusal(R"({"status": 428, "amount": {"value": 1205, "currency": "CHF"},
            "additionalInfo": [{"amount": {"value": 99, "currency": "EUR"}}]})"),
         Amount(Decimal(1205), "CHF")},
        {"first entry", refusal(R"({"status": 428, "additionalInfo": [{"code": "A"}, {"amount": {"value": 99, "currency": "EUR"}}]})"),
         std::nullopt},
        {"first entry with amount", refusal(R"({"status": 428, "additionalInfo": [{"amount": {"value": 99, "currency": "EUR"}}]})"),
         Amount(Decimal(99), "EUR")},
        {"empty entries", refusal(R"({"status": 428, "additionalInfo": []})"), std::nullopt},
        {"no answer", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // An explicit empty refusal differs from leaving the field out: a default harness carries
        // a refusal with 1205 CHF, which the created-order test further down relies on.
        Harness h({.refusal = c.error});
        EXPECT_EQ(h.model->approximateAmount, c.expected) << c.name;
        // The summary carries the check step's amount, not a later answer's.
        EXPECT_EQ(h.model->tradingSummaryViewModel()->approximateAmount, c.expected) << c.name;
    }
}

// An empty list and no list are different results here: an empty additionalInfo gives an empty
// vector, while a missing one or a missing refusal gives no value at all.
TEST(TradingOrderInfoViewModel, CostsOfEveryEntryAreJoinedInOrder) {
    Harness withCosts;
    const auto costs = withCosts.model->transactionCosts();
    // The loop below dereferences the optional, so an absent result has to end the test here.
    ASSERT_TRUE(costs);
    std::vector<std::string> ids;
    for (const auto& cost : *costs)
        ids.push_back(cost.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"C1", "C2", "C3"}));

    Harness emptyEntries({.refusal = refusal(R"({"status": 428, "additionalInfo": []})")});
    // Comparing an optional with a plain vector holds only if the optional has a value, so an
    // absent result would fail this line instead of passing as empty.
    EXPECT_EQ(emptyEntries.model->transactionCosts(), std::vector<OrderTransactionCost>{});
    Harness noEntries({.refusal = refusal(R"({"status": 428})")});
    EXPECT_EQ(noEntries.model->transactionCosts(), std::nullopt);
    Harness noAnswer({.refusal = std::nullopt});
    EXPECT_EQ(noAnswer.model->transactionCosts(), std::nullopt);
}

TEST(TradingOrderInfoViewModel, TheSubmitWaitsForTheProfileAndTheRequiredWarningsAcceptance) {
    Harness h;
    // One profile request is already out when the harness is built, without a call from the test.
    ASSERT_EQ(h.profile.requests.size(), 1u);
    // Nothing goes out before the profile says whether the warning is needed.
    EXPECT_TRUE(h.model->disableCreateTradingOrderButton.value());
    EXPECT_TRUE(h.model->isLoading.value());
    // Submitted while the disabling flag is still set: the order must be held back, not queued, as
    // nothing is sent later in this test either.
    h.submit();
    EXPECT_TRUE(h.sent.empty());

    h.answerProfile(true);
    EXPECT_TRUE(h.model->fidlegWarning.value());
    EXPECT_FALSE(h.model->profileLoadFailed.value());
    // The button stays disabled for a new reason: loading is over, but the warning is now required
    // and not yet accepted.
    EXPECT_TRUE(h.model->disableCreateTradingOrderButton.value());
    EXPECT_FALSE(h.model->isLoading.value());
    h.model->warningsAccepted = true;
    EXPECT_FALSE(h.model->disableCreateTradingOrderButton.value());
    // Acceptance can be taken back. The flag follows the current value, so a submit after the
    // withdrawal is held back like one before any acceptance.
    h.model->warningsAccepted = false;
    EXPECT_TRUE(h.model->disableCreateTradingOrderButton.value());
    h.submit();
    EXPECT_TRUE(h.sent.empty());

    // When the contract does not ask for the warning, the button opens with the profile's answer
    // alone and warningsAccepted is never touched.
    Harness plain;
    plain.answerProfile(false);
    EXPECT_FALSE(plain.model->fidlegWarning.value());
    EXPECT_FALSE(plain.model->disableCreateTradingOrderButton.value());
}

// A failed profile counts as one that asks for the warning. It does not block the order for good:
// once the warning is accepted, the order goes out although no profile was ever read.
TEST(TradingOrderInfoViewModel, AProfileThatCannotBeLoadedRequiresTheWarning) {
    Harness h;
    h.failProfile();
    EXPECT_TRUE(h.model->profileLoadFailed.value());
    EXPECT_TRUE(h.model->fidlegWarning.value());
    EXPECT_TRUE(h.model->disableCreateTradingOrderButton.value());
    h.submit();
    EXPECT_TRUE(h.sent.empty());
    h.model->warningsAccepted = true;
    h.submit();
    EXPECT_EQ(h.sent.size(), 1u);
}

TEST(TradingOrderInfoViewModel, AProfileLoadedAgainAfterAFailureDecidesTheWarning) {
    // Both answers are needed. The failure has already set the warning to true, so only the false
    // case shows that the new answer replaces it, and only the true case shows that clearing the
    // error does not drop it.
    for (const bool contractAsks : {false, true}) {
        SCOPED_TRACE(contractAsks);
        Harness h;
        h.failProfile();
        ASSERT_TRUE(h.model->profileLoadFailed.value());
        h.model->reloadProfile();
        h.settle();
        // The first request came with the model, the second from the reload.
        ASSERT_EQ(h.profile.requests.size(), 2u);
        EXPECT_TRUE(h.model->isLoading.value());
        EXPECT_TRUE(h.model->fidlegWarning.value()) << "still required while it loads";
        EXPECT_TRUE(h.model->disableCreateTradingOrderButton.value());
        h.model->reloadProfile(); // a second tap while it loads
        h.settle();
        EXPECT_EQ(h.profile.requests.size(), 2u);

        h.answerProfile(contractAsks);
        EXPECT_FALSE(h.model->profileLoadFailed.value());
        EXPECT_EQ(h.model->fidlegWarning.value(), contractAsks);
        // Nobody accepts the warning in this test, so the button is disabled exactly when the
        // contract asks for it.
        EXPECT_EQ(h.model->disableCreateTradingOrderButton.value(), contractAsks);
    }
}

TEST(TradingOrderInfoViewModel, TheOrderGoesOutUnchangedOnceAndACreatedOrderOpensTheSummary) {
    Harness h;
    h.answerProfile(false);
    h.submit();
    h.submit(); // a second tap while the order is on its way
    ASSERT_EQ(h.sent.size(), 1u);
    // Comparing the encoded forms covers whatever fields are encoded, without listing them here.
    EXPECT_EQ(tradingtest::encoded(h.sent.front()), tradingtest::encoded(summaryOrder()));
    EXPECT_TRUE(h.model->isLoading.value());

    // The answer's 999 CHF differs from the check step's 1205 CHF, so the last check of this test
    // can tell which of the two the summary took.
    h.orders.answer(CreateTradingOrderResponse{.id = "ORD-1", .amount = Amount(Decimal(999), "CHF")});
    h.settle();
    EXPECT_TRUE(h.model->navigateToTradingOrderSummaryView.value());
    EXPECT_FALSE(h.model->isLoading.value());
    // Loading has ended by now, so the running call no longer holds back a repeat; a created order
    // must do so by itself.
    h.submit();
    EXPECT_EQ(h.sent.size(), 1u);
    // The page stays active under the summary. Clearing this binding is how a failure returns to
    // the wizard, as the next test shows.
    EXPECT_TRUE(*h.infoActive);
    EXPECT_FALSE(*h.wizardErrorExists);
    // The summary shows the check step's amount, not the answer's.
    EXPECT_EQ(h.model->tradingSummaryViewModel()->approximateAmount, Amount(Decimal(1205), "CHF"));
}

// The status decides who reports the failure: 500 is kept by this page and leaves the wizard's
// bindings alone, while 428 and 412 are written to the wizard and close the page.
TEST(TradingOrderInfoViewModel, AServerErrorStaysHereAndOtherFailuresGoBackToTheWizard) {
    Harness server;
    server.answerProfile(false);
    server.submit();
    server.failOrder(500);
    EXPECT_TRUE(server.model->hasServerError());
    EXPECT_TRUE(*server.infoActive);
    EXPECT_FALSE(*server.wizardErrorExists);
    EXPECT_EQ(*server.wizardError, std::nullopt);

    for (std::int64_t status : {428, 412}) {
        Harness h;
        h.answerProfile(false);
        h.submit();
        h.failOrder(status);
        EXPECT_FALSE(h.model->hasServerError()) << status;
        // The status is read through the optional next, so a missing error must stop the test
        // first.
        ASSERT_TRUE(h.wizardError->has_value()) << status;
        EXPECT_EQ((*h.wizardError)->status, status);
        EXPECT_TRUE(*h.wizardErrorExists) << status;
        EXPECT_FALSE(*h.infoActive) << status;
    }

    // A failure that is no back-end answer reaches the wizard as an absent error.
    Harness undecodable;
    undecodable.answerProfile(false);
    *undecodable.wizardError = APIError::general();
    // The wizard's error holds a value up to this point, so the absent one expected below shows
    // that the model cleared it rather than never wrote to it.
    undecodable.submit();
    undecodable.orders.fail(Error(RouteNotServedError{"x"}));
    undecodable.settle();
    EXPECT_EQ(*undecodable.wizardError, std::nullopt);
    // With the error itself absent, this flag is the only sign left to the wizard that the order
    // failed.
    EXPECT_TRUE(*undecodable.wizardErrorExists);
    EXPECT_FALSE(*undecodable.infoActive);
}

// The calculation type is looked at before the security: the bond is titled by its nominal value
// unless the order is by amount. Without security details the title falls back to the plain
// quantity.
TEST(TradingOrderInfoViewModel, TheQuantityIsTitledByCalculationTypeThenSecurityKind) {
    auto amountOrder = summaryOrder();
    amountOrder.calculationType = "AMOUNT";
    // The second argument is a piece of JSON starting with a comma, because it continues members
    // that are already there.
    const auto bond = summarySecurity("[]", R"(, "kindId": 1)");
    struct Case {
        const char* name;
        CreateTradingOrderRequest order;
        std::optional<SecurityDetailsResponse> security;
        std::string title;
    };
    const Case cases[] = {
        {"amount beats nominal", amountOrder, bond, L10n::trading_wizard_equivalent_value_text()},
        {"nominal", summaryOrder(), bond, L10n::trading_wizard_nominal_text()},
        {"units", summaryOrder(), summarySecurity(), L10n::trading_module_stock_market_orders_details_quantity_text()},
        {"no details", summaryOrder(), std::nullopt, L10n::trading_module_stock_market_orders_details_quantity_text()},
    };
    for (const auto& c : cases) {
        Harness h({.order = c.order, .security = c.security});
        EXPECT_EQ(h.model->quantityTitle(), c.title) << c.name;
    }
}

TEST(TradingOrderInfoViewModel, TheWarningVariantsFollowDocumentBankPageAndTexts) {
    const auto relevantWithout = summarySecurity("[]", R"(, "isBibRelevant": true)");
    const auto relevantWith = summarySecurity("[]", R"(, "isBibRelevant": true, "hasBibDocument": true)");
    const auto documentOnly = summarySecurity("[]", R"(, "hasBibDocument": true)");
    // The fields up to fidleg are inputs; the last three are the expected results, in the order in
    // which they are checked below.
    struct Case {
        const char* name;
        std::optional<SecurityDetailsResponse> security;
        bool canOpen;
        std::string bankLink;
        std::string warningText;
        bool fidleg;
        bool withBib;
        bool switchText;
        bool banner;
    };
    // In these cases withBib needs a relevant security plus something to open: its document, or a
    // bank page whose link is a URL that can be opened. A document without relevance is not
    // enough. The switch text and the banner follow the warning text instead, and the last case
    // shows them true even when no warning is required.
    const Case cases[] = {
        {"relevant, page opens", relevantWithout, true, "https://bank.example/legal", "x", true, true, true, true},
        {"relevant, page closed", relevantWithout, false, "https://bank.example/legal", "x", true, false, true, true},
        {"relevant, link not a URL", relevantWithout, true, "Legal information", "x", true, false, true, true},
        {"relevant with document", relevantWith, false, "", "", true, true, false, false},
        {"document only, empty text", documentOnly, false, "", "", true, false, false, false},
        {"no requirement, empty text", relevantWithout, false, "", "", false, false, false, false},
        {"no details, text", std::nullopt, false, "", "x", false, false, true, true},
    };
    for (const auto& c : cases) {
        Harness h({.security = c.security, .bankLink = c.bankLink, .canOpen = c.canOpen, .warningText = c.warningText});
        h.answerProfile(c.fidleg);
        EXPECT_EQ(h.model->fidlegWarningWithBib(), c.withBib) << c.name;
        EXPECT_EQ(h.model->showFidlegWarningSwitchText(), c.switchText) << c.name;
        EXPECT_EQ(h.model->showFidlegWarningBanner(), c.banner) << c.name;
    }
}

// Dropping the model with an order on its way must end its hold on the bindings. The same 428 with
// a living model closes the page and sets the wizard's flag, so both staying as they were shows
// that the late failure went nowhere.
TEST(TradingOrderInfoViewModel, NothingReachesTheWizardOnceTheViewModelIsGone) {
    Harness h;
    h.answerProfile(false);
    h.submit();
    h.model.reset();
    h.failOrder(428);
    EXPECT_TRUE(*h.infoActive);
    EXPECT_FALSE(*h.wizardErrorExists);
}

} // namespace
} // namespace hvk
