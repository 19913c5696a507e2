#pragma once
// The activation step of the app PIN on screen: a loading view while the back-end is asked, the
// keep-or-replace choice, or the set-up of a new PIN. The step shows no error of its own.
#include "VestrelAuthenticationCore/WelcomeBack/ActivationAppPinViewModel.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

struct ActivationAppPinView {
    std::shared_ptr<ActivationAppPinViewModel> viewModel;
    bool shouldHideNavigationBar = false;

    AnyView body(ViewContext& cx) const;
};

/// Keep the PIN of the earlier activation, or set a new one. Takes the view model from the
/// environment.
struct ExistingAppPinView {
    AnyView body(ViewContext& cx) const;
};

/// The new-PIN set-up with the step's PIN check. Takes the view model from the environment.
struct SetActivationAppPinView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
