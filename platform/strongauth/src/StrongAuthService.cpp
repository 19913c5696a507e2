#include "strongauth/StrongAuthService.h"

#include "Failure.h"
#include "Payloads.h"
#include "Proofs.h"
#include "Randomness.h"
#include "ServiceState.h"
#include "foundation/Base64.h"
#include "security/Digest.h"
#include "security/OwnerOnlyFiles.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>

namespace hvk {

using namespace strongauth;

namespace {

constexpr double keepAnsweredSeconds = 86400; // how long finished records stay readable

std::string codeHash(std::string_view code) {
    return SHA256::hash(code).hex();
}

std::string withoutSpaces(std::string_view code) {
    std::string text;
    for (char c : code)
        if (c != ' ')
            text += c;
    return text;
}

std::vector<ExtraRow> rowsOf(const StrongAuthExtraInfo& info) {
    std::vector<ExtraRow> rows;
    for (const auto& [key, value] : info)
        rows.push_back({key, value});
    return rows;
}

StrongAuthExtraInfo infoOf(const std::vector<ExtraRow>& rows) {
    StrongAuthExtraInfo info;
    for (const auto& row : rows)
        info.emplace_back(row.key, row.value);
    return info;
}

StrongAuthSession sessionOf(const SessionRecord& record) {
    StrongAuthSession session{record.sessionId, record.token,   record.userId,
                              record.type,      record.timeout, std::nullopt};
    if (record.extraInfo)
        session.extraInfo = infoOf(*record.extraInfo);
    return session;
}

} // namespace

std::string_view sessionTypeText(StrongAuthSessionKind kind) {
    switch (kind) {
    case StrongAuthSessionKind::login:
        return "TYPE_TRANSACTION_LOGIN";
    case StrongAuthSessionKind::payment:
        return "TYPE_TRANSACTION_PAYMENT";
    case StrongAuthSessionKind::masterData:
        return "TYPE_TRANSACTION_MDM";
    case StrongAuthSessionKind::generic:
        return "TYPE_APPROVE";
    }
    return "TYPE_APPROVE";
}

struct StrongAuthService::Impl {
    StrongAuthClockPtr clock;
    std::optional<std::filesystem::path> folder;
    mutable std::mutex mutex;
    ServiceStateDocument state;

    double now() const { return clock->now().timeIntervalSince1970(); }

    std::filesystem::path file() const { return *folder / std::string(stateFileName); }

    void load() {
        std::ifstream in(file(), std::ios::binary);
        if (!in)
            return;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            state = JSONDecoder().decode<ServiceStateDocument>(text);
        } catch (const DecodingError& error) {
            throw failure(StrongAuthErrorCode::stateUnreadable,
                          "the service state file is damaged (" + error.path() + ")");
        }
        if (state.version != 1)
            throw failure(StrongAuthErrorCode::stateUnreadable,
                          "the service state file has an unknown version");
    }

    void prune() {
        const double limit = now() - keepAnsweredSeconds;
        std::erase_if(state.sessions, [&](const SessionRecord& s) { return s.timeout < limit; });
        std::erase_if(state.enrolments, [&](const EnrolmentRecord& e) { return e.expiresAt < limit; });
        std::erase_if(state.offlineCodes, [&](const OfflineRecord& o) { return o.expiresAt < limit; });
    }

    /// Writes the state when there is a folder; a failed write is reported, never half done.
    void save() {
        if (!folder)
            return;
        prune();
        const std::string text = JSONEncoder().encode(state);
        try {
            replaceOwnerOnlyFile(file(), byteView(text));
        } catch (const std::exception&) {
            throw failure(StrongAuthErrorCode::storageFailed, "the service state could not be written");
        }
    }

