/*
 * Checks how a filter model for account transactions turns edited criteria into pills, warning
 * flags and search ranges. The fixture builds a new model on a fixed clock for each test, so
 * default dates can be compared exactly. Tests assign to the model's observable properties and
 * then read what the assignment set off: the sorted pill list, the mismatch flag, the state of the
 * show button, and the results of amountRange() and timeRange(). Order matters in the setup,
 * because turning a range switch on or off rewrites or clears the values behind it. The last two
 * tests cover the equality, hashing and JSON coding of the small value types.
 */
#include "VestrelAccounts/Transactions/TransactionsFilterViewModel.h"

#include "TransactionsTestSupport.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "reactive/AnyPublisher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using transactions_testing::at;
using transactions_testing::decoded;
using transactions_testing::encoded;
using transactions_testing::LocaleScope;
using transactions_testing::TimeZoneScope;
using PillType = TransactionFilterPill::PillType;
using AmountRange = AccountTransactionsSearchRequest::AmountRange;

// Keeps the list order, so one comparison with an expected vector checks presence, count and order
// of the pills together.
std::vector<PillType> pillTypes(const std::vector<TransactionFilterPill>& pills) {
    std::vector<PillType> types;
    for (const auto& pill : pills)
        types.push_back(pill.id);
    return types;
}

// Returns the name of the first pill of the type, which is enough because the model keeps one pill
// per type. The empty result means there is no such pill, and it compares unequal to any string,
// so a missing pill fails an EXPECT_EQ instead of crashing.
std::optional<std::string> pillName(const TransactionsFilterViewModel& model, PillType type) {
    for (const auto& pill : model.selectedFilters.get())
        if (pill.id == type)
            return pill.name;
    return std::nullopt;
}

class TransactionsFilterViewModelTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the locale, the zone and the clock
    // value are in place before the model is constructed. Moving the model above them would break
    // that.
    LocaleScope locale{"en_US"};
    TimeZoneScope zone{"UTC"};
    // Mid-morning in summer: ninety days back lies in the same daylight-saving period wherever the
    // shared calendar's zone is.
    Date now = at("2026-08-17T10:30:00Z");
    // The lambda captures the fixture and reads `now` at each call, so the model's idea of the
    // current time is the fixed date above and not the system clock.
    std::shared_ptr<TransactionsFilterViewModel> model =
        std::make_shared<TransactionsFilterViewModel>([this] { return now; });

    // Expected pill texts are put together from the same label and date helpers, so these tests do
    // not depend on the exact short date format.
    std::string fromText(Date date) const { return L10n::generic_from() + " " + shortDateText(date); }
    std::string untilText(Date date) const { return L10n::generic_until() + " " + shortDateText(date); }

    // Describes the state after a reset. It differs from a newly built model in one point: the
    // show button is enabled here, while a new model starts with it disabled.
    void expectEmptyFilter() const {
        EXPECT_FALSE(model->isTimeRangeEnabled.get());
        EXPECT_FALSE(model->timeRangeStartDate.get());
        EXPECT_FALSE(model->timeRangeEndDate.get());
        EXPECT_FALSE(model->isAmountRangeEnabled.get());
        EXPECT_FALSE(model->amountRangeMinimum.get());
        EXPECT_FALSE(model->amountRangeMaximum.get());
        EXPECT_EQ(model->selectedTransactionType.get(), BookingTypeFilter::all);
        EXPECT_TRUE(model->selectedFilters->empty());
        EXPECT_FALSE(model->shouldShowAmountRangeMismatchMessage.get());
        EXPECT_FALSE(model->disableShowTransactionsButton.get());
    }
};

TEST_F(TransactionsFilterViewModelTest, ANewModelHasNoCriteriaAndADisabledShowButton) {
    EXPECT_FALSE(model->isTimeRangeEnabled.get());
    EXPECT_FALSE(model->isAmountRangeEnabled.get());
    EXPECT_EQ(model->selectedTransactionType.get(), BookingTypeFilter::all);
    EXPECT_TRUE(model->selectedFilters->empty());
    EXPECT_FALSE(model->shouldShowAmountRangeMismatchMessage.get());
    // The button starts disabled although nothing is wrong with the criteria. It becomes usable
    // with the first assignment to a criterion, see FirstCriterion.
    EXPECT_TRUE(model->disableShowTransactionsButton.get());
    EXPECT_FALSE(model->filterParameters.get());
    EXPECT_FALSE(model->filterViewActive.get());
    EXPECT_EQ(model->defaultDaysBackValue, 90);
    EXPECT_FALSE(model->amountRange());
    EXPECT_FALSE(model->timeRange());
}

