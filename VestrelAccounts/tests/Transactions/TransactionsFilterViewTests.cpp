/*
 * Drives the transactions filter screen through a test host, from a small list screen that pushes
 * it while a presenter's flag is set. Tests act through taps, typing and picked dates, then check
 * both what is rendered and what the shared filter model holds. The model is created by the
 * fixture and not by the screen, so its values can be set before opening and read after closing.
 * Each test has to open the screen before it uses any element helper, and let the host run idle
 * after navigation before it looks again. Closing is checked in two places: the presenter's flag
 * goes back to false, and the model's close signal flips when the screen is left by the show or
 * back button.
 */
#include "VestrelAccounts/Transactions/TransactionsFilterView.h"

#include "TransactionsTestSupport.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "reactive/Published.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include "ui/Environment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using transactions_testing::LocaleScope;
using transactions_testing::TimeZoneScope;
using PillType = TransactionFilterPill::PillType;

// What the list screen gives the filter screen: the flag that shows it.
struct FilterPresenter : ObservableObject {
    // Starts false, so the host first shows the list and a test has to go through the entry
    // button.
    Published<bool> showFilterView{this, false};
};

// Both closures hold their own shared pointer, so the binding keeps the presenter alive wherever
// it is copied. Reads and writes go straight to the published flag, with no second copy of the
// state that could drift.
Binding<bool> showFilterBinding(const std::shared_ptr<FilterPresenter>& presenter) {
    return Binding<bool>([presenter] { return presenter->showFilterView.get(); },
                         [presenter](bool value) { presenter->showFilterView = value; });
}

// The list screen's part: an entry that pushes the filter screen while the flag is set.
struct FilterEntryScreen {
    std::shared_ptr<FilterPresenter> presenter;
    std::shared_ptr<TransactionsFilterViewModel> filter;

    // The same binding goes to the navigation destination and to the filter screen, so a close
    // from either side lands in the one flag. The closures copy the shared pointers instead of
    // capturing this, which frees them from the lifetime of this screen value.
    AnyView body(ViewContext& cx) const {
        cx.observedObject(presenter);
        const auto binding = showFilterBinding(presenter);
        return VStack({}, {Text("Transactions list"),
                           Button("Open filter", [presenter = presenter] { presenter->showFilterView = true; })})
            .navigationDestination(binding, [filter = filter, binding] {
                return AnyView(TransactionsFilterView(filter, binding));
            });
    }
};

// The day as the date pickers write it: in the calendar (and time zone) the views read, which
// need not be the process's (a September date is in summer time in Zurich).
std::string isoDay(Date date) {
    // A missing component becomes 0 and prints as zeros, so it shows up as a failed comparison and
    // not as a read of an empty optional.
    const auto parts = CalendarKey::defaultValue()->dateComponents(date);
    char text[16];
    // Zero padding gives years of up to four digits a fixed width, so comparing the texts also
    // compares the days: "0001-01-01" sorts before "1900-01-01". The bounds tests rely on this.
    // Ten characters and the terminator fit the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.year.value_or(0), parts.month.value_or(0),
                  parts.day.value_or(0));
    return text;
}

