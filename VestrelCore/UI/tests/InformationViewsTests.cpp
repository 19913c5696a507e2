/*
 * Hosts the small information views (icon, section item, link cell and info view) and reads their
 * layout, colours and navigation from the element tree. Values that the views take from their
 * surroundings, such as the text size, the modal and drill-down contexts or the app core, are put
 * into the environment by each test. The link tests follow a route from the cell through an
 * AppCore to the pushed screen. RouteEchoAppCore makes that path visible by recording the requests
 * and by showing the context in the pushed text.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/IconView.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelCore/UI/InfoView.h"
#include "VestrelCore/UI/LinkCell.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/DynamicType.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

/// Answers every route with a screen that names the route and the drill-down context it reads.
class RouteEchoAppCore final : public AppCore {
public:
    using AppCore::AppCore;
    // Both lists grow by one entry per call, so the same index in each describes the same request.
    // Their length tells how often a route was resolved.
    AnyView view(const URL& url, const std::any& data) override {
        asked.push_back(url.absoluteString());
        hadData.push_back(data.has_value());
        return AnyView(Echo{url.absoluteString()});
    }
    std::vector<std::string> asked;
    std::vector<bool> hadData;

private:
    struct Echo {
        std::string route;
        AnyView body(ViewContext& cx) const {
            // Read when the body is built and not when the route is resolved, so the suffix shows
            // the context in which the screen is really displayed.
            const bool details = cx.environment<DrillDownContextKey>() == DrillDownContext::details;
            return Text(route + (details ? " as detail" : " as start"));
        }
    };
};

class InformationViewsTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::ensureFontProvider(); }
    // Runs the work still queued on the scheduler while the fixture's members exist, as they are
    // destroyed only after TearDown.
    void TearDown() override { main->run(); }

    // Has to stay above the navigation model, because members are initialised in the order of
    // their declaration and the model receives this scheduler.
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> level = std::make_shared<NavigationModel>(main);
};

TEST_F(InformationViewsTest, IconViewFramesItsContentAndDrawsTheCircleOnlyWhenAskedTo) {
    struct Case {
        std::optional<bool> background;
        bool circle;
    };
    // An absent flag and false must both leave the circle out.
    const Case cases[] = {{std::nullopt, false}, {false, false}, {true, true}};
    for (const auto& c : cases) {
        TestHost host(IconView{Image::system("magnifyingglass"), 25, c.background});
        const auto& icon = host.find(byKind(ElementKind::image)).element();
        // The frame may sit on the image or on a wrapper around it.
        const Element* framed = &host.tree();
        for (auto& ref : host.findAll(byKind(ElementKind::box)))
            if (ref.element().frame && ref.element().frame->width == 25.0)
                framed = &ref.element();
        // Comes after the search through the boxes, so a frame on the image itself takes
        // precedence over one on a wrapper.
        if (icon.frame && icon.frame->width == 25.0)
            framed = &icon;
        ASSERT_TRUE(framed->frame) << c.circle;
        EXPECT_EQ(framed->frame->height, 25.0);
        // Fatal, because calling front() on an empty list below would be undefined.
        ASSERT_EQ(framed->backgrounds.size(), c.circle ? 1u : 0u);
        if (c.circle) {
            const auto& circle = framed->backgrounds.front();
            EXPECT_EQ(circle.padding, (EdgeInsets{4, 0, 0, 0})); // 21 across, on the bottom edge
            ASSERT_TRUE(circle.drawing);
        }
    }
}

TEST_F(InformationViewsTest, SectionItemShowsWhatItIsGivenWithTheDefaultTitleColour) {
    ImageTitleSubtitleSectionItem item(Image::system("person"), ColorAssets::standardAccent500(), "Credit",
                                       "CHF 5,000 left", Typography::bodyStrongM(), Typography::bodyRegularS(),
                                       std::nullopt);
    // The red around the item tells the item's own colours from inherited ones: a title that set
    // no colour would turn up red.
    TestHost host(AnyView(item).foregroundColor(Color::red));
    EXPECT_EQ(host.find(byText("Credit")).foregroundColor(), ColorAssets::typographyText());
    EXPECT_EQ(host.find(byText("Credit")).font(), Typography::bodyStrongM());
    EXPECT_EQ(host.find(byText("Credit")).accessibilityLabel(), "Credit");
    EXPECT_EQ(host.find(byText("CHF 5,000 left")).foregroundColor(), ColorAssets::typographyTextSecondary());
    EXPECT_EQ(host.find(byText("CHF 5,000 left")).font(), Typography::bodyRegularS());
    EXPECT_EQ(host.find(byKind(ElementKind::image)).foregroundColor(), ColorAssets::standardAccent500());

    // Changes only the two colours and builds a second host, so a difference between the two
    // results comes from these fields.
    item.titleForegroundColor = ColorAssets::semanticNegative500();
    item.imageColor = std::nullopt; // clears the red of the enclosing view
    TestHost recoloured(AnyView(item).foregroundColor(Color::red));
    EXPECT_EQ(recoloured.find(byText("Credit")).foregroundColor(), ColorAssets::semanticNegative500());
    // An absent image colour is expected to end as no colour at all, and not as the inherited red.
    EXPECT_EQ(recoloured.find(byKind(ElementKind::image)).foregroundColor(), std::nullopt);
}

TEST_F(InformationViewsTest, SectionItemSpacingsFollowTheTextSize) {
    struct Case {
        DynamicTypeSize size;
        double horizontal, vertical;
    };
    // The body style: 17 points at the default size, 23 at xxxLarge, 14 at xSmall.
    const Case cases[] = {{DynamicTypeSize::large, 12, 8},
                          {DynamicTypeSize::xxxLarge, 12.0 * 23 / 17, 8.0 * 23 / 17},
                          {DynamicTypeSize::xSmall, 12.0 * 14 / 17, 8.0 * 14 / 17}};
    for (const auto& c : cases) {
        // With no image and no texts only the stacks remain, so the spacings can be read without
        // other content in the way.
        ImageTitleSubtitleSectionItem empty(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                            Typography::bodyStrongM(), Typography::bodyRegularS(), std::nullopt);
        TestHost host(AnyView(empty).environment<DynamicTypeSizeKey>(c.size));
        const auto& stack = host.find(byKind(ElementKind::hstack)).element();
        ASSERT_TRUE(stack.spacing);
        EXPECT_DOUBLE_EQ(*stack.spacing, c.horizontal) << name(c.size);
        EXPECT_DOUBLE_EQ(stack.padding.top, c.vertical) << name(c.size);
        EXPECT_DOUBLE_EQ(stack.padding.bottom, c.vertical) << name(c.size);
        EXPECT_EQ(stack.children.size(), 1u); // only the empty text stack
        // A missing spacing becomes -1, which cannot equal one of the positive values expected
        // here.
        EXPECT_DOUBLE_EQ(stack.children.front().spacing.value_or(-1), c.vertical) << name(c.size);
    }
}

TEST_F(InformationViewsTest, LinkCellPushesTheRoutesViewAsADetailResolvedAtBuildTime) {
    auto appCore = std::make_shared<RouteEchoAppCore>(main);
    auto url = *URL::parse("//payments/standingOrders?filter=active");
    // The type is spelled out because the pointer's own type is the derived class, whereas the
    // object is to be found as an AppCore.
    TestHost host(NavigationStack(LinkCell{Image::system("arrow.right"), "Standing orders", url})
                      .environmentObject<AppCore>(appCore));
    // Checked before the tap, which proves that building the cell already resolves the route. The
    // list must hold exactly one entry, so resolving it twice would fail as well.
    EXPECT_EQ(appCore->asked, (std::vector<std::string>{"//payments/standingOrders?filter=active"}));
    EXPECT_EQ(appCore->hadData, (std::vector<bool>{false}));
    host.find(byKind(ElementKind::text) && byText("Standing orders")).tap();
    // The suffix shows that the pushed screen was given the details context.
    EXPECT_TRUE(host.exists(byText("//payments/standingOrders?filter=active as detail")));
}

TEST_F(InformationViewsTest, LinkCellForARouteNoModuleAnswersLeadsToTheGeneralErrorScreen) {
    // A plain AppCore on which the test registers nothing, so the route finds no one to answer it.
    auto appCore = std::make_shared<AppCore>(main);
    TestHost host(NavigationStack(LinkCell{std::nullopt, "Nowhere", *URL::parse("//nobody/answers")})
                      .environmentObject(appCore)
                      .environmentObject(level)
                      .environment<MainQueueSchedulerKey>(main));
    host.find(byKind(ElementKind::text) && byText("Nowhere")).tap();
    EXPECT_TRUE(host.exists(byText(L10n::general_error_title())));
}

TEST_F(InformationViewsTest, InfoViewLaysOutByWhetherThereIsATitle) {
    struct Case {
        const char* name;
        std::optional<std::string> textTitle;
        std::optional<std::string> attributedText;
        bool titleShown, innerStack;
        const char* body;
    };
    // An empty title and an absent one differ: the empty one shows no title but keeps the inner
    // stack, the absent one drops both. Unclosed markup appears with its tag, because the parser
    // falls back to the source.
    const Case cases[] = {
        {"titled", "Cut-off times", "Orders after <b>16:00</b> run the next day.", true, true,
         "Orders after 16:00 run the next day."},
        {"empty title", "", "Plain.", false, true, "Plain."},
        {"no title", std::nullopt, "Plain.", false, false, "Plain."},
        {"no text", std::nullopt, std::nullopt, false, false, ""},
        {"broken markup shown as given", std::nullopt, "a <b>b", false, false, "a <b>b"},
    };
    for (const auto& c : cases) {
        TestHost host(NavigationStack(InfoView{"Information", c.textTitle, c.attributedText})
                          .environmentObject(level)
                          .environment<ModalContextKey>(ModalContext::root)
                          .environment<DrillDownContextKey>(DrillDownContext::details));
        EXPECT_EQ(host.exists(byIdentifier("info_view_title")), c.titleShown) << c.name;
        EXPECT_EQ(host.find(byIdentifier("info_view_text")).element().allText(), c.body) << c.name;
        EXPECT_EQ(host.find(byIdentifier("info_view_icon")).foregroundColor(), ColorAssets::graphicsIconNeutral())
            << c.name;
        // The text sits in the inner stack (spacing 8) exactly in the titled layout.
        bool inInner = false;
        for (auto& stack : host.findAll(byKind(ElementKind::vstack)))
            if (stack.element().spacing == 8.0 && stack.element().allText().find(c.body) != std::string::npos)
                inInner = true;
        EXPECT_EQ(inInner, c.innerStack) << c.name;
        EXPECT_TRUE(host.exists(byText("Information"))) << c.name;
    }
}

TEST_F(InformationViewsTest, InfoViewsTopBarFollowsWhereItIsShown) {
    // Leaves the title text and the attributed text unset, so the cancel button depends only on
    // the contexts in the environment.
    TestHost modal(NavigationStack(InfoView{.title = "Information"})
                       .environmentObject(level)
                       .environment<ModalContextKey>(ModalContext::modal));
    EXPECT_TRUE(modal.exists(byText(L10n::generic_cancel())));
    TestHost pushed(NavigationStack(InfoView{.title = "Information"})
                        .environmentObject(level)
                        .environment<ModalContextKey>(ModalContext::root)
                        .environment<DrillDownContextKey>(DrillDownContext::details));
    // A pushed screen must not offer "cancel", even though it is built from the same values as the
    // modal one.
    EXPECT_FALSE(pushed.exists(byText(L10n::generic_cancel())));
}

} // namespace
} // namespace hvk
