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
#include "VestrelCore/Extensions/NumberReading.h"
#include "foundation/Decimal.h"
#include "foundation/NumberFormatter.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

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
    /// Why the text as typed reads as no amount; the text then stays as typed, `amount` is none
    /// and the amount is invalid.
    Published<std::optional<NumberProblem>> inputProblem{this, std::nullopt};
    /// Spoken description of the amount, rebuilt on every commit.
    Published<std::string> voiceOverAmountLabel{this, ""};
    /// Most decimal digits the text may hold; 0: no limit of the field's own.
    int maxNumberOfDigits = 0;
    /// Most digits before the decimals (leading zeros not counted).
    int maxIntegerDigits = defaultMaxIntegerDigits;
    /// Formats `amount` for display; its locale and separators drive parsing and validation.
    NumberFormatter formatter;
    /// Neither decimal count was given: the decimals follow `fixedDecimalPlaces`.
    const bool hasFixedDecimalPlaces;

    /// The number `value` stands for (see `reading`); 0 when it reads as none.
    virtual Decimal decimalValue() const;
    virtual AmountCharacterSet allowedCharacters() const;
    /// Below `minValue` or above `maxValue`, each limit on its own; a limit itself is in range.
    virtual bool isOutOfRange() const;
    /// The one entry point for edits: call it after every change of `value`. While editing, the
    /// text always stays as typed: it commits the number it reads as, or sets `inputProblem`.
    virtual void valueChanged();
    /// Whether `text` reads as a number and, with both limits set, one within them.
    virtual bool isValid(const std::string& text, const std::string& decimalSeparator) const;
    virtual void applyFormatting(bool isEditing);
    virtual void updateVoiceOverLabel();
    virtual void commitAmount();
    virtual void resetIfEmpty();
    virtual void validateAmount();

    /// What `text` reads as in this field: the number meant, or why there is none (see
    /// `readNumber`; the field's decimals and digit limits).
    NumberReading reading(std::string_view text) const;

    /// The formatter's decimal and grouping separators.
    std::string decimalSeparator() const;
    std::string groupingSeparator() const;

private:
    Published<std::string> last_{this, ""};
    std::vector<AnyCancellable> cancellables_;
    /// While `applyFormatting` cuts the amount to the shown decimals itself.
    bool formattingAmount_ = false;
    /// Reads the text again after the field's decimals changed.
    void rereadValue();
    void keepUnreadText(NumberProblem problem);
};

} // namespace hvk
