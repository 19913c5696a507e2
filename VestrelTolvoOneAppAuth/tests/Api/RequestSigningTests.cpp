// The one-app request signature: the signed text, which device key signs, the header, and the
// requests that cannot be signed (they fail instead of going out unsigned). Also the app headers.
#include "TolvoTestSupport.h"

#include "VestrelTolvoOneAppAuth/Api/RequestSigning.h"
#include "VestrelTolvoOneAppAuth/Errors/TolvoOneAppAuthErrorClient.h"
#include "foundation/Base64.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace hvk {
namespace {

using tolvotest::KeyRing;
using tolvotest::MemoryContractStorage;
using tolvotest::rsaKey;

// Checks the signed text, the choice of key, the signature header and the app headers, with
// requests built by one small helper. The fixture links three sources: the storage leads from a
// contract to a key id, the ring from a key id to a key, and the attempt manager supplies the key
// id of a running activation. Tests steer the signer by changing these sources between calls, so
// the order of the steps inside a test matters. To prove who signed, the fixture rebuilds the
// signed text from the finished request and tries the ring's keys on it; failures are read from
// the thrown reason.
URLRequest request(std::string method, std::string url, std::optional<std::string> body = std::nullopt) {
    // The parsed URL is dereferenced without a test, so callers have to pass text that parses.
    URLRequest r(*URL::parse(url));
    r.httpMethod = std::move(method);
    // No body and an empty body stay different here: nullopt leaves the field unset, while "" sets
    // a body of zero bytes. The table below has a row for each.
    if (body)
        r.body = dataFromString(*body);
    return r;
}

// Each of the four lines ends with its own line feed. A missing body therefore leaves two at the
// end, one closing the path and one closing the empty body line.
TEST(SignatureBaseTest, FourLinesOfMethodHostPathAndBody) {
    struct Case {
        const char* what;
        URLRequest request;
        // nullopt means that no text can be built at all, which differs from a text whose body
        // line is empty.
        std::optional<std::string> base;
    };
    // The same string goes into the request and into the expected text, so the row shows that the
    // JSON is taken over byte for byte, without reordering keys or adding spaces.
    const std::string completeBody = R"({"enrollmentAttemptUuid":"a1","userId":"u1","deviceId":"d1"})";
    // The row with the invalid body uses the bytes ff and fe, which never occur in UTF-8. The two
    // braces after them are valid text, yet the expected line is empty, so the body is dropped as
    // a whole and not in part.
    const Case cases[] = {
        {"a POST without body ends with the path and two line feeds",
         request("POST", "https://auth.example.ch/mapp/fut/authentication/logout"),
         "POST\nauth.example.ch\n/mapp/fut/authentication/logout\n\n"},
        {"a PUT with its JSON body, the bytes as text",
         request("PUT", "https://auth.example.ch/fut/enrollment/attempts/complete", completeBody),
         "PUT\nauth.example.ch\n/fut/enrollment/attempts/complete\n" + completeBody + "\n"},
        {"the host is lower-cased, the path keeps its case",
         request("GET", "https://Auth.EXAMPLE.ch/Mapp/Fut/Check"),
         "GET\nauth.example.ch\n/Mapp/Fut/Check\n\n"},
        {"the query and the fragment are not signed",
         request("GET", "https://auth.example.ch/fut/activations?user=1&x=2#top"),
         "GET\nauth.example.ch\n/fut/activations\n\n"},
        {"port and user information stay out of the host line",
         request("DELETE", "https://joe@auth.example.ch:8443/fut/activations/d1"),
         "DELETE\nauth.example.ch\n/fut/activations/d1\n\n"},
        {"the path is percent-decoded", request("GET", "https://auth.example.ch/fut/a%20b"),
         "GET\nauth.example.ch\n/fut/a b\n\n"},
        {"the method is upper-cased", request("post", "https://auth.example.ch/fut"),
         "POST\nauth.example.ch\n/fut\n\n"},
        {"an empty body is an empty line", request("PUT", "https://auth.example.ch/fut", ""),
         "PUT\nauth.example.ch\n/fut\n\n"},
        {"a body that is not UTF-8 is signed as an empty line",
         request("PUT", "https://auth.example.ch/fut", std::string("\xff\xfe{}", 4)),
         "PUT\nauth.example.ch\n/fut\n\n"},
        {"no method, no base", request("", "https://auth.example.ch/fut"), std::nullopt},
        {"no host, no base", request("GET", "file:///tmp/x"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(signatureBase(c.request), c.base) << c.what;
    // This case stands outside the table because the request helper cannot build a request without
    // a URL.
    URLRequest withoutUrl;
    withoutUrl.httpMethod = "POST";
    EXPECT_EQ(signatureBase(withoutUrl), std::nullopt) << "no URL, no base";
}

// Starts with two contracts, c1 being the current one, and three keys. The third key is in the
// ring but belongs to no contract, so only a running activation can lead to it.
class SigningTest : public ::testing::Test {
protected:
    SigningTest() {
        // The storage holds only key ids and the ring only keys. Both halves are needed, which
        // lets a test break one of them and tell the reasons apart.
        storage->setKeychainId("key-c1", "c1");
        storage->setKeychainId("key-c2", "c2");
        storage->setCurrentContractId("c1");
        // The three ids need different RSA keys. If two ids shared one, signerOf would name
        // whichever it met first.
        ring->keys.emplace("key-c1", SecKey::of(rsaKey(0)));
        ring->keys.emplace("key-c2", SecKey::of(rsaKey(1)));
        ring->keys.emplace("key-activation", SecKey::of(rsaKey(2)));
    }

    /// Runs an activation whose key pair is "key-activation" (its code is never a key id).
    void startActivation() {
        // Both values are set because the code alone does not change the key choice; it is the key
        // id that lets the activation sign.
        attempt.setActivationCode("ABCD1234EFGH5678", ActivationCodeType::shortCode);
        attempt.activationKeyId = "key-activation";
    }

    /// Which of the ring's keys made the request's signature; none when none did.
    std::optional<std::string> signerOf(const URLRequest& signedRequest) {
        auto header = signedRequest.value(TolvoHeaders::signature);
        if (!header)
            return std::nullopt;
        // A header that is not base64 gives the same result as a missing header: no signer.
        auto signature = base64Decoded(*header);
        if (!signature)
            return std::nullopt;
        // The text is rebuilt from the signed request, which works because the signature header is
        // not part of it. A request without a base would throw here.
        auto base = signatureBase(signedRequest).value();
        // The algorithm is the message variant, which hashes its input itself, so the text is
        // passed as it is and not as a digest.
        for (const auto& [id, key] : ring->keys)
            if (key.publicKey().verify(
                    SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256,
                    ByteView(reinterpret_cast<const std::uint8_t*>(base.data()), base.size()), *signature))
                return id;
        return std::nullopt;
    }

    // Turns the thrown reason into a value that can be compared. An empty result means that
    // signing succeeded or that another kind of error came, and the latter is also recorded as a
    // failure.
    std::optional<RequestSigningError> signingError(const URLRequest& r,
                                                    std::optional<std::string> contractId) {
        try {
            signer.sign(r, contractId);
        } catch (const Error& error) {
            if (auto* signing = error.as<RequestSigningError>())
                return *signing;
            ADD_FAILURE() << "another error: " << error.description();
        }
        return std::nullopt;
    }

    // Members are initialized in the order of their declaration, and the signer's initializer uses
    // the three before it, so the signer has to stay last.
    std::shared_ptr<MemoryContractStorage> storage = std::make_shared<MemoryContractStorage>();
    std::shared_ptr<KeyRing> ring = KeyRing::make();
    OneAppAuthAttemptManager attempt;
    // Built once per test, before the constructor body fills the storage and the ring. The tests
    // expect later changes to these and to the attempt to count at the next call.
    RequestSigner signer{KeyRing::client(ring), storage, attempt};
};

// The order checked is: a named contract, then the activation's key id, then the current contract.
// Each step starts from the state the one before left behind.
TEST_F(SigningTest, KeyChoiceFollowsTheNamedContractTheActivationAndTheCurrentContract) {
    EXPECT_EQ(signer.signingKeyId(std::nullopt), "key-c1") << "no activation: the current contract's key";
    EXPECT_EQ(signer.signingKeyId("c2"), "key-c2") << "a named contract: its own key";

    attempt.setActivationCode("ABCD1234EFGH5678", ActivationCodeType::shortCode);
    EXPECT_EQ(signer.signingKeyId(std::nullopt), "key-c1") << "the activation code itself is never a key id";

    startActivation();
    EXPECT_EQ(signer.signingKeyId(std::nullopt), "key-activation")
        << "a running activation signs with its key";
    EXPECT_EQ(signer.signingKeyId("c2"), "key-c2") << "a named contract wins over the activation";
    EXPECT_EQ(signer.signingKeyId("c9"), std::nullopt)
        << "a named contract without entry has no key, the activation is not consulted";

    // With the current contract gone, the activation is the only source left, so the reset further
    // down must leave the signer with no key id.
    storage->removeCurrentContractId();
    EXPECT_EQ(signer.signingKeyId(std::nullopt), "key-activation")
        << "an activation without current contract";

    attempt.reset();
    EXPECT_EQ(attempt.activationKeyId, std::nullopt) << "the key id goes with the attempt";
    EXPECT_EQ(signer.signingKeyId(std::nullopt), std::nullopt) << "no activation and no current contract";

    // c3 was never given a key id in the storage. Being current is not enough, and the signer does
    // not fall back to the key of c1 or c2.
    storage->setCurrentContractId("c3");
    EXPECT_EQ(signer.signingKeyId(std::nullopt), std::nullopt) << "a current contract without entry";
}

TEST_F(SigningTest, TheSignatureIsTheChosenKeysOverTheSignedText) {
    // The mixed-case host and the query make the sent URL differ from the signed text, which has
    // auth.example.ch and no x=1. The URL itself must still come back unchanged.
    const auto complete = request("PUT", "https://Auth.Example.ch/mapp/fut/enrollment/attempts/complete?x=1",
                                  R"({"enrollmentAttemptUuid":"a1","userId":"u1","deviceId":"d1"})");

    const auto byCurrent = signer.sign(complete, std::nullopt);
    EXPECT_EQ(signerOf(byCurrent), "key-c1");
    const auto header = byCurrent.value(TolvoHeaders::signature).value();
    EXPECT_EQ(header.find('\n'), std::string::npos) << "standard base64 in one line";
    // The 344 follows from 256 / 3, rounded up to 86 groups of four characters each.
    EXPECT_EQ(header.size(), 344u) << "a 2048-bit signature is 256 bytes, 344 base64 characters with padding";
    EXPECT_FALSE(complete.value(TolvoHeaders::signature)) << "the input request is not changed";
    EXPECT_EQ(byCurrent.body, complete.body);
    EXPECT_EQ(byCurrent.url, complete.url);

    EXPECT_EQ(signerOf(signer.sign(complete, "c2")), "key-c2");
    startActivation();
    EXPECT_EQ(signerOf(signer.sign(complete, std::nullopt)), "key-activation");

    // Signing again replaces the header instead of adding a second one.
    const auto twice = signer.sign(signer.sign(complete, "c2"), std::nullopt);
    // The activation started above is still running, so the second signing uses its key. The one
    // remaining value must be the later signature, not the one made with the key of c2.
    EXPECT_EQ(twice.headers.values(TolvoHeaders::signature).size(), 1u);
    EXPECT_EQ(signerOf(twice), "key-activation");
}

TEST_F(SigningTest, ARequestThatCannotBeSignedFailsWithItsReason) {
    // Has a method, a host and a plain ASCII body, so each failure with it comes from the key
    // side.
    const auto plain = request("POST", "https://auth.example.ch/fut/enrollment/attempts", R"({"a":"b"})");
    using Reason = RequestSigningError::Reason;

    EXPECT_EQ(signingError(plain, "c9"), RequestSigningError{Reason::noKeyId}) << "a contract without entry";
    startActivation();
    EXPECT_EQ(signingError(plain, "c9"), RequestSigningError{Reason::noKeyId})
        << "also while an activation runs";
    attempt.reset();
    storage->removeCurrentContractId();
    EXPECT_EQ(signingError(plain, std::nullopt), RequestSigningError{Reason::noKeyId})
        << "no current contract";
    // Puts a usable key id back. Otherwise the next two requests would be expected to fail for the
    // missing key id and their own reasons would not show.
    storage->setCurrentContractId("c1");

    // The ü lies outside ASCII. The key and the method are fine here, so the body alone causes the
    // refusal, and no signature over altered text is made.
    EXPECT_EQ(
        signingError(request("POST", "https://auth.example.ch/fut", R"({"name":"Zürich"})"), std::nullopt),
        RequestSigningError{Reason::notAscii});
    EXPECT_EQ(signingError(request("", "https://auth.example.ch/fut"), std::nullopt),
              RequestSigningError{Reason::noSignatureBase});

    // The storage still leads to key-c1 but the ring no longer has it, hence noKey and not
    // noKeyId.
    ring->keys.erase("key-c1");
    EXPECT_EQ(signingError(plain, std::nullopt), RequestSigningError{Reason::noKey}) << "the key is gone";

    // A key that cannot make an RSA signature (an EC key under the contract's id).
    ring->keys.emplace("key-c1", SecKey::of(PrivateKey::generate(KeyType::ecSecPrimeRandom, 256)));
    // The key is found this time, but an elliptic-curve key does not fit the RSA algorithm, so the
    // failure comes one step later than a missing key.
    EXPECT_EQ(signingError(plain, std::nullopt), RequestSigningError{Reason::signingFailed});

    // A public key alone cannot sign.
    ring->keys.erase("key-c1");
    // emplace does not replace an existing entry, so without the erase before it the
    // elliptic-curve key would stay. A lone public key counts as no key, not as a failed
    // signature.
    ring->keys.emplace("key-c1", SecKey::of(rsaKey(0).publicKey()));
    EXPECT_EQ(signingError(plain, std::nullopt), RequestSigningError{Reason::noKey});
}

TEST_F(SigningTest, AFailedSigningIsATechnicalErrorOnTheScreens) {
    const auto plain = request("POST", "https://auth.example.ch/fut/authentication/logout");
    // No activation runs in this test, so removing the current contract takes away the last source
    // of a key id.
    storage->removeCurrentContractId();
    try {
        signer.sign(plain, std::nullopt);
        FAIL() << "an unsigned request must not come back";
    } catch (const Error& error) {
        EXPECT_EQ(TolvoOneAppAuthErrorClient().mapError(error),
                  OneAppAuthError(OneAppAuthError::technical{}));
        // The mapped error says only that something technical happened; the reason has to remain
        // readable in the original error's description.
        EXPECT_NE(error.description().find("noKeyId"), std::string::npos) << error.description();
    }
}

Bundle bundleWithInfo(const ScopedTemporaryDirectory& folder, const std::string& info) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the bundle is opened in the next one.
    std::ofstream(folder.path() / "Info.json") << info;
    return Bundle::at(folder.path()).value();
}

TEST(AppHeadersTest, TheOperatingSystemAndTheBundlesShortVersion) {
    // Each bundle needs a folder of its own because the file name is the same for all three.
    ScopedTemporaryDirectory withVersion, withoutVersion, numberVersion;
    const auto versioned = bundleWithInfo(withVersion, R"({"CFBundleShortVersionString":"5.2.0"})");
    const auto unversioned = bundleWithInfo(withoutVersion, R"({"CFBundleName":"HVK"})");
    const auto notText = bundleWithInfo(numberVersion, R"({"CFBundleShortVersionString":5})");

    auto original = request("GET", "https://auth.example.ch/fut/mapp/versions/check");
    // The value comes first and the name second. This entry is set beforehand so that the test can
    // see it replaced.
    original.setValue("Android", "x-mapp-os");
    original.setValue("keep", "X-Other");

    const auto headed = addingAppHeaders(original, versioned);
    // Reads the whole list of values, so a second entry left beside the new one would show.
    EXPECT_EQ(headed.headers.values("x-mapp-os"), std::vector<std::string>{"iOS"})
        << "replaces the same name";
    EXPECT_EQ(headed.value("x-mapp-version"), "5.2.0");
    EXPECT_EQ(headed.value("X-Other"), "keep");
    EXPECT_EQ(original.value("x-mapp-os"), "Android") << "the input request is not changed";

    // A missing version and one that is not text are treated alike: the number 5 is not turned
    // into "5", the version header is left out, and the system header is still set.
    for (const auto* bundle : {&unversioned, &notText}) {
        const auto osOnly = addingAppHeaders(request("GET", "https://auth.example.ch/"), *bundle);
        EXPECT_EQ(osOnly.value("x-mapp-os"), "iOS");
        EXPECT_FALSE(osOnly.value("x-mapp-version"));
    }
}

} // namespace
} // namespace hvk
