#pragma once
// The forgotten-SDK-PIN screen: biometric unlock when the SDK has it active, and always the
// reactivation, which clears the device's activations and logs the user out.
#include "VestrelCore/App/LAContextClient.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

class AuthenticationProtocol;
class FuturaeProtocol;

struct FuturaePinForgottenView {
    /// Resolves the local-authentication client, `AuthenticationProtocol` and `FuturaeProtocol`.
    FuturaePinForgottenView(Binding<bool> isBackButtonEnabled, std::function<void()> backButtonTapped,
                            std::function<void()> biometricsButtonTapped);

    LAContextClient laContextClient;
    std::shared_ptr<AuthenticationProtocol> authClient;
    std::shared_ptr<FuturaeProtocol> futuraeClient;
    Binding<bool> isBackButtonEnabled;
    std::function<void()> backButtonTapped;
    std::function<void()> biometricsButtonTapped;

    void reactivate() const;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
