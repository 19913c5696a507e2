/*
 * Exercises the two option pickers: `CustomPicker`, which offers its options in place, and
 * `CustomNavigationPicker`, a row that pushes a list of them. Option types bring their values and
 * labels through the free functions `allCases` and `localizedTitle`, which the small enums here
 * supply. `RecordingFruit` keeps the chosen value outside the view and counts writes, and
 * `FruitForm` adds view state on top, so that a write also renders again. Each test hosts a view,
 * taps or picks by visible text, then checks both the element tree and the recorded value.
 */
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/Models/BankChargesOption.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "VestrelCore/UI/CustomNavigationPicker.h"
#include "VestrelCore/UI/CustomPicker.h"
#include "di/Container.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace hvk {

// Option types of the tests only: three fruits, and a type without values.
enum class PickerTestFruit { apple, pear, plum };
// The order matters: the tests expect Apple, Pear, Plum and take `options[1]` for the pear.
inline constexpr std::array pickerTestFruits{PickerTestFruit::apple, PickerTestFruit::pear, PickerTestFruit::plum};
// The tag carries only the type, so the values can be asked for without having a fruit.
// Argument-dependent lookup finds the overload through the enum's namespace.
inline const auto& allCases(std::type_identity<PickerTestFruit>) {
    return pickerTestFruits;
}
inline std::string localizedTitle(PickerTestFruit fruit) {
    switch (fruit) {
    case PickerTestFruit::apple:
        return "Apple";
    case PickerTestFruit::pear:
        return "Pear";
    case PickerTestFruit::plum:
        return "Plum";
    }
    // Reached only by a value outside the three enumerators, which a cast could produce.
    return {};
}

// One enumerator exists because a binding must hold some value, even for a type that offers none.
enum class PickerTestNothing { none };
// Returns a vector by value where the fruits return a reference to a fixed array; the pickers are
// used with both forms.
inline std::vector<PickerTestNothing> allCases(std::type_identity<PickerTestNothing>) {
    return {};
}
// If an option were listed after all, this text would turn up and break the check for an empty
// list.
inline std::string localizedTitle(PickerTestNothing) {
    return "never shown";
}

