#pragma once
// `SortingOrder`: ascending or descending; its raw value is the documents' "sortOrder" query item.
#include "json/CodingKeys.h"

#include <array>
#include <string_view>
#include <utility>

namespace hvk {

enum class SortingOrder { ascending, descending };

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::SortingOrder> {
    static constexpr std::array cases{std::pair{hvk::SortingOrder::ascending, std::string_view("ASC")},
                                      std::pair{hvk::SortingOrder::descending, std::string_view("DESC")}};
};
