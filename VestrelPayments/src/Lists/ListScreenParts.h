#pragma once
// What the payment list screens share: the full-screen general error whose closing leaves the
// screen, and the screen's frame (toolbar, inline title, background).
#include "reactive/Published.h"
#include "ui/View.h"

#include <concepts>
#include <memory>
#include <string>

namespace hvk {

class NavigationModel;

namespace payment_lists {

/// A two-way binding of a published member (also one of a base); the owner is kept while the
/// binding lives.
template <class O, class C, class T>
requires std::derived_from<O, C>
Binding<T> bind(const std::shared_ptr<O>& owner, Published<T> C::*member) {
    return Binding<T>([owner, member] { return ((*owner).*member).get(); },
                      [owner, member](T value) { (*owner).*member = std::move(value); });
}

/// While `hasError` is true, the general error full screen; "generic_back" sets it false, the
/// hotline button is offered when asked. Closing it sets `hasError` false and then dismisses this
/// level, or resets the root when this level is not presented.
AnyView generalErrorCover(const AnyView& screen, Binding<bool> hasError,
                          const std::shared_ptr<NavigationModel>& navigation, bool offersHotline);

/// The dynamic toolbar, the inline title, keyboard dismissal on drag, no list background and
/// the default background under every edge.
AnyView listScreenFrame(const AnyView& content, const std::string& title);

} // namespace payment_lists
} // namespace hvk
