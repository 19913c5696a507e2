/*
 * Checks a status banner from its first render to its dismissal: looks by kind, close button,
 * self-dismissal, bullets, HTML and screen reader support. Each banner gets the test scheduler
 * through its environment, so its delayed steps run only when a test moves the clock. The
 * presented flag is a plain bool behind a binding, and writing it redraws nothing. After time has
 * passed or the flag has changed, the host must therefore be rendered again before the tree is
 * checked.
 */
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace hvk {
namespace {

using namespace std::chrono_literals;

/// A banner shown in a test host whose delayed steps run on `main`, with its binding and the
/// dismissals it reported.
class StatusBannerTest : public ::testing::Test {
protected:
    using Success = status_banner::Success;
    using Information = status_banner::Information;
    using Warning = status_banner::Warning;

    void SetUp() override {
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
    }
    // Runs what is still queued while the fixture exists, because the binding and the dismissal
    // callback reach its members through this.
    void TearDown() override { main->run(); }

    Binding<bool> presentedBinding() {
        return Binding<bool>([this] { return *presented; }, [this](bool value) { *presented = value; });
    }
    // Without this scheduler in the environment, advancing main would not move the banner's
    // delays.
    AnyView shown(const StatusBanner& banner) {
        return AnyView(banner).environment<MainQueueSchedulerKey>(main);
    }
    // The callback is optional because it changes what closing does: with one, the close button
    // reports to it and leaves the flag on; without one, it turns the flag off.
    StatusBanner banner(StatusBannerKind kind, bool withOnDismiss = false) {
        StatusBanner b{.kind = kind, .title = "Saved"};
        b.isPresented = presentedBinding();
        if (withOnDismiss)
            b.onDismiss = [this] { ++dismissals; };
        return b;
    }
    // Time moves first, so that a due dismissal has written the flag before the render reads it.
    // Without the render the tree would still show the old banner.
    void advance(TestHost& host, std::chrono::nanoseconds by) {
        main->advance(by);
        host.viewHost().render(); // the binding is a plain variable
        host.runUntilIdle();
    }

    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<bool> presented = std::make_shared<bool>(true);
    int dismissals = 0;
};

TEST_F(StatusBannerTest, TheKindDecidesTheCloseButtonAndTheSelfDismissal) {
    struct Case {
        const char* name;
        StatusBannerKind kind;
        bool closeButton, dismissesItself;
    };
    // A success banner always has a close button. For information, autoDismiss counts only if the
    // banner is also dismissible, as the third row shows. A warning has no close button but can
    // still dismiss itself.
    const Case cases[] = {
        {"success", Success{.autoDismiss = false}, true, false},
        {"success, auto", Success{.autoDismiss = true}, true, true},
        {"information, not dismissible but auto", Information{.dismissible = false, .autoDismiss = true}, false, false},
        {"information, dismissible", Information{.dismissible = true, .autoDismiss = false}, true, false},
        {"information, dismissible and auto", Information{.dismissible = true, .autoDismiss = true}, true, true},
        {"warning", Warning{.autoDismiss = false}, false, false},
        {"warning, auto", Warning{.autoDismiss = true}, false, true},
    };
    for (const auto& c : cases) {
        *presented = true;
        TestHost host(shown(banner(c.kind)));
        EXPECT_EQ(host.exists(byIdentifier("status_banner_close")), c.closeButton) << c.name;
        // 3900 ms and then 100 ms make 4 seconds: the flag must still be on just before that point
        // and, for the kinds that dismiss themselves, off exactly at it.
        advance(host, 3900ms);
        EXPECT_TRUE(*presented) << c.name;
        advance(host, 100ms);
        EXPECT_EQ(!*presented, c.dismissesItself) << c.name;
        EXPECT_EQ(host.exists(byIdentifier("status_banner")), !c.dismissesItself) << c.name;
    }
}

TEST_F(StatusBannerTest, LooksFollowTheKind) {
    struct Case {
        StatusBannerKind kind;
        const char* title;
        const char* icon;
        const Color& background;
    };
    const Case cases[] = {
        {Success{}, "Success", "checkmark.circle.fill", ColorAssets::semanticPositive100()},
        {Information{}, "Information", "info.circle.fill", ColorAssets::semanticInformation100()},
        {Warning{}, "Warning", "exclamationmark.triangle.fill", ColorAssets::semanticWarning100()},
    };
    for (const auto& c : cases) {
        auto b = banner(c.kind);
        // With no title the banner falls back to the name of its kind; the helper's "Saved" has to
        // be removed to see that.
        b.title = std::nullopt;
        TestHost host(shown(b));
        EXPECT_EQ(host.find(byIdentifier("status_banner_title")).text(), c.title);
        auto images = host.findAll(byKind(ElementKind::image));
        ASSERT_FALSE(images.empty());
        // The icon comes first in the tree, so a close button's image later on does not disturb
        // the check.
        EXPECT_EQ(images.front().element().image->name, c.icon);
        EXPECT_EQ(host.find(byIdentifier("status_banner")).element().background, c.background);
    }
    auto empty = banner(Success{});
    empty.title = "";
    TestHost host(shown(empty));
    EXPECT_EQ(host.find(byIdentifier("status_banner_title")).text(), ""); // an empty line, not the default
}

TEST_F(StatusBannerTest, ClosingRunsOnDismissOnceAndLeavesTheBindingAlone) {
    TestHost host(shown(banner(Success{.autoDismiss = true}, true)));
    host.find(byIdentifier("status_banner_close")).tap();
    EXPECT_EQ(dismissals, 1);
    // Because a callback is set, the flag stays on and the banner stays in the tree. That is why a
    // second tap is possible, and it must not be reported again.
    EXPECT_TRUE(*presented);
    host.find(byIdentifier("status_banner_close")).tap();
    // 5 seconds go past the 4-second delay, so a timer left over from before the close would raise
    // the count to 2.
    advance(host, 5s); // the self-dismissal of a closed banner does not run again
    EXPECT_EQ(dismissals, 1);
}

TEST_F(StatusBannerTest, ABannerShownAgainDismissesItselfAgain) {
    TestHost host(shown(banner(Warning{.autoDismiss = true})));
    advance(host, 4s);
    EXPECT_FALSE(*presented);
    *presented = true;
    // The flag was switched back on directly, so this render is what makes the banner reappear and
    // start a new delay. It then needs its full 4 seconds again.
    host.viewHost().render();
    EXPECT_TRUE(host.exists(byIdentifier("status_banner")));
    advance(host, 4s);
    EXPECT_FALSE(*presented);
}

TEST_F(StatusBannerTest, BulletsReplaceTitleAndDescription) {
    auto b = banner(Information{});
    b.description = "<b>ignored</b>";
    // Null entries are skipped: three entries give two bullets. A set list also hides the title
    // and the description, even though both are given.
    b.bullets = {"First", std::nullopt, "Second"};
    TestHost host(shown(b));
    EXPECT_FALSE(host.exists(byIdentifier("status_banner_title")));
    EXPECT_TRUE(host.exists(byText("First")));
    EXPECT_TRUE(host.exists(byText("Second")));
    EXPECT_EQ(host.findAll(byText("•")).size(), 2u);

    // A list with nothing but nulls still counts as a list, so the title does not come back and no
    // text is left.
    b.bullets = {std::nullopt, std::nullopt};
    TestHost absent(shown(b));
    EXPECT_EQ(absent.findAll(byKind(ElementKind::image)).size(), 1u); // the icon beside an empty list
    EXPECT_TRUE(absent.findAll(byKind(ElementKind::text)).empty());
}

TEST_F(StatusBannerTest, DismissedBannersTakeNoSpaceOrKeepOnlyTheirContent) {
    *presented = false;
    auto b = banner(Success{});
    b.content = [] { return Text("extra"); };
    {
        TestHost host(VStack({shown(b)}));
        EXPECT_FALSE(host.exists(byIdentifier("status_banner")));
        EXPECT_FALSE(host.exists(byText("extra")));
    }
    // With this set, the banner's own element stays in the tree as a bare container for the
    // content, without title or background.
    b.keepContentOnDismiss = true;
    TestHost host(shown(b));
    EXPECT_TRUE(host.exists(byText("extra")));
    EXPECT_FALSE(host.exists(byIdentifier("status_banner_title")));
    EXPECT_EQ(host.find(byIdentifier("status_banner")).element().background, Color::clear);
}

TEST_F(StatusBannerTest, HtmlContentAndDescriptionAreStyledText) {
    auto withHtml = StatusBanner::initWithHtmlContent(Warning{}, "Title", {}, "Call <b>us</b>");
    TestHost host(shown(withHtml));
    EXPECT_EQ(host.find(byIdentifier("html_attributed_text")).text(), "Call us");
    EXPECT_EQ(host.dump().find("<b>"), std::string::npos);

    // Without HTML no styled text is created at all, not even an empty one.
    TestHost without(shown(StatusBanner::initWithHtmlContent(Warning{}, "Title", {}, std::nullopt)));
    EXPECT_FALSE(without.exists(byIdentifier("html_attributed_text")));

    // The inner view is built directly here, to show that it resolves the default title and strips
    // the markup of the description by itself.
    TestHost regular(AnyView(RegularStatusBanner{Information{}, std::nullopt, "<i>Soon</i>"}));
    EXPECT_EQ(regular.find(byIdentifier("status_banner_description")).text(), "Soon");
    EXPECT_EQ(regular.find(byIdentifier("status_banner_title")).text(), "Information");
}

TEST_F(StatusBannerTest, TheDismissActionFormIsAlwaysPresentedAndReportsTheClose) {
    auto b = StatusBanner::initWithDismissAction(Information{.dismissible = true, .autoDismiss = false}, "Hi", {},
                                                 "text", false, [this] { ++dismissals; });
    // The caller passes no flag in this form, so the binding has to read true from the start and
    // the close can only be reported.
    EXPECT_TRUE(b.isPresented.get());
    TestHost host(shown(b));
    host.find(byIdentifier("status_banner_close")).tap();
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(host.exists(byIdentifier("status_banner"))); // the owner decides what happens
}

TEST_F(StatusBannerTest, TheHeadIsReadAsOneElementAndTheCloseButtonStaysAControl) {
    // There is no ready query for this, so it tests the attribute by hand; an element without it
    // gives null and is passed over.
    const ElementQuery combined{"combined accessibility element", [](const Element& e) {
                                    auto* merged = e.attribute("accessibilityElement");
                                    return merged && *merged == "combine";
                                }};
    auto b = banner(Success{.autoDismiss = false});
    b.description = "Your order is on its way";
    TestHost host(shown(b));
    auto heads = host.findAll(combined);
    ASSERT_EQ(heads.size(), 1u);
    // The merged label joins title and description with a space. A single merged element is
    // expected, and the tap below shows that the close button still works on its own.
    EXPECT_EQ(heads[0].element().accessibilityLabel, "Saved Your order is on its way");
    host.find(byIdentifier("status_banner_close")).tap();
    EXPECT_FALSE(*presented);
}

TEST_F(StatusBannerTest, TheScreenReaderFocusFollowsAfterATenthOfASecond) {
    TestHost host(shown(banner(Information{})));
    // Looks the element up on every call, so each check sees the latest render and not an old
    // element.
    auto focus = [&] { return *host.find(byIdentifier("status_banner")).element().attribute("accessibilityFocus"); };
    EXPECT_EQ(focus(), "false");
    // 99 ms and then 1 ms pin the focus change to exactly 100 ms.
    advance(host, 99ms);
    EXPECT_EQ(focus(), "false");
    advance(host, 1ms);
    EXPECT_EQ(focus(), "true");
}

TEST_F(StatusBannerTest, PaddingsFollowThePresentation) {
    auto b = banner(Success{});
    b.useSystemPadding = false;
    b.horizontalPadding = 20;
    b.verticalPadding = 5;
    b.keepContentOnDismiss = true;
    b.content = [] { return Text("extra"); };
    TestHost host(shown(b));
    auto padding = [&] { return host.find(byIdentifier("status_banner")).element().padding; };
    // The vertical 5 goes to top and bottom and the horizontal 20 to the sides, which gives 5, 20,
    // 5, 20.
    EXPECT_EQ(padding(), (EdgeInsets{5, 20, 5, 20}));
    // No callback is set, so closing turns the flag off. The kept content then stands alone and
    // must lose the banner's padding, which shows only after the next render.
    host.find(byIdentifier("status_banner_close")).tap();
    EXPECT_FALSE(*presented);
    host.viewHost().render();
    EXPECT_EQ(padding(), EdgeInsets{});
}

} // namespace
} // namespace hvk
