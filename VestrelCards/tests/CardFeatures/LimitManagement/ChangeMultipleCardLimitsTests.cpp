// The daily and the monthly limit changed together: bounds from the contract's maximum and from
// each other, what is sent, which banner a success reports, and cards whose limits do not fit.
#include "CardFeatures/LimitManagement/ChangeMultipleCardLimitsViewModel.h"
#include "Testing/LimitCards.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;
using CombinedModel = ChangeMultipleCardLimitsViewModel;
using LimitsError = ChangeCardLimitBaseViewModel::LimitsError;
using ChangeLimitsError = ChangeCardLimitBaseViewModel::ChangeLimitsError;

// Yields nothing both when there is no error and when the error is of another type, so a
// comparison with an expected kind fails in either case.
std::optional<ChangeLimitsError> combinedLimitsError(const CombinedModel& m) {
    const auto& error = m.generalError.peek();
    if (!error || !error->is<LimitsError>())
        return std::nullopt;
    return error->as<LimitsError>()->kind;
}

class CombinedLimitsTest : public LimitScreenTest {
protected:
    // Keeps the title and message of each report and ignores the card, since these tests are about
    // which banner is chosen.
    std::shared_ptr<CombinedModel> model(Card card) {
        return ChangeCardLimitBaseViewModel::make<CombinedModel>(
            std::move(card), [this](const Card&, const std::string& title, const std::string& message) {
                banners.emplace_back(title, message);
            });
    }
    std::vector<std::pair<std::string, std::string>> banners;
};

TEST_F(CombinedLimitsTest, TheMaximumSetsTheStepAndIsRoundedDownToIt) {
    struct Case {
        const char* maximum;
        int step, maxMonthly;
    };
    // The step follows the maximum as given, before rounding: 20001 is above 20000 and takes a
    // step of 1000, although it is then rounded down to 20000, where the step would be 500. With
    // 7777 the step is 500 and the highest monthly limit 7500.
    for (const auto& c : std::vector<Case>{
             {"7777", 500, 7500}, {"5000", 100, 5000}, {"20000", 500, 20000}, {"20001", 1000, 20000}}) {
        setMaximum(c.maximum);
        auto m = model(LimitCard{.daily = 1000, .monthly = 4000}.make());
        EXPECT_EQ(m->sliderStep.peek(), c.step) << c.maximum;
        EXPECT_EQ(m->maxMonthlyLimit.peek(), c.maxMonthly) << c.maximum;
        // The lowest daily limit is one step, so it moves with the maximum as well.
        EXPECT_EQ(m->minDailyLimit.peek(), c.step) << c.maximum;
        EXPECT_FALSE(m->generalError.peek()) << c.maximum;
    }
}

TEST_F(CombinedLimitsTest, SlidersBoundEachOther) {
    setMaximum("10000");
    auto m = model(LimitCard{.daily = 1000, .monthly = 4000}.make());
    EXPECT_EQ(m->sliderStep.peek(), 500);
    // The daily value of 1000 is the lower end of the monthly slider, and the monthly value of
    // 4000 is the upper end of the daily one. Both already lie on a step of 500, so no rounding
    // shows yet.
    EXPECT_EQ(m->monthlySliderMinimum(), 1000);
    EXPECT_EQ(m->maxMonthlyLimit.peek(), 10000);
    EXPECT_EQ(m->dailySliderMaximum(), 4000);
    EXPECT_TRUE(m->isMonthlySliderValid());
    EXPECT_TRUE(m->isDailySliderValid());
    EXPECT_FALSE(m->hasChanges());
    EXPECT_EQ(m->sliderCurrency(), "CHF");

    // Bounds are rounded inwards to whole steps: a daily 1250 lifts the monthly minimum to 1500,
    // and a monthly 3750 lowers the daily maximum to 3500. Rounding the other way would let the
    // daily limit pass the monthly one.
    m->currentDaily = 1250; // between steps, as a card can hold it
    EXPECT_EQ(m->monthlySliderMinimum(), 1500);
    m->currentMonthly = 3750;
    EXPECT_EQ(m->dailySliderMaximum(), 3500);
}

TEST_F(CombinedLimitsTest, AMissingOrUnreadableMaximumStopsTheSetup) {
    for (const char* text : {"", "none", "CHF 5000"}) {
        setMaximum(text);
        auto m = model(LimitCard{.daily = 1000, .monthly = 4000}.make());
        EXPECT_EQ(combinedLimitsError(*m), ChangeLimitsError::missingMaxMonthlyLimit) << text;
        // Setup ends before it takes over the card's values, so the step stays at 1 and the daily
        // value at 0 even though the card holds 1000.
        EXPECT_EQ(m->sliderStep.peek(), 1);
        EXPECT_EQ(m->currentDaily.peek(), 0);
        EXPECT_FALSE(m->isMonthlySliderValid());
        EXPECT_FALSE(m->isDailySliderValid());
    }
}

