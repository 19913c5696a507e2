// The additional details of an account: the conditions load and its order of interest rates,
// the texts of the limit rows, and the screen's rows for the kinds of account, the category
// row that opens the picker, and the error section with its retry.
#include "Details/FakeAccountsApi.h"
#include "Details/SubscreenTestSupport.h"
#include "VestrelAccounts/Details/AdditionalAccountDetailsView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

// The percentage has a default so that most callers get a rate with a row. Passing std::nullopt
// explicitly makes a rate that has none.
InterestRate conditionsRate(std::optional<InterestType> type, std::optional<std::string> frequency,
                            std::optional<Decimal> percentage = Decimal::parse("1.25")) {
    InterestRate made;
    made.interestType = type;
    made.frequency = std::move(frequency);
    made.percentage = percentage;
    return made;
}

// Both lists are optional because a missing list and an empty one are different input: missing
// rates end up as an empty list in the model, while missing limits stay missing.
AccountConditionsResponse conditionsAnswer(std::optional<std::vector<InterestRate>> rates,
                                           std::optional<std::vector<Limit>> limits) {
    AccountConditionsResponse answer;
    answer.sanityValue = "DATA_COMPLETE";
    answer.interestRates = std::move(rates);
    answer.limits = std::move(limits);
    return answer;
}

// The tests put a distinct name into the frequency, so this list shows the order of the rates
// without comparing whole objects. A rate without a frequency appears as "-".
std::vector<std::string> frequenciesOf(const std::vector<InterestRate>& rates) {
    std::vector<std::string> out;
    for (const auto& r : rates)
        out.push_back(r.frequency.value_or("-"));
    return out;
}

// Two schedulers keep the loads apart from the app state and the navigation: advancing the loads
// does not advance anything waiting on the other one.
class AdditionalDetails : public ::testing::Test {
protected:
    // The model asks for its conditions when it is created. Advancing here brings that request to
    // the fake api, so a test can answer or fail it right after this call.
    std::shared_ptr<AdditionalAccountDetailsViewModel>
    make(const subscreen_fixtures::TestAccountFields& fields, bool ibanRow, bool custody) {
        auto model = std::make_shared<AdditionalAccountDetailsViewModel>(
            subscreen_fixtures::testAccount(fields), ibanRow, custody, api, loads);
        loads->advance();
        return model;
    }
    // The binding reads and writes the fixture's category, which takes the place of the parent
    // screen's state. The factory returns the same model however often it is called, so the test
    // and the screen share one.
    AnyView screen(std::shared_ptr<AdditionalAccountDetailsViewModel> model) {
        auto binding = Binding<std::optional<std::string>>(
            [this] { return category; }, [this](std::optional<std::string> v) { category = v; });
        return NavigationStack(AnyView(AdditionalAccountDetailsView([model] { return model; }, binding)))
            .environmentObject(core)
            .environmentObject(navigation);
    }
    // The scheduler comes first, because it delivers the answers to the model. The host then
    // redraws with the new values.
    void settle(TestHost& host) {
        loads->advance();
        host.runUntilIdle();
    }

    subscreen_fixtures::SubscreenEnvironment environment;
    std::shared_ptr<TestScheduler> loads = std::make_shared<TestScheduler>();
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    // Members are initialised in the order of their declaration, so the scheduler used here has to
    // stay declared above. The same holds for the navigation model below.
    std::shared_ptr<AppCore> core = [this] {
        auto made = std::make_shared<AppCore>(ui);
        made->authenticationState = AuthState(AuthState::loggedIn{true});
        return made;
    }();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(ui);
    std::shared_ptr<subscreen_fixtures::FakeAccountsApi> api =
        std::make_shared<subscreen_fixtures::FakeAccountsApi>();
    std::optional<std::string> category = "Household";
};

// Grouping by type must not reorder the rates within a type, and a rate without a type has no
// group and is dropped.
TEST_F(AdditionalDetails, RatesAreCreditThenDebitThenCommissionEachInServerOrder) {
    auto model = make({}, true, false);
    const std::vector<InterestRate> server{
        conditionsRate(InterestType::debit, "debit"),
        conditionsRate(InterestType::creditCommission, "commission"),
        conditionsRate(InterestType::credit, "credit A"),
        conditionsRate(std::nullopt, "untyped"),
        conditionsRate(InterestType::credit, "credit B"),
    };
    // Traced: the two credit rates come first as A then B, as the server sent them, then the debit
    // rate and the commission. Five rates go in and four come out.
    EXPECT_EQ(frequenciesOf(model->orderInterestRates(server)),
              (std::vector<std::string>{"credit A", "credit B", "debit", "commission"}));
    EXPECT_TRUE(model->orderInterestRates({conditionsRate(std::nullopt, "untyped")}).empty());
}

