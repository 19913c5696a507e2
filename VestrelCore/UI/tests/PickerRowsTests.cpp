/*
 * Drives a list picker, a menu picker, a wheel picker and an optional date row through a TestHost
 * and checks both what the element tree shows and what the bound value holds. The builder
 * functions wrap a picker in a view that observes a shared input value, and the test keeps its own
 * pointer to that value. A tap or pick therefore travels through the binding into the value, and
 * the redrawn row can be queried in the same host. Elements are mostly looked up again after an
 * action, so that the checks read the tree as it is then. A few tests skip the host and question
 * the picker object directly.
 */
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/BankChargesOption.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "VestrelCore/UI/ListPickerView.h"
#include "VestrelCore/UI/MenuPicker.h"
#include "VestrelCore/UI/OptionalDatePicker.h"
#include "VestrelCore/UI/WheelPicker.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::bindInput;
using fixtures::makeInputValue;
using fixtures::ObservingInput;

class PickerRowsTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::ensureFontProvider(); }
};

// Collects every button of the host in tree order, and the tests use the position as the option's
// index. This holds only for a host whose buttons are all option rows, as in a screen with a
// single list picker.
std::vector<ElementRef> optionButtons(TestHost& host) {
    return host.findAll(byKind(ElementKind::button));
}

// Searches the element and its descendants depth first and stops at the first match. The optional
// image is tested before its name is read, because an image element may carry none.
bool rowHasCheckmark(const Element& e) {
    if (e.kind == ElementKind::image && e.image && e.image->name == "checkmark")
        return true;
    for (const auto& c : e.children)
        if (rowHasCheckmark(c))
            return true;
    return false;
}

// The closure keeps its own copy of the options, so the view can be built again on each change of
// the selection, long after this function has returned.
AnyView listPicker(const std::shared_ptr<fixtures::InputValue<int>>& selection, std::vector<std::string> options) {
    return AnyView(ObservingInput<int>{selection, [options](Binding<int> binding) {
                                           return AnyView(ListPickerView(binding, "Card limit", options));
                                       }});
}

TEST_F(PickerRowsTest, TheListPickerMarksExactlyTheSelectedIndex) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int selection;
        // One flag per option, in option order. It must be as long as the options, since both are
        // read with the same row index.
        std::vector<bool> marked;
    };
    // With two options the valid indexes are 0 and 1, so 2 and -1 probe the nearest values outside
    // on either side. Both must still draw two rows, only without a mark.
    const std::vector<Case> cases{
        {"the second of three", {"Daily", "Weekly", "Monthly"}, 1, {false, true, false}},
        {"equal texts are two rows", {"Same", "Same"}, 0, {true, false}},
        {"an index past the end marks none", {"A", "B"}, 2, {false, false}},
        {"a negative index marks none", {"A", "B"}, -1, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto selection = makeInputValue(c.selection);
        TestHost host(listPicker(selection, c.options));
        EXPECT_TRUE(host.exists(byText("Card limit"))) << "the section header";
        auto rows = optionButtons(host);
        // A fatal check, because the loop below indexes the options and the flags by row; a
        // surplus row would read past their ends.
        ASSERT_EQ(rows.size(), c.options.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rowHasCheckmark(rows[i].element()), c.marked[i]) << "row " << i;
            // A text that occurs once is match 0 whatever its row: "Weekly" is row 1 but the first
            // match for its text. "Same" is found twice, so there match i belongs to row i.
            auto text = host.findAll(byText(c.options[i]))[c.options[i] == "Same" ? i : 0];
            EXPECT_EQ(text.foregroundColor(),
                      c.marked[i] ? ColorAssets::standardAccent500() : ColorAssets::typographyText());
        }
    }
}

TEST_F(PickerRowsTest, TheListPickerWithoutOptionsShowsOnlyItsHeaderAndATapChoosesTheRowsIndex) {
    {
        // Selection 0 has no row to point at here, so this also covers an index past the end of an
        // empty list.
        TestHost host(listPicker(makeInputValue(0), {}));
        EXPECT_TRUE(host.exists(byText("Card limit")));
        EXPECT_TRUE(optionButtons(host).empty());
    }
    auto selection = makeInputValue(0);
    TestHost host(listPicker(selection, {"Same", "Same", "Other"}));
    // Row 1 is the telling one: its text equals that of row 0, so a picker that searched for the
    // chosen text would store 0 instead of 1.
    optionButtons(host)[1].tap();
    EXPECT_EQ(selection->value.get(), 1) << "the index, not the first equal text";
    EXPECT_TRUE(rowHasCheckmark(optionButtons(host)[1].element()));
    EXPECT_FALSE(rowHasCheckmark(optionButtons(host)[0].element()));
}

