/*
 * Registers the demo's strong-authentication service, the environment its SDK runs in and the
 * source of signing sessions, and builds the URIs that open those sessions. The service and the
 * environment share one data folder, and the environment resolves the registered service, so both
 * sides work on the same state. The session source looks up the service, the current SDK and the
 * enrolled user anew on every call. It offers the session of a pending change first and a new demo
 * payment otherwise. setPendingChangeSigning supplies that first choice through a slot guarded by
 * a mutex, and may be called before or after registration.
 */
#include "StrongAuthServices.h"

#include "StrongAuthDemo.h"

#include "VestrelCore/Networking/OfflineSigningSessions.h"
#include "VestrelOneApp/Futurae/FuturaeClient.h"
#include "VestrelOneApp/Models/OneAppAuthConfig.h"
#include "di/Container.h"
#include "keychain/Keychain.h"
#include "localauth/SimulatedDevice.h"
#include "security/Bytes.h"
#include "security/Random.h"
#include "strongauth/StrongAuthError.h"
#include "strongauth/StrongAuthSdk.h"
#include "strongauth/StrongAuthService.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace hvk {

// A setting that is already present is kept; the final 0 passed to setenv also forbids
// overwriting. Otherwise 32 random bytes become a key of 64 hex digits, which lasts as long as the
// process environment does.
void ensureSdkKeySetting() {
    if (OneAppAuthConfig::environmentSetting(OneAppAuthConfig::sdkKeySetting))
        return;
    // The device's own simulated service takes any key: without one set, a key made for this start.
    const std::string name(OneAppAuthConfig::sdkKeySetting);
    ::setenv(name.c_str(), hexEncodedString(secureRandomBytes(32)).c_str(), 0);
}

namespace {

struct PendingChangeSigningSlot {
    std::mutex mutex;
    PendingChangeSigning start;
};

PendingChangeSigningSlot& pendingChangeSigningSlot() {
    // Built on first use, so code that runs during static initialisation can reach it too; the
    // language makes that first construction thread-safe.
    static PendingChangeSigningSlot slot;
    return slot;
}

// Returns a copy so that the caller runs the function after the lock is released. Run under the
// lock, a function that called setPendingChangeSigning would block on the mutex its own thread
// holds.
PendingChangeSigning pendingChangeSigning() {
    auto& slot = pendingChangeSigningSlot();
    std::lock_guard lock(slot.mutex);
    return slot.start;
}

} // namespace

void setPendingChangeSigning(PendingChangeSigning start) {
    auto& slot = pendingChangeSigningSlot();
    std::lock_guard lock(slot.mutex);
    slot.start = std::move(start);
}

void registerStrongAuthServices(Container& container, const std::filesystem::path& dataFolder) {
    ensureSdkKeySetting();
    container
        .register_<StrongAuthService>([dataFolder] {
            try {
                return std::make_shared<StrongAuthService>(StrongAuthClock::system(), dataFolder);
            } catch (const StrongAuthError& error) {
                // Named, so that whoever runs the demo knows which file to move away.
                throw std::runtime_error("the strong-authentication service's state in " +
                                         (dataFolder / std::string(StrongAuthService::stateFileName)).string() +
                                         " cannot be used: " + error.description());
            }
        })
        .scope(Scope::application);
    container
        .register_<StrongAuthSdkEnvironment>([dataFolder](Container& c) {
            auto environment = std::make_shared<StrongAuthSdkEnvironment>();
            environment->service = c.resolve<StrongAuthService>();
            environment->device = c.resolve<SimulatedDevice>();
            environment->keychain = c.resolve<Keychain>();
            environment->dataFolder = dataFolder / strongAuthSdkFolderName;
            environment->clock = StrongAuthClock::system();
            // The demo service's policy: the third wrong SDK PIN locks the SDK for good.
            environment->maxPinAttempts = 3;
            return environment;
        })
        .scope(Scope::application);
    container
        .register_<OfflineSigningSessions>([](Container& c) {
            // The weak pointer keeps the session source from extending the service's life. The
            // container is captured by reference, so it must outlive the source.
            std::weak_ptr<StrongAuthService> weak = c.resolve<StrongAuthService>();
            return std::make_shared<OfflineSigningSessions>(OfflineSigningSessions{[weak, &c]() -> std::optional<URL> {
                auto service = weak.lock();
                // None before the module registers the SDK. Then the one the app's client uses now:
                // every reset (an activation begins with one) launches a new SDK there, and the
                // container's first one no longer holds the enrolled account.
                auto sdk = c.optional<StrongAuthSdk>();
                if (!service || !sdk)
                    return std::nullopt;
                if (auto client = FuturaeClient::sharedIfMade())
                    if (auto current = client->client())
                        sdk = std::move(current);
                auto user = enrolledUserId(*service, *sdk);
                if (!user)
                    return std::nullopt;
                // A change the demo back-end asked to sign is what the session shows and waits on.
                if (auto start = pendingChangeSigning())
                    if (auto session = start(*user))
                        return signingSessionURI(*session, *user);
                // Reached when no function is set or it has no session to offer. Each call that
                // gets here creates another session in the service.
                return newPaymentSessionURI(*service, *user);
            }});
        })
        .scope(Scope::application);
}

std::optional<std::string> enrolledUserId(const StrongAuthService& service, const StrongAuthSdk& sdk) {
    const auto held = service.accounts();
    const auto device = sdk.deviceId();
    for (const auto& account : sdk.accounts()) {
        // Without this check, an account with no user id would equal a service account that also
        // has none, since two empty optionals compare equal.
        if (!account.userId)
            continue;
        // User and device must both match: if the service holds the user only under another device
        // id, the account is passed over and the next one is tried.
        const bool known = std::any_of(held.begin(), held.end(), [&](const SDKAccount& candidate) {
            return candidate.userId == account.userId && candidate.deviceId == device;
        });
        if (known)
            return account.userId;
    }
    return std::nullopt;
}

URL newPaymentSessionURI(StrongAuthService& service, const std::string& userId) {
    return signingSessionURI(service.createSession(StrongAuthSessionKind::payment, userId, demoPaymentRows()),
                             userId);
}

URL signingSessionURI(const StrongAuthSession& session, const std::string& userId) {
    URLComponents components;
    components.scheme = "https";
    // The .invalid top-level domain is reserved and never resolves, so the URI serves to carry the
    // token and the user id, not to reach a server.
    components.setHost("strongauth.offline.invalid");
    components.setPath("/authentication");
    components.setQueryItems(std::vector<URLQueryItem>{{"session_token", session.sessionToken}, {"user_id", userId}});
    // url() gives nothing when the parts do not form a URL; throwing keeps callers from receiving
    // an unusable one.
    if (auto url = components.url())
        return *url;
    throw std::runtime_error("the verification uri of a session could not be made");
}

} // namespace hvk
