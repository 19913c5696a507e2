/*
 * Checks how the secure text field accepts or refuses edits, when it takes over its values and how
 * it is rendered, and then how a floating label behaves above different fields. Most field tests
 * place the field over a published text, edit it through TestHost and compare the outcome with
 * that text; the reentrancy and paste tests call the coordinator and isPasteEdit directly. Edits
 * give their range in UTF-16 units while limits count visible characters, and several cases depend
 * on that difference. The label tests make sure of a font provider before they build a host.
 */
#include "InputTestSupport.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/FloatingLabel.h"
#include "VestrelCore/UI/SecureTextFieldView.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

/// A secure text field over a published text; `make` builds it from the binding.
AnyView secureFieldScreen(const std::shared_ptr<fixtures::InputValue<std::string>>& text,
                          std::function<SecureTextFieldView(Binding<std::string>)> make) {
    // `make` is captured by copy because the host calls it when it renders, after this function
    // has returned.
    return AnyView(fixtures::ObservingInput<std::string>{text, [make](Binding<std::string> binding) {
                                                             return AnyView(make(std::move(binding)));
                                                         }});
}

// Sets no onTextChange, so maxLength alone decides about an edit. nullopt means no limit, whereas
// 0 is a real limit that refuses the first character.
SecureTextFieldView limitedField(Binding<std::string> text, std::optional<int> maxLength) {
    return SecureTextFieldView{.text = std::move(text), .title = "Code", .maxLength = maxLength};
}

// The range from `start` to `end` in `before` is replaced by `replacement`; equal ends mean a
// plain insertion. Replacing 2 to 3 of "abcde" with "x" gives "abxde", which still has five
// characters.
struct LimitCase {
    const char* what;
    std::optional<int> limit;
    std::string before;
    std::size_t start, end; // UTF-16 units
    std::string replacement;
    bool accepted;
};

TEST(SecureTextFieldViewTest, TheLengthLimitCountsTheCharactersTheUserSees) {
    const std::string flag = "\xF0\x9F\x87\xA8\xF0\x9F\x87\xAD"; // one character, four UTF-16 units
    // "abcd" plus the flag is five characters but eight UTF-16 units, so the flag covers 4 to 8.
    // Typing "xyz" over it gives 5 - 1 + 3 = 7 characters and is refused; "x" gives 5 - 1 + 1 = 5
    // and fits. The combining accent joins the "e" before it, so the count stays at five.
    const std::vector<LimitCase> cases = {
        {"a fifth character typed", 5, "abcd", 4, 4, "e", true},
        {"two pasted onto four", 5, "abcd", 4, 4, "ef", false},
        {"one typed over one selected of five", 5, "abcde", 2, 3, "x", true},
        {"no limit", std::nullopt, std::string(200, 'a'), 200, 200, "bcdef", true},
        {"a flag is one character", 5, "abcd", 4, 4, flag, true},
        {"an accent that combines is no character of its own", 5, "abcde", 5, 5, "\xCC\x81", true},
        // Counting the flag's range in UTF-16 units (5 + 3 - 4) would let seven characters in.
        {"three typed over a flag of five characters", 5, "abcd" + flag, 4, 8, "xyz", false},
        {"one typed over a flag", 5, "abcd" + flag, 4, 8, "x", true},
        {"a limit of zero", 0, "", 0, 0, "a", false},
    };
    for (const auto& c : cases) {
        auto text = fixtures::makeInputValue(c.before);
        TestHost host(secureFieldScreen(text, [limit = c.limit](Binding<std::string> b) { return limitedField(b, limit); }));
        // edit() returns an empty optional when the field refuses, so having a value means that
        // the edit was accepted.
        const bool accepted = host.find(byKind(ElementKind::textField)).edit(c.start, c.end, c.replacement).has_value();
        EXPECT_EQ(accepted, c.accepted) << c.what;
        if (!c.accepted)
            EXPECT_EQ(text->value.get(), c.before) << c.what << ": a refused edit changes nothing";
    }
}

