// The detail building blocks: the stock-market link, summary lines with their emphasis, the
// vertical cell, the field underline, the disclosure style and the rounded editing title, and
// the tinted image.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/BottomBorder.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/TintedImage.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/Disclosure.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

class DetailCellsTest : public ::testing::Test {
protected:
    // Runs before each test body, so the fonts are in place before a TestHost is built and fonts
    // are compared.
    void SetUp() override { app_test::ensureFontProvider(); }

    // Declared first because members are initialised in order and the core and the navigation
    // model both take this scheduler. GoogleTest builds a new fixture object for each test, so no
    // navigation state carries over from one test to the next.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(scheduler);
    std::shared_ptr<NavigationModel> level = std::make_shared<NavigationModel>(scheduler);
};

TEST_F(DetailCellsTest, TheStockMarketLinkPresentsItsRouteAsASheetWithTheAddress) {
    const URL address = app_test::url("https://exchange.test/info?isin=CH0012032048");
    TestHost host(AnyView(StockMarketInformationView{address}).environmentObject(core).environmentObject(level));
    EXPECT_TRUE(host.exists(byText(L10n::trading_module_securities_stock_market_information())));
    host.find(byIdentifier("stock_market_information")).tap();
    // The core and the navigation model share this scheduler, so one advance runs what the tap
    // queued on either of them before the state is read.
    scheduler->advance();
    ASSERT_TRUE(level->state.value());
    EXPECT_EQ(level->state.value()->url.absoluteString(), "//trading/stockMarketInformation");
    EXPECT_EQ(level->state.value()->type, NavigationModel::NavigationType::sheet);
    // The pointer form of any_cast gives null instead of throwing when another type is held. The
    // route's data must therefore be exactly a URL, and a mismatch shows up as a failed assertion.
    const auto* data = std::any_cast<URL>(&level->state.value()->data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->absoluteString(), address.absoluteString());
}

TEST_F(DetailCellsTest, SummaryLinesEmphasiseByInvertColorsOnlyWhenFurtherLinesExist) {
    const Color main = ColorAssets::typographyText();
    const Color secondary = ColorAssets::typographyTextSecondary();
    // One row of input and what it should look like: the further lines and the invert flag go in,
    // and the visible texts in order come out, with the colour of the top text and whether it has
    // the secondary font.
    struct Case {
        std::vector<std::optional<std::string>> bottom;
        bool invert;
        std::vector<std::string> texts;
        Color topColour;
        bool topSecondaryFont;
    };
    // An absent further line is dropped, while an empty string still counts as a text: {"CH93
    // 0076", absent, ""} shows four texts, the last of them empty. Two absent lines behave like no
    // lines at all, so the top text keeps the main colour whatever the invert flag says. With a
    // real further line, the top text is secondary when the flag is false and main when it is
    // true.
    const Case cases[] = {
        {{}, false, {"To", "Anna Muster"}, main, false},
        {{}, true, {"To", "Anna Muster"}, main, false},
        {{std::nullopt, std::nullopt}, true, {"To", "Anna Muster"}, main, false},
        {{"CH93 0076", std::nullopt, ""}, false, {"To", "Anna Muster", "CH93 0076", ""}, secondary, true},
        {{"CH93 0076"}, true, {"To", "Anna Muster", "CH93 0076"}, main, false},
    };
    for (const auto& c : cases) {
        TestHost host(SummaryRowView{"To", "Anna Muster", c.bottom, c.invert});
        const auto& row = host.find(byIdentifier("summary_row")).element();
        EXPECT_EQ(fixtures::visibleTexts(row), c.texts);
        EXPECT_EQ(*row.attribute("accessibilityElement"), "combine");
        auto top = host.find(byText("Anna Muster"));
        EXPECT_EQ(top.foregroundColor(), c.topColour);
        // Comparing the two truth values tests both directions: the font must be the secondary one
        // where the row says so and must differ from it elsewhere.
        EXPECT_EQ(top.font() == Typography::bodyRegularM(), c.topSecondaryFont);
        // The title and the top text make up the first two entries, so a third means that a
        // further line is shown. Its colour and font are the reverse of the top text's.
        if (c.texts.size() > 2) {
            auto further = host.find(byText("CH93 0076"));
            EXPECT_EQ(further.foregroundColor(), c.invert ? secondary : main);
            EXPECT_EQ(further.font() == Typography::bodyRegularM(), c.invert);
        }
        EXPECT_EQ(host.find(byText("To")).foregroundColor(), secondary);
    }
}

