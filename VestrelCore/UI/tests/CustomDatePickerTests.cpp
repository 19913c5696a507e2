/*
 * Checks how the date picker limits days, on two levels. Some tests call the picker's own logic,
 * confinement() and its public fields, and compare exact moments; others host it and pick days as
 * a user would, then read the control's attributes and the stored date. Both go through a binding
 * onto a shared Date, so a test can set the selection beforehand and see afterwards what was
 * written. Limits are compared as days, while stored values are compared to the exact time, which
 * is why the hour of a test date matters.
 */
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "VestrelCore/UI/CustomDatePicker.h"
#include "di/Container.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

/// A moment of a day in the shared gregorian calendar, the one the picker compares days in.
Date pickerDayAt(int year, int month, int day, int hour = 12) {
    // Noon is the default, so two calls for one day with different hours give an earlier and a
    // later moment of that day. The result is dereferenced at once, so pass only days that exist.
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hour;
    c.minute = 0;
    c.second = 0;
    return *sharedGregorianCalendar().date(c);
}

class CustomDatePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The container is shared between tests, so a provider that is already registered is kept.
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
    }
    // The page shows and picks days in the picker's calendar: the tests use the shared one.
    EnvironmentValues sameCalendar() const {
        return EnvironmentValues().with<CalendarKey>(std::make_shared<const Calendar>(sharedGregorianCalendar()));
    }
    std::shared_ptr<Date> stored = std::make_shared<Date>();
    Binding<Date> binding() {
        // The closures hold the shared pointer and not the fixture, and each read takes the date
        // as it is at that moment.
        return Binding<Date>([s = stored] { return *s; }, [s = stored](Date d) { *s = d; });
    }
};

// Both ends are at noon. A time such as 06:00 on 10 March is therefore inside the range by day but
// before it by time, which the tests below rely on.
const Date rangeFirst = pickerDayAt(2027, 3, 10);
const Date rangeLast = pickerDayAt(2027, 3, 20);

TEST_F(CustomDatePickerTest, ALastDateBeforeTheFirstBecomesTheFirstSoOnlyThatDayRemains) {
    *stored = rangeFirst;
    // The last date, 1 March, lies before the first, 10 March, and is replaced by it, so both
    // limits of the control read 10 March.
    CustomDatePicker picker("Date", binding(), rangeFirst, pickerDayAt(2027, 3, 1), false, false);
    EXPECT_EQ(picker.lastPossibleDate, rangeFirst);
    TestHost host(picker, sameCalendar());
    auto element = host.find(byKind(ElementKind::datePicker)).element();
    EXPECT_EQ(*element.attribute("min"), "2027-03-10");
    EXPECT_EQ(*element.attribute("max"), "2027-03-10");

    // The exact comparison: a rangeLast date earlier on the same day also becomes the rangeFirst date.
    CustomDatePicker sameDay("Date", binding(), rangeFirst, pickerDayAt(2027, 3, 10, 8), false, false);
    EXPECT_EQ(sameDay.lastPossibleDate, rangeFirst);
}

