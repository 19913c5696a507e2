// The country picker: the prefix search of codes and names, the mark of the chosen country, a
// tap that chooses and closes, the loader that loads once per opener, and loading and failure.
#include "Api/ControllablePayments.h"
#include "PickerTestEnvironment.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelPayments/CountryPicker/CountryPicker.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

// The expected lists below depend on this order. The entries set codes against names: "CH" is a
// code while "Chile" and "China" only start with those letters, and "Tschad" holds "sch" without
// starting with it. "Österreich" brings in a letter outside ASCII.
const std::vector<SepaCountry> countries{
    {"1", "CH", "Schweiz", true},      {"2", "CL", "Chile", false},     {"3", "CN", "China", false},
    {"4", "DE", "Deutschland", true},  {"5", "TD", "Tschad", false},    {"6", "NL", "Niederlande", true},
    {"7", "SZ", "Switzerland", false}, {"8", "AT", "Österreich", true},
};

// Order and duplicates are kept, so comparing the result with a list of codes checks the order of
// the rows as well as which ones are there.
std::vector<std::string> codesOf(const std::vector<SepaCountry>& list) {
    std::vector<std::string> codes;
    for (const auto& country : list)
        codes.push_back(country.isoCode);
    return codes;
}

// A country stays when its code or its name starts with the text, whatever the case. For "s", "CH"
// stays through "Schweiz" and "SZ" through both its code and "Switzerland", while "DE" drops out
// because "Deutschland" only holds an "s" inside.
TEST(CountryPickerSearch, KeepsCodeAndNamePrefixesInTheAnswersOrderWithoutTrimming) {
    struct Case {
        const char* text;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"", {"CH", "CL", "CN", "DE", "TD", "NL", "SZ", "AT"}},
        {"ch", {"CH", "CL", "CN"}}, // the code "CH" and the names "Chile", "China"
        {"CH", {"CH", "CL", "CN"}},
        {"land", {}},    // inner parts of names do not count
        {"sch", {"CH"}}, // "Schweiz"; "Tschad" only holds it inside
        {" ch", {}},     // a leading blank is part of the prefix
        {"ös", {"AT"}},
        {"ÖS", {"AT"}},
        {"s", {"CH", "SZ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(codesOf(filteredCountries(countries, c.text)), c.kept);
    }
}

// The bindings built here capture `this` and read and write `chosen` and `isPushed` directly. A
// host is a local of the test body, so it is gone before the fixture members its views refer to.
class CountryPickerScreen : public ::testing::Test {
protected:
    // Each call builds a new picker on the same `loader`, so a picker opened later finds what an
    // earlier one loaded.
    AnyView picker(std::string searchText = "") {
        Binding<std::optional<SepaCountry>> selection([this] { return chosen; },
                                                      [this](std::optional<SepaCountry> c) { chosen = c; });
        return AnyView(CountryPicker{selection, std::move(searchText), loader});
    }
    /// The picker pushed from a form row, as the recipient form opens it.
    AnyView pushedPicker() {
        // The picker is built by the inner function when the destination is shown. Closing it
        // writes false through the binding, which is how a test sees the close in `isPushed`.
        return NavigationStack(AnyView(Text("form"))
                                   .navigationDestination(Binding<bool>([this] { return isPushed; },
                                                                        [this](bool v) { isPushed = v; }),
                                                          [this] { return picker(); }));
    }
    // Loading and drawing feed each other: an answer on the scheduler changes the views, and views
    // that appear can start new work. One pass of each may therefore not be enough, and the fixed
    // number of rounds keeps the loop from running forever.
    void settle(TestHost& host) {
        for (int i = 0; i < 3; ++i) {
            loads->advance();
            host.runUntilIdle();
        }
    }
    // Other images on the screen must not count, so the name decides. The test for an image comes
    // first because the name is read through it.
    std::size_t checkmarks(TestHost& host) {
        std::size_t count = 0;
        for (const auto& image : host.findAll(byKind(ElementKind::image)))
            count += image.element().image && image.element().image->name == "checkmark";
        return count;
    }

    // Members are built in the order they are declared and destroyed in reverse, so the
    // environment is there before the loader is made and outlasts it.
    paymentstest::PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> loads = std::make_shared<TestScheduler>();
    std::shared_ptr<paymentstest::ControllablePayments> api =
        std::make_shared<paymentstest::ControllablePayments>();
    // This initializer reads `api` and `loads`, so it has to stay below both of them.
    std::shared_ptr<CountryPickerProvider> loader = makeCountryPickerProvider(api, loads);
    std::optional<SepaCountry> chosen;
    bool isPushed = true;
};

TEST_F(CountryPickerScreen, LoadsOnAppearWithTheLoadingOverlayThenListsTheCountriesUnmarked) {
    TestHost host(NavigationStack(picker()));
    settle(host);
    // This stops the test if no request is waiting, since the answer further down would then have
    // nothing to go to.
    ASSERT_EQ(api->countries.count(), 1u);
    EXPECT_TRUE(loader->isLoading.value());
    EXPECT_TRUE(host.exists(byIdentifier("loading_view_blur")));
    EXPECT_FALSE(host.exists(byText("Schweiz")));
    api->countries.answer(CountriesResponse{countries});
    settle(host);
    EXPECT_FALSE(host.exists(byIdentifier("loading_view_blur")));
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), L10n::payment_recipient_country());
    EXPECT_EQ(host.find(byText("Schweiz")).foregroundColor(), ColorAssets::typographyText());
    EXPECT_EQ(checkmarks(host), 0u);
}

