// The one-app back-end's calls as a loopback HTTPS back-end receives them: method, path under the
// configured base address, app headers, signature and body; then their answers and refusals.
#include "TolvoOneAppAuth/VeslApiTolvoOneAppAuth.h"

#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelTolvoOneAppAuth/Errors/TolvoOneAppAuthErrorClient.h"
#include "foundation/Base64.h"
#include "foundation/TemporaryDirectory.h"
#include "security/Keys.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

namespace hvk {
namespace {

using resttest::await;

struct FixedOneAppConfig final : OneAppAuthConfigProtocol {
    explicit FixedOneAppConfig(std::string base)
        : base(std::move(base)) {}
    std::string base;
    URL authBaseUrl() const override { return *URL::parse(base); }
    std::string futuraeSdkId() const override { return "sdk-id"; }
    std::string futuraeSdkKey() const override { return ""; }
    std::optional<URL> mobileOnlyMigrationAuthenticationEndpointBaseUrl() const override {
        return std::nullopt;
    }
};

struct MemoryContracts final : ContractStorageProtocol {
    std::map<std::string, std::string> keyIds;
    std::optional<std::string> current;
    void setName(const std::string&, const std::string&) override {}
    std::string name(const std::string&) override { throw ContractStorageError::readingFailed(); }
    void setContractNumber(const std::string&, const std::string&) override {}
    std::optional<std::string> contractNumber(const std::string&) override { return std::nullopt; }
    void setKeychainId(const std::string& keyId, const std::string& id) override { keyIds[id] = keyId; }
    std::string keychainId(const std::string& id) override {
        auto found = keyIds.find(id);
        if (found == keyIds.end())
            throw ContractStorageError::readingFailed();
        return found->second;
    }
    void removeContract(const std::string& id) override { keyIds.erase(id); }
    void setCurrentContractId(const std::string& id) override { current = id; }
    std::string currentContractId() override {
        if (!current)
            throw ContractStorageError::readingFailed();
        return *current;
    }
    void removeCurrentContractId() override { current.reset(); }
};

const std::map<std::string, PrivateKey>& deviceKeys() {
    static const std::map<std::string, PrivateKey> keys{
        {"key-current", PrivateKey::generate(KeyType::rsa, 2048)},
        {"key-migrated", PrivateKey::generate(KeyType::rsa, 2048)},
        {"key-activation", PrivateKey::generate(KeyType::rsa, 2048)}};
    return keys;
}

class VeslApiTolvoOneAppAuthTest : public ::testing::Test {
protected:
    VeslApiTolvoOneAppAuthTest() {
        std::ofstream(bundleFolder.path() / "Info.json") << R"({"CFBundleShortVersionString":"5.2.0"})";
        contracts->setKeychainId("key-current", "c1");
        contracts->setKeychainId("key-migrated", "u-old");
        contracts->setCurrentContractId("c1");
        CryptoClient crypto;
        crypto.getPrivateKeyWithId = [](const std::string& id) -> std::optional<SecKey> {
            auto found = deviceKeys().find(id);
            if (found == deviceKeys().end())
                return std::nullopt;
            return SecKey::of(found->second);
        };
        signer = std::make_shared<RequestSigner>(crypto, contracts, attempt);
        api.emplace(backend.api(), VeslApiTolvoOneAppAuth::Dependencies{
                                       config, signer, Bundle::at(bundleFolder.path()).value()});
    }

    void answer(const std::string& method, const std::string& path, int status, std::string body) {
        backend.server.route(method, "/mapp/" + path,
                             TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)});
    }
    RecordedRequest only(const std::string& path) {
        auto received = backend.server.requests("/mapp/" + path);
        EXPECT_EQ(received.size(), 1u) << path;
        return received.empty() ? RecordedRequest{} : received.back();
    }
    /// The device key whose signature the request carries; none when unsigned or no key matches.
    static std::optional<std::string> signer_of(const RecordedRequest& request) {
        auto header = request.header("x-req-signature");
        if (!header)
            return std::nullopt;
        const std::string base = request.method + "\n127.0.0.1\n" + request.path + "\n" + request.body + "\n";
        auto signature = base64Decoded(*header);
        if (!signature)
            return std::nullopt;
        for (const auto& [id, key] : deviceKeys())
            if (key.publicKey().verify(
                    SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256,
                    ByteView(reinterpret_cast<const std::uint8_t*>(base.data()), base.size()), *signature))
                return id;
        return "<a signature of no device key>";
    }
    static std::map<std::string, std::string> bodyFields(const RecordedRequest& request) {
        std::map<std::string, std::string> fields;
        auto value = JSONDecoder().decode<JSONValue>(request.body);
        for (const auto& member : *value.objectValue())
            fields[member.key] = *member.value.stringValue();
        return fields;
    }

