/*
 * Tests two input views by mounting them in a TestHost: the message field, through focus, typing,
 * text size, its keyboard toolbar and its measured height, and the list from which one value is
 * chosen. Both write their result through a Binding that the test holds, so an action on the host
 * can be checked on the screen and in the bound value. The message field also needs a FontProvider
 * in the shared Container, which the fixture supplies before each of its tests.
 */
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelSecureMail/Input/SelectionView.h"
#include "VestrelSecureMail/Input/TextView.h"
#include "di/Container.h"
#include "ui/DynamicType.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <optional>

namespace hvk {
namespace {

// The container is shared by the whole process, so the font provider is registered only when there
// is none; one registered earlier stays in place.
class SecureMailTextViewTests : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
    }
};

// Looks the field up anew at each call, so a check after a focus change or typing reads the
// element as it is then.
ElementRef messageField(TestHost& host) {
    return host.find(byKind(ElementKind::textField));
}

TEST_F(SecureMailTextViewTests, placeholderShowsWhileEmptyAndNotEdited) {
    auto text = Binding<std::string>::variable("");
    TestHost host(AnyView(TextView(text, "Your message")));
    EXPECT_EQ(messageField(host).element().extras().placeholder, "Your message");
    // Focus alone hides the placeholder, although the text is still empty. It shows only while
    // both conditions hold: no text and no focus.
    messageField(host).focus(true);
    EXPECT_EQ(messageField(host).element().extras().placeholder, "");
    // Left empty: the placeholder comes back.
    messageField(host).focus(false);
    EXPECT_EQ(messageField(host).element().extras().placeholder, "Your message");
    // Left with text: the text stays, no placeholder.
    messageField(host).focus(true);
    ASSERT_TRUE(messageField(host).type("Dear bank"));
    messageField(host).focus(false);
    EXPECT_EQ(text.get(), "Dear bank");
    EXPECT_EQ(messageField(host).value(), "Dear bank");
    EXPECT_EQ(messageField(host).element().extras().placeholder, "");
    // The reader still calls the field by what it asks for.
    EXPECT_EQ(messageField(host).accessibilityLabel(), "Your message");
}

TEST_F(SecureMailTextViewTests, placeholderAndTextTakeTheirColoursAndTheFontFallsBackToBodyRegularM) {
    auto text = Binding<std::string>::variable("");
    TestHost host(AnyView(TextView(text, "Your message")));
    // Read before the field is focused, while the placeholder still shows, so this is the
    // placeholder's colour and not that of typed text.
    auto placeholderColour = messageField(host).foregroundColor();
    messageField(host).focus(true);
    messageField(host).type("x");
    EXPECT_NE(messageField(host).foregroundColor(), placeholderColour);
    EXPECT_EQ(messageField(host).foregroundColor(), std::optional<Color>(Color::primary));
    EXPECT_EQ(messageField(host).font(), std::optional<Font>(Container::shared().resolve<FontProvider>()->bodyRegularM()));

    // The bound text is "x" by now, so this compares fonts for typed text: a font passed in takes
    // precedence over the provider's.
    TestHost withFont(AnyView(TextView(text, "Your message", Font::headline)));
    EXPECT_EQ(messageField(withFont).font(), std::optional<Font>(Font::headline));
}

