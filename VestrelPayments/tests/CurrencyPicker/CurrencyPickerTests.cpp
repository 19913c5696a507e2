// The currency picker: order by priority, the wizard's restriction, the search, the report of
// whether the wizard's currency is offered, the choice and the failed or odd answers; then the
// screen with its rows, mark and search field.
#include "Api/ControllablePayments.h"
#include "PickerTestEnvironment.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelPayments/CurrencyPicker/CurrencyPicker.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using paymentstest::ControllablePayments;

/// The wizard's side of the bindings.
struct WizardSide {
    Currency currency{"CHF", "Schweizer Franken", 2, 1};
    // Empty means that nothing has been reported yet. That differs from false, which means the
    // currency was looked for and not found, and the tests rely on telling the two apart.
    std::optional<bool> isCurrencySupported;
    bool showCurrencyPicker = true;
};

std::vector<std::string> codes(const std::vector<Currency>& currencies) {
    return isoCodes(currencies);
}

// This only wraps the list in the response type. In `api->currencies.answer(answer(...))` the
// outer call is the member that completes the request and the inner one is this function.
PaymentsCurrenciesResponse answer(std::vector<Currency> currencies) {
    return PaymentsCurrenciesResponse{std::move(currencies)};
}

// The priorities are out of order and three entries share priority 3. Sorting has to give CHF, EUR
// and then USD, GBP, JPY, with the tied three in the order they have here.
const std::vector<Currency> offered{
    {"USD", "US-Dollar", 2, 3}, {"CHF", "Schweizer Franken", 2, 1},
    {"EUR", "Euro", 2, 2},      {"GBP", "Pfund", 2, 3},
    {"JPY", "Yen", 0, 3},
};

// The model is tested without any view: the fixture plays the wizard, and the model reaches it
// only through bindings to `wizard`. Those capture `this`, so a model must not be used after its
// fixture is gone.
class CurrencyPickerModel : public ::testing::Test {
protected:
    std::shared_ptr<CurrencyPickerViewModel>
    make(std::optional<std::vector<std::string>> allowed = std::nullopt,
         PaymentType type = PaymentType::international) {
        // The binding for the support flag is a plain bool, so its getter reads an unset flag as
        // false. Tests look at `wizard.isCurrencySupported` itself, where unset and false stay
        // apart.
        return std::make_shared<CurrencyPickerViewModel>(
            Binding<Currency>([this] { return wizard.currency; },
                              [this](Currency c) { wizard.currency = c; }),
            Binding<bool>([this] { return wizard.isCurrencySupported.value_or(false); },
                          [this](bool v) { wizard.isCurrencySupported = v; }),
            Binding<bool>([this] { return wizard.showCurrencyPicker; },
                          [this](bool v) { wizard.showCurrencyPicker = v; }),
            std::move(allowed), type, api, loads);
    }
    void settle() {
        // No host is involved, so advancing the scheduler is all it takes. The rounds let work
        // that was queued by earlier work run too.
        for (int i = 0; i < 3; ++i)
            loads->advance();
    }

    paymentstest::PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> loads = std::make_shared<TestScheduler>();
    std::shared_ptr<ControllablePayments> api = std::make_shared<ControllablePayments>();
    WizardSide wizard;
};

TEST_F(CurrencyPickerModel, LoadsOnceForItsPaymentTypeAndOrdersByPriorityKeepingTheAnswersOrderOnTies) {
    auto model = make(std::nullopt, PaymentType::domestic);
    settle();
    // Comparing the whole list checks two things at once: that there was one request, and that it
    // carried the model's own payment type.
    ASSERT_EQ(api->currencyRequests, std::vector<PaymentType>{PaymentType::domestic});
    api->currencies.answer(answer(offered));
    settle();
    EXPECT_EQ(codes(model->currencies.value()),
              (std::vector<std::string>{"CHF", "EUR", "USD", "GBP", "JPY"}));
    // JPY comes last of the five, and its zero decimal places differ from the two of all the
    // others, so a default filled in on the way would show.
    EXPECT_EQ(model->currencies.value()[4].decimalPlaces, 0) << "carried through unchanged";
    // Both changes come after the load. Neither the payment type nor the search text may start a
    // second request.
    model->paymentType = PaymentType::accountTransfer;
    model->searchText = "e";
    settle();
    EXPECT_EQ(api->currencyRequests.size(), 1u) << "no reload on later changes";
}