// The default window ends at the clock's time. Counting back from 17 August: 17 days reach 31
// July, 31 more reach 30 June, 30 more reach 31 May, and the last 12 reach 19 May, which makes 90.
TEST_F(TransactionsFilterViewModelTest, SwitchingTheTimeRangeOnSetsTheLastNinetyDaysWithTwoPills) {
    model->isTimeRangeEnabled = true;

    // Ninety days back, at the same time of day.
    const auto start = at("2026-05-19T10:30:00Z");
    EXPECT_EQ(model->timeRangeStartDate.get(), start);
    EXPECT_EQ(model->timeRangeEndDate.get(), now);
    EXPECT_EQ(model->selectedFilters.get(),
              (std::vector<TransactionFilterPill>{{PillType::rangeFrom, fromText(start)},
                                                  {PillType::rangeTo, untilText(now)}}));
    // A literal English word is used here on purpose next to the label helper, so a wrong label
    // lookup would show. It relies on the en_US locale of the fixture.
    EXPECT_EQ(pillName(*model, PillType::rangeFrom), "From " + shortDateText(start));
}

TEST_F(TransactionsFilterViewModelTest, SwitchingTheTimeRangeOffClearsItAndOnAgainRestoresTheDefault) {
    model->isTimeRangeEnabled = true;
    // Both dates are moved far from the defaults. If the model remembered them across the off and
    // on switching, the last expectations would see December instead of 19 May.
    model->timeRangeStartDate = at("2026-12-01T09:00:00Z");
    model->timeRangeEndDate = at("2026-12-05T09:00:00Z");

    model->isTimeRangeEnabled = false;
    EXPECT_FALSE(model->timeRangeStartDate.get());
    EXPECT_FALSE(model->timeRangeEndDate.get());
    EXPECT_TRUE(model->selectedFilters->empty());
    EXPECT_FALSE(model->timeRange());

    model->isTimeRangeEnabled = true;
    EXPECT_EQ(model->timeRangeStartDate.get(), at("2026-05-19T10:30:00Z"));
    EXPECT_EQ(model->timeRangeEndDate.get(), now);
    EXPECT_EQ(pillTypes(model->selectedFilters.get()), (std::vector{PillType::rangeFrom, PillType::rangeTo}));
}

TEST_F(TransactionsFilterViewModelTest, RemovingTheDatePillsClearsOneDateEachAndTheLastSwitchesTheRangeOff) {
    model->isTimeRangeEnabled = true;

    // The end date is still set after this, so the switch has to stay on. Only when the second
    // removal leaves neither date does the model turn the switch off itself.
    model->removeFilter(PillType::rangeFrom);
    EXPECT_FALSE(model->timeRangeStartDate.get());
    EXPECT_EQ(model->timeRangeEndDate.get(), now);
    EXPECT_TRUE(model->isTimeRangeEnabled.get());
    EXPECT_EQ(pillTypes(model->selectedFilters.get()), (std::vector{PillType::rangeTo}));

    model->removeFilter(PillType::rangeTo);
    EXPECT_FALSE(model->timeRangeEndDate.get());
    EXPECT_FALSE(model->isTimeRangeEnabled.get());
    EXPECT_TRUE(model->selectedFilters->empty());
}

TEST_F(TransactionsFilterViewModelTest, ChangingADateReplacesItsPill) {
    model->isTimeRangeEnabled = true;
    const auto end = at("2026-11-30T12:00:00Z");
    model->timeRangeEndDate = end;
    // Two pills, not three: the new end pill took the place of the old one instead of being added
    // beside it.
    EXPECT_EQ(model->selectedFilters->size(), 2u);
    EXPECT_EQ(pillName(*model, PillType::rangeTo), untilText(end));
}

// One pair of bounds, either of which may be missing. `inverted` is the expected value of both the
// mismatch flag and the disabled state of the button. `name` becomes part of the test name, so it
// must be unique in the suite and made of letters, digits or underscores.
struct AmountWindowCase {
    const char* name;
    std::optional<std::int64_t> minimum;
    std::optional<std::int64_t> maximum;
    bool inverted;
};

class AmountWindowValidation : public TransactionsFilterViewModelTest,
                               public ::testing::WithParamInterface<AmountWindowCase> {};

