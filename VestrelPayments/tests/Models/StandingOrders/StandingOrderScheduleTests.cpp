// The schedule of a standing order: its choices with their raw values and picker texts, the
// nested shape the app sends (written byte for byte and read back), and the flat shape the
// back-end returns, where an unknown code fails the record and an absent or null optional is none.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelPayments/Models/Orders/StandingOrdersResponseData.h"
#include "VestrelPayments/Models/StandingOrders/StandingOrdersData.h"
#include "VestrelPayments/Models/StandingOrders/StandingOrderEnumerations.h"
#include "VestrelCore/UI/Pickable.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace hvk {
namespace {

using ReasonCode = StandingOrdersData::Editability::ReasonCode;

// The empty std::type_identity<E> argument carries nothing but the type; it lets overload
// resolution pick the allCases function that belongs to E.
template <class E> std::vector<std::string> scheduleRawValues() {
    std::vector<std::string> texts;
    for (const auto value : allCases(std::type_identity<E>{}))
        texts.emplace_back(json::rawValue(value));
    return texts;
}

// Keeps the order of allCases, so a title stands at the same index as the code that
// scheduleRawValues returns for that choice.
template <class E> std::vector<std::string> scheduleTitles() {
    std::vector<std::string> texts;
    for (const auto& value : allCases(std::type_identity<E>{}))
        texts.emplace_back(localizedTitle(value));
    return texts;
}

// Whole lists are compared, so a choice that is added, removed or moved fails here as well as one
// whose code or text changed.
TEST(StandingOrderChoices, OptionsComeInTheirOrderWithTheirCodesAndTexts) {
    EXPECT_EQ(scheduleRawValues<EventFrequency>(),
              (std::vector<std::string>{"DAILY", "WEEKLY", "BIWEEKLY", "MONTHLY", "BIMONTHLY", "QUARTERLY",
                                        "SEMI_ANNUALLY", "ANNUALLY"}));
    EXPECT_EQ(scheduleRawValues<NonWorkingDayExecution>(), (std::vector<std::string>{"BEFORE", "AFTER"}));
    EXPECT_EQ(scheduleRawValues<ExecutionEnd>(), (std::vector<std::string>{"DATE", "EXECUTIONS", "INDEFINITELY"}));
    // The weekday codes come from allDaysOfWeek and not from the template above. The list stops at
    // Friday, so a weekend day is not on offer.
    std::vector<std::string> weekdays;
    for (const auto day : allDaysOfWeek)
        weekdays.emplace_back(rawValue(day));
    EXPECT_EQ(weekdays, (std::vector<std::string>{"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY"}));

    // The expected titles call the text table instead of repeating its wording. What is pinned is
    // which entry belongs to which choice, for example quarterly to the text for every three
    // months, and a new wording does not break the test.
    EXPECT_EQ(scheduleTitles<EventFrequency>(),
              (std::vector<std::string>{
                  L10n::payment_wizard_standing_order_daily(), L10n::payment_wizard_standing_order_weekly(),
                  L10n::payment_wizard_standing_order_bi_weekly(), L10n::payment_wizard_standing_order_every_month(),
                  L10n::payment_wizard_standing_order_bi_monthly(),
                  L10n::payment_wizard_standing_order_every_three_months(),
                  L10n::payment_wizard_standing_order_every_six_months(),
                  L10n::payment_wizard_standing_order_every_year()}));
    EXPECT_EQ(scheduleTitles<NonWorkingDayExecution>(),
              (std::vector<std::string>{L10n::payment_wizard_standing_order_execute_before(),
                                        L10n::payment_wizard_standing_order_execute_after()}));
    EXPECT_EQ(scheduleTitles<ExecutionEnd>(),
              (std::vector<std::string>{L10n::payment_wizard_standing_order_valid_until_date(),
                                        L10n::payment_wizard_standing_order_valid_until_number_of_repetitions(),
                                        L10n::payment_wizard_standing_order_valid_until_cancelled()}));
    // The titles of the weekdays go through allCases although their codes were read from
    // allDaysOfWeek, so the two checks together hold both lists to the same order.
    EXPECT_EQ(scheduleTitles<DayOfWeek>(),
              (std::vector<std::string>{
                  L10n::payment_wizard_standing_order_monday(), L10n::payment_wizard_standing_order_tuesday(),
                  L10n::payment_wizard_standing_order_wednesday(), L10n::payment_wizard_standing_order_thursday(),
                  L10n::payment_wizard_standing_order_friday()}));
    // Every text is a text of the table, none left empty.
    for (const auto& title : scheduleTitles<EventFrequency>())
        EXPECT_FALSE(title.empty());
}

TEST(StandingOrderChoices, TheDaysOfTheMonthEndWithTheLastDay) {
    // Has to be a reference: the address is compared further down, and a copy would have an
    // address of its own.
    const auto& days = allCases(std::type_identity<DayOfMonth>{});
    // Ends the test if the size is wrong, because the lines below read up to index 30.
    ASSERT_EQ(days.size(), 31u);
    // Day n stands at index n - 1, so day 1 is at 0 and day 30 at 29. Index 30 holds the last day
    // of the month, and a regular day 31 is not in the list.
    for (std::int64_t day = 1; day <= 30; ++day)
        EXPECT_EQ(days[static_cast<std::size_t>(day - 1)], DayOfMonth::regularDay(day));
    EXPECT_TRUE(days[30].isEndOfMonth());
    // The same address from two calls shows that both return one list that outlives the call, so
    // references into it stay usable.
    EXPECT_EQ(&days, &allCases(std::type_identity<DayOfMonth>{})) << "built once";
    EXPECT_EQ(localizedTitle(DayOfMonth::regularDay(5)), "5");
    EXPECT_EQ(localizedTitle(DayOfMonth::regularDay(30)), "30");
    EXPECT_EQ(localizedTitle(DayOfMonth::endOfMonth()), L10n::payment_wizard_standing_order_last_day());
    EXPECT_EQ(DayOfMonth::endOfMonth(), DayOfMonth::endOfMonth());
    // In a month of 30 days both fall on the same date, yet they are different choices and must
    // not compare equal.
    EXPECT_NE(DayOfMonth::regularDay(30), DayOfMonth::endOfMonth());
    EXPECT_NE(DayOfMonth::regularDay(3), DayOfMonth::regularDay(4));
    // A set of 31 elements from a list of 31 means that no two days are equal; it also puts the
    // hash of DayOfMonth to use.
    const std::unordered_set<DayOfMonth> distinct(days.begin(), days.end());
    EXPECT_EQ(distinct.size(), 31u);
    // A picker gets its options through allOptions, so the same choices in the same order have to
    // arrive by that path.
    EXPECT_EQ(allOptions(optionType<DayOfMonth>).size(), 31u);
    EXPECT_EQ(allOptions(optionType<EventFrequency>).front(), EventFrequency::daily);
}

// Case counts, and a near match is no match. These lookups return an empty result for an unknown
// code and do not throw; turning that into a failed record is left to the decoding tested below.
TEST(StandingOrderChoices, CodesAreReadExactly) {
    EXPECT_EQ(dayOfWeek("FRIDAY"), DayOfWeek::friday);
    for (const char* text : {"SATURDAY", "SUNDAY", "Monday", "monday", ""})
        EXPECT_FALSE(dayOfWeek(text)) << text;
    EXPECT_EQ(json::enumFromRawValue<ReasonCode>("E_SIST"), ReasonCode::eSist);
    EXPECT_EQ(json::enumFromRawValue<ReasonCode>("E_SISTACT"), ReasonCode::eSistact);
    EXPECT_EQ(json::enumFromRawValue<ReasonCode>("E_SALDOREST"), ReasonCode::eSaldorest);
    EXPECT_FALSE(json::enumFromRawValue<ReasonCode>("e_sist"));
    EXPECT_FALSE(json::enumFromRawValue<EventFrequency>("Monthly"));
    EXPECT_FALSE(json::enumFromRawValue<ExecutionEnd>("END_DATE"));
}

// 1 June 2024 00:00 in UTC+2, and a day later.
const Date scheduleBegin = Date::fromTimeIntervalSince1970(1717192800);
// Adds 366 days of 86400 seconds: 2024-05-31T22:00:00Z becomes 2025-06-01T22:00:00Z. No leap day
// lies between the two, so that is a year of 365 days and one day more.
const Date scheduleEnd = Date::fromTimeIntervalSince1970(1717192800 + 366 * 86400);

// Fills the optional members too, so that the encoded text shows each key. The number of
// executions is 0 on purpose of showing that a present zero is written. Designated initializers
// have to follow the order of declaration, so moving a member of the structure means moving it
// here.
StandingOrdersData fullSchedule() {
    return {.eventFrequency = EventFrequency::semiAnnually,
            .baseStandingOrderData = {.eventRangeBeginDate = scheduleBegin,
                                      .eventRangeEndDate = scheduleEnd,
                                      .eventRangeEndPreference = ExecutionEnd::date,
                                      .eventRangeNumberOfExecutions = 0,
                                      .eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::after,
                                      .eventRangeId = "R-5",
                                      .suspensionRangeBeginDate = scheduleBegin,
                                      .suspensionRangeEndDate = scheduleEnd},
            .eventFrequencyPreference = "END_OF_MONTH",
            .editability = StandingOrdersData::Editability{false, ReasonCode::eTser, "In Bearbeitung"}};
}

TEST(StandingOrdersDataCoding, WritesTheNestedShapeByteForByte) {
    // Sets no optional member; the expected text therefore has neither their keys nor a null in
    // their place.
    const StandingOrdersData minimal{
        .eventFrequency = EventFrequency::biweekly,
        .baseStandingOrderData = {.eventRangeBeginDate = scheduleBegin,
                                  .eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::before},
        .eventFrequencyPreference = "TUESDAY"};
    // Dates are written in UTC: midnight on 1 June at UTC+2 appears as 22:00 on 31 May, so the
    // calendar day in the text is one earlier than the local one.
    EXPECT_EQ(JSONEncoder::shared().encode(minimal),
              R"({"eventFrequency":"BIWEEKLY","baseStandingOrderData":{"eventRangeBeginDate":"2024-05-31T22:00:00Z",)"
              R"("eventRangeWeekendAndHolidayMode":"BEFORE"},"eventFrequencyPreference":"TUESDAY"})");
    EXPECT_EQ(JSONEncoder::shared().encode(fullSchedule()),
              R"({"eventFrequency":"SEMI_ANNUALLY","baseStandingOrderData":{"eventRangeBeginDate":"2024-05-31T22:00:00Z",)"
              R"("eventRangeEndDate":"2025-06-01T22:00:00Z","eventRangeEndPreference":"DATE","eventRangeNumberOfExecutions":0,)"
              R"("eventRangeWeekendAndHolidayMode":"AFTER","eventRangeId":"R-5","suspensionRangeBeginDate":"2024-05-31T22:00:00Z",)"
              R"("suspensionRangeEndDate":"2025-06-01T22:00:00Z"},"eventFrequencyPreference":"END_OF_MONTH",)"
              R"("editability":{"editable":false,"reasonCode":"E_TSER","reasonText":"In Bearbeitung"}})");
    auto editableOnly = minimal;
    // The empty braces leave the reason code and the reason text unset; they do not select a
    // default code.
    editableOnly.editability = StandingOrdersData::Editability{true, {}, {}};
    // The searched piece ends with two closing braces, the second of which ends the whole object.
    // It can match only if nothing follows the flag, so unset reasons are left out here too.
    EXPECT_NE(JSONEncoder::shared().encode(editableOnly).find(R"("editability":{"editable":true}})"), std::string::npos);
}

TEST(StandingOrdersDataCoding, ReadsBackWhatItWrites) {
    const auto& decoder = JSONDecoder::shared();
    // Works as an equality because both dates have whole seconds, which the written form can hold.
    EXPECT_EQ(decoder.decode<StandingOrdersData>(JSONEncoder::shared().encode(fullSchedule())), fullSchedule());
    // Each text lacks one required member: the nested object, the holiday mode, the frequency
    // preference, and the flag inside editability. The last one shows that an optional object may
    // be absent, but must be complete once it is present.
    for (const char* bad : {
             R"({"eventFrequency":"DAILY","eventFrequencyPreference":"ALL_BUSINESS_DAYS"})",
             R"({"eventFrequency":"DAILY","baseStandingOrderData":{"eventRangeBeginDate":"2024-06-01"},"eventFrequencyPreference":"X"})",
             R"({"eventFrequency":"DAILY","baseStandingOrderData":{"eventRangeBeginDate":"2024-06-01","eventRangeWeekendAndHolidayMode":"AFTER"}})",
             R"({"eventFrequency":"DAILY","baseStandingOrderData":{"eventRangeBeginDate":"2024-06-01","eventRangeWeekendAndHolidayMode":"AFTER"},"eventFrequencyPreference":"X","editability":{}})",
         })
        EXPECT_THROW(decoder.decode<StandingOrdersData>(bad), DecodingError) << bad;
}

// Bare members without braces or a final comma, so a test extends them with a text that begins
// with a comma. The begin date and the holiday mode stand beside the frequency here, not inside a
// nested object.
const std::string responseRequired = R"("eventFrequency":"WEEKLY","eventFrequencyPreference":"MONDAY",)"
                                     R"("eventRangeBeginDate":"2024-07-01","eventRangeWeekendAndHolidayMode":"AFTER")";

// Adds the braces around the members and lets a DecodingError pass through to the caller, which
// the failure cases rely on.
StandingOrdersResponseData decodedResponse(const std::string& members) {
    return JSONDecoder::shared().decode<StandingOrdersResponseData>("{" + members + "}");
}

TEST(StandingOrdersResponseDataCoding, AbsentAndNullOptionalsAreNone) {
    const auto absent = decodedResponse(responseRequired);
    const auto null = decodedResponse(responseRequired +
                                      R"(,"eventRangeEndDate":null,"eventRangeEndPreference":null,)"
                                      R"("eventRangeNumberOfExecutions":null,"eventRangeId":null,"editability":null,)"
                                      R"("suspensionRangeBeginDate":null,"suspensionRangeEndDate":null)");
    // Iterates over pointers so that both records are checked in place by the same expectations,
    // without copying them into the list.
    for (const auto* schedule : {&absent, &null}) {
        EXPECT_EQ(schedule->eventFrequency, EventFrequency::weekly);
        EXPECT_EQ(schedule->eventRangeWeekendAndHolidayMode, NonWorkingDayExecution::after);
        // Each operand tests whether an optional holds a value, not what the value is, so a stored
        // 0 would count as present. All seven share one expectation, and a failure does not tell
        // which of them was set.
        EXPECT_FALSE(schedule->eventRangeEndDate || schedule->eventRangeEndPreference ||
                     schedule->eventRangeNumberOfExecutions || schedule->eventRangeId || schedule->editability ||
                     schedule->suspensionRangeBeginDate || schedule->suspensionRangeEndDate);
    }
    const auto editable = decodedResponse(responseRequired + R"(,"editability":{"editable":true})");
    // Ends the test when the object is absent, since the lines below reach through the optional,
    // which is undefined when it is empty.
    ASSERT_TRUE(editable.editability);
    EXPECT_TRUE(editable.editability->editable);
    EXPECT_FALSE(editable.editability->reasonCode || editable.editability->reasonText);
    const auto withEnd = decodedResponse(responseRequired + R"(,"eventRangeEndPreference":"EXECUTIONS","eventRangeNumberOfExecutions":0)");
    EXPECT_EQ(withEnd.eventRangeEndPreference, ExecutionEnd::executions);
    // An empty optional does not equal 0, so this line shows that the zero was read as a value and
    // not taken for absent.
    EXPECT_EQ(withEnd.eventRangeNumberOfExecutions, 0);
}

TEST(StandingOrdersResponseDataCoding, AnUnknownCodeFailsTheRecordEvenWhenOptional) {
    // A fault in a required member is written out in full, because appending it to the shared
    // members would repeat a key; a fault in an optional one is simply appended. END_DATE shows
    // the rule best: the key may be missing or null, but a code that is not known fails the record
    // instead of reading as none. A new code therefore needs its enumeration value before records
    // that carry it can be read.
    const struct {
        const char* name;
        std::string members;
    } cases[] = {
        {"frequency in lower case", R"("eventFrequency":"weekly","eventFrequencyPreference":"MONDAY",)"
                                    R"("eventRangeBeginDate":"2024-07-01","eventRangeWeekendAndHolidayMode":"AFTER")"},
        {"unknown holiday mode", R"("eventFrequency":"WEEKLY","eventFrequencyPreference":"MONDAY",)"
                                 R"("eventRangeBeginDate":"2024-07-01","eventRangeWeekendAndHolidayMode":"NEXT")"},
        {"unknown end", responseRequired + R"(,"eventRangeEndPreference":"END_DATE")"},
        {"unknown reason", responseRequired + R"(,"editability":{"editable":false,"reasonCode":"E_OTHER"})"},
        {"editability without its flag", responseRequired + R"(,"editability":{"reasonText":"x"})"},
        {"no frequency", R"("eventFrequencyPreference":"MONDAY","eventRangeBeginDate":"2024-07-01",)"
                         R"("eventRangeWeekendAndHolidayMode":"AFTER")"},
        {"null begin date", R"("eventFrequency":"WEEKLY","eventFrequencyPreference":"MONDAY",)"
                            R"("eventRangeBeginDate":null,"eventRangeWeekendAndHolidayMode":"AFTER")"},
        {"unreadable end date", responseRequired + R"(,"eventRangeEndDate":"30.06.2025")"},
    };
    // The name goes into the failure message, because the loop continues after a failed
    // expectation and the cases would otherwise look alike.
    for (const auto& c : cases)
        EXPECT_THROW(decodedResponse(c.members), DecodingError) << c.name;
}

} // namespace
} // namespace hvk
