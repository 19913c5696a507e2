#pragma once
// The kinds of card limit the back-end tells apart; a limit change names one per entry. Matched
// exactly: any other text fails the answer or body that holds it.
#include "json/CodingKeys.h"

#include <array>
#include <string_view>
#include <utility>

namespace hvk {

enum class CardLimitType { global, card, daily, dailyTemporary, monthly, monthlyTemporary, availableToday };

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::CardLimitType> {
    using enum hvk::CardLimitType;
    static constexpr std::array cases{std::pair{global, std::string_view("GLOBAL")},
                                      std::pair{card, std::string_view("CARD_LIMIT")},
                                      std::pair{daily, std::string_view("DAILY")},
                                      std::pair{dailyTemporary, std::string_view("DAILY_TEMPORARY")},
                                      std::pair{monthly, std::string_view("MONTHLY")},
                                      std::pair{monthlyTemporary, std::string_view("MONTHLY_TEMPORARY")},
                                      std::pair{availableToday, std::string_view("AVAILABLE_TODAY")}};
};
