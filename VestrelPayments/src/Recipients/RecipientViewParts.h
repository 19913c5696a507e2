#pragma once
// What the recipient form's views share: two-way bindings to published properties, the field
// banners and the keyboard focus that follows the form's requested field.
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelPayments/Recipients/RecipientTextFieldTag.h"
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class RecipientFormViewModel;

namespace recipient_views {

template <class O, class T> Binding<T> bind(const std::shared_ptr<O>& owner, Published<T> O::*member) {
    return Binding<T>([owner, member] { return ((*owner).*member).get(); },
                      [owner, member](T value) { (*owner).*member = std::move(value); });
}

using FocusState = State<std::optional<RecipientTextFieldTag>>;

/// The field takes the keyboard while `focused` holds `tag`; the user's own focus changes are
/// written back, next to the field's own focus handling (its focus-in and focus-out actions).
AnyView focusedField(const AnyView& field, FocusState focused, RecipientTextFieldTag tag);

/// The field's text box spans the field, so that a long text (a grouped IBAN) is not cut short
/// before the line under it ends.
AnyView fullWidthInput(const AnyView& field);

/// `focused` takes the form's requested field when the view comes on screen and on every change.
AnyView followingRequestedField(const AnyView& view, const std::shared_ptr<RecipientFormViewModel>& form,
                                FocusState focused);

/// A warning (no auto-dismiss, no dismiss action) over its field while `presented`.
AnyView fieldBanner(bool presented, std::optional<std::string> title, std::optional<std::string> description,
                    AnyView field);

AnyView warningBanner(std::string title, std::string html, bool presented, bool dismissible = false,
                      std::optional<Binding<bool>> isPresented = std::nullopt);

} // namespace recipient_views

} // namespace hvk
