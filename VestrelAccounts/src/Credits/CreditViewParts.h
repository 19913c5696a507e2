#pragma once
// Pieces the credit screens share: the error row of a credit section and a section header text.
#include "ui/View.h"

#include <cstddef>
#include <optional>
#include <string>

namespace hvk::credit_views {

/// The illustration, `title` and the reason "lm_details_credit_error_reason" of a credit part that
/// could not be loaded.
AnyView errorRow(const std::string& illustration, const std::string& title, const Color& titleColor);

/// The row key of the `index`-th group or line of a section: its place and its positions' ids.
/// The generated ids are new at every answer, and the overview asks again each time it shows: a
/// row keyed by them would be a new row each time, closing the screen it had opened.
template <class Positions> std::string rowKey(std::size_t index, const std::optional<Positions>& positions) {
    std::string key = std::to_string(index);
    if (positions)
        for (const auto& position : *positions)
            key += "|" + position.id.value_or("");
    return key;
}

/// `text` in upper case, secondary, as a header on the list's background.
AnyView upperCaseHeader(const std::string& text);

} // namespace hvk::credit_views
