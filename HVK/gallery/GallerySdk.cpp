/*
 * Puts together a simulated strong-authentication service and an SDK that talks to it, and enrols
 * a user on them. The constructor works from the bottom up: device, service, environment, SDK
 * client, then the unlock helper over the client. The service, the keychain and the SDK each keep
 * their files in a subfolder of the same temporary folder. Enrolment then needs both ends, as the
 * service issues the code that the client redeems.
 */
#include "GallerySdk.h"

#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelOneApp/Futurae/FuturaeClient.h"
#include "VestrelOneApp/Pin/FuturaePinEntryScreens.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "keychain/Keychain.h"
#include "localauth/SimulatedDevice.h"
#include "reactive/Reactive.h"
#include "strongauth/StrongAuthSdk.h"
#include "strongauth/StrongAuthService.h"

namespace hvk::gallery {

namespace {
constexpr const char* sdkId = "gallery-sdk";
constexpr const char* sdkKey = "gallery-sdk-key";
} // namespace

UserDefaultsClient galleryDefaults() {
    if (auto client = Container::shared().optional<UserDefaultsClient>())
        return *client;
    return UserDefaultsClient::live();
}

// The folder is the first member and so is destroyed last, after this object has let go of the
// service, client and helper that use it.
GallerySdk::GallerySdk(const std::string& folderName, int maxPinAttempts)
    : folder(folderName) {
    // A device registered in the container is shared, so its state carries over to this SDK; a
    // private one is made only if there is none.
    auto device = Container::shared().optional<SimulatedDevice>();
    if (!device)
        device = std::make_shared<SimulatedDevice>();
    auto clock = StrongAuthClock::system();
    service = std::make_shared<StrongAuthService>(clock, folder.path() / "service");
    // These must be the same id and key that the launch closure puts into its configuration.
    service->setSdkCredentials(sdkId, sdkKey);
    // Few PBKDF2 rounds: the pages are demonstrations, not stores of anybody's PIN.
    StrongAuthSdkEnvironment environment{service, device,
                                         std::make_shared<Keychain>(folder.path() / "keychain", device),
                                         folder.path() / "sdk", clock, MainQueue::scheduler(), 1000};
    environment.maxPinAttempts = maxPinAttempts;
    // The closure copies the environment, so settings such as maxPinAttempts have to be made
    // before this point. It runs once below for the first SDK and is also given to the client.
    auto launch = [environment] {
        return StrongAuthSdk::launch(
            SDKConfiguration{sdkId, sdkKey, "https://strongauth.gallery.invalid/", FuturaeClient::lockConfiguration()},
            environment);
    };
    client = std::make_shared<FuturaeClient>(
        launch(), launch, std::make_shared<FuturaeClient::FuturaeNotificationDelegate>([] { return nullptr; }));
    auto fetcher = std::make_shared<BiometricsFetcherClient>(
        [] { return Empty<BiometricAuthenticationFactor, BiometricsFetcherError>(false); },
        []() -> std::optional<BiometricsFetcherError> { return BiometricsFetcherError::error; });
    defaults.appPinTryCountReset();
    helper = FuturaeUnlockHelper::make(
        {client, defaults, fetcher, MainQueue::scheduler(), std::make_shared<FuturaePinEntryScreens>()});
}

AnyCancellable GallerySdk::enrol(const std::string& userId, const std::string& sdkPin, bool lock,
                                 std::function<void(std::optional<std::string>)> done) {
    auto enrolment = service->createEnrolment(userId, "Gallery user");
    // A weak pointer keeps the pending enrolment step from owning the client. If the client is
    // gone or no lock was asked for, the step simply reports success.
    std::weak_ptr<FuturaeClient> weak = client;
    return client->enrollQRCode(sdkPin, enrolment.activationCode)
        .flatMap([weak, lock](const Void&) -> AnyPublisher<Void, Error> {
            auto sdk = weak.lock();
            if (!sdk || !lock)
                return Just(Void{}).setFailureType<Error>().eraseToAnyPublisher();
            return sdk->lockSDK();
        })
        .receiveOn(MainQueue::scheduler())
        .sink(
            [done](const Completion<Error>& completion) {
                // A normal completion is ignored here, because success is reported by the value
                // handler below.
                if (completion.isFailure())
                    done(completion.error().description());
            },
            [done](const Void&) { done(std::nullopt); });
}

} // namespace hvk::gallery
