// A part of the tree reused as it was costs the same however much lies inside it: a tap on one row
// of a long list, or one changed row, goes through no record of the rows that stayed as they were.
#include "ValueModel.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::makeModel;
using fixtures::ValueModel;

struct Entry {
    std::string id, title;
    bool operator==(const Entry&) const = default;
};

// State two composites deep in each row, so that a row holds records of its own.
struct TapCounter {
    std::string id;
    AnyView body(ViewContext& cx) const {
        auto& taps = cx.state<int>(0);
        return Button(std::to_string(*taps) + " taps", [taps] { taps.set(*taps + 1); })
            .accessibilityIdentifier("taps_" + id);
    }
    bool operator==(const TapCounter&) const = default;
};

struct EntryRow {
    Entry entry;
    AnyView body() const {
        return HStack(
            {Text(entry.title).accessibilityIdentifier("title_" + entry.id), Spacer(), TapCounter{entry.id}});
    }
    bool operator==(const EntryRow&) const = default;
};

struct EntriesScreen {
    std::shared_ptr<ValueModel<std::vector<Entry>>> model;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(model);
        return NavigationStack(List({ForEach(
                                        model->value.get(), [](const Entry& e) { return e.id; },
                                        [](const Entry& e) { return EntryRow{e}; })})
                                   .navigationTitle("Entries"));
    }
};

std::vector<Entry> entries(int n) {
    std::vector<Entry> out;
    for (int i = 0; i < n; ++i)
        out.push_back({std::to_string(i), "entry " + std::to_string(i)});
    return out;
}

// Per size: what the render after one tap, and after one changed row, went through.
struct Visits {
    std::size_t tap = 0, change = 0;
};

Visits visitsAt(int rows) {
    auto model = makeModel(entries(rows));
    TestHost host(EntriesScreen{model});
    Visits visits;
    host.find(byIdentifier("taps_7")).tap();
    visits.tap = host.viewHost().lastRenderStatistics().visitedRecords;
    EXPECT_EQ(host.find(byIdentifier("taps_7")).text(), "1 taps");

    auto changed = model->value.get();
    changed[3].title = "renamed";
    model->value = changed;
    host.runUntilIdle();
    visits.change = host.viewHost().lastRenderStatistics().visitedRecords;
    // The other rows, and the changed row's counter.
    EXPECT_EQ(host.viewHost().lastRenderStatistics().reusedComposites, static_cast<std::size_t>(rows));
    EXPECT_EQ(host.find(byIdentifier("title_3")).text(), "renamed");
    // The state inside a row reused whole is still its own, and still renders when it changes.
    EXPECT_EQ(host.find(byIdentifier("taps_7")).text(), "1 taps");
    host.find(byIdentifier("taps_7")).tap();
    EXPECT_EQ(host.find(byIdentifier("taps_7")).text(), "2 taps");
    return visits;
}

TEST(UiReuseCost, ARowTapOrChangeGoesThroughTheSameFewRecordsAtAnyLength) {
    const auto small = visitsAt(10), large = visitsAt(2000);
    EXPECT_EQ(large.tap, small.tap) << "10 rows: " << small.tap << ", 2000 rows: " << large.tap;
    EXPECT_EQ(large.change, small.change) << "10 rows: " << small.change << ", 2000 rows: " << large.change;
    EXPECT_LE(large.tap, 8u);
    EXPECT_LE(large.change, 8u);
}

// What a reused row holds stays while the row does and goes with it: a row taken out and put
// back starts afresh, the others keep their state through renders that went around them.
TEST(UiReuseCost, StateInsideReusedRowsStaysWhileTheyStayAndGoesWithThem) {
    auto model = makeModel(entries(50));
    TestHost host(EntriesScreen{model});
    for (const char* id : {"3", "5", "40"})
        host.find(byIdentifier(std::string("taps_") + id)).tap();
    for (int step = 0; step < 3; ++step) { // renders that reuse every tapped row whole
        auto changed = model->value.get();
        changed[10].title = "step " + std::to_string(step);
        model->value = changed;
        host.runUntilIdle();
    }
    auto without = model->value.get();
    without.erase(without.begin() + 3);
    model->value = without;
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byIdentifier("taps_3")));
    model->value = entries(50);
    host.runUntilIdle();

    struct Case {
        const char* id;
        const char* shown;
    };
    for (const auto& c :
         {Case{"3", "0 taps"}, Case{"5", "1 taps"}, Case{"40", "1 taps"}, Case{"6", "0 taps"}})
        EXPECT_EQ(host.find(byIdentifier(std::string("taps_") + c.id)).text(), c.shown) << "row " << c.id;
    host.find(byIdentifier("taps_40")).tap();
    EXPECT_EQ(host.find(byIdentifier("taps_40")).text(), "2 taps");
}

