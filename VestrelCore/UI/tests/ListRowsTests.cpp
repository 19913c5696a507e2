// The list rows: address and titled-text blocks, the navigation row's badge and push, the plain
// header section and the label-value row with its hiding rule and information link.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/ListRows.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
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

// The googletest runner builds a new fixture for each test, so scheduler, core and navigation
// model start fresh and no pushed screen or sheet carries over between tests.
class ListRowsTest : public ::testing::Test {
protected:
    // Runs before each test body, so the `Typography` fonts that the tests compare against can be
    // resolved.
    void SetUp() override { app_test::ensureFontProvider(); }

    // Puts the two environment objects around a view. The navigation and label-value rows are
    // hosted through it, while the address, content and header views are hosted bare.
    AnyView inApp(AnyView view) { return view.environmentObject(core).environmentObject(level); }

    // Declared first because members are initialised in declaration order and both objects below
    // are built from this scheduler.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(scheduler);
    std::shared_ptr<NavigationModel> level = std::make_shared<NavigationModel>(scheduler);
};

TEST_F(ListRowsTest, AnAddressIsItsLinesBetweenTwoSpacersAndNoLinesLeaveOnlyTheSpacers) {
    const std::vector<std::vector<std::string>> cases{{}, {"Bank Muster AG", "Bahnhofstrasse 1", "8001 Zürich"}};
    for (const auto& lines : cases) {
        TestHost host(MultilineAddress{lines});
        const auto& stack = host.find(byIdentifier("multiline_address")).element();
        ASSERT_EQ(stack.children.size(), lines.size() + 2);
        EXPECT_EQ(stack.children.front().kind, ElementKind::spacer);
        EXPECT_EQ(stack.children.back().kind, ElementKind::spacer);
        EXPECT_EQ(stack.alignment.horizontal, HAlign::leading);
        // Comparing with the whole input checks the order of the lines and that the spacers add no
        // text.
        EXPECT_EQ(fixtures::visibleTexts(stack), lines);
    }
}

TEST_F(ListRowsTest, ContentEntriesShowTheirTitleOnlyWhenGivenAndAnEmptyTextKeepsItsLine) {
    // The second entry has neither title nor visible text, which separates a missing title from an
    // empty text.
    MultilineContent content{{{"Blocking", "The card is blocked at once."}, {std::nullopt, ""}}};
    EXPECT_NE(content.items[0].id, content.items[1].id) << "every item gets an id of its own";
    TestHost host(content);
    const auto& column = host.find(byIdentifier("multiline_content")).element();
    EXPECT_EQ(*column.attribute("accessibilityElement"), "combine");
    // Two entries give three strings: the absent title adds nothing, while the empty text still
    // adds "".
    EXPECT_EQ(fixtures::visibleTexts(column), (std::vector<std::string>{"Blocking", "The card is blocked at once.", ""}));
    auto title = host.find(byText("Blocking"));
    EXPECT_EQ(title.font(), Typography::bodyStrongM());
    EXPECT_EQ(title.element().padding.bottom, 2);
    EXPECT_EQ(title.foregroundColor(), ColorAssets::typographyText());
    // The title is skipped because its spacing comes from padding. What remains are the two body
    // texts, one of them empty.
    for (const auto& text : host.findAll(byKind(ElementKind::text))) {
        if (text.text() == "Blocking")
            continue;
        ASSERT_TRUE(text.element().frame) << text.text();
        // The minimum height keeps a line's room for the empty text, which has no glyphs to give
        // it any.
        EXPECT_EQ(text.element().frame->minHeight, 20.0);
        EXPECT_EQ(text.foregroundColor(), ColorAssets::typographyText());
    }
    EXPECT_NE(host.dump().find("textCase"), std::string::npos) << "titles keep their case in a header";
}

