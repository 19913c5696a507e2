/*
 * Provides the building blocks of the recipient screens: field focus, field width and banners.
 * Focus travels from the form's firstResponderIndex through followingRequestedField into a
 * FocusState, which focusedField compares with its own tag. In the other direction focusedField
 * writes the user's own taps into that FocusState, but not into firstResponderIndex.
 */
#include "RecipientViewParts.h"

#include "VestrelCore/UI/TextFieldAccess.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "ui/Element.h"

#include <utility>

namespace hvk::recipient_views {

AnyView focusedField(const AnyView& field, FocusState focused, RecipientTextFieldTag tag) {
    return field.transformElements([focused, tag](Element& element) {
        auto* input = firstTextFieldElement(element);
        if (!input)
            return;
        // The requested field wins over the field's own editing state, so that the form can
        // move the keyboard from one field to the next.
        input->setAttribute("focused", focused.get() == tag ? "true" : "false");
        // The handler already on the input is kept and called first.
        auto earlier = input->on().focus;
        input->on().focus = [earlier, focused, tag](bool now) {
            if (earlier)
                earlier(now);
            // Clears the focus just when it still belongs to this field. If the form moves from
            // name to zip code, focused already holds the zip code when the name field reports its
            // loss, and clearing it then would take the keyboard away from the new field.
            if (now && focused.get() != tag)
                focused.set(tag);
            else if (!now && focused.get() == tag)
                focused.set(std::nullopt);
        };
    });
}

// An input that already has a frame keeps it; one without is stretched and aligned to the leading
// edge.
AnyView fullWidthInput(const AnyView& field) {
    return field.transformElements([](Element& element) {
        if (auto* input = firstTextFieldElement(element); input && !input->frame)
            input->frame = FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading};
    });
}

AnyView followingRequestedField(const AnyView& view, const std::shared_ptr<RecipientFormViewModel>& form,
                                FocusState focused) {
    const auto requested = form->firstResponderIndex.get();
    // The onAppear step covers a field requested before the view was shown, since onChange reports
    // later changes alone. The value is read when the view appears, not when it is built.
    return view.onAppear([form, focused] { focused.set(form->firstResponderIndex.peek()); })
        .onChange<RecipientTextFieldTag>(
            requested,
            [focused](const RecipientTextFieldTag&, const RecipientTextFieldTag& now) { focused.set(now); });
}

AnyView fieldBanner(bool presented, std::optional<std::string> title, std::optional<std::string> description,
                    AnyView field) {
    // The field stands below the banner rather than inside it: a banner that comes and goes
    // around the field would make a new field under the user's fingers and lose keystrokes.
    StatusBanner banner{.kind = StatusBannerKind(status_banner::Warning{.autoDismiss = false}),
                        .title = std::move(title),
                        .description = std::move(description),
                        .useSystemPadding = true,
                        .horizontalPadding = 20,
                        .verticalPadding = 5,
                        .changeContentFont = true,
                        .keepContentOnDismiss = false,
                        .isPresented = Binding<bool>::constant(presented)};
    return VStack({.alignment = HAlign::leading, .spacing = 0},
                  {If(presented, AnyView(banner)), std::move(field)})
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading});
}

// With a binding given, presented is ignored and the binding alone decides; without one the banner
// follows presented and cannot change it.
AnyView warningBanner(std::string title, std::string html, bool presented, bool dismissible,
                      std::optional<Binding<bool>> isPresented) {
    auto kind = dismissible
                    ? StatusBannerKind(status_banner::Information{.dismissible = true, .autoDismiss = false})
                    : StatusBannerKind(status_banner::Warning{.autoDismiss = false});
    return AnyView(
        StatusBanner::initWithHtmlContent(std::move(kind), std::move(title), {}, std::move(html), false, true,
                                          isPresented.value_or(Binding<bool>::constant(presented)), 20, 5));
}

} // namespace hvk::recipient_views