    AccountRecord* account(const std::string& userId, const std::string& deviceId) {
        auto it = std::find_if(state.accounts.begin(), state.accounts.end(), [&](const AccountRecord& a) {
            return a.userId == userId && a.deviceId == deviceId;
        });
        return it == state.accounts.end() ? nullptr : &*it;
    }
    const AccountRecord* account(const std::string& userId, const std::string& deviceId) const {
        return const_cast<Impl*>(this)->account(userId, deviceId);
    }
    SessionRecord* session(const std::string& sessionId) {
        auto it = std::find_if(state.sessions.begin(), state.sessions.end(),
                               [&](const SessionRecord& s) { return s.sessionId == sessionId; });
        return it == state.sessions.end() ? nullptr : &*it;
    }
    const SessionRecord* session(const std::string& sessionId) const {
        return const_cast<Impl*>(this)->session(sessionId);
    }

    StrongAuthOutcome outcomeOf(const SessionRecord& record) const {
        if (record.outcome == "approved")
            return StrongAuthOutcome::approved;
        if (record.outcome == "rejected")
            return StrongAuthOutcome::rejected;
        return now() >= record.timeout ? StrongAuthOutcome::expired : StrongAuthOutcome::pending;
    }

    /// The session of a device's account, if it may still be answered.
    StrongAuthResult<StrongAuthSession> openSession(const SessionRecord* record, const std::string& userId,
                                                    const std::string& deviceId) const {
        if (!account(userId, deviceId))
            return failure(StrongAuthErrorCode::accountNotFound,
                           "the account is not enrolled on this device");
        if (!record || record->userId != userId)
            return failure(StrongAuthErrorCode::sessionNotFound, "no such session for this account");
        switch (outcomeOf(*record)) {
        case StrongAuthOutcome::pending:
            return sessionOf(*record);
        case StrongAuthOutcome::expired:
            return failure(StrongAuthErrorCode::sessionExpired, "the session has expired");
        default:
            return failure(StrongAuthErrorCode::sessionAlreadyAnswered, "the session was already answered");
        }
    }
};

StrongAuthService::StrongAuthService(StrongAuthClockPtr clock,
                                     std::optional<std::filesystem::path> dataFolder)
    : impl_(std::make_unique<Impl>()) {
    impl_->clock = clock ? std::move(clock) : StrongAuthClock::system();
    impl_->folder = std::move(dataFolder);
    if (impl_->folder) {
        try {
            createOwnerOnlyFolder(*impl_->folder);
        } catch (const std::exception&) {
            throw failure(StrongAuthErrorCode::storageFailed, "the service's data folder cannot be created");
        }
        narrowEarlierFile(impl_->file());
        impl_->load();
    }
}

StrongAuthService::~StrongAuthService() = default;

void StrongAuthService::setSdkCredentials(const std::string& sdkId, const std::string& sdkKey) {
    std::lock_guard lock(impl_->mutex);
    impl_->state.sdkId = sdkId;
    impl_->state.sdkKeyHash = codeHash(sdkKey);
    impl_->save();
}

StrongAuthResult<StrongAuthNothing> StrongAuthService::checkSdkCredentials(const std::string& sdkId,
                                                                           const std::string& sdkKey) const {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->state.sdkId)
        return StrongAuthNothing{};
    const auto given = SHA256::hash(sdkKey).data();
    const auto expected = bytesFromHex(impl_->state.sdkKeyHash.value_or(""));
    if (sdkId != *impl_->state.sdkId || !expected || !constantTimeEqual(given, *expected))
        return failure(StrongAuthErrorCode::invalidSdkCredentials, "the SDK id or key is not accepted");
    return StrongAuthNothing{};
}

StrongAuthEnrolment StrongAuthService::createEnrolment(const std::string& userId, const std::string& username,
                                                       double validitySeconds) {
    if (!isCodeToken(userId) || !(validitySeconds > 0))
        throw failure(StrongAuthErrorCode::invalidArgument, "an enrolment needs a user id and a validity");
    std::lock_guard lock(impl_->mutex);
    StrongAuthEnrolment enrolment{userId, username, randomActivationCode(), randomDigits(),
                                  impl_->clock->now().addingTimeInterval(validitySeconds)};
    impl_->state.enrolments.push_back({userId, username, codeHash(enrolment.activationCode),
                                       codeHash(enrolment.shortCode),
                                       enrolment.expiresAt.timeIntervalSince1970()});
    impl_->save();
    return enrolment;
}