TEST_F(DetailCellsTest, ASummaryRowWithoutTitleOrTopTextShowsNothingForThem) {
    TestHost host(SummaryRowView{std::nullopt, "", {"only line"}, false});
    // An absent title and an empty top text both have to leave no trace, not even an empty entry
    // in the list. This differs from an empty further line, which is kept.
    EXPECT_EQ(fixtures::visibleTexts(host.find(byIdentifier("summary_row")).element()),
              std::vector<std::string>{"only line"});
}

TEST_F(DetailCellsTest, AVerticalCellEndsWithItsValueWithoutANoteAndSpeaksTheGivenValue) {
    TestHost bare(VerticalDetailsCell{"Interest rate", "1.25 %", std::nullopt, std::nullopt});
    const auto& cell = bare.find(byIdentifier("vertical_details_cell")).element();
    EXPECT_EQ(fixtures::visibleTexts(cell), (std::vector<std::string>{"Interest rate", "1.25 %"}));
    EXPECT_EQ(cell.padding.top, 8);
    EXPECT_EQ(cell.padding.bottom, 8);
    // Without a spoken value the label stays empty, and the cell does not copy the visible text
    // into it.
    EXPECT_EQ(bare.find(byText("1.25 %")).accessibilityLabel(), "");
    EXPECT_EQ(bare.find(byText("1.25 %")).font(), Typography::bodyRegularS());

    TestHost full(VerticalDetailsCell{"Interest rate", "1.25 %", "one point two five percent", "Fixed until 2030"});
    EXPECT_EQ(fixtures::visibleTexts(full.find(byIdentifier("vertical_details_cell")).element()),
              (std::vector<std::string>{"Interest rate", "1.25 %", "Fixed until 2030"}));
    EXPECT_EQ(full.find(byText("1.25 %")).accessibilityLabel(), "one point two five percent");
    auto note = full.find(byText("Fixed until 2030"));
    EXPECT_EQ(note.font(), Typography::bodyRegularXS());
    // The gap above the note is the note's own padding, so a cell without a note does not carry
    // it.
    EXPECT_EQ(note.element().padding.top, 2);
}

