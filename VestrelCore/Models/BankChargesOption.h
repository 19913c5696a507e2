#pragma once
// `BankChargesOption`: who bears the bank charges of an international payment; a picker option.
#include "json/CodingKeys.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace hvk {

enum class BankChargesOption { split, take, beneficiary };

/// Every case, in the picker's order.
inline constexpr std::array allBankChargesOptions{BankChargesOption::split, BankChargesOption::take,
                                                  BankChargesOption::beneficiary};

/// The picker text of the option, looked up once per process.
const std::string& localizedTitle(BankChargesOption option);

/// Every case, for the option pickers.
inline constexpr const auto& allCases(std::type_identity<BankChargesOption>) {
    return allBankChargesOptions;
}

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::BankChargesOption> {
    using enum hvk::BankChargesOption;
    static constexpr std::array cases{std::pair{split, std::string_view("SPLIT")},
                                      std::pair{take, std::string_view("TAKE")},
                                      std::pair{beneficiary, std::string_view("BENEFICIARY")}};
};