TEST_F(SecureMailTextViewTests, typedTextInTheProvidersFontFollowsTheTextSizeOfTheScreen) {
    auto text = Binding<std::string>::variable("Hello");
    // The provider's size counts as the size at DynamicTypeSize::large, the base from which the
    // other sizes are scaled below.
    const double provided = Container::shared().resolve<FontProvider>()->bodyRegularM().size;
    // size is what the screen asks for, upTo an optional cap set on the view, and shownAt the size
    // that must result from the two.
    struct Case {
        DynamicTypeSize size;
        std::optional<DynamicTypeSize> upTo;
        DynamicTypeSize shownAt;
    };
    for (const auto& c : {Case{DynamicTypeSize::xSmall, std::nullopt, DynamicTypeSize::xSmall},
                          Case{DynamicTypeSize::large, std::nullopt, DynamicTypeSize::large},
                          Case{DynamicTypeSize::xxxLarge, std::nullopt, DynamicTypeSize::xxxLarge},
                          Case{DynamicTypeSize::accessibility5, std::nullopt, DynamicTypeSize::accessibility5},
                          Case{DynamicTypeSize::accessibility5, DynamicTypeSize::xxxLarge, DynamicTypeSize::xxxLarge}}) {
        // The cap is applied first and the environment value around it, so the cap sits inside and
        // limits the size arriving from outside: accessibility5 with a cap at xxxLarge is shown at
        // xxxLarge.
        AnyView view = AnyView(TextView(text, "Your message"));
        if (c.upTo)
            view = view.dynamicTypeSize(*c.upTo);
        TestHost host(view.environment<DynamicTypeSizeKey>(c.size));
        const auto font = messageField(host).font();
        ASSERT_TRUE(font) << name(c.size);
        // The provided size is scaled by the ratio of the body style's point sizes. At large the
        // ratio is 1 and the size stays as provided; the tolerance of 0.5 leaves room for
        // rounding.
        const double expected = provided * preferredPointSize(TextStyle::body, c.shownAt) /
                                preferredPointSize(TextStyle::body, DynamicTypeSize::large);
        EXPECT_NEAR(font->size, expected, 0.5) << name(c.size);
        // Away from large the size must really differ. This catches a font that is never scaled,
        // even where the scaled size lies close to the provided one.
        if (c.shownAt != DynamicTypeSize::large)
            EXPECT_NE(font->size, provided) << name(c.size);
    }
}

TEST_F(SecureMailTextViewTests, toolbarHasThreeEntriesPerItemAndRunsTheirActions) {
    auto text = Binding<std::string>::variable("");
    std::vector<std::string> tapped;
    TestHost empty(AnyView(TextView(text, "Message")));
    auto emptyBars = empty.findAll(byKind(ElementKind::hstack));
    // Without items the toolbar is still there as an hstack marked keyboardAccessory, but it has
    // no children. Other stacks in the view are told apart by that attribute.
    bool hasEmptyToolbar = false;
    for (auto& bar : emptyBars)
        hasEmptyToolbar = hasEmptyToolbar || (bar.element().attribute("keyboardAccessory") && bar.element().children.empty());
    EXPECT_TRUE(hasEmptyToolbar) << empty.dump();

    TestHost host(AnyView(TextView(
        text, "Message", std::nullopt,
        {{"Icons/Docs/Image/Outlined-30", [&] { tapped.push_back("image"); }},
         {"Icons/Docs/Document/Outlined-30", [&] { tapped.push_back("document"); }}})));
    const Element* toolbar = nullptr;
    for (auto& bar : host.findAll(byKind(ElementKind::hstack)))
        if (bar.element().attribute("keyboardAccessory"))
            toolbar = &bar.element();
    ASSERT_TRUE(toolbar);
    std::vector<ElementKind> kinds;
    // Everything that is not a button is counted as color, so the comparison checks where the
    // buttons stand rather than the exact kind of their neighbours. Two items give 2 * 3 = 6
    // entries, with the button in the middle of each three.
    for (const auto& entry : toolbar->children)
        kinds.push_back(entry.kind == ElementKind::button ? ElementKind::button : ElementKind::color);
    EXPECT_EQ(kinds, (std::vector<ElementKind>{ElementKind::color, ElementKind::button, ElementKind::color,
                                               ElementKind::color, ElementKind::button, ElementKind::color}));
    // Tapped in the reverse of their order in the toolbar, so the recorded names show that each
    // button runs its own action.
    host.find(byIdentifier("keyboard_accessory_Icons/Docs/Document/Outlined-30")).tap();
    host.find(byIdentifier("keyboard_accessory_Icons/Docs/Image/Outlined-30")).tap();
    EXPECT_EQ(tapped, (std::vector<std::string>{"document", "image"}));
}

