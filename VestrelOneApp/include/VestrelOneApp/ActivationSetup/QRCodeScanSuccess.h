#pragma once
// The confirmation after an activation QR code was read: "continue" unlocks the SDK, enrols the
// account with the code of the running activation, then logs in or hands over to the first login.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class QRCodeScanSuccessViewModel : public ObservableObject {
public:
    enum class NextView { firstLoginView, successfulActivation };

    /// Resolves `OneAppAuthenticationProtocol`, `OneAppAuthErrorProtocol`, `FuturaeUnlocking` and
    /// the "mainQueue" scheduler from the container.
    QRCodeScanSuccessViewModel();

    std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    std::shared_ptr<OneAppAuthErrorProtocol> errorClient;
    std::shared_ptr<FuturaeUnlocking> futuraeHelper;
    SchedulerPtr mainQueue;
    Published<bool> isLoading{this, false};
    Published<std::optional<NextView>> nextView{this, std::nullopt};
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    CancellableSet cancellables;

    void continueActivation();
    void enrollWithActivationCode(const std::string& code);
    void authenticateAfterEnrollment();

private:
    void failed(OneAppAuthError error);
};

struct QRCodeScanSuccessView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
