/*
 * Drives a CustomTextField through a TestHost and checks its icon, label, underline, clear
 * control, focus callbacks, edit rules and font. Each test hosts screen(), which builds a field
 * with plain defaults and lets the test change single members first. Two shared objects link the
 * test to the field: text holds the value and can be read or written from outside, and log records
 * the callbacks in the order they fire. Both live as long as the fixture, so a second host in the
 * same test starts with what the first one left.
 */
#include "InputTestSupport.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/SecureTextFieldView.h"
#include "ui/DynamicType.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

struct FieldLog {
    std::vector<std::string> events;
};

class CustomTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::ensureFontProvider(); }

    /// A field over `text` whose callbacks write to `log`; `adjust` changes the field first.
    AnyView screen(std::function<void(CustomTextField&)> adjust = nullptr, bool readOnly = false) {
        // Copies the shared pointer so that the callbacks own the log and do not depend on the
        // fixture object.
        auto log = this->log;
        return AnyView(fixtures::ObservingInput<std::string>{
                           text,
                           [log, adjust](Binding<std::string> binding) {
                               // Designated initialisers must follow the order in which
                               // CustomTextField declares its members, so keep that order when
                               // adding one.
                               CustomTextField field{
                                   .text = binding,
                                   .placeholder = "",
                                   .label = "Recipient",
                                   .accessibilityLabel = std::nullopt,
                                   .icon = Image::system("person").accessibilityIdentifier("field_icon"),
                                   .maxLength = std::nullopt,
                                   .toNextResponder = [log] { log->events.push_back("next"); },
                                   .onFocusOut = [log] { log->events.push_back("out"); },
                                   .onFocusIn = [log] { log->events.push_back("in"); },
                                   .keyboardType = KeyboardType::default_,
                                   .isValidValue = true,
                                   .alwaysVisibleClearButton = false,
                                   .isBottomBorderVisible = true,
                                   .onTextChange = nullptr,
                               };
                               // Runs after the defaults are set, so a test overrides just the
                               // members it names. It runs again whenever this closure builds the
                               // field, so it should give the same result each time.
                               if (adjust)
                                   adjust(field);
                               return AnyView(field);
                           }})
            .environment<ReadOnlyKey>(readOnly);
    }

    std::shared_ptr<fixtures::InputValue<std::string>> text = fixtures::makeInputValue(std::string());
    std::shared_ptr<FieldLog> log = std::make_shared<FieldLog>();
};

// Gives null when no underline is drawn. Callers ask again after each change instead of keeping
// the pointer.
const Element* underline(TestHost& host) {
    auto found = host.findIfAny(byIdentifier("bottom_border"));
    return found ? &found->element() : nullptr;
}

TEST_F(CustomTextFieldTest, IconShowsOnlyWhileEmptyAndNotEditing) {
    TestHost host(screen());
    auto field = host.find(byKind(ElementKind::textField));
    EXPECT_TRUE(host.exists(byIdentifier("field_icon")));

    field.focus();
    EXPECT_FALSE(host.exists(byIdentifier("field_icon"))) << "editing hides the icon";
    field.type("Anna");
    // The text is empty again here but the field still has focus, which separates the two
    // conditions for the icon.
    field.clear();
    EXPECT_EQ(text->value.get(), "");
    EXPECT_FALSE(host.exists(byIdentifier("field_icon"))) << "clearing while editing keeps it away";

    field.focus(false);
    EXPECT_TRUE(host.exists(byIdentifier("field_icon"))) << "empty again after editing ended";

    text->value = "Anna";
    // The value was written from outside the field, so pending work has to run before the tree is
    // checked.
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byIdentifier("field_icon"))) << "any text hides the icon";
}

