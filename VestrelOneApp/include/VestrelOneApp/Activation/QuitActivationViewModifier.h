#pragma once
// The cancel button that every activation step carries. It asks in an action sheet whether to quit;
// quitting discards the activation data, forces the logout state, clears any add- or
// switch-contract flow and pushes the welcome screen with the not-activated screen, without a way
// back. The two view states belong to the screen that applies the modifier.
#include "ui/View.h"

namespace hvk {

struct QuitActivationViewModifier {
    Binding<bool> showActionSheet;
    Binding<bool> quitActivation;
    /// Whether the cancel button is offered.
    bool isVisible = true;

    AnyView body(const AnyView& content) const;

    /// What "generic_quit" runs: the container's one-app client clears the activation data, then
    /// the resets follow and `quitActivation` becomes true.
    static void quit(const Binding<bool>& quitActivation);
};

} // namespace hvk
