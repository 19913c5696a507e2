#pragma once
// A filter-form row with a title and a whole-number amount field. The text stays as typed and is
// read as every number field reads it, taking whole amounts only ("1'000", "1 000", "1,000.00"
// are 1000); a text that reads as none ("12.50", "-5", "1e3") stays under a note that says why
// and sets no amount. The amount follows every edit, the text follows the amount when the row
// appears.
#include "ui/View.h"

#include <cstdint>
#include <functional>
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
    /// Hears whether the text reads as no amount (the screen's action is then off).
    std::function<void(bool)> onUnreadableText = nullptr;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
