// One limit changed, daily or monthly, with an optional temporary limit: the bounds derived from
// the card, the contract's maximum and the increase factor, raising the maximum, what counts as
// a change, the entries sent, and cards whose limits do not fit.
#include "CardFeatures/LimitManagement/ChangeSingleCardLimitViewModel.h"
#include "Testing/LimitCards.h"
#include "VestrelCore/L10n/L10n.h"
#include "foundation/Calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;
using SingleModel = ChangeSingleCardLimitViewModel;
using LimitsError = ChangeCardLimitBaseViewModel::LimitsError;
using ChangeLimitsError = ChangeCardLimitBaseViewModel::ChangeLimitsError;

// One day in seconds, the unit that addingTimeInterval takes.
constexpr double day = 24 * 3600;

// No error and an error of another type both give an empty result, so a test that expects a
// certain kind fails on either.
std::optional<ChangeLimitsError> singleLimitsError(const SingleModel& m) {
    const auto& error = m.generalError.peek();
    if (!error || !error->is<LimitsError>())
        return std::nullopt;
    return error->as<LimitsError>()->kind;
}

// Builds single-limit models whose clock is the fixture's fixed time, so the start and end of
// temporary limits can be compared exactly.
class SingleLimitTest : public LimitScreenTest {
protected:
    std::shared_ptr<SingleModel> model(Card card, CardLimitType type) {
        return ChangeCardLimitBaseViewModel::make<SingleModel>(
            std::move(card), type,
            [this](const Card& updated, const std::string& title, const std::string& message) {
                reports.push_back({updated.id, title, message});
            },
            [this] { return now; });
    }
    // Uses the shared JSON encoder, so the expected bodies carry dates in the same format as the
    // one it writes.
    std::string iso(Date date) const { return JSONEncoder::shared().encode(date); }

    // Noon, so a day added in any zone stays clear of the date line of the test.
    Date now = Date::fromTimeIntervalSince1970(1767268800); // 2026-01-01T12:00:00Z
    std::vector<std::vector<std::string>> reports;
};

TEST_F(SingleLimitTest, DailyBoundsComeFromTheMonthlyLimit) {
    auto m = model(LimitCard{.daily = 2000, .monthly = 8250}.make(), CardLimitType::daily);
    EXPECT_FALSE(m->generalError.peek());
    EXPECT_EQ(m->sliderStep.peek(), 500);
    EXPECT_EQ(m->currentLimit.peek(), 2000);
    EXPECT_EQ(m->minLimit.peek(), 500);
    // The exact bound and the slider's end are kept apart: the monthly limit of 8250 remains the
    // maximum, while the slider stops at 8000, the last whole step of 500 below it.
    EXPECT_EQ(m->maxLimit.peek(), 8250);
    EXPECT_EQ(m->sliderMin.peek(), 500);
    EXPECT_EQ(m->sliderMax.peek(), 8000);
    // Without a temporary limit on the card, the temporary value starts from the standard one.
    EXPECT_EQ(m->currentTemporaryLimit.peek(), 2000);
    EXPECT_FALSE(m->temporaryLimitEnabled.peek());
    EXPECT_FALSE(m->showsMaximumLimitHint());
    EXPECT_FALSE(m->hasChanges());
}

TEST_F(SingleLimitTest, MonthlyBoundsGrowByTheFactorUpToTheContractsMaximum) {
    auto m = model(LimitCard{.daily = 1250, .monthly = 3000}.make(), CardLimitType::monthly);
    EXPECT_EQ(m->limitIncreaseMaxValue, 12000);
    EXPECT_EQ(m->sliderStep.peek(), 500);
    // Twice the monthly limit of 3000 is 6000, below the contract's 12000, so the factor decides.
    // The daily limit of 1250 is the minimum, and the slider starts at 1500, the next whole step
    // above it.
    EXPECT_EQ(m->maxLimit.peek(), 6000);
    EXPECT_EQ(m->sliderMax.peek(), 6000);
    EXPECT_EQ(m->minLimit.peek(), 1250);
    EXPECT_EQ(m->sliderMin.peek(), 1500);
    // The hint shows as long as the maximum can still be raised; after the raise to the contract's
    // 12000 it is gone.
    EXPECT_TRUE(m->showsMaximumLimitHint());

    m->increaseMaximumLimit();
    EXPECT_EQ(m->sliderStep.peek(), 500);
    EXPECT_EQ(m->sliderMax.peek(), 12000);
    EXPECT_EQ(m->maxLimit.peek(), 12000);
    EXPECT_EQ(m->minLimit.peek(), 1250);
    EXPECT_FALSE(m->showsMaximumLimitHint());
    // Raising the maximum widens the range but leaves the chosen value where it was.
    EXPECT_EQ(m->currentLimit.peek(), 3000);
}