StrongAuthResult<StrongAuthEnrolmentGrant>
StrongAuthService::redeemEnrolment(std::string_view code, bool shortCode, const std::string& deviceId) {
    const std::string hash = codeHash(shortCode ? withoutSpaces(code) : std::string(code));
    std::lock_guard lock(impl_->mutex);
    auto& enrolments = impl_->state.enrolments;
    auto it = std::find_if(enrolments.begin(), enrolments.end(), [&](const EnrolmentRecord& e) {
        return shortCode ? e.shortCodeHash == hash : e.activationCodeHash == hash;
    });
    if (it == enrolments.end())
        return failure(StrongAuthErrorCode::enrollmentCodeInvalid, "the enrolment code is not known");
    if (impl_->now() >= it->expiresAt)
        return failure(StrongAuthErrorCode::enrollmentExpired, "the enrolment code has expired");
    if (impl_->account(it->userId, deviceId))
        return failure(StrongAuthErrorCode::alreadyEnrolled,
                       "the account is already enrolled on this device");
    StrongAuthEnrolmentGrant grant{it->userId, it->username, randomSecret()};
    impl_->state.accounts.push_back({grant.userId, deviceId, grant.username, base64Encoded(grant.secret)});
    enrolments.erase(it); // a code enrols once
    impl_->save();
    return grant;
}

StrongAuthSession StrongAuthService::createSession(StrongAuthSessionKind kind, const std::string& userId,
                                                   std::optional<StrongAuthExtraInfo> extraInfo,
                                                   double lifetimeSeconds) {
    if (!isCodeToken(userId) || !(lifetimeSeconds > 0))
        throw failure(StrongAuthErrorCode::invalidArgument, "a session needs a user id and a lifetime");
    std::lock_guard lock(impl_->mutex);
    StrongAuthSession session{
        randomId(), randomToken(), userId, std::string(sessionTypeText(kind)), impl_->now() + lifetimeSeconds,
        extraInfo};
    SessionRecord record{session.sessionId, session.sessionToken, userId,   session.type,
                         session.timeout,   std::nullopt,         "pending"};
    if (extraInfo)
        record.extraInfo = rowsOf(*extraInfo);
    impl_->state.sessions.push_back(std::move(record));
    impl_->save();
    return session;
}

StrongAuthOutcome StrongAuthService::sessionOutcome(const std::string& sessionId) const {
    std::lock_guard lock(impl_->mutex);
    const auto* record = impl_->session(sessionId);
    return record ? impl_->outcomeOf(*record) : StrongAuthOutcome::unknown;
}

JSONValue StrongAuthService::pushPayload(const std::string& sessionId) const {
    std::lock_guard lock(impl_->mutex);
    const auto* record = impl_->session(sessionId);
    if (!record)
        throw failure(StrongAuthErrorCode::sessionNotFound, "no such session");
    return formatPushPayload({PushMessage::Kind::authentication, record->userId, record->sessionId, {}});
}

JSONValue StrongAuthService::unenrollPushPayload(const std::string& userId,
                                                 const std::string& deviceId) const {
    return formatPushPayload({PushMessage::Kind::unenroll, userId, {}, deviceId});
}

std::string StrongAuthService::onlineQRCode(const std::string& sessionId) const {
    std::lock_guard lock(impl_->mutex);
    const auto* record = impl_->session(sessionId);
    if (!record)
        throw failure(StrongAuthErrorCode::sessionNotFound, "no such session");
    return formatOnlineQRCode({record->userId, record->token});
}

