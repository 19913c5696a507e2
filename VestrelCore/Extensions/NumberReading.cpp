/*
 * Reads a typed amount into a decimal number or names the one problem that stops it. `readNumber`
 * strips blanks and a currency code, sorts the remaining scalars into digits and marks, decides
 * which mark is the decimal one, checks the grouping and only then applies the limits on digits.
 * The order matters: each stage relies on what the earlier ones have ruled out, and it decides
 * which problem is reported when there are several. `numberProblemMessage` turns the problem into
 * localized text.
 */
#include "VestrelCore/Extensions/NumberReading.h"

#include "VestrelCore/Extensions/DecimalInput.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/Utf8Scalars.h"
#include "VestrelCore/L10n/L10n.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace hvk {

namespace {

bool isAsciiLetter(std::string_view scalar) {
    return scalar.size() == 1 &&
           ((scalar[0] >= 'A' && scalar[0] <= 'Z') || (scalar[0] >= 'a' && scalar[0] <= 'z'));
}

// The ASCII digit of a Unicode decimal digit; none for any other scalar.
std::optional<char> digitOf(std::string_view scalar) {
    if (scalar.size() == 1)
        return scalar[0] >= '0' && scalar[0] <= '9' ? std::optional<char>(scalar[0]) : std::nullopt;
    if (scalar.empty() || digitsOnly(scalar) != scalar)
        return std::nullopt;
    // Another digit shape: the locale's parser knows its value.
    const auto value = decimalNumberFormatter(0).number(std::string(scalar));
    // Only 0 to 9 may pass, as the value is added to '0' below to form a single character.
    if (!value || value->isNegative() || Decimal(9) < *value)
        return std::nullopt;
    return static_cast<char>('0' + std::stoi(value->description()));
}

// Works on whole scalars, so a blank of several bytes such as U+00A0 goes in one piece. Text of
// blanks only ends up empty.
void trimBlanks(std::vector<std::string>& scalars) {
    while (!scalars.empty() && isAmountBlank(scalars.back()))
        scalars.pop_back();
    const auto first = std::find_if_not(scalars.begin(), scalars.end(),
                                        [](const std::string& s) { return isAmountBlank(s); });
    scalars.erase(scalars.begin(), first);
}

// Drops three letters (a currency code) before or after the rest; three letters alone stay.
void dropCurrencyCode(std::vector<std::string>& scalars) {
    // Reads three scalars from `from`; the size tests before each call keep that range inside the
    // vector.
    const auto letters = [&](std::size_t from) {
        return std::all_of(scalars.begin() + static_cast<std::ptrdiff_t>(from),
                           scalars.begin() + static_cast<std::ptrdiff_t>(from + 3),
                           [](const std::string& s) { return isAsciiLetter(s); });
    };
    // "CHF100" becomes "100", but a fourth letter in a row means this is a word and no code, so
    // "CHFX" stays and is refused later.
    if (scalars.size() > 3 && letters(0) && !isAsciiLetter(scalars[3]))
        scalars.erase(scalars.begin(), scalars.begin() + 3);
    // Taken after the first removal, so "CHF5EUR" loses both codes and leaves "5".
    const std::size_t n = scalars.size();
    if (n > 3 && letters(n - 3) && !isAsciiLetter(scalars[n - 4]))
        scalars.erase(scalars.end() - 3, scalars.end());
}

enum class Mark { digit, point, comma, apostrophe, blank };

// `Mark::digit` is also the answer for anything that is no mark, so callers must test for real
// digits first.
Mark markOf(std::string_view scalar) {
    if (scalar == ".")
        return Mark::point;
    if (scalar == ",")
        return Mark::comma;
    if (isAmountApostrophe(scalar))
        return Mark::apostrophe;
    if (isAmountBlank(scalar))
        return Mark::blank;
    return Mark::digit;
}

// `digit` holds the ASCII digit for `Mark::digit` and 0 for the other marks.
struct Item {
    Mark mark;
    char digit;
};

NumberReading problem(NumberProblem what) {
    return NumberReading{std::nullopt, what};
}

} // namespace

bool isAmountBlank(std::string_view scalar) {
    static constexpr std::string_view blanks[] = {" ",      "\t",     "\n",     "\r",
                                                  "\u00A0", "\u2007", "\u2009", "\u202F"};
    return std::find(std::begin(blanks), std::end(blanks), scalar) != std::end(blanks);
}

bool isAmountApostrophe(std::string_view scalar) {
    static constexpr std::string_view apostrophes[] = {"'", "\u2019", "\u2018", "\u02BC", "\u00B4", "`"};
    return std::find(std::begin(apostrophes), std::end(apostrophes), scalar) != std::end(apostrophes);
}

