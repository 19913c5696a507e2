#pragma once
// `CalculationType`: how the quantity of an order is given. `CalculationItem`: one way offered for
// a security, with whether it is the default or the selected one.
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace hvk {

enum class CalculationType { PERCENT, QUANTITY, AMOUNT };

struct CalculationItem {
    std::optional<bool> isDefault;
    std::optional<bool> isSelected;
    std::optional<CalculationType> unit;

    static constexpr auto codingKeys = json::keys(json::key("isDefault", &CalculationItem::isDefault),
                                                  json::key("isSelected", &CalculationItem::isSelected),
                                                  json::key("unit", &CalculationItem::unit));
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::CalculationType> {
    using enum hvk::CalculationType;
    static constexpr std::array cases{std::pair{PERCENT, std::string_view("PERCENT")},
                                      std::pair{QUANTITY, std::string_view("QUANTITY")},
                                      std::pair{AMOUNT, std::string_view("AMOUNT")}};
};