StrongAuthOfflineCode StrongAuthService::createOfflineCode(const std::string& userId,
                                                           StrongAuthExtraInfo extraInfo,
                                                           double lifetimeSeconds) {
    if (!(lifetimeSeconds > 0))
        throw failure(StrongAuthErrorCode::invalidArgument, "an offline code needs a lifetime");
    std::lock_guard lock(impl_->mutex);
    const bool enrolled = std::any_of(impl_->state.accounts.begin(), impl_->state.accounts.end(),
                                      [&](const AccountRecord& a) { return a.userId == userId; });
    if (!enrolled)
        throw failure(StrongAuthErrorCode::accountNotFound, "the user has no enrolled device");
    OfflineQRCode code{randomId(), userId, randomToken(), std::move(extraInfo),
                       impl_->now() + lifetimeSeconds};
    impl_->state.offlineCodes.push_back(
        {code.id, userId, code.nonce, rowsOf(code.extraInfo), code.expiresAt, false});
    impl_->save();
    return {code.id, userId, formatOfflineQRCode(code), Date::fromTimeIntervalSince1970(code.expiresAt)};
}

StrongAuthOutcome StrongAuthService::verifyOfflineCode(const std::string& id, std::string_view code) {
    std::lock_guard lock(impl_->mutex);
    auto& codes = impl_->state.offlineCodes;
    auto it = std::find_if(codes.begin(), codes.end(), [&](const OfflineRecord& o) { return o.id == id; });
    if (it == codes.end() || it->used)
        return StrongAuthOutcome::unknown;
    if (impl_->now() >= it->expiresAt)
        return StrongAuthOutcome::expired;
    // Any of the user's devices may have computed it.
    for (const auto& account : impl_->state.accounts) {
        if (account.userId != it->userId)
            continue;
        const auto secret = base64Decoded(account.secret).value_or(Data{});
        const std::string expected = offlineVerificationCode(secret, it->nonce, infoOf(it->extraInfo));
        if (constantTimeEqual(byteView(expected), byteView(code))) {
            it->used = true;
            impl_->save();
            return StrongAuthOutcome::approved;
        }
    }
    return StrongAuthOutcome::rejected;
}

bool StrongAuthService::removeAccount(const std::string& userId) {
    std::lock_guard lock(impl_->mutex);
    const auto removed =
        std::erase_if(impl_->state.accounts, [&](const AccountRecord& a) { return a.userId == userId; });
    if (removed)
        impl_->save();
    return removed > 0;
}

std::vector<StrongAuthSession> StrongAuthService::pendingSessions() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<StrongAuthSession> pending;
    for (const auto& record : impl_->state.sessions)
        if (impl_->outcomeOf(record) == StrongAuthOutcome::pending)
            pending.push_back(sessionOf(record));
    return pending;
}

std::vector<SDKAccount> StrongAuthService::accounts() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<SDKAccount> list;
    for (const auto& a : impl_->state.accounts)
        list.push_back({a.userId, a.deviceId, a.username});
    return list;
}

std::optional<std::string> StrongAuthService::pushToken(const std::string& deviceId) const {
    std::lock_guard lock(impl_->mutex);
    for (const auto& t : impl_->state.pushTokens)
        if (t.deviceId == deviceId)
            return t.token;
    return std::nullopt;
}

StrongAuthEarlierAccount StrongAuthService::createEarlierAppAccount(const std::string& userId,
                                                                    const std::string& username) {
    if (!isCodeToken(userId))
        throw failure(StrongAuthErrorCode::invalidArgument, "an account needs a user id");
    std::lock_guard lock(impl_->mutex);
    StrongAuthEarlierAccount account{userId, randomId(), username, randomSecret()};
    impl_->state.accounts.push_back({userId, account.deviceId, username, base64Encoded(account.secret)});
    impl_->save();
    return account;
}

StrongAuthResult<StrongAuthSession> StrongAuthService::sessionByToken(const std::string& userId,
                                                                      const std::string& deviceId,
                                                                      const std::string& token) const {
    std::lock_guard lock(impl_->mutex);
    const auto& sessions = impl_->state.sessions;
    auto it = std::find_if(sessions.begin(), sessions.end(), [&](const SessionRecord& s) {
        return constantTimeEqual(byteView(s.token), byteView(token));
    });
    return impl_->openSession(it == sessions.end() ? nullptr : &*it, userId, deviceId);
}

