// The indicative exchange rate: which wizard states ask for a conversion and into which currency,
// the texts of a conversion, the rate kept while a new one runs, late answers and failures, the
// throttled amount, and the view that shows only with a conversion.
#include "Api/ControllablePayments.h"
#include "PickerAccounts.h"
#include "PickerTestEnvironment.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/ExchangeRate/IndicativeExchangeRateView.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using paymentstest::PickerAccount;
using RateModel = IndicativeExchangeRateViewModel;

/// An answer of the conversion call as the back-end writes it.
CurrenciesConvertResponse conversion(const std::string& rate, const std::string& from, const std::string& to,
                                     const std::string& amount = "100") {
    // The JSON is joined from strings, and rate and amount go in without quotes, so both must be
    // spelled as JSON numbers: "2" and "1234.5" work, an empty string would not parse. The
    // converted amount is fixed at 94.12 whatever the rate, which is why the text tests below
    // expect 94.12 next to rates as different as 0.5 and 1234.5.
    return JSONDecoder::shared().decode<CurrenciesConvertResponse>(
        R"({"exchangeRateDate": "2026-12-17", "exchangeRate": )" + rate + R"(, "amountFrom": {"value": )" +
        amount + R"(, "currency": ")" + from + R"("}, "amountTo": {"value": 94.12, "currency": ")" + to +
        R"("}})");
}

/// The wizard's state the rate follows.
struct WizardState {
    // The defaults describe a state that does ask for a conversion: 100 EUR paid from a CHF
    // account gives the request "100 EUR>CHF". A case then names just the fields in which it
    // differs.
    PaymentType type = PaymentType::domestic;
    // Without a value the wizard still gets a debit account, but one without a balance and so
    // without a currency to convert into.
    std::optional<std::string> from = "CHF";
    // Unlike from, a missing value here means no credit account at all: apply sets a null pointer.
    std::optional<std::string> to;
    std::string currency = "EUR";
    std::optional<Decimal> amount = Decimal(100);
    bool editable = true;
    bool approving = false;
};

// The wizard and the rate run on the one scheduler in loads, so requests, answers and the throttle
// move on when a test advances it and not with real time. A test assigns wizard first, then calls
// makeRate, then settle, and after that reads requests or answers a call through api.
class IndicativeExchangeRate : public ::testing::Test {
protected:
    // Takes api and loads as they are at the time of the call, so a test that replaces api does it
    // before. The account and profile loads are left pending by these tests; the accounts and the
    // rest of the state come from apply instead.
    std::shared_ptr<PaymentWizardViewModel> makeWizard(const WizardState& state) {
        PaymentWizardViewModel::Services services{
            .accounts = [this] { return accounts.next(); },
            .profile = [this] { return profile.next(); },
            .payments = api,
            .scheduler = loads,
            .now = nullptr,
        };
        auto made =
            std::make_shared<PaymentWizardViewModel>(std::make_shared<RecipientFormViewModel>(state.type),
                                                     std::make_shared<StandingOrdersViewModel>(), services);
        // The state is complete before the wizard is returned, so a rate made afterwards starts
        // from the finished state and not from a half-filled one that could ask too early.
        apply(*made, state);
        return made;
    }
    void apply(PaymentWizardViewModel& target, const WizardState& state) {
        target.paymentType = state.type;
        target.fromAccount = state.from ? PickerAccount::make("from", {.currency = *state.from})
                                        : PickerAccount::withoutBalance("from");
        target.toAccount = state.to ? PickerAccount::make("to", {.currency = *state.to}) : nullptr;
        // The code also serves as the name. Tests that change the currency later pass a different
        // name, which matters where an equal code must not ask again.
        target.currency = Currency(state.currency, state.currency, 2, 1);
        target.amountFormatter.peek()->amount = state.amount;
        target.editable = state.editable;
        target.shouldAuthorisePayment = state.approving;
    }
    // Reads the fixture's wizard, api and loads at the time of the call. If wizard has not been
    // assigned yet the rate gets a null wizard and asks for nothing.
    std::shared_ptr<RateModel> makeRate() { return std::make_shared<RateModel>(wizard, api, loads); }
    /// Runs what is due, past the throttle of the amount.
    void settle() {
        // One step of 1100 ms already outlasts the one-second throttle. It is repeated so that
        // work scheduled during one step, such as handling an answer, has a later step to run in.
        for (int i = 0; i < 4; ++i)
            loads->advance(std::chrono::milliseconds(1100));
    }
    // Writes the recorded requests as "amount currency>target", for example "100 EUR>CHF", in the
    // order they were made. Requests that were answered, failed or overtaken by a newer one stay
    // in the list, so it shows the whole history of the current api.
    std::vector<std::string> requests() const {
        std::vector<std::string> made;
        for (const auto& request : api->conversionRequests)
            made.push_back(request.amount.value.description() + " " + request.amount.currency + ">" +
                           request.target);
        return made;
    }

