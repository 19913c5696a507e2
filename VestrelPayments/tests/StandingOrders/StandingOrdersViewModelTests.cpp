// The standing-order state: which rule changes ask the back-end for the future dates and with
// what query, how the answers and failures land, the day and end rules, the pause dates, and the
// edited orders that may not ask at all.
#include "VestrelPayments/StandingOrders/PauseStandingOrderView.h"
#include "VestrelPayments/StandingOrders/StandingOrderBindings.h"
#include "VestrelPayments/StandingOrders/StandingOrdersView.h"
#include "VestrelPayments/StandingOrders/StandingOrdersViewModel.h"
#include "VestrelPayments/tests/Api/PaymentsTestDoubles.h"
#include "VestrelPayments/tests/PickerTestEnvironment.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Calendar.h"
#include "json/JSONEncoder.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace hvk::standingorderstest {
namespace {

using Part = StandingOrdersViewModel;
using RecurringAnswer = std::variant<StandingOrderRecurringEventsResponse, APIError>;

// Drives the standing-order model directly, setting its properties as a form would, and reads back
// the queries a fake back-end recorded or the values the model then holds. In standing-order mode
// a rule change leads to a query whose answer lands when the TestScheduler runs, so tests call
// ui->run() before they look at the outcome. The current time is fixed at 10 March 2027, 09:00,
// and serves as the fallback for several dates. Later tests work on the same model through the
// count field, the day binding and the pause actions. The helper here gives noon unless an hour is
// passed.
Date day(int year, int month, int dayOfMonth, int hour = 12, int minute = 0) {
    return *Calendar::current().date(
        DateComponents{.year = year, .month = month, .day = dayOfMonth, .hour = hour, .minute = minute});
}

/// Answers each future-dates query with the next queued answer (none queued: no dates) and keeps
/// every query it was sent.
struct RecurringBackEnd : paymentstest::UnexpectedPayments {
    // Mutable, like the answers, because the overridden request method is const and still has to
    // record the query and use up an answer.
    mutable std::vector<StandingOrderRecurringEventsRequest> queries;
    mutable std::deque<RecurringAnswer> answers;

    AnyPublisher<StandingOrderRecurringEventsResponse, Error>
    getRecurringEvents(const StandingOrderRecurringEventsRequest& request) const override {
        // Recorded before an answer is chosen, so a query that is answered with a failure counts
        // too.
        queries.push_back(request);
        // An empty queue is not an error. The model receives an empty response, which it handles
        // like a real answer without dates.
        if (answers.empty())
            return Just(StandingOrderRecurringEventsResponse{}).setFailureType<Error>();
        auto answer = answers.front();
        answers.pop_front();
        // get_if gives null when the variant holds a response, so the error branch is taken only
        // for a queued APIError.
        if (auto* error = std::get_if<APIError>(&answer))
            return Fail<StandingOrderRecurringEventsResponse>(Error(*error));
        return Just(std::get<StandingOrderRecurringEventsResponse>(answer)).setFailureType<Error>();
    }
};

class StandingOrderState : public ::testing::Test {
protected:
    // Logged in (loaders drop their input otherwise), in Zurich time.
    paymentstest::PickerTestEnvironment environment;
    std::shared_ptr<RecurringBackEnd> backEnd = std::make_shared<RecurringBackEnd>();
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    // Declared after the environment on purpose of order: members are built as declared, and this
    // value goes through Calendar::current(), which must already be in Zurich time.
    Date now = day(2027, 3, 10, 9);

    // The clock closure reads now through the fixture at each call, so the model must not ask for
    // the time after the fixture is gone.
    std::shared_ptr<Part> make() {
        return std::make_shared<Part>(nullptr, Part::Services{backEnd, ui, [this] { return now; }});
    }

