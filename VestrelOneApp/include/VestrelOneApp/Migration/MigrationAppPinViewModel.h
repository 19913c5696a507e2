#pragma once
// The earlier app's PIN during a migration: every complete PIN starts one account recovery at the
// one-app client. A wrong PIN returns to the entry with the attempts-left alert; a resumable
// failure offers a retry with the same PIN; every other failure covers the screen with its page.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

enum class MigrationAppPinViewState { appPinEntry, loading, success };
enum class MigrationAppPinNextView { success, pinForgotten };

class MigrationAppPinViewModel final : public ObservableObject,
                                       public std::enable_shared_from_this<MigrationAppPinViewModel> {
public:
    struct Dependencies {
        SchedulerPtr mainQueue;
        std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    };

    /// With the container's main-queue scheduler and `OneAppAuthenticationProtocol`.
    static std::shared_ptr<MigrationAppPinViewModel> make();
    static std::shared_ptr<MigrationAppPinViewModel> make(Dependencies dependencies);

    /// Use `make`: the subscriptions hold the view model weakly.
    explicit MigrationAppPinViewModel(Dependencies dependencies);

    SchedulerPtr mainQueue;
    std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    Published<std::optional<std::string>> pin{this, std::nullopt};
    Published<MigrationAppPinViewState> viewState{this, MigrationAppPinViewState::appPinEntry};
    Published<std::optional<MigrationAppPinNextView>> nextView{this, std::nullopt};
    Published<std::optional<AppPinEntryRetryError>> appPinError{this, std::nullopt};
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    std::function<void()> retryAction;

private:
    void subscribe();
    void recover(const std::string& enteredPin);
    void handle(const OneAppAuthError& failure, const std::string& enteredPin);

    CancellableSet cancellables_;
};

} // namespace hvk
