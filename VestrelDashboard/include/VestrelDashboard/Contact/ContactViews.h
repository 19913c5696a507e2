#pragma once
// The small contact views of the dashboard: the app-information block with the version
// (`AppInfoView`), the call button of "//contact" (`ContactView`), the contract-number line
// (`ContractNumberView`) and the contract-cancellation screen (`CancelContractView`).
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

class ProfileViewModel;

/// The app version and build in the secondary small text; empty when either is missing.
struct AppInfoView {
    AnyView body() const;
};

/// A button that dials the menu support line; the surrounding screen styles its label.
struct ContactView {
    AnyView body() const;
};

/// The contract identifier while logged in; nothing, and no height, otherwise.
struct ContractNumberView {
    std::shared_ptr<ProfileViewModel> profileViewModel;

    explicit ContractNumberView(std::shared_ptr<ProfileViewModel> profileViewModel);
    AnyView body(ViewContext& cx) const;
};

/// How to close the contract: call the support line, or cancel through the environment.
struct CancelContractView {
    /// The presenter's flag; kept, the screen closes through the environment's dismiss.
    Binding<bool> isPresented;

    explicit CancelContractView(Binding<bool> isPresented = Binding<bool>::constant(false));
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