TEST(SecureTextFieldViewTest, TheTextChangeClosureDecidesTheTextAndTheCaret) {
    struct Case {
        const char* what;
        int caret;
        std::size_t expected;
    };
    // "REPLAC" has six characters. A caret of 2 is kept, 99 is pulled back to 6, and -1 leaves the
    // caret where writing the text put it, which is also 6.
    const std::vector<Case> cases = {
        {"inside the text", 2, 2},
        {"past the end: at the end", 99, 6},
        {"negative: where writing the text put it", -1, 6},
    };
    for (const auto& c : cases) {
        auto text = fixtures::makeInputValue(std::string("ab"));
        TestHost host(secureFieldScreen(text, [caret = c.caret](Binding<std::string> b) {
            return SecureTextFieldView{.text = b,
                                       .title = "Code",
                                       .maxLength = 1, // not consulted on this path
                                       .onTextChange = [caret](const std::string&, NSRange, const std::string&, bool) {
                                           return TextChangeResult{"REPLAC", caret};
                                       }};
        }));
        // Typing "c" after "ab" would make three characters against a limit of 1. That it goes
        // through shows that the closure takes the place of the limit, and that its text replaces
        // the typed one entirely.
        auto result = host.find(byKind(ElementKind::textField)).edit(2, 2, "c");
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->text, "REPLAC") << c.what;
        EXPECT_EQ(result->caret, c.expected) << c.what;
        EXPECT_EQ(text->value.get(), "REPLAC") << c.what << ": written into the binding";
    }
}

TEST(SecureTextFieldViewTest, AnEditOfferedWhileTheClosureRunsIsRefused) {
    std::optional<TextEditResult> nested;
    auto coordinator = std::make_shared<SecureTextFieldView::Coordinator>(std::nullopt, nullptr, nullptr, nullptr);
    // Assigned after construction because the closure needs the coordinator itself. It captures
    // the pointer by reference, so the coordinator does not come to own itself through its own
    // closure.
    coordinator->onTextChange = [&](const std::string& current, NSRange, const std::string& replacement, bool) {
        EXPECT_TRUE(coordinator->isProcessingChange);
        // Without the isProcessingChange guard this call would run the closure again from within
        // itself, and so on without end.
        nested = coordinator->shouldChangeCharacters(current, TextEdit{0, 0, "x"});
        return TextChangeResult{current + replacement, 0};
    };
    auto outer = coordinator->shouldChangeCharacters("a", TextEdit{1, 1, "b"});
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->text, "ab");
    EXPECT_FALSE(nested) << "the change its own write causes";
    EXPECT_FALSE(coordinator->isProcessingChange) << "cleared once the closure is done";
    // Runs the closure a second time, so the guard has to be set and cleared anew for each edit.
    EXPECT_TRUE(coordinator->shouldChangeCharacters("ab", TextEdit{2, 2, "c"})) << "the next edit goes through";
}

