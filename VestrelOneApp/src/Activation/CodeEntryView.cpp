/*
 * Stacks a title, a description and a code field, and passes the code length, keyboard type and
 * commit callback on to the field. It keeps no state of its own: the typed text lives in the
 * field, and a full code leaves through the callback.
 */
#include "VestrelOneApp/Activation/CodeEntryView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "ui/Views.h"

#include <cmath>
#include <utility>

namespace hvk {

AnyView CodeEntryView::body() const {
    // Built before the stack because the accessibility label is a member set after construction.
    // The visible title doubles as that label, so a screen reader names the input by what the page
    // asks for.
    SecureCodeEntryField field(totalCharacters, keyboardType, onCommit);
    field.accessibilityLabel = title;
    return VStack({.alignment = HAlign::center, .spacing = 0},
                  {
                      Text(title)
                          .font(Typography::titleStrongL())
                          .foregroundColor(ColorAssets::standardMain500())
                          .frame(FrameSpec{.maxWidth = INFINITY, .alignment = Alignment::leading})
                          .padding(Edges::bottom, 16)
                          .accessibilityIdentifier("code_entry_title"),
                      Text(description)
                          .font(Typography::bodyRegularM())
                          .foregroundColor(ColorAssets::typographyText())
                          .frame(FrameSpec{.maxWidth = INFINITY, .alignment = Alignment::leading})
                          .padding(Edges::bottom, 48)
                          .accessibilityIdentifier("code_entry_description"),
                      AnyView(std::move(field))
                          .frame(FrameSpec{.alignment = Alignment::center})
                          .padding(Edges::horizontal, 4)
                          .textInputAutocapitalizationNever(),
                  })
        .accessibilityIdentifier("code_entry_view");
}

} // namespace hvk