TEST_F(PickerRowsTest, TheListPickersRowBackgroundIsDrawnBehindEachOfItsRows) {
    for (const bool coloured : {true, false}) {
        SCOPED_TRACE(coloured ? "with a row background" : "without");
        // The selection is a constant binding because nothing is tapped here; only the drawing is
        // examined.
        ListPickerView picker(Binding<int>::constant(0), "PIN", {"Keep", "New"});
        if (coloured)
            picker = picker.listRowBackground(ColorAssets::backgroundSurface());
        // The picker is a single child of the list, yet two list rows are expected, one for each
        // option. The background must therefore reach the separate rows and not just the picker as
        // a whole.
        TestHost host(List({AnyView(picker)}));
        auto rows = host.findAll(byKind(ElementKind::listRow));
        // The exact count also protects the loop below, which would pass without checking anything
        // if no row were found.
        ASSERT_EQ(rows.size(), 2u) << host.dump();
        for (auto& row : rows) {
            const auto* background = row.element().attribute("rowBackground");
            if (coloured) {
                // Fatal, since the next check dereferences the pointer.
                ASSERT_NE(background, nullptr);
                EXPECT_EQ(*background, ColorAssets::backgroundSurface().token());
            } else {
                EXPECT_EQ(background, nullptr);
            }
        }
    }
}

// The read-only state is applied around the observing view and not passed to the picker, and it
// stays fixed for the life of the host. The value text is likewise fixed, separate from the
// binding, so a choice changes the bound value but not the text.
AnyView menuPicker(const std::shared_ptr<fixtures::InputValue<BankChargesOption>>& value,
                   std::optional<std::string> selectedValue, bool readOnly) {
    return isReadOnly(AnyView(ObservingInput<BankChargesOption>{
                          value,
                          [selectedValue](Binding<BankChargesOption> binding) {
                              return AnyView(MenuPicker<BankChargesOption>("Charges", selectedValue, binding,
                                                                           optionType<BankChargesOption>));
                          }}),
                      readOnly);
}

TEST_F(PickerRowsTest, TheMenuPickerOffersEveryOptionInItsMenuAndWritesTheChoice) {
    auto value = makeInputValue(BankChargesOption::split);
    TestHost host(menuPicker(value, "Shared", false));
    auto menu = host.find(byKind(ElementKind::menu));
    EXPECT_EQ(menu.element().children[0].allText(), "Shared") << "the value text is the menu's label";
    auto picker = host.find(byKind(ElementKind::picker));
    ASSERT_EQ(picker.element().extras().options.size(), 3u);
    // The option is picked by the same localized title that the menu offers, so the test does not
    // depend on one language's wording.
    const auto take = std::string(localizedTitle(BankChargesOption::take));
    picker.pick(take);
    EXPECT_EQ(value->value.get(), BankChargesOption::take);
    EXPECT_TRUE(host.exists(byText("Shared"))) << "the caller derives the text; the row never changes it";
    auto value_ = host.find(byText("Shared"));
    EXPECT_EQ(value_.foregroundColor(), ColorAssets::typographyTextSecondary());
}

