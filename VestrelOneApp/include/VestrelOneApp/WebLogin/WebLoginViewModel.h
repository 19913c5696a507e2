#pragma once
// A login to the e-banking web site that waits for the user: its information rows, a countdown to
// the session's deadline, and the answer (approve or reject) that goes to the SDK once it is
// unlocked. Its state changes on the main queue.
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/SigningType.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class WebLoginViewModel final : public ObservableObject,
                                public std::enable_shared_from_this<WebLoginViewModel> {
public:
    enum class ViewState { sign, signValidated, signCancelled, timeout, generalError };

    struct Dependencies {
        std::shared_ptr<FuturaeProtocol> futuraeClient;
        std::shared_ptr<FuturaeUnlocking> helper;
        SchedulerPtr mainQueue;
        /// The wall clock the session's deadline is measured against.
        std::function<Date()> now;
    };

    /// With the container's `FuturaeProtocol`, `FuturaeUnlocking` and "mainQueue" scheduler (else
    /// the app's), and the wall clock. Builds the rows and starts the countdown.
    static std::shared_ptr<WebLoginViewModel> make(SigningType signingType, FuturaeSessionInfo sessionInfo);
    static std::shared_ptr<WebLoginViewModel> make(SigningType signingType, FuturaeSessionInfo sessionInfo,
                                                   Dependencies dependencies);

    /// Use `make`: the countdown and the answers hold the model weakly.
    WebLoginViewModel(SigningType signingType, FuturaeSessionInfo sessionInfo, Dependencies dependencies);

    std::shared_ptr<FuturaeProtocol> futuraeClient;
    std::shared_ptr<FuturaeUnlocking> helper;
    SchedulerPtr mainQueue;
    Published<ViewState> viewState{this, ViewState::sign};
    Published<bool> isLoading{this, false};
    /// Whole seconds left while the countdown runs.
    Published<std::optional<std::int64_t>> secondsBeforeTimeout{this, std::nullopt};
    SigningType signingType;
    std::vector<std::pair<std::string, std::string>> signingInfo;
    FuturaeSessionInfo sessionInfo;

    /// Unlocks the SDK, then approves the session. Ignored while an answer is in flight or once
    /// the screen shows an outcome, so that a session is never answered twice.
    void confirm();
    /// Unlocks the SDK, then rejects the session (not as fraud). Ignored as `confirm` is.
    void cancel();

    bool isCountingDown() const { return static_cast<bool>(timeoutSubscription_); }

private:
    void start();
    void startTimeoutTimer();
    /// Whole seconds to the deadline, truncated; none when the distance is not a usable number.
    std::optional<std::int64_t> secondsLeft() const;
    void answer(bool approve);

    std::function<Date()> now_;
    CancellableSet cancellables_;
    AnyCancellable timeoutSubscription_;
};

} // namespace hvk
