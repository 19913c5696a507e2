// One row of the global search: the icon column's three branches, the value's two styles, the
// summary line, and the remote icon while loading, loaded and failed, with and without base URL.
#include "GlobalSearchTestSupport.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelDashboard/Search/SearchResultItem.h"
#include "VestrelDashboard/Search/SearchResultTypes.h"
#include "VestrelCore/Networking/APIError.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace global_search_test;

// Renders a single search row in a test host and reads back the identifiers, image names, fonts,
// colours and frame widths it produced. The tests build an entry with result(), set the fields in
// question and host it through row(), which adds the fixture's environment. Picture loads go to
// the fixture's fake fetch, so a test sees which address was asked for and ends the load itself.
// row() takes the fetch from the images member when it is called, so a test that wants an empty
// record must replace images first.
class SearchResultItemRow : public ::testing::Test, protected SearchScreenFixture {
protected:
    AnyView row(Result entry) const { return withEnvironment(AnyView(SearchResultItem{std::move(entry)})); }

    /// The width of the first frame at or below `element`.
    static std::optional<double> frameWidth(const Element& element) {
        // A frame that sets no width does not end the search: it goes on depth first through the
        // children, and a subtree without any width gives nullopt.
        if (element.frame && element.frame->width)
            return element.frame->width;
        for (const auto& child : element.children)
            if (auto width = frameWidth(child))
                return width;
        return std::nullopt;
    }
    /// The warning image is drawn as a template (a fill masked by it); an asset fallback as itself.
    static void expectFallback(TestHost& host, const std::string& image) {
        if (image == "Icons/Indicators/Warning/Inverted-48")
            EXPECT_TRUE(host.exists(byIdentifier("search_result_icon_fallback")));
        else
            EXPECT_EQ(imageNames(host), std::vector<std::string>{image});
    }
    static std::vector<std::string> imageNames(TestHost& host) {
        std::vector<std::string> names;
        // Image elements that carry no image are passed over, so the list can be shorter than the
        // number of elements found.
        for (auto& image : host.findAll(byKind(ElementKind::image)))
            if (image.element().image)
                names.push_back(image.element().image->name);
        return names;
    }
};

