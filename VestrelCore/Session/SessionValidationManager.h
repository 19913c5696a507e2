#pragma once
// Runs "authenticate", "keep-alive" and "logout" and writes their outcome into the AppCore that
// owns the manager.
#include "VestrelCore/Session/VeslApiSessionProtocol.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>

namespace hvk {

class AppCore;

class SessionValidationManager : public ObservableObject {
public:
    /// `api` none: resolved from the shared dependency container at the first call (so that
    /// making AppCore resolves nothing). `scheduler` none: the main queue.
    explicit SessionValidationManager(AppCore& appCore,
                                      std::shared_ptr<VeslSessionValidationProtocol> api = nullptr,
                                      SchedulerPtr scheduler = nullptr);

    /// True after a failed keep-alive whose error means an expired session.
    Published<bool> isSessionExpired{this, false};
    CancellableSet cancellables;

    /// Starts "authenticate"; success records secret, CSRF token and counter, and unless
    /// `silent` moves the state to `loggedIn(removeAuth: false)`.
    virtual void authenticate(bool silent);
    /// Starts "keep-alive"; a failure ends the session as a forced logout.
    virtual void keepAlive();
    /// Cancels every running call, starts "logout" and reports its outcome.
    virtual void invalidate(std::function<void(const std::optional<Error>&)> completion);
    /// Cancels every subscription; the handles stay in the set.
    virtual void cancelAll();

    const std::shared_ptr<VeslSessionValidationProtocol>& api();

private:
    AppCore& appCore_;
    std::shared_ptr<VeslSessionValidationProtocol> api_;
    SchedulerPtr scheduler_;
};

} // namespace hvk
