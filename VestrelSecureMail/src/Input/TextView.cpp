/*
 * Provides the multi-line message field with a placeholder, a keyboard toolbar and a measured
 * height. TextView owns the height state, settles the font and colours, and hands them to
 * TextViewRepresentable, which builds the field. Typing and focus changes pass through a
 * Coordinator that writes the text binding and the placeholder flag. That flag drops when editing
 * begins and returns when editing ends with an empty text.
 */
#include "VestrelSecureMail/Input/TextView.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/FontProvider.h"
#include "di/Container.h"
#include "ui/DynamicType.h"
#include "ui/Geometry.h"
#include "ui/TextEditing.h"
#include "ui/Views.h"

namespace hvk {

namespace {

/// The height the message field's text needs, as the page measures it.
struct MessageInputHeightKey {
    using Value = double;
    // Stands in until a field has reported its height.
    static Value defaultValue() { return 0; }
};

/// The system's tertiary label colour: the secondary text colour, fainter (light and dark).
const Color& messageInputTertiaryLabel() {
    static const Color color = Color::secondary.opacity(0.6);
    return color;
}

/// A fixed space of the keyboard toolbar.
AnyView messageToolbarSpace() {
    return AnyView(Color::clear).frame(FrameSpec{.width = 8, .height = 1});
}

// Gives three entries per item, a space, the button and a space, so two items make six entries
// with two spaces between their buttons.
std::vector<AnyView> messageToolbarItems(const std::vector<KeyboardAccessoryItem>& items) {
    std::vector<AnyView> entries;
    entries.reserve(items.size() * 3);
    for (const auto& item : items) {
        entries.push_back(messageToolbarSpace());
        entries.push_back(Button(
                              [action = item.action] {
                                  // Calling an empty std::function throws, so an item without an
                                  // action gets a button that does nothing.
                                  if (action)
                                      action();
                              },
                              assetImage(item.imageName))
                              .accessibilityIdentifier("keyboard_accessory_" + item.imageName));
        entries.push_back(messageToolbarSpace());
    }
    return entries;
}

} // namespace

// Passes typed text straight to the owner's binding; the field keeps no copy of its own.
void TextViewRepresentable::Coordinator::textViewDidChange(const std::string& textOfTheInput) {
    text.set(textOfTheInput);
}

// Hides the placeholder as soon as the field has focus, before anything is typed.
void TextViewRepresentable::Coordinator::textViewDidBeginEditing() {
    isPlaceholderShown.set(false);
}

// Brings the placeholder back only for an empty text: leaving after typing "Hi" keeps it hidden.
void TextViewRepresentable::Coordinator::textViewDidEndEditing(const std::string& textOfTheInput) {
    isPlaceholderShown.set(textOfTheInput.empty());
}

// Builds the field from state that outlasts a single pass: the placeholder flag, the focus flag
// and the coordinator.
AnyView TextViewRepresentable::body(ViewContext& cx) const {
    auto& isPlaceholderShown = cx.state<bool>(true);
    auto& isEditing = cx.state<bool>(false);
    // Made once, with the view, as the hosted input's delegate is.
    auto& coordinator = cx.state<std::shared_ptr<std::shared_ptr<Coordinator>>>(
        std::make_shared<std::shared_ptr<Coordinator>>());
    // The state holds a box that is filled on the first pass, so later passes find the same
    // coordinator and do not replace it.
    if (!*coordinator.get())
        *coordinator.get() = std::make_shared<Coordinator>(text, isPlaceholderShown.binding());
    auto delegate = *coordinator.get();
    // The coordinator outlives this view value, so it is given the current text binding on each
    // pass; otherwise edits could go to an older one.
    delegate->text = text;

    const bool placeholderShown = isPlaceholderShown.get();
    Binding<std::string> edited([text = text] { return text.get(); },
                                [delegate](std::string value) { delegate->textViewDidChange(value); });
    Binding<bool> editing([isEditing] { return isEditing.get(); },
                          [isEditing, delegate, text = text](bool focused) {
                              // Ignores a repeated focus value, so begin and end reach the
                              // coordinator once per real change.
                              if (focused == isEditing.get())
                                  return;
                              isEditing.set(focused);
                              if (focused)
                                  delegate->textViewDidBeginEditing();
                              else
                                  delegate->textViewDidEndEditing(text.get());
                          });

    // The flag starts out true even for prefilled text, so the colour also checks that the text is
    // empty; a draft therefore appears in the text colour from the start.
    auto field = growingWithText(
                     TextField(placeholderShown ? placeholder : std::string(), edited, {.multiline = true}))
                     .focused(editing)
                     .font(font)
                     .foregroundColor(placeholderShown && text.get().empty() ? placeholderColor : textColor)
                     .background(backgroundColor)
                     // The placeholder stands in the text, not beside it: the reader calls the field by it.
                     .accessibilityLabel(placeholder)
                     .accessibilityIdentifier("securemail_message_input")
                     .background(GeometryReader([](const GeometryProxy& proxy) {
                         return AnyView(Color::clear).preference<MessageInputHeightKey>(proxy.size.height);
                     }))
                     .onPreferenceChange<MessageInputHeightKey>([height = height](const double& measured) {
                         // Writes only a changed height. The value goes into state held by the
                         // parent, and writing an equal one would ask for needless updates.
                         if (height.get() != measured)
                             height.set(measured);
                     });
    return keyboardAccessory(std::move(field), messageToolbarItems(accessoryItems));
}

TextView::TextView(Binding<std::string> text, std::string placeholder, std::optional<Font> font,
                   std::vector<KeyboardAccessoryItem> accessoryItems)
    : text(std::move(text))
    , placeholder(std::move(placeholder))
    , accessoryItems(std::move(accessoryItems))
    , font(std::move(font)) {}

// A font given by the caller is used exactly as it is; the provider's font is fetched only without
// one, and is then adjusted to the shown text size.
AnyView TextView::body(ViewContext& cx) const {
    auto& height = cx.state<double>(0);
    Font shownFont = font ? *font : Container::shared().resolve<FontProvider>()->bodyRegularM();
    // The provider's fonts are made once, for the text size the app started with: the typed text
    // grows and shrinks with the size the screen is shown at, as the texts around it do.
    if (const auto textSize = shownTextSize(cx.environmentValues()); !font && textSize != DynamicTypeSize::large) {
        // The copy is marked as relative body text just to compute the scaled size. Only that size
        // is taken over, so the shown font keeps its other properties.
        Font scalable = shownFont;
        scalable.style = TextStyle::body;
        scalable.relative = true;
        shownFont.size = scaledFont(scalable, textSize).size;
    }
    return AnyView(TextViewRepresentable{
        .height = height.binding(),
        .text = text,
        .textColor = Color::primary,
        .placeholder = placeholder,
        .placeholderColor = messageInputTertiaryLabel(),
        .accessoryItems = accessoryItems,
        .backgroundColor = ColorAssets::backgroundDefault(),
        .font = shownFont,
    });
}

} // namespace hvk