TEST_F(ListRowsTest, TheBadgeFollowsTheCount) {
    struct Case {
        std::optional<long long> count;
        bool spinner;
        const char* badge; // nullptr: none
    };
    // An unknown count shows the spinner and no badge, zero and negative counts show neither, and
    // from 1 on the badge appears. 1234 is expected in full, with no grouping mark and no cap.
    const Case cases[] = {{std::nullopt, true, nullptr}, {-3, false, nullptr}, {0, false, nullptr},
                          {1, false, "1"},               {1234, false, "1234"}};
    for (const auto& c : cases) {
        TestHost host(inApp(NavigationStack(
            NavigationRow(Image::system("envelope"), Text("Secure mail"), c.count, Text("inbox"), std::nullopt))));
        // -99 only labels the unknown count in a failure message; it stays clear of the real
        // counts in the table.
        EXPECT_EQ(host.exists(byKind(ElementKind::progressView)), c.spinner) << c.count.value_or(-99);
        auto badge = host.findIfAny(byIdentifier("navigation_row_badge"));
        // An assertion rather than an expectation, because the lines below dereference the badge.
        ASSERT_EQ(badge.has_value(), c.badge != nullptr) << c.count.value_or(-99);
        if (!c.badge)
            continue;
        ASSERT_TRUE(badge->element().frame);
        // The same 26 by 26 holds for "1" and for "1234", so the badge does not grow with its
        // digits.
        EXPECT_EQ(badge->element().frame->width, 26.0);
        EXPECT_EQ(badge->element().frame->height, 26.0);
        auto digits = host.find(byText(c.badge));
        EXPECT_EQ(digits.font(), Typography::bodyRegularS());
        EXPECT_EQ(digits.foregroundColor(), ColorAssets::backgroundSurface());
    }
}

/// A row bound to state of its screen; the state is mirrored into `active` for the test.
struct BoundRowHarness {
    // Shared with the test, which keeps its own pointer and can read the flag without reaching
    // into the view's state.
    std::shared_ptr<bool> active;
    // The state starts at false and is copied into the mirror on each render, so the mirror also
    // follows changes that do not come through the binding's setter.
    AnyView body(ViewContext& cx) const {
        auto isActive = cx.state<bool>(false);
        *active = isActive.get();
        // Reads come from the state and not from the mirror, so the row follows what the screen
        // holds.
        Binding<bool> mirrored([isActive] { return isActive.get(); },
                               [isActive, active = active](bool v) {
                                   *active = v;
                                   // The state has to be written as well as the mirror: the getter
                                   // reads only the state, so without this line the row would go
                                   // on seeing the old value.
                                   isActive.set(v);
                               });
        return NavigationRow(Image::system("gear"), Text("Settings"), 0, Text("settings screen"), mirrored);
    }
};

TEST_F(ListRowsTest, ARowPushesItsDestinationAndABoundRowFollowsAndWritesItsBinding) {
    // Without a binding the row has to keep track of the push by itself; the destination is absent
    // until the tap.
    TestHost plain(inApp(NavigationStack(
        NavigationRow(Image::system("gear"), Text("Settings"), 0, Text("settings screen"), std::nullopt))));
    EXPECT_FALSE(plain.exists(byText("settings screen")));
    plain.find(byIdentifier("navigation_row")).tap();
    EXPECT_TRUE(plain.exists(byText("settings screen")));

    auto active = std::make_shared<bool>(false);
    TestHost bound(inApp(NavigationStack(AnyView(BoundRowHarness{active}))));
    // The tap must turn the flag from false to true and going back must turn it to false again, so
    // both directions pass through the setter.
    bound.find(byIdentifier("navigation_row")).tap();
    EXPECT_TRUE(*active) << "pushing sets the binding";
    EXPECT_TRUE(bound.exists(byText("settings screen")));
    bound.goBack();
    EXPECT_FALSE(*active) << "popping clears it";
}