TEST_P(AmountWindowValidation, FlagsOnlyAMaximumStrictlyBelowTheMinimum) {
    const auto& c = GetParam();
    // Switched on before the bounds are set, as the validation is about an active range. Switching
    // off afterwards would clear the bounds again.
    model->isAmountRangeEnabled = true;
    model->amountRangeMinimum = c.minimum;
    model->amountRangeMaximum = c.maximum;

    EXPECT_EQ(model->shouldShowAmountRangeMismatchMessage.get(), c.inverted);
    EXPECT_EQ(model->disableShowTransactionsButton.get(), c.inverted);
    // The pills show the bounds as typed, inverted or not.
    EXPECT_EQ(pillName(*model, PillType::amountMin).has_value(), c.minimum.has_value());
    EXPECT_EQ(pillName(*model, PillType::amountMax).has_value(), c.maximum.has_value());
    // The text is compared only where a bound exists. For a missing bound the check above already
    // demands that there is no pill.
    if (c.minimum)
        EXPECT_EQ(pillName(*model, PillType::amountMin),
                  L10n::documents_filter_amount_min() + " " + std::to_string(*c.minimum));
    if (c.maximum)
        EXPECT_EQ(pillName(*model, PillType::amountMax),
                  L10n::documents_filter_amount_max() + " " + std::to_string(*c.maximum));
}

// The two ends of the signed range. Their difference does not fit into 64 bits, so the rows using
// them fail for a comparison done by subtraction with wrap-around.
constexpr auto int64Min = std::numeric_limits<std::int64_t>::min();
constexpr auto int64Max = std::numeric_limits<std::int64_t>::max();

