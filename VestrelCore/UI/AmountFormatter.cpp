/*
 * Keeps an amount field's text, its committed decimal and its validity flags in step. While
 * editing, `valueChanged` goes from text to amount: it commits the number read or records why
 * there is none. Outside editing, `applyFormatting` goes the other way and writes the text from
 * the amount. Property handlers start the same steps when a caller sets the focus, the decimals,
 * the amount or a limit. `last_` holds the text already dealt with, and `formattingAmount_` keeps
 * the formatter's own writes to `amount` from starting another formatting.
 */
#include "VestrelCore/UI/AmountFormatter.h"

#include "VestrelCore/Extensions/DecimalInput.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/Utf8Scalars.h"
#include "VestrelCore/L10n/L10n.h"

#include <algorithm>
#include <iterator>

namespace hvk {

namespace {

const Decimal& oneBillion() {
    static const Decimal limit(1'000'000'000);
    return limit;
}

// A longer scalar is a digit when `digitsOnly` leaves it unchanged; the empty text would pass that
// test too, so it is ruled out first.
bool isDecimalDigitScalar(std::string_view scalar) {
    if (scalar.size() == 1)
        return scalar[0] >= '0' && scalar[0] <= '9';
    return !scalar.empty() && digitsOnly(scalar) == scalar;
}

// Plain decimal text with a full stop and without trailing zeros: 12.5, 1234, 0.05.
std::string spokenNumber(const Decimal& number) {
    std::string text = number.description();
    // Without this test the zeros of a whole number would go as well and 1200 would be spoken as
    // 12. With it, 12.50 becomes 12.5 and 3.00 becomes 3.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

} // namespace

AmountCharacterSet::AmountCharacterSet(std::string decimalSeparator, std::string groupingSeparator) {
    for (auto& scalar : utf8::scalarTexts(decimalSeparator))
        separatorScalars_.push_back(std::move(scalar));
    for (auto& scalar : utf8::scalarTexts(groupingSeparator))
        separatorScalars_.push_back(std::move(scalar));
}

bool AmountCharacterSet::contains(std::string_view scalar) const {
    return isDecimalDigitScalar(scalar) ||
           std::find(separatorScalars_.begin(), separatorScalars_.end(), scalar) != separatorScalars_.end();
}

// `fixedDecimalPlaces` stands in for each count not given. With 2 fixed places and only a minimum
// of 0, the formatter shows 0 to 2 decimals, and later changes of `fixedDecimalPlaces` no longer
// reach it.
AmountFormatter::AmountFormatter(std::optional<Decimal> amount, int fixedDecimalPlaces,
                                 std::optional<int> minimumDecimalPlaces,
                                 std::optional<int> maximumDecimalPlaces, std::optional<Decimal> minValue,
                                 std::optional<Decimal> maxValue)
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
    // A starting amount of zero is treated like none: the text stays empty and `isAmountSet`
    // false. The virtual calls made during construction run this class's versions, even when a
    // derived object is being built.
    if (amount && !amount->isZero()) {
        isAmountSet.set(true);
        applyFormatting(false);
    }
    updateVoiceOverLabel();

    // The property handlers; none runs during construction.
    this->fixedDecimalPlaces.setDidSet([this](const int&) {
        if (hasFixedDecimalPlaces) {
            // Must come before the text is read again, because `reading` takes its decimal limit
            // from `maximumDecimalPlaces`.
            this->maximumDecimalPlaces = this->fixedDecimalPlaces.get();
            // Other decimals may read the text as typed otherwise ("12.5" where none are taken):
            // it is read again, never cut.
            rereadValue();
        }
        applyFormatting(isEditing.get());
    });
    this->maximumDecimalPlaces.setDidSet([this](const int&) { updateVoiceOverLabel(); });
    isEditing.setDidSet([this](const bool&) { applyFormatting(isEditing.get()); });
    this->amount.setDidSet([this](const std::optional<Decimal>&) {
        // While editing, this only switches grouping off and leaves the text alone, so a commit on
        // each key does not disturb the typing.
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
    // "1,234,567" has its 1 at 0 and its 2 at 2, which leaves the comma between them. The comma is
    // also the fallback when nothing separates the two digits, as in "12,34,567", or when the
    // locale writes other digits.
    if (one == std::string::npos || two == std::string::npos || two <= one + 1)
        return ",";
    return text.substr(one + 1, two - one - 1);
}

NumberReading AmountFormatter::reading(std::string_view text) const {
    return readNumber(text, decimalSeparator(), groupingSeparator(), maximumDecimalPlaces.get(),
                      maxNumberOfDigits, maxIntegerDigits);
}

Decimal AmountFormatter::decimalValue() const {
    return reading(value.get()).number.value_or(Decimal());
}

AmountCharacterSet AmountFormatter::allowedCharacters() const {
    return AmountCharacterSet(decimalSeparator(), groupingSeparator());
}

bool AmountFormatter::isOutOfRange() const {
    const Decimal number = decimalValue();
    return (minValue.get() && number < *minValue.get()) || (maxValue.get() && number > *maxValue.get());
}

void AmountFormatter::valueChanged() {
    // Stops a repeated call for a text already committed, rejected or written by the formatter
    // itself.
    if (last_.get() == value.get())
        return;
    if (!isEditing.get()) {
        // Replaces the changed text with the formatted amount; with no amount, or zero, the text
        // stays as it is.
        applyFormatting(false);
        return;
    }
    // The text stays as typed: a key that makes it no amount says why instead of being dropped,
    // so the keys after it never change the size of the number.
    if (const auto problem = reading(value.get()).problem) {
        keepUnreadText(*problem);
        return;
    }
    commitAmount();
    validateAmount();
}

// Drops the amount committed earlier, so that 12 growing into "12.5" where no decimals are taken
// does not leave 12 behind. `isAmountSet` stays true because the field does hold something.
void AmountFormatter::keepUnreadText(NumberProblem problem) {
    last_ = value.get();
    inputProblem = problem;
    if (amount.get()) {
        formattingAmount_ = true;
        amount = std::nullopt;
        formattingAmount_ = false;
    }
    isAmountSet = true;
    isInvalidAmount = true;
    updateVoiceOverLabel();
}

void AmountFormatter::rereadValue() {
    if (value.get().empty())
        return;
    if (const auto problem = reading(value.get()).problem) {
        keepUnreadText(*problem);
        return;
    }
    if (!inputProblem.get() && !isEditing.get())
        return; // the formatted amount is re-formatted with the new decimals
    // Reached, for example, when "12.5" was refused with no decimals and the places then rise to
    // 2: the problem is cleared and 12.5 committed.
    inputProblem = std::nullopt;
    commitAmount();
    validateAmount();
}

// The limits count here only as a pair: with just a minimum of 10, "5" is valid, though
// `isOutOfRange` reports it. The second argument is ignored; the separators come from the
// formatter.
bool AmountFormatter::isValid(const std::string& text, const std::string&) const {
    const auto read = reading(text);
    if (read.problem)
        return false;
    if (minValue.get() && maxValue.get()) {
        const Decimal number = read.number.value_or(Decimal());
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
        // Rounds down so that the text never shows more than was entered: 12.999 with two decimals
        // becomes 12.99, not 13.00.
        if (formatter.maximumFractionDigits && shown.scale() > *formatter.maximumFractionDigits)
            shown = shown.rounded(*formatter.maximumFractionDigits, RoundingMode::down);
        // 2.0 equals 2, but shown without decimals it must hold none either.
        if (shown != *amount.get() || shown.scale() != amount.get()->scale()) {
            formattingAmount_ = true;
            amount = shown;
            formattingAmount_ = false;
        }
        const std::string text = formatter.string(shown);
        if (inputProblem.get())
            inputProblem = std::nullopt;
        // `last_` is set before `value`, so an observer that answers the new text with
        // `valueChanged` finds both equal and nothing is read back.
        last_ = text;
        value = text;
    }
    resetIfEmpty();
}

// Speaks the number read from the text, not `amount`, so it has to run after the text is in place.
void AmountFormatter::updateVoiceOverLabel() {
    const std::string number = spokenNumber(decimalValue());
    const int places = maximumDecimalPlaces.get();
    const std::string decimals = places == 0 ? L10n::payment_wizard_amount_voice_over_no_decimal_places()
                                 : places == 1
                                     ? L10n::payment_wizard_amount_voice_over_decimal_places_singular()
                                     : L10n::payment_wizard_amount_voice_over_decimal_places_plural(places);
    voiceOverAmountLabel = L10n::generic_amount_voice(number) + " " + decimals;
}

void AmountFormatter::commitAmount() {
    if (inputProblem.get())
        inputProblem = std::nullopt;
    amount = decimalValue();
    // Read after `amount` is set: outside editing, the amount's handler may just have replaced the
    // text with the formatted one.
    last_ = value.get();
    isAmountSet = true;
    // The label speaks the amount committed, not the one the field was made with.
    updateVoiceOverLabel();
}

void AmountFormatter::resetIfEmpty() {
    if (value.get().empty())
        isAmountSet = false;
}

void AmountFormatter::validateAmount() {
    const Decimal number = decimalValue();
    // Both bounds are strict: 0 and 1,000,000,000 are invalid whatever the limits, while
    // 999,999,999.99 goes on to the limit check.
    if (!inputProblem.get() && Decimal() < number && number < oneBillion() && !value.get().empty())
        isInvalidAmount = isOutOfRange();
    else
        isInvalidAmount = true;
}

} // namespace hvk
