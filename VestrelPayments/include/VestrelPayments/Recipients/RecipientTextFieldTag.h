#pragma once
// The text fields of the recipient form that can take the keyboard focus, by tag; `invalid`
// means that no field has it.
#include <array>
#include <optional>

namespace hvk {

enum class RecipientTextFieldTag : int {
    invalid = 0,
    accountNumberField = 1,
    swiftAccountNumberField = 2,
    swiftBICField = 3,
    referenceField = 4,
    nameField = 5,
    zipCodeField = 6,
    streetField = 7,
    locationField = 8,
};

inline constexpr std::array allRecipientTextFieldTags{
    RecipientTextFieldTag::invalid,       RecipientTextFieldTag::accountNumberField,
    RecipientTextFieldTag::swiftAccountNumberField, RecipientTextFieldTag::swiftBICField,
    RecipientTextFieldTag::referenceField, RecipientTextFieldTag::nameField,
    RecipientTextFieldTag::zipCodeField,  RecipientTextFieldTag::streetField,
    RecipientTextFieldTag::locationField,
};

constexpr int rawValue(RecipientTextFieldTag tag) { return static_cast<int>(tag); }

/// The tag of 0 to 8; none for any other number.
constexpr std::optional<RecipientTextFieldTag> recipientTextFieldTag(int rawValue) {
    if (rawValue < 0 || rawValue > 8)
        return std::nullopt;
    return static_cast<RecipientTextFieldTag>(rawValue);
}

} // namespace hvk
