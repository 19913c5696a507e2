/*
 * Watches the app core's auth state and calls one handler for a finished login and another for a
 * failed one.
 */
#include "SessionStart.h"

#include "VestrelCore/Extensions/PublisherHelpers.h"

namespace hvk::activation_setup {

AnyCancellable observeSessionStart(const AppCoreClient& appCore, const SchedulerPtr& mainQueue,
                                   std::function<void()> onLoggedIn, std::function<void(const Error&)> onError) {
    // Windows of two let the first state pass without a reaction. For states A, B, C the pairs are
    // A-B and B-C, so the handlers see B and then C; a window holding just A is filtered out.
    return slidingWindow(appCore.authStatePublisher(), 2)
        .filter([](const std::vector<AuthState>& pair) { return pair.size() == 2; })
        .receiveOn(mainQueue)
        .sink([appCore, onLoggedIn = std::move(onLoggedIn),
               onError = std::move(onError)](const std::vector<AuthState>& pair) {
            const auto& state = pair.back();
            if (auto failed = state.as<AuthState::notAuthenticated>()) {
                // Being unauthenticated without an error, as after a plain logout, is not
                // reported.
                if (failed->error)
                    onError(*failed->error);
            } else if (auto loggedIn = state.as<AuthState::loggedIn>(); loggedIn && !loggedIn->removeAuth) {
                // A logged-in state whose removeAuth flag is already set is skipped, so the
                // removal is not requested again for it.
                appCore.removeAuth();
                onLoggedIn();
            }
        });
}

} // namespace hvk::activation_setup
