// Launching the SDK, the process-wide client and its push delegate.
#include "VestrelOneApp/Futurae/FuturaeClient.h"

#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Networking/MutedLogger.h"
#include "VestrelOneApp/Models/FuturaeSDKCodes.h"
#include "VestrelOneApp/Push/NotificationListenerViewModel.h"
#include "di/Container.h"

#include <mutex>

namespace hvk {

SDKLockConfiguration FuturaeClient::lockConfiguration() {
    SDKLockConfiguration lock;
    lock.type = SDKLockType::sdkPinWithBiometricsOptional;
    lock.unlockDuration = 60.0;
    lock.invalidatedByBiometricsChange = true;
    return lock;
}

std::shared_ptr<StrongAuthSdk> FuturaeClient::launch() {
    auto& container = Container::shared();
    auto configuration = container.resolve<OneAppAuthConfigProtocol>();
    auto environment = container.resolve<StrongAuthSdkEnvironment>();
    return launch(*configuration, *environment);
}

std::shared_ptr<StrongAuthSdk> FuturaeClient::launch(const OneAppAuthConfigProtocol& configuration,
                                                     StrongAuthSdkEnvironment environment) {
    const MutedLogger logger;
    SDKConfiguration sdkConfiguration{configuration.futuraeSdkId(), configuration.futuraeSdkKey(),
                                      std::string(sdkBaseUrl), lockConfiguration()};
    std::shared_ptr<StrongAuthSdk> client;
    try {
        client = StrongAuthSdk::launch(std::move(sdkConfiguration), std::move(environment));
        logger.debug("strong-authentication SDK launched");
    } catch (const StrongAuthError& error) {
        logger.error(error.description());
    }
    if (!client)
        fatalError("The strong-authentication SDK failed its initialisation");
    return client;
}

namespace {

struct FuturaeMadeInstance {
    std::mutex mutex;
    std::weak_ptr<FuturaeClient> instance;
};

FuturaeMadeInstance& futuraeMadeInstance() {
    static FuturaeMadeInstance made;
    return made;
}

} // namespace

const std::shared_ptr<FuturaeClient>& FuturaeClient::shared() {
    static const std::shared_ptr<FuturaeClient> instance = [] {
        auto made = std::make_shared<FuturaeClient>(
            Container::shared().resolve<StrongAuthSdk>(), [] { return FuturaeClient::launch(); },
            std::make_shared<FuturaeNotificationDelegate>([]() -> std::shared_ptr<FuturaePushListening> {
                return Container::shared().optional<NotificationListenerViewModel>();
            }));
        std::lock_guard lock(futuraeMadeInstance().mutex);
        futuraeMadeInstance().instance = made;
        return made;
    }();
    return instance;
}

std::shared_ptr<FuturaeClient> FuturaeClient::sharedIfMade() {
    std::lock_guard lock(futuraeMadeInstance().mutex);
    return futuraeMadeInstance().instance.lock();
}

// The push delegate. Its diagnostics never carry the payload's dictionaries.

FuturaeClient::FuturaeNotificationDelegate::FuturaeNotificationDelegate(ListenerProvider listener)
    : provider_(std::move(listener)) {}

std::shared_ptr<FuturaePushListening> FuturaeClient::FuturaeNotificationDelegate::listener() {
    std::call_once(resolved_, [this] {
        if (provider_)
            listener_ = provider_();
    });
    return listener_.lock();
}

void FuturaeClient::FuturaeNotificationDelegate::approveAuthenticationReceived(const JSONValue& info) {
    MutedLogger().debug("authentication request received by push");
    if (auto target = listener())
        target->handleAuthenticationRequest(info);
}

void FuturaeClient::FuturaeNotificationDelegate::unenrollUserReceived(const JSONValue&) {
    MutedLogger().debug("unenrolment received by push");
    if (auto target = listener())
        target->notificationUnhandled();
}

void FuturaeClient::FuturaeNotificationDelegate::notificationError(const StrongAuthError& error) {
    auto target = listener();
    if (!target)
        return;
    if (error.rawCode() == rawValue(NotificationError::expired))
        target->notificationExpired();
    else
        target->notificationUnhandled();
}

} // namespace hvk
