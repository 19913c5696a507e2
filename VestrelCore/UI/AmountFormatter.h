#pragma once
// The state behind an amount input: the text of the field, the acceptance test of every edit,
// the committed decimal amount, the re-formatting with grouping and fixed decimals when editing
// ends, the flags for a missing or out-of-range amount and the spoken description.
//
//     auto formatter = std::make_shared<AmountFormatter>(std::nullopt, 2);
//     formatter->isEditing = true;
//     formatter->value = "12.5";
//     formatter->valueChanged(); // amount 12.5, isAmountSet, isInvalidAmount false
//
// Everything is exact decimal arithmetic; the amount never passes through binary floating point.
#include "foundation/Decimal.h"
#include "foundation/NumberFormatter.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

/// A blank that people type or paste between the digits of an amount (space, tab, line break,
/// the no-break and thin spaces).
bool isAmountBlank(std::string_view scalar);
/// An apostrophe that groups thousands in an amount as typed ("1'000", "1’000").
bool isAmountApostrophe(std::string_view scalar);
/// A blank within a line or an apostrophe: what some region groups thousands with.
bool isAmountGroupingMark(std::string_view scalar);

/// The characters an amount text may hold: every Unicode decimal digit and the characters of the
/// formatter's decimal and grouping separators.
class AmountCharacterSet {
public:
    AmountCharacterSet(std::string decimalSeparator, std::string groupingSeparator);
    /// `scalar` is the UTF-8 text of one Unicode scalar.
    bool contains(std::string_view scalar) const;

private:
    std::vector<std::string> separatorScalars_;
};

class AmountFormatter : public ObservableObject {
public:
    AmountFormatter(std::optional<Decimal> amount, int fixedDecimalPlaces,
                    std::optional<int> minimumDecimalPlaces = std::nullopt,
                    std::optional<int> maximumDecimalPlaces = std::nullopt,
                    std::optional<Decimal> minValue = std::nullopt, std::optional<Decimal> maxValue = std::nullopt);
    ~AmountFormatter() override = default;

    /// The text shown in and typed into the field.
    Published<std::string> value{this, ""};
    /// The field has the input focus; setting it re-formats (or stops grouping).
    Published<bool> isEditing{this, false};
    /// Decimals chosen by the caller; they drive the formatter unless explicit counts were given.
    Published<int> fixedDecimalPlaces;
    /// Most fraction digits accepted while typing; setting it rebuilds the spoken label.
    Published<int> maximumDecimalPlaces;
    Published<bool> isAmountSet{this, false};
    /// The last accepted text.
    const Published<std::string>& last() const noexcept { return last_; }
    /// Missing, not positive, one billion or more, or outside the limits.
    Published<bool> isInvalidAmount{this, false};
    /// The committed amount. Once editing ends it never holds more decimals than the text shows.
    Published<std::optional<Decimal>> amount;
    Published<std::optional<Decimal>> minValue;
    Published<std::optional<Decimal>> maxValue;
    Published<std::string> voiceOverAmountLabel{this, ""};
    /// Formats `amount` for display; its locale and separators drive parsing and validation.
    NumberFormatter formatter;
    /// Neither decimal count was given: the decimals follow `fixedDecimalPlaces`.
    const bool hasFixedDecimalPlaces;

    /// The number `value` stands for (grouping ignored, a trailing separator ignored); 0 when
    /// nothing can be read, also while a group of thousands is incomplete ("1,5" is no 15).
    virtual Decimal decimalValue() const;
    virtual AmountCharacterSet allowedCharacters() const;
    /// Below `minValue` or above `maxValue`, each limit on its own; a limit itself is in range.
    virtual bool isOutOfRange() const;
    /// The one entry point for edits: call it after every change of `value`.
    virtual void valueChanged();
    /// The acceptance test of an edited text. Grouping separators only stand between whole
    /// groups of three digits of the integer part (the last one may still be typed).
    virtual bool isValid(const std::string& text, const std::string& decimalSeparator) const;
    virtual void applyFormatting(bool isEditing);
    virtual void updateVoiceOverLabel();
    virtual void commitAmount();
    virtual void resetIfEmpty();
    virtual void validateAmount();

    /// An edited text as the region writes amounts: blanks and a currency code around the number
    /// go; where the grouping separator is an apostrophe, every apostrophe stands for it; where
    /// the comma is none of the region's separators, it is the decimal separator, or grouping
    /// when the decimal separator follows. `valueChanged` reads every edit this way.
    std::string normalizedInput(std::string_view text) const;
    /// The decimal digits of `text` when it is a whole number as the region writes it, so that
    /// the digits are the number written: grouping (also blanks and apostrophes) only between
    /// complete groups of three, blanks and a currency code around it. None for a decimal part,
    /// a sign, a letter or grouping elsewhere ("1'000,50", "1.000" here, "-5", "1,5" where a
    /// comma groups); an empty text gives empty digits.
    std::optional<std::string> wholeNumberDigits(std::string_view text) const;

    /// The formatter's decimal and grouping separators.
    std::string decimalSeparator() const;
    std::string groupingSeparator() const;

private:
    Published<std::string> last_{this, ""};
    std::vector<AnyCancellable> cancellables_;
    /// While `applyFormatting` cuts the amount to the shown decimals itself.
    bool formattingAmount_ = false;
    /// The text's decimal separator was typed as a comma, which may yet turn out to group thousands.
    bool decimalFromComma_ = false;
};

} // namespace hvk
