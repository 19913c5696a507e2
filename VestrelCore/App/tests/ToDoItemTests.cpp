// To-do items: ranks, identity, equality and the two conversions through search results.
#include "VestrelCore/App/ToDoItem.h"

#include <gtest/gtest.h>

#include <functional>

namespace hvk {
namespace {

using Rank = ToDoItem::Rank;

// The parse result is dereferenced unchecked, so the text passed in has to be a valid route.
URL todoRoute(const char* text) {
    return *URL::parse(text);
}

// Each call builds a fresh item, so a test can alter its copy freely. The count starts absent
// while the description is present, which lets the conversion tests see what becomes of each.
ToDoItem sampleItem() {
    return ToDoItem{.icon = "bill",
                    .title = "3 open bills",
                    .description = "Due this week",
                    .rank = Rank::veryHigh,
                    .timestamp = 1000,
                    .action = todoRoute("//ebill/pending"),
                    .numUpdates = std::nullopt,
                    .flagged = true,
                    .provider = "EBill",
                    .dismissible = true};
}

// Raw values 0 to 3 map to ranks; 4 and -1 sit just outside either end and must give nothing
// instead of being clamped.
TEST(ToDoItemRank, RawValuesAndOrder) {
    const std::pair<std::int64_t, std::optional<Rank>> cases[] = {{0, Rank::low},    {1, Rank::normal},
                                                                  {2, Rank::high},   {3, Rank::veryHigh},
                                                                  {4, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [raw, rank] : cases)
        EXPECT_EQ(ToDoItem::rankFromRawValue(raw), rank) << raw;
    EXPECT_LT(Rank::low, Rank::normal);
    EXPECT_LT(Rank::normal, Rank::high);
    EXPECT_LT(Rank::high, Rank::veryHigh);
    EXPECT_GE(Rank::high, Rank::high);
}

TEST(ToDoItem, BecomesASearchResult) {
    auto result = sampleItem().searchResult();
    EXPECT_EQ(result.title, "3 open bills");
    EXPECT_EQ(result.summary, "Due this week");
    // The code is the flag as 1 or 0, a space, then the raw rank: flagged and veryHigh (3) give "1
    // 3".
    EXPECT_EQ(result.resultValue, "1 3");
    // An absent count is written as 0, so the result no longer tells "none given" from "zero".
    EXPECT_EQ(result.numUpdates, 0);
    EXPECT_EQ(result.type, SearchModel::Result::ResultType::action);
    EXPECT_TRUE(result.contexts.empty());
    EXPECT_EQ(result.icon, "bill");
    EXPECT_EQ(result.tabBarIcon, "bill");
    EXPECT_EQ(result.selectedIcon, "bill");
    EXPECT_EQ(result.shortcutIcon, "bill");
    EXPECT_EQ(result.iconBaseUrl, std::nullopt);
    EXPECT_EQ(result.value, std::nullopt);
    EXPECT_EQ(result.confidence, 0);
    EXPECT_EQ(result.url, todoRoute("//ebill/pending"));
    EXPECT_EQ(result.keywords, "");
    EXPECT_EQ(result.dismissible, true);

    // The second item takes the other branches: no description gives an empty summary, unflagged
    // and low give "0 0", and a count that is present passes through unchanged.
    auto plain = sampleItem();
    plain.description = std::nullopt;
    plain.flagged = false;
    plain.rank = Rank::low;
    plain.numUpdates = 7;
    auto plainResult = plain.searchResult();
    EXPECT_EQ(plainResult.summary, "");
    EXPECT_EQ(plainResult.resultValue, "0 0");
    EXPECT_EQ(plainResult.numUpdates, 7);
}

TEST(ToDoItem, ComesBackFromTheRankCode) {
    struct Case {
        std::optional<std::string> code;
        bool converts;
        bool flagged;
        Rank rank;
    };
    // Only the number of space-separated parts decides whether the code converts: one or three are
    // refused, two are accepted even when not numeric. The flag is set only by a first part equal
    // to 1, so "2 1" and the overflowing number give false. A rank outside 0 to 3, such as 9 or
    // -2, becomes normal, while the unreadable "high" counts as 0 and becomes low. Extra spaces
    // are ignored.
    const Case cases[] = {
        {std::nullopt, false, false, Rank::normal}, {"", false, false, Rank::normal},
        {"1", false, false, Rank::normal},          {"1 2 3", false, false, Rank::normal},
        {"urgent", false, false, Rank::normal},     {"1 2", true, true, Rank::high},
        {"0 3", true, false, Rank::veryHigh},       {"  1   0  ", true, true, Rank::low},
        {"+1 2", true, true, Rank::high},           {"2 1", true, false, Rank::normal},
        {"1 9", true, true, Rank::normal},          {"1 -2", true, true, Rank::normal},
        {"1 high", true, true, Rank::low},          {"99999999999999999999 1", true, false, Rank::normal},
        {"+-1 2", true, false, Rank::high},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.value_or("(absent)"));
        SearchModel::Result result{.resultValue = c.code, .url = todoRoute("//x")};
        auto item = ToDoItem::fromSearchResult(result);
        // A mismatch here ends the whole test, so the later cases are not run.
        ASSERT_EQ(item.has_value(), c.converts);
        // Refused codes leave no item to look into.
        if (!item)
            continue;
        EXPECT_EQ(item->flagged, c.flagged);
        EXPECT_EQ(item->rank, c.rank);
    }
}

TEST(ToDoItem, ReverseConversionFillsGaps) {
    SearchModel::Result result{.title = "t",
                               .summary = "",
                               .resultValue = "0 1",
                               .provider = "P",
                               .url = todoRoute("//p"),
                               .numUpdates = std::nullopt};
    // The empty summary comes back as an absent description, the icon and dismissible left unset
    // become "" and false, and the absent count stays absent instead of turning into 0.
    auto item = ToDoItem::fromSearchResult(result);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->description, std::nullopt);
    EXPECT_EQ(item->icon, "");
    EXPECT_FALSE(item->dismissible);
    EXPECT_EQ(item->numUpdates, std::nullopt);
    // The input sets no time, so only a lower bound can be checked.
    EXPECT_GT(item->timestamp, 1.6e9);
}

TEST(ToDoItem, RoundTripGivesAnEqualItem) {
    auto item = sampleItem();
    auto back = ToDoItem::fromSearchResult(item.searchResult());
    ASSERT_TRUE(back);
    // Equality holds although the time and the count differ after the trip, because it ignores
    // both.
    EXPECT_EQ(*back, item);
    EXPECT_EQ(back->icon, item.icon);
    EXPECT_EQ(back->dismissible, item.dismissible);
    // The absent count went out as 0 and is read back as a real 0.
    EXPECT_EQ(back->numUpdates, 0);
    EXPECT_NE(back->timestamp, item.timestamp);
}

TEST(ToDoItem, EqualityIgnoresIconTimeCountAndDismissible) {
    const auto base = sampleItem();
    auto looselyDifferent = base;
    looselyDifferent.icon = "other";
    looselyDifferent.timestamp = 5;
    looselyDifferent.numUpdates = 9;
    looselyDifferent.dismissible = false;
    EXPECT_EQ(base, looselyDifferent);

    // Each change touches one field that equality must notice. A new copy per round keeps the
    // changes from adding up, so a failure points to a single field by its index.
    const std::function<void(ToDoItem&)> changes[] = {
        [](ToDoItem& i) { i.title = "x"; },      [](ToDoItem& i) { i.description = std::nullopt; },
        [](ToDoItem& i) { i.rank = Rank::low; }, [](ToDoItem& i) { i.action = todoRoute("//ebill"); },
        [](ToDoItem& i) { i.flagged = false; },  [](ToDoItem& i) { i.provider = "Payments"; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        auto other = base;
        changes[i](other);
        EXPECT_FALSE(base == other) << i;
    }
    // Equality tells an absent description from an empty one, although the conversions write
    // absent as "" and read "" back as absent.
    auto absent = base;
    absent.description = std::nullopt;
    auto empty = base;
    empty.description = "";
    EXPECT_FALSE(absent == empty);
}

TEST(ToDoItem, IdIsProviderRouteTitle) {
    auto item = sampleItem();
    item.provider = "Payments";
    item.action = todoRoute("//payments/pending");
    item.title = "Sign";
    // The three parts are joined without separators: "Payments", "//payments/pending" and "Sign".
    EXPECT_EQ(item.id(), "Payments//payments/pendingSign");
}

} // namespace
} // namespace hvk
