// The SDK's operations as hot one-shot publishers.
#include "VestrelOneApp/Futurae/FuturaeClient.h"

#include "Futurae/FuturaeErrorMapping.h"
#include "OneAppServices.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/MutedLogger.h"
#include "reactive/Future.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <algorithm>
#include <set>

namespace hvk {

namespace {

using Nothing = StrongAuthNothing;

/// A future whose work is `start`, called at once with the completion that settles it.
template <class Out, class T, class Start, class Settle>
AnyPublisher<Out, Error> sdkFuture(Start start, Settle settle) {
    return Future<Out, Error>([&](Promise<Out, Error> promise) {
        start([promise, settle = std::move(settle)](StrongAuthResult<T> result) { settle(promise, result); });
    });
}

/// Success as nothing, a failure through `mapError`.
template <class MapError>
AnyPublisher<Void, Error> doneFuture(const std::function<void(StrongAuthDone)>& start, MapError mapError) {
    return sdkFuture<Void, Nothing>(
        start, [mapError](const Promise<Void, Error>& promise, const StrongAuthResult<Nothing>& result) {
            if (result.ok())
                promise.succeed();
            else
                promise.fail(mapError(result.error()));
        });
}

Error sdkErrorUnchanged(const StrongAuthError& error) {
    return error;
}

/// The SDK's session dictionary written out and read back as a session.
std::optional<FuturaeSessionInfo> sessionInfoOf(const JSONValue& answer) {
    if (!answer.objectValue())
        return std::nullopt;
    try {
        return JSONDecoder().decode<FuturaeSessionInfo>(JSONEncoder().encode(answer));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

AnyPublisher<FuturaeSessionInfo, Error>
sessionFuture(const std::function<void(StrongAuthCompletion<JSONValue>)>& start) {
    return sdkFuture<FuturaeSessionInfo, JSONValue>(
        start,
        [](const Promise<FuturaeSessionInfo, Error>& promise, const StrongAuthResult<JSONValue>& result) {
            if (!result.ok())
                return promise.fail(result.error());
            auto session = sessionInfoOf(result.value());
            if (!session)
                return promise.fail(OneAppAuthError(OneAppAuthError::technical{}));
            MutedLogger().debug("session info received"); // never the dictionary itself
            promise.succeed(std::move(*session));
        });
}

/// The session's rows as the SDK takes them; rows that are not a key and a value are left out.
StrongAuthExtraInfo extraInfoOf(const FuturaeSessionInfo& session) {
    StrongAuthExtraInfo rows;
    if (!session.extraInfo)
        return rows;
    for (const auto& row : *session.extraInfo) {
        auto key = row.find("key");
        auto value = row.find("value");
        if (key != row.end() && value != row.end())
            rows.emplace_back(key->second, value->second);
    }
    return rows;
}

std::string biometricPromptReason() {
    return L10n::authentication_forgot_app_pin_login_generic_button_text();
}

} // namespace

FuturaeClient::FuturaeClient(std::shared_ptr<StrongAuthSdk> client, Launcher launcher,
                             std::shared_ptr<FuturaeNotificationDelegate> notificationDelegate,
                             SchedulerPtr mainQueue, OneAppAuthAttemptManager* attemptManager)
    : client_(std::move(client))
    , launcher_(std::move(launcher))
    , notificationDelegate_(std::move(notificationDelegate))
    , mainQueue_(mainQueue ? std::move(mainQueue) : oneapp::resolveMainQueue())
    , attemptManager_(attemptManager) {}

std::shared_ptr<StrongAuthSdk> FuturaeClient::client() const {
    std::lock_guard lock(clientMutex_);
    return client_;
}

void FuturaeClient::setClient(std::shared_ptr<StrongAuthSdk> client) {
    std::lock_guard lock(clientMutex_);
    client_ = std::move(client);
}

void FuturaeClient::resetAndRelaunchSDK() {
    client()->reset();
    setClient(launcher_());
}

bool FuturaeClient::isLocked() {
    return client()->isLocked();
}

std::vector<SDKAccount> FuturaeClient::getAccounts() {
    return client()->accounts();
}

AnyPublisher<std::vector<SDKAccount>, Error> FuturaeClient::syncAccounts() {
    using Accounts = std::vector<SDKAccount>;
    return Future<Accounts, Error>([&](Promise<Accounts, Error> promise) {
        const auto sdk = client();
        Accounts before = sdk->accounts();
        if (before.empty()) {
            resetAndRelaunchSDK();
            return promise.succeed({});
        }
        std::weak_ptr<FuturaeClient> weak = weak_from_this();
        sdk->accountsStatus([weak, sdk, promise, before = std::move(before)](
                                const StrongAuthResult<std::vector<SDKAccountStatusEntry>>& status) {
            if (!status.ok())
                return promise.succeed({});
            std::set<std::string> held;
            for (const auto& account : sdk->accounts())
                if (account.userId)
                    held.insert(*account.userId);
            if (held.empty())
                if (auto self = weak.lock())
                    self->resetAndRelaunchSDK();
            Accounts gone;
            for (const auto& account : before)
                if (account.userId && !held.contains(*account.userId))
                    gone.push_back(account);
            promise.succeed(std::move(gone));
        });
    });
}

bool FuturaeClient::haveBiometricsChanged() {
    return client()->haveBiometricsChanged();
}

AnyPublisher<Void, Error> FuturaeClient::enrollQRCode(std::string sdkPin, std::string code) {
    auto sdk = client();
    return doneFuture([&](StrongAuthDone done) { sdk->enrollAndSetupPin(code, sdkPin, std::move(done)); },
                      futurae::enrollmentError);
}

AnyPublisher<Void, Error> FuturaeClient::enrollActivationCode(std::string sdkPin, std::string shortCode) {
    auto sdk = client();
    return doneFuture(
        [&](StrongAuthDone done) { sdk->enrollWithShortCodeAndSetupPin(shortCode, sdkPin, std::move(done)); },
        sdkErrorUnchanged);
}

AnyPublisher<Void, Error> FuturaeClient::enroll(std::string code) {
    auto sdk = client();
    return doneFuture([&](StrongAuthDone done) { sdk->enroll(code, std::move(done)); },
                      futurae::enrollmentError);
}

AnyPublisher<Void, Error> FuturaeClient::enrollWithShortCode(std::string shortCode) {
    auto sdk = client();
    return doneFuture([&](StrongAuthDone done) { sdk->enrollWithShortCode(shortCode, std::move(done)); },
                      sdkErrorUnchanged);
}

AnyPublisher<Void, Error> FuturaeClient::activateBiometrics() {
    auto sdk = client();
    return doneFuture([&](StrongAuthDone done) { sdk->activateBiometrics(std::move(done)); },
                      sdkErrorUnchanged);
}

AnyPublisher<Void, Error> FuturaeClient::deactivateBiometrics() {
    auto sdk = client();
    return doneFuture([&](StrongAuthDone done) { sdk->deactivateBiometrics(std::move(done)); },
                      sdkErrorUnchanged);
}

FuturaeUnlockType FuturaeClient::checkActiveUnlockMethods() {
    const auto methods = client()->activeUnlockMethods();
    if (methods.empty())
        return FuturaeUnlockType::none;
    if (std::find(methods.begin(), methods.end(), static_cast<int>(SDKUnlockMethod::biometrics)) !=
        methods.end())
        return FuturaeUnlockType::biometrics;
    return FuturaeUnlockType::appPin;
}

AnyPublisher<Void, Error> FuturaeClient::unlockSDK(std::string sdkPin) {
    auto sdk = client();
    return doneFuture([&](StrongAuthDone done) { sdk->unlock(sdkPin, std::move(done)); },
                      futurae::pinUnlockError);
}

AnyPublisher<Void, Error> FuturaeClient::unlockSDKwithBiometrics() {
    auto sdk = client();
    return doneFuture(
        [&](StrongAuthDone done) { sdk->unlockWithBiometrics(biometricPromptReason(), std::move(done)); },
        futurae::biometricUnlockError);
}

AnyPublisher<Void, Error> FuturaeClient::lockSDK() {
    auto sdk = client();
    return Future<Void, Error>([&](Promise<Void, Error> promise) {
        sdk->lock();
        promise.succeed();
    });
}

AnyPublisher<FuturaeSessionInfo, Error> FuturaeClient::getSessionInfoSessionToken(std::string userId,
                                                                                  std::string sessionToken) {
    auto sdk = client();
    return sessionFuture([&](StrongAuthCompletion<JSONValue> done) {
        sdk->sessionInfoByToken(userId, sessionToken, std::move(done));
    });
}

AnyPublisher<FuturaeSessionInfo, Error> FuturaeClient::getSessionInfoSessionId(std::string userId,
                                                                               std::string sessionId) {
    auto sdk = client();
    return sessionFuture([&](StrongAuthCompletion<JSONValue> done) {
        sdk->sessionInfoById(userId, sessionId, std::move(done));
    });
}

AnyPublisher<std::string, Error> FuturaeClient::approveAuthentication(FuturaeSessionInfo session) {
    auto sdk = client();
    return sdkFuture<std::string, Nothing>(
        [&](StrongAuthDone done) {
            sdk->approveAuthentication(session.userId, session.sessionId, extraInfoOf(session),
                                       std::move(done));
        },
        [sessionId = session.sessionId](const Promise<std::string, Error>& promise,
                                        const StrongAuthResult<Nothing>& result) {
            if (result.ok())
                promise.succeed(sessionId);
            else
                promise.fail(result.error());
        });
}

AnyPublisher<Void, Error> FuturaeClient::rejectAuthentication(FuturaeSessionInfo session, bool fraud) {
    auto sdk = client();
    return doneFuture(
        [&](StrongAuthDone done) {
            sdk->rejectAuthentication(session.userId, session.sessionId, fraud, extraInfoOf(session),
                                      std::move(done));
        },
        sdkErrorUnchanged);
}

void FuturaeClient::registerDeviceToken(Data token) {
    client()->registerPushToken(std::move(token), [](const StrongAuthResult<Nothing>& result) {
        if (!result.ok())
            MutedLogger().debug("push token not registered");
    });
}

void FuturaeClient::handleNotifications(JSONValue payload) {
    client()->handleNotification(payload, notificationDelegate_);
}

AnyPublisher<std::string, Error> FuturaeClient::computeVerificationCodeBio(std::string qrCode) {
    auto sdk = client();
    return sdkFuture<std::string, std::string>(
        [&](StrongAuthCompletion<std::string> done) {
            sdk->computeVerificationCodeWithBiometrics(qrCode, biometricPromptReason(), std::move(done));
        },
        [](const Promise<std::string, Error>& promise, const StrongAuthResult<std::string>& result) {
            if (!result.ok())
                return promise.fail(result.error());
            if (result.value().empty())
                return promise.fail(OneAppAuthError(OneAppAuthError::technical{}));
            promise.succeed(result.value());
        });
}

AnyPublisher<std::string, Error> FuturaeClient::computeVerificationCodePin(std::string qrCode,
                                                                           std::string sdkPin) {
    auto sdk = client();
    return sdkFuture<std::string, std::string>(
        [&](StrongAuthCompletion<std::string> done) {
            sdk->computeVerificationCode(qrCode, sdkPin, std::move(done));
        },
        [](const Promise<std::string, Error>& promise, const StrongAuthResult<std::string>& result) {
            if (result.ok())
                promise.succeed(result.value());
            else
                promise.fail(result.error());
        });
}

FuturaeExtraInfo FuturaeClient::extraInfo(std::string qrCode) {
    auto rows = client()->extraInfo(qrCode);
    if (!rows.ok())
        return {};
    return rows.value();
}

SDKQRCodeType FuturaeClient::qrCodeType(std::string qrCode) {
    return client()->qrCodeType(qrCode);
}

AnyPublisher<bool, Never> FuturaeClient::isAccountMigrationAvailable() {
    auto sdk = client();
    return Future<bool, Never>([&](Promise<bool, Never> promise) {
        // The attempt state lives on the main queue: the user ids are stored there, then true is told.
        sdk->checkAccountMigration([promise, mainQueue = mainQueue_, attempts = attemptManager_](
                                       const StrongAuthResult<SDKMigrationCheck>& check) {
            if (!check.ok() || !check.value().pinProtected || check.value().numberOfAccountsToMigrate == 0) {
                MutedLogger().debug("no account migration available");
                return promise.succeed(false);
            }
            mainQueue->schedule([promise, attempts, userIds = check.value().userIds] {
                if (attempts)
                    attempts->setMigrationUserIds(userIds);
                promise.succeed(true);
            });
        });
    });
}

AnyPublisher<std::vector<FuturaeAccount>, Error> FuturaeClient::executeAccountMigration(std::string sdkPin) {
    using Accounts = std::vector<FuturaeAccount>;
    auto sdk = client();
    return sdkFuture<Accounts, std::vector<SDKAccount>>(
        [&](StrongAuthCompletion<std::vector<SDKAccount>> done) {
            sdk->migrateAccounts(sdkPin, std::move(done));
        },
        [](const Promise<Accounts, Error>& promise, const StrongAuthResult<std::vector<SDKAccount>>& result) {
            if (!result.ok())
                return promise.fail(futurae::migrationError(result.error()));
            Accounts accounts;
            // An account without a device id or user id cannot be named to the back-end.
            for (const auto& account : result.value())
                if (account.deviceId && account.userId)
                    accounts.push_back({*account.deviceId, *account.userId});
            if (accounts.empty())
                return promise.fail(OneAppAuthError(OneAppAuthError::permanent{}));
            promise.succeed(std::move(accounts));
        });
}

void FuturaeClient::deleteAccount(std::string userId, DeleteCompletion completion) {
    const auto sdk = client();
    const auto accounts = sdk->accounts();
    const bool held = std::any_of(accounts.begin(), accounts.end(),
                                  [&](const SDKAccount& account) { return account.userId == userId; });
    if (!held) {
        // Nothing to log out: the caller still hears back, so a removal can go on.
        if (completion)
            completion(std::nullopt);
        return;
    }
    sdk->logoutAccount(userId, [completion = std::move(completion)](const StrongAuthResult<Nothing>& result) {
        if (!completion)
            return;
        if (result.ok())
            completion(std::nullopt);
        else
            completion(Error(result.error()));
    });
}

} // namespace hvk