// Tabs and line ends are trimmed at the edges like other blanks, but do not group digits.
bool isAmountGroupingMark(std::string_view scalar) {
    const bool lineBlank = scalar == "\t" || scalar == "\n" || scalar == "\r";
    return (isAmountBlank(scalar) && !lineBlank) || isAmountApostrophe(scalar);
}

NumberReading readNumber(std::string_view text, std::string_view decimalSeparator,
                         std::string_view groupingSeparator, int maxDecimals, int maxDigits,
                         int maxIntegerDigits) {
    if (!isValidUtf8(text))
        return problem(NumberProblem::notDigits);
    auto scalars = utf8::scalarTexts(text);
    trimBlanks(scalars);
    dropCurrencyCode(scalars);
    // Removing the code from "CHF 100" leaves a leading blank, which would otherwise be reported
    // as a misplaced separator.
    trimBlanks(scalars);
    if (scalars.empty())
        return {};

    std::vector<Item> items;
    // The flags are gathered over the whole text and judged afterwards, so the report does not
    // depend on position: a sign comes before foreign characters, and those before an exponent.
    bool sign = false, exponent = false, foreign = false;
    for (const auto& scalar : scalars) {
        if (scalar == "+" || scalar == "-" || scalar == "\u2212") {
            sign = true;
        } else if (scalar == "e" || scalar == "E") {
            exponent = true;
        } else if (const auto digit = digitOf(scalar)) {
            items.push_back({Mark::digit, *digit});
        } else if (const auto mark = markOf(scalar);
                   mark != Mark::digit && scalar != "\t" && scalar != "\n" && scalar != "\r") {
            items.push_back({mark, 0});
        } else {
            foreign = true;
        }
    }
    if (sign)
        return problem(NumberProblem::sign);
    if (foreign)
        return problem(NumberProblem::notDigits);
    if (exponent)
        return problem(NumberProblem::exponent);

    const auto n = static_cast<int>(items.size());
    // There is at least one item here: the scalars were not empty, and each one that added no item
    // set a flag that has already returned.
    if (items.front().mark != Mark::digit)
        return problem(NumberProblem::separator);
    // Two marks in a row are refused, but a single one may end the text: "12." reads as 12.
    for (int i = 1; i < n; ++i)
        if (items[i].mark != Mark::digit && items[i - 1].mark != Mark::digit)
            return problem(NumberProblem::separator);

    // A separator that is no known mark comes out as `Mark::digit` and so matches neither a point
    // nor a comma below.
    const Mark regionDecimal = markOf(decimalSeparator);
    const Mark regionGrouping = markOf(groupingSeparator);
    // -1 stands for a mark that does not occur, so the larger of the two positions is the last
    // mark present.
    int points = 0, commas = 0, lastPoint = -1, lastComma = -1;
    for (int i = 0; i < n; ++i) {
        if (items[i].mark == Mark::point)
            ++points, lastPoint = i;
        else if (items[i].mark == Mark::comma)
            ++commas, lastComma = i;
    }
    const auto digitsAfter = [&](int at) {
        int count = 0;
        for (int i = at + 1; i < n && items[i].mark == Mark::digit; ++i)
            ++count;
        return count;
    };
    const auto digitsBefore = [&](int at) {
        int count = 0;
        for (int i = at - 1; i >= 0 && items[i].mark == Mark::digit; --i)
            ++count;
        return count;
    };
    const auto blankOrApostropheBefore = [&](int at) {
        return std::any_of(items.begin(), items.begin() + at, [](const Item& item) {
            return item.mark == Mark::apostrophe || item.mark == Mark::blank;
        });
    };

    int decimalAt = -1;
    // The decimal mark could also have grouped thousands ("1.000"): its zeros are no zeros to drop.
    bool decimalCouldGroup = false;
    if (points > 0 && commas > 0) {
        // "1.234,50" and "1,234.50": the last mark is the decimal one and stands once.
        decimalAt = std::max(lastPoint, lastComma);
        if ((items[decimalAt].mark == Mark::point ? points : commas) > 1)
            return problem(NumberProblem::separator);
    } else if (points + commas == 1) {
        const int at = std::max(lastPoint, lastComma);
        const Mark mark = items[at].mark;
        // Exactly three digits after one mark, up to three before it: a group of thousands, or decimals.
        const bool couldGroup = digitsAfter(at) == 3 && digitsBefore(at) <= 3;
        // "1.234" is 1.234 where the region's decimal mark is the point, and 1234 where the point
        // groups. "1'234.567" is decimal in any region because the apostrophe already groups, and
        // so is "1234.567" with its four digits in front.
        if (blankOrApostropheBefore(at) || mark == regionDecimal || !couldGroup) {
            decimalAt = at;
            // With a limit of two decimals, "1.000" read as a decimal is then refused instead of
            // quietly becoming 1, since the typist may have meant a thousand.
            decimalCouldGroup = couldGroup && !blankOrApostropheBefore(at);
        } else if (mark != regionGrouping)
            return problem(NumberProblem::separator); // "1,234" where the comma is neither: 1.234 or 1234
    }
    // Otherwise the one kind of mark written several times groups thousands ("1.234.567").

    std::string whole, fraction;
    std::optional<Mark> grouping;
    int group = 0;
    bool grouped = false;
    const int wholeEnd = decimalAt < 0 ? n : decimalAt;
    for (int i = 0; i < wholeEnd; ++i) {
        const Item& item = items[i];
        if (item.mark == Mark::digit) {
            whole += item.digit;
            ++group;
            continue;
        }
        // The first group may have one to three digits and each later one exactly three, all with
        // the same mark: "1'234 567" is refused for its mixed marks.
        if ((grouping && *grouping != item.mark) || (grouped ? group != 3 : group > 3))
            return problem(NumberProblem::separator);
        grouping = item.mark;
        grouped = true;
        group = 0;
    }
    // The last group has no mark after it and is checked here: "12'34" ends with a group of two.
    if (grouped && group != 3)
        return problem(NumberProblem::separator);
    // Without a decimal mark this starts past the end and adds nothing. A mark among the decimals
    // is refused, as grouping applies to the whole part only.
    for (int i = wholeEnd + 1; i < n; ++i) {
        if (items[i].mark != Mark::digit)
            return problem(NumberProblem::separator);
        fraction += items[i].digit;
    }

    // Counted before zeros are dropped, so `maxDigits` limits what was typed, while the whole-part
    // limit ignores leading zeros: "007.50" has five digits in all but one whole digit.
    const auto allDigits = static_cast<int>(whole.size() + fraction.size());
    // Zeros beyond the field's decimals change no number.
    while (!decimalCouldGroup && static_cast<int>(fraction.size()) > std::max(maxDecimals, 0) &&
           fraction.back() == '0')
        fraction.pop_back();
    if (static_cast<int>(fraction.size()) > std::max(maxDecimals, 0))
        return problem(maxDecimals <= 0 ? NumberProblem::wholeOnly : NumberProblem::tooManyDecimals);
    const auto significant = whole.find_first_not_of('0');
    const auto wholeDigits =
        significant == std::string::npos ? 0 : static_cast<int>(whole.size() - significant);
    // A `maxDigits` of 0 or less switches that limit off; `maxIntegerDigits` applies in every
    // case.
    if ((maxDigits > 0 && allDigits > maxDigits) || wholeDigits > maxIntegerDigits)
        return problem(NumberProblem::tooManyDigits);
    // `whole` has at least one digit because the first item is one, so the parser is not handed a
    // bare ".5".
    auto number = Decimal::parse(fraction.empty() ? whole : whole + "." + fraction);
    if (!number)
        return problem(NumberProblem::tooManyDigits);
    return NumberReading{std::move(number), std::nullopt};
}

// `maxDecimals` matters only for `tooManyDecimals`, where 1 has a singular wording. `belowMinimum`
// does not come from `readNumber`; it is for callers with a lower bound of their own.
std::string numberProblemMessage(NumberProblem problem, int maxDecimals) {
    switch (problem) {
    case NumberProblem::notDigits:
        return L10n::generic_amount_input_digits_only();
    case NumberProblem::sign:
        return L10n::generic_amount_input_sign();
    case NumberProblem::exponent:
        return L10n::generic_amount_input_exponent();
    case NumberProblem::separator:
        return L10n::generic_amount_input_separator();
    case NumberProblem::tooManyDecimals:
        return maxDecimals == 1 ? L10n::generic_amount_input_one_decimal()
                                : L10n::generic_amount_input_decimals(maxDecimals);
    case NumberProblem::wholeOnly:
        return L10n::generic_amount_input_whole_only();
    case NumberProblem::tooManyDigits:
        return L10n::generic_amount_input_too_long();
    case NumberProblem::belowMinimum:
        return L10n::generic_amount_input_at_least_one();
    }
    // Reached only for a value outside the enumerators, as each case above returns.
    return L10n::generic_amount_input_digits_only();
}

} // namespace hvk