// Whether the currency is supported is judged on the full answer, before the restriction is
// applied. With only "EUR" allowed and "CHF" in the wizard, the list shows EUR alone and marks
// nothing, yet the wizard is told that its currency is supported.
TEST_F(CurrencyPickerModel, RestrictsToTheAllowedCodesAfterJudgingWhetherTheWizardsCurrencyIsOffered) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> allowed;
        std::string wizardCode;
        std::vector<std::string> shown;
        bool supported;
        int marked;
    };
    // An empty restriction works like none at all. With "JPY", "XAU" and "EUR" allowed, the result
    // is EUR and then JPY: the priorities 2 and 3 set the order, not the restriction, and the code
    // that is not offered drops out.
    const Case cases[] = {
        {"no restriction", std::nullopt, "CHF", {"CHF", "EUR", "USD", "GBP", "JPY"}, true, 1},
        {"an empty restriction",
         std::vector<std::string>{},
         "EUR",
         {"CHF", "EUR", "USD", "GBP", "JPY"},
         true,
         1},
        {"codes not offered add nothing",
         std::vector<std::string>{"JPY", "XAU", "EUR"},
         "EUR",
         {"EUR", "JPY"},
         true,
         1},
        {"offered but hidden still counts", std::vector<std::string>{"EUR"}, "CHF", {"EUR"}, true, 0},
        {"not offered", std::nullopt, "SEK", {"CHF", "EUR", "USD", "GBP", "JPY"}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the flag written by the previous case would still be there and could
        // satisfy the next one.
        wizard = WizardSide{};
        // The description is empty and the priority 0, unlike the offered entry of the same code.
        // A mark in these cases therefore shows that the code alone is compared.
        wizard.currency = Currency(c.wizardCode, "", 2, 0);
        auto model = make(c.allowed);
        settle();
        api->currencies.answer(answer(offered));
        settle();
        EXPECT_EQ(codes(model->currencies.value()), c.shown);
        // An unset flag does not equal false, so the case "not offered" passes only if the model
        // really wrote false.
        EXPECT_EQ(wizard.isCurrencySupported, c.supported);
        // Counting over the filtered list would also catch two marked rows, which a check of the
        // wizard's own row would miss.
        int marked = 0;
        for (const auto& currency : model->filteredCurrencies())
            marked += model->isSelected(currency) ? 1 : 0;
        EXPECT_EQ(marked, c.marked);
    }
}

// A currency is found when its code starts with the query or its description holds it anywhere,
// after trimming and upper-casing. " eu\t" becomes "EU" and finds EUR by its code; "krone" becomes
// "KRONE" and finds DKK and SEK by their descriptions.
TEST_F(CurrencyPickerModel, SearchesCodePrefixesAndDescriptionsUpperCasedAndTrimmed) {
    const std::vector<Currency> list{{"CHF", "Schweizer Franken", 2, 1}, {"EUR", "Euro", 2, 2},
                                     {"USD", "US-Dollar", 2, 3},         {"DKK", "Dänische Krone", 2, 4},
                                     {"SEK", "Schwedische Krone", 2, 5}, {"XTS", "", 3, 6}};
    struct Case {
        const char* query;
        std::vector<std::string> found;
    };
    // "SD" finds nothing because the code match looks at the start only, and "US-DOLLAR" has a
    // hyphen between its "S" and its "D". A query of nothing but blanks is empty once trimmed and
    // keeps the whole list.
    const Case cases[] = {
        {"", {"CHF", "EUR", "USD", "DKK", "SEK", "XTS"}},
        {"  \n", {"CHF", "EUR", "USD", "DKK", "SEK", "XTS"}},
        {" eu\t", {"EUR"}},
        {"krone", {"DKK", "SEK"}},
        {"DÄN", {"DKK"}},
        {"dän", {"DKK"}},
        {"ur", {"EUR"}}, // inside "EURO", not at the start of a code
        {"SD", {}},      // inside "USD" only: no description holds it
        {"x", {"XTS"}},  // a code the currency table does not know is found like any other
        {"zzz", {}},
    };
    auto model = make();
    settle();
    api->currencies.answer(answer(list));
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        // Nothing is settled between setting the text and reading the list, so the filter has to
        // use the current text at the time of the call.
        model->searchText = c.query;
        EXPECT_EQ(codes(model->filteredCurrencies()), c.found);
    }
}