// Member order matters here. The locale and time zone scopes are declared first, so they are in
// force before the filter is built and are undone last; the host is declared last, so it goes away
// before the filter and presenter its views use.
class TransactionsFilterViewTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::ensureFontProvider(); }

    // The host is built here and not with the fixture, so it comes after SetUp has provided fonts
    // and after any values a test puts into the filter. The push has settled when this returns.
    TestHost& open() {
        host.emplace(NavigationStack(AnyView(FilterEntryScreen{presenter, filter})));
        host->find(byText("Open filter")).tap();
        host->runUntilIdle();
        return *host;
    }
    // Looks at the rendered title and not at the presenter's flag, so tests can check the two
    // independently.
    bool isOpen() { return host->exists(byText(L10n::transactions_filter_navigation_title())); }
    ElementRef showButton() { return host->find(byIdentifier("transactions_filter_show")); }
    void tapBack() { host->find(byText(L10n::generic_back())).tap(); }
    // Index 0 is the minimum and 1 the maximum. The list is empty while the amount switch is off,
    // and it is searched afresh on each call because the switch adds and removes the fields.
    std::vector<ElementRef> amountFields() { return host->findAll(byKind(ElementKind::textField)); }
    // Index 0 is the start and 1 the end; empty while the time range switch is off.
    std::vector<ElementRef> datePickers() { return host->findAll(byKind(ElementKind::datePicker)); }
    // Replaces the field's text and then gives up focus, as a user does who moves on. Without the
    // clear, a second entry would add to the first. A failed assertion here leaves only this
    // helper: the failure is recorded, but the calling test runs on.
    void enterAmount(std::size_t field, const std::string& digits) {
        auto fields = amountFields();
        ASSERT_GT(fields.size(), field);
        fields[field].focus();
        fields[field].clear();
        fields[field].type(digits);
        fields[field].focus(false);
    }
    bool warningShown() {
        return host->exists(byText(L10n::documents_filter_amount_range_limit_missmatch_message_title()));
    }

    LocaleScope locale{"en_US"};
    TimeZoneScope zone{"UTC"};
    std::shared_ptr<FilterPresenter> presenter = std::make_shared<FilterPresenter>();
    std::shared_ptr<TransactionsFilterViewModel> filter = std::make_shared<TransactionsFilterViewModel>();
    std::optional<TestHost> host;
};

TEST_F(TransactionsFilterViewTest, OpensWithBothSwitchesOffAndOnlyTheBackButtonEnabled) {
    open();
    ASSERT_TRUE(isOpen());
    EXPECT_FALSE(host->find(byIdentifier("transactions_filter_time_range_switch")).isOn());
    EXPECT_FALSE(host->find(byIdentifier("transactions_filter_amount_switch")).isOn());
    EXPECT_TRUE(datePickers().empty());
    EXPECT_FALSE(host->exists(byText(L10n::documents_filter_timerange_start())));
    EXPECT_TRUE(amountFields().empty());
    EXPECT_TRUE(host->exists(byText(L10n::transactions_filter_transaction_type())));
    EXPECT_TRUE(host->exists(byText(localizedTitle(BookingTypeFilter::all))));
    // An untouched filter offers nothing to show, yet the back button below still works.
    EXPECT_FALSE(showButton().isEnabled());

    tapBack();
    host->runUntilIdle();
    EXPECT_FALSE(presenter->showFilterView.get());
    EXPECT_FALSE(isOpen());
    // Going back counts as a close even with nothing chosen: the signal went from false to true.
    EXPECT_TRUE(filter->filterViewActive.get());
}

// The signal is a toggle, so its change carries the meaning and not its value: false to true on
// the first exit, true to false on the second. A double flip on either exit would leave the wrong
// value.
TEST_F(TransactionsFilterViewTest, EachWayOutFlipsTheCloseSignalOnce) {
    // Set before opening, so that the show button is enabled and can be the first way out.
    filter->selectedTransactionType = BookingTypeFilter::credit;
    open();
    showButton().tap();
    host->runUntilIdle();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(filter->filterViewActive.get());

    host->find(byText("Open filter")).tap();
    host->runUntilIdle();
    tapBack();
    host->runUntilIdle();
    EXPECT_FALSE(filter->filterViewActive.get());
    // The filter outlives the screen.
    EXPECT_EQ(filter->selectedTransactionType.get(), BookingTypeFilter::credit);
}

