#pragma once
// The simulated strong-authentication service of the offline demo: one service for the whole app,
// kept in the data folder, with the environment that the app's SDK is launched in, and the fresh
// payment sessions that the offline "sign/initiate" hands out.
#include "foundation/URL.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class Container;
class StrongAuthSdk;
class StrongAuthService;
struct StrongAuthSession;

/// The SDK's folder inside the data folder.
inline constexpr const char* strongAuthSdkFolderName = "strongauth-sdk";

/// Sets the SDK key setting to a key made now when it is not set: the demo's service accepts any.
void ensureSdkKeySetting();

/// Sets the SDK key setting as `ensureSdkKeySetting` does, then registers, kept for the process: the `StrongAuthService` over `dataFolder`, the
/// `StrongAuthSdkEnvironment` with it, the device, the keychain, the SDK's folder and the wall clock,
/// and the `OfflineSigningSessions` that ask it for payment sessions of the app's SDK.
void registerStrongAuthServices(Container& container, const std::filesystem::path& dataFolder);

/// Where a demonstration back-end offers the change that waits for its signature: the session made
/// for it, for the app's enrolled user; none without such a change. Set when the back-end starts.
using PendingChangeSigning = std::function<std::optional<StrongAuthSession>(const std::string& userId)>;
void setPendingChangeSigning(PendingChangeSigning start);

/// The first account of `sdk` that `service` holds for that device.
std::optional<std::string> enrolledUserId(const StrongAuthService& service, const StrongAuthSdk& sdk);

/// A new payment session for `userId`, with the demonstration's payment rows, as the verification
/// uri whose query carries "session_token" and "user_id".
URL newPaymentSessionURI(StrongAuthService& service, const std::string& userId);
/// The verification uri of `session` as the app's "sign/initiate" answer gives it.
URL signingSessionURI(const StrongAuthSession& session, const std::string& userId);

} // namespace hvk