TEST_F(PickerRowsTest, TheMenuPickerReadOnlyOrWithoutValueText) {
    struct Case {
        const char* name;
        std::optional<std::string> selectedValue;
        bool readOnly;
        bool menu;
        std::string text;
    };
    // Read-only alone decides between menu and plain text; the missing value text only empties the
    // label. That is why the last case still expects a menu and a picker.
    const std::vector<Case> cases{
        {"read-only: the value as plain text", "Shared", true, false, "Charges Shared"},
        {"read-only without a value: the title alone", std::nullopt, true, false, "Charges"},
        {"editable without a value: an empty menu label", std::nullopt, false, true, "Charges"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(menuPicker(makeInputValue(BankChargesOption::split), c.selectedValue, c.readOnly));
        EXPECT_EQ(host.exists(byKind(ElementKind::menu)), c.menu);
        EXPECT_EQ(host.exists(byKind(ElementKind::picker)), c.menu);
        auto stack = host.find(byKind(ElementKind::hstack));
        EXPECT_TRUE(stack.element().children.size() >= 2u) << "title and spacer";
        // With a menu, the label is the menu's first child and must have no content of its own.
        // Without one, the whole row's text is compared: title "Charges" and value "Shared" join
        // to "Charges Shared", and the spacer adds nothing.
        if (c.menu)
            EXPECT_TRUE(host.find(byKind(ElementKind::menu)).element().children[0].children.empty());
        else
            EXPECT_EQ(stack.element().allText(), c.text);
    }
}

// Holds the stored date next to the view that edits it, so a test can read the result after a tap.
// The bounds are captured by value and stay the same for every rebuild of the row.
struct DateRowFixture {
    std::shared_ptr<fixtures::InputValue<std::optional<Date>>> date;
    AnyView view(std::optional<Date> first, std::optional<Date> last) const {
        return AnyView(ObservingInput<std::optional<Date>>{
            date, [first, last](Binding<std::optional<Date>> binding) {
                return AnyView(OptionalDatePicker(binding, "From", "Not set", first, last));
            }});
    }
};

TEST_F(PickerRowsTest, TheNotSetTextSetsTheLastPossibleDateOrNow) {
    const Date last = Date::fromTimeIntervalSince1970(1'900'000'000);
    {
        DateRowFixture row{makeInputValue<std::optional<Date>>(std::nullopt)};
        TestHost host(row.view(std::nullopt, last));
        EXPECT_FALSE(host.exists(byKind(ElementKind::datePicker))) << "no picker while unset";
        host.find(byText("Not set")).tap(Point{1, 1});
        // The stored date equals the bound to the second; the tap does not cut it down to the
        // start of its day.
        EXPECT_EQ(row.date->value.get(), last);
        EXPECT_TRUE(host.exists(byKind(ElementKind::datePicker)));
        EXPECT_FALSE(host.exists(byText("Not set")));
    }
    DateRowFixture row{makeInputValue<std::optional<Date>>(std::nullopt)};
    TestHost host(row.view(std::nullopt, std::nullopt));
    // Without a last date the tap stores the clock's time, which cannot be known in advance.
    // Reading the clock just before and just after the tap gives limits that the stored date must
    // lie between.
    const Date before = Date::now();
    host.find(byText("Not set")).tap(Point{1, 1});
    const Date after = Date::now();
    // Fatal, because the comparisons below dereference the optional.
    ASSERT_TRUE(row.date->value.get());
    EXPECT_GE(*row.date->value.get(), before) << "now, with the current time";
    EXPECT_LE(*row.date->value.get(), after);
}

TEST_F(PickerRowsTest, ASetDateShowsItsTextOverThePickerAndTheClearButtonUnsetsIt) {
    const Date picked = Date::fromTimeIntervalSince1970(1'800'000'000);
    DateRowFixture row{makeInputValue<std::optional<Date>>(picked)};
    TestHost host(row.view(std::nullopt, std::nullopt));
    // The expected text comes from the formatting function itself, so no date format is fixed in
    // the test.
    const auto formatted = shortDateText(picked);
    auto text = host.find(byText(formatted));
    EXPECT_FALSE(text.element().isInteractive()) << "the text takes no taps";
    EXPECT_TRUE(host.exists(byLabel(formatted))) << "the stack is read as the formatted date";
    // A hidden element is still part of the tree, so find reaches it; only isHidden tells it from
    // text that shows.
    auto reserve = host.find(byText("99-99-9999"));
    EXPECT_TRUE(reserve.isHidden());
    auto picker = host.find(byKind(ElementKind::datePicker));
    // A missing attribute becomes an empty string, so the check fails with a readable difference
    // instead of dereferencing null.
    EXPECT_EQ(picker.element().attribute("components") ? *picker.element().attribute("components") : "", "date");
    EXPECT_EQ(picker.accessibilityLabel(), "From") << "the untitled picker is read by the row's title";
    // Only the formatted text shows: the picker's own date text behind it is clear.
    ASSERT_TRUE(picker.element().foreground);
    EXPECT_EQ(*picker.element().foreground, Color::clear);

    auto clear = host.find(byKind(ElementKind::button));
    clear.tap();
    // Clearing leaves an empty optional, not some default date, and brings the row back to its
    // unset form: the "Not set" text returns and the picker goes.
    EXPECT_FALSE(row.date->value.get().has_value());
    EXPECT_TRUE(host.exists(byText("Not set")));
    EXPECT_FALSE(host.exists(byKind(ElementKind::datePicker)));
}

TEST_F(PickerRowsTest, TheDateRangeIsOpenOnTheSidesWithoutABound) {
    const Date first = Date::fromTimeIntervalSince1970(1'700'000'000), last = Date::fromTimeIntervalSince1970(1'800'000'000);
    struct Case {
        const char* name;
        std::optional<Date> first, last;
        bool hasMin, hasMax;
    };
    const std::vector<Case> cases{
        {"unbounded", std::nullopt, std::nullopt, false, false},
        {"up to the last", std::nullopt, last, false, true},
        {"from the first", first, std::nullopt, true, false},
        {"both", first, last, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The date has to be set, as an unset row has no picker to examine. 1'750'000'000 lies
        // between 1'700'000'000 and 1'800'000'000, so it is within the range in all four cases.
        DateRowFixture row{makeInputValue<std::optional<Date>>(Date::fromTimeIntervalSince1970(1'750'000'000))};
        TestHost host(row.view(c.first, c.last));
        const auto& picker = host.find(byKind(ElementKind::datePicker)).element();
        // An open side is expressed by leaving the attribute out, not by a very early or very late
        // date.
        EXPECT_EQ(picker.attribute("min") != nullptr, c.hasMin);
        EXPECT_EQ(picker.attribute("max") != nullptr, c.hasMax);
    }
    // A first date after the last one: the range is the last day alone, never empty.
    OptionalDatePicker reversed(Binding<std::optional<Date>>::variable(std::nullopt), "From", "Not set", last, first);
    // The arguments are swapped on purpose: the row gets 1'800'000'000 as its first date and
    // 1'700'000'000 as its last. Both ends of the range come out as 1'700'000'000, so the last
    // date wins over the first.
    EXPECT_EQ(reversed.selectableRange().from, first);
    EXPECT_EQ(reversed.selectableRange().through, first);
}

// A day typed after the last possible day is stored as that day, and the row says so.
TEST_F(PickerRowsTest, ADayTypedOutsideTheRangeSaysWhichDayWasTakenInstead) {
    const Date first = Date::fromTimeIntervalSince1970(1'700'000'000),
               last = Date::fromTimeIntervalSince1970(1'800'000'000);
    DateRowFixture row{makeInputValue<std::optional<Date>>(first)};
    TestHost host(row.view(first, last));
    const auto note = byIdentifier("date_picker_nearest_day_taken");
    // The picker receives only a day without a time, so the expected note is built from the start
    // of that day in the same calendar that writes the picked text.
    const auto typed = sharedGregorianCalendar().startOfDay(Date::fromTimeIntervalSince1970(1'900'000'000));
    host.find(byKind(ElementKind::datePicker)).pick(isoDayText(typed, sharedGregorianCalendar()));
    ASSERT_TRUE(row.date->value.get());
    // What is stored is the bound itself with its time of day, not the start of the last day.
    EXPECT_EQ(*row.date->value.get(), last);
    EXPECT_TRUE(host.exists(byText(L10n::generic_date_nearest_taken(dayMonthYearText(typed), dayMonthYearText(last)))));
    // The first possible day belongs to the range, and picking it must also remove the note left
    // by the pick before.
    host.find(byKind(ElementKind::datePicker)).pick(isoDayText(first, sharedGregorianCalendar()));
    EXPECT_FALSE(host.exists(note)) << "a day in the range needs no word";
}

TEST_F(PickerRowsTest, ThePickersSelectionFallsBackToTheLastDateOrNowAndWritesThePickedDate) {
    // Copies of this binding share one storage: what a picker writes through its copy is read back
    // here without any host.
    auto stored = Binding<std::optional<Date>>::variable(std::nullopt);
    const Date last = Date::fromTimeIntervalSince1970(1'800'000'000);
    OptionalDatePicker withLast(stored, "From", "Not set", std::nullopt, last);
    EXPECT_EQ(withLast.pickerSelection().get(), last);
    // Taken before the picker is built, so the check holds whether the clock is read on
    // construction or on get.
    const Date before = Date::now();
    OptionalDatePicker withoutLast(stored, "From", "Not set", std::nullopt, std::nullopt);
    EXPECT_GE(withoutLast.pickerSelection().get(), before);
    withLast.pickerSelection().set(Date::fromTimeIntervalSince1970(1'750'000'000));
    EXPECT_EQ(stored.get(), Date::fromTimeIntervalSince1970(1'750'000'000));
    // The order of preference is stored date, then last date, then now: 1'750'000'000 is returned
    // although the last date is 1'800'000'000.
    EXPECT_EQ(withLast.pickerSelection().get(), Date::fromTimeIntervalSince1970(1'750'000'000)) << "a set date wins";
}

// Unlike the menu's builder, this one takes read-only as an observed value, so a test can switch
// it while the wheel is open and the row keeps its state.
AnyView wheelPicker(const std::shared_ptr<fixtures::InputValue<BankChargesOption>>& value,
                    std::optional<std::string> selectedValue, const std::shared_ptr<fixtures::InputValue<bool>>& readOnly) {
    struct Screen {
        std::shared_ptr<fixtures::InputValue<BankChargesOption>> value;
        std::optional<std::string> selectedValue;
        std::shared_ptr<fixtures::InputValue<bool>> readOnly;
        AnyView body(ViewContext& cx) const {
            // The body reads both values, so both are observed; otherwise a change of read-only
            // would not redraw the row by itself.
            cx.observedObject(value);
            cx.observedObject(readOnly);
            return isReadOnly(AnyView(WheelPicker<BankChargesOption>("Frequency", selectedValue, bindInput(value),
                                                                     optionType<BankChargesOption>)),
                              readOnly->value.get());
        }
    };
    return AnyView(Screen{value, std::move(selectedValue), readOnly});
}

TEST_F(PickerRowsTest, TheChoiceTextOpensAndClosesTheWheelWhichWritesTheSelection) {
    auto value = makeInputValue(BankChargesOption::split);
    auto readOnly = makeInputValue(false);
    TestHost host(wheelPicker(value, "Monthly", readOnly));
    EXPECT_FALSE(host.exists(byKind(ElementKind::picker)));
    host.find(byText("Monthly")).tap(Point{1, 1});
    auto wheel = host.find(byKind(ElementKind::picker));
    ASSERT_NE(wheel.element().attribute("pickerStyle"), nullptr);
    EXPECT_EQ(*wheel.element().attribute("pickerStyle"), "wheel");
    wheel.pick(std::string(localizedTitle(BankChargesOption::beneficiary)));
    EXPECT_EQ(value->value.get(), BankChargesOption::beneficiary);
    EXPECT_TRUE(host.exists(byKind(ElementKind::picker))) << "the wheel stays open after a choice";

    // From here read-only is tried against both states of the wheel: a tap must neither close the
    // open one nor, after it was closed while editable, open it again.
    readOnly->value = true;
    // Lets the row be redrawn with the new flag before the tap; without it the tap could still
    // meet the editable row.
    host.runUntilIdle();
    host.find(byText("Monthly")).tap(Point{1, 1});
    EXPECT_TRUE(host.exists(byKind(ElementKind::picker))) << "read-only does not close an open wheel";
    readOnly->value = false;
    host.runUntilIdle();
    host.find(byText("Monthly")).tap(Point{1, 1});
    EXPECT_FALSE(host.exists(byKind(ElementKind::picker)));
    readOnly->value = true;
    host.runUntilIdle();
    host.find(byText("Monthly")).tap(Point{1, 1});
    EXPECT_FALSE(host.exists(byKind(ElementKind::picker))) << "read-only does not open it";
}

TEST_F(PickerRowsTest, WithoutAChoiceTextTheWheelRowHasNoTapTargetAndLongTextsWrap) {
    TestHost bare(wheelPicker(makeInputValue(BankChargesOption::split), std::nullopt, makeInputValue(false)));
    EXPECT_EQ(bare.find(byKind(ElementKind::hstack)).element().allText(), "Frequency");
    // The tap area belongs to the choice text, so a row without that text has nothing that could
    // open the wheel.
    EXPECT_TRUE(bare.findAll(byKind(ElementKind::gestureArea)).empty());

    // 600 letters without a space are far too wide for one line and offer no word break.
    const std::string longText(600, 'w');
    TestHost wrapped(wheelPicker(makeInputValue(BankChargesOption::split), longText, makeInputValue(false)));
    auto text = wrapped.find(byText(longText));
    EXPECT_EQ(text.element().textAlignment, TextAlignment::trailing);
    ASSERT_NE(text.element().attribute("fixedSize"), nullptr);
    EXPECT_EQ(*text.element().attribute("fixedSize"), "v") << "grows taller, not wider";
    EXPECT_FALSE(text.element().lineLimit.has_value()) << "no truncation";
}

} // namespace
} // namespace hvk
