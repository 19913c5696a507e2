/*
 * Draws a code as a row of cells while an invisible text field in the same stack takes the typing.
 * Each change passes through readSecureCodeInput, which drops separators and reports a text that
 * is too long. An accepted text is stored, and as soon as it is complete commitCheck closes the
 * field and hands the code to onCommit. The callback answers whether the code was taken; a refusal
 * empties the field and opens it again.
 */
#include "VestrelOneApp/Activation/SecureCodeEntryField.h"

#include "OneAppServices.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Activation/SecureCodeInput.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace hvk {

std::string SecureCodeEntryField::codeTooLongMessage(int totalCharacters) {
    return L10n::authentication_activation_code_input_too_long(totalCharacters);
}

// Widens the gap after every fourth cell, but only if the length divides by four. With 8
// characters, position 3 gets the wide gap and position 7, the last, the normal one; with 6
// characters no gap is wide.
double SecureCodeEntryField::trailingSpace(int position) const {
    const bool grouped = totalCharacters % 4 == 0 && (position + 1) % 4 == 0 && position != totalCharacters - 1;
    return grouped ? paddingEveryFourthElement : paddingNormalElement;
}

// Depends on the length of the whole code and not on what is typed so far, so the characters keep
// their look while the row fills.
Font SecureCodeEntryField::characterFont() const {
    if (totalCharacters <= 7)
        return Typography::bodyRegularL();
    if (totalCharacters == 8)
        return Typography::bodyRegularS();
    return Typography::bodyStrongS();
}

AnyView SecureCodeEntryField::body(ViewContext& cx) const {
    State<std::string> secureCode = cx.state<std::string>();
    State<bool> isEnabled = cx.state<bool>(true);
    State<bool> isFocused = cx.state<bool>(false);
    State<bool> tooLong = cx.state<bool>(false);

    // Focus follows the enabled flag: disabling hides the keyboard, enabling opens it.
    auto setEnabled = [isEnabled, isFocused](bool enabled) {
        // Makes repeated calls harmless and leaves isFocused alone when nothing changes.
        if (isEnabled.get() == enabled)
            return;
        isEnabled.set(enabled);
        isFocused.set(enabled);
    };
    // Takes the length and the callback by value because the closure lives on in the bindings and
    // in the field. It runs after each accepted change and on submit; the enabled flag keeps the
    // second of the two from committing again.
    auto commitCheck = [secureCode, isEnabled, setEnabled, total = totalCharacters, onCommit = onCommit] {
        if (static_cast<int>(characters(secureCode.get()).size()) != total || !isEnabled.get())
            return;
        // Must come before onCommit. If the callback refused the code at once, enabling would find
        // the field still enabled and do nothing, and disabling afterwards would lock it.
        setEnabled(false);
        if (!onCommit)
            return;
        onCommit(secureCode.get(), [secureCode, setEnabled](bool taken) {
            if (taken)
                return;
            // Emptied before the field is enabled, so the user starts again with blank cells and
            // the keyboard open. A taken code stays visible in a closed field.
            secureCode.set(std::string());
            setEnabled(true);
        });
    };
    // A code is written in groups: the field takes it with its blanks and dashes and keeps the rest.
    // A text longer than the code is not taken (its end would lie beyond the cells, out of sight):
    // the field keeps what it had and says why.
    Binding<std::string> text([secureCode] { return secureCode.get(); },
                              [secureCode, tooLong, commitCheck, total = totalCharacters](const std::string& typed) {
                                  // For a length of 6, "123-456" becomes "123456" and is
                                  // committed, while "1234567" is refused and the earlier text
                                  // stays.
                                  auto input = readSecureCodeInput(typed, total);
                                  // Set on every change, not just on a refusal, so the message
                                  // disappears with the next text that fits.
                                  tooLong.set(input.tooLong);
                                  if (input.tooLong)
                                      return;
                                  secureCode.set(std::move(input.code));
                                  commitCheck();
                              });
    // The page reports editing as focus: beginning enables the field, ending disables it.
    Binding<bool> focus([isFocused] { return isFocused.get(); },
                        [isFocused, setEnabled](bool editing) {
                            // Written directly because setEnabled returns early when the flag
                            // already matches. The field starts enabled but without focus, so the
                            // first editing event would otherwise leave isFocused false.
                            isFocused.set(editing);
                            setEnabled(editing);
                        });

    const auto typed = characters(secureCode.get());
    std::vector<AnyView> cells;
    // A negative length would turn into a huge size in the cast; it is treated as zero, and the
    // loop below then makes no cells.
    cells.reserve(static_cast<std::size_t>(std::max(totalCharacters, 0)));
    for (int position = 0; position < totalCharacters; ++position) {
        AnyView cell;
        // Typed characters fill the cells from the left and the rest show a dot. Too long a text
        // never gets stored, so no character is left without a cell.
        if (static_cast<std::size_t>(position) < typed.size()) {
            cell = VStack({.alignment = HAlign::center, .spacing = 0},
                          {
                              Text(std::string(typed[static_cast<std::size_t>(position)])).font(characterFont()),
                              Spacer().frame(FrameSpec{.height = 4}),
                              Rectangle().fill(Color::primary).frame(FrameSpec{.width = lineWidth(), .height = 1}),
                          })
                       .accessibilityIdentifier("code_cell_filled");
        } else {
            cell = Image::system("circle.fill")
                       .foregroundColor(ColorAssets::componentsDividerLine())
                       .frame(FrameSpec{.width = circleFrameWidthAndHeight, .height = circleFrameWidthAndHeight})
                       .accessibilityIdentifier("code_cell_empty");
        }
        cells.push_back(cell.padding(Edges::trailing, trailingSpace(position)));
    }

    // Opacity hides only the drawing; the field still holds the text and the keyboard focus, while
    // the cells show what it contains.
    auto field = TextField("", text)
                     .opacity(0)
                     .textContentType(TextContentType::oneTimeCode)
                     .keyboardType(keyboardType)
                     .onSubmit(commitCheck)
                     .focused(focus)
                     .accessibilityLabel(accessibilityLabel)
                     .accessibilityIdentifier("secure_code_entry_input");
    std::vector<AnyView> rows{
        HStack({.spacing = 0},
               {ZStack({HStack({.spacing = 0}, std::move(cells)).accessibilityIdentifier("secure_code_entry_cells"),
                        field})}),
    };
    if (tooLong.get())
        rows.push_back(Text(codeTooLongMessage(totalCharacters))
                           .font(Typography::bodyRegularXS())
                           .foregroundColor(ColorAssets::semanticNegative500())
                           .multilineTextAlignment(TextAlignment::center)
                           .padding(Edges::top, 12)
                           .accessibilityIdentifier("secure_code_entry_message"));
    return VStack({.alignment = HAlign::center, .spacing = 0}, std::move(rows))
        .onAppear([isFocused] {
            // The keyboard opens by itself shortly after the field is shown.
            oneapp::resolveMainQueue()->schedule(std::chrono::milliseconds(200), [isFocused] { isFocused.set(true); });
        })
        .accessibilityIdentifier("secure_code_entry_field");
}

} // namespace hvk