// No screen is built here, so the request can only come from creating the model.
TEST_F(AdditionalDetails, LoadsTheAccountsConditionsAtCreation) {
    auto model = make({.id = "acc-9"}, true, false);
    EXPECT_EQ(api->conditionsAccountIds, std::vector<std::string>{"acc-9"});
    EXPECT_TRUE(model->isLoading.value());
    api->conditions.answer(conditionsAnswer(std::nullopt, std::nullopt));
    loads->advance();
    EXPECT_FALSE(model->isLoading.value());
    // Missing rates become an empty list after the load, so a present value means that the answer
    // has arrived. The limits are passed on as they are and stay without a value.
    ASSERT_TRUE(model->interestRates.value().has_value()) << "no rates in the answer is an empty list";
    EXPECT_TRUE(model->interestRates.value()->empty());
    EXPECT_FALSE(model->limits.value().has_value());
}

// The two text functions are called directly, without a model or a host. Each leaves out its own
// missing parts, and the result is empty when the main part is not there.
TEST_F(AdditionalDetails, LimitTextsLeaveOutWhatIsMissing) {
    const Amount limitAmount(Decimal(5000), "CHF");
    const Amount available(*Decimal::parse("1250.5"), "CHF");
    struct Case {
        const char* name;
        Limit limit;
        std::string withdrawal, still;
    };
    // The expected text is made from this same instant with dayMonthYearText, so the check does
    // not depend on the time zone or on the format of the date.
    const auto until = subscreen_fixtures::at("2025-06-30T12:00:00Z");
    // The bytes C2 A0 are a no-break space in UTF-8. The literal has to end right after them: a
    // hex escape takes in every hex digit that follows, so a 5 directly behind A0 would become
    // part of the escape. In the third case the amount alone gives an empty text, since the
    // withdrawal text needs a frequency as well.
    const Case cases[] = {
        {"everything",
         Limit{limitAmount, available, until, "per month", LimitType::withdrawalLimit, std::nullopt},
         "CHF\xC2\xA0"
         "5,000.00 per month",
         "CHF\xC2\xA0"
         "1,250.50 " +
             L10n::accounts_account_data_account_rate_until_label(dayMonthYearText(until))},
        {"no date", Limit{limitAmount, available, std::nullopt, "per month", std::nullopt, std::nullopt},
         "CHF\xC2\xA0"
         "5,000.00 per month",
         "CHF\xC2\xA0"
         "1,250.50"},
        {"no frequency",
         Limit{limitAmount, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, "", ""},
        {"nothing", Limit{}, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withdrawalLimitText(c.limit), c.withdrawal) << c.name;
        EXPECT_EQ(availableText(c.limit), c.still) << c.name;
    }
}

// The title follows the custody flag, while the row depends on the account too: the custody case
// asks for an IBAN row but has no IBAN, and so shows the account number.
TEST_F(AdditionalDetails, TheNumberRowFollowsTheKindOfAccount) {
    struct Case {
        const char* name;
        subscreen_fixtures::TestAccountFields account;
        bool ibanRow, custody;
        std::string title, label, value, spoken;
    };
    // The spoken text puts a space between all characters, so that a screen reader spells them
    // out. A space in the stored value is a character as well: "CH93 0076" has three spaces in a
    // row between the 3 and the 0. The last case has no stored spaces and gets single ones
    // throughout.
    const Case cases[] = {
        {"custody account without IBAN",
         {.accountNumber = "12-34", .iban = std::nullopt, .type = AccountType::custodyAccount},
         true,
         true,
         L10n::accounts_custody_account_data_title(),
         L10n::accounts_account_data_account_number_label(),
         "12-34",
         "1 2 - 3 4"},
        {"payment account with IBAN",
         {.iban = "CH93 0076"},
         true,
         false,
         L10n::accounts_account_details_account_details_label(),
         L10n::generic_iban(),
         "CH93 0076",
         "C H 9 3   0 0 7 6"},
        {"payment account with an IBAN stored without spaces",
         {.iban = "CH2708352000100471001"},
         true,
         false,
         L10n::accounts_account_details_account_details_label(),
         L10n::generic_iban(),
         "CH2708352000100471001",
         "C H 2 7 0 8 3 5 2 0 0 0 1 0 0 4 7 1 0 0 1"},
    };
    for (const auto& c : cases) {
        auto model = make(c.account, c.ibanRow, c.custody);
        TestHost host(screen(model));
        settle(host);
        EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), c.title) << c.name;
        EXPECT_TRUE(host.exists(byText(c.label))) << c.name;
        EXPECT_EQ(host.find(byText(c.value)).accessibilityLabel(), c.spoken) << c.name;
        EXPECT_TRUE(host.exists(byText("Anna Muster"))) << c.name;
    }

    // With both flags off neither number row appears, not even an empty one.
    auto summary = make({.type = AccountType::timeDepositSummary}, false, false);
    TestHost host(screen(summary));
    settle(host);
    EXPECT_FALSE(host.exists(byText(L10n::generic_iban())));
    EXPECT_FALSE(host.exists(byText(L10n::accounts_account_data_account_number_label())));
}

