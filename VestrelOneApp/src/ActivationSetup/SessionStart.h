#pragma once
// The end of an activation: once the e-banking session is there (logged in, the flow still on
// screen) the flow is removed; a session that ends with an error reports it.
#include "VestrelCore/App/AppCoreClient.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"

#include <functional>

namespace hvk::activation_setup {

/// Reacts to changes only, not to the state found at subscription; `onLoggedIn` runs after the
/// flow was removed, `onError` for a failure that carries an error. Both on `mainQueue`.
AnyCancellable observeSessionStart(const AppCoreClient& appCore, const SchedulerPtr& mainQueue,
                                   std::function<void()> onLoggedIn, std::function<void(const Error&)> onError);

} // namespace hvk::activation_setup
