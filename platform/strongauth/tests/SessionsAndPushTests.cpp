#include "SdkFixture.h"

#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <vector>

namespace hvk::testing {
namespace {

using Code = StrongAuthErrorCode;

std::string text(const JSONValue& dictionary, std::string_view key) {
    const JSONValue* value = dictionary[key];
    return value && value->stringValue() ? *value->stringValue() : "<missing>";
}

class Sessions : public SdkFixture {
protected:
    void SetUp() override { enrolWithPin("u1"); }

    StrongAuthResult<JSONValue> byToken(const StrongAuthSession& s, const std::string& userId = "u1") {
        return wait<JSONValue>([&](auto cb) { sdk->sessionInfoByToken(userId, s.sessionToken, cb); });
    }
    StrongAuthResult<JSONValue> byId(const std::string& sessionId, const std::string& userId = "u1") {
        return wait<JSONValue>([&](auto cb) { sdk->sessionInfoById(userId, sessionId, cb); });
    }
    StrongAuthResult<StrongAuthNothing> approve(const std::string& sessionId,
                                                const std::string& userId = "u1") {
        return done([&](auto cb) { sdk->approveAuthentication(userId, sessionId, {}, cb); });
    }
    StrongAuthResult<StrongAuthNothing> reject(const std::string& sessionId) {
        return done([&](auto cb) { sdk->rejectAuthentication("u1", sessionId, false, {}, cb); });
    }
};

TEST_F(Sessions, LookupGivesTheSessionDictionary) {
    const StrongAuthExtraInfo rows{{"Amount", "CHF 120.00"}, {"Recipient", "Muster AG"}};
    auto payment = service->createSession(StrongAuthSessionKind::payment, "u1", rows, 300);
    auto info = byToken(payment);
    ASSERT_TRUE(info.ok()) << info.error().description();
    const auto& d = info.value();
    EXPECT_EQ(text(d, "session_id"), payment.sessionId);
    EXPECT_EQ(text(d, "user_id"), "u1");
    EXPECT_EQ(text(d, "type"), "TYPE_TRANSACTION_PAYMENT");
    ASSERT_TRUE(d["timeout"] && d["timeout"]->numberText());
    EXPECT_EQ(std::stod(*d["timeout"]->numberText()), 1'800'000'000.0 + 300);
    ASSERT_TRUE(d["extra_info"] && d["extra_info"]->arrayValue());
    const auto& extra = *d["extra_info"]->arrayValue();
    ASSERT_EQ(extra.size(), 2u);
    EXPECT_EQ(text(extra[1], "key"), "Recipient");
    EXPECT_EQ(text(extra[1], "value"), "Muster AG");

    auto login = service->createSession(StrongAuthSessionKind::login, "u1");
    auto byIdInfo = byId(login.sessionId);
    ASSERT_TRUE(byIdInfo.ok());
    EXPECT_EQ(text(byIdInfo.value(), "type"), "TYPE_TRANSACTION_LOGIN");
    EXPECT_EQ(byIdInfo.value()["extra_info"], nullptr);
}

TEST_F(Sessions, AreRefusedWhileLocked) {
    auto s = service->createSession(StrongAuthSessionKind::login, "u1");
    sdk->lock();
    EXPECT_EQ(codeOf(byToken(s)), Code::sdkLocked);
    EXPECT_EQ(codeOf(byId(s.sessionId)), Code::sdkLocked);
    EXPECT_EQ(codeOf(approve(s.sessionId)), Code::sdkLocked);
    EXPECT_EQ(codeOf(reject(s.sessionId)), Code::sdkLocked);
    EXPECT_EQ(service->sessionOutcome(s.sessionId), StrongAuthOutcome::pending);
}

TEST_F(Sessions, AreAnsweredOnce) {
    auto approved = service->createSession(StrongAuthSessionKind::login, "u1");
    ASSERT_TRUE(approve(approved.sessionId).ok());
    EXPECT_EQ(service->sessionOutcome(approved.sessionId), StrongAuthOutcome::approved);
    EXPECT_EQ(codeOf(approve(approved.sessionId)), Code::sessionAlreadyAnswered);
    EXPECT_EQ(codeOf(reject(approved.sessionId)), Code::sessionAlreadyAnswered);
    EXPECT_EQ(codeOf(byId(approved.sessionId)), Code::sessionAlreadyAnswered);
    EXPECT_EQ(service->sessionOutcome(approved.sessionId), StrongAuthOutcome::approved);

    auto rejected = service->createSession(StrongAuthSessionKind::generic, "u1");
    ASSERT_EQ(service->pendingSessions().size(), 1u);
    EXPECT_EQ(service->pendingSessions()[0].sessionId, rejected.sessionId);
    ASSERT_TRUE(reject(rejected.sessionId).ok());
    EXPECT_EQ(service->sessionOutcome(rejected.sessionId), StrongAuthOutcome::rejected);
    EXPECT_EQ(codeOf(approve(rejected.sessionId)), Code::sessionAlreadyAnswered);
    EXPECT_EQ(service->sessionOutcome(rejected.sessionId), StrongAuthOutcome::rejected);
    EXPECT_TRUE(service->pendingSessions().empty());
}

TEST_F(Sessions, ExpireAtTheirTimeout) {
    auto s = service->createSession(StrongAuthSessionKind::payment, "u1", std::nullopt, 30);
    advance(29);
    EXPECT_EQ(service->sessionOutcome(s.sessionId), StrongAuthOutcome::pending);
    advance(1);
    EXPECT_EQ(service->sessionOutcome(s.sessionId), StrongAuthOutcome::expired);
    ASSERT_FALSE(sdk->isLocked());
    EXPECT_EQ(codeOf(byToken(s)), Code::sessionExpired);
    EXPECT_EQ(codeOf(approve(s.sessionId)), Code::sessionExpired);
    EXPECT_EQ(service->sessionOutcome(s.sessionId), StrongAuthOutcome::expired);
}

TEST_F(Sessions, BelongToTheirUserAndDevice) {
    auto forOther = service->createSession(StrongAuthSessionKind::login, "u2");
    EXPECT_EQ(codeOf(byId(forOther.sessionId)), Code::sessionNotFound);
    EXPECT_EQ(codeOf(byId(forOther.sessionId, "u2")), Code::accountNotFound);
    EXPECT_EQ(codeOf(byId("no-such-session")), Code::sessionNotFound);
    EXPECT_EQ(service->sessionOutcome("no-such-session"), StrongAuthOutcome::unknown);

    // An answer without the device's proof is refused by the service.
    auto s = service->createSession(StrongAuthSessionKind::login, "u1");
    const Data forged(32, 0);
    auto answer = service->answerSession("u1", sdk->deviceId(), s.sessionId, true, false, {}, forged);
    EXPECT_FALSE(answer.ok());
    EXPECT_EQ(service->sessionOutcome(s.sessionId), StrongAuthOutcome::pending);
}

TEST_F(Sessions, TheServiceRefusesBadRequestsClearly) {
    auto codeOfCall = [](const std::function<void()>& call) -> std::optional<Code> {
        try {
            call();
            return std::nullopt;
        } catch (const StrongAuthError& error) {
            return error.code();
        }
    };
    struct Case {
        const char* name;
        std::function<void()> call;
        Code expected;
    };
    const Case cases[] = {
        {"session without user", [&] { service->createSession(StrongAuthSessionKind::login, ""); },
         Code::invalidArgument},
        {"user id with a colon", [&] { service->createSession(StrongAuthSessionKind::login, "a:b"); },
         Code::invalidArgument},
        {"session without lifetime",
         [&] { service->createSession(StrongAuthSessionKind::login, "u1", {}, 0); }, Code::invalidArgument},
        {"enrolment without user", [&] { service->createEnrolment("", "A"); }, Code::invalidArgument},
        {"enrolment without validity", [&] { service->createEnrolment("u2", "A", -1); },
         Code::invalidArgument},
        {"push for no session", [&] { service->pushPayload("nope"); }, Code::sessionNotFound},
        {"QR code for no session", [&] { service->onlineQRCode("nope"); }, Code::sessionNotFound},
        {"offline code for no device", [&] { service->createOfflineCode("u9", {}); }, Code::accountNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codeOfCall(c.call), c.expected) << c.name;
}

class TestDelegate : public SDKNotificationDelegate {
public:
    void approveAuthenticationReceived(const JSONValue& info) override { approvals.push_back(info); }
    void unenrollUserReceived(const JSONValue& info) override { unenrolments.push_back(info); }
    void notificationError(const StrongAuthError& error) override { errors.push_back(error.code()); }
    std::vector<JSONValue> approvals, unenrolments;
    std::vector<Code> errors;
};

class Push : public Sessions {
protected:
    std::shared_ptr<TestDelegate> delegate = std::make_shared<TestDelegate>();

    /// As the payload arrives from outside: as JSON text.
    void hand(const JSONValue& payload) {
        const auto received = JSONDecoder().decode<JSONValue>(JSONEncoder().encode(payload));
        const auto calls = [&] {
            return delegate->approvals.size() + delegate->unenrolments.size() + delegate->errors.size();
        };
        const auto before = calls();
        sdk->handleNotification(received, delegate);
        EXPECT_EQ(calls(), before) << "the delegate was called on the calling thread";
        scheduler->advance();
        EXPECT_EQ(calls(), before + 1) << "one answer per payload";
    }
};

TEST_F(Push, APayloadLeadsToItsSession) {
    auto s = service->createSession(StrongAuthSessionKind::login, "u1");
    sdk->lock(); // reading a payload needs no unlock, the lookup after it does
    hand(service->pushPayload(s.sessionId));
    ASSERT_EQ(delegate->approvals.size(), 1u);
    const auto& info = delegate->approvals[0];
    EXPECT_EQ(text(info, "session_id"), s.sessionId);
    EXPECT_EQ(text(info, "user_id"), "u1");

    ASSERT_TRUE(unlock().ok());
    auto looked = byId(text(info, "session_id"), text(info, "user_id"));
    ASSERT_TRUE(looked.ok());
    EXPECT_EQ(text(looked.value(), "session_id"), s.sessionId);
}

TEST_F(Push, PayloadsOfFinishedSessionsHaveExpired) {
    auto answered = service->createSession(StrongAuthSessionKind::login, "u1");
    ASSERT_TRUE(approve(answered.sessionId).ok());
    auto late = service->createSession(StrongAuthSessionKind::login, "u1", std::nullopt, 10);
    advance(10);
    hand(service->pushPayload(answered.sessionId));
    hand(service->pushPayload(late.sessionId));
    EXPECT_EQ(delegate->errors, (std::vector<Code>{Code::pushExpired, Code::pushExpired}));
    EXPECT_EQ(StrongAuthError(Code::pushExpired, "").rawCode(), 40000);
    EXPECT_TRUE(delegate->approvals.empty());
}

TEST_F(Push, UnusablePayloadsAreReportedAsErrors) {
    auto s = service->createSession(StrongAuthSessionKind::login, "u1");
    auto withUser = [&](const char* userId) {
        return JSONValue::object({{"notification_type", JSONValue::string("auth")},
                                  {"session_id", JSONValue::string(s.sessionId)},
                                  {"user_id", JSONValue::string(userId)}});
    };
    struct Case {
        const char* name;
        JSONValue payload;
        Code expected;
    };
    const Case cases[] = {
        {"not an object", JSONValue::string("hello"), Code::invalidPushPayload},
        {"empty object", JSONValue::object({}), Code::invalidPushPayload},
        {"no session id",
         JSONValue::object(
             {{"notification_type", JSONValue::string("auth")}, {"user_id", JSONValue::string("u1")}}),
         Code::invalidPushPayload},
        {"unknown kind",
         JSONValue::object(
             {{"notification_type", JSONValue::string("other")}, {"user_id", JSONValue::string("u1")}}),
         Code::invalidPushPayload},
        {"number as user id",
         JSONValue::object({{"notification_type", JSONValue::string("auth")},
                            {"session_id", JSONValue::string(s.sessionId)},
                            {"user_id", JSONValue::number("7")}}),
         Code::invalidPushPayload},
        {"user not held", withUser("u9"), Code::accountNotFound},
        {"unknown session",
         JSONValue::object({{"notification_type", JSONValue::string("auth")},
                            {"session_id", JSONValue::string("nope")},
                            {"user_id", JSONValue::string("u1")}}),
         Code::sessionNotFound},
    };
    for (const auto& c : cases) {
        delegate->errors.clear();
        hand(c.payload);
        EXPECT_EQ(delegate->errors, std::vector<Code>{c.expected}) << c.name;
    }
    EXPECT_TRUE(delegate->approvals.empty());
}

TEST_F(Push, AnUnenrolmentRemovesTheAccountOfThisDeviceOnly) {
    hand(service->unenrollPushPayload("u1", "another-device"));
    EXPECT_EQ(delegate->errors, std::vector<Code>{Code::invalidPushPayload});
    EXPECT_EQ(sdk->accounts().size(), 1u);

    ASSERT_TRUE(service->removeAccount("u1"));
    hand(service->unenrollPushPayload("u1", sdk->deviceId()));
    ASSERT_EQ(delegate->unenrolments.size(), 1u);
    EXPECT_EQ(text(delegate->unenrolments[0], "user_id"), "u1");
    EXPECT_TRUE(sdk->accounts().empty());
}

TEST_F(Push, TheTokenReachesTheService) {
    ASSERT_TRUE(done([&](auto cb) { sdk->registerPushToken(Data{0xde, 0xad, 0xbe, 0xef}, cb); }).ok());
    EXPECT_EQ(service->pushToken(sdk->deviceId()), "deadbeef");
    EXPECT_EQ(codeOf(done([&](auto cb) { sdk->registerPushToken({}, cb); })), Code::invalidArgument);
}

class Accounts : public Sessions {};

TEST_F(Accounts, TheStatusQueryDropsWhatTheServiceRemoved) {
    auto second = service->createEnrolment("u2", "B");
    ASSERT_TRUE(done([&](auto cb) { sdk->enroll(second.activationCode, cb); }).ok());
    ASSERT_TRUE(service->removeAccount("u2"));
    auto statuses = wait<std::vector<SDKAccountStatusEntry>>([&](auto cb) { sdk->accountsStatus(cb); });
    ASSERT_TRUE(statuses.ok());
    EXPECT_EQ(statuses.value(), (std::vector<SDKAccountStatusEntry>{{"u1", SDKAccountStatus::active},
                                                                    {"u2", SDKAccountStatus::removed}}));
    ASSERT_EQ(sdk->accounts().size(), 1u);
    EXPECT_EQ(sdk->accounts()[0].userId, "u1");
}

TEST_F(Accounts, LogoutNeedsAnUnlockAndAnswersForUnknownUsers) {
    sdk->lock();
    EXPECT_EQ(codeOf(done([&](auto cb) { sdk->logoutAccount("u1", cb); })), Code::sdkLocked);
    ASSERT_TRUE(unlock().ok());
    EXPECT_EQ(codeOf(done([&](auto cb) { sdk->logoutAccount("u9", cb); })), Code::accountNotFound);
    ASSERT_TRUE(done([&](auto cb) { sdk->logoutAccount("u1", cb); }).ok());
    EXPECT_TRUE(sdk->accounts().empty());
    EXPECT_TRUE(service->accounts().empty());
}

} // namespace
} // namespace hvk::testing
