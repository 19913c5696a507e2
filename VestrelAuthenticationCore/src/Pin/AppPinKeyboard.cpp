/*
 * Draws a keypad of four rows with three keys and reports each press as a digit or a backspace. A
 * key is known by its position number from 1 to 12, from which its label, identifier and action
 * are derived separately, so a change to the layout has to touch all three. The keypad holds no
 * text itself; the owner of the action closure applies the presses.
 */
#include "VestrelAuthenticationCore/Pin/AppPinKeyboard.h"

#include "VestrelAuthenticationCore/Pin/AuthStyleConfig.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "ui/Views.h"

#include <memory>
#include <string>

namespace hvk {

namespace {

constexpr double keySize = 65;
constexpr int emptyKey = 10;
constexpr int zeroKey = 11;
constexpr int backspaceKey = 12;

AnyView keyLabel(int n) {
    if (n == emptyKey)
        return EmptyView();
    if (n == backspaceKey)
        return Image::system("arrow.left");
    return Text(std::to_string(n == zeroKey ? 0 : n));
}

// Uses the digit shown and not the position: key 11 becomes pin_key_0, while the gap at 10 has a
// name of its own.
std::string keyIdentifier(int n) {
    if (n == backspaceKey)
        return "pin_key_backspace";
    if (n == emptyKey)
        return "pin_key_empty";
    return "pin_key_" + std::to_string(n == zeroKey ? 0 : n);
}

} // namespace

// Returns nullopt for the empty key and for numbers outside the grid, so pressing the invisible
// button does nothing.
std::optional<AppPinKeyboard::Action> AppPinKeyboard::actionOfKey(int n) {
    if (n >= 1 && n <= 9)
        return Action{Action::digit{n}};
    if (n == zeroKey)
        return Action{Action::digit{0}};
    if (n == backspaceKey)
        return Action{Action::backspace{}};
    return std::nullopt;
}

AnyView AppPinKeyboard::body(ViewContext&) const {
    std::vector<AnyView> rows;
    for (int r = 0; r < 4; ++r) {
        std::vector<AnyView> keys;
        for (int c = 1; c <= 3; ++c) {
            // Row 0 gives 1 to 3, and row 3 gives 10, 11 and 12: the gap, zero and backspace.
            const int n = c + 3 * r;
            auto report = action;
            auto key = Button(
                           [report, n] {
                               if (auto pressed = actionOfKey(n); pressed && report)
                                   report(*pressed);
                           },
                           keyLabel(n))
                           .frame(keySize, keySize)
                           .opacity(n == emptyKey ? 0 : 1)
                           // The empty place is drawn transparent: the reader skips it as the eye does.
                           .accessibilityHidden(n == emptyKey)
                           .accessibilityIdentifier(keyIdentifier(n));
            // The outer stack takes an equal share of the row, while the key inside keeps its 65
            // points.
            keys.push_back(VStack({std::move(key)}).frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity}));
        }
        rows.push_back(HStack(std::move(keys)));
    }
    return VStack(std::move(rows))
        .buttonStyle(std::make_shared<KeyboardButtonStyle>(AuthStyleConfig::configuration().auth.appPinKeyBorder));
}

AnyView KeyboardButtonStyle::makeBody(const Configuration& configuration, ViewContext&) const {
    std::vector<AnyView> layers{
        Circle().fill(configuration.isPressed ? ColorAssets::standardMain100() : ColorAssets::backgroundDefault()),
        configuration.label.font(Typography::bodyRegularL()).foregroundColor(ColorAssets::typographyText()),
    };
    // The ring goes on last, so it lies above the fill and stays visible while the key is pressed.
    if (hasBoarder)
        layers.push_back(Circle().stroke(ColorAssets::componentsDividerLine(), 1).accessibilityIdentifier("pin_key_ring"));
    return ZStack(std::move(layers)).frame(keySize, keySize);
}

} // namespace hvk
