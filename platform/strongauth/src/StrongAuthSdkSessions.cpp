// The SDK's sessions, push payloads, QR codes and migration.
#include "strongauth/StrongAuthSdk.h"

#include "Failure.h"
#include "Payloads.h"
#include "PinHash.h"
#include "Proofs.h"
#include "SdkImpl.h"
#include "foundation/Base64.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <algorithm>

namespace hvk {

using namespace strongauth;
using Nothing = StrongAuthNothing;

namespace {

StrongAuthError lockedError() {
    return failure(StrongAuthErrorCode::sdkLocked, "the SDK is locked");
}

StrongAuthError noAccount() {
    return failure(StrongAuthErrorCode::accountNotFound, "the SDK holds no account of that user");
}

/// The offline code of a QR text with the account it is for, or why there is none.
struct OfflineTarget {
    OfflineQRCode code;
    Data secret;
};

StrongAuthResult<OfflineTarget> offlineTargetLocked(const StrongAuthSdk::Impl& impl,
                                                    std::string_view qrCode) {
    auto code = parseOfflineQRCode(qrCode);
    if (!code)
        return failure(StrongAuthErrorCode::invalidQRCode, "the text is no offline QR code");
    const auto* account = impl.accountLocked(code->userId);
    if (!account)
        return noAccount();
    if (impl.now() >= code->expiresAt)
        return failure(StrongAuthErrorCode::sessionExpired, "the offline QR code has expired");
    return OfflineTarget{std::move(*code), base64Decoded(account->secret).value_or(Data{})};
}

} // namespace

// Sessions

namespace {

template <class Lookup>
StrongAuthResult<JSONValue> lookUpLocked(const StrongAuthSdk::Impl& impl, const std::string& userId,
                                         Lookup lookup) {
    if (impl.isLockedLocked())
        return lockedError();
    const auto* account = impl.accountLocked(userId);
    if (!account)
        return noAccount();
    StrongAuthResult<StrongAuthSession> session = lookup(*account);
    if (!session.ok())
        return session.error();
    return sessionDictionary(session.value());
}

StrongAuthResult<Nothing> answerLocked(StrongAuthSdk::Impl& impl, const std::string& userId,
                                       const std::string& sessionId, bool approve, bool fraud,
                                       const StrongAuthExtraInfo& extraInfo) {
    if (impl.isLockedLocked())
        return lockedError();
    const auto* account = impl.accountLocked(userId);
    if (!account)
        return noAccount();
    const auto secret = base64Decoded(account->secret).value_or(Data{});
    const auto proof = answerProof(
        secret, approve ? "approve" : "reject",
        {account->userId, account->deviceId, sessionId, fraud ? "1" : "0", canonicalExtraInfo(extraInfo)});
    return impl.environment.service->answerSession(account->userId, account->deviceId, sessionId, approve,
                                                   fraud, extraInfo, proof);
}

} // namespace

void StrongAuthSdk::sessionInfoByToken(std::string userId, std::string sessionToken,
                                       StrongAuthCompletion<JSONValue> done) {
    auto result = Impl::guarded([&] {
        std::lock_guard lock(impl_->mutex);
        return lookUpLocked(*impl_, userId, [&](const SdkAccountRecord& account) {
            return impl_->environment.service->sessionByToken(account.userId, account.deviceId, sessionToken);
        });
    });
    impl_->deliver(std::move(done), std::move(result));
}

void StrongAuthSdk::sessionInfoById(std::string userId, std::string sessionId,
                                    StrongAuthCompletion<JSONValue> done) {
    auto result = Impl::guarded([&] {
        std::lock_guard lock(impl_->mutex);
        return lookUpLocked(*impl_, userId, [&](const SdkAccountRecord& account) {
            return impl_->environment.service->sessionById(account.userId, account.deviceId, sessionId);
        });
    });
    impl_->deliver(std::move(done), std::move(result));
}

void StrongAuthSdk::approveAuthentication(std::string userId, std::string sessionId,
                                          StrongAuthExtraInfo extraInfo, StrongAuthDone done) {
    auto result = Impl::guarded([&] {
        std::lock_guard lock(impl_->mutex);
        return answerLocked(*impl_, userId, sessionId, true, false, extraInfo);
    });
    impl_->deliver(std::move(done), std::move(result));
}

void StrongAuthSdk::rejectAuthentication(std::string userId, std::string sessionId, bool fraud,
                                         StrongAuthExtraInfo extraInfo, StrongAuthDone done) {
    auto result = Impl::guarded([&] {
        std::lock_guard lock(impl_->mutex);
        return answerLocked(*impl_, userId, sessionId, false, fraud, extraInfo);
    });
    impl_->deliver(std::move(done), std::move(result));
}

// Push

void StrongAuthSdk::registerPushToken(Data token, StrongAuthDone done) {
    auto result = Impl::guarded([&]() -> StrongAuthResult<Nothing> {
        if (token.empty() || token.size() > 256)
            return failure(StrongAuthErrorCode::invalidArgument, "a push token has 1 to 256 bytes");
        std::lock_guard lock(impl_->mutex);
        const auto hex = hexEncodedString(token);
        impl_->environment.service->registerPushToken(impl_->state.deviceId, hex);
        if (impl_->state.pushToken != hex) {
            impl_->state.pushToken = hex;
            impl_->persistLocked();
        }
        return Nothing{};
    });
    impl_->deliver(std::move(done), std::move(result));
}

void StrongAuthSdk::handleNotification(const JSONValue& payload,
                                       std::shared_ptr<SDKNotificationDelegate> delegate) {
    enum class Kind { authentication, unenroll, error };
    struct Outcome {
        Kind kind = Kind::error;
        JSONValue info;
        std::optional<StrongAuthError> error;
    };
    Outcome outcome;
    try {
        std::lock_guard lock(impl_->mutex);
        const auto message = parsePushPayload(payload);
        if (!message) {
            outcome.error =
                failure(StrongAuthErrorCode::invalidPushPayload, "the push payload cannot be read");
        } else if (const auto* account = impl_->accountLocked(message->userId); !account) {
            outcome.error = noAccount();
        } else if (message->kind == PushMessage::Kind::authentication) {
            auto session = impl_->environment.service->sessionById(account->userId, account->deviceId,
                                                                   message->sessionId);
            if (session.ok()) {
                outcome.kind = Kind::authentication;
                outcome.info = JSONValue::object({{"session_id", JSONValue::string(message->sessionId)},
                                                  {"user_id", JSONValue::string(message->userId)}});
            } else if (session.error().code() == StrongAuthErrorCode::sessionExpired ||
                       session.error().code() == StrongAuthErrorCode::sessionAlreadyAnswered) {
                outcome.error = failure(StrongAuthErrorCode::pushExpired, "the push message has expired");
            } else {
                outcome.error = session.error();
            }
        } else if (message->deviceId != account->deviceId) {
            outcome.error =
                failure(StrongAuthErrorCode::invalidPushPayload, "the push message is for another device");
        } else {
            std::erase_if(impl_->state.accounts,
                          [&](const SdkAccountRecord& a) { return a.userId == message->userId; });
            impl_->persistLocked();
            outcome.kind = Kind::unenroll;
            outcome.info = JSONValue::object({{"user_id", JSONValue::string(message->userId)},
                                              {"device_id", JSONValue::string(message->deviceId)}});
        }
    } catch (const StrongAuthError& error) {
        outcome.error = error;
    } catch (const std::exception&) {
        outcome.error = failure(StrongAuthErrorCode::storageFailed, "the SDK could not complete the call");
    }
    if (!delegate)
        return;
    impl_->environment.callbackQueue->schedule([delegate, outcome] {
        switch (outcome.kind) {
        case Kind::authentication:
            return delegate->approveAuthenticationReceived(outcome.info);
        case Kind::unenroll:
            return delegate->unenrollUserReceived(outcome.info);
        case Kind::error:
            return delegate->notificationError(*outcome.error);
        }
    });
}

// QR codes

SDKQRCodeType StrongAuthSdk::qrCodeType(std::string_view qrCode) const {
    return classifyQRCode(qrCode);
}

StrongAuthResult<StrongAuthExtraInfo> StrongAuthSdk::extraInfo(std::string_view qrCode) const {
    auto code = parseOfflineQRCode(qrCode);
    if (!code)
        return failure(StrongAuthErrorCode::invalidQRCode, "the text is no offline QR code");
    return std::move(code->extraInfo);
}

void StrongAuthSdk::computeVerificationCode(std::string qrCode, std::string pin,
                                            StrongAuthCompletion<std::string> done) {
    auto result = Impl::guarded([&]() -> StrongAuthResult<std::string> {
        std::lock_guard lock(impl_->mutex);
        auto target = offlineTargetLocked(*impl_, qrCode);
        if (!target.ok())
            return target.error();
        auto checked = impl_->checkPinLocked(pin);
        if (!checked.ok())
            return checked.error();
        const auto& t = target.value();
        return offlineVerificationCode(t.secret, t.code.nonce, t.code.extraInfo);
    });
    impl_->deliver(std::move(done), std::move(result));
}

void StrongAuthSdk::computeVerificationCodeWithBiometrics(std::string qrCode, std::string promptReason,
                                                          StrongAuthCompletion<std::string> done) {
    auto target = Impl::guarded([&]() -> StrongAuthResult<OfflineTarget> {
        std::lock_guard lock(impl_->mutex);
        auto ready = impl_->biometricReadinessLocked();
        if (!ready.ok())
            return ready.error();
        return offlineTargetLocked(*impl_, qrCode);
    });
    if (!target.ok())
        return impl_->deliver(std::move(done), StrongAuthResult<std::string>(target.error()));
    impl_->evaluateBiometrics(
        std::move(promptReason), [impl = impl_, done = std::move(done),
                                  t = std::move(target.value())](StrongAuthResult<Nothing> checked) {
            if (!checked.ok())
                return impl->deliver(done, StrongAuthResult<std::string>(checked.error()));
            impl->deliver(done, StrongAuthResult<std::string>(
                                    offlineVerificationCode(t.secret, t.code.nonce, t.code.extraInfo)));
        });
}

// Migration

namespace {

EarlierAppDocument readEarlierLocked(const StrongAuthSdk::Impl& impl) {
    const auto text = impl.store.read(StrongAuthSdk::Impl::earlierAppName);
    if (!text)
        return {};
    try {
        auto document = JSONDecoder().decode<EarlierAppDocument>(*text);
        if (document.version == 1)
            return document;
    } catch (const DecodingError&) {
    }
    throw failure(StrongAuthErrorCode::stateUnreadable, "the earlier app's store does not decode");
}

void writeEarlierLocked(StrongAuthSdk::Impl& impl, const EarlierAppDocument& document) {
    impl.store.write(StrongAuthSdk::Impl::earlierAppName, JSONEncoder().encode(document));
}

} // namespace

void StrongAuthSdk::seedEarlierApp(const std::vector<StrongAuthEarlierAccount>& accounts,
                                   std::optional<std::string> pin) {
    EarlierAppDocument document;
    for (const auto& a : accounts)
        document.accounts.push_back({a.userId, a.deviceId, a.username, base64Encoded(a.secret)});
    if (pin) {
        document.pin = hashPin(*pin, impl_->pinIterations());
        document.attemptsLeft = impl_->configuration.lockConfiguration.maxPinAttempts;
    }
    std::lock_guard lock(impl_->mutex);
    writeEarlierLocked(*impl_, document);
}

void StrongAuthSdk::checkAccountMigration(StrongAuthCompletion<SDKMigrationCheck> done) {
    auto result = Impl::guarded([&]() -> StrongAuthResult<SDKMigrationCheck> {
        std::lock_guard lock(impl_->mutex);
        const auto document = readEarlierLocked(*impl_);
        SDKMigrationCheck check;
        check.pinProtected = document.pin.has_value();
        for (const auto& a : document.accounts)
            check.userIds.push_back(a.userId);
        check.numberOfAccountsToMigrate = int(check.userIds.size());
        return check;
    });
    impl_->deliver(std::move(done), std::move(result));
}

void StrongAuthSdk::migrateAccounts(std::string pin, StrongAuthCompletion<std::vector<SDKAccount>> done) {
    auto result = Impl::guarded([&]() -> StrongAuthResult<std::vector<SDKAccount>> {
        std::lock_guard lock(impl_->mutex);
        auto& impl = *impl_;
        auto document = readEarlierLocked(impl);
        if (document.accounts.empty())
            return failure(StrongAuthErrorCode::migrationNotAvailable,
                           "the earlier app has no accounts to move");
        if (!impl.state.accounts.empty())
            return failure(StrongAuthErrorCode::alreadyEnrolled, "the SDK holds accounts already");
        if (document.pin) {
            if (document.hardLocked)
                return failure(StrongAuthErrorCode::hardLocked, "the earlier app's PIN is hard-locked");
            if (!verifyPin(pin, *document.pin)) {
                document.attemptsLeft = std::max(0, document.attemptsLeft - 1);
                document.hardLocked = document.attemptsLeft == 0;
                writeEarlierLocked(impl, document);
                return failure(StrongAuthError::wrongPinCode(document.attemptsLeft),
                               "wrong PIN of the earlier app");
            }
        }
        if (!isValidPinFormat(pin))
            return failure(StrongAuthErrorCode::invalidPinFormat, "the SDK PIN must be six digits");

        std::vector<SDKAccount> migrated;
        for (const auto& earlier : document.accounts) {
            const auto secret = base64Decoded(earlier.secret).value_or(Data{});
            const auto proof =
                answerProof(secret, "migrate", {earlier.userId, earlier.deviceId, impl.state.deviceId});
            if (!impl.environment.service
                     ->migrateAccount(earlier.userId, earlier.deviceId, impl.state.deviceId, proof)
                     .ok())
                continue; // the service no longer knows it: nothing to move
            impl.state.accounts.push_back(
                {earlier.userId, impl.state.deviceId, earlier.username, earlier.secret});
            migrated.push_back({earlier.userId, impl.state.deviceId, earlier.username});
        }
        if (migrated.empty())
            return failure(StrongAuthErrorCode::migrationNotAvailable,
                           "the service knows none of the accounts");
        impl.state.pin = hashPin(pin, impl.pinIterations());
        impl.state.attemptsLeft = impl.configuration.lockConfiguration.maxPinAttempts;
        impl.state.hardLocked = false;
        impl.persistLocked();
        impl.store.erase(StrongAuthSdk::Impl::earlierAppName);
        impl.unlockForDurationLocked();
        return migrated;
    });
    impl_->deliver(std::move(done), std::move(result));
}

} // namespace hvk
