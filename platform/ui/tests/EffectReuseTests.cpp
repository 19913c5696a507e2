// Rows that hold effects (onAppear, onDisappear, task) and are reused whole: a render that goes
// around them costs the same at any length, and their effects still come and go exactly when the
// rows do, when their screen is covered, and when a row is built again.
#include "ValueModel.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hvk::effect_reuse {
namespace {

using fixtures::makeModel;
using fixtures::ValueModel;
using Log = std::vector<std::string>;

// Compared by value, which is what reuse depends on: a new list with equal entries keeps its rows,
// while a changed title makes its row unequal.
struct Entry {
    std::string id, title;
    bool operator==(const Entry&) const = default;
};

// Entry 2 is {"2", "entry 2"}. The same n gives equal entries on each call, so the "restore" step
// can build the list afresh and still match the rows that stayed.
std::vector<Entry> entries(int n) {
    std::vector<Entry> out;
    for (int i = 0; i < n; ++i)
        out.push_back({std::to_string(i), "entry " + std::to_string(i)});
    return out;
}

// An amount that says when it shows, as a transaction row's amount does.
struct Amount {
    Entry entry;
    // Comparing two rows compares this pointer and not the lines behind it, so a log that grows
    // does not make a row look changed.
    std::shared_ptr<Log> log;
    AnyView body() const {
        // The effects run after this Amount may be gone, so they capture local copies and not the
        // object itself.
        auto log = this->log;
        const auto id = entry.id, title = entry.title;
        // The task is tied to the title. A new title cancels the running task and starts another,
        // while the appear and disappear effects hang on the row's presence and stay quiet.
        return Text(title)
            .accessibilityIdentifier("amount_" + id)
            .onAppear([log, id] { log->push_back("appear " + id); })
            .onDisappear([log, id] { log->push_back("disappear " + id); })
            .task(title, [log, id, title] {
                log->push_back("start " + id + ": " + title);
                // The returned handle writes the cancel line with the title the task was started
                // with. After a rename the log therefore reads "cancel 3: entry 3" and then "start
                // 3: renamed".
                return AnyCancellable([log, id, title] { log->push_back("cancel " + id + ": " + title); });
            });
    }
    bool operator==(const Amount&) const = default;
};

struct Row {
    Entry entry;
    std::shared_ptr<Log> log;
    // The effects sit below the row, inside a composite within its stack. When the row is reused
    // whole, this body does not run, and the effects further down have to be kept all the same.
    AnyView body() const { return HStack({Text(entry.id), Spacer(), Amount{entry, log}}); }
    bool operator==(const Row&) const = default;
};

// Shared pointers, so the test changes the very models that the screen observes.
struct Models {
    std::shared_ptr<ValueModel<std::vector<Entry>>> rows;
    std::shared_ptr<ValueModel<int>> outside = makeModel(0);
    std::shared_ptr<ValueModel<bool>> pushed = makeModel(false);
};

// A list of memoised rows under a counter that lies outside them, and a screen to push over it.
struct RowsScreen {
    Models models;
    std::shared_ptr<Log> log;
    AnyView body(ViewContext& cx) const {
        // The screen observes all three models, so a change to the counter builds this body again,
        // list included. Whatever is saved is saved further down, by the memoised rows.
        cx.observedObject(models.rows);
        cx.observedObject(models.outside);
        cx.observedObject(models.pushed);
        auto log = this->log;
        auto detail = [log] {
            return AnyView(
                Text("detail").onAppear([log] { log->push_back("appear detail"); }).onDisappear([log] {
                    log->push_back("disappear detail");
                }));
        };
        return NavigationStack(
            VStack({Text("outside " + std::to_string(models.outside->value.get()))
                        .accessibilityIdentifier("outside"),
                    List({ForEach(
                        models.rows->value.get(), [](const Entry& e) { return e.id; },
                        [log](const Entry& e) {
                            // The entry is the key: as long as it compares equal, the inner
                            // function need not run. The log is captured outside the key, which
                            // works because it is the same one for the life of the screen.
                            return Memoised(e, [log](const Entry& e) { return Row{e, log}; });
                        })}),
                    NavigationLink(fixtures::bind(models.pushed), detail)}));
    }
};

void set(TestHost& host, const std::shared_ptr<ValueModel<int>>& model, int value) {
    model->value = value;
    // Rendering waits until the host is run, so the log and the statistics are read after this
    // returns.
    host.runUntilIdle();
}

// What a render after a change outside the rows went through, at `rows` rows.
std::size_t stepsAt(int rows) {
    auto log = std::make_shared<Log>();
    Models models{makeModel(entries(rows))};
    TestHost host(RowsScreen{models, log});
    // Each row writes two lines, a start and an appear: 10 rows give 20, 2000 give 4000.
    EXPECT_EQ(log->size(), static_cast<std::size_t>(2 * rows)) << "each row appears and starts its task once";
    set(host, models.outside, 1);
    // Read straight after the change, since these figures describe the last render and another one
    // would replace them.
    const auto statistics = host.viewHost().lastRenderStatistics();
    EXPECT_EQ(host.find(byIdentifier("outside")).text(), "outside 1");
    // Every row has to be reused. Otherwise a low count below could come from rows that were
    // dropped or not reached.
    EXPECT_EQ(statistics.reusedComposites, static_cast<std::size_t>(rows));
    EXPECT_EQ(log->size(), static_cast<std::size_t>(2 * rows)) << "nothing appears again";
    // Effects are counted along with records: a render could skip the rows themselves and still
    // walk through all their effects.
    return statistics.visitedRecords + statistics.visitedEffects;
}

TEST(UiEffectReuse, AChangeOutsideRowsWithEffectsGoesThroughTheSameFewStepsAtAnyLength) {
    // The lengths differ by a factor of 200, so even one step per row would show as a difference
    // of 1990.
    const auto small = stepsAt(10), large = stepsAt(2000);
    EXPECT_EQ(large, small) << "10 rows: " << small << ", 2000 rows: " << large;
    // Equality would also hold for a large constant, so the number itself is capped.
    EXPECT_LE(large, 8u);
}

// Each case from `rows` rows under `Screen`: its steps, and what the rows' effects did (in order)
// after each.
struct EffectStep {
    // Both the label in a failure message and the command that runEffectCases matches on. A word
    // with no branch there just sets the same rows again, so a new step needs its branch first.
    const char* what;
    Log expected;
};
struct EffectCase {
    const char* name;
    std::vector<EffectStep> steps;
};
// Screen has to be constructible from {models, log}. Each case gets its own log, models and host,
// so cases do not depend on each other, while the steps within one build on what came before.
template <class Screen> void runEffectCases(const std::vector<EffectCase>& cases, int rows) {
    for (const auto& c : cases) {
        auto log = std::make_shared<Log>();
        Models models{makeModel(entries(rows))};
        TestHost host(Screen{models, log});
        ASSERT_EQ(log->size(), static_cast<std::size_t>(2 * rows)) << c.name;
        // Drops the lines from the first render, so that the first step is compared with its own
        // effects alone.
        log->clear();
        int outside = 0;
        for (const auto& step : c.steps) {
            // Made a string so that == compares the text; two const char pointers would compare
            // addresses.
            const std::string what = step.what;
            // A copy of the rows as the last step left them. "remove new" takes the first row and
            // so relies on an "insert" before it, and the numbers in the other steps are
            // positions, which match the ids while nothing in front has been removed.
            auto list = models.rows->value.get();
            if (what == "outside") {
                set(host, models.outside, ++outside);
            } else if (what == "push" || what == "pop") {
                models.pushed->value = what == "push";
                host.runUntilIdle();
            } else {
                if (what == "remove 2")
                    list.erase(list.begin() + 2);
                else if (what == "remove 0-3")
                    list.erase(list.begin(), list.begin() + 4);
                else if (what == "restore")
                    list = entries(rows);
                else if (what == "insert")
                    list.insert(list.begin(), Entry{"new", "entry new"});
                else if (what == "remove new")
                    list.erase(list.begin());
                else if (what == "rename 3")
                    list[3].title = "renamed";
                // The whole list is replaced even when one entry differs. Rows are then matched by
                // id and compared by value, so the others stay silent.
                models.rows->value = list;
                host.runUntilIdle();
            }
            EXPECT_EQ(*log, step.expected) << c.name << ", after " << what;
            log->clear();
        }
    }
}

// From five rows, each step and what the rows' effects did (in order) after it.
TEST(UiEffectReuse, EffectsOfReusedRowsComeAndGoWithTheirRowsAndTheirScreen) {
    // A row that goes away cancels its task, then disappears; one that comes starts its task, then
    // appears. Pushing a screen over the rows makes them disappear but leaves the tasks running,
    // so popping it brings "appear" without "start". A row removed while covered has already
    // disappeared and just cancels. A rename restarts the task and touches nothing else.
    const std::vector<EffectCase> cases = {
        {"changes outside the rows", {{"outside", {}}, {"outside", {}}, {"outside", {}}}},
        {"a row taken out", {{"remove 2", {"cancel 2: entry 2", "disappear 2"}}, {"outside", {}}}},
        {"a row taken out, then put back",
         {{"remove 2", {"cancel 2: entry 2", "disappear 2"}}, {"restore", {"start 2: entry 2", "appear 2"}}}},
        {"a row put in before the others",
         {{"insert", {"start new: entry new", "appear new"}},
          {"outside", {}},
          {"remove new", {"cancel new: entry new", "disappear new"}}}},
        {"the first rows taken out, then a screen pushed over the rest",
         {{"remove 0-3",
           {"cancel 0: entry 0", "disappear 0", "cancel 1: entry 1", "disappear 1", "cancel 2: entry 2",
            "disappear 2", "cancel 3: entry 3", "disappear 3"}},
          {"push", {"disappear 4", "appear detail"}},
          {"pop", {"disappear detail", "appear 4"}}}},
        {"a row built again for its changed entry",
         {{"rename 3", {"cancel 3: entry 3", "start 3: renamed"}}, {"outside", {}}}},
        {"a screen pushed over the rows and taken off",
         {{"push",
           {"disappear 0", "disappear 1", "disappear 2", "disappear 3", "disappear 4", "appear detail"}},
          {"outside", {}},
          {"pop", {"disappear detail", "appear 0", "appear 1", "appear 2", "appear 3", "appear 4"}},
          {"outside", {}}}},
        {"a row taken out while covered",
         {{"push",
           {"disappear 0", "disappear 1", "disappear 2", "disappear 3", "disappear 4", "appear detail"}},
          {"remove 2", {"cancel 2: entry 2"}},
          {"pop", {"disappear detail", "appear 0", "appear 1", "appear 3", "appear 4"}}}},
    };
    // With five rows, taking out the first four leaves row 4 to be covered and shown again.
    runEffectCases<RowsScreen>(cases, 5);
}

// A long list's rows in one section that is reused whole (as a month of transactions is), under
// the same counter and a screen to push over it.
struct SectionScreen {
    Models models;
    std::shared_ptr<Log> log;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(models.rows);
        cx.observedObject(models.outside);
        cx.observedObject(models.pushed);
        auto log = this->log;
        auto detail = [log] {
            return AnyView(
                Text("detail").onAppear([log] { log->push_back("appear detail"); }).onDisappear([log] {
                    log->push_back("disappear detail");
                }));
        };
        // The key is the whole list, so a change to any entry builds the section again. The
        // memoised rows inside it then keep that from reaching rows whose entry is the same.
        auto section = Memoised(models.rows->value.get(), [log](const std::vector<Entry>& rows) {
            return AnyView(ForEach(
                rows, [](const Entry& e) { return e.id; },
                [log](const Entry& e) {
                    return Memoised(e, [log](const Entry& e) { return Row{e, log}; });
                }));
        });
        return NavigationStack(
            VStack({Text("outside " + std::to_string(models.outside->value.get())), List({section}),
                    NavigationLink(fixtures::bind(models.pushed), detail)}));
    }
};