TEST_F(SearchResultItemRow, IconColumnTakesTheFirstBranchThatApplies) {
    struct Case {
        const char* name;
        std::optional<std::string> icon;
        std::optional<ResultType> type;
        const char* identifier;
        const char* image;
    };
    // The order is icon, then type, then magnifier. The first case has both an icon and a type and
    // must take the icon; the second has an empty icon text and must fall through to its type.
    const Case cases[] = {
        {"icon before type", "Icons/Docs/Document/Outlined-20", ResultType::settings, "search_result_remote_icon",
         nullptr},
        {"empty icon counts as none", "", ResultType::settings, "search_result_symbol", "gear"},
        {"action", std::nullopt, ResultType::action, "search_result_symbol", "play.fill"},
        {"overview", std::nullopt, ResultType::overview, "search_result_symbol", "list.bullet"},
        {"list", std::nullopt, ResultType::list, "search_result_symbol", "list.bullet"},
        {"transactions", std::nullopt, ResultType::transactions, "search_result_symbol", "magnifyingglass"},
        {"information", std::nullopt, ResultType::information, "search_result_symbol", "info.circle.fill"},
        {"documents", std::nullopt, ResultType::documents, "search_result_symbol", "Icons/Docs/Document/Outlined-20"},
        {"no icon, no type", std::nullopt, std::nullopt, "search_result_magnifier", "magnifyingglass"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto entry = result("Row", c.type);
        entry.icon = c.icon;
        TestHost host(row(entry));
        ASSERT_TRUE(host.exists(byIdentifier(c.identifier)));
        // The remote icon has no expected name here, because this test never answers the fetch.
        if (c.image) {
            EXPECT_EQ(imageNames(host), std::vector<std::string>{c.image});
        }
        if (std::string(c.identifier) == "search_result_symbol")
            EXPECT_EQ(host.find(byIdentifier(c.identifier)).element().foreground, Color::accentColor);
    }
}

TEST_F(SearchResultItemRow, ValueStyleDependsOnTheDocumentsHost) {
    struct Case {
        const char* route;
        bool strong;
    };
    // All four entries have the type documents, so it is the host and not the type that decides.
    // Only the exact host "e-documents" gives the secondary style; a route without a host counts
    // as strong.
    const Case cases[] = {
        {"//e-documents/document?id=1", false},
        {"//accounts/detail?accountId=A", true},
        {"/no-host", true},
        {"//E-Documents/document", true}, // hosts are compared as written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        const auto entry = result("Statement", ResultType::documents, c.route, "12.03.2026");
        // The rule is asked directly and then checked in the drawn row for the same entry, so the
        // two cannot drift apart unnoticed.
        EXPECT_EQ(SearchResultItem::usesStrongValueStyle(entry), c.strong);
        TestHost host(row(entry));
        auto value = host.find(byText("12.03.2026"));
        if (c.strong) {
            EXPECT_EQ(value.font(), Typography::bodyStrongM());
            EXPECT_EQ(value.foregroundColor(), ColorAssets::typographyText());
        } else {
            EXPECT_EQ(value.font(), std::nullopt) << "the inherited font";
            EXPECT_EQ(value.foregroundColor(), ColorAssets::typographyTextSecondary());
        }
    }
}

TEST_F(SearchResultItemRow, TitleValueAndSummaryOnlyWhenPresent) {
    // The value is an empty string, not nullopt, so this also shows that an empty value draws no
    // value element.
    auto entry = result("Savings", ResultType::list, nullptr, "");
    TestHost bare(row(entry));
    EXPECT_EQ(bare.find(byText("Savings")).foregroundColor(), ColorAssets::typographyText());
    EXPECT_FALSE(bare.exists(byIdentifier("search_result_value")));
    EXPECT_FALSE(bare.exists(byIdentifier("search_result_summary")));

    // row() takes its entry by value, so these changes do not reach the first host and a second
    // one is needed.
    entry.resultValue = "CHF 1'250.50";
    entry.summary = "16.238.529-57";
    TestHost full(row(entry));
    EXPECT_TRUE(full.exists(byText("CHF 1'250.50")));
    auto summary = full.find(byText("16.238.529-57"));
    EXPECT_EQ(summary.font(), Typography::bodyRegularS());
    EXPECT_EQ(summary.foregroundColor(), ColorAssets::typographyTextSecondary());
}

TEST_F(SearchResultItemRow, RemoteIconLoadsThenShowsThePictureOrItsFallback) {
    // The loaded case expects these bytes to be recognised as "image/png", so changing them
    // affects that check.
    const auto png = Data{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0};
    struct Case {
        const char* name;
        std::string icon;
        std::optional<std::string> base;
        std::string address; // what the fetch is asked for; empty: nothing is asked
        double size;
        const char* fallbackImage;
    };
    const Case cases[] = {
        {"plain address: the asset of that name", "https://bank.example/i/a.png", std::nullopt,
         "https://bank.example/i/a.png", 20, "https://bank.example/i/a.png"},
        {"relative to the base", "icons/budget.png", "https://fm.example/static/", "https://fm.example/static/icons/budget.png",
         40, "Icons/Indicators/Warning/Inverted-48"},
        {"parent path against the base", "../x.png", "https://fm.example/static/a/", "https://fm.example/static/x.png",
         40, "Icons/Indicators/Warning/Inverted-48"},
    };
    for (const auto& c : cases) {
        for (const bool succeeds : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (succeeds ? " loaded" : " failed"));
            // Each run needs its own fetch: the addresses asked would otherwise pile up, and a
            // subject that has ended with a failure delivers nothing more.
            images = std::make_shared<FakeImageFetch>();
            auto entry = result("Budget", ResultType::overview);
            entry.icon = c.icon;
            if (c.base)
                entry.iconBaseUrl = URL::parse(*c.base);
            TestHost host(row(entry));
            // Hosting the row is enough to start the load, and it asks exactly once.
            EXPECT_EQ(images->asked, std::vector<std::string>{c.address});
                auto icon = host.find(byIdentifier("search_result_remote_icon"));
            EXPECT_EQ(frameWidth(icon.element()), c.size) << "the frame holds in every phase";
            EXPECT_FALSE(host.exists(byKind(ElementKind::image))) << "the placeholder pulses while it loads";

            if (succeeds) {
                // A passthrough subject keeps no value for later subscribers, so the picture
                // arrives only because the hosted row is already subscribed.
                images->pending.send(png);
                host.runUntilIdle();
                ASSERT_EQ(host.findAll(byKind(ElementKind::image)).size(), 1u);
                EXPECT_EQ(host.find(byKind(ElementKind::image)).element().image->mimeType, "image/png");
            } else {
                images->pending.send(Completion<Error>::failure(Error(APIError::timeout())));
                host.runUntilIdle();
                expectFallback(host, c.fallbackImage);
            }
            // The icon is looked up again so that the width is read from the tree as it stands
            // after the load has ended.
            EXPECT_EQ(frameWidth(host.find(byIdentifier("search_result_remote_icon")).element()), c.size);
        }
    }
    // With the base URL the frame is clipped to a circle with a 1 point outline.
    auto entry = result("Budget", ResultType::overview);
    entry.icon = "icons/budget.png";
    entry.iconBaseUrl = URL::parse("https://fm.example/static/");
    // Calls the resolver without a host; it must give the same address that the fetch was asked
    // for in the second case above.
    EXPECT_EQ(resolvedIconURLString(entry), "https://fm.example/static/icons/budget.png");
}

TEST_F(SearchResultItemRow, IconTextThatFormsNoAddressFallsBackAtOnce) {
    // A local asset name is a relative address: the app's fetch refuses it and the asset shows.
    struct Case {
        const char* name;
        std::string icon;
        std::optional<std::string> base;
        const char* fallbackImage;
    };
    // Neither text forms a URL; "%zz", for one, is not a valid percent escape. The fallback
    // follows the same rule as a failed load: the icon text names the asset without a base, and
    // the warning image shows with one.
    const Case cases[] = {
        {"no URL without a base", "not a url %%% \"quoted\"", std::nullopt, "not a url %%% \"quoted\""},
        {"no URL against a base", "bad %zz path", "https://fm.example/static/", "Icons/Indicators/Warning/Inverted-48"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        images = std::make_shared<FakeImageFetch>();
        auto entry = result("Odd", std::nullopt);
        entry.icon = c.icon;
        if (c.base)
            entry.iconBaseUrl = URL::parse(*c.base);
        TestHost host(row(entry));
        // No load is ended and no idle run is requested before these checks, so the fallback must
        // already be there once the row is hosted.
        EXPECT_TRUE(images->asked.empty());
        expectFallback(host, c.fallbackImage);
    }
}

} // namespace
} // namespace hvk
