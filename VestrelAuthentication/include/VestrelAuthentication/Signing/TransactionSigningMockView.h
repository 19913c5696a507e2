#pragma once
// The mock signing screen of the test back-end: a confirmation with one button, the error page
// when the signing fails, and nothing once it is validated. It reports only through the bindings
// of the requesting screen. For testing only.
#include "VestrelAuthentication/Signing/TransactionSigningMockViewModel.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk::testlogin {

struct TransactionSigningMockView {
    /// None: a view model over the container's signing calls.
    std::function<std::shared_ptr<TransactionSigningMockViewModel>()> makeViewModel;
    /// Set to true once the signature is accepted.
    Binding<bool> signingValidated;
    /// Set to false when the signing ends: accepted, or left from the error page.
    Binding<bool> transactionSigningStarted;
    TransactionSigningUseCase useCase = TransactionSigningUseCase::standard;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::testlogin
