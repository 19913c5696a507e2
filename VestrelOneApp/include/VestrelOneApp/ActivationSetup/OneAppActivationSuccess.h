#pragma once
// The last screen of a one-app activation: "Get started" logs in with the new device and opens
// the e-banking session; once the session is there the authentication flow is dismissed.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace hvk {

class AppCore;

class OneAppActivationSuccessViewModel : public ObservableObject,
                                         public std::enable_shared_from_this<OneAppActivationSuccessViewModel> {
public:
    /// Resolves the "mainQueue" scheduler, `AppCoreClient`, `OneAppAuthenticationProtocol`,
    /// `OneAppAuthErrorProtocol` and `UserDefaultsClient`; use `make`, the observer holds it weakly.
    OneAppActivationSuccessViewModel();
    static std::shared_ptr<OneAppActivationSuccessViewModel> make();

    SchedulerPtr mainQueue;
    AppCoreClient appCore;
    std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    std::shared_ptr<OneAppAuthErrorProtocol> errorClient;
    UserDefaultsClient userDefaultsClient;
    Published<bool> isLoading{this, false};
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    Published<std::optional<MultiContractState>> multiContractState{this, std::nullopt};
    AnyCancellable authStateSubscription;
    CancellableSet cancellable;
    /// Where the session is opened; the shared one.
    std::function<AppCore&()> sharedAppCore;

    void getStarted();

private:
    void observeAuthState();
};

struct OneAppActivationSuccessView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
