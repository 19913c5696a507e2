#pragma once
// How the back-end processed a change of master data. Any other text (also in lower case) fails
// the answer.
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace hvk {

enum class ProcessingState { processed, mail };

template <> struct json::RawValues<ProcessingState> {
    static constexpr std::array cases{std::pair{ProcessingState::processed, std::string_view("PROCESSED")},
                                      std::pair{ProcessingState::mail, std::string_view("MAIL")}};
};

/// The case of exactly that raw value; none for any other text.
inline std::optional<ProcessingState> processingState(std::string_view rawValue) {
    return json::enumFromRawValue<ProcessingState>(rawValue);
}

} // namespace hvk