TEST_F(SecureMailTextViewTests, heightIsZeroUntilMeasuredThenFollowsTheMeasurement) {
    auto height = Binding<double>::variable(-1);
    auto text = Binding<std::string>::variable("");
    height.set(0);
    TestHost host(AnyView(TextViewRepresentable{.height = height,
                                                .text = text,
                                                .textColor = Color::primary,
                                                .placeholder = "Message",
                                                .placeholderColor = Color::secondary,
                                                .accessoryItems = {},
                                                .backgroundColor = Color::white,
                                                .font = Font::body}));
    // The binding was 0 at mounting and still is: drawing the view writes no height of its own
    // before a measurement arrives.
    EXPECT_EQ(height.get(), 0);
    // The geometry reader reports width and height, and only the second number goes into the
    // binding. The test reports sizes by hand, so no real text layout takes part.
    auto reader = host.find(byKind(ElementKind::geometryReader));
    reader.reportGeometry(320, 22);
    EXPECT_EQ(height.get(), 22);
    reader.reportGeometry(320, 44); // a second line
    EXPECT_EQ(height.get(), 44);
    // The height has to shrink too. Keeping the largest value seen would leave it at 44 here.
    reader.reportGeometry(320, 22); // deleted again
    EXPECT_EQ(height.get(), 22);
    EXPECT_TRUE(messageField(host).element().attribute("grows"));
}

// The value type for the list below: it offers an identifier, a title and an icon that may be
// missing. Equality covers all three fields, so a chosen entry can be compared with the one in the
// values.
struct SelectionEntry {
    std::string key;
    std::string name;
    bool withIcon = false;
    std::string identifier() const { return key; }
    std::string title() const { return name; }
    std::optional<std::string> icon() const {
        return withIcon ? std::optional<std::string>("Icons/Admin/Profile/Outlined-30") : std::nullopt;
    }
    friend bool operator==(const SelectionEntry&, const SelectionEntry&) = default;
};

TEST(SecureMailSelectionViewTests, currentChoiceIsCheckedAndAnotherChoiceClosesTheList) {
    const std::vector<SelectionEntry> values = {{"1", "Payments", true}, {"2", "Cards", true}, {"3", "Other", false}};
    auto selection = Binding<std::optional<SelectionEntry>>::variable(values[1]);
    int dismissed = 0;
    // The dismiss action in the environment is replaced by a counter, so closing the list can be
    // observed without a screen that presents it.
    TestHost host(AnyView(SelectionView<SelectionEntry>(selection, values, std::string("Subject")))
                      .environment<DismissKey>(DismissAction([&dismissed] { ++dismissed; })));
    auto checkmarks = host.findAll(byKind(ElementKind::image));
    int checks = 0, icons = 0;
    // Checkmark and entry icons are both images. The checkmark is known by its name and the icons
    // by their frame of 26 by 26; the third entry has no icon, which leaves two.
    for (auto& image : checkmarks) {
        const auto& source = image.element().image;
        if (source && source->name == "checkmark")
            ++checks;
        if (image.element().frame && image.element().frame->width == 26 && image.element().frame->height == 26)
            ++icons;
    }
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(icons, 2); // the entries with an icon, at 26 by 26
    auto rows = host.findAll(byIdentifier("securemail_selection_row"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].isEnabled());
    EXPECT_FALSE(rows[1].isEnabled()); // the current choice cannot be tapped again
    EXPECT_TRUE(rows[2].isEnabled());

    // One tap both writes the new choice to the binding and closes the list, exactly once.
    rows[2].tap();
    EXPECT_EQ(selection.get(), std::optional<SelectionEntry>(values[2]));
    EXPECT_EQ(dismissed, 1);
}

TEST(SecureMailSelectionViewTests, withoutATitleTheBarTitleIsEmpty) {
    auto selection = Binding<std::optional<SelectionEntry>>::variable(std::nullopt);
    // The entry is made without an icon and nothing is selected, so neither an icon nor a
    // checkmark may be drawn.
    TestHost host(AnyView(SelectionView<SelectionEntry>(selection, {{"1", "Payments"}})));
    EXPECT_EQ(host.findAll(byKind(ElementKind::image)).size(), 0u);
    std::string dump = host.dump();
    EXPECT_EQ(dump.find("Subject"), std::string::npos);
}

} // namespace
} // namespace hvk