TEST_F(CombinedLimitsTest, LimitsOutsideTheRangeAreNoValidStartAndAreNeverSent) {
    struct Case {
        const char* maximum;
        LimitCard card;
        bool monthlyValid, dailyValid;
    };
    // The two flags are judged separately. With a daily limit of 6000 above a monthly one of 4000,
    // just the monthly slider is invalid; with a daily limit of 200 and a step of 500, just the
    // daily one. A maximum of 0 leaves neither valid.
    for (const auto& c : std::vector<Case>{
             {"3000", {.daily = 1000, .monthly = 8000}, false, true},  // maximum below the monthly limit
             {"12000", {.daily = 6000, .monthly = 4000}, false, true}, // daily above monthly
             {"12000", {.daily = 200, .monthly = 4000}, true, false},  // daily below one step
             {"0", {.daily = 1000, .monthly = 4000}, false, false},
         }) {
        setMaximum(c.maximum);
        auto m = model(c.card.make());
        EXPECT_EQ(combinedLimitsError(*m), ChangeLimitsError::inputValidation) << c.maximum;
        EXPECT_EQ(m->isMonthlySliderValid(), c.monthlyValid) << c.maximum;
        EXPECT_EQ(m->isDailySliderValid(), c.dailyValid) << c.maximum;
        // 700 is more than one away from the daily limit of every card above, so there would be an
        // entry to send. That no call follows is due to the setup error.
        m->currentDaily = 700;
        m->changeLimits();
        settle();
    }
    EXPECT_TRUE(api->calls.empty());
}

TEST_F(CombinedLimitsTest, SendsOnlyWhatChangedByAtLeastOneDailyFirst) {
    auto m = model(LimitCard{.daily = 1000, .monthly = 4000}.make());
    // The differences are 0.5 and 0.8, both under one unit, so neither value counts as changed.
    m->currentDaily = decimal("1000.5");
    m->currentMonthly = decimal("3999.2");
    EXPECT_FALSE(m->hasChanges());
    EXPECT_TRUE(m->limitEntries().empty());

    m->currentDaily = 1500;
    EXPECT_TRUE(m->hasChanges());
    m->changeLimits();
    settle();
    // The monthly value is still 3999.2 here and is left out, although the daily change is sent.
    EXPECT_EQ(lastBody(), R"({"limits":[{"type":"DAILY","value":1500}]})");

    m->currentMonthly = 6000;
    m->changeLimits();
    settle();
    // The daily entry goes out a second time: changes are measured against the card the screen
    // opened with, and the first success did not replace that card. The daily entry comes before
    // the monthly one.
    EXPECT_EQ(lastBody(), R"({"limits":[{"type":"DAILY","value":1500},{"type":"MONTHLY","value":6000}]})");
}

TEST_F(CombinedLimitsTest, ACardWithoutLimitsSendsNothingUntilTheUserMovesASlider) {
    auto card = LimitCard{}.make();
    card.limit.reset();
    auto m = model(card);
    // With no limit on the card both values start at one step, and that start has to form a valid
    // range so the sliders can be used.
    EXPECT_EQ(m->currentDaily.peek(), 500);
    EXPECT_EQ(m->currentMonthly.peek(), 500);
    EXPECT_TRUE(m->isMonthlySliderValid());
    EXPECT_TRUE(m->isDailySliderValid());
    EXPECT_FALSE(m->hasChanges()) << "starting at one step is no choice of the user's";
    EXPECT_TRUE(m->limitEntries().empty());
    m->currentMonthly = 3000;
    EXPECT_TRUE(m->hasChanges());
    m->changeLimits();
    settle();
    // The daily value still rests at its starting 500 and is not sent; moving one slider does not
    // turn the other's start into a choice.
    EXPECT_EQ(lastBody(), R"({"limits":[{"type":"MONTHLY","value":3000}]})");
}

TEST_F(CombinedLimitsTest, TheSuccessBannerNamesWhatChanged) {
    struct Case {
        int daily, monthly;
        std::string title, message;
    };
    // Each row starts from 1000 daily and 4000 monthly, so a value equal to its start is the one
    // that did not change: 1000 and 6000 must give the monthly banner.
    for (const auto& c : std::vector<Case>{
             {1500, 6000, L10n::cards_limit_management_change_multiple_limits_success_banner_both_title(),
              L10n::cards_limit_management_change_multiple_limits_success_banner_both_message()},
             {1000, 6000, L10n::cards_limit_management_change_multiple_limits_success_banner_monthly_title(),
              L10n::cards_limit_management_change_multiple_limits_success_banner_monthly_message()},
             {1500, 4000, L10n::cards_limit_management_change_multiple_limits_success_banner_daily_title(),
              L10n::cards_limit_management_change_multiple_limits_success_banner_daily_message()},
         }) {
        // The list belongs to the fixture and would otherwise carry the previous row's banner into
        // the count below.
        banners.clear();
        auto m = model(LimitCard{.daily = 1000, .monthly = 4000}.make());
        int dismissals = 0;
        m->dismissView.sink([&](const Void&) { ++dismissals; }).store(m->cancellables);
        m->currentDaily = c.daily;
        m->currentMonthly = c.monthly;
        m->changeLimits();
        settle();
        EXPECT_EQ(dismissals, 1);
        ASSERT_EQ(banners.size(), 1u) << c.title;
        EXPECT_EQ(banners[0], std::pair(c.title, c.message));
    }
    // If both texts were the same, the comparisons above could not tell which message had been
    // chosen.
    EXPECT_NE(L10n::cards_limit_management_change_multiple_limits_success_banner_both_message(),
              L10n::cards_limit_management_change_multiple_limits_success_banner_daily_message());
}

TEST_F(CombinedLimitsTest, ASuccessWithoutAChangeOnlyCloses) {
    auto m = model(LimitCard{.daily = 1000, .monthly = 4000}.make());
    int dismissals = 0;
    m->dismissView.sink([&](const Void&) { ++dismissals; }).store(m->cancellables);
    // Called directly, since changeLimits() sends nothing without entries and would not get this
    // far. The screen is dismissed at once, without a settle(), and no banner is reported.
    m->onLimitChangeSuccess(LimitCard{}.make());
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(banners.empty());
}

} // namespace
} // namespace hvk
