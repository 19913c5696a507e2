#include "VestrelCore/UI/AmountFormatter.h"

#include "VestrelCore/Extensions/DecimalInput.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"

#include <algorithm>
#include <iterator>

namespace hvk {

namespace {

const Decimal& oneBillion() {
    static const Decimal limit(1'000'000'000);
    return limit;
}

// The UTF-8 texts of the scalars of valid UTF-8 `text`.
std::vector<std::string> amountScalars(std::string_view text) {
    std::vector<std::string> scalars;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        scalars.emplace_back(text.substr(i, length));
        i += length;
    }
    return scalars;
}

bool isDecimalDigitScalar(std::string_view scalar) {
    if (scalar.size() == 1)
        return scalar[0] >= '0' && scalar[0] <= '9';
    return !scalar.empty() && digitsOnly(scalar) == scalar;
}

std::string removingAll(std::string text, std::string_view part) {
    if (part.empty())
        return text;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// Plain decimal text with a full stop and without trailing zeros: 12.5, 1234, 0.05.
std::string spokenNumber(const Decimal& number) {
    std::string text = number.description();
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

bool isAsciiLetterScalar(std::string_view scalar) {
    return scalar.size() == 1 && ((scalar[0] >= 'A' && scalar[0] <= 'Z') || (scalar[0] >= 'a' && scalar[0] <= 'z'));
}

// Drops three letters (a currency code) before or after the rest of `scalars`; three letters
// alone are no amount and stay.
void dropCurrencyCode(std::vector<std::string>& scalars) {
    const auto letters = [&](std::size_t from) {
        return std::all_of(scalars.begin() + static_cast<std::ptrdiff_t>(from),
                           scalars.begin() + static_cast<std::ptrdiff_t>(from + 3), isAsciiLetterScalar);
    };
    if (scalars.size() > 3 && letters(0) && !isAsciiLetterScalar(scalars[3]))
        scalars.erase(scalars.begin(), scalars.begin() + 3);
    const std::size_t n = scalars.size();
    if (n > 3 && letters(n - 3) && !isAsciiLetterScalar(scalars[n - 4]))
        scalars.erase(scalars.end() - 3, scalars.end());
}

// The scalars of valid UTF-8 `text` without the blanks and a currency code around the number.
std::vector<std::string> numberScalars(std::string_view text) {
    auto scalars = amountScalars(text);
    const auto trimBlanks = [&scalars] {
        while (!scalars.empty() && isAmountBlank(scalars.back()))
            scalars.pop_back();
        const auto first = std::find_if_not(scalars.begin(), scalars.end(), [](const std::string& s) { return isAmountBlank(s); });
        scalars.erase(scalars.begin(), first);
    };
    trimBlanks();
    dropCurrencyCode(scalars);
    trimBlanks();
    return scalars;
}

// Whether the grouping of `text` stands only between groups of three digits of its integer
// part: a first group of one to three digits, then groups of exactly three; the last may still
// be typed (`complete` false) unless the decimal separator follows it.
bool holds(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool groupsAtTheirPlaces(const std::vector<std::string>& scalars, std::string_view decimal,
                         std::string_view grouping, bool complete) {
    if (grouping.empty())
        return true;
    std::size_t group = 0;
    bool first = true, grouped = false, inFraction = false;
    for (const auto& scalar : scalars) {
        if (scalar == grouping) {
            if (inFraction || (first ? group == 0 || group > 3 : group != 3))
                return false;
            first = false;
            grouped = true;
            group = 0;
        } else if (scalar == decimal && !inFraction) {
            if (grouped && group != 3)
                return false;
            inFraction = true;
        } else if (!inFraction) {
            ++group;
        }
    }
    return inFraction || !grouped || (complete ? group == 3 : group <= 3);
}

} // namespace

bool isAmountBlank(std::string_view scalar) {
    static constexpr std::string_view blanks[] = {" ", "\t", "\n", "\r", "\u00A0", "\u2007", "\u2009", "\u202F"};
    return std::find(std::begin(blanks), std::end(blanks), scalar) != std::end(blanks);
}

bool isAmountApostrophe(std::string_view scalar) {
    static constexpr std::string_view apostrophes[] = {"'", "\u2019", "\u2018", "\u02BC", "\u00B4", "`"};
    return std::find(std::begin(apostrophes), std::end(apostrophes), scalar) != std::end(apostrophes);
}

bool isAmountGroupingMark(std::string_view scalar) {
    const bool lineBlank = scalar == "\t" || scalar == "\n" || scalar == "\r";
    return (isAmountBlank(scalar) && !lineBlank) || isAmountApostrophe(scalar);
}

AmountCharacterSet::AmountCharacterSet(std::string decimalSeparator, std::string groupingSeparator) {
    for (auto& scalar : amountScalars(decimalSeparator))
        separatorScalars_.push_back(std::move(scalar));
    for (auto& scalar : amountScalars(groupingSeparator))
        separatorScalars_.push_back(std::move(scalar));
}

bool AmountCharacterSet::contains(std::string_view scalar) const {
    return isDecimalDigitScalar(scalar) ||
           std::find(separatorScalars_.begin(), separatorScalars_.end(), scalar) != separatorScalars_.end();
}

AmountFormatter::AmountFormatter(std::optional<Decimal> amount, int fixedDecimalPlaces,
                                 std::optional<int> minimumDecimalPlaces, std::optional<int> maximumDecimalPlaces,
                                 std::optional<Decimal> minValue, std::optional<Decimal> maxValue)
    : fixedDecimalPlaces(this, fixedDecimalPlaces)
    , maximumDecimalPlaces(this, maximumDecimalPlaces.value_or(fixedDecimalPlaces))
    , amount(this, amount)
    , minValue(this, minValue)
    , maxValue(this, maxValue)
    , formatter(decimalNumberFormatter(minimumDecimalPlaces.value_or(fixedDecimalPlaces),
                                       maximumDecimalPlaces.value_or(fixedDecimalPlaces)))
    , hasFixedDecimalPlaces(!minimumDecimalPlaces && !maximumDecimalPlaces) {
    // The decimals follow the property before its own handler runs (the publisher announces
    // a value before it is stored).
    cancellables_.push_back(this->fixedDecimalPlaces.publisher().sink([this](int places) {
        if (hasFixedDecimalPlaces) {
            formatter.minimumFractionDigits = places;
            formatter.maximumFractionDigits = places;
        }
    }));
    if (amount && !amount->isZero()) {
        isAmountSet.set(true);
        applyFormatting(false);
    }
    updateVoiceOverLabel();

    // The property handlers; none runs during construction.
    this->fixedDecimalPlaces.setDidSet([this](const int&) {
        if (hasFixedDecimalPlaces)
            this->maximumDecimalPlaces = this->fixedDecimalPlaces.get();
        applyFormatting(isEditing.get());
    });
    this->maximumDecimalPlaces.setDidSet([this](const int&) { updateVoiceOverLabel(); });
    isEditing.setDidSet([this](const bool&) {
        decimalFromComma_ = false;
        applyFormatting(isEditing.get());
    });
    this->amount.setDidSet([this](const std::optional<Decimal>&) {
        if (!formattingAmount_)
            applyFormatting(isEditing.get());
    });
    this->minValue.setDidSet([this](const std::optional<Decimal>&) { validateAmount(); });
    this->maxValue.setDidSet([this](const std::optional<Decimal>&) { validateAmount(); });
}

std::string AmountFormatter::decimalSeparator() const {
    return hvk::decimalSeparator(formatter);
}

std::string AmountFormatter::groupingSeparator() const {
    if (formatter.groupingSeparator)
        return *formatter.groupingSeparator;
    // What the locale puts between the thousands of 1234567.
    NumberFormatter probe = formatter;
    probe.minimumFractionDigits = 0;
    probe.maximumFractionDigits = 0;
    probe.usesGroupingSeparator = true;
    const std::string text = probe.string(Decimal(1234567));
    const auto one = text.find('1');
    const auto two = text.find('2');
    if (one == std::string::npos || two == std::string::npos || two <= one + 1)
        return ",";
    return text.substr(one + 1, two - one - 1);
}

std::string AmountFormatter::normalizedInput(std::string_view text) const {
    if (!isValidUtf8(text))
        return std::string(text);
    auto scalars = numberScalars(text);
    const std::string decimal = decimalSeparator();
    const std::string grouping = groupingSeparator();
    // Inside the number a blank is the grouping where the region groups with one (1 234,5).
    if (isAmountBlank(grouping))
        std::replace_if(scalars.begin(), scalars.end(), [](const std::string& s) { return isAmountBlank(s); }, grouping);
    else
        std::erase_if(scalars, [](const std::string& s) { return isAmountBlank(s); });
    const bool apostropheGrouping = isAmountApostrophe(grouping);
    const bool commaIsForeign = decimal != "," && grouping != ",";
    const bool decimalFollows = std::find(scalars.begin(), scalars.end(), decimal) != scalars.end();
    std::string out;
    for (const auto& scalar : scalars) {
        if (apostropheGrouping && isAmountApostrophe(scalar))
            out += grouping;
        else if (commaIsForeign && scalar == ",")
            out += decimalFollows ? grouping : decimal;
        else
            out += scalar;
    }
    return out;
}

std::optional<std::string> AmountFormatter::wholeNumberDigits(std::string_view text) const {
    if (!isValidUtf8(text))
        return std::nullopt;
    const std::string grouping = groupingSeparator();
    // Marks that group thousands elsewhere are grouping here too, so they must stand at its places.
    std::string marked;
    for (const auto& scalar : numberScalars(text))
        marked += isAmountGroupingMark(scalar) ? grouping : scalar;
    const auto scalars = amountScalars(normalizedInput(marked));
    std::string digits;
    for (const auto& scalar : scalars) {
        if (isDecimalDigitScalar(scalar))
            digits += scalar;
        else if (scalar != grouping)
            return std::nullopt;
    }
    if (!scalars.empty() && !isDecimalDigitScalar(scalars.front()))
        return std::nullopt;
    if (!groupsAtTheirPlaces(scalars, decimalSeparator(), grouping, true))
        return std::nullopt;
    return digits;
}

Decimal AmountFormatter::decimalValue() const {
    if (isValidUtf8(value.get()) &&
        !groupsAtTheirPlaces(amountScalars(value.get()), decimalSeparator(), groupingSeparator(), true))
        return Decimal();
    std::string text = removingAll(value.get(), groupingSeparator());
    const std::string separator = decimalSeparator();
    if (!separator.empty() && text.size() >= separator.size() &&
        text.compare(text.size() - separator.size(), separator.size(), separator) == 0)
        text.erase(text.size() - separator.size());
    if (text.empty())
        return Decimal();
    // ASCII digits and the separator read exactly; other digit shapes go to the locale's parser.
    std::string plain = text;
    if (!separator.empty())
        for (auto at = plain.find(separator); at != std::string::npos; at = plain.find(separator, at + 1))
            plain.replace(at, separator.size(), ".");
    const bool ascii = std::all_of(plain.begin(), plain.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    if (ascii)
        return Decimal::parse(plain).value_or(Decimal());
    NumberFormatter reader = formatter;
    reader.usesGroupingSeparator = false;
    return reader.number(text).value_or(Decimal());
}

AmountCharacterSet AmountFormatter::allowedCharacters() const {
    return AmountCharacterSet(decimalSeparator(), groupingSeparator());
}

bool AmountFormatter::isOutOfRange() const {
    const Decimal number = decimalValue();
    return (minValue.get() && number < *minValue.get()) || (maxValue.get() && number > *maxValue.get());
}

void AmountFormatter::valueChanged() {
    if (last_.get() == value.get())
        return;
    if (!isEditing.get()) {
        applyFormatting(false);
        return;
    }
    const std::string decimal = decimalSeparator();
    const std::string grouping = groupingSeparator();
    // A comma where the region has none is read as the decimal separator unless one follows it.
    const bool commaMadeDecimal = decimal != "," && grouping != "," && holds(value.get(), ",") &&
                                  !holds(value.get(), decimal);
    // The text as the region writes it: a pasted "CHF 1,234.50" is 1234.50, never nothing.
    if (auto typed = normalizedInput(value.get()); typed != value.get()) {
        value = std::move(typed);
        if (last_.get() == value.get())
            return;
    }
    if (isValid(value.get(), decimal)) {
        decimalFromComma_ = commaMadeDecimal || (decimalFromComma_ && holds(value.get(), decimal));
        commitAmount();
        validateAmount();
        return;
    }
    // Typed key by key, "1,234.50" is read "1.2" at its comma; the third digit after it shows that
    // the comma grouped thousands, and it is read so again instead of the digits being dropped.
    // Only a whole group says so: "12,5" where no decimals are taken is no grouping.
    if (const auto at = value.get().find(decimal);
        (commaMadeDecimal || decimalFromComma_) && !grouping.empty() && at != std::string::npos) {
        std::string regrouped = value.get();
        regrouped.replace(at, decimal.size(), grouping);
        if (isValid(regrouped, decimal) && groupsAtTheirPlaces(amountScalars(regrouped), decimal, grouping, true)) {
            decimalFromComma_ = false;
            value = std::move(regrouped);
            commitAmount();
            validateAmount();
            return;
        }
    }
    value = last_.get();
}

bool AmountFormatter::isValid(const std::string& text, const std::string& separator) const {
    if (!isValidUtf8(text))
        return false;
    const auto allowed = allowedCharacters();
    const auto scalars = amountScalars(text);
    if (!std::all_of(scalars.begin(), scalars.end(), [&](const std::string& s) { return allowed.contains(s); }))
        return false;
    if (!scalars.empty() && !isDecimalDigitScalar(scalars.front()))
        return false;
    // A grouping separator anywhere else would be dropped unseen: "1,5" is not 15.
    if (!groupsAtTheirPlaces(scalars, separator, groupingSeparator(), false))
        return false;

    const auto all = characters(text);
    const auto separators = std::count(all.begin(), all.end(), std::string_view(separator));
    if (maximumDecimalPlaces.get() == 0 && separators != 0)
        return false;
    if (separators >= 2)
        return false;
    if (separators == 1) {
        const auto at = std::find(all.begin(), all.end(), std::string_view(separator));
        return std::distance(at + 1, all.end()) <= maximumDecimalPlaces.get();
    }
    const auto leadingZeros = std::find_if(all.begin(), all.end(), [](std::string_view c) { return c != "0"; }) - all.begin();
    if (leadingZeros > 1)
        return false;
    if (minValue.get() && maxValue.get()) {
        const Decimal number = decimalValue();
        if (number < *minValue.get() || number > *maxValue.get())
            return false;
    }
    return true;
}

void AmountFormatter::applyFormatting(bool editing) {
    if (!amount.get() || amount.get()->isZero())
        return;
    formatter.usesGroupingSeparator = !editing;
    if (!editing) {
        // The committed amount keeps no decimal that the text does not show.
        Decimal shown = *amount.get();
        if (formatter.maximumFractionDigits && shown.scale() > *formatter.maximumFractionDigits)
            shown = shown.rounded(*formatter.maximumFractionDigits, RoundingMode::down);
        // 2.0 equals 2, but shown without decimals it must hold none either.
        if (shown != *amount.get() || shown.scale() != amount.get()->scale()) {
            formattingAmount_ = true;
            amount = shown;
            formattingAmount_ = false;
        }
        const std::string text = formatter.string(shown);
        last_ = text;
        value = text;
    }
    resetIfEmpty();
}

void AmountFormatter::updateVoiceOverLabel() {
    const std::string number = spokenNumber(decimalValue());
    const int places = maximumDecimalPlaces.get();
    const std::string decimals = places == 0   ? L10n::payment_wizard_amount_voice_over_no_decimal_places()
                                 : places == 1 ? L10n::payment_wizard_amount_voice_over_decimal_places_singular()
                                               : L10n::payment_wizard_amount_voice_over_decimal_places_plural(places);
    voiceOverAmountLabel = L10n::generic_amount_voice(number) + " " + decimals;
}

void AmountFormatter::commitAmount() {
    amount = decimalValue();
    last_ = value.get();
    isAmountSet = true;
}

void AmountFormatter::resetIfEmpty() {
    if (value.get().empty())
        isAmountSet = false;
}

void AmountFormatter::validateAmount() {
    const Decimal number = decimalValue();
    if (Decimal() < number && number < oneBillion() && !value.get().empty())
        isInvalidAmount = isOutOfRange();
    else
        isInvalidAmount = true;
}

} // namespace hvk