StrongAuthResult<StrongAuthSession> StrongAuthService::sessionById(const std::string& userId,
                                                                   const std::string& deviceId,
                                                                   const std::string& sessionId) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->openSession(impl_->session(sessionId), userId, deviceId);
}

StrongAuthResult<StrongAuthNothing>
StrongAuthService::answerSession(const std::string& userId, const std::string& deviceId,
                                 const std::string& sessionId, bool approve, bool fraud,
                                 const StrongAuthExtraInfo& extraInfo, ByteView proof) {
    std::lock_guard lock(impl_->mutex);
    auto* record = impl_->session(sessionId);
    auto open = impl_->openSession(record, userId, deviceId);
    if (!open.ok())
        return open.error();
    const auto secret = base64Decoded(impl_->account(userId, deviceId)->secret).value_or(Data{});
    const auto expected =
        answerProof(secret, approve ? "approve" : "reject",
                    {userId, deviceId, sessionId, fraud ? "1" : "0", canonicalExtraInfo(extraInfo)});
    if (!constantTimeEqual(expected, proof))
        return failure(StrongAuthErrorCode::invalidArgument,
                       "the answer is not signed by the enrolled device");
    record->outcome = approve ? "approved" : "rejected";
    impl_->save();
    return StrongAuthNothing{};
}

std::vector<SDKAccountStatusEntry>
StrongAuthService::accountStatus(const std::string& deviceId, const std::vector<std::string>& userIds) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<SDKAccountStatusEntry> statuses;
    for (const auto& userId : userIds)
        statuses.push_back({userId, impl_->account(userId, deviceId) ? SDKAccountStatus::active
                                                                     : SDKAccountStatus::removed});
    return statuses;
}

StrongAuthResult<StrongAuthNothing> StrongAuthService::logout(const std::string& userId,
                                                              const std::string& deviceId, ByteView proof) {
    std::lock_guard lock(impl_->mutex);
    const auto* account = impl_->account(userId, deviceId);
    if (!account)
        return StrongAuthNothing{}; // already gone: the device may forget it too
    const auto secret = base64Decoded(account->secret).value_or(Data{});
    if (!constantTimeEqual(answerProof(secret, "logout", {userId, deviceId}), proof))
        return failure(StrongAuthErrorCode::invalidArgument,
                       "the logout is not signed by the enrolled device");
    std::erase_if(impl_->state.accounts,
                  [&](const AccountRecord& a) { return a.userId == userId && a.deviceId == deviceId; });
    impl_->save();
    return StrongAuthNothing{};
}

void StrongAuthService::registerPushToken(const std::string& deviceId, const std::string& tokenHex) {
    std::lock_guard lock(impl_->mutex);
    auto& tokens = impl_->state.pushTokens;
    std::erase_if(tokens, [&](const PushTokenRecord& t) { return t.deviceId == deviceId; });
    tokens.push_back({deviceId, tokenHex});
    impl_->save();
}

StrongAuthResult<StrongAuthNothing> StrongAuthService::migrateAccount(const std::string& userId,
                                                                      const std::string& earlierDeviceId,
                                                                      const std::string& deviceId,
                                                                      ByteView proof) {
    std::lock_guard lock(impl_->mutex);
    auto* account = impl_->account(userId, earlierDeviceId);
    if (!account)
        return failure(StrongAuthErrorCode::accountNotFound, "the earlier app's account is not known");
    const auto secret = base64Decoded(account->secret).value_or(Data{});
    if (!constantTimeEqual(answerProof(secret, "migrate", {userId, earlierDeviceId, deviceId}), proof))
        return failure(StrongAuthErrorCode::invalidArgument,
                       "the migration is not signed by the earlier app");
    if (impl_->account(userId, deviceId))
        return failure(StrongAuthErrorCode::alreadyEnrolled,
                       "the account is already enrolled on this device");
    account->deviceId = deviceId;
    impl_->save();
    return StrongAuthNothing{};
}

} // namespace hvk