TEST(SecureTextFieldViewTest, PasteIsReportedForPastedTextsOfTwoCharactersOrMore) {
    struct Case {
        TextEdit edit;
        bool isPaste;
    };
    // Two conditions have to hold together: the edit is marked as coming from the clipboard, which
    // is its fourth value, and the replacement has at least two visible characters. Bytes do not
    // count, so a pasted flag is no paste.
    const std::vector<Case> cases = {
        {{0, 0, "a", true}, false},                          // a single pasted character
        {{0, 0, "ab", false}, false},                        // typed, not from the clipboard
        {{0, 0, "ab", true}, true},
        {{0, 0, "\xF0\x9F\x87\xA8\xF0\x9F\x87\xAD", true}, false}, // one character of eight bytes
        {{0, 0, "", true}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPasteEdit(c.edit), c.isPaste) << "'" << c.edit.replacement << "'";
}

TEST(SecureTextFieldViewTest, ValuesAreTakenWhenTheFieldIsMade) {
    auto text = fixtures::makeInputValue(std::string());
    auto generation = fixtures::makeInputValue(1);
    auto calls = std::make_shared<std::vector<std::string>>();
    // Whatever the body passes to the field carries the generation: the title, the limit and the
    // callbacks. After the switch to 2 the body builds a field titled "Title 2" without a limit,
    // so the checks can tell which generation's values the field really uses.
    struct Screen {
        std::shared_ptr<fixtures::InputValue<std::string>> text;
        std::shared_ptr<fixtures::InputValue<int>> generation;
        std::shared_ptr<std::vector<std::string>> calls;
        AnyView body(ViewContext& cx) const {
            cx.observedObject(text);
            cx.observedObject(generation);
            const std::string tag = std::to_string(generation->value.get());
            return AnyView(SecureTextFieldView{
                .text = fixtures::bindInput(text),
                .title = "Title " + tag,
                .maxLength = generation->value.get() == 1 ? std::optional<int>(3) : std::nullopt,
                .onTextChange = nullptr,
                .onCommit = [calls = calls, tag] { calls->push_back("commit " + tag); },
                .onEditingChanged = [calls = calls, tag](bool on) { calls->push_back((on ? "begin " : "end ") + tag); },
            });
        }
    };
    TestHost host(AnyView(Screen{text, generation, calls}));
    // Changed before the field is focused or typed into, so the later values had their chance to
    // arrive before the first callback runs.
    generation->value = 2;
    host.runUntilIdle();
    auto field = host.find(byKind(ElementKind::textField));
    EXPECT_EQ(field.element().extras().placeholder, "Title 1");
    field.focus();
    // type() reports false because the fourth character is refused. The three before it fit the
    // limit of 3 and stay, which leaves "abc".
    EXPECT_FALSE(field.type("abcd")) << "the limit of the first view still holds";
    EXPECT_EQ(text->value.get(), "abc");
    field.submit();
    EXPECT_EQ(*calls, (std::vector<std::string>{"begin 1", "end 1", "commit 1"}))
        << "the first callbacks; editing ends before the commit";
    // The text is the exception to values being taken once: a change from outside still reaches
    // the field.
    text->value = "xy";
    host.runUntilIdle();
    EXPECT_EQ(host.find(byKind(ElementKind::textField)).value(), "xy") << "the text is pushed on every update";
}

TEST(SecureTextFieldViewTest, SensitiveFieldsSwitchOffAssistanceAndTrimTheEditMenu) {
    auto text = fixtures::makeInputValue(std::string());
    auto make = [](Binding<std::string> b) { return limitedField(b, std::nullopt); };
    // sensitiveField is applied around the whole screen and not to the field, so the attributes
    // have to travel down to the text field inside.
    TestHost sensitive(sensitiveField(secureFieldScreen(text, make)));
    const auto& field = sensitive.find(byKind(ElementKind::textField)).element();
    ASSERT_NE(field.attribute("editMenu"), nullptr);
    EXPECT_EQ(*field.attribute("editMenu"), "pasteAndSelect");
    ASSERT_NE(field.attribute("autocorrection"), nullptr);
    EXPECT_EQ(*field.attribute("autocorrection"), "off");
    ASSERT_NE(field.attribute("autocapitalization"), nullptr);
    EXPECT_EQ(*field.attribute("autocapitalization"), "never");

    // The same field without the wrapper. The absent attributes show that the restrictions come
    // from sensitiveField and are not built into the secure field.
    TestHost plain(secureFieldScreen(text, make));
    const auto& ordinary = plain.find(byKind(ElementKind::textField)).element();
    EXPECT_EQ(ordinary.attribute("editMenu"), nullptr);
    EXPECT_EQ(ordinary.attribute("autocorrection"), nullptr);
    EXPECT_EQ(ordinary.attribute("autocapitalization"), nullptr);
}

TEST(SecureTextFieldViewTest, InARowTheFieldYieldsItsWidthWhereAPlainFieldKeepsIt) {
    auto text = fixtures::makeInputValue(std::string());
    // Returns the markup as a string, so the result does not depend on the host, which ends with
    // the lambda.
    const auto rowMarkup = [](AnyView field) {
        TestHost host(HStack({Text("Recipient's bank reference number"), std::move(field)}));
        return renderHtml(host.tree());
    };
    // The page lets a yielding field shrink first (base.css); the label beside it keeps its line.
    const std::string yielding = rowMarkup(secureFieldScreen(text, [](Binding<std::string> b) {
        return SecureTextFieldView{.text = std::move(b), .title = "Reference"};
    }));
    EXPECT_NE(yielding.find("class=\"text-field-input yields\""), std::string::npos) << yielding;
    const std::string plain = rowMarkup(TextField("Reference", fixtures::bindInput(text)));
    // The closing quote is part of the search, so this matches only a class attribute that ends
    // right after "text-field-input".
    EXPECT_NE(plain.find("class=\"text-field-input\""), std::string::npos) << plain;
    EXPECT_EQ(plain.find("yields"), std::string::npos) << plain;
}

TEST(FloatingLabelTest, TheVerticalVariantFloatsHigher) {
    fixtures::ensureFontProvider();
    for (const bool vertical : {false, true}) {
        // Starts with text in the field, so the label is already floating at the first check.
        auto value = fixtures::makeInputValue(std::string("x"));
        TestHost host(AnyView(fixtures::ObservingInput<std::string>{value, [vertical](Binding<std::string> b) {
            return floatingLabel(TextField("", b), "Label", b, vertical);
        }}));
        auto label = host.find(byText("Label"));
        // A negative offset moves the label up: 25 for the normal variant, 28 for the vertical
        // one. Without text it is back at 0 and in the secondary text colour, whichever variant it
        // is.
        EXPECT_DOUBLE_EQ(label.drawing().offsetY, vertical ? -28 : -25);
        EXPECT_EQ(label.foregroundColor(), ColorAssets::standardMain500());
        value->value = "";
        host.runUntilIdle();
        // Looked up again after the render, so that the checks read the label's new state.
        label = host.find(byText("Label"));
        EXPECT_DOUBLE_EQ(label.drawing().offsetY, 0) << "clearing the value brings it back";
        EXPECT_EQ(label.foregroundColor(), ColorAssets::typographyTextSecondary());
    }
}

TEST(FloatingLabelTest, TheReaderMeetsTheLabelAsTheFieldsName) {
    fixtures::ensureFontProvider();
    struct Case {
        const char* name;
        AnyView field;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"a field without a name of its own", TextField("", Binding<std::string>::constant("")), "Label"},
        {"a field that has one keeps it", TextField("", Binding<std::string>::constant("")).accessibilityLabel("Own"), "Own"},
    };
    for (const auto& c : cases) {
        // The identifier is put on the field before it is wrapped, so the lookup meets the field
        // and not the label. The text is empty, so the name does not depend on the label floating.
        TestHost host(floatingLabel(c.field.accessibilityIdentifier("field"), "Label", Binding<std::string>::constant("")));
        EXPECT_EQ(host.find(byIdentifier("field")).accessibilityLabel(), c.expected) << c.name;
    }
}

TEST(FloatingLabelTest, TheFieldOverTheEmptyLabelDrawsNoBoxOfItsOwn) {
    fixtures::ensureFontProvider();
    struct Case {
        const char* name;
        AnyView field;
        bool verticalAxis;
    };
    // An empty text keeps the label at rest in the field's own place, which is where a box drawn
    // by the field would hide it.
    const auto empty = Binding<std::string>::constant("");
    // None of these fields sets a style itself, so the "plain" found below has to come from
    // floatingLabel. It must reach the one-line, the growing and the secure kind alike.
    const std::vector<Case> cases{
        {"a one-line field", TextField("", empty), false},
        {"a field that grows downwards", TextField("", empty, {.multiline = true}), true},
        {"a secure field", SecureField("", empty), false},
    };
    for (const auto& c : cases) {
        TestHost host(floatingLabel(c.field.accessibilityIdentifier("field"), "Label", empty, c.verticalAxis));
        const auto* style = host.find(byIdentifier("field")).element().attribute("textFieldStyle");
        ASSERT_NE(style, nullptr) << c.name;
        EXPECT_EQ(*style, "plain") << c.name << ": a box of its own would cover the label below it";
    }
}

} // namespace
} // namespace hvk
