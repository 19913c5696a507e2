/*
 * Follows the path of an edit in a formatted text field: the edit is applied to the shown text,
 * the result is unformatted and formatted again, and the caret is placed in the new text. The
 * grouping formatter is tested alone first, then chains of formatters, whose call order a
 * recording formatter writes into a shared log. The caret tests run whole edits through a small
 * field model, or call the calculator directly where a chain is empty, absent or loses text.
 * Calculator results are character indexes, while edit ranges and final carets are UTF-16 offsets.
 */
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/CompositeFormatter.h"
#include "VestrelCore/UI/CursorPositionCalculator.h"
#include "VestrelCore/UI/IbanFormatter.h"
#include "ui/Element.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

struct IbanFormatCase {
    std::string input;
    std::string formatted;
};

TEST(IbanFormatterTest, CleansUpperCasesAndGroupsInFours) {
    const IbanFormatter formatter(" ");
    // Grouping works on the cleaned, upper-cased text: "ß" has already become "SS", so seven
    // letters give "STRA SSE". A separator stands only between groups, which is why "ch93" gets
    // none. Literals are split after an escape because a hex escape takes in all hex digits that
    // follow; unsplit, the "e" would belong to the byte.
    const std::vector<IbanFormatCase> cases = {
        {"ch93 0076 2011 6238 5295 7", "CH93 0076 2011 6238 5295 7"},
        {"ch93", "CH93"},
        {"CH930", "CH93 0"},
        {"CH93\n00", "CH93 00"},
        {"\t C H 9 3 \u2003", "CH93"},          // every kind of white space, also the wide ones
        {"", ""},
        {"CH93 0076 2011 6238 5295 7 0000 1111 2222", "CH93 0076 2011 6238 5295 7000 0111 1222 2"}, // no maximum
        {"de-89.3704/0044", "DE-8 9.37 04/0 044"},  // no IBAN alphabet check
        {"stra\xC3\x9F" "e", "STRA SSE"},              // the full upper-case mapping
        {"\xC3\xA4\xC3\xB6\xC3\xBC" "12", "\xC3\x84\xC3\x96\xC3\x9C" "1 2"},   // groups count characters, not bytes
        {"e\xCC\x81" "abcd", "E\xCC\x81" "ABC D"},                         // a combining accent stays with its letter
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatter.format(c.input), c.formatted) << "input '" << c.input << "'";
}

TEST(IbanFormatterTest, DropsEmojiButKeepsDigitsHashAndStarTypedAlone) {
    const IbanFormatter formatter(" ");
    // Removal is decided per character, not per scalar. A low scalar with the Emoji property stays
    // when it stands alone, but a sequence goes as a whole: the keycap row loses its digit
    // together with the selector and the enclosing mark.
    const std::vector<IbanFormatCase> cases = {
        {"CH\xF0\x9F\x98\x80" "93", "CH93"},                          // a face
        {"\xF0\x9F\x87\xA8\xF0\x9F\x87\xAD" "CH93", "CH93"},          // a flag pair
        {"1#2*3", "1#2* 3"},                                           // one scalar each, below U+238C
        {"1\xEF\xB8\x8F\xE2\x83\xA3" "2", "2"},                       // a keycap sequence on a digit
        {"\xC2\xA9" "AB", "\xC2\xA9" "AB"},                             // copyright sign: Emoji, but alone and low
        {"\xE2\x8C\x9A" "AB", "\xE2\x8C\x9A" "AB"},                    // watch, U+231A: one scalar below U+238C
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatter.format(c.input), c.formatted) << "input '" << c.input << "'";
    EXPECT_EQ(removingEmoji("\xE2\x8F\xA9"), "") << "U+23E9 lies above U+238C";
    EXPECT_EQ(removingEmoji("\xE2\x86\x94\xEF\xB8\x8F"), "") << "a low emoji with a presentation selector has two scalars";
    EXPECT_EQ(removingEmoji("\xE2\x82\xAC"), "\xE2\x82\xAC") << "the euro sign has no Emoji property";
}