// What the effects of a reused section of 40 rows (far more effects than a few rows hold) did
// after each step, in order: as they do for rows reused one by one.
TEST(UiEffectReuse, EffectsOfALongSectionReusedWholeComeAndGoWithTheirScreen) {
    // The expected logs below and the screen are built from this one number, so it can be changed
    // without rewriting the cases, as long as rows 2 and 3 exist.
    constexpr int rows = 40;
    // Covers from up to but not including to, leaving out the skipped ids: each(0, 4, "appear",
    // {2}) gives appear 0, 1 and 3.
    auto each = [](int from, int to, const std::string& what, std::initializer_list<int> skipped = {}) {
        Log out;
        for (int i = from; i < to; ++i)
            if (std::find(skipped.begin(), skipped.end(), i) == skipped.end())
                out.push_back(what + " " + std::to_string(i));
        return out;
    };
    // Takes its first list by value, so push can be extended in a case below without changing push
    // itself.
    auto join = [](Log a, const Log& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The covered rows disappear before the new screen appears, and on the way back the detail
    // goes before the rows return. Both follow list order.
    const auto push = join(each(0, rows, "disappear"), {"appear detail"});
    const auto pop = join({"disappear detail"}, each(0, rows, "appear"));
    // Changes made under the cover act on the tasks at once: a new row starts, a renamed one
    // restarts, a removed one cancels. Appearing waits for the pop, where the inserted row comes
    // first because it is first in the list, and from then on it takes part in the next push.
    const std::vector<EffectCase> cases = {
        {"pushed over and taken off, twice",
         {{"push", push}, {"outside", {}}, {"pop", pop}, {"outside", {}}, {"push", push}, {"pop", pop}}},
        {"a row built again while covered",
         {{"push", push},
          {"rename 3", {"cancel 3: entry 3", "start 3: renamed"}},
          {"outside", {}},
          {"pop", pop}}},
        {"a row taken out while covered",
         {{"push", push},
          {"remove 2", {"cancel 2: entry 2"}},
          {"pop", join({"disappear detail"}, each(0, rows, "appear", {2}))}}},
        {"a row put in before the others while covered",
         {{"push", push},
          {"insert", {"start new: entry new"}},
          {"pop", join({"disappear detail", "appear new"}, each(0, rows, "appear"))},
          {"push", join({"disappear new"}, push)}}},
    };
    runEffectCases<SectionScreen>(cases, rows);
}

// A tab not shown keeps its rows' state, not their effects: they end as the tab goes out of sight.
struct TabsScreen {
    std::shared_ptr<Log> log;
    AnyView body(ViewContext& cx) const {
        // The choice of tab is state that starts at "a". The tab view writes to it through the
        // binding, so a tap builds this body again.
        auto& selected = cx.state<std::string>("a");
        auto log = this->log;
        std::vector<AnyView> rows;
        // These rows are not memoised, so here the effects end because of the tab and not through
        // any reuse.
        for (const auto& e : entries(3))
            rows.push_back(Row{e, log});
        return TabView(selected.binding(),
                       {{"a", Text("tab a"), VStack(rows)}, {"b", Text("tab b"), Text("nothing here")}});
    }
};

TEST(UiEffectReuse, EffectsOfRowsInATabEndAsTheTabGoesOutOfSight) {
    auto log = std::make_shared<Log>();
    TestHost host(TabsScreen{log});
    // Three rows with two lines each; the second tab's content has no effects to add.
    ASSERT_EQ(log->size(), 6u);
    log->clear();
    // The items are in the order the tabs were given, so index 1 is "b". at() throws if it is not
    // there.
    host.findAll(byKind(ElementKind::tabItem)).at(1).tap();
    // Unlike a pushed screen, a change of tab ends the tasks too: each row cancels, then
    // disappears, before the next row does.
    EXPECT_EQ(*log, (Log{"cancel 0: entry 0", "disappear 0", "cancel 1: entry 1", "disappear 1",
                         "cancel 2: entry 2", "disappear 2"}));
    // Shows that the tap did switch tabs, so the effects above ended for that reason.
    EXPECT_TRUE(host.exists(byText("nothing here")));
}

} // namespace
} // namespace hvk::effect_reuse