    resttest::Backend backend;
    ScopedTemporaryDirectory bundleFolder;
    std::shared_ptr<FixedOneAppConfig> config =
        std::make_shared<FixedOneAppConfig>(backend.server.baseURL() + "/mapp");
    std::shared_ptr<MemoryContracts> contracts = std::make_shared<MemoryContracts>();
    OneAppAuthAttemptManager attempt;
    std::shared_ptr<RequestSigner> signer;
    std::optional<VeslApiTolvoOneAppAuth> api;
};

TEST_F(VeslApiTolvoOneAppAuthTest, EachSignedCallSendsItsMethodPathBodyAndHeaders) {
    using Fields = std::map<std::string, std::string>;
    struct Case {
        std::string method, path;
        std::function<bool(const VeslApiTolvoOneAppAuth&)> call;
        Fields body;
        std::string answer;
    };
    auto completes = [](auto publisher) { return await(publisher).values.size() == 1; };
    const Case cases[] = {
        {"POST", "fut/enrollment/attempts",
         [&](const auto& a) {
             return completes(a.createEnrollmentAttempt({"9F86D0", "MIIB"}));
         },
         Fields{{"activationCodeHash", "9F86D0"}, {"publicKey", "MIIB"}},
         R"({"enrollmentAttemptUuid":"a1","expiresInMilliseconds":300000})"},
        {"POST", "fut/enrollment/attempts/confirmation-code",
         [&](const auto& a) { return completes(a.sendEnrollmentConfirmationCode({"a1"})); },
         Fields{{"enrollmentAttemptUuid", "a1"}},
         R"({"confirmationCodeSendNextAttemptInMilliseconds":30000,"phoneNumberMasked":"+41 ** *** 12 34"})"},
        {"PUT", "fut/enrollment/attempts/confirmation-code",
         [&](const auto& a) {
             return completes(a.submitEnrollmentConfirmationCode({"a1", "004711"}));
         },
         Fields{{"enrollmentAttemptUuid", "a1"}, {"confirmationCode", "004711"}}, ""},
        {"PUT", "fut/enrollment/attempts/complete",
         [&](const auto& a) {
             return completes(a.completeEnrollmentAttempt({"a1", "u1", "d1"}));
         },
         Fields{{"enrollmentAttemptUuid", "a1"}, {"userId", "u1"}, {"deviceId", "d1"}},
         R"({"certificate":"MIIC"})"},
        {"POST", "fut/authentication/attempts",
         [&](const auto& a) { return completes(a.createAuthenticationAttempt({"d1"})); },
         Fields{{"deviceId", "d1"}},
         R"({"authenticationAttemptUuid":"t1","mobileAuthUri":"hvk://auth?session_token=s&user_id=u"})"},
        {"PUT", "fut/authentication/attempts/complete",
         [&](const auto& a) {
             return completes(a.completeAuthenticationAttempt({"t1", "AB12"}));
         },
         Fields{{"authenticationAttemptUuid", "t1"}, {"sessionIdHash", "AB12"}}, "not even JSON"},
        {"POST", "fut/migration/attempts",
         [&](const auto& a) {
             return completes(a.createMigrationAttempt(std::nullopt, {"u-old", "MIIB"}));
         },
         Fields{{"userId", "u-old"}, {"publicKey", "MIIB"}}, R"({"migrationAttemptUuid":"m1"})"},
        {"PUT", "fut/migration/attempts/complete",
         [&](const auto& a) {
             return completes(a.completeMigrationAttempt(std::nullopt, {"m1", "u-old", "d1"}));
         },
         Fields{{"migrationAttemptUuid", "m1"}, {"userId", "u-old"}, {"deviceId", "d1"}}, ""},
    };
    for (const auto& c : cases) {
        backend.server.clearRequests();
        answer(c.method, c.path, 200, c.answer);
        EXPECT_TRUE(c.call(*api)) << c.method << " " << c.path << ": one answer";
        auto received = backend.server.requests("/mapp/" + c.path);
        ASSERT_EQ(received.size(), 1u) << c.method << " " << c.path;
        const auto& r = received[0];
        EXPECT_EQ(r.method, c.method) << c.path;
        EXPECT_EQ(r.query, "") << c.path;
        EXPECT_EQ(bodyFields(r), c.body) << c.method << " " << c.path;
        EXPECT_EQ(r.header("Content-Type"), "application/json; charset=utf-8") << c.path;
        EXPECT_EQ(r.header("x-mapp-os"), "iOS") << c.path;
        EXPECT_EQ(r.header("x-mapp-version"), "5.2.0") << c.path;
        EXPECT_EQ(signer_of(r), "key-current") << c.method << " " << c.path << ": the default rule";
    }
}

TEST_F(VeslApiTolvoOneAppAuthTest, LogoutIsASignedPostWithoutBody) {
    answer("POST", "fut/authentication/logout", 204, "");
    EXPECT_EQ(await(api->authenticationLogout()).values.size(), 1u);
    const auto r = only("fut/authentication/logout");
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.body, "");
    EXPECT_EQ(signer_of(r), "key-current") << "signed over the path and an empty body line";
    EXPECT_EQ(r.header("x-mapp-os"), "iOS");
}

