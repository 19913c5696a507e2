#pragma once
// The app's own numeric keypad for app PINs: four rows of three round keys (digits, an empty
// place, backspace). It reports each press to its owner and keeps no PIN itself.
#include "ui/View.h"

#include <functional>
#include <variant>

namespace hvk {

struct AppPinKeyboard {
    struct Action {
        struct digit {
            int value = 0;
            friend bool operator==(const digit&, const digit&) = default;
        };
        struct backspace {
            friend bool operator==(const backspace&, const backspace&) = default;
        };
        std::variant<digit, backspace> value;
        friend bool operator==(const Action&, const Action&) = default;
    };

    std::function<void(const Action&)> action;

    /// Key n (1 to 12, row by row) reports this, or nothing (key 10, the empty place).
    static std::optional<Action> actionOfKey(int n);

    AnyView body(ViewContext& cx) const;
};

/// The keys' look: a filled circle (pressed: `standardMain100`), the label, and with
/// `hasBoarder` a 1-point ring.
class KeyboardButtonStyle : public ButtonStyle {
public:
    explicit KeyboardButtonStyle(bool hasBoarder)
        : hasBoarder(hasBoarder) {}
    bool hasBoarder;
    AnyView makeBody(const Configuration& configuration, ViewContext& cx) const override;
};

} // namespace hvk
