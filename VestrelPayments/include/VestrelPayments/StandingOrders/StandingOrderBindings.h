#pragma once
// The two-way bindings of the standing-order sections and the wizard to the standing-order
// state: a write goes through the property, so its observer asks for the future dates again.
// Also the two bindings with rules of their own: the number of executions typed as text and the
// day of month that the user picks.
#include "VestrelPayments/StandingOrders/StandingOrdersViewModel.h"
#include "ui/Binding.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

template <class T>
Binding<T> bindStandingOrder(const std::shared_ptr<StandingOrdersViewModel>& model,
                             Published<T> StandingOrdersViewModel::*member) {
    return Binding<T>([model, member] { return ((*model).*member).get(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

namespace standing_order_text {
/// The text as a whole read as a signed 64-bit integer: an optional sign, then digits only.
std::optional<std::int64_t> integer(const std::string& text);
/// The first `count` characters (whole UTF-8 characters).
std::string head(const std::string& text, int count);
} // namespace standing_order_text

/// The number-of-executions field: while editing, or while the text reads as no count, the text
/// as typed; else the count. A typed zero is refused; an empty text counts as 1; any other text
/// is read as every number field reads it, whole and with at most `maxCount` digits, or it stays
/// under `numberOfExecutionsProblem` and the count stays as it was.
struct NumberOfExecutionsText {
    std::shared_ptr<StandingOrdersViewModel> model;
    int maxCount = 3;

    std::string read(bool isEditing, const std::string& inputText) const;
    /// Updates `inputText` and the count from the new text.
    void write(std::string& inputText, const std::string& newText) const;
};

/// The day-of-month wheel: once the user picks a day, it no longer follows the first execution.
Binding<DayOfMonth> dayOfMonthBinding(const std::shared_ptr<StandingOrdersViewModel>& model);

} // namespace hvk
