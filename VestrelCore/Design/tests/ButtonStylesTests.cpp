/*
 * Renders button and label styles and reads the resulting element tree. body() makes a button body
 * from explicit state, Rendered hosts it and finds the parts a style decides, and the tests
 * compare those with colour tokens, fonts and element looks. One test goes through a real Button
 * instead, to cover the enabled state taken from the environment. Fonts come from the shared
 * Typography constants, so a provider has to be in place before the first body is made.
 */
#include "DesignTestSupport.h"

#include "VestrelCore/Design/ButtonStyles.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/ElementStyle.h"
#include "VestrelCore/Design/Typography.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <functional>

namespace hvk {
namespace {

ImageSource imageSource(ImageSource::Kind kind, std::string name) {
    ImageSource source;
    source.kind = kind;
    source.name = std::move(name);
    return source;
}

// The first shadow has opacity 0.1; the second has no position numbers and so is not drawn. The
// shadow argument replaces the position of the first alone.
ElementLook look(std::int64_t radius, std::vector<std::int64_t> shadow = {0, 2, 4}) {
    return ElementLook{radius, {shadow, "typographyText", 0.1}, {{}, "typographyText", 0}};
}

/// A rendered button body, with the parts a style decides.
struct Rendered {
    explicit Rendered(AnyView view)
        : host(std::move(view)) {}
    // Owns the tree that the finders below point into, so their results are good only while this
    // object lives.
    TestHost host;

