/*
 * Checks how dates become month keys and how items are split into one group per month. Item and
 * item() build the inputs, groupedByMonth() groups and sorts them, and names() reduces the result
 * to nested lists of names that compare directly with literals. Keys depend on the current time
 * zone, so each test holds a TimeZoneScope for its whole body. That scope clears the current zone
 * when it ends and does not bring back an earlier one, so scopes must not be nested.
 */
#include "VestrelCore/Models/DateGroupable.h"

#include "foundation/ISO8601DateFormatter.h"
#include "foundation/TimeZone.h"

#include <gtest/gtest.h>

#include "ModelsTestSupport.h"

#include <list>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::TimeZoneScope;
using fixtures::at;

// A minimal groupable element: the name identifies it in the results, and an empty date puts it in
// the undated group.
struct Item {
    std::string name;
    std::optional<Date> date;
    std::optional<Date> groupingDate() const { return date; }
};

// Leaving out iso gives an undated item. A given iso must parse, because at() takes the value of
// the optional without a fallback.
Item item(const char* name, const char* iso = nullptr) {
    return Item{name, iso ? std::optional<Date>(at(iso)) : std::nullopt};
}

std::vector<std::vector<std::string>> names(const std::vector<std::vector<Item>>& groups) {
    std::vector<std::vector<std::string>> result;
    for (const auto& group : groups) {
        result.emplace_back();
        for (const auto& element : group)
            result.back().push_back(element.name);
    }
    return result;
}

using Groups = std::vector<std::vector<std::string>>;

TEST(DateGroupable, MonthKeyIsTwoDigitMonthAndYearInTheCurrentTimeZone) {
    TimeZoneScope zone("Europe/Zurich");
    EXPECT_EQ(monthKey(at("2024-03-05T12:00:00Z")), "03/24");
    EXPECT_EQ(monthKey(at("2023-11-30T12:00:00Z")), "11/23");
    // 23:30 UTC on the last of March is already April in Zurich.
    EXPECT_EQ(monthKey(at("2024-03-31T23:30:00Z")), "04/24");
}

TEST(DateGroupable, GroupsByMonthAndOrdersByEachGroupsFirstItem) {
    TimeZoneScope zone("UTC");
    struct Case {
        const char* title;
        std::vector<Item> items;
        SortingOrder order;
        Groups expected;
    };
    // Items with the same month number in different years stay apart, as 03/24 and 03/23 do. The
    // sorting order applies between groups only: 5th, 20th, 1st keep their input order even when
    // ascending. Undated items share one group, which comes last in both orders.
    const std::vector<Case> cases = {
        {"empty", {}, SortingOrder::descending, {}},
        {"same month other year",
         {item("a", "2024-03-10T00:00:00Z"), item("b", "2023-03-10T00:00:00Z")},
         SortingOrder::descending,
         {{"a"}, {"b"}}},
        {"input order kept inside a group",
         {item("5th", "2024-03-05T08:00:00Z"), item("20th", "2024-03-20T23:59:00Z"),
          item("1st", "2024-03-01T00:00:00Z")},
         SortingOrder::ascending,
         {{"5th", "20th", "1st"}}},
        {"descending puts May before April",
         {item("apr", "2024-04-10T00:00:00Z"), item("may", "2024-05-02T00:00:00Z"),
          item("apr2", "2024-04-01T00:00:00Z")},
         SortingOrder::descending,
         {{"may"}, {"apr", "apr2"}}},
        {"ascending puts April before May",
         {item("may", "2024-05-02T00:00:00Z"), item("apr", "2024-04-10T00:00:00Z")},
         SortingOrder::ascending,
         {{"apr"}, {"may"}}},
        {"undated last when descending",
         {item("none1"), item("jan", "2024-01-15T00:00:00Z"), item("none2"),
          item("feb", "2024-02-15T00:00:00Z")},
         SortingOrder::descending,
         {{"feb"}, {"jan"}, {"none1", "none2"}}},
        {"undated last when ascending",
         {item("none1"), item("feb", "2024-02-15T00:00:00Z"), item("jan", "2024-01-15T00:00:00Z")},
         SortingOrder::ascending,
         {{"jan"}, {"feb"}, {"none1"}}},
        {"only undated", {item("x"), item("y")}, SortingOrder::ascending, {{"x", "y"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(names(groupedByMonth(c.items, c.order)), c.expected);
    }
}

TEST(DateGroupable, ManyGroupsWithUndatedItemsSortConsistently) {
    TimeZoneScope zone("UTC");
    // Enough groups for the sort to compare the undated group with many others, in both places.
    std::list<Item> items;
    for (int year = 2000; year < 2030; ++year) {
        const std::string iso = std::to_string(year) + "-06-15T00:00:00Z";
        // Each year adds an undated item before its dated one, so the undated group is met first
        // and has to be moved to the end by the sort.
        items.push_back(item("u"));
        items.push_back(Item{std::to_string(year), at(iso.c_str())});
    }
    for (SortingOrder order : {SortingOrder::ascending, SortingOrder::descending}) {
        const auto groups = names(groupedByMonth(items, order));
        // 30 years with one June each, plus the single undated group. Asserted because the loop
        // below indexes up to 29.
        ASSERT_EQ(groups.size(), 31u);
        EXPECT_EQ(groups.back(), std::vector<std::string>(30, "u"));
        for (std::size_t i = 0; i < 30; ++i) {
            // For i = 3 this is 2003 when ascending and 2026 when descending.
            const int year =
                order == SortingOrder::ascending ? 2000 + static_cast<int>(i) : 2029 - static_cast<int>(i);
            EXPECT_EQ(groups[i], std::vector<std::string>{std::to_string(year)});
        }
    }
}

} // namespace
} // namespace hvk