TEST_F(CustomDatePickerTest, TheRangeAndWhatAWriteStoresFollowTheCaseOfTheSelectedDay) {
    // An empty min or max means that the control has no limit on that side; an empty
    // lastPossibleDate means that the range has no end.
    struct Case {
        const char* what;
        bool showOutOfRangeDate;
        Date selected;
        std::optional<Date> lastPossibleDate;
        std::optional<std::string> min, max;
        Date written;
        Date expectedStored;
    };
    const Date early = pickerDayAt(2027, 3, 1);
    const Date late = pickerDayAt(2027, 4, 1);
    // With showOutOfRangeDate false a write passes unchanged: 1 March is stored although the range
    // starts on the 10th. With it true, the side on which the selected day lies outside is opened
    // and writes are clamped instead: with 1 April selected there is no max, yet writing 1 May
    // stores 20 March. In the last row 06:00 on 10 March counts as in range by day, so min stays,
    // but the write at 07:00 is before noon and becomes the first date.
    const Case cases[] = {
        {"in range, normal", false, pickerDayAt(2027, 3, 15), rangeLast, "2027-03-10", "2027-03-20", early, early},
        {"no rangeLast date, normal", false, rangeFirst, std::nullopt, "2027-03-10", std::nullopt, late, late},
        {"before, shown: no lower limit", true, early, rangeLast, std::nullopt, "2027-03-20", pickerDayAt(2027, 3, 5), rangeFirst},
        {"before, shown, no rangeLast: no range", true, early, std::nullopt, std::nullopt, std::nullopt, pickerDayAt(2027, 2, 1),
         rangeFirst},
        {"after, shown: no upper limit", true, late, rangeLast, "2027-03-10", std::nullopt, pickerDayAt(2027, 5, 1), rangeLast},
        {"after, shown, write inside", true, late, rangeLast, "2027-03-10", std::nullopt, pickerDayAt(2027, 3, 12),
         pickerDayAt(2027, 3, 12)},
        {"in range, shown: clamps low", true, pickerDayAt(2027, 3, 15), rangeLast, "2027-03-10", "2027-03-20",
         pickerDayAt(2027, 3, 10, 6), rangeFirst},
        {"same day earlier, shown: in range", true, pickerDayAt(2027, 3, 10, 6), rangeLast, "2027-03-10", "2027-03-20",
         pickerDayAt(2027, 3, 10, 7), rangeFirst},
    };
    for (const auto& c : cases) {
        *stored = c.selected;
        // Built after the selection is stored, because the limits depend on the selected day.
        CustomDatePicker picker("Date", binding(), rangeFirst, c.lastPossibleDate, false, c.showOutOfRangeDate);
        auto [range, confined] = picker.confinement();
        auto iso = [](const std::optional<Date>& d) -> std::optional<std::string> {
            if (!d)
                return std::nullopt;
            return isoDayText(*d, sharedGregorianCalendar());
        };
        EXPECT_EQ(iso(range.from), c.min) << c.what;
        EXPECT_EQ(iso(range.through), c.max) << c.what;
        // Writing through the confined binding goes on to the stored date, so the check below sees
        // the value after any clamping.
        confined.set(c.written);
        EXPECT_EQ(*stored, c.expectedStored) << c.what;
    }
}

/// A form that owns the date, so that what the picker writes shows at once.
struct DateForm {
    Date initial;
    std::shared_ptr<Date> mirror;
    AnyView body(ViewContext& cx) const {
        // The initial date only seeds the state; later builds keep what the picker wrote. Each
        // build copies the state into the mirror, which is how a test sees it from outside.
        auto& date = cx.state<Date>(initial);
        *mirror = *date;
        return CustomDatePicker("Execution date", date.binding(), rangeFirst, rangeLast, false, false);
    }
};

TEST_F(CustomDatePickerTest, APickInThePageLandsInTheRangeAndReachesTheCallerAtOnce) {
    TestHost host(DateForm{pickerDayAt(2027, 3, 15), stored}, sameCalendar());
    // Looked up again for every check, so each one reads the tree as it stands after the latest
    // pick.
    auto picker = [&] { return host.find(byKind(ElementKind::datePicker)); };
    EXPECT_EQ(picker().text(), "Execution date");
    EXPECT_EQ(picker().value(), "2027-03-15");
    EXPECT_EQ(picker().element().tint, ColorAssets::standardAccent500());
    EXPECT_EQ(*picker().element().attribute("components"), "date");
    picker().pick("2027-03-18");
    EXPECT_EQ(isoDayText(*stored, sharedGregorianCalendar()), "2027-03-18");
    EXPECT_EQ(picker().value(), "2027-03-18");
    picker().pick("2027-03-25"); // typed past the range: the control keeps to it
    // The form leaves showOutOfRangeDate off, where the binding alone would let the 25th through,
    // so this limit comes from the control. The stored value is the last date itself, including
    // its noon time.
    EXPECT_EQ(*stored, rangeLast);
    EXPECT_EQ(picker().value(), "2027-03-20");
    picker().pick("2027-02-30"); // no such day: the date stays
    EXPECT_EQ(*stored, rangeLast);
}

