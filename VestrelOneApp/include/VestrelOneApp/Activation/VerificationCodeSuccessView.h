#pragma once
// The confirmations after an accepted SMS code. On a first activation the app PIN set-up follows;
// when a further contract is added (or another made current) the SDK is unlocked with the
// existing PIN or biometrics, the account is enrolled with the running activation's code and the
// activation success screen follows.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct VerificationCodeSuccessView {
    AnyView body(ViewContext& cx) const;
};

class VerificationCodeWithoutPINSuccessViewModel final
    : public ObservableObject,
      public std::enable_shared_from_this<VerificationCodeWithoutPINSuccessViewModel> {
public:
    /// With the container's `OneAppAuthenticationProtocol`, `OneAppAuthErrorProtocol` and
    /// `FuturaeUnlocking`.
    static std::shared_ptr<VerificationCodeWithoutPINSuccessViewModel> make();
    VerificationCodeWithoutPINSuccessViewModel(std::shared_ptr<OneAppAuthenticationProtocol> authClient,
                                               std::shared_ptr<OneAppAuthErrorProtocol> errorClient,
                                               std::shared_ptr<FuturaeUnlocking> futuraeHelper);

    const std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    const std::shared_ptr<OneAppAuthErrorProtocol> errorClient;
    const std::shared_ptr<FuturaeUnlocking> futuraeHelper;
    Published<bool> isLoading{this, false};
    Published<bool> nextView{this, false};
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    CancellableSet cancellables;

    /// The primary button: unlock, then enrol with the activation code of the running attempt.
    void continueActivation();
    void enrollWithActivationCode(const std::string& code);
};

struct VerificationCodeWithoutPINSuccessView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