TEST_F(SingleLimitTest, TheConfiguredFactorAppliesAndTwoIsTheDefault) {
    // The factor has to be set before the model is made. 3000 times 1.5 gives 4500; with no factor
    // configured, 3000 times 2 gives 6000.
    setFactor(1.5);
    EXPECT_EQ(
        model(LimitCard{.daily = 1000, .monthly = 3000}.make(), CardLimitType::monthly)->maxLimit.peek(),
        4500);
    setFactor(std::nullopt);
    EXPECT_EQ(
        model(LimitCard{.daily = 1000, .monthly = 3000}.make(), CardLimitType::monthly)->maxLimit.peek(),
        6000);
}

TEST_F(SingleLimitTest, SetupFailuresAreReportedAndNothingIsSent) {
    struct Case {
        const char* maximum;
        CardLimitType type;
        LimitCard card;
        ChangeLimitsError expected;
    };
    // The global type is paired with an empty maximum and still reports the invalid type, so the
    // type is checked before the maximum is read. A temporary type is refused as well: temporary
    // limits are edited through the screen of their standard type.
    for (const auto& c : std::vector<Case>{
             {"",
              CardLimitType::daily,
              {.daily = 2000, .monthly = 8000},
              ChangeLimitsError::missingMaxMonthlyLimit},
             {"max",
              CardLimitType::monthly,
              {.daily = 2000, .monthly = 8000},
              ChangeLimitsError::missingMaxMonthlyLimit},
             // A maximum below the card's current limit.
             {"3000",
              CardLimitType::monthly,
              {.daily = 1000, .monthly = 8000},
              ChangeLimitsError::inputValidation},
             {"12000",
              CardLimitType::daily,
              {.daily = 9000, .monthly = 4000},
              ChangeLimitsError::inputValidation},
             {"",
              CardLimitType::global,
              {.daily = 2000, .monthly = 8000},
              ChangeLimitsError::invalidLimitType},
             {"12000",
              CardLimitType::dailyTemporary,
              {.daily = 2000, .monthly = 8000},
              ChangeLimitsError::invalidLimitType},
         }) {
        setMaximum(c.maximum);
        auto m = model(c.card.make(), c.type);
        EXPECT_EQ(singleLimitsError(*m), c.expected) << c.maximum;
        // Differs from the limit of every card above, so the lack of a request comes from the
        // failed setup and not from a missing change.
        m->currentLimit = 1500;
        m->changeLimits();
        settle();
    }
    EXPECT_TRUE(api->calls.empty());
}

TEST_F(SingleLimitTest, AnUnreadableMaximumKeepsTheInitialValues) {
    setMaximum("");
    auto m = model(LimitCard{.daily = 2000, .monthly = 8000}.make(), CardLimitType::daily);
    // These are the values a model has before setup: step 1, current limit 0 and minimum 100. The
    // card's 2000 is not taken over, and the current limit is not valid.
    EXPECT_EQ(m->sliderStep.peek(), 1);
    EXPECT_EQ(m->currentLimit.peek(), 0);
    EXPECT_EQ(m->minLimit.peek(), 100);
    EXPECT_FALSE(m->isCurrentLimitValid());
}

TEST_F(SingleLimitTest, TheStandardLimitIsSentWhenMovedByAtLeastOne) {
    auto m = model(LimitCard{.daily = 2000, .monthly = 8000}.make(), CardLimitType::daily);
    // 0.6 away from the card's 2000, which is less than one unit and so no change.
    m->currentLimit = decimal("2000.6");
    EXPECT_FALSE(m->hasChanges());
    EXPECT_TRUE(m->limitEntries().empty());
    m->currentLimit = 3500;
    EXPECT_TRUE(m->hasChanges());
    api->card = LimitCard{.daily = 3500, .monthly = 8000}.make();
    // An id unlike the opened card's shows that the report carries the answered card.
    api->card.id = "C-2";
    m->changeLimits();
    settle();
    EXPECT_EQ(lastBody(), R"({"limits":[{"type":"DAILY","value":3500}]})");
    EXPECT_EQ(reports, (std::vector<std::vector<std::string>>{
                           {"C-2", L10n::cards_limit_management_change_single_limit_success_banner_title(),
                            L10n::cards_limit_management_change_single_limit_success_banner_message()}}));
}

