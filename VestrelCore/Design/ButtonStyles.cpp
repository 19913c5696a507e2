/*
 * Builds the views of the general button and of two icon-and-title label layouts. The button's
 * environment overload reads the enabled state and the colour scheme, fetches the configured look
 * for its button scheme and hands all three to the explicit overload, which does the drawing.
 * There the label gets its font, colour and height, then a background from `filled` or `bordered`,
 * and `elementStyle` comes last, so that it clips and shadows the finished button.
 */
#include "VestrelCore/Design/ButtonStyles.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/ElementStyle.h"
#include "VestrelCore/Design/Typography.h"
#include "ui/Views.h"

namespace hvk {

namespace {

// Only the secondary text colour depends on `enabled`. Primary and destructive keep their text
// colour when disabled and show the state through the fill that `filled` swaps.
Color foreground(ButtonScheme scheme, bool enabled) {
    switch (scheme) {
    case ButtonScheme::primary:
        return ColorAssets::componentsButtonPrimaryOn();
    case ButtonScheme::secondary:
        return enabled ? ColorAssets::componentsButtonSecondaryFill() : ColorAssets::componentsDividerLine();
    case ButtonScheme::destructive:
        break;
    }
    return ColorAssets::componentsButtonDestructiveOn();
}

AnyView filled(const Color& fill, bool enabled, bool pressed) {
    // Disabled is tested first, so it wins over both the scheme's fill and a press.
    if (!enabled)
        return AnyView(ColorAssets::componentsDividerLine());
    if (!pressed)
        return AnyView(fill);
    return AnyView(fill).overlay(AnyView(ColorAssets::typographyText().opacity(0.2)));
}

AnyView bordered(bool enabled, bool pressed, ColorScheme colorScheme, double radius) {
    auto line = enabled ? ColorAssets::componentsButtonSecondaryFill() : ColorAssets::componentsDividerLine();
    // The inside stays clear, so whatever lies behind the button shows through; only the one-point
    // line is drawn.
    auto border = AnyView(Color::clear).border(line, 1).cornerRadius(radius, RoundedCornerStyle::continuous);
    if (!pressed || !enabled)
        return border;
    // The tint contrasts with the scheme: 5% white on dark, 5% black on light.
    auto tint = (colorScheme == ColorScheme::dark ? Color::white : Color::black).opacity(0.05);
    return AnyView(tint).overlay(border);
}

} // namespace

AnyView Styler::GeneralButton::makeBody(const Configuration& configuration, ViewContext& cx) const {
    return makeBody(configuration, cx.environment<IsEnabledKey>(), cx.environment<ColorSchemeKey>(),
                    configuredElementLook(buttonStyleType(scheme)));
}

AnyView Styler::GeneralButton::makeBody(const Configuration& configuration, bool isEnabled,
                                        ColorScheme colorScheme,
                                        const std::optional<ElementLook>& look) const {
    // A press counts only while the button is enabled, so a disabled one never shows pressed
    // colours.
    bool pressed = configuration.isPressed && isEnabled;
    // The padding is applied outside the minimum height and before any background, so the
    // background covers it. With the defaults the button is at least 22 + 15 + 15 = 52 points
    // high.
    auto label =
        configuration.label.font(size.isSmall() ? Typography::bodyMediumXS() : Typography::bodyMediumM())
            .multilineTextAlignment(TextAlignment::center)
            .foregroundColor(foreground(scheme, isEnabled))
            .frame(FrameSpec{.maxWidth = infinity, .minHeight = buttonHeight})
            .padding(Edges::vertical, verticalPadding);
    AnyView background;
    switch (scheme) {
    case ButtonScheme::primary:
        background = filled(ColorAssets::componentsButtonPrimaryFill(), isEnabled, pressed);
        break;
    case ButtonScheme::destructive:
        background = filled(ColorAssets::componentsButtonDestructiveFill(), isEnabled, pressed);
        break;
    case ButtonScheme::secondary: {
        // The outline takes the same radius that `elementStyle` clips with, so the line follows
        // the clipped corners; without a look both are square.
        double radius = look ? static_cast<double>(look->cornerRadius) : 0;
        background = bordered(isEnabled, pressed, colorScheme, radius);
        label = label.background(background);
        // The transparent inside of the outline still takes taps.
        if (!configuration.isPressed)
            label = label.contentShape();
        // Returns here because the background is already applied; the shared return below would
        // add it a second time.
        return elementStyle(label, look, colorScheme);
    }
    }
    return elementStyle(label.background(background), look, colorScheme);
}

AnyView CenteredLabelStyle::makeBody(const AnyView& icon, const AnyView& title) const {
    return HStack({.alignment = VAlign::center, .spacing = 8},
                  {icon.frame(20, 20).foregroundColor(ColorAssets::graphicsIconStandard()),
                   title.font(Typography::bodyMediumM()).foregroundColor(ColorAssets::typographyText())});
}

const std::shared_ptr<const CenteredLabelStyle>& CenteredLabelStyle::shared() {
    static const auto style = std::make_shared<const CenteredLabelStyle>();
    return style;
}

AnyView CenteredLabelStyle::makeBody(const Configuration& configuration) const {
    return makeBody(configuration.icon, configuration.title);
}

AnyView HorizontalLabelStyle::makeBody(const AnyView& icon, const AnyView& title) const {
    return HStack({.alignment = VAlign::center, .spacing = spacing}, {icon, title})
        .padding(Edges::horizontal, 0);
}

} // namespace hvk