TEST_F(DetailCellsTest, TheUnderlineKeepsItsHeightAndVanishesWhenDisabled) {
    // An absent height stands for a line that is not there at all, as opposed to a line of height
    // 0.
    struct Case {
        bool disabled, selected;
        std::optional<double> height, bottomPadding;
    };
    const Case cases[] = {{false, false, 1.0, 1.0}, {false, true, 2.0, 0.0}, {true, true, std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        // The disabled flag is applied around the bordered text and is not an argument of
        // bottomBorder, so the border has to pick it up from its surroundings.
        TestHost host(bottomBorder(Text("field"), ColorAssets::standardAccent500(), c.selected).disabled(c.disabled));
        auto line = host.findIfAny(byIdentifier("bottom_border"));
        // The line must exist exactly when the row has a height. The text is checked before the
        // loop moves on, because it has to stay visible when the line vanishes.
        ASSERT_EQ(line.has_value(), c.height.has_value());
        EXPECT_TRUE(host.exists(byText("field")));
        if (!line)
            continue;
        ASSERT_TRUE(line->element().frame);
        EXPECT_EQ(line->element().frame->height, c.height);
    }
}

TEST_F(DetailCellsTest, TheDisclosureHeaderReadsTheOppositeActionAndATapToggles) {
    bool expanded = false;
    // Both lambdas hold the local variable by reference. It is declared ahead of the hosts and so
    // is destroyed after them.
    Binding<bool> isExpanded([&] { return expanded; }, [&](bool v) { expanded = v; });
    TestHost host(customDisclosureGroupStyle(DisclosureGroup(Text("Accounts"), isExpanded, Text("Savings")), false));
    auto state = host.find(byIdentifier("disclosure_state"));
    EXPECT_EQ(state.text(), L10n::accounts_financial_overview_accounts_expand());
    EXPECT_EQ(*state.element().attribute("accessibilityValue"), L10n::accounts_financial_overview_shows_account_voice());
    EXPECT_EQ(*state.element().attribute("accessibilityTraits"), "button");
    EXPECT_EQ(state.font(), Typography::bodyMediumXS());
    EXPECT_FALSE(host.exists(byText("Savings")));
    host.find(byIdentifier("disclosure_header")).tap(Point{1, 1});
    EXPECT_TRUE(expanded) << "the tap writes the group's binding";
    // A plain bool announces no change, so the open state is checked on a second host built after
    // the tap. The same binding now reads true, and the header offers to collapse.
    TestHost open(customDisclosureGroupStyle(DisclosureGroup(Text("Accounts"), isExpanded, Text("Savings")), false));
    EXPECT_TRUE(open.exists(byText("Savings")));
    EXPECT_EQ(open.find(byIdentifier("disclosure_state")).text(), L10n::accounts_financial_overview_accounts_collapse());
    EXPECT_EQ(*open.find(byIdentifier("disclosure_state")).element().attribute("accessibilityValue"),
              L10n::accounts_financial_overview_hides_account_voice());
}

TEST_F(DetailCellsTest, AHiddenHeaderGroupShowsNothingCollapsedAndOnlyItsContentExpanded) {
    bool expanded = false;
    Binding<bool> isExpanded([&] { return expanded; }, [&](bool v) { expanded = v; });
    {
        // The texts of the whole tree are gathered, so any part of the header that was still
        // visible would make the list non-empty. The block ends this host before the variable
        // changes.
        TestHost host(customDisclosureGroupStyle(DisclosureGroup(Text("Accounts"), isExpanded, Text("Savings")), true));
        EXPECT_TRUE(fixtures::visibleTexts(host.tree()).empty()) << host.dump();
    }
    // With the header hidden there is nothing to tap, so the variable is set directly and a new
    // host reads it.
    expanded = true;
    TestHost host(customDisclosureGroupStyle(DisclosureGroup(Text("Accounts"), isExpanded, Text("Savings")), true));
    EXPECT_EQ(fixtures::visibleTexts(host.tree()), std::vector<std::string>{"Savings"});
    EXPECT_FALSE(host.exists(byIdentifier("disclosure_header")));
}

TEST_F(DetailCellsTest, TheRoundedTitleSwapsItsColoursWhileEditing) {
    const Color highlight = ColorAssets::standardAccent500();
    const Color text = ColorAssets::backgroundSurface();
    bool editing = false;
    Binding<bool> isEditing([&] { return editing; }, [&](bool v) { editing = v; });
    // Not editing, the label has the highlight colour on a clear background. Editing, it has the
    // text colour on a highlight background. The variable is set before each host is built, since
    // it announces nothing by itself.
    for (bool now : {false, true}) {
        editing = now;
        TestHost host(highlightedRoundedTitle(Text("Amount"), "amount_label", highlight, text, isEditing));
        // The label is found by the second argument's text, while the wrapped "Amount" text has to
        // remain in the tree beside it.
        auto pill = host.find(byText("amount_label"));
        EXPECT_EQ(pill.foregroundColor(), now ? text : highlight);
        EXPECT_EQ(host.find(byIdentifier("highlighted_title")).element().background, now ? highlight : Color::clear);
        // The label may be hidden from assistive technology by itself or through its container,
        // and either one satisfies the check.
        EXPECT_TRUE(pill.element().accessibilityHidden || host.find(byIdentifier("highlighted_title")).element().accessibilityHidden);
        EXPECT_TRUE(host.exists(byText("Amount")));
    }
}

TEST_F(DetailCellsTest, ATintedImageLaysTheColouredTemplateOverItselfWithTheOverlayBlend) {
    TestHost host(tintedOverlay(Image::asset("Brand/AppStart/Initial/Large"), ColorAssets::standardMain500()));
    const auto& layer = host.find(byIdentifier("tinted_overlay")).element();
    // attribute() returns a pointer, so it is checked for null before the value is read.
    ASSERT_NE(layer.attribute("blendMode"), nullptr);
    EXPECT_EQ(*layer.attribute("blendMode"), "overlay");
    ASSERT_TRUE(layer.drawing);
    ASSERT_TRUE(layer.drawing->mask) << "the picture's shape cuts the colour";
}

} // namespace
} // namespace hvk
