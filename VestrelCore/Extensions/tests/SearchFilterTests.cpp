/*
 * Checks the filter that picks search entries by text or by context, as a direct call and as a
 * publisher. When a context is given it decides alone and the query is ignored; without one, the
 * query is looked for as one unbroken piece of text. The tests share one list of entries and
 * compare ids, which must come out in the order of that list.
 */
#include "VestrelCore/Extensions/SearchFilter.h"

#include <gtest/gtest.h>

#include <variant>

namespace hvk {
namespace {

// The shape of the search model's entry and context, as the filter reads them.
enum class GlobalMenuContext { item, drillDown };
// Equality includes sub, so an entry offered for item is not found through drillDown.
struct GlobalMenu {
    GlobalMenuContext sub;
    friend bool operator==(const GlobalMenu&, const GlobalMenu&) = default;
};
// Without members any two values are equal, so a context of this type matches by its kind alone.
struct Shortcut {
    friend bool operator==(const Shortcut&, const Shortcut&) = default;
};
struct MenuTab {
    friend bool operator==(const MenuTab&, const MenuTab&) = default;
};
using Context = std::variant<GlobalMenu, Shortcut, MenuTab>;

// An entry may be offered in several contexts or in none; with an empty list it can be found by
// text only.
struct Entry {
    std::string id;
    std::string keywords;
    std::vector<Context> contexts;
};

// Keeps the order and any duplicates, so comparing ids also checks both.
std::vector<std::string> ids(const std::vector<Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.push_back(e.id);
    return out;
}

// The first entry has two contexts and must be found through either. The last one has two blanks
// between its words, which the text cases depend on.
const std::vector<Entry> entries{
    {"payments", "Zahlung Payment Überweisung", {Shortcut{}, GlobalMenu{GlobalMenuContext::item}}},
    {"cards", "Karte card", {MenuTab{}}},
    {"menu", "Menu", {GlobalMenu{GlobalMenuContext::drillDown}}},
    {"none", "Nothing offered", {}},
    {"blank", "two  words", {}},
};

TEST(SearchFilter, ByTextIgnoresCaseButNotAccents) {
    struct Case {
        std::string query;
        std::vector<std::string> expected;
    };
    // An empty query finds nothing rather than everything. A single blank finds the four entries
    // whose keywords contain one and leaves out "Menu". Case is ignored for letters beyond ASCII
    // too, as the lower-case ü shows.
    const Case cases[] = {
        {"payment", {"payments"}},
        {"PAYMENT", {"payments"}},
        {"pàyment", {}},
        {"überweisung", {"payments"}},
        {"uberweisung", {}},
        {"card", {"cards"}},
        {"", {}},
        {" ", {"payments", "cards", "none", "blank"}}, // blanks are a query, not trimmed
        {"two words", {}},                             // not split into words
        {"o", {"none", "blank"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(filteredResults(c.query, std::optional<Context>{}, entries)), c.expected) << c.query;
}

TEST(SearchFilter, ByContextIgnoresQueryAndComparesSubContexts) {
    struct Case {
        Context context;
        std::string query;
        std::vector<std::string> expected;
    };
    // The queries are chosen to mislead: "card" would find another entry by text and "zzz" none,
    // yet the context alone settles the result.
    const Case cases[] = {
        {Shortcut{}, "", {"payments"}},
        {Shortcut{}, "card", {"payments"}},
        {MenuTab{}, "zzz", {"cards"}},
        {GlobalMenu{GlobalMenuContext::item}, "", {"payments"}},
        {GlobalMenu{GlobalMenuContext::drillDown}, "", {"menu"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(filteredResults(c.query, std::optional(c.context), entries)), c.expected) << c.query;
    EXPECT_TRUE(filteredResults("x", std::optional<Context>(MenuTab{}), std::vector<Entry>{}).empty());
    EXPECT_TRUE(filteredResults("x", std::optional<Context>{}, std::vector<Entry>{}).empty());
}

TEST(SearchFilter, PublisherDeliversOneListAtOnceAndFinishes) {
    std::vector<std::vector<Entry>> received;
    bool finished = false;
    auto subscription = filterResults("menu", std::optional<Context>{}, entries)
                            .sink([&](const auto&) { finished = true; },
                                  [&](const std::vector<Entry>& list) { received.push_back(list); });
    // The list arrives during the sink call, with no queue to run. The assertion also guards the
    // access to received[0].
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(ids(received[0]), std::vector<std::string>{"menu"});
    EXPECT_TRUE(finished);
}

TEST(SearchFilter, InvalidUtf8IsComparedAsIsWithoutFailing) {
    // The literal is split because c and d are hex digits and would otherwise join the escape
    // before them. The bytes FF and FE are not valid UTF-8, yet a query made of them is still
    // found.
    const std::vector<Entry> odd{{"odd",
                                  "ab\xff\xfe"
                                  "cd",
                                  {}}};
    EXPECT_EQ(ids(filteredResults("\xff\xfe", std::optional<Context>{}, odd)),
              std::vector<std::string>{"odd"});
}

} // namespace
} // namespace hvk
