#pragma once
// An IBAN as the user types it: without white space, upper-cased, without emoji, in groups of
// four once it has more than four characters. Nothing is checked against the IBAN alphabet or a
// maximum length: the field shows whatever the user typed, only tidied.
#include "VestrelCore/UI/FormatterProtocol.h"

#include <string>
#include <string_view>

namespace hvk {

class IbanFormatter final : public InputTypeFormatterProtocol {
public:
    explicit IbanFormatter(std::string separator)
        : separator_(std::move(separator)) {}

    /// "ch93 0076 2011 6238 5295 7" -> "CH93 0076 2011 6238 5295 7" (with separator " ").
    std::string format(const std::string& text) const override;
    /// Only removes white space and line breaks: a separator that is not white space stays.
    std::string unformat(const std::string& text) const override;
    std::string separator() const override { return separator_; }

private:
    std::string separator_;
};

/// Drops each character whose first scalar has the Emoji property and either lies above U+238C
/// or is followed by further scalars (a keycap, a flag, a modified face). Digits, "#" and "*"
/// typed alone stay.
std::string removingEmoji(std::string_view text);

} // namespace hvk
