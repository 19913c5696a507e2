/*
 * Shows a PIN as a row of dots above the keypad and collects the digits typed. The digits live in
 * local state, and the owner's binding is written only when the PIN is complete, so the owner
 * never sees a partial one. In the other direction, the owner clears the dots by setting its value
 * to nullopt.
 */
#include "VestrelAuthenticationCore/Pin/PinDotEntryView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Views.h"

#include <string>
#include <vector>

namespace hvk {

// Computes the text after a key press without changing anything. With six digits allowed, "12345"
// and a 6 give "123456", and a further digit is ignored. Whatever is not a digit removes the last
// character, and an empty text stays empty.
std::string PinDotEntryView::applying(const AppPinKeyboard::Action& action, const std::string& text,
                                      int numberOfDigits) {
    if (const auto* digit = std::get_if<AppPinKeyboard::Action::digit>(&action.value)) {
        if (static_cast<int>(text.size()) < numberOfDigits)
            return text + std::to_string(digit->value);
        return text;
    }
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

AnyView PinDotEntryView::body(ViewContext& cx) const {
    auto& text = cx.state<std::string>(std::string());
    // A negative number counts as 0, which draws no dots and accepts no digits.
    const int digits = numberOfDigits < 0 ? 0 : numberOfDigits;
    const auto typed = static_cast<int>(text->size());

    std::vector<AnyView> dots;
    for (int i = 0; i < digits; ++i) {
        dots.push_back(Image::system("circle.fill")
                           .font(Font::system(20, Font::Weight::thin, Font::Design::default_))
                           .foregroundColor(i < typed ? ColorAssets::graphicsIconStandard()
                                                      : ColorAssets::componentsDividerLine())
                           .accessibilityIdentifier("pin_dot_" + std::to_string(i)));
        // Spacers go between dots and not after the last, so six dots get five and reach both
        // edges.
        if (i + 1 < digits)
            dots.push_back(Spacer());
    }

    // The keypad closure outlives this call, so it takes copies of the state handle and the
    // binding rather than references.
    auto textState = text;
    auto binding = pin;
    AppPinKeyboard keyboard{[textState, binding, digits](const AppPinKeyboard::Action& action) {
        const std::string before = textState.get();
        const std::string after = applying(action, before, digits);
        // Stops presses without effect. Otherwise a seventh digit on a full PIN would send the
        // same PIN to the owner again.
        if (after == before)
            return;
        textState.set(after);
        // Only a complete PIN reaches the owner; deleting keeps its last complete value.
        if (static_cast<int>(after.size()) == digits)
            binding.set(after);
    }};

    return VStack({.alignment = HAlign::center},
                  {
                      Spacer(),
                      HStack({.alignment = VAlign::center}, std::move(dots))
                          .padding(Edges::horizontal, 57)
                          .padding(Edges::vertical, 9.5)
                          .accessibilityIdentifier("pin_dots"),
                      Spacer(),
                      // Held at the bottom of the room it gets, so the keys stay in place when the
                      // text above the dots differs (the two steps of a new PIN).
                      AnyView(keyboard)
                          .frame(FrameSpec{.maxWidth = infinity, .maxHeight = 293})
                          .padding(Edges::horizontal, 40)
                          .padding(Edges::bottom, 31)
                          .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::bottom}),
                  })
        .onChange<std::optional<std::string>>(
            pin.get(), [textState](const std::optional<std::string>&, const std::optional<std::string>& now) {
                // Reacts to the change to nullopt alone. A complete PIN coming back from the owner
                // is already in the local text and must not disturb it.
                if (!now)
                    textState.set(std::string());
            });
}

} // namespace hvk