// A day typed outside the range is never taken silently: the row names the day typed and the
// nearest allowed day stored instead, until a day in the range is picked.
TEST_F(CustomDatePickerTest, ADayTypedOutsideTheRangeSaysWhichDayWasTakenInstead) {
    TestHost host(DateForm{pickerDayAt(2027, 3, 15), stored}, sameCalendar());
    auto picker = [&] { return host.find(byKind(ElementKind::datePicker)); };
    const auto note = byIdentifier("date_picker_nearest_day_taken");
    EXPECT_FALSE(host.exists(note));
    picker().pick("2027-03-25");
    EXPECT_EQ(*stored, rangeLast);
    ASSERT_TRUE(host.exists(note));
    // The typed day comes first in the text and the stored day second.
    EXPECT_EQ(host.find(note).text(),
              L10n::generic_date_nearest_taken(dayMonthYearText(pickerDayAt(2027, 3, 25)),
                                               dayMonthYearText(rangeLast)));
    // A second pick outside, now on the other side, has to replace both days in the note.
    picker().pick("2027-03-01");
    EXPECT_EQ(*stored, rangeFirst);
    EXPECT_EQ(host.find(note).text(),
              L10n::generic_date_nearest_taken(dayMonthYearText(pickerDayAt(2027, 3, 1)),
                                               dayMonthYearText(rangeFirst)));
    picker().pick("2027-03-18");
    EXPECT_FALSE(host.exists(note)) << "a day in the range needs no word";
    EXPECT_EQ(isoDayText(*stored, sharedGregorianCalendar()), "2027-03-18");

    // A name given to the row stays on the picker while the note shows beside it.
    TestHost named(
        AnyView(DateForm{pickerDayAt(2027, 3, 15), stored}).accessibilityIdentifier("execution_date"),
        sameCalendar());
    named.find(byKind(ElementKind::datePicker)).pick("2027-03-25");
    EXPECT_TRUE(named.exists(byText(L10n::generic_date_nearest_taken(
        dayMonthYearText(pickerDayAt(2027, 3, 25)), dayMonthYearText(rangeLast)))));
    EXPECT_EQ(named.find(byKind(ElementKind::datePicker)).element().accessibilityIdentifier,
              "execution_date");
}

TEST_F(CustomDatePickerTest, AnOutOfRangeDateStaysShownAndAPickBeforeTheFirstDayStoresTheFirstDate) {
    *stored = pickerDayAt(2027, 2, 1);
    TestHost host(CustomDatePicker("Date", binding(), rangeFirst, std::nullopt, false, true), sameCalendar());
    auto picker = host.find(byKind(ElementKind::datePicker));
    EXPECT_EQ(picker.value(), "2027-02-01");
    // The selected 1 February lies before the range, so the lower limit is dropped to keep it
    // visible; the upper one is missing because no last date was given.
    EXPECT_EQ(picker.element().attribute("min"), nullptr);
    EXPECT_EQ(picker.element().attribute("max"), nullptr);
    picker.pick("2027-02-05");
    // With no min the control accepts 5 February, and the write is then lifted to the first date,
    // 10 March.
    EXPECT_EQ(*stored, rangeFirst);
}

TEST_F(CustomDatePickerTest, DisabledAddsToASurroundingDisabledStateAndNeverLiftsIt) {
    *stored = rangeFirst;
    struct Case {
        bool isDisabled, outerDisabled, enabled;
    };
    // The third row is the critical one: the picker's own flag is false, and that must not enable
    // it again inside a disabled parent.
    for (const auto& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        TestHost host(AnyView(CustomDatePicker("Date", binding(), rangeFirst, rangeLast, c.isDisabled, false))
                          .disabled(c.outerDisabled),
                      sameCalendar());
        auto picker = host.find(byKind(ElementKind::datePicker));
        EXPECT_EQ(picker.isEnabled(), c.enabled) << c.isDisabled << c.outerDisabled;
        EXPECT_EQ(picker.element().isInteractive(), c.enabled);
    }
}

TEST_F(CustomDatePickerTest, ReadOnlyShowsTheDateFixedAtCreationAndReadsTheExecutionDateLabel) {
    *stored = pickerDayAt(2027, 3, 15);
    // Created with isDisabled true, so the check at the end shows that the read-only row does not
    // take on the disabled state.
    CustomDatePicker picker("Valid until", binding(), rangeFirst, rangeLast, true, true);
    const auto shown = dayMonthYearText(pickerDayAt(2027, 3, 15));
    EXPECT_EQ(picker.displayedSelectedDate, shown);
    *stored = pickerDayAt(2027, 3, 16); // after creation: the text stays, the spoken value follows
    TestHost host(isReadOnly(AnyView(picker), true), sameCalendar());
    EXPECT_FALSE(host.exists(byKind(ElementKind::datePicker)));
    EXPECT_TRUE(host.exists(byText("Valid until")));
    EXPECT_TRUE(host.exists(byText(shown)));
    auto row = host.find(byKind(ElementKind::hstack));
    // The spoken label is the fixed execution date text, although the visible title is "Valid
    // until".
    EXPECT_EQ(row.accessibilityLabel(), L10n::payment_wizard_execution_date_voice());
    EXPECT_EQ(accessibilityValue(row.element()), longDateText(pickerDayAt(2027, 3, 16)));
    EXPECT_TRUE(row.isEnabled()) << "no disabled look";
}

} // namespace
} // namespace hvk