TEST_F(CustomTextFieldTest, FocusCallbacksAndReturnKeyOrder) {
    TestHost host(screen());
    auto field = host.find(byKind(ElementKind::textField));
    field.focus();
    field.type("A");
    field.submit();
    // Return ends editing before it moves on, so "out" comes before "next". A handler that moves
    // the focus can rely on this field having reported its end.
    EXPECT_EQ(log->events, (std::vector<std::string>{"in", "out", "next"}));
    // A missing attribute is turned into an empty string, so the check fails with a readable value
    // instead of dereferencing null.
    EXPECT_EQ(host.find(byKind(ElementKind::textField)).element().attribute("focused") != nullptr
                  ? *host.find(byKind(ElementKind::textField)).element().attribute("focused")
                  : "",
              "false")
        << "the return key ends editing";
    field.submit();
    // Still a single "out": the field was no longer editing, so there was no focus to lose a
    // second time.
    EXPECT_EQ(log->events, (std::vector<std::string>{"in", "out", "next", "next"}))
        << "a press without editing only moves on";
}

TEST_F(CustomTextFieldTest, MaxLengthRefusesAnEditThatWouldPassItWhole) {
    TestHost host(screen([](CustomTextField& f) { f.maxLength = 35; }));
    auto field = host.find(byKind(ElementKind::textField));
    const std::string thirty(30, 'a');
    EXPECT_TRUE(field.paste(thirty));
    // 30 characters plus 6 would be 36. The whole paste is refused, and the five-character one
    // after it fits exactly.
    EXPECT_FALSE(field.paste("bcdefg")) << "36 characters";
    EXPECT_EQ(text->value.get(), thirty) << "nothing is cut";
    EXPECT_TRUE(field.paste("bcdef"));
    EXPECT_EQ(text->value.get().size(), 35u);
    // Replacing a selection: the count after the edit decides.
    auto replaced = field.edit(0, 3, "xyz");
    // Three characters give way to three, so the count stays at 35. A check that added the new
    // text without taking off the selection would get 38 and refuse.
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->text.size(), 35u);
    // 35 less 1 plus 2 is 36.
    EXPECT_FALSE(field.edit(0, 1, "xy")) << "one more than the limit";
    EXPECT_FALSE(field.edit(0, 0, "ü")) << "a character of two bytes counts once, still one too many";
    // The result takes 36 bytes but has 35 characters, so a limit counted in bytes would wrongly
    // refuse it.
    EXPECT_TRUE(field.edit(34, 35, "ü")) << "replacing the last character by one of two bytes";
}

TEST_F(CustomTextFieldTest, ReadOnlyDisablesFieldClearControlAndUnderline) {
    text->value = "Anna";
    // The clear control is forced on, since without focus it would not be in the tree to be
    // tested.
    TestHost host(screen([](CustomTextField& f) { f.alwaysVisibleClearButton = true; }, true));
    auto field = host.find(byKind(ElementKind::textField));
    EXPECT_FALSE(field.isEnabled());
    EXPECT_ANY_THROW(field.type("x")) << "a disabled field takes no typing";
    EXPECT_EQ(text->value.get(), "Anna");
    EXPECT_EQ(underline(host), nullptr) << "no underline for a read-only field";
    auto clear = host.find(byIdentifier("text_field_clear"));
    // The control is still found, but a tap on it is refused and the text stays.
    EXPECT_ANY_THROW(clear.tap(Point{1, 1}));
    EXPECT_EQ(text->value.get(), "Anna");
}

TEST_F(CustomTextFieldTest, UnderlineThickensWhileEditingAndCanBeSwitchedOff) {
    {
        TestHost host(screen());
        ASSERT_NE(underline(host), nullptr);
        ASSERT_TRUE(underline(host)->frame);
        EXPECT_EQ(underline(host)->frame->height, 1.0);
        host.find(byKind(ElementKind::textField)).focus();
        // The line is there before editing as well; focus changes its height from 1 to 2.
        EXPECT_EQ(underline(host)->frame->height, 2.0);
    }
    TestHost host(screen([](CustomTextField& f) { f.isBottomBorderVisible = false; }));
    EXPECT_EQ(underline(host), nullptr);
    host.find(byKind(ElementKind::textField)).focus();
    EXPECT_EQ(underline(host), nullptr);
}