// The rows separate likely mix-ups. With minimum 500 and no maximum, reading the missing bound as
// 0 would wrongly flag it. With -5 and -10, comparing magnitudes would see 10 above 5 and miss the
// inversion, while the signed comparison finds -10 below -5.
INSTANTIATE_TEST_SUITE_P(
    Bounds, AmountWindowValidation,
    ::testing::Values(AmountWindowCase{"MaximumBelowMinimum", 500, 100, true},
                      AmountWindowCase{"EqualBounds", 100, 100, false},
                      AmountWindowCase{"MaximumAboveMinimum", 100, 500, false},
                      AmountWindowCase{"OnlyMaximum", std::nullopt, 100, false},
                      AmountWindowCase{"OnlyMinimum", 500, std::nullopt, false},
                      AmountWindowCase{"NegativeBoundsCompareSigned", -5, -10, true},
                      AmountWindowCase{"NegativeMaximumBelowZeroMinimum", 0, -1, true},
                      AmountWindowCase{"ExtremeBounds", int64Min, int64Max, false},
                      AmountWindowCase{"ExtremeBoundsInverted", int64Max, int64Min, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransactionsFilterViewModelTest, RaisingTheMaximumToTheMinimumClearsTheMismatch) {
    model->isAmountRangeEnabled = true;
    model->amountRangeMinimum = 500;
    model->amountRangeMaximum = 100;
    // Stops the test if the mismatch never arose, since the expectations below would then pass
    // without proving that anything was cleared.
    ASSERT_TRUE(model->disableShowTransactionsButton.get());

    // 500 against 500 is not strictly below, so the flags drop. Only the maximum is assigned,
    // which shows that the check runs again on a change of one bound.
    model->amountRangeMaximum = 500;
    EXPECT_FALSE(model->shouldShowAmountRangeMismatchMessage.get());
    EXPECT_FALSE(model->disableShowTransactionsButton.get());
}

TEST_F(TransactionsFilterViewModelTest, SwitchingTheAmountRangeOffWithAnInvertedWindowClearsBoundsPillsAndFlags) {
    // The direction is set so that one unrelated pill exists. It must outlive the switch, which
    // proves that only the amount pills are taken out.
    model->selectedTransactionType = BookingTypeFilter::debit;
    model->isAmountRangeEnabled = true;
    model->amountRangeMinimum = 500;
    model->amountRangeMaximum = 100;

    // The bounds are inverted at this moment, so clearing them has to bring the mismatch flag and
    // the button up to date as well. Otherwise the user would be left with a blocked button and no
    // bounds to correct.
    model->isAmountRangeEnabled = false;
    EXPECT_FALSE(model->amountRangeMinimum.get());
    EXPECT_FALSE(model->amountRangeMaximum.get());
    EXPECT_EQ(pillTypes(model->selectedFilters.get()), (std::vector{PillType::transactionType}));
    EXPECT_FALSE(model->shouldShowAmountRangeMismatchMessage.get());
    EXPECT_FALSE(model->disableShowTransactionsButton.get());
}

// The expected digits are written out by hand and not produced by a conversion, so the test does
// not repeat the formatting it checks.
struct AmountTextCase {
    std::int64_t amount;
    const char* digits;
};

class AmountPillText : public TransactionsFilterViewModelTest, public ::testing::WithParamInterface<AmountTextCase> {};

TEST_P(AmountPillText, IsTheLabelASpaceAndPlainDigits) {
    // Both bounds get the same amount, which keeps the window valid. The switch is left off, as
    // the bounds alone are enough to create the pills.
    model->amountRangeMinimum = GetParam().amount;
    model->amountRangeMaximum = GetParam().amount;
    EXPECT_EQ(pillName(*model, PillType::amountMin), L10n::documents_filter_amount_min() + " " + GetParam().digits);
    EXPECT_EQ(pillName(*model, PillType::amountMax), L10n::documents_filter_amount_max() + " " + GetParam().digits);
}

// No grouping separator and no currency, also where the locale would group.
INSTANTIATE_TEST_SUITE_P(Amounts, AmountPillText,
                         ::testing::Values(AmountTextCase{1500, "1500"}, AmountTextCase{0, "0"},
                                           AmountTextCase{1234567, "1234567"}, AmountTextCase{-20, "-20"},
                                           AmountTextCase{int64Max, "9223372036854775807"}));

TEST_F(TransactionsFilterViewModelTest, AmountPillsFollowTheBoundsWhateverTheSwitch) {
    // The bounds' reactions do not look at the switch.
    model->amountRangeMinimum = 1500;
    // Checks the full English text as a literal, so label, single space and digits are pinned
    // together: 1500 stays "1500" and does not become "1,500".
    EXPECT_EQ(pillName(*model, PillType::amountMin), "Minimum amount 1500");
    EXPECT_FALSE(model->isAmountRangeEnabled.get());
    // But nothing reaches the search while the switch is off.
    EXPECT_FALSE(model->amountRange());

    // Switching on keeps the pill and adds none for the absent maximum.
    model->isAmountRangeEnabled = true;
    // Unlike the time range, which fills in two default dates when switched on, the amount range
    // has no defaults. The single pill comes from the minimum set earlier.
    EXPECT_EQ(pillTypes(model->selectedFilters.get()), (std::vector{PillType::amountMin}));
}

// The choice `all` stands for no restriction, so it has no pill of its own. Going from credit to
// `all` therefore empties the list.
TEST_F(TransactionsFilterViewModelTest, TheDirectionHasOnePillThatFollowsTheChoice) {
    model->selectedTransactionType = BookingTypeFilter::debit;
    EXPECT_EQ(model->selectedFilters.get(),
              (std::vector<TransactionFilterPill>{
                  {PillType::transactionType, L10n::transactions_filter_transaction_type_expenditure()}}));

    model->selectedTransactionType = BookingTypeFilter::credit;
    EXPECT_EQ(model->selectedFilters.get(),
              (std::vector<TransactionFilterPill>{
                  {PillType::transactionType, L10n::transactions_filter_transaction_type_income()}}));

    model->selectedTransactionType = BookingTypeFilter::all;
    EXPECT_TRUE(model->selectedFilters->empty());
}

// Each step sets one group of criteria; every order gives the same pill order.
using FilterStep = std::function<void(TransactionsFilterViewModel&)>;

// The parameter is a list of step indices, giving the order in which the criteria are set.
class PillOrder : public TransactionsFilterViewModelTest,
                  public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(PillOrder, IsDatesThenAmountsThenDirectionWhateverTheOrderOfSetting) {
    // Index 0 sets the direction, 1 the amounts and 2 the dates. The parameter lists below refer
    // to these positions, so adding or moving a step means changing them too.
    const std::vector<FilterStep> steps{
        [](auto& m) { m.selectedTransactionType = BookingTypeFilter::credit; },
        [](auto& m) {
            m.isAmountRangeEnabled = true;
            // The maximum comes before the minimum here, the reverse of the expected pill order,
            // so sorting inside the amount group is tested too.
            m.amountRangeMaximum = 900;
            m.amountRangeMinimum = 100;
        },
        [](auto& m) { m.isTimeRangeEnabled = true; },
    };
    // The subscript is not range checked, so each index in the parameters must be 0, 1 or 2.
    for (int index : GetParam())
        steps[static_cast<std::size_t>(index)](*model);

    EXPECT_EQ(pillTypes(model->selectedFilters.get()),
              (std::vector{PillType::rangeFrom, PillType::rangeTo, PillType::amountMin, PillType::amountMax,
                           PillType::transactionType}));
}

// Three steps can be ordered in 3 x 2 x 1 = 6 ways, and the list holds each of them once.
INSTANTIATE_TEST_SUITE_P(Orders, PillOrder,
                         ::testing::Values(std::vector{0, 1, 2}, std::vector{0, 2, 1}, std::vector{1, 0, 2},
                                           std::vector{1, 2, 0}, std::vector{2, 0, 1}, std::vector{2, 1, 0}));

// Calls the update directly, without going through a criterion. The list grows from {type a} to
// {to b, type a}, since dates sort before the direction, and the last call turns it into {to b,
// type c}.
TEST_F(TransactionsFilterViewModelTest, UpdateFilterPillReplacesThePillOfItsTypeAndSorts) {
    model->updateFilterPill(PillType::transactionType, "a");
    model->updateFilterPill(PillType::rangeTo, "b");
    model->updateFilterPill(PillType::transactionType, "c");
    EXPECT_EQ(model->selectedFilters.get(),
              (std::vector<TransactionFilterPill>{{PillType::rangeTo, "b"}, {PillType::transactionType, "c"}}));
}

// The direction always has a value, so removing its pill cannot clear it as it does a date or an
// amount. It goes back to `all` instead.
TEST_F(TransactionsFilterViewModelTest, RemovingTheDirectionPillSetsAll) {
    model->selectedTransactionType = BookingTypeFilter::debit;
    model->removeFilter(PillType::transactionType);
    EXPECT_EQ(model->selectedTransactionType.get(), BookingTypeFilter::all);
    EXPECT_TRUE(model->selectedFilters->empty());
}

TEST_F(TransactionsFilterViewModelTest, RemovingAnAmountPillSwitchesTheRangeOffOnlyWithTheLastBound) {
    model->isAmountRangeEnabled = true;
    model->amountRangeMaximum = 300;
    // No minimum was set, so the maximum is the last bound and the switch goes off with it.
    model->removeFilter(PillType::amountMax);
    EXPECT_FALSE(model->amountRangeMaximum.get());
    EXPECT_FALSE(model->isAmountRangeEnabled.get());

    // Needed again because the removal above turned the switch off. This time a second bound
    // remains, so taking out the minimum must leave both the maximum of 300 and the switch alone.
    model->isAmountRangeEnabled = true;
    model->amountRangeMinimum = 100;
    model->amountRangeMaximum = 300;
    model->removeFilter(PillType::amountMin);
    EXPECT_FALSE(model->amountRangeMinimum.get());
    EXPECT_EQ(model->amountRangeMaximum.get(), 300);
    EXPECT_TRUE(model->isAmountRangeEnabled.get());
    EXPECT_EQ(pillTypes(model->selectedFilters.get()), (std::vector{PillType::amountMax}));
}

// The removal must not touch a criterion of another type: the direction pill stays, and the amount
// switch is still off.
TEST_F(TransactionsFilterViewModelTest, RemovingAPillThatIsNotThereChangesNothing) {
    model->selectedTransactionType = BookingTypeFilter::credit;
    model->removeFilter(PillType::amountMin);
    EXPECT_EQ(pillTypes(model->selectedFilters.get()), (std::vector{PillType::transactionType}));
    EXPECT_FALSE(model->isAmountRangeEnabled.get());
}

// The parameter pairs a test name with a step that brings the model into the state to be reset.
class ResetFilters : public TransactionsFilterViewModelTest,
                     public ::testing::WithParamInterface<std::pair<const char*, FilterStep>> {};

TEST_P(ResetFilters, LeavesNoCriterionNoPillAndNoFlag) {
    GetParam().second(*model);
    // Set to true, the opposite of its initial value, so that a reset which also cleared it would
    // be noticed.
    model->filterViewActive = true;

    model->resetFilters();
    // Also covers the new model, whose button was disabled before: the reset itself is enough to
    // enable it.
    expectEmptyFilter();
    EXPECT_FALSE(model->amountRange());
    EXPECT_FALSE(model->timeRange());
    // The screen's close signal is not the filter's to reset.
    EXPECT_TRUE(model->filterViewActive.get());
}

INSTANTIATE_TEST_SUITE_P(
    States, ResetFilters,
    ::testing::Values(std::pair<const char*, FilterStep>{"NewModel", [](auto&) {}},
                      std::pair<const char*, FilterStep>{"Everything",
                                                         [](auto& m) {
                                                             m.isTimeRangeEnabled = true;
                                                             m.isAmountRangeEnabled = true;
                                                             m.amountRangeMinimum = 100;
                                                             m.amountRangeMaximum = 200;
                                                             m.selectedTransactionType = BookingTypeFilter::debit;
                                                         }},
                      std::pair<const char*, FilterStep>{"InvertedWindow",
                                                         [](auto& m) {
                                                             // Leaves the mismatch flag raised and the button
                                                             // disabled, so the reset has to lower both and not
                                                             // just empty the bounds.
                                                             m.isAmountRangeEnabled = true;
                                                             m.amountRangeMinimum = 500;
                                                             m.amountRangeMaximum = 100;
                                                         }},
                      std::pair<const char*, FilterStep>{"DatesWithTheSwitchOff",
                                                         [](auto& m) {
                                                             // Values are present while both switches are off. A
                                                             // reset that cleared values only for ranges that are
                                                             // switched on would leave this date and amount
                                                             // behind.
                                                             m.timeRangeStartDate = at("2026-12-01T00:00:00Z");
                                                             m.amountRangeMaximum = 5;
                                                         }}),
    [](const auto& info) { return std::string(info.param.first); });

// The input dates and the expected window are given separately, because the window is rounded to
// whole days and has an end even where no end date was set.
struct TimeRangeCase {
    const char* name;
    bool enabled;
    std::optional<Date> start;
    std::optional<Date> end;
    // When this is true no range is expected at all, and the two day fields below are not read.
    bool absent;
    /// The day whose start is `from` (none: no `from`), and the day whose end is `to` (none: today).
    std::optional<Date> fromDay;
    std::optional<Date> toDay;
};

class TimeRangeWindow : public TransactionsFilterViewModelTest,
                        public ::testing::WithParamInterface<TimeRangeCase> {};

TEST_P(TimeRangeWindow, RunsFromTheStartOfTheFirstDayToTheEndOfTheLastOrOfToday) {
    const auto& c = GetParam();
    // The switch has to come before the dates. Set last, it would write the default dates over the
    // case's values when turned on, or clear the start date of the case with the switch off.
    model->isTimeRangeEnabled = c.enabled;
    // Direct assignments: the switch's own defaults are replaced.
    model->timeRangeStartDate = c.start;
    model->timeRangeEndDate = c.end;

    const auto range = model->timeRange();
    if (c.absent) {
        EXPECT_FALSE(range);
        return;
    }
    // Fatal on purpose, because the lines below dereference the range.
    ASSERT_TRUE(range);
    // A start at 12:45 on 3 July is moved back to the start of that day. Without a start date the
    // range stays open at the lower end.
    EXPECT_EQ(range->from, c.fromDay ? std::optional(startOfDay(*c.fromDay)) : std::nullopt);
    // A missing end date falls back to the end of the clock's day, not to the current moment, so
    // bookings from later today are still inside the window.
    EXPECT_EQ(range->to, endOfDay(c.toDay.value_or(now)));
    // The whole of the last day, to the second.
    const auto endParts = sharedGregorianCalendar().dateComponents(*range->to);
    // The hours are read back through the shared calendar, so the check does not rest on
    // endOfDay() alone, which also supplied the expected value above.
    EXPECT_EQ(endParts.hour, 23);
    EXPECT_EQ(endParts.minute, 59);
    EXPECT_EQ(endParts.second, 59);
    if (range->from) {
        const auto startParts = sharedGregorianCalendar().dateComponents(*range->from);
        EXPECT_EQ(startParts.hour, 0);
        EXPECT_EQ(startParts.minute, 0);
        EXPECT_EQ(startParts.second, 0);
        // Midnight alone could belong to a neighbouring day, so the day number is compared as
        // well.
        EXPECT_EQ(startParts.day, sharedGregorianCalendar().dateComponents(*c.fromDay).day);
    }
}

// The last two rows show that a date counts even with the switch off, and that the range is absent
// only if there is neither a switch nor a date. With the switch on and both dates removed, the
// window has no start and ends with today.
INSTANTIATE_TEST_SUITE_P(
    Windows, TimeRangeWindow,
    ::testing::Values(TimeRangeCase{"OnlyAStartDate", true, at("2026-07-03T12:45:00Z"), std::nullopt, false,
                                    at("2026-07-03T12:45:00Z"), std::nullopt},
                      TimeRangeCase{"BothDates", true, at("2026-07-03T12:45:00Z"), at("2026-08-04T12:00:00Z"),
                                    false, at("2026-07-03T12:45:00Z"), at("2026-08-04T12:00:00Z")},
                      TimeRangeCase{"OnlyAnEndDate", true, std::nullopt, at("2026-08-04T12:00:00Z"), false,
                                    std::nullopt, at("2026-08-04T12:00:00Z")},
                      TimeRangeCase{"SwitchOnWithoutDates", true, std::nullopt, std::nullopt, false, std::nullopt,
                                    std::nullopt},
                      TimeRangeCase{"SwitchOffWithoutDates", false, std::nullopt, std::nullopt, true, std::nullopt,
                                    std::nullopt},
                      TimeRangeCase{"SwitchOffWithADate", false, at("2026-07-03T12:45:00Z"), std::nullopt, false,
                                    at("2026-07-03T12:45:00Z"), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty `expected` means that amountRange() returns nothing, which is different from a range
// whose members are empty.
struct AmountRangeCase {
    const char* name;
    bool enabled;
    std::optional<std::int64_t> minimum;
    std::optional<std::int64_t> maximum;
    std::optional<AmountRange> expected;
};

class AmountRangeWindow : public TransactionsFilterViewModelTest,
                          public ::testing::WithParamInterface<AmountRangeCase> {};

TEST_P(AmountRangeWindow, PassesTheBoundsOnlyWithTheSwitchOn) {
    const auto& c = GetParam();
    model->isAmountRangeEnabled = c.enabled;
    model->amountRangeMinimum = c.minimum;
    model->amountRangeMaximum = c.maximum;
    // Compares two optionals, so an empty expectation is met only by an empty result and a set one
    // by equal members.
    EXPECT_EQ(model->amountRange(), c.expected);
}

// Here the switch decides, unlike in timeRange(): bounds 20 and 300 give no range while it is off.
// With the switch on and no bounds the result is empty too. Equal bounds of 300 are a valid window
// for exactly that amount and are passed on.
INSTANTIATE_TEST_SUITE_P(
    Windows, AmountRangeWindow,
    ::testing::Values(
        AmountRangeCase{"OnlyAMaximum", true, std::nullopt, 300,
                        AmountRange{std::nullopt, 300, std::nullopt}},
        AmountRangeCase{"OnlyAMinimum", true, 20, std::nullopt, AmountRange{20, std::nullopt, std::nullopt}},
        AmountRangeCase{"BothBounds", true, 20, 300, AmountRange{20, 300, std::nullopt}},
        AmountRangeCase{"EqualBounds", true, 300, 300, AmountRange{300, 300, std::nullopt}},
        AmountRangeCase{"NoBoundsWithTheSwitchOn", true, std::nullopt, std::nullopt, std::nullopt},
        AmountRangeCase{"BoundsWithTheSwitchOff", false, 20, 300, std::nullopt},
        // An inverted window matches nothing; it never reaches the server.
        AmountRangeCase{"InvertedWindow", true, 500, 100, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// GoogleTest creates a new fixture for each parameter, so each step really is the first assignment
// its model sees.
class FirstCriterion : public TransactionsFilterViewModelTest,
                       public ::testing::WithParamInterface<std::pair<const char*, FilterStep>> {};

TEST_P(FirstCriterion, EnablesTheShowButton) {
    // Without this starting state the final expectation would say nothing about the step.
    ASSERT_TRUE(model->disableShowTransactionsButton.get());
    GetParam().second(*model);
    EXPECT_FALSE(model->disableShowTransactionsButton.get());
}

// Every assignment reacts, also of the value the property already has.
INSTANTIATE_TEST_SUITE_P(
    Criteria, FirstCriterion,
    ::testing::Values(
        std::pair<const char*, FilterStep>{"TimeRangeOn", [](auto& m) { m.isTimeRangeEnabled = true; }},
        std::pair<const char*, FilterStep>{"TimeRangeOffAgain", [](auto& m) { m.isTimeRangeEnabled = false; }},
        std::pair<const char*, FilterStep>{"StartDate",
                                           [](auto& m) { m.timeRangeStartDate = at("2026-12-01T00:00:00Z"); }},
        std::pair<const char*, FilterStep>{"EndDate",
                                           [](auto& m) { m.timeRangeEndDate = at("2026-12-01T00:00:00Z"); }},
        std::pair<const char*, FilterStep>{"AmountRangeOn", [](auto& m) { m.isAmountRangeEnabled = true; }},
        std::pair<const char*, FilterStep>{"Minimum", [](auto& m) { m.amountRangeMinimum = 10; }},
        std::pair<const char*, FilterStep>{"Maximum", [](auto& m) { m.amountRangeMaximum = 10; }},
        std::pair<const char*, FilterStep>{"DirectionAllAgain",
                                           [](auto& m) { m.selectedTransactionType = BookingTypeFilter::all; }}),
    [](const auto& info) { return std::string(info.param.first); });

TEST_F(TransactionsFilterViewModelTest, EveryPillChangePublishesAlsoARemovalThatFindsNothing) {
    // Declared before the subscription, so it is destroyed after it. The callback holds a
    // reference to this counter.
    int published = 0;
    auto subscription = model->selectedFilters.publisher().sink([&](const auto&) { ++published; });
    // Subscribing delivers the current list at once, so the counts below start from 1 and not from
    // 0.
    ASSERT_EQ(published, 1); // the current value

    // The minimum is already empty, so the list stays as it was, yet it is published again.
    // Subscribers must therefore not take a new value as proof that the pills differ.
    model->amountRangeMinimum = std::nullopt;
    EXPECT_EQ(published, 2);
    model->selectedTransactionType = BookingTypeFilter::debit;
    EXPECT_EQ(published, 3);
}

// Each unequal pill differs from the first in a single field, so leaving either field out of the
// comparison would fail one line.
TEST(TransactionFilterPillTest, IsEqualOnlyWithTheSameTypeAndName) {
    const TransactionFilterPill pill{PillType::amountMin, "Minimum amount 5"};
    EXPECT_EQ(pill, (TransactionFilterPill{PillType::amountMin, "Minimum amount 5"}));
    EXPECT_NE(pill, (TransactionFilterPill{PillType::amountMax, "Minimum amount 5"}));
    EXPECT_NE(pill, (TransactionFilterPill{PillType::amountMin, "Minimum amount 6"}));
    const std::hash<TransactionFilterPill> hash;
    // Equal pills must have equal hashes to work in hashed containers. The reverse is not tested,
    // as different pills may share a hash.
    EXPECT_EQ(hash(pill), hash(TransactionFilterPill{PillType::amountMin, "Minimum amount 5"}));
}

TEST(TransactionFilterParametersTest, CodesBothKeysAlwaysAndRequiresThem) {
    const TransactionFilterParameters parameters{TimePeriod::year, {"b1", "b2"}};
    // Compared as text, so key order, the upper-case group name and the absence of spaces are all
    // fixed by this line.
    EXPECT_EQ(encoded(parameters), R"({"group":"YEAR","transactionIds":["b1","b2"]})");
    // An empty list is written as [] and not left out. Since decoding requires the key, leaving it
    // out would make the output unreadable for its own decoder.
    EXPECT_EQ(encoded(TransactionFilterParameters{TimePeriod::day, {}}), R"({"group":"DAY","transactionIds":[]})");
    // A key that the type does not know is skipped and does not make decoding fail.
    EXPECT_EQ(decoded<TransactionFilterParameters>(R"({"group":"MONTH","transactionIds":["x"],"other":1})"),
              (TransactionFilterParameters{TimePeriod::month, {"x"}}));
    // The three failing inputs are a missing list, a missing group and a group name that is not
    // accepted. The type of the exception is left open.
    EXPECT_ANY_THROW(decoded<TransactionFilterParameters>(R"({"group":"MONTH"})"));
    EXPECT_ANY_THROW(decoded<TransactionFilterParameters>(R"({"transactionIds":[]})"));
    EXPECT_ANY_THROW(decoded<TransactionFilterParameters>(R"({"group":"WEEK","transactionIds":[]})"));
    // Order matters.
    EXPECT_NE(parameters, (TransactionFilterParameters{TimePeriod::year, {"b2", "b1"}}));
}

} // namespace
} // namespace hvk