namespace {

// Checked at compile time, so a change to the concept that shuts out an option type or lets `int`
// in stops the build.
static_assert(Pickable<PickerTestFruit>);
static_assert(Pickable<BankChargesOption>);
static_assert(!Pickable<int>);

/// A binding that counts its writes.
struct RecordingFruit {
    // Both fields are shared pointers, so copies of this struct, such as the one in `FruitForm`,
    // see the same value and the same count.
    std::shared_ptr<PickerTestFruit> value;
    std::shared_ptr<int> writes = std::make_shared<int>(0);
    explicit RecordingFruit(PickerTestFruit initial)
        : value(std::make_shared<PickerTestFruit>(initial)) {}
    // The closures capture the pointers and not `this`, so a binding stays usable after the struct
    // it came from is gone.
    Binding<PickerTestFruit> binding() const {
        return Binding<PickerTestFruit>([v = value] { return *v; },
                                        [v = value, w = writes](PickerTestFruit f) {
                                            *v = f;
                                            // Counts every write, including one that stores the
                                            // value already there; the test that taps the chosen
                                            // option relies on this.
                                            ++*w;
                                        });
    }
};

class OptionPickersTest : public ::testing::Test {
protected:
    // The shared container lives as long as the process, so the provider is registered only if an
    // earlier test has not done so.
    void SetUp() override {
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
    }
};

// Keeps the picker's own order, so a comparison with a list checks the sequence as well as the
// labels.
std::vector<std::string> optionLabels(const Element& picker) {
    std::vector<std::string> labels;
    for (const auto& option : picker.extras().options)
        labels.push_back(option.label);
    return labels;
}

TEST_F(OptionPickersTest, ThePickerOffersEveryValueInOrderAndWritesTheChosenOne) {
    RecordingFruit fruit(PickerTestFruit::pear);
    TestHost host(CustomPicker<PickerTestFruit>{fruit.binding(), optionType<PickerTestFruit>});
    auto picker = host.find(byKind(ElementKind::picker));
    EXPECT_EQ(optionLabels(picker.element()), (std::vector<std::string>{"Apple", "Pear", "Plum"}));
    // The selection is compared by option value: the binding starts at pear, which is index 1.
    EXPECT_EQ(picker.value(), picker.element().extras().options[1].value)
        << "the bound option is the selected one";
    EXPECT_EQ(picker.element().text, "") << "no label of its own";
    EXPECT_EQ(picker.element().tint, ColorAssets::typographyTextSecondary());

    picker.pick("Plum");
    EXPECT_EQ(*fruit.value, PickerTestFruit::plum);
    EXPECT_EQ(*fruit.writes, 1);

    // The embedding view decides the style.
    TestHost wheel(AnyView(CustomPicker<PickerTestFruit>{fruit.binding(), optionType<PickerTestFruit>})
                       .pickerStyle(PickerStyle::wheel));
    // The style is applied outside the picker, yet must arrive on the picker element itself.
    EXPECT_EQ(*wheel.find(byKind(ElementKind::picker)).element().attribute("pickerStyle"), "wheel");
}

TEST_F(OptionPickersTest, AnOptionTypeWithoutValuesOrNoTypeAtAllGivesAnEmptyPicker) {
    // Two ways to have no options: a type whose `allCases` is empty, and below a missing type,
    // which leaves the picker empty although fruits have three values.
    TestHost empty(CustomPicker<PickerTestNothing>{Binding<PickerTestNothing>::variable(PickerTestNothing::none),
                                                   optionType<PickerTestNothing>});
    EXPECT_TRUE(empty.find(byKind(ElementKind::picker)).element().extras().options.empty());
    TestHost untyped(CustomPicker<PickerTestFruit>{Binding<PickerTestFruit>::variable(PickerTestFruit::apple),
                                                   std::nullopt});
    EXPECT_TRUE(untyped.find(byKind(ElementKind::picker)).element().extras().options.empty());
}

TEST_F(OptionPickersTest, TheBankChargesOptionsAreOfferedWithTheirOwnTitles) {
    auto charges = Binding<BankChargesOption>::variable(BankChargesOption::split);
    TestHost host(CustomPicker<BankChargesOption>{charges, optionType<BankChargesOption>});
    // The order split, take, beneficiary is fixed here, while the wording is taken from
    // `localizedTitle` and may change without touching this test.
    EXPECT_EQ(optionLabels(host.find(byKind(ElementKind::picker)).element()),
              (std::vector<std::string>{localizedTitle(BankChargesOption::split),
                                        localizedTitle(BankChargesOption::take),
                                        localizedTitle(BankChargesOption::beneficiary)}));
}

// The row text is passed in separately and is not derived from the binding. There is no view state
// behind it, so it suits tests that need no new render after a write.
AnyView navigationPicker(const RecordingFruit& fruit, std::optional<std::string> value,
                         std::string title = "Fruit") {
    return NavigationStack(AnyView(CustomNavigationPicker<PickerTestFruit>{
        std::move(title), std::move(value), fruit.binding(), optionType<PickerTestFruit>}));
}

/// A form that owns the choice (so a write re-renders) and keeps the row's text it was given.
struct FruitForm {
    RecordingFruit record;
    std::string title;
    std::string rowText;
    // The state starts from the recorded value. Each write goes through `onSet`, which passes it
    // on to the record and hands it back unchanged, so record and state stay equal.
    AnyView body(ViewContext& cx) const {
        auto& fruit = cx.state<PickerTestFruit>(*record.value);
        auto binding = fruit.binding().onSet([record = record](PickerTestFruit f) {
            record.binding().set(f);
            return f;
        });
        return NavigationStack(
            AnyView(CustomNavigationPicker<PickerTestFruit>{title, rowText, binding, optionType<PickerTestFruit>}));
    }
};

TEST_F(OptionPickersTest, TheRowShowsTitleAndTheCallersValueAndIsOneAccessibilityElement) {
    RecordingFruit fruit(PickerTestFruit::apple);
    TestHost host(navigationPicker(fruit, "Apple"));
    auto value = host.find(byText("Apple"));
    EXPECT_EQ(value.foregroundColor(), ColorAssets::typographyTextSecondary());
    EXPECT_TRUE(host.exists(byText("Fruit")));
    // The combined label joins title and value with a space: "Fruit" and "Apple" are read as
    // "Fruit Apple".
    auto row = host.find(byKind(ElementKind::hstack) && byLabel("Fruit Apple"));
    EXPECT_EQ(*row.element().attribute("accessibilityElement"), "combine");
    EXPECT_TRUE(host.exists(byKind(ElementKind::navigationLink)));

    TestHost withoutValue(navigationPicker(fruit, std::nullopt));
    auto link = withoutValue.find(byKind(ElementKind::navigationLink));
    EXPECT_EQ(link.element().allText(), "Fruit");
    withoutValue.find(byText("Fruit")).interactiveAncestor().tap();
    // Plum is named only in the pushed list, so finding it proves that the tap navigated.
    EXPECT_TRUE(withoutValue.exists(byText("Plum"))) << "the link works without a value text";
}

TEST_F(OptionPickersTest, ReadOnlyTheRowDoesNotNavigateAndTheValueTakesTheInheritedColour) {
    RecordingFruit fruit(PickerTestFruit::apple);
    // Both modifiers sit outside the navigation stack. The value must show the red from there,
    // where an editable row uses its own secondary colour.
    TestHost host(isReadOnly(navigationPicker(fruit, "Apple"), true).foregroundColor(Color::red));
    EXPECT_FALSE(host.exists(byKind(ElementKind::navigationLink)));
    EXPECT_EQ(host.find(byText("Apple")).foregroundColor(), Color::red);
    EXPECT_FALSE(host.find(byText("Fruit")).element().isInteractive());
}

TEST_F(OptionPickersTest, TheListMarksTheCurrentOptionAndATapMovesTheMarkWithoutLeaving) {
    RecordingFruit fruit(PickerTestFruit::pear);
    // Uses the form with state, because the mark can only move if the write leads to a new render.
    TestHost host(FruitForm{fruit, "A long title that wraps onto a second line", "Pear"});
    host.find(byText("A long title that wraps onto a second line")).interactiveAncestor().tap();

    // The row of the root screen stays in the tree below the pushed list: the list's texts come last.
    auto listText = [&](const char* title) { return host.findAll(byText(title) && byKind(ElementKind::text)).back(); };
    // Both helpers search anew on each call, since the tap below changes the tree and earlier
    // results would show the old marks.
    auto checkmarks = [&] { return host.findAll(byKind(ElementKind::image)); };
    ASSERT_EQ(checkmarks().size(), 1u);
    EXPECT_TRUE(isAccessibilitySelected(checkmarks()[0].element()));
    EXPECT_EQ(listText("Pear").foregroundColor(), ColorAssets::standardAccent500());
    EXPECT_EQ(listText("Plum").foregroundColor(), ColorAssets::typographyText());
    // The element kind is needed because the row behind the list carries the same title.
    EXPECT_TRUE(host.exists(byText("A long title that wraps onto a second line") && byKind(ElementKind::navigationBar)))
        << "the title becomes the list's navigation title unchanged";

    // Tapping Plum swaps the two text colours and leaves one checkmark, so the old mark is removed
    // and not merely joined by a second.
    listText("Plum").interactiveAncestor().tap();
    EXPECT_EQ(*fruit.value, PickerTestFruit::plum);
    EXPECT_EQ(listText("Plum").foregroundColor(), ColorAssets::standardAccent500());
    EXPECT_EQ(listText("Pear").foregroundColor(), ColorAssets::typographyText());
    EXPECT_EQ(checkmarks().size(), 1u);
    EXPECT_TRUE(host.exists(byKind(ElementKind::list))) << "the list stays on screen";

    // The row behind still shows the caller's text: the caller passed no new one.
    host.goBack();
    EXPECT_FALSE(host.exists(byKind(ElementKind::list)));
    EXPECT_TRUE(host.exists(byText("Pear")));
    // The bound value is Plum by now, but that name stood only in the list, which has been popped.
    EXPECT_FALSE(host.exists(byText("Plum")));
}

TEST_F(OptionPickersTest, TappingTheChosenOptionWritesItAgain) {
    RecordingFruit fruit(PickerTestFruit::apple);
    TestHost host(navigationPicker(fruit, "Apple"));
    host.find(byText("Fruit")).interactiveAncestor().tap();
    host.findAll(byText("Apple") && byKind(ElementKind::text)).back().interactiveAncestor().tap();
    // Choosing the current option is not filtered out: the count goes from 0 to 1 while the value
    // stays apple.
    EXPECT_EQ(*fruit.writes, 1);
    EXPECT_EQ(*fruit.value, PickerTestFruit::apple);
    // Plum is still visible, so this tap does not close the list either.
    EXPECT_TRUE(host.exists(byText("Plum")));
}

TEST_F(OptionPickersTest, TheListOfATypeWithoutValuesIsEmptyAndAnAbsentTitleIsAnEmptyOne) {
    using Selection = CustomNavigationPicker<PickerTestNothing>::OptionSelectionView;
    // Hosts the pushed list directly, since its row would need a tap first. It gets no options and
    // no title.
    TestHost host(NavigationStack(AnyView(
        Selection{Binding<PickerTestNothing>::variable(PickerTestNothing::none), {}, std::nullopt})));
    auto list = host.find(byKind(ElementKind::list));
    // The empty text covers the options and the title alike: a placeholder for either would show
    // up here.
    EXPECT_EQ(list.element().allText(), "");
    EXPECT_FALSE(host.exists(byKind(ElementKind::button)));
}

} // namespace
} // namespace hvk