TEST(IbanFormatterTest, UnformatRemovesOnlyWhiteSpace) {
    // Unformatting strips white space and does not look at the separator. A kept hyphen therefore
    // counts as an ordinary character when the text is grouped again.
    EXPECT_EQ(IbanFormatter(" ").unformat("CH93 0076"), "CH930076");
    EXPECT_EQ(IbanFormatter("-").unformat("CH93-0076"), "CH93-0076") << "a separator that is no white space stays";
    EXPECT_EQ(IbanFormatter(" ").unformat("ch93\n\xF0\x9F\x98\x80"), "ch93\xF0\x9F\x98\x80")
        << "no upper-casing, no emoji removal";
    EXPECT_EQ(IbanFormatter("-").separator(), "-");
}

TEST(IbanFormatterTest, BadTextGivesASaneResultQuickly) {
    const IbanFormatter formatter(" ");
    EXPECT_EQ(formatter.format("\xFF\xFE" "ab"), "\xFF\xFE" "ab") << "bytes that are no UTF-8: left as they are";
    const std::string rtl = "\xE2\x80\x8F" "ch93"; // a right-to-left mark: no white space, kept
    // The mark fills a place in the first group: mark, C, H and 9 make four, so the separator
    // falls before the 3. The control characters below count in the same way.
    EXPECT_EQ(formatter.format(rtl), "\xE2\x80\x8F" "CH9 3");
    const std::string controls = std::string("C\x01H\x7F") + "93";
    EXPECT_EQ(formatter.format(controls), std::string("C\x01H\x7F 93"));
    const std::string many(5000, 'a');
    const std::string grouped = formatter.format(many);
    // 5000 letters make 1250 groups, with 1249 one-byte separators between them.
    EXPECT_EQ(grouped.size(), 5000u + 1249u);
    EXPECT_EQ(grouped.substr(0, 10), "AAAA AAAA ");
}