TEST_F(TransactionsFilterViewTest, TheDateWindowShowsBothPickersWithTheDefaultAndBoundsThem) {
    open();
    host->find(byIdentifier("transactions_filter_time_range_switch")).toggle();
    // Switching on fills in both dates by itself. The assertion guards the dereferences below,
    // which are undefined on an empty optional.
    ASSERT_TRUE(filter->timeRangeStartDate.get() && filter->timeRangeEndDate.get());
    const auto start = *filter->timeRangeStartDate.get();
    const auto end = *filter->timeRangeEndDate.get();
    EXPECT_TRUE(host->exists(byText(shortDateText(start))));
    EXPECT_TRUE(host->exists(byText(shortDateText(end))));

    auto pickers = datePickers();
    ASSERT_EQ(pickers.size(), 2u);
    // The start goes no further than the end, the end no earlier than the start nor beyond today.
    EXPECT_EQ(*pickers[0].element().attribute("max"), isoDay(end));
    EXPECT_EQ(*pickers[1].element().attribute("min"), isoDay(start));
    EXPECT_EQ(*pickers[1].element().attribute("max"), isoDay(Date::now()));
    // No date before 1900 can be picked or typed.
    EXPECT_EQ(*pickers[0].element().attribute("min"), "1900-01-01");
}

struct OutOfRangeDate {
    // Used as the suffix of the test's name, so it has to be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    std::size_t picker; // 0 start, 1 end
    const char* typed;
};

class DatePickerBounds : public TransactionsFilterViewTest, public ::testing::WithParamInterface<OutOfRangeDate> {};

// Picks a day beyond a limit and expects it to be pulled back, not refused. The checks pin the
// limits and the end that was not edited, not the exact day held. For example, "2099-06-01" as
// start has to end up no later than the end date, while the end stays as it was.
TEST_P(DatePickerBounds, HoldAnOutOfRangeDateAtTheNearestAllowedDay) {
    open();
    host->find(byIdentifier("transactions_filter_time_range_switch")).toggle();
    // Read before the pick, to show afterwards that editing one end never moves the other.
    const auto start = *filter->timeRangeStartDate.get();
    const auto end = *filter->timeRangeEndDate.get();

    datePickers()[GetParam().picker].pick(GetParam().typed);

    ASSERT_TRUE(filter->timeRangeStartDate.get() && filter->timeRangeEndDate.get());
    const auto newStart = *filter->timeRangeStartDate.get();
    const auto newEnd = *filter->timeRangeEndDate.get();
    EXPECT_LE(newStart, newEnd) << "the window never turns round";
    EXPECT_GE(isoDay(newStart), std::string("1900-01-01"));
    EXPECT_LE(isoDay(newEnd), isoDay(Date::now()));
    if (GetParam().picker == 0)
        EXPECT_EQ(newEnd, end);
    else
        EXPECT_EQ(newStart, start);
    // The pills follow the held dates.
    EXPECT_TRUE(host->exists(byText(shortDateText(newStart))));
}

