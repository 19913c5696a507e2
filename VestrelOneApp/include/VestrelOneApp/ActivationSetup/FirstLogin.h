#pragma once
// The first login with the freshly enrolled device: unlock the SDK, log in, and ask the client
// which further step the back-end needs. A check mark shows for one second, then a spinner.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class AppCore;

class FirstLoginViewModel : public ObservableObject, public std::enable_shared_from_this<FirstLoginViewModel> {
public:
    enum class ViewState { success, loading };

    /// Resolves `OneAppAuthenticationProtocol`, the "mainQueue" scheduler, `OneAppAuthErrorProtocol`
    /// and `FuturaeUnlocking`; use `make`, which also starts the login.
    FirstLoginViewModel();
    static std::shared_ptr<FirstLoginViewModel> make();

    std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    SchedulerPtr mainQueue;
    std::shared_ptr<OneAppAuthErrorProtocol> errorClient;
    std::shared_ptr<FuturaeUnlocking> unlockHelper;
    Published<ViewState> viewState{this, ViewState::success};
    Published<std::optional<AdditionalAuthenticationStep>> nextView{this, std::nullopt};
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    Published<std::optional<std::string>> phoneNumberMasked{this, std::nullopt};
    CancellableSet cancellables;
    std::function<void()> retryAction;
    /// Where the session is opened when no further step is needed; the shared one.
    std::function<AppCore&()> sharedAppCore;

    void scheduleLoadingState();
    void startFirstLogin();

private:
    void stepAnswered(const AdditionalAuthenticationStepModel& step);
    void startSession();
    AnyCancellable sessionSubscription;
};

struct FirstLoginView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
