#pragma once
// Activation with the short code that the bank sent: an information screen, then the entry of the
// 16 characters. The code goes to the one-app client in four groups of four; once it is accepted a
// check mark shows and, a second later, the SMS confirmation step is pushed. An unknown code brings
// the field back with an alert; other failures show the one-app error screen.
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class ActivationCodeViewModel final : public ObservableObject,
                                      public std::enable_shared_from_this<ActivationCodeViewModel> {
public:
    enum class ActivationCodeViewState : unsigned char { codeEntry, loading, codeVerified };

    /// With the container's "mainQueue" scheduler and `OneAppAuthenticationProtocol`.
    static std::shared_ptr<ActivationCodeViewModel> make();
    static std::shared_ptr<ActivationCodeViewModel> make(SchedulerPtr mainQueue,
                                                         std::shared_ptr<OneAppAuthenticationProtocol> authClient);

    /// Use `make`: the push subscription holds the view model weakly.
    ActivationCodeViewModel(SchedulerPtr mainQueue, std::shared_ptr<OneAppAuthenticationProtocol> authClient);

    const SchedulerPtr mainQueue;
    const std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    Published<ActivationCodeViewState> viewState{this, ActivationCodeViewState::codeEntry};
    /// Pushes the SMS confirmation step.
    Published<bool> nextView{this, false};
    Published<bool> codeIncorrectAlert{this, false};
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    /// Offered by the error screen; only ever replaced.
    std::function<void()> retryAction;
    AnyCancellable codeVerifiedSubscription;
    CancellableSet cancellables;

    /// The code field's commit: submits `code` and answers the field through `completion`.
    void submitCode(const std::string& code, std::function<void(bool)> completion);
    /// A 16-character code as four groups of four joined by single spaces; any other unchanged.
    static std::string groupActivationCode(const std::string& code);

private:
    void observeCodeVerified();
};

/// The information screen; each time it comes on screen the activation data of a started and
/// left activation is discarded.
struct ActivationCodeView {
    AnyView body(ViewContext& cx) const;
};

struct ActivationCodeEntryView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