// Both pickers are pushed past both of their limits. 1950-01-01 as end lies well after 1900, so it
// is the start date that has to stop it, not the general lower limit.
INSTANTIATE_TEST_SUITE_P(Dates, DatePickerBounds,
                         ::testing::Values(OutOfRangeDate{"StartAfterTheEnd", 0, "2099-06-01"},
                                           OutOfRangeDate{"StartBefore1900", 0, "1812-03-04"},
                                           OutOfRangeDate{"StartInYearOne", 0, "0001-01-01"},
                                           OutOfRangeDate{"EndBeforeTheStart", 1, "1950-01-01"},
                                           OutOfRangeDate{"EndAfter2100", 1, "2150-12-31"},
                                           OutOfRangeDate{"EndAfterToday", 1, "2099-01-01"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike a real day out of range, which is moved to the nearest limit, text that names no day is
// ignored. "2026-02-31" has the right shape but February has no such day, and month 13 does not
// exist.
TEST_F(TransactionsFilterViewTest, ATypedDateThatIsNoDateChangesNothing) {
    open();
    host->find(byIdentifier("transactions_filter_time_range_switch")).toggle();
    // A copy of the optional, so the later comparison is with the value from before the picks.
    const auto before = filter->timeRangeStartDate.get();
    for (const char* typed : {"2026-02-31", "2026-13-01", "yesterday", "", "99999-01-01"})
        datePickers()[0].pick(typed);
    EXPECT_EQ(filter->timeRangeStartDate.get(), before);
    EXPECT_TRUE(isOpen());
}

TEST_F(TransactionsFilterViewTest, SwitchingTheDateWindowOffHidesThePickersAndClearsTheDates) {
    open();
    auto toggle = host->find(byIdentifier("transactions_filter_time_range_switch"));
    toggle.toggle();
    ASSERT_EQ(datePickers().size(), 2u);
    // The switch is looked up again instead of reusing the first handle, because the first toggle
    // changed what is on screen.
    host->find(byIdentifier("transactions_filter_time_range_switch")).toggle();
    EXPECT_TRUE(datePickers().empty());
    EXPECT_FALSE(host->exists(byText(L10n::documents_filter_timerange_start())));
    // The model has to be emptied too, or a range no longer visible would still narrow the
    // results.
    EXPECT_FALSE(filter->timeRangeStartDate.get());
    EXPECT_FALSE(filter->timeRangeEndDate.get());
}

TEST_F(TransactionsFilterViewTest, AnInvertedAmountWindowShowsTheWarningAndDisablesTheShowButton) {
    open();
    host->find(byIdentifier("transactions_filter_amount_switch")).toggle();
    ASSERT_EQ(amountFields().size(), 2u) << "the maximum field shows with the switch, warning or not";
    EXPECT_FALSE(warningShown());

    // Each amount is valid alone; only the pair is wrong, since the minimum of 500 exceeds the
    // maximum of 100. The model keeps both values as typed and does not swap or clear them.
    enterAmount(0, "500");
    enterAmount(1, "100");
    EXPECT_EQ(filter->amountRangeMinimum.get(), 500);
    EXPECT_EQ(filter->amountRangeMaximum.get(), 100);
    EXPECT_TRUE(warningShown());
    EXPECT_TRUE(host->exists(byText(L10n::documents_filter_amount_range_limit_missmatch_message())));
    EXPECT_FALSE(showButton().isEnabled());
    // A disabled show button takes no tap.
    EXPECT_THROW(host->find(byText(L10n::transactions_filter_show_transactions())).tap(), UiTestFailure);
    host->runUntilIdle();
    EXPECT_TRUE(isOpen());
    EXPECT_FALSE(filter->filterViewActive.get());

    // Equal limits are allowed: 500 to 500 clears the warning, so only a minimum above the maximum
    // counts as inverted.
    enterAmount(1, "500");
    EXPECT_FALSE(warningShown());
    EXPECT_EQ(amountFields().size(), 2u);
    EXPECT_TRUE(showButton().isEnabled());
}

// An amount text that reads as none stays under its note with the show button off, never a
// filter without that amount; the range is checked at every key, not only once a field is left.
TEST_F(TransactionsFilterViewTest, AnUnreadAmountKeepsTheShowButtonOffUntilItIsCorrected) {
    open();
    host->find(byIdentifier("transactions_filter_amount_switch")).toggle();
    ASSERT_EQ(amountFields().size(), 2u);
    // Each text is paired with the note for its own kind of mistake. "12.50" is not cut down to 12
    // and "1e3" is not read as 1000: the text stays in the field and the model's minimum stays
    // empty.
    for (const auto& [typed, note] :
         {std::pair<std::string, std::string>{"12.50", L10n::generic_amount_input_whole_only()},
          {"-50", L10n::generic_amount_input_sign()},
          {"1e3", L10n::generic_amount_input_exponent()}}) {
        enterAmount(0, typed);
        EXPECT_EQ(amountFields()[0].value(), typed);
        EXPECT_FALSE(filter->amountRangeMinimum.get()) << typed;
        EXPECT_TRUE(host->exists(byText(note))) << typed;
        EXPECT_FALSE(showButton().isEnabled()) << typed << ": no filter without the amount typed";
    }
    // An apostrophe between the thousands is accepted as grouping, so this reads as 1000 and the
    // button comes back.
    enterAmount(0, "1'000");
    EXPECT_EQ(filter->amountRangeMinimum.get(), 1000);
    EXPECT_TRUE(showButton().isEnabled());

    // Typed without leaving either field, each key is checked at once.
    auto fields = amountFields();
    // Done by hand because enterAmount gives up focus at the end. The maximum field still has
    // focus during the checks, so the 100 and the warning come from the keys alone. It needs no
    // clear, as nothing was typed into it before.
    fields[0].focus();
    fields[0].clear();
    fields[0].type("500");
    fields[1].focus();
    fields[1].type("100");
    EXPECT_EQ(filter->amountRangeMaximum.get(), 100);
    EXPECT_TRUE(warningShown());
    EXPECT_FALSE(showButton().isEnabled());
}

TEST_F(TransactionsFilterViewTest, SwitchingTheAmountWindowOffHidesTheFieldsAndTheWarning) {
    open();
    host->find(byIdentifier("transactions_filter_amount_switch")).toggle();
    enterAmount(0, "500");
    enterAmount(1, "100");
    ASSERT_TRUE(warningShown());

    host->find(byIdentifier("transactions_filter_amount_switch")).toggle();
    EXPECT_TRUE(amountFields().empty());
    EXPECT_FALSE(warningShown());
    // Both switches are off as on first opening, but there the button is disabled and here it is
    // enabled, so the switches alone do not decide its state.
    EXPECT_TRUE(showButton().isEnabled());
}

// An inverted window is dropped on the way out, whichever way out; the rest of the filter applies.
class LeavingWithAnInvertedWindow : public TransactionsFilterViewTest,
                                    public ::testing::WithParamInterface<const char*> {};

TEST_P(LeavingWithAnInvertedWindow, DropsTheAmountWindowAndKeepsTheRest) {
    open();
    // A valid choice next to the invalid window, to prove that only the amounts are dropped.
    filter->selectedTransactionType = BookingTypeFilter::debit;
    host->find(byIdentifier("transactions_filter_amount_switch")).toggle();
    enterAmount(0, "500");
    enterAmount(1, "100");
    ASSERT_TRUE(warningShown());
    // Kept for a relative check, because the two ways out differ in whether they flip the signal.
    const bool signalBefore = filter->filterViewActive.get();

    // Held as a std::string so that == compares the characters; on the raw parameter it would
    // compare pointers. Any value other than "backButton" takes the system back branch.
    const std::string way = GetParam();
    if (way == "backButton")
        tapBack();
    else
        host->goBack();
    host->runUntilIdle();

    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(presenter->showFilterView.get());
    // The window has to disappear from the switch, both amounts, the combined range and the
    // warning alike; a leftover in one of them would make the reopened screen disagree with the
    // filter.
    EXPECT_FALSE(filter->isAmountRangeEnabled.get());
    EXPECT_FALSE(filter->amountRangeMinimum.get());
    EXPECT_FALSE(filter->amountRangeMaximum.get());
    EXPECT_FALSE(filter->amountRange());
    EXPECT_FALSE(filter->shouldShowAmountRangeMismatchMessage.get());
    EXPECT_EQ(filter->selectedTransactionType.get(), BookingTypeFilter::debit);
    // Exactly one pill is left, for the direction. The dropped window must not leave a pill
    // behind.
    EXPECT_EQ(filter->selectedFilters.get(),
              (std::vector<TransactionFilterPill>{
                  {PillType::transactionType, L10n::transactions_filter_transaction_type_expenditure()}}));
    // The back button applies what is left; a system back closes without applying.
    EXPECT_EQ(filter->filterViewActive.get(), way == "backButton" ? !signalBefore : signalBefore);

    // Opened again: the amount window is off.
    host->find(byText("Open filter")).tap();
    host->runUntilIdle();
    EXPECT_FALSE(host->find(byIdentifier("transactions_filter_amount_switch")).isOn());
    EXPECT_TRUE(amountFields().empty());
}

// No name generator is given, so the cases are numbered: 0 is the back button and 1 the system
// back.
INSTANTIATE_TEST_SUITE_P(Ways, LeavingWithAnInvertedWindow, ::testing::Values("backButton", "systemBack"));

// The counterpart to the inverted case: leaving by the same back button must not touch a window
// whose minimum is below its maximum.
TEST_F(TransactionsFilterViewTest, LeavingWithAValidAmountWindowKeepsIt) {
    open();
    host->find(byIdentifier("transactions_filter_amount_switch")).toggle();
    enterAmount(0, "100");
    enterAmount(1, "500");
    tapBack();
    host->runUntilIdle();
    EXPECT_EQ(filter->amountRange(), (AccountTransactionsSearchRequest::AmountRange{100, 500, std::nullopt}));
}

TEST_F(TransactionsFilterViewTest, ResetClearsEverythingAndStaysOpen) {
    open();
    host->find(byIdentifier("transactions_filter_time_range_switch")).toggle();
    host->find(byIdentifier("transactions_filter_amount_switch")).toggle();
    // Only a minimum is entered. With the dates and the direction, each part of the filter now
    // holds something that the reset has to clear.
    enterAmount(0, "20");
    filter->selectedTransactionType = BookingTypeFilter::credit;
    host->runUntilIdle();

    host->find(byText(L10n::documents_filter_reset())).tap();
    host->runUntilIdle();
    // Reset is not a way out: the screen stays and shows its starting state, with both switches
    // off and the direction back at all.
    EXPECT_TRUE(isOpen());
    EXPECT_FALSE(host->find(byIdentifier("transactions_filter_time_range_switch")).isOn());
    EXPECT_FALSE(host->find(byIdentifier("transactions_filter_amount_switch")).isOn());
    EXPECT_TRUE(datePickers().empty());
    EXPECT_TRUE(amountFields().empty());
    EXPECT_TRUE(host->exists(byText(localizedTitle(BookingTypeFilter::all))));
    EXPECT_TRUE(filter->selectedFilters->empty());
}

TEST_F(TransactionsFilterViewTest, TheDirectionPickerOffersAllIncomeAndExpenses) {
    open();
    host->find(byText(L10n::transactions_filter_transaction_type())).tap();
    host->runUntilIdle();
    // Walks the full list of directions, so one added there later is checked here without a change
    // to this test.
    for (auto direction : allBookingTypeFilters)
        EXPECT_TRUE(host->exists(byText(localizedTitle(direction))));
    host->find(byText(localizedTitle(BookingTypeFilter::debit))).tap();
    host->runUntilIdle();
    EXPECT_EQ(filter->selectedTransactionType.get(), BookingTypeFilter::debit);
    // The direction alone makes one pill; the untouched date and amount parts add none.
    EXPECT_EQ(filter->selectedFilters->size(), 1u);
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

// Opening the direction list covers the filter screen without leaving it, and must not set off the
// clean-up that a real exit does. The presenter's flag staying true marks the difference. The
// inverted 500 to 100 window and its warning survive the trip, so the user can still correct them.
TEST_F(TransactionsFilterViewTest, PushingTheDirectionListKeepsAnInvertedWindowForEditing) {
    open();
    host->find(byIdentifier("transactions_filter_amount_switch")).toggle();
    enterAmount(0, "500");
    enterAmount(1, "100");
    host->find(byText(L10n::transactions_filter_transaction_type())).tap();
    host->runUntilIdle();
    host->find(byText(localizedTitle(BookingTypeFilter::credit))).tap();
    host->runUntilIdle();

    // Still on the filter flow: nothing is dropped until the user leaves the filter screen.
    EXPECT_EQ(filter->amountRangeMinimum.get(), 500);
    EXPECT_EQ(filter->amountRangeMaximum.get(), 100);
    EXPECT_TRUE(filter->shouldShowAmountRangeMismatchMessage.get());
    EXPECT_TRUE(presenter->showFilterView.get());
    EXPECT_EQ(filter->selectedTransactionType.get(), BookingTypeFilter::credit);
}

} // namespace
} // namespace hvk