struct TabsScreen {
    std::shared_ptr<ValueModel<std::pair<int, bool>>> model; // (a counter, whether the tabs show)
    AnyView body(ViewContext& cx) const {
        cx.observedObject(model);
        auto& selected = cx.state<std::string>("a");
        const auto& [n, tabs] = model->value.get();
        if (!tabs)
            return Text("no tabs " + std::to_string(n));
        return VStack({Text("count " + std::to_string(n)),
                       TabView(selected.binding(), {{"a", Text("tab a"), AnyView(TapCounter{"a"})},
                                                    {"b", Text("tab b"), AnyView(TapCounter{"b"})}})});
    }
};

// The state of a tab not shown stays through renders that build its tab view again or reuse it,
// and goes once the tab view does.
TEST(UiReuseCost, AHiddenTabKeepsItsStateWhileItsTabViewStays) {
    auto model = makeModel(std::pair<int, bool>{0, true});
    TestHost host(TabsScreen{model});
    auto tab = [&](std::size_t i) { host.findAll(byKind(ElementKind::tabItem)).at(i).tap(); };
    auto set = [&](int n, bool tabs) {
        model->value = {n, tabs};
        host.runUntilIdle();
    };
    host.find(byIdentifier("taps_a")).tap();
    tab(1);
    ASSERT_FALSE(host.exists(byIdentifier("taps_a")));
    host.find(byIdentifier("taps_b")).tap();
    host.find(byIdentifier("taps_b")).tap();
    set(1, true);
    set(2, true);
    tab(0);
    EXPECT_EQ(host.find(byIdentifier("taps_a")).text(), "1 taps");
    set(3, true);
    tab(1);
    EXPECT_EQ(host.find(byIdentifier("taps_b")).text(), "2 taps");

    set(4, false);
    set(5, true);
    EXPECT_EQ(host.find(byIdentifier("taps_b")).text(), "0 taps");
    tab(0);
    EXPECT_EQ(host.find(byIdentifier("taps_a")).text(), "0 taps");
}

// Rows two composites deep inside a memoised part: a part taken out takes their state with it.
struct PartsScreen {
    std::shared_ptr<ValueModel<std::vector<std::vector<Entry>>>> model;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(model);
        return List({ForEach(
            model->value.get(), [](const std::vector<Entry>& part) { return part.front().id; },
            [](const std::vector<Entry>& part) {
                return Memoised(part, [](const std::vector<Entry>& rows) {
                    return Section({ForEach(
                        rows, [](const Entry& e) { return e.id; },
                        [](const Entry& e) { return EntryRow{e}; })});
                });
            })});
    }
};

TEST(UiReuseCost, APartTakenOutTakesTheStateOfItsRowsWithIt) {
    auto all = std::vector<std::vector<Entry>>{
        {{"p0", "zero"}, {"p0b", "zero b"}}, {{"p1", "one"}}, {{"p2", "two"}}};
    auto model = makeModel(all);
    TestHost host(PartsScreen{model});
    for (const char* id : {"p0b", "p1", "p2"})
        host.find(byIdentifier(std::string("taps_") + id)).tap();
    auto without = all;
    without.erase(without.begin());
    model->value = without;
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byIdentifier("taps_p0b")));
    model->value = all;
    host.runUntilIdle();
    struct Case {
        const char* id;
        const char* shown;
    };
    for (const auto& c : {Case{"p0b", "0 taps"}, Case{"p1", "1 taps"}, Case{"p2", "1 taps"}})
        EXPECT_EQ(host.find(byIdentifier(std::string("taps_") + c.id)).text(), c.shown) << "row " << c.id;
}

} // namespace
} // namespace hvk
