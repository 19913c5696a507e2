#include "VestrelCore/UI/ForEachWithIndex.h"
#include "ui/ListEditing.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk {
namespace {

struct Fruit {
    std::string id;
    std::string name;
};

/// A row with state of its own: a tap counter that must stay with its fruit.
struct CountingRow {
    std::size_t index;
    std::string name;
    AnyView body(ViewContext& cx) const {
        auto& taps = cx.state<int>(0);
        return Button([taps] { taps.set(*taps + 1); },
                      Text(std::to_string(index) + " " + name + " taps " + std::to_string(*taps)))
            .accessibilityIdentifier("row_" + name);
    }
};

/// Fruits owned by the test and shown through ForEachWithIndex; `show` renders the current list.
class ForEachWithIndexTest : public ::testing::Test {
protected:
    std::shared_ptr<std::vector<Fruit>> fruits = std::make_shared<std::vector<Fruit>>(
        std::vector<Fruit>{{"a", "apple"}, {"b", "banana"}, {"c", "cherry"}});

    AnyView screen() const {
        auto list = fruits;
        return AnyView(Shown{list});
    }
    struct Shown {
        std::shared_ptr<std::vector<Fruit>> list;
        AnyView body() const {
            return VStack(
                {ForEachWithIndex(*list, [](std::size_t i, const Fruit& f) { return CountingRow{i, f.name}; })});
        }
    };
    static std::vector<std::string> texts(TestHost& host) {
        std::vector<std::string> out;
        for (auto& ref : host.findAll(byKind(ElementKind::text)))
            out.push_back(ref.text());
        return out;
    }
};

TEST_F(ForEachWithIndexTest, HandsEachRowItsIndexInCollectionOrder) {
    TestHost host(screen());
    EXPECT_EQ(texts(host), (std::vector<std::string>{"0 apple taps 0", "1 banana taps 0", "2 cherry taps 0"}));

    fruits->clear();
    host.viewHost().render();
    EXPECT_TRUE(texts(host).empty());
}

TEST_F(ForEachWithIndexTest, ARowKeepsItsStateWithItsElementWhenElementsSwap) {
    TestHost host(screen());
    host.find(byIdentifier("row_apple")).tap();
    host.find(byIdentifier("row_apple")).tap();
    host.find(byIdentifier("row_cherry")).tap();
    std::swap((*fruits)[0], (*fruits)[2]);
    host.viewHost().render();
    EXPECT_EQ(texts(host), (std::vector<std::string>{"0 cherry taps 1", "1 banana taps 0", "2 apple taps 2"}));
    // Inserting in front keeps every row's state too, with the indices shifted.
    fruits->insert(fruits->begin(), Fruit{"d", "date"});
    host.viewHost().render();
    EXPECT_EQ(texts(host),
              (std::vector<std::string>{"0 date taps 0", "1 cherry taps 1", "2 banana taps 0", "3 apple taps 2"}));
}

TEST_F(ForEachWithIndexTest, ASliceCountsFromItsPositionInTheLargerList) {
    std::vector<int> numbers{10, 11, 12, 13, 14, 15, 16, 17};
    struct Case {
        std::size_t from, to;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {5, 8, {"5=15", "6=16", "7=17"}},
        {0, 2, {"0=10", "1=11"}},
        {6, 100, {"6=16", "7=17"}}, // an end past the list is clamped
        {9, 12, {}},
    };
    for (const auto& c : cases) {
        ArraySlice<int> slice(numbers, c.from, c.to);
        TestHost host(VStack({ForEachWithIndex(
            slice, [](int n) { return n; },
            [](std::size_t i, int n) { return Text(std::to_string(i) + "=" + std::to_string(n)); })}));
        EXPECT_EQ(texts(host), c.rows) << c.from << ".." << c.to;
    }
}

TEST_F(ForEachWithIndexTest, MoveAndDeleteOffsetsArePositionsInTheData) {
    std::vector<std::pair<std::vector<std::size_t>, std::size_t>> moves;
    std::vector<std::size_t> deletes;
    TestHost host(List({ForEachWithIndex(*fruits, [](std::size_t i, const Fruit& f) { return Text(std::to_string(i) + f.name); })
                            .onMove([&](const IndexSet& from, std::size_t to) {
                                moves.emplace_back(std::vector<std::size_t>(from.begin(), from.end()), to);
                            })
                            .onDelete([&](const IndexSet& at) { deletes.assign(at.begin(), at.end()); })}));
    host.find(byText("2cherry")).moveRow(0);
    host.find(byText("0apple")).moveRow(3);
    host.find(byText("1banana")).deleteRow();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], (std::pair<std::vector<std::size_t>, std::size_t>{{2}, 0}));
    EXPECT_EQ(moves[1], (std::pair<std::vector<std::size_t>, std::size_t>{{0}, 3}));
    EXPECT_EQ(deletes, (std::vector<std::size_t>{1}));
}

TEST_F(ForEachWithIndexTest, ARepeatedIdentifierShowsEveryRowAndKeepsTheFirstRowsIdentity) {
    auto twins = std::make_shared<std::vector<Fruit>>(std::vector<Fruit>{{"x", "left"}, {"x", "right"}});
    struct Twins {
        std::shared_ptr<std::vector<Fruit>> list;
        AnyView body() const {
            return VStack({ForEachWithIndex(*list, [](std::size_t i, const Fruit& f) { return CountingRow{i, f.name}; })});
        }
    };
    TestHost host(Twins{twins});
    host.find(byIdentifier("row_left")).tap();
    EXPECT_EQ(texts(host), (std::vector<std::string>{"0 left taps 1", "1 right taps 0"}));
    // The row of the first "x" is the one that stays when the other goes.
    twins->erase(twins->begin() + 1);
    host.viewHost().render();
    EXPECT_EQ(texts(host), (std::vector<std::string>{"0 left taps 1"}));
}

} // namespace
} // namespace hvk
