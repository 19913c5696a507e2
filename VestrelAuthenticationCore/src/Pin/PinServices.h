#pragma once
// The services the PIN screens take from the dependency container. The main-queue scheduler is
// registered under the name "mainQueue" where time matters (tests put virtual time there);
// without it, and without a registered user-defaults client, the app's own are used; without a
// local-authentication client, one over the registered device (or a device without biometry).
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "dispatch/Scheduler.h"

namespace hvk::pin {

inline constexpr const char* mainQueueName = "mainQueue";

SchedulerPtr resolveMainQueue();
LAContextClient resolveLAContextClient();
UserDefaultsClient resolveUserDefaultsClient();
/// The name of the device's biometry ("generic_touch_id", "generic_face_id" or empty).
std::string biometryName(const LAContextClient& client);

} // namespace hvk::pin
