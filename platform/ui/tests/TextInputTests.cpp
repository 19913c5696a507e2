/*
 * Checks text editing from the bottom up: first `applyEdit` on plain strings, then text and secure
 * fields in a `TestHost`, last an edit sent as a JSON message through an `EventDispatcher`.
 * Strings are UTF-8, but ranges and carets count UTF-16 units. The field tests compare what the
 * binding received with what the field or its edit reply shows.
 */
#include "ValueModel.h"
#include "ui/EventDispatcher.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <cctype>

namespace hvk {
namespace {

TEST(UiTextEdit, AppliesUtf16RangesAndRejectsSplitsOrOutOfBounds) {
    struct Case {
        std::string text;
        std::size_t start, end;
        std::string replacement;
        std::optional<std::string> expected;
        // In UTF-16 units, just after the replacement: "ä" put in at 3 gives 4, though 7 bytes
        // precede it. Not compared for refused edits.
        std::size_t caret;
    };
    const std::vector<Case> cases = {
        {"abc", 1, 2, "X", "aXc", 2},
        {"Müller", 1, 2, "u", "Muller", 2}, // ü is one unit
        {"a😀b", 1, 3, "", "ab", 1},         // the emoji is two units
        {"a😀b", 1, 2, "", std::nullopt, 0}, // half an emoji
        {"a😀b", 3, 3, "ä", "a😀äb", 4},
        {"abc", 2, 9, "", std::nullopt, 0},                  // beyond the end
        {"abc", 2, 1, "", std::nullopt, 0},                  // reversed
        {"abc", 3, 3, std::string("\xff"), std::nullopt, 0}, // not UTF-8
    };
    for (const auto& c : cases) {
        auto result = applyEdit(c.text, TextEdit{c.start, c.end, c.replacement, false});
        ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.text << " " << c.start << ".." << c.end;
        if (result) {
            EXPECT_EQ(result->text, *c.expected);
            EXPECT_EQ(result->caret, c.caret) << c.text;
        }
    }
}

/// Digits only, at most 6; a paste keeps the digits it has.
std::optional<TextEditResult> digitsHook(const std::string& old, const TextEdit& edit) {
    std::string digits;
    // One typed non-digit refuses the whole edit, while a paste merely loses it. The cast matters
    // because bytes of non-ASCII characters can be negative as `char`, which `isdigit` does not
    // accept.
    for (char ch : edit.replacement)
        if (std::isdigit(static_cast<unsigned char>(ch)))
            digits += ch;
        else if (!edit.pasted)
            return std::nullopt;
    // Filtering changes only the replacement, so the range still fits `old`.
    auto applied = applyEdit(old, TextEdit{edit.start, edit.end, digits, edit.pasted});
    // `size()` counts bytes, which equals the digit count as long as `old` holds digits only.
    if (!applied || applied->text.size() > 6)
        return std::nullopt;
    return applied;
}

TEST(UiTextField, EditHookFiltersTypingRefusesAndCleansPaste) {
    auto text = fixtures::makeModel(std::string());
    TestHost host(fixtures::Observing<std::string>{
        text, [](Binding<std::string> code) {
            return TextField("Code", code, {.onEdit = digitsHook}).accessibilityIdentifier("code");
        }});
    auto field = host.find(byIdentifier("code"));
    // The characters must arrive as separate edits: as one edit, "12a" would be refused whole and
    // leave the value empty.
    EXPECT_FALSE(field.type("12a")); // "a" refused, the rest kept
    EXPECT_EQ(text->value.get(), "12");
    EXPECT_TRUE(field.paste("3-4 5"));
    EXPECT_EQ(text->value.get(), "12345");
    EXPECT_EQ(field.value(), "12345");
    EXPECT_FALSE(field.edit(0, 0, "99").has_value()); // would be 7 digits
    // Takes out "23", units 1 up to 3; with nothing put in, the caret stays at the start.
    auto result = field.edit(1, 3, "");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, "145");
    EXPECT_EQ(result->caret, 1u);
}

TEST(UiTextField, WithoutHookAppliesEditsToBindingWithEmojiAndUmlauts) {
    auto text = fixtures::makeModel(std::string());
    TestHost host(fixtures::Observing<std::string>{
        text, [](Binding<std::string> name) { return TextField("Name", name); }});
    auto field = host.find(byKind(ElementKind::textField));
    field.type("Zoë😀");
    EXPECT_EQ(text->value.get(), "Zoë😀");
    EXPECT_EQ(field.value(), "Zoë😀");
    // "Zoë" is three units, so the emoji spans 3 to 5 and the caret lands at 3 + 1.
    auto result = field.edit(3, 5, "!"); // replaces the emoji
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, "Zoë!");
    EXPECT_EQ(result->caret, 4u);
    field.clear();
    EXPECT_EQ(text->value.get(), "");
    EXPECT_EQ(field.value(), "");
}

TEST(UiSecureField, TextNeverInTreeDumpHtmlOrEditReplies) {
    auto secret = Binding<std::string>::variable("");
    TestHost host(SecureField("PIN", secret).accessibilityIdentifier("pin"));
    auto field = host.find(byIdentifier("pin"));
    // Seven units: four for "s3cr", two for the emoji, one for "t".
    auto reply = field.edit(0, 0, "s3cr😀t");
    ASSERT_TRUE(reply);
    EXPECT_EQ(secret.get(), "s3cr😀t");
    EXPECT_EQ(reply->text.find("s3cr"), std::string::npos);
    EXPECT_EQ(reply->caret, 7u);
    EXPECT_EQ(utf16UnitCount(reply->text), 7u); // one mask dot per UTF-16 unit, so ranges line up
    // Rendered after the edit, when the binding already holds the secret that must not show.
    auto html = renderHtml(host.tree());
    auto dumped = host.dump();
    for (const auto* where : {&html, &dumped})
        EXPECT_EQ(where->find("s3cr"), std::string::npos) << *where;
    EXPECT_NE(html.find("type=\"password\""), std::string::npos);

    EventDispatcher dispatcher(host.viewHost());
    // Position 7 is the end of the text in units, so "X" is appended.
    auto replies = dispatcher.handle(R"({"t":"edit","id":")" + field.id() +
                                     R"(","seq":4,"start":7,"end":7,"replacement":"X","pasted":false})");
    // Stops the test here if there is no reply, since `replies[0]` is read below.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(secret.get(), "s3cr😀tX");
    EXPECT_EQ(replies[0].find("s3cr"), std::string::npos) << replies[0];
    EXPECT_NE(replies[0].find("\"seq\":4"), std::string::npos);
}

} // namespace
} // namespace hvk