// The default test account has no QR-IBAN, so the first screen checks that the row is absent and
// the second adds only that field.
TEST_F(AdditionalDetails, TheQrIbanRowShowsOnlyWithAQrIban) {
    auto without = make({}, true, false);
    TestHost plain(screen(without));
    settle(plain);
    EXPECT_FALSE(plain.exists(byText(L10n::accounts_account_data_account_qriban_label())));

    auto with = make({.qrIban = "CH4431999123000889012"}, true, false);
    TestHost host(screen(with));
    settle(host);
    EXPECT_TRUE(host.exists(byText(L10n::accounts_account_data_account_qriban_label())));
    EXPECT_TRUE(host.exists(byText(L10n::accounts_account_data_account_qriban_description_label())));
    // Shown and spelled as stored.
    EXPECT_EQ(host.find(byText("CH4431999123000889012")).accessibilityLabel(),
              "C H 4 4 3 1 9 9 9 1 2 3 0 0 0 8 8 9 0 1 2");
}

// A locked category is still shown. Only the row's tap is disabled.
TEST_F(AdditionalDetails, TheCategoryRowShowsTheBindingAndIsDisabledWhenNotChangeable) {
    auto locked = make({.categoryChangeable = false}, true, false);
    TestHost lockedHost(screen(locked));
    settle(lockedHost);
    EXPECT_EQ(lockedHost.find(byIdentifier("additional_details_category_value")).text(), "Household");
    EXPECT_FALSE(lockedHost.find(byIdentifier("additional_details_category_row")).isEnabled());

    auto model = make({}, true, false);
    TestHost host(screen(model));
    settle(host);
    EXPECT_TRUE(host.find(byIdentifier("additional_details_category_row")).isEnabled());
    category = "Holidays"; // the picker writes through the binding
    // The category is a plain field of the fixture, so the host does not notice the write above.
    // Assigning the loading flag its own value publishes a change without altering the state,
    // which makes the view rebuild and read the binding again.
    model->isLoading = model->isLoading.value();
    host.runUntilIdle();
    EXPECT_EQ(host.find(byIdentifier("additional_details_category_value")).text(), "Holidays");
}

// Runs the whole path: the row opens the picker, the picker loads its list, a tap sends the
// update, and the server's answer writes the new category through the binding.
TEST_F(AdditionalDetails, ThePickerOpenedFromTheCategoryRowWritesTheAcceptedCategoryBack) {
    auto model = make({.id = "acc-5"}, true, false);
    TestHost host(screen(model));
    settle(host);
    host.find(byIdentifier("additional_details_category_row")).tap();
    settle(host);
    // The details screen stays below the picker, so there are two navigation bars. The last one
    // belongs to the screen on top.
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationBar)).back().text(),
              L10n::accounts_account_category_label());
    ASSERT_EQ(api->categories.subjects.size(), 1u) << "the picker loads its list when it appears";
    AccountCategoriesResponse answer;
    answer.categories = {{"c1", "Household"}, {"c2", "Holidays"}};
    api->categories.answer(answer);
    settle(host);

    host.find(byText("Holidays")).tap();
    settle(host);
    ASSERT_EQ(api->updateRequests.size(), 1u);
    // The request carries the id of the category, "c2", and not the name that was tapped.
    EXPECT_EQ(api->updateRequests[0], (std::pair<std::string, std::optional<std::string>>{"acc-5", "c2"}));
    // The update is answered with a whole account. The category changes only now, after the server
    // has accepted the choice.
    api->categoryUpdates.answer(subscreen_fixtures::testAccount({.id = "acc-5", .category = "Holidays"}));
    settle(host);
    EXPECT_EQ(category, "Holidays");
    MainQueue::shared().runUntilIdle(); // the announcement
    settle(host);
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationBar)).back().text(),
              L10n::accounts_account_category_label())
        << "the picker stays open after an accepted choice";

    // Going back has to show the new value on the details screen that was there all along, not on
    // a newly made one.
    host.goBack();
    settle(host);
    EXPECT_EQ(host.find(byIdentifier("additional_details_category_value")).text(), "Holidays");
}

