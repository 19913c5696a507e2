#pragma once
// The per-edit hook of an IBAN field: letters and digits only (upper-cased), at most 34 of them,
// shown in groups of four; the caret stays after what was typed.
#include "ui/Element.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

inline constexpr std::size_t maxIbanLength = 34;

/// "CH9300762011623852957" -> "CH93 0076 2011 6238 5295 7".
std::string groupedInFours(std::string_view compact);

/// None refuses the edit: a character that is neither a letter nor a digit (spaces are
/// ignored), or more than 34 characters in all.
std::optional<TextEditResult> ibanEdit(const std::string& oldText, const TextEdit& edit);

} // namespace hvk
