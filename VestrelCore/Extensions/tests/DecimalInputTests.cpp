/*
 * Exercises the helpers behind a decimal text field: which typed texts are accepted, how the
 * formatter cuts and groups digits, and how the text binding from decimalText ties together a
 * Decimal value, a focus flag and the raw typed text. Tests either write through that binding and
 * read back the raw text and the value, or set the value, focus and raw text directly and read the
 * displayed text. Separators and grouping come from the current locale, which is shared state, so
 * each test that formats or types sets a ScopedLocale before it makes its formatter or field.
 */
#include "VestrelCore/Extensions/DecimalInput.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// Dereferences the parse result unchecked, so pass only text that parses. The literals use "."
// even in the German test.
Decimal d(const char* text) {
    return *Decimal::parse(text);
}

// The destructor clears the override instead of restoring an earlier one, so when an inner guard
// ends, the locale of an outer guard does not come back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* identifier) { Locale::setCurrent(Locale(identifier)); }
    ~ScopedLocale() { Locale::setCurrent(std::nullopt); }
};

TEST(DecimalInput, ValidityOfTypedText) {
    struct Case {
        std::string text;
        std::string separator;
        int maxFractionDigits;
        bool valid;
    };
    // A trailing separator has to pass, because "12." is a step on the way to "12.3"; with 0
    // fraction digits it leads nowhere and is refused. A separator also needs a digit before it,
    // so ".5" fails.
    const std::vector<Case> cases = {
        {"", ".", 2, true},
        {"12", ".", 2, true},
        {"12.3", ".", 2, true},
        {"12.34", ".", 2, true},
        {"12.345", ".", 2, false},
        {"1.2.3", ".", 2, false},
        {".5", ".", 2, false},
        {"12.", ".", 2, true},
        {"-1", ".", 2, false},
        {" 1", ".", 2, false},
        {"12", ".", 0, true},
        {"12.", ".", 0, false},
        {"12,5", ",", 1, true},
        {"12,55", ",", 1, false},
        // A separator of two characters never counts, so the text passes as it is.
        {"1ab2ab3", "ab", 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidDecimalInput(c.text, c.separator, c.maxFractionDigits), c.valid)
            << "'" << c.text << "' sep '" << c.separator << "' max " << c.maxFractionDigits;
}

TEST(DecimalInput, FormatterCutsTowardZero) {
    ScopedLocale locale("en_US");
    const auto two = decimalNumberFormatter(2);
    EXPECT_EQ(two.string(d("1.239")), "1.23");
    EXPECT_EQ(two.string(d("1")), "1.00");
    EXPECT_EQ(two.string(d("-1.239")), "-1.23");
    EXPECT_EQ(two.string(d("1234.5")), "1,234.50");
    const auto range = decimalNumberFormatter(0, 3);
    EXPECT_EQ(range.string(d("2.5")), "2.5");
    EXPECT_EQ(range.string(d("2.99999")), "2.999");
    EXPECT_EQ(decimalSeparator(two), ".");
    // Replaces the locale while the en_US guard is still alive. All the guards end with the test,
    // so the order in which they clear the locale does not matter here.
    ScopedLocale german("de_CH");
    EXPECT_EQ(decimalSeparator(decimalNumberFormatter(2)), ".");
    ScopedLocale french("fr_FR");
    EXPECT_EQ(decimalSeparator(decimalNumberFormatter(2)), ",");
}

// The bindings are built in declaration order and before the constructor body, so text can be made
// from the other three. A field starts in focus, with nothing typed.
struct Field {
    Binding<Decimal> value = Binding<Decimal>::variable(Decimal());
    Binding<bool> isEditing = Binding<bool>::variable(true);
    Binding<std::string> raw = Binding<std::string>::variable("");
    Binding<std::string> text;
    explicit Field(int fractionDigits) { text = decimalText(value, isEditing, fractionDigits, raw); }
};

TEST(DecimalInput, TypingAcceptsAndRefusesEdits) {
    ScopedLocale locale("en_US");
    Field field(2);
    struct Step {
        std::string typed;
        std::string kept;
        const char* value;
    };
    // All steps run on one field, so a refused edit shows up as the result of the step before:
    // "12.345" leaves "12.34" in both the raw text and the value. Clearing the text is accepted
    // and sets the value to zero.
    const std::vector<Step> steps = {
        {"12.34", "12.34", "12.34"},  {"12.345", "12.34", "12.34"}, // a third fraction digit is refused
        {"12.3.4", "12.34", "12.34"}, {".5", "12.34", "12.34"},
        {"12a3", "123", "123"}, // letters go before the check
        {"1 2", "12", "12"},          {"", "", "0"},
    };
    for (const auto& step : steps) {
        field.text.set(step.typed);
        EXPECT_EQ(field.raw.get(), step.kept) << step.typed;
        EXPECT_EQ(field.value.get(), d(step.value)) << step.typed;
        EXPECT_EQ(field.text.get(), step.kept) << step.typed;
    }
}

TEST(DecimalInput, NoFractionDigitsRefusesAnySeparator) {
    ScopedLocale locale("en_US");
    Field field(0);
    // Accepted first, so that the refusal of "15." has an earlier text and value to keep.
    field.text.set("15");
    field.text.set("15.");
    EXPECT_EQ(field.raw.get(), "15");
    EXPECT_EQ(field.value.get(), d("15"));
}

TEST(DecimalInput, ReadingDependsOnFocus) {
    ScopedLocale locale("en_US");
    Field field(2);
    field.value.set(d("1234.5"));
    // Out of focus, the value is formatted with grouping and both fraction digits.
    field.isEditing.set(false);
    EXPECT_EQ(field.text.get(), "1,234.50");
    field.isEditing.set(true);
    EXPECT_EQ(field.text.get(), "1234.50"); // in focus with no typed text: ungrouped
    field.raw.set("1234.5");
    EXPECT_EQ(field.text.get(), "1234.5"); // as typed

    // With a zero value, nothing typed and no focus, the field reads as blank, not as "0.00".
    field.value.set(Decimal());
    field.isEditing.set(false);
    field.raw.set("");
    EXPECT_EQ(field.text.get(), "");
    field.raw.set("0.0");
    EXPECT_EQ(field.text.get(), "0.0"); // a typed zero stays as typed
}

TEST(DecimalInput, CommaLocaleUsesItsSeparator) {
    ScopedLocale locale("de_DE");
    Field field(2);
    field.text.set("12,5");
    EXPECT_EQ(field.raw.get(), "12,5");
    EXPECT_EQ(field.value.get(), d("12.5"));
    // The text becomes "125", a hundred and twenty-five, because the letters and foreign
    // separators go before the number is read.
    field.text.set("12.5"); // "." is not this locale's separator: removed
    EXPECT_EQ(field.raw.get(), "125");
    field.isEditing.set(false);
    // The raw text still holds "125" at this point, so the reading below shows that out of focus a
    // nonzero value wins over typed text.
    field.value.set(d("1234.5"));
    EXPECT_EQ(field.text.get(), "1.234,50");
}

} // namespace
} // namespace hvk
