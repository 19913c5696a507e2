/*
 * Renders ErrorCell in a TestHost and checks the element tree that results: the leading part, the
 * texts, the retry button and what VoiceOver reads. The fixture supplies one lookup for the cell's
 * row and a second, built on the first, that digs the leading image's name out of it. Cells are
 * made with designated initializers, so a field that a test leaves out keeps its default.
 */
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hvk {
namespace {

class ErrorCellTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::ensureFontProvider(); }

    /// The HStack that holds the leading part and the texts.
    static const Element& row(TestHost& host) {
        // The row is recognised by its spacing of 10 alone, and the first match wins, so a change
        // to the cell's spacing breaks this lookup. The pointer is used after the list of refs is
        // gone and therefore has to point into the host's own tree.
        const Element* found = nullptr;
        for (auto& ref : host.findAll(byKind(ElementKind::hstack)))
            if (!found && ref.element().spacing == 10.0)
                found = &ref.element();
        if (!found)
            host.fail("the error cell's row");
        // Relies on fail() not returning, as found is still null on that path.
        return *found;
    }
    static std::optional<std::string> leadingImageName(TestHost& host) {
        // Follows first children only, down to an image or a leaf. For a cell without a leading
        // part it starts at the text stack, ends at a text and yields nullopt.
        const Element* e = &row(host).children.front();
        while (e->kind != ElementKind::image && !e->children.empty())
            e = &e->children.front();
        if (e->kind != ElementKind::image)
            return std::nullopt;
        return e->image->name;
    }
};

TEST_F(ErrorCellTest, TheLeadingPartIsTheViewThenTheImageThenNothing) {
    struct Case {
        const char* name;
        bool withImageView, withImage, withBackground;
        std::optional<std::string> shownImage;
        bool circle;
    };
    // A custom view beats the image, and the background belongs to the image alone: the first and
    // last rows set one, yet expect no circle.
    const Case cases[] = {
        {"view and image", true, true, true, "custom", false},
        {"image and background", false, true, true, "warning", true},
        {"image only", false, true, false, "warning", false},
        {"neither", false, false, true, std::nullopt, false},
    };
    for (const auto& c : cases) {
        ErrorCell cell{.title = "Accounts"};
        if (c.withImageView)
            cell.imageView = Image::system("custom");
        if (c.withImage)
            cell.image = Image::system("warning");
        if (c.withBackground)
            cell.imageBackground = ColorAssets::semanticWarning100();
        TestHost host(cell);
        const auto& leading = row(host).children.front();
        EXPECT_EQ(leadingImageName(host), c.shownImage) << c.name;
        EXPECT_EQ(!leading.backgrounds.empty(), c.circle) << c.name;
        if (c.circle) {
            ASSERT_TRUE(leading.backgrounds.front().drawing) << c.name;
        }
        // An empty optional compares unequal to the literal, so the row without an image skips
        // this block. The padding of 10 is expected with and without the circle.
        if (c.shownImage == "warning") {
            EXPECT_EQ(leading.padding, (EdgeInsets{10, 10, 10, 10})) << c.name;
            EXPECT_TRUE(host.find(byKind(ElementKind::image)).element().accessibilityHidden) << c.name;
        }
        if (!c.shownImage) { // starts directly with the texts
            EXPECT_EQ(row(host).children.front().kind, ElementKind::vstack) << c.name;
        }
    }
}

TEST_F(ErrorCellTest, DescriptionAndRetryButtonAppearOnlyWhenGiven) {
    // Runs on across the cases, which is why each tap is compared with the count just before it.
    int retries = 0;
    struct Case {
        std::optional<std::string> description;
        bool withAction;
    };
    const Case cases[] = {{std::nullopt, false}, {"Try again later.", false}, {std::nullopt, true}, {"Later.", true}};
    for (const auto& c : cases) {
        ErrorCell cell{.title = "Cards", .description = c.description};
        if (c.withAction)
            cell.action = [&retries] { ++retries; };
        TestHost host(cell);
        EXPECT_EQ(host.exists(byIdentifier("error_cell_description")), c.description.has_value());
        EXPECT_EQ(host.exists(byIdentifier("error_cell_retry")), c.withAction);
        if (c.withAction) {
            const int before = retries;
            host.find(byText(L10n::general_data_cant_be_loaded_screen_button_text())).tap();
            EXPECT_EQ(retries, before + 1);
        }
    }
}

TEST_F(ErrorCellTest, TextsAreSecondaryAndTheRetryIsInTheAccent) {
    TestHost host(ErrorCell{.title = "Cards", .description = "A long explanation", .action = [] {}});
    EXPECT_EQ(host.find(byText("Cards")).foregroundColor(), ColorAssets::typographyTextSecondary());
    EXPECT_EQ(host.find(byText("Cards")).font(), Typography::bodyStrongS());
    EXPECT_EQ(host.find(byText("A long explanation")).foregroundColor(), ColorAssets::typographyTextSecondary());
    EXPECT_EQ(host.find(byText("A long explanation")).font(), Typography::bodyRegularS());
    const auto& retryText = L10n::general_data_cant_be_loaded_screen_button_text();
    EXPECT_EQ(host.find(byText(retryText)).foregroundColor(), ColorAssets::standardAccent500());
    EXPECT_EQ(host.find(byText(retryText)).font(), Typography::bodyRegularS());
    // This cell has no leading image, so the lookup by kind reaches the retry button's icon.
    auto icon = host.find(byKind(ElementKind::image));
    EXPECT_EQ(icon.element().image->name, "arrow.triangle.2.circlepath");
    EXPECT_EQ(icon.foregroundColor(), ColorAssets::standardAccent500());
}

TEST_F(ErrorCellTest, VoiceOverReadsTitleAndDescriptionAsOneAndTheButtonOnItsOwn) {
    TestHost host(ErrorCell{.image = Image::system("warning"), .title = "Cards", .description = "Later.", .action = [] {}});
    auto combined = host.find(byLabel("Cards Later."));
    EXPECT_EQ(*combined.element().attribute("accessibilityElement"), "combine");
    EXPECT_TRUE(host.find(byIdentifier("error_cell_retry")).element().isInteractive());
    // Comparing the whole text of the button shows that neither title nor description leaks into
    // it.
    auto retry = host.find(byIdentifier("error_cell_retry")).element().allText();
    EXPECT_EQ(retry, L10n::general_data_cant_be_loaded_screen_button_text());
}

TEST_F(ErrorCellTest, HostileTextsAreShownAsGiven) {
    const std::string longTitle(5000, 'x');
    const std::string mixed = "\u202Eabc\u0007 \xF0\x9F\x92\xB8";
    TestHost host(ErrorCell{.title = longTitle, .description = mixed});
    EXPECT_EQ(host.find(byIdentifier("error_cell_title")).text(), longTitle);
    EXPECT_EQ(host.find(byIdentifier("error_cell_description")).text(), mixed);
}

} // namespace
} // namespace hvk
