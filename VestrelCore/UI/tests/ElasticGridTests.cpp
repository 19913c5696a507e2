/*
 * Checks how a grid picks its column count and how many cells it shows, first through the plain
 * functions behind it and then through the rendered view. Item and grid widths are folded into one
 * GridLayoutSize, from which the column count and cell width are chosen. In the view tests the
 * test plays the page: it reports a width to the grid's geometry reader and then to those of the
 * items. Most tests keep that order, since the items are measured against a known grid width, and
 * one reverses it on purpose.
 */
#include "VestrelCore/UI/ElasticGridView.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// A grid item of the tests: a text chip, hashed by its text.
struct GridTestChip {
    std::string text;
    AnyView body() const { return Text(text); }
    friend bool operator==(const GridTestChip&, const GridTestChip&) = default;
};

} // namespace hvk

// Placed outside namespace hvk because a specialisation of std::hash cannot be declared inside it,
// and ahead of the first use with ElasticGridView. Chips that compare equal have equal texts and
// therefore equal hashes.
template <> struct std::hash<hvk::GridTestChip> {
    std::size_t operator()(const hvk::GridTestChip& chip) const noexcept { return std::hash<std::string>{}(chip.text); }
};

namespace hvk {
namespace {

using elastic_grid::Columns;
using elastic_grid::ShownCells;

// Numbers the chips from 1, so chips(3) ends with "Date 3" and chips(0) is empty.
std::vector<GridTestChip> chips(int count) {
    std::vector<GridTestChip> result;
    for (int i = 1; i <= count; ++i)
        result.push_back({"Date " + std::to_string(i)});
    return result;
}

TEST(ElasticGrid, TheCombinationStartsFromTheGridAndFoldsOnlyCompleteItemReports) {
    struct Case {
        const char* name;
        GridLayoutSize gathered, next, result;
    };
    // The first value is the cell width and the second the grid width. A complete report keeps the
    // larger cell width but takes over its own grid width: {100, 300} with {60, 290} gives {100,
    // 290}. A report missing either value changes nothing, and neither does a complete one while
    // the gathered cell width is absent.
    const std::vector<Case> cases{
        {"the wider cell and the item's grid width", {100, 300}, {140, 290}, {140, 290}},
        {"a narrower item keeps the cell width", {100, 300}, {60, 290}, {100, 290}},
        {"a tie", {100, 300}, {100, 300}, {100, 300}},
        {"an item without grid width is left out", {100, 300}, {500, std::nullopt}, {100, 300}},
        {"an item without cell width is left out", {100, 300}, {std::nullopt, 290}, {100, 300}},
        {"nothing gathered of a cell yet: unchanged", {std::nullopt, 300}, {140, 290}, {std::nullopt, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto value = c.gathered;
        // Folds into its first argument in place, which is why the row's value is copied before
        // the call.
        GridPreferenceKey::reduce(value, c.next);
        EXPECT_EQ(value, c.result);
    }
    EXPECT_EQ(GridPreferenceKey::defaultValue(), GridLayoutSize{});
    EXPECT_NE((GridLayoutSize{std::nullopt, 3}), (GridLayoutSize{0, 3})) << "absent equals only absent";
}

TEST(ElasticGrid, TheColumnCountIsTheLargestWhoseShareHoldsTheWidestItem) {
    struct Case {
        const char* name;
        GridLayoutSize combined;
        std::optional<Columns> columns;
    };
    // With a grid of 300 a third is 100 and a half is 150. A widest item of 100 still fits three
    // columns, 101 needs two of 150, and 151 needs one of 300. The count stays at three even for
    // no cell width, and at one even for an item of 900.
    const std::vector<Case> cases{
        {"no grid width: nothing changes", {50, std::nullopt}, std::nullopt},
        {"no cell width counts as 0", {std::nullopt, 300}, Columns{100, 3}},
        {"within a third", {99, 300}, Columns{100, 3}},
        {"exactly a third", {100, 300}, Columns{100, 3}},
        {"above a third", {101, 300}, Columns{150, 2}},
        {"exactly half", {150, 300}, Columns{150, 2}},
        {"above half", {151, 300}, Columns{300, 1}},
        {"wider than the grid", {900, 300}, Columns{300, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(elastic_grid::chooseColumns(c.combined), c.columns);
    }
}

TEST(ElasticGrid, AtMostMaxItemsCellsTheLastOfALongerListAnEllipsis) {
    struct Case {
        std::size_t count;
        int maxItems;
        ShownCells shown;
    };
    // The ellipsis takes one of the permitted cells: 10 items with a limit of 9 give 8 items and
    // the ellipsis, which is 9 cells. With a limit of 1, two items leave just the ellipsis. A
    // limit of 0 still shows it when there are items.
    const std::vector<Case> cases{
        {0, 9, {0, false}}, {8, 9, {8, false}}, {9, 9, {9, false}}, {10, 9, {8, true}}, {20, 9, {8, true}},
        {1, 1, {1, false}}, {2, 1, {0, true}},  {0, 1, {0, false}}, {3, 0, {0, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.maxItems));
        EXPECT_EQ(elastic_grid::shownCells(c.count, c.maxItems), c.shown);
    }
}

class ElasticGridViewTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::ensureFontProvider(); }

    // Searched again on each call, because a geometry report can change the tree. The grid's
    // reader comes first and the items' readers follow in order.
    static std::vector<ElementRef> readers(TestHost& host) { return host.findAll(byKind(ElementKind::geometryReader)); }
    static const Element& grid(TestHost& host) { return host.find(byKind(ElementKind::lazyVGrid)).element(); }
    static std::size_t columns(TestHost& host) {
        const auto* value = grid(host).attribute("columns");
        // The attribute lists the columns separated by spaces, so two spaces mean three columns. A
        // missing attribute counts as 0.
        return value ? static_cast<std::size_t>(std::count(value->begin(), value->end(), ' ')) + 1 : 0;
    }
    /// The page measures the grid (the first reader) and then each item at `widths`.
    static void measure(TestHost& host, double gridWidth, const std::vector<double>& widths) {
        readers(host).front().reportGeometry(gridWidth, 100);
        // The readers are fetched again after the grid's report. Index 0 is the grid, so width i
        // goes to reader i + 1, and the loop ends with the shorter of the two lists.
        auto all = readers(host);
        for (std::size_t i = 0; i < widths.size() && i + 1 < all.size(); ++i)
            all[i + 1].reportGeometry(widths[i], 20);
    }
    /// The frame of the cell around `text` (its item or the ellipsis).
    static std::optional<FrameSpec> frameAround(const Element& e, const std::string& text) {
        // An element matches when its whole text equals `text`, so a container of several chips is
        // passed over and "Date 1" does not match "Date 10". Parents are tested before children,
        // which returns the outermost matching frame.
        if (e.frame && e.allText() == text)
            return e.frame;
        for (const auto& c : e.children)
            if (auto found = frameAround(c, text))
                return found;
        return std::nullopt;
    }
    static std::optional<double> cellWidth(TestHost& host) {
        auto frame = frameAround(host.tree(), "Date 1");
        return frame ? frame->width : std::nullopt;
    }
};

TEST_F(ElasticGridViewTest, ItemsAndTheEllipsisCellAsShown) {
    struct Case {
        int count;
        std::size_t items;
        bool ellipsis;
    };
    // The view's own limit applies here: nine chips all fit, while 10 and 20 both give eight chips
    // and the ellipsis.
    for (const auto& c : std::vector<Case>{{0, 0, false}, {9, 9, false}, {8, 8, false}, {10, 8, true}, {20, 8, true}}) {
        SCOPED_TRACE(c.count);
        TestHost host(ElasticGridView<GridTestChip>(chips(c.count)));
        EXPECT_EQ(host.findAll(byTextContaining("Date ")).size(), c.items);
        EXPECT_EQ(host.exists(byText("...")), c.ellipsis);
        // Names the last chip that must be visible, to show that the list is cut at its end and
        // not at its start.
        if (c.count >= 9)
            EXPECT_TRUE(host.exists(byText(c.count == 9 ? "Date 9" : "Date 8")));
        EXPECT_FALSE(host.exists(byText("Date 10")));
    }
}

TEST_F(ElasticGridViewTest, BeforeTheFirstMeasurementOneColumnAtMost120PointsWide) {
    TestHost host(ElasticGridView<GridTestChip>(chips(3)));
    const auto* spec = grid(host).attribute("columns");
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(columns(host), 1u) << *spec;
    EXPECT_NE(spec->find("120"), std::string::npos) << *spec;
}

TEST_F(ElasticGridViewTest, MeasuredWidthsSettleTheColumnsAndTheCellWidthNeverShrinks) {
    struct Case {
        const char* name;
        std::vector<double> widths;
        std::size_t columns;
        double cell;
    };
    const std::vector<Case> cases{
        {"all within a third", {60, 90, 100}, 3, 100},
        {"the widest above a third", {60, 120, 100}, 2, 150},
        {"the widest exactly half", {60, 150, 100}, 2, 150},
        {"one above half", {60, 151, 100}, 1, 300},
        {"one wider than the grid", {60, 700, 100}, 1, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(ElasticGridView<GridTestChip>(chips(3)));
        // The grid reports alone first. With no item measured yet the cell width counts as 0, so
        // three columns of 100 are expected before the items' widths come in.
        readers(host).front().reportGeometry(300, 100);
        EXPECT_EQ(columns(host), 3u) << "the grid alone: three columns of a third";
        EXPECT_EQ(cellWidth(host), std::optional<double>(100));
        measure(host, 300, c.widths);
        EXPECT_EQ(columns(host), c.columns) << host.dump();
        EXPECT_EQ(cellWidth(host), std::optional<double>(c.cell));
    }
    // Narrower items afterwards do not bring back three columns.
    TestHost host(ElasticGridView<GridTestChip>(chips(3)));
    readers(host).front().reportGeometry(300, 100);
    measure(host, 300, {60, 120, 100});
    // The second round is narrower than a third, but the wider cell width stored from the first
    // round still decides, so the two columns stay.
    measure(host, 300, {20, 20, 20});
    EXPECT_EQ(columns(host), 2u);
}

TEST_F(ElasticGridViewTest, AnEmptyGridMeasuresItselfAndFollowsNewWidths) {
    TestHost host(ElasticGridView<GridTestChip>({}));
    readers(host).front().reportGeometry(300, 10);
    EXPECT_EQ(columns(host), 3u);
    EXPECT_NE(grid(host).attribute("columns")->find("100"), std::string::npos) << "a third of the width";
    // Without items nothing holds on to the earlier grid width, so 390 is taken and the columns
    // become 130 wide.
    readers(host).front().reportGeometry(390, 10);
    EXPECT_NE(grid(host).attribute("columns")->find("130"), std::string::npos) << "no item: a new width is taken";
}

TEST_F(ElasticGridViewTest, WithItemsShownANewGridWidthIsNotTakenOver) {
    TestHost host(ElasticGridView<GridTestChip>(chips(2)));
    measure(host, 300, {50, 50});
    EXPECT_EQ(cellWidth(host), std::optional<double>(100));
    // A third of 600 would be 200. The cells stay at 100 because the items' reports still carry
    // the stored grid width of 300.
    measure(host, 600, {50, 50});
    EXPECT_EQ(cellWidth(host), std::optional<double>(100)) << "the items' stored grid width wins";
}

TEST_F(ElasticGridViewTest, TheEllipsisCellIsLeadingAlignedAndItemsAreCentred) {
    auto grid = ElasticGridView<GridTestChip>(chips(4));
    // Four chips with a limit of two leave one chip and the ellipsis, so both kinds of cell can be
    // compared in one grid.
    grid.maxItems = 2;
    TestHost host(grid);
    EXPECT_EQ(host.findAll(byTextContaining("Date ")).size(), 1u);
    readers(host).front().reportGeometry(300, 100);
    const auto ellipsis = frameAround(host.tree(), "...");
    const auto item = frameAround(host.tree(), "Date 1");
    ASSERT_TRUE(ellipsis && item);
    const bool leading = ellipsis->alignment == Alignment::leading;
    const bool centred = item->alignment == Alignment::center;
    EXPECT_EQ(ellipsis->width, std::optional<double>(100)) << "framed to the cell width";
    EXPECT_TRUE(leading);
    EXPECT_TRUE(centred);
}

TEST_F(ElasticGridViewTest, ItemsMeasuredBeforeTheGridCountOnceTheGridWidthIsStored) {
    TestHost host(ElasticGridView<GridTestChip>(chips(3)));
    auto all = readers(host);
    // Starts at 1 to leave out the grid's own reader. The item widths arrive while no grid width
    // is known.
    for (std::size_t i = 1; i < all.size(); ++i)
        all[i].reportGeometry(130, 20);
    EXPECT_EQ(columns(host), 1u) << "without a grid width nothing is chosen";
    // A third of 326 is about 108.7 and a half is 163. The item width of 130 reported earlier must
    // be remembered for this to give two columns, since the grid width alone would give three.
    readers(host).front().reportGeometry(326, 100);
    EXPECT_EQ(columns(host), 2u) << "130 is above a third of 326, within half";
}

} // namespace
} // namespace hvk