TEST_F(VeslApiTolvoOneAppAuthTest, TheVersionCheckHasAppHeadersOnlyAndTheStatusMessagesNone) {
    answer("GET", "fut/mapp/versions/check", 200, R"({"updateAvailable":true,"updateRecommended":false})");
    answer("GET", "status/v1/messages", 200,
           R"([{"id":"m1","component":"mapp","operationalStatus":"OPERATIONAL"}])");
    contracts->removeCurrentContractId(); // nothing could sign them: they go all the same

    auto version = await(api->checkAppVersion());
    ASSERT_EQ(version.values.size(), 1u);
    EXPECT_EQ(version.values[0], (CheckAppVersionResponse{true, false}));
    const auto check = only("fut/mapp/versions/check");
    EXPECT_EQ(check.method, "GET");
    EXPECT_EQ(check.header("x-mapp-os"), "iOS");
    EXPECT_EQ(check.header("x-mapp-version"), "5.2.0");
    EXPECT_FALSE(check.header("x-req-signature"));

    auto messages = await(api->getStatusMessages());
    ASSERT_EQ(messages.values.size(), 1u);
    ASSERT_EQ(messages.values[0].size(), 1u);
    EXPECT_EQ(messages.values[0][0].id, "m1");
    const auto status = only("status/v1/messages");
    for (const char* header : {"x-mapp-os", "x-mapp-version", "x-req-signature"})
        EXPECT_FALSE(status.header(header)) << header;
}

TEST_F(VeslApiTolvoOneAppAuthTest, TheMigrationSignsWithTheNamedContractsKey) {
    answer("POST", "fut/migration/attempts", 200, R"({"migrationAttemptUuid":"m1"})");
    answer("PUT", "fut/migration/attempts/complete", 200, "");

    EXPECT_EQ(await(api->createMigrationAttempt("u-old", {"u-old", "MIIB"})).values.size(), 1u);
    EXPECT_EQ(signer_of(only("fut/migration/attempts")), "key-migrated");
    EXPECT_EQ(await(api->completeMigrationAttempt("u-old", {"m1", "u-old", "d1"})).values.size(), 1u);
    EXPECT_EQ(signer_of(only("fut/migration/attempts/complete")), "key-migrated");

    // A named contract without a stored key: not sent, also while an activation holds a key.
    backend.server.clearRequests();
    attempt.activationKeyId = "key-activation";
    auto refused = await(api->createMigrationAttempt("u-unknown", {"u-unknown", "MIIB"}));
    ASSERT_TRUE(refused.error);
    ASSERT_TRUE(refused.error->is<RequestSigningError>()) << refused.error->description();
    EXPECT_EQ(refused.error->as<RequestSigningError>()->reason, RequestSigningError::Reason::noKeyId);
    EXPECT_TRUE(backend.server.requests().empty()) << "nothing went out unsigned";

    // No contract named: the default rule, here the running activation's key.
    EXPECT_EQ(await(api->createMigrationAttempt(std::nullopt, {"u-old", "MIIB"})).values.size(), 1u);
    EXPECT_EQ(signer_of(only("fut/migration/attempts")), "key-activation");
}

