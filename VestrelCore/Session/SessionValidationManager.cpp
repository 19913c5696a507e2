/*
 * Runs the back-end session calls and writes their outcome into the app core. Replies to
 * `authenticate` and `keepAlive` pass through the scheduler before they touch that state; the
 * logout result goes straight to the caller's callback. The subscriptions are stored in
 * `cancellables`, which lets `invalidate` cut off earlier calls before it logs out.
 */
#include "VestrelCore/Session/SessionValidationManager.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/MutedLogger.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <string>

namespace hvk {

// Both pointers may be null: the scheduler then defaults to the main queue, and the API is looked
// up on first use.
SessionValidationManager::SessionValidationManager(AppCore& appCore,
                                                   std::shared_ptr<VeslSessionValidationProtocol> api,
                                                   SchedulerPtr scheduler)
    : appCore_(appCore)
    , api_(std::move(api))
    , scheduler_(scheduler ? std::move(scheduler) : MainQueue::scheduler()) {}

// Resolved once and then kept, so the service must be registered before the first call, not before
// construction.
const std::shared_ptr<VeslSessionValidationProtocol>& SessionValidationManager::api() {
    if (!api_)
        api_ = Container::shared().resolve<VeslSessionValidationProtocol>();
    return api_;
}

void SessionValidationManager::authenticate(bool silent) {
    AppCore* core = &appCore_;
    api()
        ->authenticate()
        .receiveOn(scheduler_)
        .sink(
            [core, silent](const Completion<Error>& completion) {
                if (completion.isFailure()) {
                    core->authenticationState = AuthState::notAuthenticated{completion.error()};
                    return;
                }
                // A silent success leaves the authentication state alone, but a silent failure has
                // already set it to `notAuthenticated` above.
                if (silent)
                    return;
                // With the flag false the user does not yet count as fully logged in. The value
                // handler below runs before this completion, so the secret and token are in place
                // by now.
                core->authenticationState = AuthState::loggedIn{false};
                (void)core->response(urlFromStaticString("//in-app-rating/reward"));
            },
            [core](const std::optional<SessionValidationResponse>& response) {
                // A reply without content keeps the earlier secret.
                if (response)
                    core->secret = response->secret;
                core->csrfToken = CookieStore::cookieValue(CookieStore::csrfTokenCookie);
                ++VeslApi::searchPendingPaymentsCounter;
                // Fixed text only: the secret and the token never reach any output.
                debugDiagnostic([] { return std::string("Successfully logged in."); });
            })
        .store(cancellables);
}

void SessionValidationManager::keepAlive() {
    AppCore* core = &appCore_;
    api()
        ->keepAlive()
        .receiveOn(scheduler_)
        .sink(
            [this, core](const Completion<Error>& completion) {
                if (!completion.isFailure())
                    return;
                const Error& error = completion.error();
                // Set before the authentication state, so whoever reacts to that change already
                // finds the logout marked as forced.
                core->logoutState = LogoutState::forcedLogout{};
                core->authenticationState = AuthState::notAuthenticated{error};
                isSessionExpired = core->isSessionExpired(error);
            },
            [](const Void&) {})
        .store(cancellables);
}

void SessionValidationManager::invalidate(std::function<void(const std::optional<Error>&)> completion) {
    // Must come before the logout is stored, or it would cancel that call too.
    cancelAll();
    api()
        ->logout()
        .sink(
            [completion = std::move(completion)](const Completion<Error>& result) {
                // An empty `std::function` is allowed here; calling it would throw.
                if (!completion)
                    return;
                if (result.isFailure())
                    completion(result.error());
                else
                    completion(std::nullopt);
            },
            [](const Void&) {
                debugDiagnostic([] { return std::string("Successfully invalidated session."); });
            })
        .store(cancellables);
}

void SessionValidationManager::cancelAll() {
    for (auto& subscription : cancellables)
        subscription.cancel();
}

} // namespace hvk
