#pragma once
// `OrderKind`: whether a stock-exchange order buys or sells.
#include "json/CodingKeys.h"

#include <array>
#include <string_view>
#include <utility>

namespace hvk {

enum class OrderKind { buy, sell };

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::OrderKind> {
    static constexpr std::array cases{std::pair{hvk::OrderKind::buy, std::string_view("BUY")},
                                      std::pair{hvk::OrderKind::sell, std::string_view("SELL")}};
};