    const Element& root() { return host.tree(); }
    const Element& fill() {
        // The fill may sit below the root, so the first element that has a background is looked up
        // and its first background taken.
        auto* owner = firstElement(root(), [](const Element& e) { return !e.backgrounds.empty(); });
        if (!owner)
            host.fail("no background");
        return owner->backgrounds.front();
    }
    // Like the two finders after it, gives null when nothing matches, which some tests expect and
    // others assert against.
    const Element* framed() {
        return firstElement(root(), [](const Element& e) { return e.frame.has_value(); });
    }
    const Element* padded() {
        return firstElement(root(), [](const Element& e) { return !e.padding.isZero(); });
    }
    const Element* shadowed() {
        return firstElement(root(), [](const Element& e) { return !e.extras().shadows.empty(); });
    }
};

// Calls makeBody directly, so enabled state, colour scheme and look are plain arguments and not
// read from an environment. Passing nullopt as the look means no style configuration, which
// differs from leaving it out: that gives radius 8 and a shadow.
AnyView body(ButtonScheme scheme, bool enabled, bool pressed, ColorScheme colors = ColorScheme::light,
             std::optional<ElementLook> with = look(8), ButtonSize size = ButtonSize::medium()) {
    Styler::GeneralButton style(scheme, std::move(size));
    return style.makeBody({Text("Pay"), pressed, ButtonRole::none}, enabled, colors, with);
}

class GeneralButtonTest : public ::testing::Test {
protected:
    // Runs before the suite's first test. The Typography constants keep the provider they first
    // resolve, so registering one later would not reach them.
    static void SetUpTestSuite() { design_test::ensureFontProvider(); }
};

TEST_F(GeneralButtonTest, TextAndFillFollowTheSchemeAndTheEnabledState) {
    struct Case {
        ButtonScheme scheme;
        bool enabled;
        Color text;
        Color fill; // the fill, or the outline of the secondary button
    };
    // Disabling a filled button changes the fill to the divider colour and keeps the text; on a
    // secondary button text and outline both change, as they share one colour.
    const Case cases[] = {
        {ButtonScheme::primary, true, ColorAssets::componentsButtonPrimaryOn(),
         ColorAssets::componentsButtonPrimaryFill()},
        {ButtonScheme::primary, false, ColorAssets::componentsButtonPrimaryOn(),
         ColorAssets::componentsDividerLine()},
        {ButtonScheme::destructive, true, ColorAssets::componentsButtonDestructiveOn(),
         ColorAssets::componentsButtonDestructiveFill()},
        {ButtonScheme::destructive, false, ColorAssets::componentsButtonDestructiveOn(),
         ColorAssets::componentsDividerLine()},
        {ButtonScheme::secondary, true, ColorAssets::componentsButtonSecondaryFill(),
         ColorAssets::componentsButtonSecondaryFill()},
        {ButtonScheme::secondary, false, ColorAssets::componentsDividerLine(),
         ColorAssets::componentsDividerLine()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "scheme " << static_cast<int>(c.scheme) << " enabled " << c.enabled);
        Rendered button(body(c.scheme, c.enabled, false));
        EXPECT_EQ(button.host.find(byText("Pay")).foregroundColor(), c.text);
        const Element& fill = button.fill();
        // An unpressed secondary button has its outline on the fill element itself, over a clear
        // background; once pressed, the outline is expected on an overlay, as the next test shows.
        if (c.scheme == ButtonScheme::secondary) {
            ASSERT_TRUE(fill.extras().border.has_value());
            EXPECT_EQ(fill.extras().border->color, c.fill);
            EXPECT_EQ(fill.extras().border->width, 1);
            EXPECT_EQ(fill.extras().cornerRadius, 8) << "the outline takes the secondary element radius";
            EXPECT_EQ(fill.background, Color::clear);
        } else {
            EXPECT_EQ(fill.background, c.fill);
            EXPECT_TRUE(fill.overlays.empty());
        }
    }
}

TEST_F(GeneralButtonTest, PressingTintsTheFillAndDisabledButtonsIgnoreIt) {
    struct Case {
        ButtonScheme scheme;
        ColorScheme colors;
        Color tint;
    };
    const Case cases[] = {
        {ButtonScheme::primary, ColorScheme::light, ColorAssets::typographyText().opacity(0.2)},
        {ButtonScheme::destructive, ColorScheme::dark, ColorAssets::typographyText().opacity(0.2)},
    };
    for (const auto& c : cases) {
        Rendered pressed(body(c.scheme, true, true, c.colors));
        const Element& fill = pressed.fill();
        ASSERT_EQ(fill.overlays.size(), 1u);
        EXPECT_EQ(fill.overlays[0].background, c.tint);
        // Still passed as pressed: the disabled state has to win, with no overlay and the divider
        // fill.
        Rendered disabled(body(c.scheme, false, true, c.colors));
        EXPECT_TRUE(disabled.fill().overlays.empty());
        EXPECT_EQ(disabled.fill().background, ColorAssets::componentsDividerLine());
    }
    for (auto colors : {ColorScheme::light, ColorScheme::dark}) {
        Rendered secondary(body(ButtonScheme::secondary, true, true, colors));
        const Element& fill = secondary.fill();
        // The secondary button's fill is clear until pressed, so pressing gives it a faint one:
        // white at 0.05 in the dark, black at 0.05 in the light.
        EXPECT_EQ(fill.background, (colors == ColorScheme::dark ? Color::white : Color::black).opacity(0.05));
        ASSERT_EQ(fill.overlays.size(), 1u);
        ASSERT_TRUE(fill.overlays[0].extras().border.has_value());
        EXPECT_EQ(fill.overlays[0].extras().border->color, ColorAssets::componentsButtonSecondaryFill());
    }
}

TEST_F(GeneralButtonTest, TheSizeChangesOnlyTheFont) {
    // Medium carries an icon and small does not, so the shared checks below also show that the
    // icon leaves frame, padding and fill alone.
    Rendered medium(
        body(ButtonScheme::primary, true, false, ColorScheme::light, look(8),
             ButtonSize::medium(imageSource(ImageSource::Kind::asset, "Icons/Actions/Add/Outlined-20"))));
    Rendered small(
        body(ButtonScheme::primary, true, false, ColorScheme::light, look(8), ButtonSize::small()));
    EXPECT_EQ(medium.host.find(byText("Pay")).font(), Typography::bodyMediumM());
    EXPECT_EQ(small.host.find(byText("Pay")).font(), Typography::bodyMediumXS());
    for (auto* button : {&medium, &small}) {
        auto* framed = button->framed();
        ASSERT_NE(framed, nullptr);
        EXPECT_EQ(framed->frame->minHeight, 22);
        // An unbounded maximum width lets the button take the width it is offered.
        EXPECT_EQ(framed->frame->maxWidth, infinity);
        auto* padded = button->padded();
        ASSERT_NE(padded, nullptr);
        EXPECT_EQ(padded->padding, (EdgeInsets{15, 0, 15, 0}));
        EXPECT_EQ(button->fill().background, ColorAssets::componentsButtonPrimaryFill());
        EXPECT_EQ(button->host.find(byText("Pay")).element().textAlignment, TextAlignment::center);
    }
    EXPECT_EQ(ButtonSize::small(), ButtonSize::small());
    EXPECT_EQ(ButtonSize::medium(), ButtonSize::medium());
    EXPECT_NE(ButtonSize::medium(), ButtonSize::small());
    // The image takes part in the comparison, not just the size's kind.
    EXPECT_NE(ButtonSize::medium(imageSource(ImageSource::Kind::system, "plus")), ButtonSize::medium());
}

TEST_F(GeneralButtonTest, ShadowsAndCornersComeFromTheLookAndVanishInTheDark) {
    Rendered light(body(ButtonScheme::primary, true, false, ColorScheme::light, look(12, {0, 1, 2})));
    auto* shadowed = light.shadowed();
    ASSERT_NE(shadowed, nullptr);
    ASSERT_EQ(shadowed->extras().shadows.size(), 1u)
        << "a position of fewer than three numbers draws no shadow";
    // Position {0, 1, 2} turns into 2, 0, 1: the last number moves to the front and the first two
    // follow. The colour is the look's token at its opacity of 0.1.
    EXPECT_EQ(shadowed->extras().shadows[0],
              (ShadowStyle{ColorAssets::typographyText().opacity(0.1), 2, 0, 1}));
    EXPECT_NE(firstElement(light.root(), [](const Element& e) { return e.extras().cornerRadius == 12; }),
              nullptr);

    // The same look as above, so the missing shadow is down to the dark scheme alone.
    Rendered dark(body(ButtonScheme::primary, true, false, ColorScheme::dark, look(12, {0, 1, 2})));
    EXPECT_EQ(dark.shadowed(), nullptr);

    Rendered unstyled(body(ButtonScheme::secondary, true, false, ColorScheme::light, std::nullopt));
    EXPECT_EQ(unstyled.shadowed(), nullptr);
    EXPECT_EQ(firstElement(unstyled.root(), [](const Element& e) { return e.extras().cornerRadius > 0; }),
              nullptr)
        << "without a style configuration corners are square";
}

TEST_F(GeneralButtonTest, DestructiveButtonsTakeTheSecondaryElementLook) {
    EXPECT_EQ(buttonStyleType(ButtonScheme::primary), buttonStyleType(ButtonScheme::primary));
    // A destructive button is filled like a primary one but shares the element type of the
    // secondary, so its corners and shadow follow the secondary configuration.
    EXPECT_EQ(buttonStyleType(ButtonScheme::destructive), buttonStyleType(ButtonScheme::secondary));
    EXPECT_NE(buttonStyleType(ButtonScheme::destructive), buttonStyleType(ButtonScheme::primary));
    // With the app's style configuration: primary buttons cast a shadow, secondary ones none.
    auto primary = configuredElementLook(buttonStyleType(ButtonScheme::primary));
    auto destructive = configuredElementLook(buttonStyleType(ButtonScheme::destructive));
    // A missing configuration would otherwise reach body() as nullopt and draw no shadow, letting
    // the check on b pass for the wrong reason.
    ASSERT_TRUE(primary && destructive);
    Rendered a(body(ButtonScheme::primary, true, false, ColorScheme::light, primary));
    Rendered b(body(ButtonScheme::destructive, true, false, ColorScheme::light, destructive));
    EXPECT_NE(a.shadowed(), nullptr);
    EXPECT_EQ(b.shadowed(), nullptr);
}

TEST_F(GeneralButtonTest, AsAButtonsStyleItReadsTheEnvironmentsEnabledState) {
    // The secondary scheme suits this check because its text colour depends on the enabled state,
    // while primary text stays the same. Both buttons share one style object, so the difference
    // has to come from the environment.
    auto style = std::make_shared<Styler::GeneralButton>(ButtonScheme::secondary, ButtonSize::medium());
    TestHost enabled(Button("Pay", [] {}).buttonStyle(style));
    TestHost disabled(Button("Pay", [] {}).buttonStyle(style).disabled());
    EXPECT_EQ(enabled.find(byText("Pay")).foregroundColor(), ColorAssets::componentsButtonSecondaryFill());
    EXPECT_EQ(disabled.find(byText("Pay")).foregroundColor(), ColorAssets::componentsDividerLine());
}

TEST(LabelStyles, LayOutIconAndTitle) {
    design_test::ensureFontProvider();
    TestHost centered(CenteredLabelStyle{}.makeBody(Image::system("gear"), Text("Settings")));
    const Element& row = centered.tree();
    auto* stack = firstElement(row, [](const Element& e) { return e.kind == ElementKind::hstack; });
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->spacing, 8);
    auto* icon = firstElement(row, [](const Element& e) { return e.kind == ElementKind::image; });
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->foreground, ColorAssets::graphicsIconStandard());
    // The icon's size sits on a frame, found by its width because other elements may have frames
    // too; the height is then checked on the same one.
    auto* iconFrame = firstElement(row, [](const Element& e) { return e.frame && e.frame->width == 20; });
    ASSERT_NE(iconFrame, nullptr);
    EXPECT_EQ(iconFrame->frame->height, 20);
    EXPECT_EQ(centered.find(byText("Settings")).font(), Typography::bodyMediumM());
    EXPECT_EQ(centered.find(byText("Settings")).foregroundColor(), ColorAssets::typographyText());

    // A spacing other than the centred style's 8 shows that the field reaches the stack.
    TestHost horizontal(
        HorizontalLabelStyle{.spacing = 12}.makeBody(Image::system("gear"), Text("Settings")));
    auto* hstack =
        firstElement(horizontal.tree(), [](const Element& e) { return e.kind == ElementKind::hstack; });
    ASSERT_NE(hstack, nullptr);
    EXPECT_EQ(hstack->spacing, 12);
    EXPECT_FALSE(horizontal.find(byText("Settings")).font().has_value()) << "the title stays as it is";
}

} // namespace
} // namespace hvk
