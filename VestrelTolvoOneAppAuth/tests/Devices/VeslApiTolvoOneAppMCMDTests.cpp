// The device activations as a loopback HTTPS back-end receives them: the list and the challenge
// signed by the default rule, the deletions signed as each says, all on the REST client's pinned
// session.
#include "TolvoTestSupport.h"

#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelTolvoOneAppAuth/Devices/VeslApiTolvoOneAppMCMD.h"
#include "foundation/Base64.h"
#include "net/URLError.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using resttest::await;
using tolvotest::KeyRing;
using tolvotest::MemoryContractStorage;
using tolvotest::rsaKey;

// A configuration in which only the base address varies, because the loopback server's address is
// known only at run time.
struct FixedOneAppConfig final : OneAppAuthConfigProtocol {
    explicit FixedOneAppConfig(std::string base)
        : base(std::move(base)) {}
    std::string base;
    // The parsed address is dereferenced without a check, so `base` has to be a valid URL.
    URL authBaseUrl() const override { return *URL::parse(base); }
    std::string futuraeSdkId() const override { return "sdk-id"; }
    std::string futuraeSdkKey() const override { return ""; }
    std::optional<URL> mobileOnlyMigrationAuthenticationEndpointBaseUrl() const override {
        return std::nullopt;
    }
};

// Runs the real client and signer against a loopback server. Three different RSA keys are in the
// ring, so the signature on a received request reveals which key made it. c1 is the current
// contract.
class VeslApiTolvoOneAppMCMDTest : public ::testing::Test {
protected:
    VeslApiTolvoOneAppMCMDTest() {
        storage->setKeychainId("key-c1", "c1");
        storage->setKeychainId("key-c2", "c2");
        storage->setCurrentContractId("c1");
        ring->keys.emplace("key-c1", SecKey::of(rsaKey(0)));
        ring->keys.emplace("key-c2", SecKey::of(rsaKey(1)));
        // No storage entry points to this key. It can be reached only through the activation key
        // id of the running attempt.
        ring->keys.emplace("key-activation", SecKey::of(rsaKey(2)));
    }

    VeslApiTolvoOneAppMCMD client() { return VeslApiTolvoOneAppMCMD(backend.api(), {config, signer}); }
    // Finds out who signed a request. The result is empty without a signature header, the id of
    // the key that verifies the signature, or a fixed text if none does.
    std::optional<std::string> signerOf(const RecordedRequest& request) {
        auto header = request.header("x-req-signature");
        if (!header)
            return std::nullopt;
        const std::string base = request.method + "\n127.0.0.1\n" + request.path + "\n" + request.body + "\n";
        // A header that is not valid Base64 becomes empty data, which no key verifies, so it ends
        // in the fixed text below and not in the unsigned case.
        auto signature = base64Decoded(*header).value_or(Data{});
        for (const auto& [id, key] : ring->keys)
            if (key.publicKey().verify(
                    SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256,
                    ByteView(reinterpret_cast<const std::uint8_t*>(base.data()), base.size()), signature))
                return id;
        return "<a signature of no device key>";
    }

    resttest::Backend backend;
    // Reads the server's address, so it has to stay below `backend`.
    std::shared_ptr<FixedOneAppConfig> config =
        std::make_shared<FixedOneAppConfig>(backend.server.baseURL() + "/mapp");
    std::shared_ptr<MemoryContractStorage> storage = std::make_shared<MemoryContractStorage>();
    std::shared_ptr<KeyRing> ring = KeyRing::make();
    OneAppAuthAttemptManager attempt;
    // Needs the ring, the storage and the attempt, and therefore comes last. An activation key id
    // set on `attempt` later still reaches this signer.
    std::shared_ptr<RequestSigner> signer =
        std::make_shared<RequestSigner>(KeyRing::client(ring), storage, attempt);
};

// By default the current contract's key signs, unless an enrolment attempt has an activation key;
// that key then takes precedence.
TEST_F(VeslApiTolvoOneAppMCMDTest, TheListAndTheChallengeAreSignedByTheDefaultRule) {
    backend.server.route(
        "GET", "/mapp/fut/activations",
        TestResponse{200, {}, R"([{"id":"d1","displayName":"Phone"},{"id":"d2","displayName":"Tablet"}])"});
    backend.server.route(
        "POST", "/mapp/fut/activations",
        TestResponse{
            201,
            {},
            R"({"activationQrcodeDataUri":"data:image/png;base64,QUJD","expiresInMilliseconds":60000})"});
    auto api = client();

    auto listed = await(api.getActivations());
    ASSERT_EQ(listed.values.size(), 1u);
    EXPECT_EQ(listed.values[0], (std::vector<TolvoOneAppDeviceResponse>{{"d1", "Phone"}, {"d2", "Tablet"}}));
    // c1 is still current, so the change of signer on the next call is due to this line alone.
    attempt.activationKeyId = "key-activation";
    auto challenge = await(api.createActivation());
    ASSERT_EQ(challenge.values.size(), 1u);
    EXPECT_EQ(challenge.values[0].activationQrcodeDataUri, "data:image/png;base64,QUJD");
    EXPECT_EQ(challenge.values[0].expiresInMilliseconds, 60000);

    // Both calls use the same path and are returned in the order received, so the GET comes first
    // and the POST second.
    const auto received = backend.server.requests("/mapp/fut/activations");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(signerOf(received[0]), "key-c1");
    EXPECT_EQ(received[1].method, "POST");
    EXPECT_EQ(received[1].body, "");
    EXPECT_EQ(signerOf(received[1]), "key-activation");
    for (const auto& r : received) {
        EXPECT_FALSE(r.header("x-mapp-os")) << "no app headers on these calls";
        EXPECT_FALSE(r.header("x-mapp-version"));
    }
}