TEST_F(ListRowsTest, APlainHeaderSectionHasNoRowsAndKeepsDefaultInsetsUnlessGiven) {
    const std::optional<EdgeInsets> cases[] = {std::nullopt, EdgeInsets{1, 2, 3, 4}};
    for (const auto& insets : cases) {
        // Declared before the host, so it outlives the builder that captures it by reference.
        int builds = 0;
        TestHost host(List({PlainListHeaderItem(insets, [&builds] {
            ++builds;
            return Text("Header text");
        })}));
        // The number of renders is left open; the test only needs the builder to have been called.
        EXPECT_GE(builds, 1);
        const auto& section = host.find(byKind(ElementKind::section)).element();
        EXPECT_TRUE(section.children.empty()) << "no rows: " << host.dump();
        EXPECT_TRUE(host.exists(byText("Header text")));
        EXPECT_EQ(host.find(byText("Header text")).font(), Font::body);
        // The insets are looked for in the dump by name: without given insets the word must be
        // missing altogether, which means the default is left alone rather than written out.
        const bool hasInsets = host.dump().find("rowInsets") != std::string::npos;
        EXPECT_EQ(hasInsets, insets.has_value()) << host.dump();
    }
}

TEST_F(ListRowsTest, AValueRowHidesOnlyByItsRule) {
    struct Case {
        std::optional<std::string> value;
        std::optional<bool> isHidden;
        bool shown;
        const char* valueShown; // nullptr: no value text
    };
    const Case cases[] = {
        {"12.5 %", std::nullopt, true, "12.5 %"}, {" \n", std::nullopt, false, nullptr},
        {" \n", false, true, " \n"},              {std::nullopt, false, true, nullptr},
        {std::nullopt, std::nullopt, false, nullptr}, {"", std::nullopt, false, nullptr},
        {"x", true, false, nullptr},
        {"\u00a0\u2028\u3000", std::nullopt, false, nullptr},
        {"\u00a0x", std::nullopt, true, "\u00a0x"},
    };
    for (const auto& c : cases) {
        TestHost host(inApp(AnyView(SimpleListItem("Interest", c.value, c.isHidden, ColorAssets::backgroundSurface()))));
        auto row = host.findIfAny(byIdentifier("simple_list_item"));
        ASSERT_EQ(row.has_value(), c.shown) << c.value.value_or("<none>");
        if (!c.shown) {
            // A hidden row takes its label along; no bare "Interest" is left behind.
            EXPECT_FALSE(host.exists(byText("Interest")));
            continue;
        }
        // The label comes first and the value second; a shown row without a value has the label as
        // its only text.
        std::vector<std::string> expected{"Interest"};
        if (c.valueShown)
            expected.push_back(c.valueShown);
        EXPECT_EQ(fixtures::visibleTexts(row->element()), expected);
        // These rows are built without a URL, so they must offer no information icon.
        EXPECT_FALSE(host.exists(byIdentifier("simple_list_item_info")));
        EXPECT_EQ(host.find(byText("Interest")).font(), Typography::bodyRegularS());
        EXPECT_EQ(host.find(byText("Interest")).foregroundColor(), ColorAssets::typographyTextSecondary());
        EXPECT_EQ(*row->element().attribute("accessibilityElement"), "combine");
    }
}

TEST_F(ListRowsTest, TheInformationIconPresentsItsURLAsASheet) {
    // Here the row gets a ready `Text` as its value together with a URL, and the URL is what
    // brings in the icon.
    TestHost host(inApp(AnyView(SimpleListItem("ISIN", Text("CH0012032048"), false, app_test::url("https://bank.test/isin"),
                                              ColorAssets::backgroundSurface()))));
    EXPECT_EQ(host.find(byText("CH0012032048")).font(), Typography::bodyMediumS());
    EXPECT_EQ(host.find(byKind(ElementKind::image)).foregroundColor(), ColorAssets::standardAccent500());
    host.find(byIdentifier("simple_list_item_info")).tap(Point{1, 1});
    // The navigation model was built on this scheduler, so work queued by the tap runs here,
    // before the state is read.
    scheduler->advance();
    // Stops the test if no navigation was requested, since the next two lines dereference the
    // state.
    ASSERT_TRUE(level->state.value());
    EXPECT_EQ(level->state.value()->url.absoluteString(), "https://bank.test/isin");
    EXPECT_EQ(level->state.value()->type, NavigationModel::NavigationType::sheet);
}

} // namespace
} // namespace hvk
