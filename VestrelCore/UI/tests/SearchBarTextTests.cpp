// The search bar keeps the field's text itself: a keystroke renders the bar, not the list around
// it, unless the list's rows change; the model's own change of the text (a reset) reaches the
// field; edits the model takes late are not lost.
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/SearchBar.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Published.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

/// A list model: the rows are the words that hold the query, worked out as the query changes.
class WordsModel final : public ObservableObject {
public:
    Published<std::string> query{this, ""};
    Published<std::vector<std::string>> rows{this, {}};

    explicit WordsModel(std::vector<std::string> words)
        : words_(std::move(words)) {
        query.setDidSet([this](const std::string&) { filter(); });
        filter();
    }
    void reset() { query = ""; }

private:
    void filter() {
        std::vector<std::string> hits;
        for (const auto& word : words_)
            if (word.find(query.peek()) != std::string::npos)
                hits.push_back(word);
        // As the list models do: only a change of the result is assigned.
        if (hits != rows.peek())
            rows = std::move(hits);
    }
    std::vector<std::string> words_;
};

Binding<std::string> queryBinding(const std::shared_ptr<WordsModel>& model) {
    return Binding<std::string>([model] { return model->query.get(); },
                                [model](std::string text) { model->query = std::move(text); });
}

/// The list screen: the bar above the rows, as the transactions list and the search screen are.
struct WordsList {
    std::shared_ptr<WordsModel> model;
    AnyView body(ViewContext& cx) const {
        auto& words = cx.observedObject(model);
        std::vector<AnyView> rows;
        for (const auto& word : words.rows.get())
            rows.push_back(Text(word).accessibilityIdentifier("row_" + word));
        return VStack({AnyView(SearchBar::init(queryBinding(model))), List(std::move(rows))});
    }
};

class SearchBarText : public ::testing::Test {
protected:
    AnyView screen() { return AnyView(WordsList{model}).environment<MainQueueSchedulerKey>(main); }
    std::string fieldText(TestHost& host) { return host.find(byKind(ElementKind::textField)).value(); }

    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<WordsModel> model = std::make_shared<WordsModel>(std::vector<std::string>{"rent", "salary", "rental"});
};

TEST_F(SearchBarText, AKeystrokeRendersTheBarAndTheListOnlyWhenItsRowsChange) {
    TestHost host(screen());
    ASSERT_EQ(host.bodyRuns<WordsList>(), 1u);

    // "s" leaves one row, "sa" and "sal" keep it, "salx" leaves none.
    struct Step {
        std::string typed;
        std::size_t listRuns;
    };
    const std::vector<Step> steps{{"s", 2}, {"a", 2}, {"l", 2}, {"x", 3}};
    for (const auto& step : steps) {
        const auto barRuns = host.bodyRuns<SearchBar>();
        ASSERT_TRUE(host.find(byKind(ElementKind::textField)).type(step.typed));
        EXPECT_EQ(host.bodyRuns<SearchBar>(), barRuns + 1) << step.typed;
        EXPECT_EQ(host.bodyRuns<WordsList>(), step.listRuns) << step.typed;
    }
    EXPECT_EQ(fieldText(host), "salx");
    EXPECT_EQ(model->query.peek(), "salx");
    EXPECT_FALSE(host.exists(byIdentifier("row_salary")));
}

TEST_F(SearchBarText, TheModelsOwnChangeReachesTheField) {
    TestHost host(screen());
    ASSERT_TRUE(host.find(byKind(ElementKind::textField)).type("rent"));
    ASSERT_EQ(fieldText(host), "rent");
    model->reset();
    host.runUntilIdle();
    EXPECT_EQ(fieldText(host), "");
    EXPECT_TRUE(host.exists(byIdentifier("row_salary")));
    model->query = "sal";
    host.runUntilIdle();
    EXPECT_EQ(fieldText(host), "sal");
    // Typing goes on from what the model put there.
    ASSERT_TRUE(host.find(byKind(ElementKind::textField)).type("a"));
    EXPECT_EQ(fieldText(host), "sala");
    EXPECT_EQ(model->query.peek(), "sala");
}

TEST_F(SearchBarText, EditsTheModelTakesLateAreNotLost) {
    // The model stores each edit only later, one edit per 10 ms of its own queue.
    auto later = std::make_shared<TestScheduler>();
    auto pending = std::make_shared<int>(0);
    const std::weak_ptr<WordsModel> weak = model;
    Binding<std::string> lagging([weak] { return weak.lock()->query.get(); },
                                 [weak, later, pending](std::string text) {
                                     later->schedule(std::chrono::milliseconds(10 * ++*pending),
                                                     [weak, pending, text = std::move(text)] {
                                                         --*pending;
                                                         if (auto self = weak.lock())
                                                             self->query = text;
                                                     });
                                 });
    TestHost host(AnyView(SearchBar::init(lagging)).environment<MainQueueSchedulerKey>(main));
    ASSERT_TRUE(host.find(byKind(ElementKind::textField)).type("ren"));
    EXPECT_EQ(fieldText(host), "ren");
    EXPECT_EQ(model->query.peek(), "");

    // The echoes come one by one; none of them takes back what was typed after it.
    for (const auto* echo : {"r", "re", "ren"}) {
        later->advance(std::chrono::milliseconds(10));
        host.runUntilIdle();
        EXPECT_EQ(model->query.peek(), echo);
        EXPECT_EQ(fieldText(host), "ren") << echo;
    }
    // One echo at a time, then a change of the model's own.
    ASSERT_TRUE(host.find(byKind(ElementKind::textField)).type("t"));
    later->advance(std::chrono::milliseconds(10));
    host.runUntilIdle();
    EXPECT_EQ(fieldText(host), "rent");
    model->reset();
    host.runUntilIdle();
    EXPECT_EQ(fieldText(host), "");
}

} // namespace
} // namespace hvk
