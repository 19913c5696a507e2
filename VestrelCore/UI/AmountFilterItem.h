#pragma once
// A filter-form row with a title and a whole-number amount field. A whole number written as the
// region writes it ("1'000", "1 000") becomes its digits; a text that would read as another
// number ("1'000,50", "1.000" where the point is the decimal mark) stays as written under a note
// and sets no amount. The amount follows the text when the field loses the focus, the text
// follows the amount when the row appears.
#include "ui/View.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

struct AmountFilterItem {
    /// None: no filter.
    Binding<std::optional<std::int64_t>> amount;
    // The text of the field is view state, empty at first.
    /// Shown as given (not looked up).
    std::string title;
    /// Kept with the row; not shown.
    std::optional<std::string> currency = std::nullopt;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