/// Writes what it was given into a shared log, so the order of a chain shows.
class RecordingFormatter final : public InputTypeFormatterProtocol {
public:
    RecordingFormatter(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : name_(std::move(name))
        , log_(std::move(log)) {}
    std::string format(const std::string& text) const override {
        log_->push_back("format " + name_ + " " + text);
        // The appended name changes the text passed on, so the result shows the order as well as
        // the log does.
        return text + name_;
    }
    std::string unformat(const std::string& text) const override {
        log_->push_back("unformat " + name_ + " " + text);
        return text + name_;
    }
    std::string separator() const override { return name_; }

private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

TEST(CompositeFormatterTest, FormatsFirstToLastAndUnformatsLastToFirst) {
    const std::vector<std::string> inputs = {"", "ch93 0076", "\xF0\x9F\x98\x80 x"};
    const CompositeFormatter empty;
    for (const auto& input : inputs) {
        EXPECT_EQ(empty.format(input), input);
        EXPECT_EQ(empty.unformat(input), input);
    }

    auto log = std::make_shared<std::vector<std::string>>();
    CompositeFormatter chain({std::make_shared<RecordingFormatter>("A", log), std::make_shared<RecordingFormatter>("B", log)});
    EXPECT_EQ(chain.format("x"), "xAB");
    EXPECT_EQ(chain.unformat("y"), "yBA");
    // A gets "x" and B gets "xA" when formatting. Unformatting starts at the other end, so B gets
    // "y" and A gets "yB".
    EXPECT_EQ(*log, (std::vector<std::string>{"format A x", "format B xA", "unformat B y", "unformat A yB"}));

    chain.formatters.pop_back();
    EXPECT_EQ(chain.format("x"), "xA") << "the array can be changed after construction";
}

struct CursorCase {
    const char* what;
    std::string previous;
    // Counted in UTF-16 units of the previous text. Length 0 inserts, and an empty replacement
    // deletes.
    NSRange range;
    std::string replacement;
    // Index of the character the caret stands behind, counted in characters of the reformatted
    // text; -1 means before the first one.
    int expected;
    std::string shown; // the reformatted text
    std::size_t caret; // its UTF-16 caret
};

/// What a formatted field's view model does on every edit: apply it, unformat, format, place the caret.
struct FormattedField final : CursorPositionCalculator {
    CompositeFormatter unformatter{{std::make_shared<IbanFormatter>(" ")}};
    CompositeFormatter formatter{{std::make_shared<IbanFormatter>(" ")}};

    struct Outcome {
        int index;
        std::string shown;
        std::size_t caret;
    };
    Outcome edit(const std::string& previous, NSRange range, const std::string& replacement) const {
        // An NSRange holds a length but TextEdit takes an end, so {5, 4} replaces units 5 up to,
        // but not including, 9.
        auto applied = applyEdit(previous, TextEdit{range.location, range.location + range.length, replacement});
        if (!applied)
            throw std::runtime_error("bad edit in a test table");
        // The calculator gets the edited text before any reformatting and works with the chains
        // itself. They must be the same chains that produce the shown text below, or the index
        // would count into a different text.
        const int index = cursorPosition(range, replacement, applied->text, formatter, &unformatter);
        std::string shown = formatter.format(unformatter.unformat(applied->text));
        // Turns the index of the character before the caret into the offset behind it: 3 becomes 4
        // and -1 becomes 0. In an empty text, index 0 stays offset 0. This has to happen before
        // the text is moved into the result.
        const auto caret = static_cast<std::size_t>(utf16Offset(shown, index));
        return {index, std::move(shown), caret};
    }
};

TEST(CursorPositionCalculatorTest, PutsTheCaretWhereTheUserExpectsIt) {
    // Deleting unit 5 of "CH93 0076 2011" leaves "CH93 076 2011", regrouped as "CH93 0762 011".
    // The caret would follow the space, so it steps back behind the "3": index 3, offset 4. Typing
    // "1" at unit 4 goes the other way: the digit opens the second group and takes the caret along
    // to index 5.
    const std::vector<CursorCase> cases = {
        {"typing at the end", "CH93 0076", {9, 0}, "2", 10, "CH93 0076 2", 11},
        {"deleting right after a separator", "CH93 0076 2011", {5, 1}, "", 3, "CH93 0762 011", 4},
        {"deleting the first character", "CH93", {0, 1}, "", -1, "H93", 0},
        {"pasting only spaces into an empty field", "", {0, 0}, "   ", 0, "", 0},
        {"typing in the middle of a group", "CH93 0076", {6, 0}, "5", 6, "CH93 0507 6", 7},
        {"typing before a separator", "CH93 0076", {4, 0}, "1", 5, "CH93 1007 6", 6},
        {"typing lower case at the start", "H93", {0, 0}, "c", 0, "CH93", 1},
        {"pasting in the middle", "CH93 0076", {5, 0}, "ab12", 8, "CH93 AB12 0076", 9},
        {"pasting over a selection", "CH93 0076 2011", {5, 4}, "9999", 8, "CH93 9999 2011", 9},
        {"cutting a selection in the middle", "CH93 0076 2011", {5, 5}, "", 3, "CH93 2011", 4},
        {"deleting inside a group", "CH93 0076 2011", {7, 1}, "", 6, "CH93 0062 011", 7},
        {"deleting the last character", "CH93 0", {5, 1}, "", 3, "CH93", 4},
        {"typing a space is swallowed", "CH93", {4, 0}, " ", 3, "CH93", 4},
        // The marker stands in for the emoji, which formatting would have dropped: one further on.
        {"an emoji typed is dropped", "CH93", {2, 0}, "\xF0\x9F\x98\x80", 2, "CH93", 3},
        {"typing after an accented letter", "\xC3\x84" "BCD", {4, 0}, "E", 5, "\xC3\x84" "BCD E", 6},
    };
    const FormattedField field;
    for (const auto& c : cases) {
        const auto outcome = field.edit(c.previous, c.range, c.replacement);
        EXPECT_EQ(outcome.index, c.expected) << c.what;
        EXPECT_EQ(outcome.shown, c.shown) << c.what;
        EXPECT_EQ(outcome.caret, c.caret) << c.what;
    }
}

TEST(CursorPositionCalculatorTest, WithoutAFormattingChainTheMarkerFallsBackOnTheReplacement) {
    const CursorPositionCalculator calculator;
    const CompositeFormatter none;
    // The marker survives an empty chain: its index is the caret's.
    EXPECT_EQ(calculator.cursorPosition({2, 0}, "x", "abxc", none, nullptr), 2);
    EXPECT_EQ(calculator.cursorPosition({2, 0}, "x", "abxc", none, &none), 2) << "an empty unformatter has no separator";

    // A formatter that loses the marker: the fallbacks by replacement.
    class Erasing final : public InputTypeFormatterProtocol {
    public:
        // The constant output holds no trace of the marker, so the caret can only be derived from
        // the range, the replacement and the output's length.
        std::string format(const std::string&) const override { return "1234"; }
        std::string unformat(const std::string& text) const override { return text; }
        std::string separator() const override { return " "; }
    };
    const CompositeFormatter erasing({std::make_shared<Erasing>()});
    EXPECT_EQ(calculator.cursorPosition({1, 1}, "", "a", erasing, nullptr), -1) << "a deletion";
    // The count of "1234" is one more than its last index, 3, so a returned index need not belong
    // to an existing character.
    EXPECT_EQ(calculator.cursorPosition({1, 0}, "xy", "axyb", erasing, nullptr), 4) << "a paste: the output's count";
    EXPECT_EQ(calculator.cursorPosition({1, 0}, "x", "axb", erasing, nullptr), 1) << "one character: the location";
}

TEST(CursorPositionCalculatorTest, AMarkerAlreadyInTheTextIsTakenForTheCaret) {
    const FormattedField field;
    // U+00AC, the marker sign, already stands at index 0. It is found before the marker that
    // belongs to the typed "I" at the end.
    const auto outcome = field.edit("\xC2\xAC" "BCD EFGH", {9, 0}, "I");
    EXPECT_EQ(outcome.index, 0) << "the first occurrence wins";
}

TEST(CursorPositionCalculatorTest, SeparatorsOfTheUnformattersLastElementAreSkipped) {
    const CursorPositionCalculator calculator;
    const CompositeFormatter dashes({std::make_shared<IbanFormatter>("-")});
    // A hyphen separator is no white space, so it stays through unformatting; the caret that
    // follows one is still put after the character before it.
    EXPECT_EQ(calculator.cursorPosition({5, 1}, "", "CH93-076", dashes, &dashes), 3);
    EXPECT_EQ(calculator.cursorPosition({5, 1}, "", "CH93 076", CompositeFormatter({std::make_shared<IbanFormatter>(" ")}),
                                        nullptr),
              5)
        << "without an unformatter the space itself is marked";
}

TEST(CursorPositionCalculatorTest, HugeAndOddEditsGiveAnIndexInsideTheText) {
    const FormattedField field;
    const std::string pasted(3000, '7');
    const auto outcome = field.edit("CH93", {2, 0}, pasted);
    // "CH", 3000 sevens and "93" make 3004 characters in 751 groups, with 750 spaces between them.
    EXPECT_EQ(outcome.shown.size(), 3004u + 750u);
    EXPECT_GT(outcome.caret, 0u);
    EXPECT_LE(outcome.caret, outcome.shown.size());
    // The last pasted 7 is character 3002, the second of its group, with 750 spaces before it. The
    // caret is therefore at 3752, and no separator falls among the three characters compared.
    EXPECT_EQ(outcome.shown.substr(outcome.caret - 1, 3), "793") << "after the last pasted 7, before the 9";

    const CursorPositionCalculator calculator;
    const CompositeFormatter iban({std::make_shared<IbanFormatter>(" ")});
    EXPECT_EQ(calculator.cursorPosition({99, 0}, "x", "ab", iban, &iban), 1) << "a range past the end: the last character";

    // Control characters kept by the formatting, then a line break and a combining mark typed at
    // the end: the marked text comes out longer than the shown one, yet the caret stays inside.
    const std::string previous = iban.format(std::string("\x01\x00\x07" "9", 4));
    const auto end = static_cast<std::size_t>(utf16Length(previous));
    const std::string typed = "\n\xCC\x8C";
    const auto edited = applyEdit(previous, TextEdit{end, end, typed});
    ASSERT_TRUE(edited);
    const int index = calculator.cursorPosition({end, 0}, typed, edited->text, iban, &iban);
    EXPECT_GE(index, -1);
    // The upper bound is the count, not the last index, because the calculator may return the
    // count itself.
    EXPECT_LE(index, static_cast<int>(characterCount(iban.format(iban.unformat(edited->text)))));
}

} // namespace
} // namespace hvk