TEST_F(SingleLimitTest, ACardWithoutTheLimitSendsNothingUntilTheUserMovesTheSlider) {
    auto m = model(LimitCard{.monthly = 8000}.make(), CardLimitType::daily);
    EXPECT_EQ(m->currentLimit.peek(), 500);
    EXPECT_FALSE(m->hasChanges()) << "starting at one step is no choice of the user's";
    EXPECT_TRUE(m->limitEntries().empty());
    // The value is the same as before; the assignment itself marks the limit as chosen. Comparing
    // with the starting value would lose a user's decision for exactly one step.
    m->currentLimit = 500; // moved back and forth to one step
    EXPECT_TRUE(m->hasChanges());
    EXPECT_EQ(m->limitEntries().size(), 1u);
}

TEST_F(SingleLimitTest, RaisingTheLimitTemporarilySendsTheTemporaryEntryWithItsPeriod) {
    auto m = model(
        LimitCard{.daily = 2000, .monthly = 8000, .option = Card::LimitOption::temporaryChangeable}.make(),
        CardLimitType::daily);
    m->temporaryLimitEnabled = true;
    EXPECT_FALSE(m->hasChanges()) << "a temporary limit equal to the standard one is no change";
    m->currentTemporaryLimit = 4000;
    const Date start = now.addingTimeInterval(2 * day);
    // Setting the start to two days from now also moves the end, to one calendar day after the new
    // start. A calendar day need not be 24 hours where the clocks change, so the check asks the
    // calendar.
    m->temporaryLimitSelectedStartDate = start;
    const Date end = m->temporaryLimitSelectedEndDate.peek();
    EXPECT_EQ(end, *Calendar::current().date(CalendarComponent::day, 1, start));
    // Set after the start, because a new start may overwrite the end.
    m->temporaryLimitSelectedEndDate = start.addingTimeInterval(7 * day);
    EXPECT_TRUE(m->hasChanges());
    m->changeLimits();
    settle();
    // There is no DAILY entry: the standard limit was not moved, and the temporary one travels
    // alone with its period.
    EXPECT_EQ(lastBody(), R"({"limits":[{"type":"DAILY_TEMPORARY","value":4000,"from":)" + iso(start) +
                              R"(,"to":)" + iso(start.addingTimeInterval(7 * day)) + "}]}");
}

TEST_F(SingleLimitTest, AStartAfterTheEndMovesTheEnd) {
    auto m = model(LimitCard{.daily = 2000, .monthly = 8000}.make(), CardLimitType::daily);
    m->temporaryLimitSelectedEndDate = now.addingTimeInterval(3 * day);
    // One day from now is still before the end at three days, so the end is kept. The later start
    // at five days passes it, and the end becomes day six.
    m->temporaryLimitSelectedStartDate = now.addingTimeInterval(1 * day);
    EXPECT_EQ(m->temporaryLimitSelectedEndDate.peek(), now.addingTimeInterval(3 * day))
        << "still after the start";
    m->temporaryLimitSelectedStartDate = now.addingTimeInterval(5 * day);
    EXPECT_EQ(m->temporaryLimitSelectedEndDate.peek(),
              *Calendar::current().date(CalendarComponent::day, 1, now.addingTimeInterval(5 * day)));
}

