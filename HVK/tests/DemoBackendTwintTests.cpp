// The demo's TWINT authorize endpoint: only within a logged-in session, a 302 to the TWINT app's
// registered address with a new code and the state (encoded, after an existing query), the
// server's own judgement of the response type and the challenge, and no redirect to an address
// that is not the TWINT app's.
#include "DemoBackendSupport.h"

#include "foundation/URL.h"

#include <gtest/gtest.h>

#include <regex>

namespace hvk::testing {
namespace {

// RSA key generation is slow, so the key is made at the first use and then kept for all tests of
// this file.
const PrivateKey& twintDeviceKey() {
    static const PrivateKey key = PrivateKey::generate(KeyType::rsa, 2048);
    return key;
}

// The redirect address is passed percent-encoded. The state stands for "a b&c+d", whose space,
// ampersand and plus would damage the answer's query if they were put back unencoded.
std::string twintQuery(const std::string& redirect = "twint-issuer1%3A%2F%2Fbank-answer",
                       const std::string& responseType = "code", const std::string& method = "S256") {
    return "/ebanking/v1/twint/"
           "authorize?client_id=twint-app&code_challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"
           "&code_challenge_method=" +
           method + "&redirect_uri=" + redirect + "&response_type=" + responseType +
           "&scope=openid&state=a%20b%26c%2Bd";
}

class DemoTwintTest : public DemoBackendFixture {
protected:
    // The first call that needs a session enrols a device and logs in; later calls of the same
    // test reuse that cookie. With withSession false no cookie is sent, even if one is already
    // held.
    Reply authorize(const std::string& target, bool withSession = true) {
        SentRequest request{"GET", target};
        if (withSession) {
            if (cookie.empty())
                cookie = sessionCookieOfALogin(enrolDevice(twintDeviceKey()), twintDeviceKey());
            request.cookie = cookie;
        }
        return send(request);
    }
    std::string cookie;
};

TEST_F(DemoTwintTest, AConsentWithinTheSessionGetsACodeForTheTwintApp) {
    const auto refused = authorize(twintQuery(), false);
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.headers.count("Location"), 0u);

    const auto granted = authorize(twintQuery());
    ASSERT_EQ(granted.status, 302) << granted.body;
    EXPECT_EQ(granted.headers.at("Cache-Control"), "no-store");
    // The code is 32 lower-case hex digits, and the state must come back in the same encoding in
    // which it was sent.
    const std::regex answer(R"(twint-issuer1://bank-answer\?code=[0-9a-f]{32}&state=a%20b%26c%2Bd)");
    EXPECT_TRUE(std::regex_match(granted.headers.at("Location"), answer)) << granted.headers.at("Location");
    EXPECT_NE(authorize(twintQuery()).headers.at("Location"), granted.headers.at("Location"))
        << "a new code each time";

    // The address already has the query session=7, so the code must be joined with an ampersand
    // and not with a second question mark.
    const auto withQuery = authorize(twintQuery("twint-extended%3A%2F%2Fanswer%3Fsession%3D7"));
    ASSERT_EQ(withQuery.status, 302);
    EXPECT_TRUE(withQuery.headers.at("Location").starts_with("twint-extended://answer?session=7&code="));
}

TEST_F(DemoTwintTest, TheServerJudgesTheRequestAndAnswersOnlyTheTwintAppsAddress) {
    // A wrong response type or challenge method is reported by redirect, as the address is the
    // TWINT app's. An address that isn't accepted gets a plain 400 without a Location.
    const struct {
        std::string target;
        int status;
        std::string location; // "" for none
    } cases[] = {
        {twintQuery("twint-issuer1%3A%2F%2Fa", "token"), 302,
         "twint-issuer1://"
         "a?error=unsupported_response_type&error_description=only%20the%20authorization%20code%20is%20"
         "issued&state=a%20b%26c%2Bd"},
        {twintQuery("twint-issuer1%3A%2F%2Fa", "code", "plain"), 302,
         "twint-issuer1://"
         "a?error=invalid_request&error_description=a%20S256%20code%20challenge%20is%20required&state="
         "a%20b%26c%2Bd"},
        {twintQuery("https%3A%2F%2Fevil.example%2Fcb"), 400, ""},
        {twintQuery("TWINT-ISSUER2%3A%2F%2Fa"), 400, ""},
        {"/ebanking/v1/twint/authorize", 400, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const auto reply = authorize(c.target);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        const auto location = reply.headers.find("Location");
        // A missing header is compared as "", the value the 400 cases expect.
        EXPECT_EQ(location == reply.headers.end() ? "" : location->second, c.location);
    }
    // Sent without a cookie, yet the answer is 405 and not 401, so the method is judged before the
    // session.
    EXPECT_EQ(send({"POST", twintQuery()}).status, 405);
}

} // namespace
} // namespace hvk::testing
