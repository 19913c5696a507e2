#pragma once
// The sort choices of the to-authorise lists, sent as the query items "sortingType" and
// "sortOrder". A case is made from its raw text only by an exact, case-sensitive match.
#include "json/CodingKeys.h"

#include <array>
#include <string_view>
#include <utility>

namespace hvk {

enum class PaymentsToApproveSortingType { beneficiaryAddress, executionDate };
enum class PaymentsToApproveSortingOrder { asc, desc };

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::PaymentsToApproveSortingType> {
    static constexpr std::array cases{
        std::pair{hvk::PaymentsToApproveSortingType::beneficiaryAddress,
                  std::string_view("BENEFICIARY_ADDRESS")},
        std::pair{hvk::PaymentsToApproveSortingType::executionDate, std::string_view("EXECUTION_DATE")},
    };
};
template <> struct hvk::json::RawValues<hvk::PaymentsToApproveSortingOrder> {
    static constexpr std::array cases{
        std::pair{hvk::PaymentsToApproveSortingOrder::asc, std::string_view("ASC")},
        std::pair{hvk::PaymentsToApproveSortingOrder::desc, std::string_view("DESC")},
    };
};