TEST_F(CustomTextFieldTest, ClearControlFollowsFocusUnlessAlwaysVisible) {
    text->value = "Anna";
    {
        TestHost host(screen());
        EXPECT_FALSE(host.exists(byIdentifier("text_field_clear")));
        host.find(byKind(ElementKind::textField)).focus();
        auto clear = host.find(byIdentifier("text_field_clear"));
        // With text and focus the cross is drawn at 0.4. Once the text is empty it stays in the
        // tree at opacity 0, so a test for visibility must read the opacity and not mere
        // existence.
        EXPECT_DOUBLE_EQ(clear.element().opacity, 0.4);
        EXPECT_NE(renderHtml(host.tree()).find("data-hvk-keeps-focus"), std::string::npos)
            << "pressing the cross must not take the field's focus";
        clear.tap(Point{1, 1});
        EXPECT_EQ(text->value.get(), "");
        EXPECT_DOUBLE_EQ(host.find(byIdentifier("text_field_clear")).element().opacity, 0.0);
    }
    TestHost host(screen([](CustomTextField& f) { f.alwaysVisibleClearButton = true; }));
    // The text is empty here because the tap in the block above cleared the value that both hosts
    // share.
    EXPECT_DOUBLE_EQ(host.find(byIdentifier("text_field_clear")).element().opacity, 0.0)
        << "shown without focus, transparent while empty";
}

TEST_F(CustomTextFieldTest, LabelFloatsAboveTheTextOnceThereIsOne) {
    TestHost host(screen());
    auto label = host.find(byText("Recipient"));
    EXPECT_EQ(label.foregroundColor(), ColorAssets::typographyTextSecondary());
    EXPECT_DOUBLE_EQ(label.drawing().offsetY, 0);
    const double fullSize = label.font()->size;
    // The field already speaks this label as its own, so a visible label open to assistive
    // technology would be read twice.
    EXPECT_TRUE(label.element().accessibilityHidden);

    host.find(byKind(ElementKind::textField)).type("A");
    // Looked up again because typing rebuilt the view; the label now sits 25 points higher at
    // three quarters of its size.
    label = host.find(byText("Recipient"));
    EXPECT_EQ(label.foregroundColor(), ColorAssets::standardMain500());
    EXPECT_DOUBLE_EQ(label.drawing().offsetY, -25);
    EXPECT_DOUBLE_EQ(label.font()->size, fullSize * 0.75);
}

TEST_F(CustomTextFieldTest, AccessibilityLabelFallsBackToTheLabel) {
    {
        TestHost host(screen());
        EXPECT_EQ(host.find(byKind(ElementKind::textField)).accessibilityLabel(), "Recipient");
        EXPECT_TRUE(host.exists(byText("Recipient"))) << "the floating label";
    }
    TestHost host(screen([](CustomTextField& f) { f.accessibilityLabel = "Name of the recipient"; }));
    EXPECT_EQ(host.find(byKind(ElementKind::textField)).accessibilityLabel(), "Name of the recipient");
}