TEST_F(AdditionalDetails, RateAndLimitSectionsListTheirRows) {
    auto model = make({}, true, false);
    TestHost host(screen(model));
    settle(host);
    const Limit limit{Amount(Decimal(5000), "CHF"), std::nullopt, std::nullopt, "per month", std::nullopt,
                      Decimal::parse("1.5")};
    // The debit rate is sent first, so the order checked below can only come from the model's
    // sorting. The limit has a commission but no available amount.
    api->conditions.answer(
        conditionsAnswer(std::vector<InterestRate>{conditionsRate(InterestType::debit, "p.a."),
                                                   conditionsRate(InterestType::credit, "p.a.")},
                         std::vector<Limit>{limit}));
    settle(host);

    auto rates = host.find(byIdentifier("additional_details_interest_rates"));
    const auto rateTexts = subscreen_fixtures::readingTexts(rates.element());
    // Calling front() on an empty vector is undefined, so the test has to stop here if the section
    // has no texts.
    ASSERT_FALSE(rateTexts.empty());
    EXPECT_EQ(rateTexts.front(), L10n::accounts_account_data_account_conditions_title());
    // The label on the screen ends with a space, so the search text needs one too, or it would
    // find nothing.
    const auto credit = std::find(rateTexts.begin(), rateTexts.end(), label(InterestType::credit) + " ");
    const auto debit = std::find(rateTexts.begin(), rateTexts.end(), label(InterestType::debit) + " ");
    // Both iterators must point at a real entry before they are compared: a missing debit row
    // would give end(), which comes after every entry and would look like the right order.
    ASSERT_NE(credit, rateTexts.end());
    ASSERT_NE(debit, rateTexts.end());
    EXPECT_LT(credit, debit) << "the credit rate comes first";

    auto limits =
        subscreen_fixtures::readingTexts(host.find(byIdentifier("additional_details_limits")).element());
    // The list is compared as a whole, so an extra row or another order fails too. The last text
    // is empty because the limit has no available amount: that row keeps its label and shows no
    // value.
    EXPECT_EQ(limits,
              (std::vector<std::string>{L10n::accounts_account_data_account_withdrawal_conditions_title(),
                                        L10n::accounts_account_data_account_withdrawal_limit_label(),
                                        "CHF\xC2\xA0"
                                        "5,000.00 per month",
                                        L10n::accounts_account_data_account_cancellation_commission_label(),
                                        Percent(*Decimal::parse("1.5"), 1).description(),
                                        L10n::accounts_account_data_account_still_available_label(), ""}));
}

// The two sections treat missing content differently: the rates section stays with its title as
// long as the list has an entry, even one without a row, while an empty list of limits removes its
// section altogether.
TEST_F(AdditionalDetails, RatesWithoutPercentageLeaveTheHeaderAndEmptyListsHideTheSections) {
    auto model = make({}, true, false);
    TestHost host(screen(model));
    settle(host);
    api->conditions.answer(conditionsAnswer(
        std::vector<InterestRate>{conditionsRate(InterestType::credit, "p.a.", std::nullopt)},
        std::vector<Limit>{}));
    settle(host);
    EXPECT_EQ(subscreen_fixtures::readingTexts(
                  host.find(byIdentifier("additional_details_interest_rates")).element()),
              std::vector<std::string>{L10n::accounts_account_data_account_conditions_title()});
    EXPECT_FALSE(host.exists(byIdentifier("additional_details_limits")));
}

// Only the conditions can fail here. The account was handed to the model at creation, so its rows
// do not depend on the load.
TEST_F(AdditionalDetails, AFailedLoadShowsTheErrorSectionWhoseRetryLoadsAgain) {
    auto model = make({.id = "acc-3"}, true, false);
    TestHost host(screen(model));
    settle(host);
    api->conditions.fail(subscreen_fixtures::apiError(400, "Conditions unavailable"));
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("additional_details_conditions_error")));
    EXPECT_TRUE(host.exists(byText(L10n::generic_data_loading_error_title())));
    EXPECT_TRUE(host.exists(byText("Anna Muster"))) << "the account rows stay";

    host.find(byIdentifier("error_cell_retry")).tap();
    settle(host);
    // The retry asks for the same account again, so the id appears twice: once from creating the
    // model and once from the tap.
    EXPECT_EQ(api->conditionsAccountIds, (std::vector<std::string>{"acc-3", "acc-3"}));
    EXPECT_TRUE(host.exists(byIdentifier("additional_details_conditions_error")))
        << "until the new load ends";
    // Answers the second request. Only its success takes the error section away and lets the rates
    // appear in its place.
    api->conditions.answer(conditionsAnswer(
        std::vector<InterestRate>{conditionsRate(InterestType::credit, "p.a.")}, std::nullopt));
    settle(host);
    EXPECT_FALSE(host.exists(byIdentifier("additional_details_conditions_error")));
    EXPECT_TRUE(host.exists(byIdentifier("additional_details_interest_rates")));
}

} // namespace
} // namespace hvk