TEST_F(CountryPickerScreen, MarksTheChosenCountryByCodeAndATapChoosesAndCloses) {
    // The id and the name differ from those in the list on purpose; only the code "DE" agrees. The
    // mark on "Deutschland" can therefore come from the code alone.
    chosen = SepaCountry{"other-id", "DE", "Germany", true};
    TestHost host(pushedPicker());
    settle(host);
    api->countries.answer(CountriesResponse{countries});
    settle(host);
    EXPECT_EQ(host.find(byText("Deutschland")).foregroundColor(), ColorAssets::standardAccent500());
    EXPECT_EQ(checkmarks(host), 1u);

    // The tap has to write the row's own country even though it is already marked: the id changes
    // from "other-id" to "4".
    host.find(byText("Deutschland")).tap();
    host.runUntilIdle();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, "4") << "the row's own country, tapped again";
    EXPECT_FALSE(isPushed) << "the picker closed";

    // Opening the page again builds a second picker on the same loader. No further answer is
    // given, so "China" can only come from the list already loaded.
    isPushed = true;
    host.runUntilIdle();
    settle(host);
    EXPECT_EQ(api->countries.count(), 1u) << "the opener's loader keeps the list";
    ASSERT_TRUE(host.exists(byText("China")));
    host.find(byText("China")).tap();
    host.runUntilIdle();
    EXPECT_EQ(chosen->isoCode, "CN");
}

TEST_F(CountryPickerScreen, NarrowsAsTheUserTypesAndStartsFromTheGivenText) {
    // "ni" starts "Niederlande" and no other code or name in the list. "sw" later starts only
    // "Switzerland", as "Schweiz" goes on with "c".
    TestHost host(NavigationStack(picker("ni")));
    settle(host);
    api->countries.answer(CountriesResponse{countries});
    settle(host);
    EXPECT_TRUE(host.exists(byText("Niederlande")));
    EXPECT_FALSE(host.exists(byText("Schweiz")));
    auto field = host.find(byKind(ElementKind::textField));
    field.clear();
    ASSERT_TRUE(field.type("sw"));
    settle(host);
    EXPECT_TRUE(host.exists(byText("Switzerland")));
    EXPECT_FALSE(host.exists(byText("Niederlande")));
}

TEST_F(CountryPickerScreen, AnIdTheAnswerRepeatsStillGivesTwoRows) {
    TestHost host(pushedPicker());
    settle(host);
    // Both countries carry the id "1". The tap on the second has to write "LI", so a row must be
    // told apart by more than its id.
    api->countries.answer(
        CountriesResponse{{{"1", "CH", "Schweiz", true}, {"1", "LI", "Liechtenstein", true}}});
    settle(host);
    EXPECT_TRUE(host.exists(byText("Schweiz")));
    host.find(byText("Liechtenstein")).tap();
    host.runUntilIdle();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->isoCode, "LI");
}

TEST_F(CountryPickerScreen, AFailedLoadShowsTheErrorPageAndAnEmptyListOnlyTheSearchBar) {
    {
        TestHost host(NavigationStack(picker()));
        settle(host);
        api->countries.answer(CountriesResponse{});
        settle(host);
        EXPECT_TRUE(host.exists(byKind(ElementKind::textField)));
        EXPECT_EQ(host.findAll(byKind(ElementKind::button)).size(), 0u);
    }
    {
        // The first loader already has its answer and would not ask again, so the failure needs a
        // new loader. The braces also end the first host before this one starts.
        loader = makeCountryPickerProvider(api, loads);
        TestHost host(NavigationStack(picker()));
        settle(host);
        api->countries.fail(paymentstest::apiError(500, "Down"));
        settle(host);
        EXPECT_FALSE(host.exists(byKind(ElementKind::textField))) << "the error page replaces the list";
    }
}

} // namespace
} // namespace hvk
