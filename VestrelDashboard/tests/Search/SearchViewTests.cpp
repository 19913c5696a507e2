// The search screen over an app core on virtual time: what appearing and leaving do, the field
// bound to the core's text, the return key, and a typed query through the core's debounce to the
// grouped rows. Bad texts (quotes, emoji, right-to-left, thousands of characters) pass unharmed.
#include "GlobalSearchTestSupport.h"
#include "VestrelCore/App/tests/SearchTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDashboard/Search/SearchView.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hvk {
namespace {

using namespace global_search_test;
using namespace std::chrono_literals;
using ScreenSearchModule = search_test::SearchableModule<301>;

/// Whether the screen is on show; switching it off lets it disappear.
struct SearchScreenSwitch : ObservableObject {
    Published<bool> shown{this, true};
};

struct SearchScreenHolder {
    AnyView body(ViewContext& cx) const {
        auto& toggle = cx.environmentObject<SearchScreenSwitch>();
        if (!toggle.shown.value())
            return Text("gone");
        return NavigationStack(AnyView(SearchView{}));
    }
};

class SearchViewScreen : public ::testing::Test, protected SearchScreenFixture {
protected:
    void SetUp() override { ScreenSearchModule::prepare(); }
    void TearDown() override { ScreenSearchModule::prepare(); }

    AnyView screen() const { return withEnvironment(AnyView(SearchScreenHolder{}).environmentObject(toggle)); }
    /// Lets the core's debounce pass and its results queue merge what the modules answered.
    void finishSearch(TestHost& host) {
        coreScheduler->advance(500ms);
        ASSERT_TRUE(search_test::drainResultsQueue(*core, coreScheduler));
        host.runUntilIdle();
    }

    std::shared_ptr<SearchScreenSwitch> toggle = std::make_shared<SearchScreenSwitch>();
};

TEST_F(SearchViewScreen, AppearingPreparesTheModulesAndLeavingEmptiesTheText) {
    TestHost host(screen());
    EXPECT_EQ(ScreenSearchModule::preparedCount(), 1);
    EXPECT_TRUE(host.exists(byText(L10n::generic_search())));
    // The results are one container whose rows a reader visits one by one.
    const auto* container =
        host.find(byIdentifier("search_results_list")).element().attribute("accessibilityContainer");
    ASSERT_TRUE(container);
    EXPECT_EQ(*container, "contain");

    core->searchText = "rent";
    core->isSearching = true;
    core->searchResults = {result("Rent", ResultType::action)};
    toggle->shown = false;
    host.runUntilIdle();
    EXPECT_EQ(core->searchText.value(), "");
    EXPECT_FALSE(core->isSearching.value());
    EXPECT_EQ(core->searchResults->size(), 0u) << "the core empties results of short texts itself";
    EXPECT_EQ(ScreenSearchModule::preparedCount(), 1);
}

TEST_F(SearchViewScreen, TypingSearchesThroughTheCoreAndOnlyTheNewestQueryShows) {
    ScreenSearchModule::answer() = [](std::string_view text, const auto&) -> SearchPublisher {
        return Just(SearchResults{result("Hit for " + std::string(text), ResultType::action)});
    };
    TestHost host(screen());
    auto field = host.find(byKind(ElementKind::textField));
    field.type("ren");
    coreScheduler->advance(200ms);
    field.type("t");
    finishSearch(host);
    EXPECT_EQ(core->searchText.value(), "rent");
    ASSERT_EQ(ScreenSearchModule::requests().size(), 1u) << "the pause comes after the last key";
    EXPECT_EQ(ScreenSearchModule::requests()[0].text, "rent");
    EXPECT_EQ(host.findAll(byText("Hit for rent")).size(), 2u) << "top group and actions group";
    EXPECT_FALSE(host.exists(byText("Hit for ren")));

    field.submit();
    EXPECT_EQ(core->recentSearches.value(), std::vector<std::string>{"rent"});
}

TEST_F(SearchViewScreen, ReturnKeyIgnoresShortTexts) {
    TestHost host(screen());
    host.find(byKind(ElementKind::textField)).type("ab");
    host.find(byKind(ElementKind::textField)).submit();
    EXPECT_TRUE(core->recentSearches->empty());
    EXPECT_TRUE(host.exists(byIdentifier("search_no_results")));
}

TEST_F(SearchViewScreen, BadTextsReachTheModulesAsTypedAndShowBack) {
    const std::string longText(5000, 'x');
    const std::string texts[] = {
        "\"rent\" 'or' 1=1; --",
        "../../etc/passwd?x=1#y",
        "caf\xC3\xA9 \xF0\x9F\x92\xB8\xF0\x9F\x8F\xA6",          // café, money with wings, bank
        "\xD7\xA9\xD7\x9B\xD7\xA8 \xD8\xA5\xD9\x8A\xD8\xAC\xD8\xA7\xD8\xB1", // Hebrew and Arabic words
        longText,
        "<script>alert(1)</script>",
    };
    ScreenSearchModule::answer() = [](std::string_view text, const auto&) -> SearchPublisher {
        return Just(SearchResults{result(std::string(text), std::nullopt, "//test/echo")});
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        ScreenSearchModule::requests().clear();
        core->searchText = "";
        TestHost host(screen());
        host.find(byKind(ElementKind::textField)).paste(text);
        finishSearch(host);
        ASSERT_EQ(ScreenSearchModule::requests().size(), 1u);
        const auto& asked = ScreenSearchModule::requests()[0].text;
        EXPECT_EQ(asked.size(), text.size()) << "lower-cased, nothing cut or escaped";
        EXPECT_TRUE(host.exists(byText(asked)));
        host.find(byKind(ElementKind::textField)).submit();
        EXPECT_EQ(core->recentSearches->front(), text);
    }
}

} // namespace
} // namespace hvk
