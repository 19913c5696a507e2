#pragma once
// The two screens of a new app PIN: entering it (`setup`) and repeating it (`confirm`), with the
// set-up's error alert and loading overlay. The view model is made once for the view's identity.
#include "VestrelAuthenticationCore/Pin/AppPinViewModel.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct AppPinLoginEntryView {
    std::shared_ptr<AppPinViewModel> viewModel;
    AppPinViewModel::Step pinEntryStep = AppPinViewModel::Step::setup;
    AnyView body(ViewContext& cx) const;
};

struct AppPinView {
    AppPinView(Binding<std::optional<std::string>> pinToUse, std::shared_ptr<const PinHandler> pinHandler);

    Binding<std::optional<std::string>> pinToUse;
    std::shared_ptr<const PinHandler> pinHandler;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