TEST_F(CurrencyPickerModel, AChoiceWritesTheWholeCurrencyAndClosesThePicker) {
    auto model = make();
    settle();
    api->currencies.answer(answer(offered));
    settle();
    ASSERT_EQ(wizard.isCurrencySupported, true);
    // The load has already reported true. Clearing the flag makes a second report visible, even
    // one with the same value.
    wizard.isCurrencySupported.reset();
    // The currency passed in is built here and not taken from the list. All four fields are
    // checked afterwards, because copying only the code would leave the wizard with the name and
    // decimal places of the old currency.
    model->choose(Currency("JPY", "Yen", 0, 3));
    EXPECT_EQ(wizard.currency.isoCode, "JPY");
    EXPECT_EQ(wizard.currency.description, "Yen");
    EXPECT_EQ(wizard.currency.decimalPlaces, 0);
    EXPECT_EQ(wizard.currency.priority, 3);
    EXPECT_FALSE(wizard.showCurrencyPicker);
    EXPECT_FALSE(wizard.isCurrencySupported.has_value()) << "not judged again on a choice";
}

TEST_F(CurrencyPickerModel, FailedAndEmptyAnswers) {
    // Each case fills either `failure` or `currencies`. A case with neither would dereference an
    // empty optional in the loop below.
    struct Case {
        const char* name;
        std::optional<Error> failure;
        std::optional<std::vector<Currency>> currencies;
        bool keepsAnError;
        std::optional<bool> supported;
    };
    // A failure says nothing about the wizard's currency, so the flag stays unset. An empty list
    // is a real answer: CHF is not in it, so false is reported.
    const Case cases[] = {
        {"a back-end error", paymentstest::apiError(500, "Down"), std::nullopt, true, std::nullopt},
        {"a lost connection", Error(paymentstest::TransportFailure{}), std::nullopt, false, std::nullopt},
        {"an empty list", std::nullopt, std::vector<Currency>{}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wizard = WizardSide{};
        auto model = make();
        settle();
        if (c.failure)
            api->currencies.fail(*c.failure);
        else
            api->currencies.answer(answer(*c.currencies));
        settle();
        EXPECT_TRUE(model->currencies.value().empty());
        // The model and its provider differ for a lost connection: the provider holds the error
        // while the model's own stays empty. A back-end error is present in both.
        EXPECT_EQ(model->error.value().has_value(), c.keepsAnError);
        EXPECT_EQ(model->currencyProvider.value()->error.value().has_value(), c.failure.has_value());
        EXPECT_EQ(wizard.isCurrencySupported, c.supported);
    }
}

TEST_F(CurrencyPickerModel, AnAnswerAfterThePickerIsGoneChangesNothing) {
    auto model = make();
    settle();
    // This drops the test's only pointer to the model while its request is still open. If the
    // pending load kept the model alive, the answer would still reach the wizard and set the flag.
    model.reset();
    api->currencies.answer(answer(offered));
    settle();
    EXPECT_FALSE(wizard.isCurrencySupported.has_value());
}

// The bindings, services and `make` come from the model's fixture, so the same wizard state can be
// checked behind a real screen.
class CurrencyPickerScreen : public CurrencyPickerModel {
protected:
    AnyView screen() {
        // The screen makes its model through this function. Storing it in `model` as well lets the
        // fixture hold the model that the screen shows, and a later screen replaces it with a new
        // one.
        return NavigationStack(AnyView(CurrencyPicker([this] { return model = make(); })));
    }
    // This overload hides the one without arguments from the base class, so the screen tests have
    // to pass their host. Advancing the scheduler alone would not redraw the views.
    void settle(TestHost& host) {
        for (int i = 0; i < 3; ++i) {
            loads->advance();
            host.runUntilIdle();
        }
    }
    std::shared_ptr<CurrencyPickerViewModel> model;
};

TEST_F(CurrencyPickerScreen, ShowsTheRowsWithTheWizardsCurrencyMarkedAndNarrowsThemAsTheUserTypes) {
    wizard.currency = Currency("EUR", "Euro", 2, 2);
    TestHost host(screen());
    settle(host);
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), L10n::payment_wizard_currency());
    api->currencies.answer(answer(offered));
    settle(host);

    // A row's text is the code, " - " and the description, and the tests find rows by that exact
    // text.
    auto euro = host.find(byText("EUR - Euro"));
    EXPECT_EQ(euro.foregroundColor(), ColorAssets::standardAccent500());
    EXPECT_EQ(euro.accessibilityLabel(), L10n::payment_wizard_currency_voice("Euro"));
    EXPECT_EQ(host.find(byText("CHF - Schweizer Franken")).foregroundColor(), ColorAssets::typographyText());
    // The search icon is an image too, so two images in all mean exactly one checkmark.
    EXPECT_EQ(host.findAll(byKind(ElementKind::image)).size(), 2u) << "the search icon and one checkmark";

    // "pf" is in "Pfund" and in no other description, and no code starts with it, so only GBP
    // stays.
    ASSERT_TRUE(host.find(byKind(ElementKind::textField)).type("pf"));
    settle(host);
    EXPECT_TRUE(host.exists(byText("GBP - Pfund")));
    EXPECT_FALSE(host.exists(byText("EUR - Euro")));
    EXPECT_FALSE(host.exists(byText("CHF - Schweizer Franken")));
}