    /// In standing-order mode, with the queries of getting there answered and forgotten.
    std::shared_ptr<Part> standing() {
        auto model = make();
        model->isStandingOrder = true;
        ui->run();
        backEnd->queries.clear();
        return model;
    }

    std::string lastQuery() const {
        return backEnd->queries.empty() ? "none" : JSONEncoder::shared().encode(backEnd->queries.back());
    }
};

TEST_F(StandingOrderState, EveryRuleChangeAsksAgainOnlyInStandingOrderMode) {
    auto model = make();
    int hooks = 0;
    // The hook reports changes in either mode, while queries go out only in standing-order mode.
    // The two changes below therefore give two calls and no query.
    model->onSelectedSectionValue = [&] { ++hooks; };
    model->repetition = EventFrequency::weekly;
    model->numberOfExecutions = 4;
    ui->run();
    EXPECT_EQ(hooks, 2);
    EXPECT_TRUE(backEnd->queries.empty());

    model->isStandingOrder = true;
    ui->run();
    ASSERT_EQ(backEnd->queries.size(), 1u);
    EXPECT_EQ(backEnd->queries[0].eventFrequencyPreference, "MONDAY");

    // Each entry changes one rule. The loop expects exactly one more query for each, so a change
    // that asks twice fails just like one that does not ask.
    const std::vector<std::function<void(Part&)>> changes{
        [](Part& m) { m.repetition = EventFrequency::quarterly; },
        [](Part& m) { m.monthlyRepetitionDetails = DayOfMonth::regularDay(3); },
        [](Part& m) { m.weeklyRepetitionDetails = DayOfWeek::friday; },
        [](Part& m) { m.weekendAndHolidayMode = NonWorkingDayExecution::after; },
        [](Part& m) { m.endOfExecution = ExecutionEnd::executions; },
        [](Part& m) { m.numberOfExecutions = 7; },
        [](Part& m) { m.selectedSuspensionEndDate = day(2027, 5, 5); },
        [](Part& m) { m.selectedSuspensionBeginDate = day(2027, 5, 5); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const auto before = backEnd->queries.size();
        changes[i](*model);
        ui->run();
        EXPECT_EQ(backEnd->queries.size(), before + 1) << "change " << i;
    }
    // The count is sent because an earlier entry chose a number of executions as the end. The
    // repetition is quarterly by then, so the preference is the day of the month, 3, and not the
    // Friday that was also set.
    EXPECT_EQ(backEnd->queries.back().eventRangeNumberOfExecutions, 7);
    EXPECT_EQ(backEnd->queries.back().eventFrequencyPreference, "3");
    // Not paused: the pause dates are not sent.
    EXPECT_FALSE(backEnd->queries.back().suspensionRangeBeginDate);
    EXPECT_FALSE(backEnd->queries.back().suspensionRangeEndDate);
    // Two changes before the mode was switched on, the switch itself and the eight entries make 11
    // calls.
    EXPECT_EQ(hooks, 3 + static_cast<int>(changes.size()));
}

TEST_F(StandingOrderState, SwitchingTheModeOnAsksOnlyWhenNoDatesAreShown) {
    // One date is queued, so the list is not empty when the mode is switched on for the second
    // time.
    backEnd->answers.push_back(StandingOrderRecurringEventsResponse{{day(2027, 4, 1)}});
    auto model = make();
    model->isStandingOrder = true;
    ui->run();
    ASSERT_EQ(model->nextExecutionDates.peek().size(), 1u);
    // Switching off keeps the date, so switching on again finds it and sends nothing. The total
    // stays at the one query from the first switch.
    model->isStandingOrder = false;
    model->isStandingOrder = true;
    ui->run();
    EXPECT_EQ(backEnd->queries.size(), 1u);
}

// An empty answer marks the rules as invalid only while the order is not paused, since a pause can
// explain why there are no dates. A failure says nothing about the rules, so it clears the mark
// along with the dates.
TEST_F(StandingOrderState, AnswersSetTheDatesAndTheInvalidMarkAndAFailureClearsBoth) {
    struct Case {
        const char* name;
        RecurringAnswer answer;
        bool paused;
        std::size_t dates;
        bool invalid;
    };
    const std::vector<Case> cases{
        {"dates", StandingOrderRecurringEventsResponse{{day(2027, 4, 1), day(2027, 5, 1)}}, false, 2, false},
        {"no dates", StandingOrderRecurringEventsResponse{}, false, 0, true},
        {"no dates while paused", StandingOrderRecurringEventsResponse{}, true, 0, false},
        {"failure", APIError::timeout(), false, 0, false},
    };
    for (const auto& c : cases) {
        auto model = make();
        model->invalidStandingOrderDetails = true;
        model->isStandingOrderSuspended = c.paused;
        // An old date already in the list keeps the switch below from asking, and it gives each
        // case something that the answer must replace or clear.
        model->nextExecutionDates = std::vector<Date>{day(2020, 1, 1)};
        model->isStandingOrder = true;
        ui->run();
        backEnd->queries.clear();
        // Starts from the opposite of the expected mark, so a model that leaves the mark alone
        // fails in each case.
        model->invalidStandingOrderDetails = !c.invalid;
        backEnd->answers = {c.answer};
        model->repetition = EventFrequency::annually;
        // The flag is up as soon as the rule changes, before the scheduler has run, and must come
        // down after a failure too.
        EXPECT_TRUE(model->isUpdatingRecurringEvents.peek()) << c.name;
        ui->run();
        EXPECT_FALSE(model->isUpdatingRecurringEvents.peek()) << c.name;
        EXPECT_FALSE(model->recurringEventsAreLoading.peek()) << c.name;
        EXPECT_EQ(model->nextExecutionDates.peek().size(), c.dates) << c.name;
        EXPECT_EQ(model->invalidStandingOrderDetails.peek(), c.invalid) << c.name;
    }
}

// There is no ui->run() after the switch, so the mark has to be cleared by the assignment itself
// and not by an answer that arrives later.
TEST_F(StandingOrderState, SwitchingThePauseOnClearsTheInvalidMarkAtOnce) {
    auto model = standing();
    model->invalidStandingOrderDetails = true;
    model->isStandingOrderSuspended = true;
    EXPECT_FALSE(model->invalidStandingOrderDetails.peek());
    EXPECT_TRUE(backEnd->queries.empty());
}

TEST_F(StandingOrderState, APreferenceTextSetsTheDayOrLeavesIt) {
    struct Case {
        EventFrequency frequency;
        const char* text;
        std::string preference;
    };
    // Numbers with one sign are read: +15 gives 15, while 31, 0 and -3 become END_OF_MONTH. A text
    // that is no number, or one too large to hold, leaves the day at 7. Weekdays differ: an
    // unknown name such as SATURDAY or a lower-case friday gives MONDAY and does not keep the
    // Wednesday set below. A daily frequency ignores the text.
    const std::vector<Case> cases{
        {EventFrequency::monthly, "15", "15"},         {EventFrequency::monthly, "+15", "15"},
        {EventFrequency::quarterly, "31", "END_OF_MONTH"}, {EventFrequency::monthly, "0", "END_OF_MONTH"},
        {EventFrequency::monthly, "-3", "END_OF_MONTH"}, {EventFrequency::monthly, "END_OF_MONTH", "END_OF_MONTH"},
        {EventFrequency::monthly, "", "7"},            {EventFrequency::monthly, "12ab", "7"},
        {EventFrequency::monthly, "99999999999999999999", "7"},
        {EventFrequency::monthly, "+-3", "7"},         {EventFrequency::monthly, "-+3", "7"},
        {EventFrequency::monthly, "+", "7"},
        {EventFrequency::weekly, "FRIDAY", "FRIDAY"},  {EventFrequency::biweekly, "SATURDAY", "MONDAY"},
        {EventFrequency::weekly, "friday", "MONDAY"},  {EventFrequency::weekly, "", "MONDAY"},
        {EventFrequency::daily, "FRIDAY", "ALL_BUSINESS_DAYS"},
    };
    for (const auto& c : cases) {
        auto model = make();
        model->monthlyRepetitionDetails = DayOfMonth::regularDay(7);
        model->weeklyRepetitionDetails = DayOfWeek::wednesday;
        model->applyFrequency(c.frequency, c.text);
        EXPECT_EQ(model->eventFrequencyPreference(), c.preference) << c.text;
    }
}

TEST_F(StandingOrderState, TheDayOfMonthFollowsTheFirstExecutionUntilTheUserPicksOne) {
    // Only the day number 31 becomes END_OF_MONTH. 29 February 2028 is the last day of its month
    // and still gives 29, so the length of the month plays no part.
    const std::vector<std::pair<Date, std::string>> cases{
        {day(2027, 1, 31), "END_OF_MONTH"}, {day(2027, 1, 30), "30"}, {day(2028, 2, 29), "29"}};
    auto model = make();
    for (const auto& [date, preference] : cases) {
        model->eventRangeBeginDate = date;
        EXPECT_EQ(model->eventFrequencyPreference(), preference);
    }
    // With this flag set, the start of 18 June no longer replaces the day, and the chosen 4 stays.
    model->dayOfMonthChangedByUser = true;
    model->monthlyRepetitionDetails = DayOfMonth::regularDay(4);
    model->eventRangeBeginDate = day(2027, 6, 18);
    EXPECT_EQ(model->eventFrequencyPreference(), "4");
}

TEST_F(StandingOrderState, TheEndDateNeverLiesBeforeTheStart) {
    auto model = standing();
    // The end date is put into the query only for this kind of end, so it must be chosen before
    // the query's end can be checked.
    model->endOfExecution = ExecutionEnd::date;
    model->endOfExecutionDate = day(2027, 8, 1);
    ui->run();
    backEnd->queries.clear();

    model->eventRangeBeginDate = day(2027, 5, 1); // before the end: the end stays, no end query
    ui->run();
    EXPECT_EQ(model->endOfExecutionDate.peek(), day(2027, 8, 1));
    EXPECT_EQ(backEnd->queries.size(), 1u); // the start's own query

    // 1 September lies after the end of 1 August, so the end moves up to the new start. Start and
    // end may fall on the same day.
    model->eventRangeBeginDate = day(2027, 9, 1);
    ui->run();
    EXPECT_EQ(model->endOfExecutionDate.peek(), day(2027, 9, 1));
    ASSERT_TRUE(backEnd->queries.back().eventRangeEndDate);
    EXPECT_EQ(*backEnd->queries.back().eventRangeEndDate, day(2027, 9, 1));

    // Without an end date the end is still rewritten, but never sent.
    model->endOfExecution = ExecutionEnd::indefinitely;
    model->eventRangeBeginDate = day(2027, 10, 1);
    ui->run();
    EXPECT_EQ(model->endOfExecutionDate.peek(), day(2027, 10, 1));
    EXPECT_FALSE(backEnd->queries.back().eventRangeEndDate);
    EXPECT_FALSE(backEnd->queries.back().eventRangeNumberOfExecutions);
}

TEST_F(StandingOrderState, TheQueryStartsNoEarlierThanPossibleAndTheSubmissionAtMidnight) {
    auto model = make();
    // The first possible date is 12 March, 08:00. The start of 11 March, 14:35 is raised to
    // exactly that moment, while 20 March, 14:35 is later and goes into the query unchanged.
    model->setPossibleExecutionDates(day(2027, 3, 12, 8), day(2028, 3, 12));
    model->eventRangeBeginDate = day(2027, 3, 11, 14, 35);
    EXPECT_EQ(model->recurringEventsRequest().eventRangeBeginDate, day(2027, 3, 12, 8));
    model->eventRangeBeginDate = day(2027, 3, 20, 14, 35);
    EXPECT_EQ(model->recurringEventsRequest().eventRangeBeginDate, day(2027, 3, 20, 14, 35));
    // The query keeps the time of day, but the submission cuts it off: 14:35 becomes 00:00 on the
    // same day.
    EXPECT_EQ(model->standingOrdersData().baseStandingOrderData.eventRangeBeginDate, day(2027, 3, 20, 0));
}

TEST_F(StandingOrderState, APauseWithoutAStartStartsOnTheFirstPossibleDate) {
    auto model = standing();
    model->setPossibleExecutionDates(day(2027, 3, 12), day(2028, 3, 12));
    model->isStandingOrderSuspended = true;
    ui->run();
    backEnd->queries.clear();
    // Asks directly, without a rule change. Building the query also writes the missing start into
    // the model, as the last check of this block shows.
    model->requestRecurringEvents();
    ui->run();
    ASSERT_FALSE(backEnd->queries.empty());
    EXPECT_EQ(backEnd->queries.back().suspensionRangeBeginDate, day(2027, 3, 12));
    EXPECT_EQ(model->selectedSuspensionBeginDate.peek(), day(2027, 3, 12));

    // Reading the data for submission has the same side effect: it fills in the missing start and
    // stores it in the model, so it is not a plain getter.
    model->selectedSuspensionBeginDate = std::nullopt;
    EXPECT_EQ(model->standingOrdersData().baseStandingOrderData.suspensionRangeBeginDate, day(2027, 3, 12));
    EXPECT_EQ(model->selectedSuspensionBeginDate.peek(), day(2027, 3, 12));
}

TEST_F(StandingOrderState, ThePauseEndIsTheStoredOneOrTheDayAfterTheStart) {
    auto model = make();
    // The end is one calendar day later, across the end of a month if need be: 31 January gives 1
    // February.
    model->selectedSuspensionBeginDate = day(2027, 1, 31);
    EXPECT_EQ(model->earliestSuspensionEndDate(), day(2027, 2, 1));
    // Without a start the day is counted from the current time and keeps its hour: 10 March, 09:00
    // gives 11 March, 09:00.
    model->selectedSuspensionBeginDate = std::nullopt;
    EXPECT_EQ(model->earliestSuspensionEndDate(), day(2027, 3, 11, 9));

    model->resetSelectedSuspensionEndDate(); // pause off, nothing stored: nothing chosen
    EXPECT_FALSE(model->selectedSuspensionEndDate.peek());
    model->isStandingOrderSuspended = true;
    model->selectedSuspensionBeginDate = day(2027, 4, 30);
    model->resetSelectedSuspensionEndDate();
    EXPECT_EQ(model->selectedSuspensionEndDate.peek(), day(2027, 5, 1));
    // A stored end wins over the computed one. The start is still 30 April, which alone would give
    // 1 May, but the reset takes 9 September. The choice is emptied first so that the reset has to
    // fill it.
    model->suspensionRangeEndDate = day(2027, 9, 9);
    model->selectedSuspensionEndDate = std::nullopt;
    model->resetSelectedSuspensionEndDate();
    EXPECT_EQ(model->selectedSuspensionEndDate.peek(), day(2027, 9, 9));

    // The start is reset in the same way, from the stored range to the selected date.
    model->suspensionRangeBeginDate = day(2027, 6, 1);
    model->selectedSuspensionBeginDate = std::nullopt;
    model->resetSelectedSuspensionBeginDate();
    EXPECT_EQ(model->selectedSuspensionBeginDate.peek(), day(2027, 6, 1));
}

TEST_F(StandingOrderState, AnEditedOrderAsksOnlyWhenActiveOrPausedWithThePauseOff) {
    struct Case {
        std::optional<int> state;
        bool paused;
        bool asks;
    };
    // State and pause switch are judged together. A paused order, 901, asks again once its pause
    // is switched off, and an active one, 25, asks even with the pause switched on. A terminated
    // order, 900, and one without a state ask for nothing.
    const std::vector<Case> cases{{40, false, true},  {25, true, true},   {900, false, false},
                                  {std::nullopt, false, false}, {901, true, false}, {901, false, true}};
    for (const auto& c : cases) {
        auto model = make();
        model->updatingStandingOrder = true;
        if (c.state)
            model->paymentState = PaymentState{*c.state, "state"};
        model->isStandingOrderSuspended = c.paused;
        model->isStandingOrder = true;
        model->repetition = EventFrequency::weekly;
        ui->run();
        EXPECT_EQ(!backEnd->queries.empty(), c.asks) << (c.state ? *c.state : 0) << " paused " << c.paused;
        backEnd->queries.clear();
    }
}

TEST_F(StandingOrderState, ALoadedOrderFillsTheRulesWithDefaultsForWhatItLacks) {
    auto model = make();
    model->updatingStandingOrder = true;
    model->setPossibleExecutionDates(day(2027, 3, 12), day(2028, 3, 12));
    EXPECT_EQ(model->eventRangeBeginDate.peek(), now); // editing: the defaults leave the start
    // The end date does take the first possible date while an order is edited, unlike the start.
    EXPECT_EQ(model->endOfExecutionDate.peek(), day(2027, 3, 12));

    // No end date, count or pause is filled in below, so the first application has to supply the
    // defaults: no end, a count of 1 and no pause.
    StandingOrdersResponseData data{};
    data.eventFrequency = EventFrequency::monthly;
    data.eventFrequencyPreference = "END_OF_MONTH";
    data.eventRangeBeginDate = day(2027, 2, 15);
    data.eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::after;
    data.eventRangeId = "R-7";
    model->applyStandingOrderData(data);
    EXPECT_EQ(model->endOfExecution.peek(), ExecutionEnd::indefinitely);
    EXPECT_EQ(model->numberOfExecutions.peek(), 1);
    EXPECT_EQ(model->endOfExecutionDate.peek(), day(2027, 3, 12)); // the later of start and first possible
    EXPECT_EQ(model->eventFrequencyPreference(), "END_OF_MONTH");
    EXPECT_FALSE(model->isStandingOrderSuspended.peek());

    // The two dates alone switch the pause on, with no separate flag, and they become the selected
    // dates as well.
    data.suspensionRangeBeginDate = day(2027, 5, 1);
    data.suspensionRangeEndDate = day(2027, 6, 1);
    model->applyStandingOrderData(data);
    EXPECT_TRUE(model->isStandingOrderSuspended.peek());
    EXPECT_EQ(model->selectedSuspensionBeginDate.peek(), day(2027, 5, 1));
    EXPECT_EQ(model->selectedSuspensionEndDate.peek(), day(2027, 6, 1));
    // The range id of the loaded order is carried through to the submission.
    EXPECT_EQ(model->standingOrdersData().baseStandingOrderData.eventRangeId, "R-7");
}

// The count is read as every number field reads it: a text that reads as none stays as typed
// under its problem and leaves the count as it was, never 1 or the first digits.
TEST_F(StandingOrderState, TheCountFieldKeepsZeroAndAnUnreadTextWithTheirProblem) {
    using enum NumberProblem;
    // Holds the text typed and what is expected after it. The problem defaults to none, so a step
    // that reads as a number can leave it out.
    struct Step {
        const char* typed;
        std::string field;
        std::int64_t count;
        std::optional<NumberProblem> problem = std::nullopt;
    };
    // From an empty field with the count 1, each step types the whole new text.
    const std::vector<Step> steps{
        {"0", "0", 1, belowMinimum},
        {"1", "1", 1},
        {"12", "12", 12},
        {"123", "123", 123},
        {"1234", "1234", 123, tooManyDigits},
        {"", "", 1},
        {"00", "00", 1, belowMinimum},
        {"7x", "7x", 1, notDigits},
        {"7", "7", 7},
        {"+5", "+5", 7, sign},
        {"-5", "-5", 7, sign},
        {"2.5", "2.5", 7, wholeOnly},
        {"1e3", "1e3", 7, exponent},
        {"5", "5", 5},
    };
    auto model = standing();
    // The 3 limits the digits: 123 is accepted, while 1234 is reported and leaves the count at
    // 123.
    const NumberOfExecutionsText text{model, 3};
    // The field and the model live through all the steps, so a refused text is expected to keep
    // the count of the step before: +5 leaves 7 because 7 was typed just before it. Moving a step
    // changes these numbers. An emptied field is no problem and puts the count back to 1.
    std::string field;
    for (const auto& step : steps) {
        const auto before = backEnd->queries.size();
        const auto countBefore = model->numberOfExecutions.peek();
        text.write(field, step.typed);
        ui->run();
        EXPECT_EQ(field, step.field) << step.typed;
        EXPECT_EQ(model->numberOfExecutions.peek(), step.count) << step.typed;
        EXPECT_EQ(model->numberOfExecutionsProblem.peek(), step.problem) << step.typed;
        // Only a changed count must lead to a query. For a text that leaves the count alone,
        // nothing is claimed about queries.
        if (countBefore != step.count)
            EXPECT_GT(backEnd->queries.size(), before) << step.typed;
        if (step.problem)
            EXPECT_EQ(text.read(false, field), step.typed) << "the text stays once left";
    }
    // For a text that reads as a number, the flag makes no difference to what the field shows.
    EXPECT_EQ(text.read(false, field), "5");
    EXPECT_EQ(text.read(true, field), "5");
}

// Each case starts from a new model, so unlike the typed steps these do not depend on their order.
TEST_F(StandingOrderState, APastedOrInsertedCountIsTheOneTheFieldShows) {
    struct Case {
        const char* before; // the field's text, whose number is the count
        const char* pasted; // the whole new text of the field
        std::int64_t count; // afterwards
        bool read;          // the pasted text reads as the count
    };
    // The limit is not on the length of the text: 0005 has four digits and reads as 5, and the
    // spaces around 12 are ignored. 12345 is refused as a whole and leaves 12; it is not shortened
    // to 123.
    const std::vector<Case> cases{
        {"", "99999", 1, false}, {"12", "12345", 12, false}, {"123", "192", 192, true},
        {"5", "0005", 5, true},  {"", "7x99", 1, false},     {"", " 12 ", 12, true},
    };
    for (const auto& c : cases) {
        auto model = standing();
        const NumberOfExecutionsText text{model, 3};
        std::string field = c.before;
        // Brings the count in line with the text before the paste. An empty text reads as no
        // number, so the count then stays at its initial 1.
        if (const auto typed = standing_order_text::integer(field))
            model->numberOfExecutions = *typed;
        text.write(field, c.pasted);
        ui->run();
        EXPECT_EQ(field, c.pasted) << "kept as pasted, never cut";
        EXPECT_EQ(model->numberOfExecutions.peek(), c.count) << c.pasted;
        EXPECT_EQ(!model->numberOfExecutionsProblem.peek(), c.read) << c.pasted;
    }
}

TEST_F(StandingOrderState, APickedDayOfMonthNoLongerFollowsTheStart) {
    auto model = standing();
    // Setting the day through the binding must also stop it from following the start. Otherwise
    // the start of 3 July would turn the 12 into 3.
    dayOfMonthBinding(model).set(DayOfMonth::regularDay(12));
    model->eventRangeBeginDate = day(2027, 7, 3);
    EXPECT_EQ(model->eventFrequencyPreference(), "12");
}

TEST_F(StandingOrderState, TheDatesAreShownForNewActiveAndUnpausedOrdersOnly) {
    struct Case {
        bool updating;
        std::optional<int> state;
        bool paused;
        bool invalid;
        bool shown;
    };
    // For a new order the invalid mark decides here. For an edited one the state counts: 40 shows
    // its dates even with the pause on, 901 only with the pause off, and 900 or no state shows
    // none.
    const std::vector<Case> cases{{false, std::nullopt, false, false, true}, {false, std::nullopt, false, true, false},
                                  {true, 40, true, false, true},             {true, 900, false, false, false},
                                  {true, 901, true, false, false},           {true, 901, false, false, true},
                                  {true, std::nullopt, false, false, false}};
    for (const auto& c : cases) {
        auto model = make();
        model->updatingStandingOrder = c.updating;
        if (c.state)
            model->paymentState = PaymentState{*c.state, "state"};
        model->isStandingOrderSuspended = c.paused;
        model->invalidStandingOrderDetails = c.invalid;
        // The rule is asked of the model alone, so no view has to be rendered.
        EXPECT_EQ(StandingOrdersView::showsNextExecutionDates(*model), c.shown) << (c.state ? *c.state : 0);
    }
}

TEST_F(StandingOrderState, ThePauseSectionKeepsItsEndAfterItsStart) {
    auto model = standing();
    model->isStandingOrderSuspended = true;
    const PauseStandingOrderView::Actions actions{model};
    // The actions take this flag by reference and change it together with the end of the pause:
    // true once an end is chosen, false when the end goes.
    bool showClear = false;
    actions.pauseSwitched(true, showClear);
    // No possible execution dates were set in this test, so the start falls back to the current
    // time. Switching the pause on does not choose an end.
    EXPECT_EQ(actions.pauseStart(), now);
    EXPECT_FALSE(model->selectedSuspensionEndDate.peek());

    actions.setPauseStart(day(2027, 4, 1), showClear);
    // Choosing an end proposes the day after the start, so 1 April gives 2 April. The next call
    // replaces it with a date of the user's choice.
    actions.chooseEnd(showClear);
    EXPECT_TRUE(showClear);
    EXPECT_EQ(model->selectedSuspensionEndDate.peek(), day(2027, 4, 2));
    actions.setPauseEnd(day(2027, 5, 1), showClear);
    EXPECT_EQ(model->selectedSuspensionEndDate.peek(), day(2027, 5, 1));
    actions.setPauseStart(day(2027, 6, 1), showClear); // after the end: the end goes
    EXPECT_FALSE(model->selectedSuspensionEndDate.peek());
    EXPECT_FALSE(showClear);
    actions.setPauseEnd(day(2027, 5, 1), showClear); // before the start: no end
    EXPECT_FALSE(model->selectedSuspensionEndDate.peek());

    // A running pause whose end changes restarts on the first possible date and says so.
    model->paymentState = PaymentState{901, "PAUSED"};
    actions.setPauseEnd(day(2027, 8, 1), showClear);
    // The start was 1 June until this change of the end. It moves to the current time, which is
    // the first possible date here, and the new end of 8 August stays after it.
    EXPECT_EQ(model->selectedSuspensionBeginDate.peek(), now);
    EXPECT_TRUE(model->adjustedDateBannerPresented.peek());
    EXPECT_EQ(model->selectedSuspensionEndDate.peek(), day(2027, 8, 1));

    // The switch writes the model first; the section reacts when it sees the new value.
    model->isStandingOrderSuspended = false;
    actions.pauseSwitched(false, showClear);
    // Switching the pause off removes its start too, so a later pause does not begin with the old
    // date.
    EXPECT_FALSE(model->selectedSuspensionBeginDate.peek());
    EXPECT_FALSE(showClear);
}

} // namespace
} // namespace hvk::standingorderstest
