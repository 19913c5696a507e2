#pragma once
// The software keyboard: dismissing it when the user drags the content, making room for it at
// the bottom of a view, and ending editing from anywhere in the app. (The Done button above the
// keyboard is `KeyboardDoneButtonViewModifier`.)
#include "foundation/NotificationCenter.h"
#include "reactive/AnyPublisher.h"
#include "ui/View.h"

namespace hvk {

/// The keyboard is about to show; `keyboardFrameEndUserInfoKey` holds its end frame (a `Rect`).
inline constexpr const char* keyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* keyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* keyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";

/// Ends editing anywhere in the app: whichever field has the keyboard gives it up.
void endEditing();

/// Every movement of a drag, once it has gone 10 points, ends editing.
struct ResignKeyboardOnDragGesture {
    AnyView body(AnyView content) const;
};

/// Bottom padding as high as the keyboard's end frame while it is shown, 0 once it hides.
struct AdaptsToSoftwareKeyboard {
    AnyPublisher<double, Never> keyboardWillOpen;
    AnyPublisher<double, Never> keyboardWillHide;
    // `currentHeight` (view state): 0 at start, the padding in points.

    AnyView body(AnyView content, ViewContext& cx) const;
};

/// The keyboard's height in a will-show notification; 0 without a frame (or with something else).
double keyboardHeight(const Notification& notification);

AnyView resignKeyboardOnDragGesture(const AnyView& view);
/// With the keyboard notifications of `center` (the default centre unless given).
AnyView adaptsToSoftwareKeyboard(const AnyView& view, NotificationCenter& center = NotificationCenter::default_());

} // namespace hvk