TEST_F(CustomTextFieldTest, TextChangeDecidesEditsInsteadOfTheLimit) {
    struct Offered {
        std::string current;
        NSRange range;
        std::string replacement;
        bool isPaste;
    };
    auto offered = std::make_shared<std::vector<Offered>>();
    TestHost host(screen([offered](CustomTextField& f) {
        // Set below the length of the text to come, so the five characters stored later prove that
        // the limit is not applied.
        f.maxLength = 2;
        f.onTextChange = [offered](const std::string& current, NSRange range, const std::string& replacement,
                                   bool isPaste) {
            offered->push_back({current, range, replacement, isPaste});
            // The range is used as byte offsets, which matches here because the text is plain
            // ASCII.
            std::string upper = current.substr(0, range.location) + replacement + current.substr(range.location + range.length);
            for (auto& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The caret is deliberately far past the end, to show that the field limits it to the
            // length of the text.
            return TextChangeResult{upper, 99};
        };
    }));
    auto field = host.find(byKind(ElementKind::textField));
    EXPECT_TRUE(field.type("ab"));
    EXPECT_TRUE(field.paste("cd"));
    EXPECT_TRUE(field.paste("e"));
    EXPECT_EQ(text->value.get(), "ABCDE") << "no length limit with a text-change closure";
    auto last = field.edit(1, 2, "x");
    ASSERT_TRUE(last);
    // Replacing the B gives "AXCDE", five characters, so the caret of 99 becomes 5.
    EXPECT_EQ(last->caret, 5u) << "the cursor is put at most at the end";
    // Typing "ab" is offered one character at a time, which makes two calls; the two pastes and
    // the edit add one each.
    ASSERT_EQ(offered->size(), 5u);
    EXPECT_FALSE((*offered)[0].isPaste);
    EXPECT_TRUE((*offered)[2].isPaste) << "a pasted text of two characters";
    EXPECT_FALSE((*offered)[3].isPaste) << "a single pasted character counts as typed";
    // The edit was given as start 1 and end 2, while the closure receives a location and a length,
    // so both numbers are 1.
    EXPECT_EQ((*offered)[4].range, (NSRange{1, 1}));
    EXPECT_EQ((*offered)[4].current, "ABCDE");
}

TEST_F(CustomTextFieldTest, SensitiveFieldsSwitchOffCorrections) {
    TestHost host(screen().environment<IsSensitiveFieldKey>(true));
    const auto& field = host.find(byKind(ElementKind::textField)).element();
    ASSERT_NE(field.attribute("autocorrection"), nullptr);
    ASSERT_NE(field.attribute("autocapitalization"), nullptr);
    ASSERT_NE(field.attribute("editMenu"), nullptr);
    EXPECT_EQ(*field.attribute("editMenu"), "pasteAndSelect");
    EXPECT_NE(renderHtml(host.tree()).find("data-hvk-paste-and-select"), std::string::npos);
    TestHost plain(screen());
    // An ordinary field carries no such attribute at all, so the platform's own behaviour applies.
    EXPECT_EQ(plain.find(byKind(ElementKind::textField)).element().attribute("autocorrection"), nullptr);
}

TEST_F(CustomTextFieldTest, KeyboardTypeAndTypedFontReachTheField) {
    TestHost host(screen([](CustomTextField& f) { f.keyboardType = KeyboardType::emailAddress; }));
    const auto& field = host.find(byKind(ElementKind::textField)).element();
    ASSERT_NE(field.attribute("keyboardType"), nullptr);
    EXPECT_EQ(*field.attribute("keyboardType"), "emailAddress");
    ASSERT_TRUE(field.font);
    // No text size is set here, so the font arrives exactly as provided, unscaled.
    EXPECT_EQ(*field.font, Container::shared().resolve<FontProvider>()->bodyRegularM());
}

TEST_F(CustomTextFieldTest, TypedTextFollowsTheTextSizeOfTheScreen) {
    const double provided = Container::shared().resolve<FontProvider>()->bodyRegularM().size;
    struct Case {
        DynamicTypeSize size;
        std::optional<DynamicTypeSize> upTo;
        // The size that should count after the cap. In the last case accessibility5 is capped at
        // xxxLarge, so the result must equal that of the second case.
        DynamicTypeSize shownAt;
    };
    for (const auto& c : {Case{DynamicTypeSize::xSmall, std::nullopt, DynamicTypeSize::xSmall},
                          Case{DynamicTypeSize::xxxLarge, std::nullopt, DynamicTypeSize::xxxLarge},
                          Case{DynamicTypeSize::accessibility5, std::nullopt, DynamicTypeSize::accessibility5},
                          Case{DynamicTypeSize::accessibility5, DynamicTypeSize::xxxLarge, DynamicTypeSize::xxxLarge}}) {
        AnyView view = screen();
        if (c.upTo)
            view = view.dynamicTypeSize(*c.upTo);
        TestHost host(view.environment<DynamicTypeSizeKey>(c.size));
        const auto& field = host.find(byKind(ElementKind::textField)).element();
        ASSERT_TRUE(field.font);
        // The provided size belongs to the large setting, so the expected size is scaled by the
        // ratio of the body sizes at the shown setting and at large.
        const double expected = provided * preferredPointSize(TextStyle::body, c.shownAt) /
                                preferredPointSize(TextStyle::body, DynamicTypeSize::large);
        EXPECT_NEAR(field.font->size, expected, 0.5) << name(c.size);
        // The tolerance above could let an unscaled font pass when the sizes are close; none of
        // the cases shows the large setting, so the size must differ.
        EXPECT_NE(field.font->size, provided) << name(c.size);
    }
}

} // namespace
} // namespace hvk
