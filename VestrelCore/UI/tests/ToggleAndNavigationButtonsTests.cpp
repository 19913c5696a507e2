/*
 * Hosts the toggle, back and cancel buttons in a TestHost, taps them and checks the element tree
 * and the values they change. The toggle's colour is read from the overlay that carries a stroke
 * colour, which the two outline helpers find by walking down from the tap area. ToggleOwner keeps
 * the switched value in view state and copies it into a shared bool, so a test can see from
 * outside what the last render used. Elements are looked up again after a tap, since a tap may
 * render a new tree.
 */
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/BackButton.h"
#include "VestrelCore/UI/ButtonToggle.h"
#include "VestrelCore/UI/CancelButton.h"
#include "di/Container.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace hvk {
namespace {

class ToggleAndNavigationButtonsTest : public ::testing::Test {
protected:
    // The container is shared by the whole process, so the provider is registered only when an
    // earlier test has not already done it.
    void SetUp() override {
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
    }
};

/// The element the style outlines (the tap area or one inside it).
const Element& outlined(const Element& box) {
    // The box's own overlays are tried before its children, so the outermost outlined element
    // wins.
    for (const auto& overlay : box.overlays)
        if (overlay.drawing && overlay.drawing->strokeColor)
            return box;
    // The walk commits to the first child that mentions a stroke in its dump or has overlays. It
    // does not come back to later siblings, so a dead end below that child ends in the exception.
    for (const auto& child : box.children)
        if (dump(child).find("stroke") != std::string::npos || !child.overlays.empty())
            return outlined(child);
    throw std::runtime_error("no toggleOutline in\n" + dump(box));
}
/// The toggleOutline the style lays over the switch.
const Element& toggleOutline(const Element& box) {
    // outlined() either throws or returns an element with such an overlay, so this loop finds a
    // match and the throw below it merely closes the function.
    for (const auto& overlay : outlined(box).overlays)
        if (overlay.drawing && overlay.drawing->strokeColor)
            return overlay;
    throw std::runtime_error("no toggleOutline");
}

ElementRef toggleBox(TestHost& host) {
    return host.find(byKind(ElementKind::gestureArea));
}

/// A screen that owns the switched value (so a change re-renders) and changes it from a
/// control of its own; `mirror` follows the value.
struct ToggleOwner {
    std::optional<std::string> image;
    std::optional<std::string> label;
    Color tint;
    // Shared rather than held by value, because body() is const and the host works on a copy of
    // the owner. Both copies point to the same bool.
    std::shared_ptr<bool> mirror = std::make_shared<bool>(false);
    AnyView body(ViewContext& cx) const {
        // The mirror supplies the state's initial value and is then overwritten on each render, so
        // it changes when body() runs and not at the moment of the tap.
        auto& isOn = cx.state<bool>(*mirror);
        *mirror = *isOn;
        return VStack({
            Button("Switch from outside", [isOn] { isOn.set(!*isOn); }),
            ButtonToggle{image, label, tint, isOn.binding()},
        });
    }
};

TEST_F(ToggleAndNavigationButtonsTest, TheToggleIsGreyWhileOffAndTakesItsTintOnceATapSwitchesItOn) {
    ToggleOwner owner{"Icons/Scanner/Light", "Light", Color::orange};
    TestHost host(owner);
    // Returns a copy of the element, so a reference that toggleOutline() takes from it is good
    // only until the end of the same statement.
    auto box = [&] { return toggleBox(host).element(); };
    auto iconColour = [&] { return host.find(byKind(ElementKind::image)).foregroundColor(); };
    EXPECT_EQ(*toggleOutline(box()).drawing->strokeColor, ColorAssets::standardGrey500());
    EXPECT_EQ(toggleOutline(box()).drawing->lineWidth, 1);
    EXPECT_EQ(iconColour(), ColorAssets::standardGrey500());
    auto label = host.find(byText("Light"));
    EXPECT_EQ(label.font(), Typography::bodyRegularM());
    EXPECT_EQ(label.foregroundColor(), ColorAssets::typographyText());

    toggleBox(host).tap(Point{});
    EXPECT_TRUE(*owner.mirror);
    EXPECT_EQ(*toggleOutline(box()).drawing->strokeColor, Color::orange);
    EXPECT_EQ(iconColour(), Color::orange);
    toggleBox(host).tap(Point{});
    EXPECT_FALSE(*owner.mirror);
}

TEST_F(ToggleAndNavigationButtonsTest, WithoutLabelAndImageOnlyTheOutlinedBoxIsDrawnAndItStillToggles) {
    // Starts switched on, so the tint is visible without a tap and the single tap below must turn
    // the value off.
    auto isOn = Binding<bool>::variable(true);
    TestHost host(ButtonToggle{std::nullopt, std::nullopt, Color::blue, isOn});
    EXPECT_FALSE(host.exists(byKind(ElementKind::image)));
    EXPECT_EQ(host.find(byKind(ElementKind::text)).text(), "") << "an empty label";
    // A copy taken before the tap; it keeps showing the switched-on look.
    auto box = toggleBox(host).element();
    EXPECT_EQ(*toggleOutline(box).drawing->strokeColor, Color::blue);
    EXPECT_EQ(outlined(box).extras().cornerRadius, 8);
    EXPECT_EQ(*outlined(box).attribute("cornerStyle"), "continuous");
    toggleBox(host).tap(Point{});
    EXPECT_FALSE(isOn.get());
}

TEST_F(ToggleAndNavigationButtonsTest, TheToggleFollowsTheCallersValueAtOnce) {
    TestHost host(ToggleOwner{std::nullopt, "Info", Color::green});
    EXPECT_EQ(*toggleOutline(toggleBox(host).element()).drawing->strokeColor, ColorAssets::standardGrey500());
    // The text lies inside the button, so the tap goes to the nearest ancestor that reacts to it.
    // The toggle itself is not touched.
    host.find(byText("Switch from outside")).interactiveAncestor().tap();
    EXPECT_EQ(*toggleOutline(toggleBox(host).element()).drawing->strokeColor, Color::green);
}

TEST_F(ToggleAndNavigationButtonsTest, TheBackButtonKeepsItsFrameWithALongLabelAndReadsTheBackText) {
    int taps = 0;
    TestHost host(BackButton{"Back to the overview of all accounts", [&taps] { ++taps; }});
    auto button = host.find(byKind(ElementKind::button));
    ASSERT_TRUE(button.element().frame);
    EXPECT_EQ(button.element().frame->width, 80);
    EXPECT_EQ(button.element().frame->height, 30);
    EXPECT_EQ(button.element().frame->alignment, Alignment::leading);
    EXPECT_EQ(button.accessibilityLabel(), L10n::generic_back_voice());
    auto chevron = host.find(byKind(ElementKind::image));
    EXPECT_EQ(chevron.element().image->name, "chevron.left");
    EXPECT_EQ(chevron.element().padding.leading, -7);
    EXPECT_EQ(chevron.element().padding.trailing, 3);
    button.tap();
    EXPECT_EQ(taps, 1);

    // With no label the back button has no text element at all, unlike the toggle, which keeps an
    // empty one.
    TestHost bare(BackButton{std::nullopt, [] {}});
    EXPECT_FALSE(bare.exists(byKind(ElementKind::text)));
}

TEST_F(ToggleAndNavigationButtonsTest, TheCancelButtonClearsTheModalRouteOnceAndOtherwiseDismisses) {
    int dismissals = 0;
    auto route = std::make_shared<std::optional<URL>>(URL::parse("//documents/detail"));
    // Getter and setter share one optional, so the test can read through `route` what the button
    // wrote.
    Binding<std::optional<URL>> modalURL([route] { return *route; }, [route](std::optional<URL> u) { *route = u; });
    CancelButton byRoute(modalURL, CancelButton::Title::close);
    byRoute.dismiss = DismissAction([&dismissals] { ++dismissals; }); // never used while a route is set
    TestHost host(byRoute);
    host.find(byText(L10n::generic_close_voice())).interactiveAncestor().tap();
    EXPECT_FALSE(route->has_value());
    EXPECT_EQ(dismissals, 0);

    // The first button has already emptied the route, and this one gets no dismiss action from the
    // test.
    CancelButton routeOnly(modalURL, CancelButton::Title::cancel);
    TestHost second(routeOnly);
    second.find(byText(L10n::generic_cancel())).interactiveAncestor().tap(); // nothing left to do
    EXPECT_FALSE(route->has_value());

    // Built from a dismiss action instead of a route. Two taps count two dismissals, so the button
    // keeps no memory of having been used.
    TestHost dismissing(CancelButton(DismissAction([&dismissals] { ++dismissals; }), CancelButton::Title::cancel));
    auto button = dismissing.find(byText(L10n::generic_cancel())).interactiveAncestor();
    button.tap();
    button.tap();
    EXPECT_EQ(dismissals, 2);
}

TEST_F(ToggleAndNavigationButtonsTest, TheCancelTitlesAreTheirLocalizedTexts) {
    EXPECT_EQ(text(CancelButton::Title::close), L10n::generic_close_voice());
    EXPECT_EQ(text(CancelButton::Title::cancel), L10n::generic_cancel());
    // Without this check, one text used for both titles would pass the two comparisons above.
    EXPECT_NE(L10n::generic_close_voice(), L10n::generic_cancel());
}

} // namespace
} // namespace hvk