TEST_F(VeslApiTolvoOneAppAuthTest, ACallThatCannotBeSignedFailsWithoutARequest) {
    contracts->removeCurrentContractId();
    answer("POST", "fut/authentication/logout", 200, "");
    answer("POST", "fut/enrollment/attempts", 200,
           R"({"enrollmentAttemptUuid":"a1","expiresInMilliseconds":1})");

    auto logout = await(api->authenticationLogout());
    ASSERT_TRUE(logout.error);
    EXPECT_TRUE(logout.error->is<RequestSigningError>());
    EXPECT_EQ(TolvoOneAppAuthErrorClient().mapError(*logout.error),
              OneAppAuthError(OneAppAuthError::technical{}));

    contracts->setCurrentContractId("c1");
    auto accented = await(api->createEnrollmentAttempt({"9F86D0", "Zürich"}));
    ASSERT_TRUE(accented.error);
    ASSERT_TRUE(accented.error->is<RequestSigningError>());
    EXPECT_EQ(accented.error->as<RequestSigningError>()->reason, RequestSigningError::Reason::notAscii);
    EXPECT_TRUE(backend.server.requests().empty()) << "nothing went out unsigned";

    // The activation's key signs once the enrolment made it.
    attempt.activationKeyId = "key-activation";
    EXPECT_EQ(await(api->createEnrollmentAttempt({"9F86D0", "MIIB"})).values.size(), 1u);
    EXPECT_EQ(signer_of(only("fut/enrollment/attempts")), "key-activation");
}

TEST_F(VeslApiTolvoOneAppAuthTest, RefusalsAndBadAnswersFailTheCall) {
    answer("POST", "fut/enrollment/attempts", 409,
           R"({"status":409,"type":"urn:problem-type:mapp:enrollment.attempts.enrollment.expired"})");
    auto expired = await(api->createEnrollmentAttempt({"9F86D0", "MIIB"}));
    ASSERT_TRUE(expired.error);
    ASSERT_TRUE(expired.error->is<APIError>()) << expired.error->description();
    EXPECT_EQ(expired.error->as<APIError>()->type,
              "urn:problem-type:mapp:enrollment.attempts.enrollment.expired");
    EXPECT_EQ(TolvoOneAppAuthErrorClient().mapError(*expired.error),
              OneAppAuthError(OneAppAuthError::expiredEnrollment{}));

    answer("POST", "fut/enrollment/attempts", 409,
           R"({"type":"urn:problem-type:mapp:enrollment.attempts.enrollment.expired"})");
    auto withoutStatus = await(api->createEnrollmentAttempt({"9F86D0", "MIIB"}));
    ASSERT_TRUE(withoutStatus.error);
    EXPECT_TRUE(withoutStatus.error->is<DecodingError>())
        << "no APIError without status: " << withoutStatus.error->description();

    answer("POST", "fut/enrollment/attempts", 200,
           R"({"enrollmentAttemptUuid":"a1","expiresInMilliseconds":"300000"})");
    auto mistyped = await(api->createEnrollmentAttempt({"9F86D0", "MIIB"}));
    ASSERT_TRUE(mistyped.error);
    EXPECT_TRUE(mistyped.error->is<DecodingError>());

    answer("PUT", "fut/authentication/attempts/complete", 500, R"({"status":500})");
    auto failed = await(api->completeAuthenticationAttempt({"t1", "AB12"}));
    ASSERT_TRUE(failed.error);
    ASSERT_TRUE(failed.error->is<APIError>());
    EXPECT_EQ(failed.error->as<APIError>()->type, std::nullopt);
}

TEST_F(VeslApiTolvoOneAppAuthTest, TheBaseAddressIsReadAtEveryCall) {
    answer("POST", "fut/authentication/logout", 200, "");
    backend.server.route("POST", "/other/fut/authentication/logout", TestResponse{200, {}, ""});

    auto publisher = api->authenticationLogout();
    EXPECT_TRUE(backend.server.requests().empty()) << "built at the call, sent on subscription";
    EXPECT_EQ(await(publisher).values.size(), 1u);
    config->base = backend.server.baseURL() + "/other";
    EXPECT_EQ(await(api->authenticationLogout()).values.size(), 1u);
    EXPECT_EQ(backend.server.requests("/mapp/fut/authentication/logout").size(), 1u);
    const auto moved = backend.server.requests("/other/fut/authentication/logout");
    ASSERT_EQ(moved.size(), 1u);
    const std::string base = "POST\n127.0.0.1\n/other/fut/authentication/logout\n\n";
    auto signature = base64Decoded(moved[0].header("x-req-signature").value_or("")).value_or(Data{});
    EXPECT_TRUE(deviceKeys()
                    .at("key-current")
                    .publicKey()
                    .verify(SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256,
                            ByteView(reinterpret_cast<const std::uint8_t*>(base.data()), base.size()),
                            signature))
        << "the signed path is the base address's path and the call's";
}

} // namespace
} // namespace hvk