TEST_F(VeslApiTolvoOneAppMCMDTest, EachDeletionIsSignedAsItSays) {
    for (const char* id : {"d1", "d2", "d3"})
        backend.server.route("DELETE", std::string("/mapp/fut/activations/") + id, TestResponse{204, {}, ""});
    auto api = client();

    // A 204 answer has no body, yet the publisher has to deliver exactly one empty value and not
    // just finish.
    EXPECT_EQ(await(api.deleteActivation(Device{"d1", "Phone"})).values.size(), 1u);
    EXPECT_EQ(await(api.deleteActivationUnsigned(Device{"d2", "Tablet"})).values.size(), 1u);
    // The contract supplies both parts of the request: its device id d3 goes into the path, and
    // its id c2 selects the signing key although c1 is current.
    EXPECT_EQ(await(api.deleteActivation(Contract{"c2", "d3", "22222", std::nullopt})).values.size(), 1u);

    struct Expected {
        const char* path;
        // Empty means that no signature header may be sent at all.
        std::optional<std::string> signer;
    };
    const Expected expected[] = {{"/mapp/fut/activations/d1", "key-c1"},
                                 {"/mapp/fut/activations/d2", std::nullopt},
                                 {"/mapp/fut/activations/d3", "key-c2"}};
    for (const auto& e : expected) {
        const auto received = backend.server.requests(e.path);
        ASSERT_EQ(received.size(), 1u) << e.path;
        EXPECT_EQ(received[0].method, "DELETE") << e.path;
        EXPECT_EQ(received[0].body, "") << e.path;
        EXPECT_EQ(received[0].header("Content-Type"), "application/json; charset=utf-8") << e.path;
        EXPECT_EQ(signerOf(received[0]), e.signer) << e.path << " (c1 is current)";
    }
}

TEST_F(VeslApiTolvoOneAppMCMDTest, DeletionsThatCannotBeSignedOrNameNoActivationAreNotSent) {
    auto api = client();
    // Storage has no entry for c9, so the signer finds no key id and the deletion stops before
    // anything is sent.
    auto unknownContract = await(api.deleteActivation(Contract{"c9", "d9", "99999", std::nullopt}));
    ASSERT_TRUE(unknownContract.error);
    ASSERT_TRUE(unknownContract.error->is<RequestSigningError>());
    EXPECT_EQ(unknownContract.error->as<RequestSigningError>()->reason, RequestSigningError::Reason::noKeyId);

    // No activation key is set in this test either, which leaves the default rule without a key to
    // sign with.
    storage->removeCurrentContractId();
    auto noCurrent = await(api.deleteActivation(Device{"d1", "Phone"}));
    ASSERT_TRUE(noCurrent.error);
    EXPECT_TRUE(noCurrent.error->is<RequestSigningError>());

    // The unsigned call is used because signing cannot be what refuses it. With an empty id the
    // path would end at the collection of activations.
    auto emptyId = await(api.deleteActivationUnsigned(Device{"", "Nameless"}));
    ASSERT_TRUE(emptyId.error);
    EXPECT_TRUE(emptyId.error->is<DeviceActivationRequestError>())
        << "the collection itself is never deleted";
    // c2 has a key, so the refusal comes from the empty device id and not from the signer.
    auto emptyContractDevice = await(api.deleteActivation(Contract{"c2", "", "22222", std::nullopt}));
    ASSERT_TRUE(emptyContractDevice.error);
    EXPECT_TRUE(emptyContractDevice.error->is<DeviceActivationRequestError>());

    // Covers requests to all paths. The errors above would not show on their own that nothing had
    // reached the server.
    EXPECT_TRUE(backend.server.requests().empty());
}

TEST_F(VeslApiTolvoOneAppMCMDTest, DeletionsKeepToTheRestClientsPinnedKeys) {
    // The route would answer with success, so a failure below can come only from the pinning.
    backend.server.route("DELETE", "/mapp/fut/activations/d1", TestResponse{204, {}, ""});
    // Pins the loopback host to a value that the server's key does not match.
    backend.pinning = {PinnedDomain{"127.0.0.1", "", false, {{"", "bm90IHRoZSBrZXk="}}}};
    auto api = client();
    // One publisher for each kind of deletion, since each has to go through the pinned session.
    // All three are built first and then awaited in turn.
    for (auto deletion :
         {api.deleteActivation(Device{"d1", "Phone"}), api.deleteActivationUnsigned(Device{"d1", "Phone"}),
          api.deleteActivation(Contract{"c1", "d1", "11111", std::nullopt})}) {
        auto refused = await(deletion);
        ASSERT_TRUE(refused.error && refused.error->is<URLError>());
        // Rejecting the server's key cancels the load, so it is reported as a cancellation and not
        // as an API error.
        EXPECT_EQ(refused.error->as<URLError>()->code, URLError::Code::cancelled)
            << "a key that is not pinned";
    }
    // The key is checked during the TLS handshake, before any HTTP request is sent.
    EXPECT_TRUE(backend.server.requests().empty());
}

} // namespace
} // namespace hvk
