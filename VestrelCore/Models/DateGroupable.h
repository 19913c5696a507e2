#pragma once
// `DateGroupable`: items with an optional date that lists show in sections by calendar month.
// `groupedByMonth` partitions a sequence by month ("MM/yy") and orders the groups by the date of
// each group's first item; the group of undated items always comes last.
#include "VestrelCore/Models/SortingOrder.h"
#include "foundation/Date.h"

#include <algorithm>
#include <concepts>
#include <map>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

namespace hvk {

template <class T>
concept DateGroupable = requires(const T& item) {
    { item.groupingDate() } -> std::convertible_to<std::optional<Date>>;
};

/// The month key of a date: "MM/yy" in the default locale and time zone.
std::string monthKey(Date date);

template <std::ranges::input_range R>
requires DateGroupable<std::ranges::range_value_t<R>> std::vector<std::vector<std::ranges::range_value_t<R>>>
groupedByMonth(R&& items, SortingOrder sortingOrder) {
    using Item = std::ranges::range_value_t<R>;
    std::vector<std::vector<Item>> groups;
    std::map<std::string, std::size_t> groupOfKey;
    std::optional<std::size_t> undatedGroup;
    for (auto&& item : items) {
        const std::optional<Date> date = item.groupingDate();
        std::size_t index = groups.size();
        if (!date) {
            if (!undatedGroup)
                undatedGroup = groups.size();
            index = *undatedGroup;
        } else if (auto [found, inserted] = groupOfKey.try_emplace(monthKey(*date), groups.size());
                   !inserted) {
            index = found->second;
        }
        if (index == groups.size())
            groups.emplace_back();
        groups[index].push_back(item);
    }
    // Undated last in either order; dated groups have distinct months, so their first dates
    // differ and the order is strict.
    const auto before = [sortingOrder](const std::vector<Item>& a, const std::vector<Item>& b) {
        const std::optional<Date> dateA = a.front().groupingDate();
        const std::optional<Date> dateB = b.front().groupingDate();
        if (!dateA || !dateB)
            return dateA.has_value() && !dateB.has_value();
        return sortingOrder == SortingOrder::ascending ? *dateA < *dateB : *dateA > *dateB;
    };
    std::stable_sort(groups.begin(), groups.end(), before);
    return groups;
}

} // namespace hvk
