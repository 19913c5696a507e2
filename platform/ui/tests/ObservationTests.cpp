// A view observes what it read: it is built again when a published property it read while it
// was built changes, or when its object announces a change by hand, and not for the others.
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

class SearchModel final : public ObservableObject {
public:
    Published<std::string> query{this, ""};
    Published<std::vector<std::string>> hits{this, {"a", "b"}};
    Published<int> pushes{this, 0};
    std::string note = "plain"; // changed with a hand-made announcement
    void setNote(std::string text) {
        objectWillChange().send();
        note = std::move(text);
    }
};

struct Builds {
    int list = 0, field = 0, acting = 0, whole = 0;
};

Binding<std::string> queryBinding(const std::shared_ptr<SearchModel>& model) {
    return Binding<std::string>([model] { return model->query.get(); },
                                [model](std::string text) { model->query = std::move(text); });
}

/// The field reads the query through its binding, in a composite of its own.
struct QueryField {
    Binding<std::string> text;
    std::shared_ptr<Builds> builds;
    AnyView body() const {
        ++builds->field;
        return TextField("Search", text).accessibilityIdentifier("query");
    }
};

/// Acts on the model only: it reads none of its properties.
struct PushButton {
    std::shared_ptr<Builds> builds;
    AnyView body(ViewContext& cx) const {
        auto& model = cx.environmentObjectToActOn<SearchModel>();
        ++builds->acting;
        return Button("Push", [&model] { model.pushes = model.pushes.peek() + 1; }).accessibilityIdentifier("push");
    }
};

/// Observes the model by name and reads nothing of it: it shows what the model's changes mean.
struct WholeObserver {
    std::shared_ptr<SearchModel> model;
    std::shared_ptr<Builds> builds;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(model);
        ++builds->whole;
        return Text("observer");
    }
};

struct SearchScreen {
    std::shared_ptr<SearchModel> model;
    std::shared_ptr<Builds> builds;
    AnyView body(ViewContext& cx) const {
        auto& observed = cx.observedObject(model);
        ++builds->list;
        std::vector<AnyView> rows;
        // Read while what the body made is built, not in the body itself.
        rows.push_back(ForEach(
            std::vector<int>{0}, [](int i) { return std::to_string(i); },
            [model = model](int) { return AnyView(Text(std::to_string(model->hits->size()) + " hits")); }));
        rows.push_back(Text(observed.note).accessibilityIdentifier("note"));
        return VStack({AnyView(QueryField{queryBinding(model), builds}),
                       AnyView(PushButton{builds}).environmentObject(model), AnyView(WholeObserver{model, builds}),
                       List(std::move(rows))});
    }
};

TEST(UiObservation, AViewIsBuiltAgainForThePropertiesItReadOnly) {
    auto model = std::make_shared<SearchModel>();
    auto builds = std::make_shared<Builds>();
    TestHost host(SearchScreen{model, builds});
    ASSERT_EQ(builds->list, 1);

    // Typing changes the query, which only the field reads.
    *builds = {};
    ASSERT_TRUE(host.find(byIdentifier("query")).type("coop"));
    host.runUntilIdle();
    EXPECT_EQ(model->query.peek(), "coop");
    EXPECT_EQ(builds->list, 0);
    EXPECT_EQ(builds->acting, 0);
    EXPECT_EQ(host.find(byIdentifier("query")).value(), "coop");
    // Observed by name with nothing read: every change counts.
    EXPECT_GE(builds->whole, 1);

    // A change from the model reaches the field that reads it.
    *builds = {};
    model->query = "migros";
    host.runUntilIdle();
    EXPECT_GE(builds->field, 1);
    EXPECT_EQ(builds->list, 0);
    EXPECT_EQ(host.find(byIdentifier("query")).value(), "migros");

    // A view that only acts on the model is not built again for what it changes.
    *builds = {};
    host.find(byIdentifier("push")).tap();
    host.runUntilIdle();
    EXPECT_EQ(model->pushes.peek(), 1);
    EXPECT_EQ(builds->acting, 0);
    EXPECT_EQ(builds->list, 0);

    // What the body's rows read while they were built counts for the screen.
    *builds = {};
    model->hits = {"a", "b", "c"};
    host.runUntilIdle();
    EXPECT_EQ(builds->list, 1);
    EXPECT_NO_THROW(host.find(byText("3 hits")));

    // A change announced by hand may concern anything: every observer is built again.
    *builds = {};
    model->setNote("announced");
    host.runUntilIdle();
    EXPECT_EQ(builds->list, 1);
    EXPECT_EQ(builds->acting, 1);
    EXPECT_EQ(host.find(byIdentifier("note")).text(), "announced");
}

/// Reads a property only while a switch is on: what it stopped reading no longer builds it.
struct SometimesReading {
    std::shared_ptr<SearchModel> model;
    std::shared_ptr<Builds> builds;
    AnyView body(ViewContext& cx) const {
        auto& observed = cx.observedObject(model);
        ++builds->list;
        if (observed.pushes.get() > 0)
            return Text("pushed");
        return Text(observed.query.get()).accessibilityIdentifier("shown");
    }
};

TEST(UiObservation, WhatABuildNoLongerReadsNoLongerBuildsTheView) {
    auto model = std::make_shared<SearchModel>();
    auto builds = std::make_shared<Builds>();
    TestHost host(SometimesReading{model, builds});
    model->query = "one";
    host.runUntilIdle();
    EXPECT_EQ(host.find(byIdentifier("shown")).text(), "one");

    model->pushes = 1;
    host.runUntilIdle();
    *builds = {};
    model->query = "two";
    host.runUntilIdle();
    EXPECT_EQ(builds->list, 0);

    model->pushes = 0;
    host.runUntilIdle();
    EXPECT_EQ(host.find(byIdentifier("shown")).text(), "two");
}

TEST(UiObservation, TheHostCountsTheBodiesThatRanByTheirType) {
    auto model = std::make_shared<SearchModel>();
    auto builds = std::make_shared<Builds>();
    TestHost host(SearchScreen{model, builds});
    EXPECT_EQ(host.bodyRuns<SearchScreen>(), 1u);
    EXPECT_EQ(host.bodyRuns<QueryField>(), 1u);
    EXPECT_EQ(host.bodyRuns<SometimesReading>(), 0u) << "never shown";

    // Only the field reads the query: its body runs, the screen's is reused.
    model->query = "a";
    host.runUntilIdle();
    EXPECT_EQ(host.bodyRuns<SearchScreen>(), 1u);
    EXPECT_EQ(host.bodyRuns<QueryField>(), static_cast<std::size_t>(builds->field));

    model->hits = {"x"};
    host.runUntilIdle();
    EXPECT_EQ(host.bodyRuns<SearchScreen>(), 2u);
    EXPECT_EQ(host.bodyRuns<SearchScreen>(), static_cast<std::size_t>(builds->list));
}

} // namespace
} // namespace hvk
