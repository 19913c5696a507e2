#pragma once
// The live SDK wrapper: owns the process's SDK client, launches it with the one-app configuration
// and lock policy, turns its completions into hot one-shot publishers and maps its error codes.
// Create it through a shared pointer: the account sync's relaunch runs after the call returns.
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "VestrelOneApp/Models/OneAppAuthConfig.h"
#include "dispatch/Scheduler.h"
#include "strongauth/StrongAuthSdk.h"

#include <memory>
#include <mutex>
#include <string_view>

namespace hvk {

/// Where the SDK's push callbacks go: `NotificationListenerViewModel`. Called on the SDK's queue.
class FuturaePushListening {
public:
    virtual ~FuturaePushListening() = default;
    /// An authentication request received by push: a dictionary with "session_id" and "user_id".
    virtual void handleAuthenticationRequest(const JSONValue& request) = 0;
    /// The SDK reported the push message as expired: the listener shows `NotificationType` `expired`.
    virtual void notificationExpired() = 0;
    /// The SDK found nothing to show in the push message (unreadable, another account, unknown
    /// session, or an unenrolment): a screen waiting for it closes.
    virtual void notificationUnhandled() {}
};

class FuturaeClient : public FuturaeProtocol, public std::enable_shared_from_this<FuturaeClient> {
public:
    class FuturaeNotificationDelegate final : public SDKNotificationDelegate {
    public:
        using ListenerProvider = std::function<std::shared_ptr<FuturaePushListening>()>;
        /// `listener` is asked once, at the first callback; none: the callbacks go nowhere.
        explicit FuturaeNotificationDelegate(ListenerProvider listener);

        void approveAuthenticationReceived(const JSONValue& info) override;
        void unenrollUserReceived(const JSONValue& info) override;
        void notificationError(const StrongAuthError& error) override;

    private:
        std::shared_ptr<FuturaePushListening> listener();

        std::once_flag resolved_;
        ListenerProvider provider_;
        // Weak: the listener holds the wrapper, which holds this delegate. The container keeps
        // the listener for the process.
        std::weak_ptr<FuturaePushListening> listener_;
    };

    using Launcher = std::function<std::shared_ptr<StrongAuthSdk>()>;

    /// The SDK service's address: a fixed setting of this module (the simulated SDK sends nothing).
    static constexpr std::string_view sdkBaseUrl = "https://strongauth.vestrel.invalid:443";

    /// SDK PIN with biometrics as an optional second way in, 60 s per unlock, biometric unlock
    /// bound to the enrolled biometrics.
    static SDKLockConfiguration lockConfiguration();

    /// Launches the SDK with the `OneAppAuthConfigProtocol` and the `StrongAuthSdkEnvironment` of the
    /// container. A launch that gives no client stops the process.
    static std::shared_ptr<StrongAuthSdk> launch();
    static std::shared_ptr<StrongAuthSdk> launch(const OneAppAuthConfigProtocol& configuration,
                                                 StrongAuthSdkEnvironment environment);

    /// The process-wide instance, made on first use: its client is the container's `StrongAuthSdk`
    /// (whose registration launches it), its relaunch is `launch()`, its push listener the
    /// container's `NotificationListenerViewModel`.
    static const std::shared_ptr<FuturaeClient>& shared();
    /// The process-wide instance when it has been made; never makes it.
    static std::shared_ptr<FuturaeClient> sharedIfMade();

    /// `mainQueue` is where the migration check writes the attempt state; none: the app's main queue.
    FuturaeClient(std::shared_ptr<StrongAuthSdk> client, Launcher launcher,
                  std::shared_ptr<FuturaeNotificationDelegate> notificationDelegate,
                  SchedulerPtr mainQueue = nullptr,
                  OneAppAuthAttemptManager* attemptManager = &OneAppAuthAttemptManager::shared());

    /// The SDK client; replaced by every reset and relaunch.
    virtual std::shared_ptr<StrongAuthSdk> client() const;
    virtual void setClient(std::shared_ptr<StrongAuthSdk> client);
    const std::shared_ptr<FuturaeNotificationDelegate>& notificationDelegate() const {
        return notificationDelegate_;
    }

    void resetAndRelaunchSDK() override;
    bool isLocked() override;
    std::vector<SDKAccount> getAccounts() override;
    AnyPublisher<std::vector<SDKAccount>, Error> syncAccounts() override;
    bool haveBiometricsChanged() override;
    AnyPublisher<Void, Error> enrollQRCode(std::string sdkPin, std::string code) override;
    AnyPublisher<Void, Error> enrollActivationCode(std::string sdkPin, std::string shortCode) override;
    AnyPublisher<Void, Error> enroll(std::string code) override;
    AnyPublisher<Void, Error> enrollWithShortCode(std::string shortCode) override;
    AnyPublisher<Void, Error> activateBiometrics() override;
    AnyPublisher<Void, Error> deactivateBiometrics() override;
    FuturaeUnlockType checkActiveUnlockMethods() override;
    AnyPublisher<Void, Error> unlockSDK(std::string sdkPin) override;
    AnyPublisher<Void, Error> unlockSDKwithBiometrics() override;
    AnyPublisher<Void, Error> lockSDK() override;
    AnyPublisher<FuturaeSessionInfo, Error> getSessionInfoSessionToken(std::string userId,
                                                                       std::string sessionToken) override;
    AnyPublisher<FuturaeSessionInfo, Error> getSessionInfoSessionId(std::string userId,
                                                                    std::string sessionId) override;
    AnyPublisher<std::string, Error> approveAuthentication(FuturaeSessionInfo session) override;
    AnyPublisher<Void, Error> rejectAuthentication(FuturaeSessionInfo session, bool fraud) override;
    void registerDeviceToken(Data token) final;
    void handleNotifications(JSONValue payload) final;
    AnyPublisher<std::string, Error> computeVerificationCodeBio(std::string qrCode) override;
    AnyPublisher<std::string, Error> computeVerificationCodePin(std::string qrCode,
                                                                std::string sdkPin) override;
    FuturaeExtraInfo extraInfo(std::string qrCode) override;
    SDKQRCodeType qrCodeType(std::string qrCode) override;
    AnyPublisher<bool, Never> isAccountMigrationAvailable() override;
    AnyPublisher<std::vector<FuturaeAccount>, Error> executeAccountMigration(std::string sdkPin) override;
    void deleteAccount(std::string userId, DeleteCompletion completion) final;

private:
    // The SDK answers on its own queue while the app reads the client on the main queue.
    mutable std::mutex clientMutex_;
    std::shared_ptr<StrongAuthSdk> client_;
    Launcher launcher_;
    std::shared_ptr<FuturaeNotificationDelegate> notificationDelegate_;
    SchedulerPtr mainQueue_;
    OneAppAuthAttemptManager* attemptManager_;
};

} // namespace hvk