TEST_F(CurrencyPickerScreen, ATapOnARowChoosesItsCurrencyAndClosesThePicker) {
    TestHost host(screen());
    settle(host);
    api->currencies.answer(answer(offered));
    settle(host);
    host.find(byText("USD - US-Dollar")).tap();
    host.runUntilIdle();
    EXPECT_EQ(wizard.currency.isoCode, "USD");
    EXPECT_FALSE(wizard.showCurrencyPicker);
}

TEST_F(CurrencyPickerScreen, OddAnswersStillListEveryCurrencyAndChooseTheTappedOne) {
    // The wizard's entry has no description and two decimal places, while the answer's has
    // "Testing code" and three. It is marked all the same, because the code "XTS" agrees.
    wizard.currency = Currency("XTS", "", 2, 0);
    TestHost host(screen());
    settle(host);
    // Two entries share a code and a priority, and one has no code at all. None may be dropped or
    // merged, and the empty code leaves a row that starts with the separator.
    api->currencies.answer(answer({{"XTS", "Testing code", 3, 2},
                                   {"EUR", "Euro", 2, 1},
                                   {"EUR", "Euro bis", 2, 1},
                                   {"", "No code", 2, 3}}));
    settle(host);
    EXPECT_EQ(wizard.isCurrencySupported, true) << "a code the currency table does not know";
    EXPECT_EQ(host.find(byText("XTS - Testing code")).foregroundColor(), ColorAssets::standardAccent500());
    EXPECT_TRUE(host.exists(byText("EUR - Euro")));
    EXPECT_TRUE(host.exists(byText(" - No code")));
    // The second of the two EUR rows is tapped. Choosing by code would find "Euro" first, so the
    // choice has to come from the tapped row itself.
    host.find(byText("EUR - Euro bis")).tap();
    host.runUntilIdle();
    EXPECT_EQ(wizard.currency.description, "Euro bis");
}

TEST_F(CurrencyPickerScreen, AFailedLoadShowsTheErrorPageAndAnEmptyAnswerOnlyTheSearchField) {
    {
        TestHost host(screen());
        settle(host);
        api->currencies.answer(answer({}));
        settle(host);
        EXPECT_TRUE(host.exists(byKind(ElementKind::textField)));
        EXPECT_EQ(host.findAll(byKind(ElementKind::button)).size(), 0u) << host.dump();
    }
    {
        // A new screen makes a new model, which sends its own request. That is why this block can
        // fail its load without replacing anything in the fixture, and the first host has already
        // ended with its braces.
        TestHost host(screen());
        settle(host);
        api->currencies.fail(paymentstest::apiError(500, "Down"));
        settle(host);
        EXPECT_FALSE(host.exists(byKind(ElementKind::textField))) << host.dump();
    }
}

} // namespace
} // namespace hvk