    paymentstest::PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> loads = std::make_shared<TestScheduler>();
    std::shared_ptr<paymentstest::ControllablePayments> api =
        std::make_shared<paymentstest::ControllablePayments>();
    // Hold the wizard's own loads open. The closures in makeWizard reach these two members through
    // this, so the fixture must outlive the wizard's use of them.
    paymentstest::PendingCalls<PaymentWizardViewModel::Accounts> accounts;
    paymentstest::PendingCalls<PaymentWizardViewModel::ProfileParameters> profile;
    // Declared last and therefore destroyed first, before the pending calls and the scheduler that
    // the wizard was built with. Moving it up would reverse that.
    std::shared_ptr<PaymentWizardViewModel> wizard;
};

// No call is answered here, so even the cases that ask must end without a rate; what is compared
// is the list of requests.
TEST_F(IndicativeExchangeRate, AsksOnlyWhenAnAccountsCurrencyDiffersAndConvertsIntoTheRightOne) {
    struct Case {
        const char* name;
        WizardState state;
        std::vector<std::string> asked;
    };
    // A field that a case does not name keeps its WizardState default. For an account transfer the
    // credit account's currency is the target if it differs from the payment's: EUR to a USD
    // account asks EUR>USD. If it is EUR too, the debit account decides, giving EUR>CHF, and with
    // EUR on both sides there is nothing to ask.
    const Case cases[] = {
        {"domestic in the account's currency", {.currency = "CHF"}, {}},
        {"domestic in another currency", {}, {"100 EUR>CHF"}},
        {"international in another currency",
         {.type = PaymentType::international, .from = "USD"},
         {"100 EUR>USD"}},
        {"a transfer into another currency",
         {.type = PaymentType::accountTransfer, .to = "USD"},
         {"100 EUR>USD"}},
        {"a transfer whose credit account has the payment's currency",
         {.type = PaymentType::accountTransfer, .to = "EUR"},
         {"100 EUR>CHF"}},
        {"a transfer in both accounts' currency",
         {.type = PaymentType::accountTransfer, .from = "EUR", .to = "EUR"},
         {}},
        {"a debit account without a balance", {.from = std::nullopt}, {}},
        {"an orange slip", {.type = PaymentType::orangePaymentSlip}, {}},
        {"another kind", {.type = PaymentType::ipi}, {}},
        {"not editable", {.editable = false}, {}},
        {"being approved", {.approving = true}, {}},
        {"no amount", {.amount = std::nullopt}, {}},
        {"a zero amount", {.amount = Decimal(0)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh api per case starts the request list empty. It has to come before makeWizard and
        // makeRate, which both pick up the current one; otherwise the requests would be recorded
        // in an object that is no longer read.
        api = std::make_shared<paymentstest::ControllablePayments>();
        wizard = makeWizard(c.state);
        auto rate = makeRate();
        settle();
        EXPECT_EQ(requests(), c.asked);
        EXPECT_FALSE(rate->currencyConvertRate.value().has_value());
    }
}

// The conversions are written straight into the model, so this covers the formatting alone; the
// check of an answer against the request is tested further down.
TEST_F(IndicativeExchangeRate, WritesTheConvertedAmountAndTheRateInTheUsersLocale) {
    struct Case {
        const char* rate;
        const char* to;
        const char* amountLine;
        const char* description;
    };
    // The rate is rounded to six decimals (0.94123456 becomes 0.941235), a whole rate gets no
    // decimals (2) and thousands are grouped (1,234.5). The amount line writes the currency code
    // in capitals while the description keeps it as received, so "chf" appears as CHF in one and
    // as EUR/chf in the other. The space before the amount is a no-break space; its escape takes
    // exactly four hex digits, so the 94 after it is not swallowed.
    const Case cases[] = {
        {"0.94123456", "CHF", "Approx. CHF\u00A094.12",
         "Indicative rate EUR/CHF of December 17, 2026: 0.941235. The final rate is set on execution."},
        {"2", "chf", "Approx. CHF\u00A094.12",
         "Indicative rate EUR/chf of December 17, 2026: 2. The final rate is set on execution."},
        {"1234.5", "CHF", "Approx. CHF\u00A094.12",
         "Indicative rate EUR/CHF of December 17, 2026: 1,234.5. The final rate is set on execution."},
        {"0.5", "xts", "Approx. XTS\u00A094.12", // a code the currency table does not know
         "Indicative rate EUR/xts of December 17, 2026: 0.5. The final rate is set on execution."},
    };
    wizard = makeWizard({});
    auto rate = makeRate();
    // Lets the first request go out. It stays unanswered, so no answer can overwrite the values
    // set in the loop.
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        rate->currencyConvertRate = conversion(c.rate, "EUR", c.to);
        EXPECT_EQ(rate->indicativeAmountText(), c.amountLine);
        EXPECT_EQ(rate->exchangeRateDescriptionText(), c.description);
    }
    // Without a conversion both texts are empty strings, not a text with a gap in it.
    rate->currencyConvertRate = std::nullopt;
    EXPECT_EQ(rate->indicativeAmountText(), "");
    EXPECT_EQ(rate->exchangeRateDescriptionText(), "");
}

// Answers are given out of order on purpose. The second argument of answer picks the call by its
// position in the order of asking, counted from 0.
TEST_F(IndicativeExchangeRate, KeepsThePreviousRateWhileANewOneRunsAndNeverShowsALateAnswer) {
    wizard = makeWizard({});
    auto rate = makeRate();
    settle();
    ASSERT_EQ(api->conversions.count(), 1u);
    api->conversions.answer(conversion("0.94", "EUR", "CHF"));
    settle();
    ASSERT_TRUE(rate->currencyConvertRate.value());

    wizard->currency = Currency("USD", "US-Dollar", 2, 3);
    settle();
    // The USD request has gone out but is left open, which is the moment in which the earlier EUR
    // rate must still be readable.
    ASSERT_EQ(requests(), (std::vector<std::string>{"100 EUR>CHF", "100 USD>CHF"}));
    EXPECT_EQ(rate->currencyConvertRate.value()->amountFrom.currency, "EUR") << "the previous rate stays";

    wizard->currency = Currency("GBP", "Pfund", 2, 4);
    settle();
    ASSERT_EQ(api->conversions.count(), 3u);
    // Position 2 is the GBP request, the newest. It is answered before the USD one at position 1,
    // so a model that simply took the last answer to arrive would end up with USD.
    api->conversions.answer(conversion("1.13", "GBP", "CHF"), 2);
    settle();
    api->conversions.answer(conversion("0.88", "USD", "CHF"), 1);
    settle();
    ASSERT_TRUE(rate->currencyConvertRate.value());
    EXPECT_EQ(rate->currencyConvertRate.value()->amountFrom.currency, "GBP")
        << "the late USD answer is dropped";

    // CHF is the debit account's currency, so the GBP rate is cleared at once and no request is
    // made.
    wizard->currency = Currency("CHF", "Franken", 2, 1);
    settle();
    EXPECT_FALSE(rate->currencyConvertRate.value()) << "no conversion needed";
    wizard->currency = Currency("EUR", "Euro", 2, 2);
    settle();
    // Three calls from EUR, USD and GBP plus this new one for EUR; the change to CHF added none.
    ASSERT_EQ(api->conversions.count(), 4u);
    // The fourth call is still open when the amount becomes zero. Its answer matches a request
    // that was really made, yet must not bring a rate back.
    wizard->amountFormatter.peek()->amount = Decimal(0);
    settle();
    api->conversions.answer(conversion("0.94", "EUR", "CHF"), 3);
    settle();
    EXPECT_FALSE(rate->currencyConvertRate.value()) << "an answer after the amount was cleared";
}

TEST_F(IndicativeExchangeRate, AFailureHidesTheRateAndTheCurrencyBannersUntilAFollowedValueChanges) {
    wizard = makeWizard({});
    auto rate = makeRate();
    settle();
    api->conversions.answer(conversion("0.94", "EUR", "CHF"));
    settle();
    // Makes the second request while the rate for 100 is still held, so the failure below has
    // something to remove.
    wizard->amountFormatter.peek()->amount = Decimal(200);
    settle();
    // Raised by hand after the request has gone out, so that nothing but the failure can account
    // for their being lowered again.
    wizard->showAdjustedDebitAccountBanner = true;
    wizard->showCurrencyMismatchInfoBanner = true;
    api->conversions.fail(Error(paymentstest::TransportFailure{}));
    settle();
    EXPECT_FALSE(rate->currencyConvertRate.value());
    EXPECT_FALSE(wizard->showCurrencyMismatchInfoBanner.value());
    EXPECT_FALSE(wizard->showAdjustedDebitAccountBanner.value());

    // The amount is equal and the currency has the same code, though its name was "EUR" before and
    // is "Euro" now. The count stays at 2: assigning an equal value neither asks again nor retries
    // the failed request.
    wizard->amountFormatter.peek()->amount = Decimal(200);
    wizard->currency = Currency("EUR", "Euro", 2, 2);
    settle();
    EXPECT_EQ(api->conversions.count(), 2u) << "equal values ask nothing";
    wizard->amountFormatter.peek()->amount = Decimal(250);
    settle();
    ASSERT_EQ(api->conversions.count(), 3u);
    // The answer has to name 250, because one for another amount would not be shown.
    api->conversions.answer(conversion("0.94", "EUR", "CHF", "250"));
    settle();
    EXPECT_TRUE(rate->currencyConvertRate.value());
}

// The back-end repeats the amount and the currency pair in its answer, and the model takes the
// answer if they match what it asked for, here 100 EUR into CHF.
TEST_F(IndicativeExchangeRate, AnAnswerForAnotherAmountOrPairShowsNothing) {
    struct Case {
        const char* name;
        CurrenciesConvertResponse answer;
        bool shown;
    };
    // Codes are compared without regard to case, so eur and chf match. A differing amount, source
    // or target is each enough on its own to reject the answer.
    const Case cases[] = {
        {"the amount and pair asked", conversion("0.94", "EUR", "CHF", "100"), true},
        {"the pair asked in lower case", conversion("0.94", "eur", "chf", "100"), true},
        {"another amount", conversion("0.94", "EUR", "CHF", "480"), false},
        {"from another currency", conversion("0.94", "CHF", "CHF", "100"), false},
        {"into another currency", conversion("0.94", "EUR", "USD", "100"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api = std::make_shared<paymentstest::ControllablePayments>();
        wizard = makeWizard({});
        auto rate = makeRate();
        settle();
        ASSERT_EQ(requests(), std::vector<std::string>{"100 EUR>CHF"});
        api->conversions.answer(c.answer);
        settle();
        EXPECT_EQ(rate->currencyConvertRate.value().has_value(), c.shown);
        EXPECT_EQ(rate->indicativeAmountText().empty(), !c.shown);
    }
}

TEST_F(IndicativeExchangeRate, AsksAtMostOnceASecondWithTheLatestAmount) {
    wizard = makeWizard({});
    auto rate = makeRate();
    settle();
    ASSERT_EQ(api->conversions.count(), 1u);
    // A reference, so that the assignments below reach the wizard's formatter and not a copy.
    auto& amount = wizard->amountFormatter.peek()->amount;
    // At least a second has passed since the request for 100, so 1 goes out at 0 ms. The 2 set at
    // 100 ms and the 3 set at 200 ms fall within the same second; when it is over 3 is sent, and 2
    // is never asked for.
    amount = Decimal(1);
    loads->advance(std::chrono::milliseconds(100));
    amount = Decimal(2);
    loads->advance(std::chrono::milliseconds(100));
    amount = Decimal(3);
    settle();
    // The first change goes at once, the two within the next second as the latest of them.
    EXPECT_EQ(requests(), (std::vector<std::string>{"100 EUR>CHF", "1 EUR>CHF", "3 EUR>CHF"}));
}

TEST_F(IndicativeExchangeRate, AWizardGoneBeforeTheStartMakesNoSubscription) {
    wizard = makeWizard({});
    std::weak_ptr<PaymentWizardViewModel> weak = wizard;
    // The rate is given a null wizard and must still run through settle: it makes no request and
    // reports that no rate is required.
    auto rate = std::make_shared<RateModel>(nullptr, api, loads);
    settle();
    EXPECT_TRUE(requests().empty());
    EXPECT_FALSE(rate->isExchangeRateRequired());
}

TEST_F(IndicativeExchangeRate, TheViewShowsTheTwoLinesOnlyWithAConversion) {
    wizard = makeWizard({});
    // The view takes a closure that makes its model, so the rate reads the fixture's wizard when
    // the view calls for it. The wizard has to be assigned before the host is created.
    TestHost host(AnyView(IndicativeExchangeRateView([this] { return makeRate(); })));
    // Steps like settle, but lets the host redraw after each advance, so that a change in the
    // model reaches the screen before the next one is due.
    auto run = [&] {
        for (int i = 0; i < 4; ++i) {
            loads->advance(std::chrono::milliseconds(1100));
            host.runUntilIdle();
        }
    };
    // The request has been made and is unanswered, so the view shows nothing yet, not even an
    // empty container.
    run();
    EXPECT_FALSE(host.exists(byIdentifier("indicative_exchange_rate")));
    api->conversions.answer(conversion("0.94", "EUR", "CHF"));
    run();
    auto amountLine = host.find(byIdentifier("indicative_exchange_rate_amount"));
    EXPECT_EQ(amountLine.text(), "Approx. CHF\u00A094.12");
    EXPECT_EQ(amountLine.font(), Typography::bodyRegularXS());
    EXPECT_EQ(amountLine.foregroundColor(), ColorAssets::typographyTextSecondary());
    EXPECT_TRUE(host.exists(byTextContaining("Indicative rate EUR/CHF")));
    // The payment is now in the debit account's currency, so the rate is cleared and both lines
    // have to go with it.
    wizard->currency = Currency("CHF", "Franken", 2, 1);
    run();
    EXPECT_FALSE(host.exists(byIdentifier("indicative_exchange_rate")));
}

} // namespace
} // namespace hvk