TEST_F(SingleLimitTest, AnActiveTemporaryLimitSwitchedOffEndsNow) {
    const Date to = now.addingTimeInterval(7 * day);
    // The period began yesterday and ends in seven days, so the limit is active at the fixture's
    // time. The model then opens with the switch on and the value 3000.
    auto m = model(LimitCard{.daily = 2000,
                             .monthly = 8000,
                             .option = Card::LimitOption::temporaryChangeable,
                             .dailyTemporary = temporaryLimit(now.addingTimeInterval(-day), to, 3000)}
                       .make(),
                   CardLimitType::daily);
    EXPECT_TRUE(m->temporaryLimitEnabled.peek());
    EXPECT_EQ(m->currentTemporaryLimit.peek(), 3000);
    // The card's start lies in the past; the screen offers the current time instead.
    EXPECT_EQ(m->temporaryLimitSelectedStartDate.peek(), now);
    EXPECT_EQ(m->temporaryLimitSelectedEndDate.peek(), to);
    EXPECT_FALSE(m->hasChanges());

    m->temporaryLimitSelectedEndDate = to.addingTimeInterval(3 * day);
    EXPECT_FALSE(m->hasChanges()) << "a running limit's end alone counts as no change";

    m->temporaryLimitEnabled = false;
    EXPECT_TRUE(m->hasChanges());
    const auto entries = m->limitEntries();
    ASSERT_EQ(entries.size(), 1u);
    // Switching off is sent as a limit of 0 from now on. Its end is the one the card holds, not
    // the end selected above, which was moved three days further.
    EXPECT_EQ(entries[0],
              (LimitEntry{.type = CardLimitType::dailyTemporary, .value = 0, .from = now, .to = to}));
}

TEST_F(SingleLimitTest, AnEndedTemporaryLimitCountsAsNone) {
    auto m = model(LimitCard{.daily = 2000,
                             .monthly = 8000,
                             .dailyTemporary = temporaryLimit(now.addingTimeInterval(-5 * day),
                                                              now.addingTimeInterval(-day), 3000)}
                       .make(),
                   CardLimitType::daily);
    // The period ended a day ago, so its 3000 is ignored and the temporary value falls back to the
    // standard 2000.
    EXPECT_FALSE(m->activeTemporaryLimit());
    EXPECT_FALSE(m->temporaryLimitEnabled.peek());
    EXPECT_EQ(m->currentTemporaryLimit.peek(), 2000);
    EXPECT_TRUE(m->limitEntries().empty());
}

TEST_F(SingleLimitTest, SliderValuesAreSentAsTheirExactDecimals) {
    auto m = model(LimitCard{.daily = decimal("1999.99"), .monthly = 8000}.make(), CardLimitType::daily);
    // The sum is 2001.49, between two steps. It is sent as it stands, without rounding to a step
    // and without the digits a binary fraction could add.
    m->currentLimit = decimal("1999.99") + decimal("0.5") + decimal("0.5") + decimal("0.5"); // off by 1.5
    m->changeLimits();
    settle();
    EXPECT_EQ(lastBody(), R"({"limits":[{"type":"DAILY","value":2001.49}]})");
}

TEST_F(SingleLimitTest, TheCardsOwnLimitIsSentWithEveryDigit) {
    // A temporary limit kept while only its dates move is sent as the card gave it; through a
    // double, 9007199254740993 would go out as 9007199254740992.
    setMaximum("20000000000000000");
    // The period starts tomorrow, so the limit is planned but not yet running.
    const Date from = now.addingTimeInterval(day);
    const Date to = now.addingTimeInterval(7 * day);
    auto m = model(LimitCard{.daily = 1000,
                             .monthly = 5000,
                             .option = Card::LimitOption::temporaryChangeable,
                             .monthlyTemporary = temporaryLimit(from, to, decimal("9007199254740993"))}
                       .make(),
                   CardLimitType::monthly);
    ASSERT_FALSE(m->generalError.peek());
    EXPECT_EQ(m->currentTemporaryLimit.peek(), decimal("9007199254740993"));
    // The factor applies to the temporary limit here, as it is far above the standard 5000: twice
    // 9007199254740993 is 18014398509481986, which rounds up to a multiple of the 1000 step. That
    // stays below the maximum set above, so nothing is capped.
    EXPECT_EQ(m->maxLimit.peek(), decimal("18014398509482000")) << "twice the limit, up to a whole step";

    // Still before the end on day seven, so the end does not move. For a limit that has not begun,
    // a new start is a change, unlike the later end of a running one.
    m->temporaryLimitSelectedStartDate = now.addingTimeInterval(2 * day);
    ASSERT_TRUE(m->hasChanges());
    m->changeLimits();
    settle();
    // The comma closes the number in the searched text, so extra digits or a fraction would not
    // match.
    EXPECT_NE(lastBody().find(R"("type":"MONTHLY_TEMPORARY","value":9007199254740993,)"), std::string::npos)
        << lastBody();
}

} // namespace
} // namespace hvk
