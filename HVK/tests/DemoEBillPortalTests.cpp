// The offline demo's e-bill portal on the demonstration back-end: a one-time artifact signs a
// browser on once, and only a signed-on browser sees the e-bills.
#include "DemoBackendSupport.h"

#include "DemoBackend/DemoBackend.h"
#include "foundation/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk::testing {
namespace {

/// A type-4 artifact: 0x0004, endpoint index 0, a 20-byte source id, a 20-byte handle.
std::string artifact(std::uint8_t handle, std::uint8_t type = 4) {
    // The lengths add up to 2 + 2 + 20 + 20 = 44. The type is big-endian, so byte 1 is its low
    // byte, and byte 43 is the last of the handle. The same arguments give the same string, which
    // is how an artifact can be sent twice.
    Data bytes(44, 0);
    bytes[1] = type;
    bytes[43] = handle;
    return base64Encoded(ByteView(bytes));
}

// Escapes only the four characters that base64 text and the portal's URL need: '+' is 0x2B and
// becomes "%2B". A bare '+' would be read as a space in a form. Others, '&' and '%' included, pass
// through unchanged.
std::string formEncoded(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '+' || c == '/' || c == '=' || c == ':')
            out += "%" + std::string{"0123456789ABCDEF"[static_cast<unsigned char>(c) >> 4]} +
                   std::string{"0123456789ABCDEF"[static_cast<unsigned char>(c) & 0xF]};
        else
            out += c;
    }
    return out;
}

class DemoEBillPortalTest : public DemoBackendFixture {
protected:
    Reply signOn(const std::string& samlArtifact, const std::string& relay) {
        return send({"POST", "/ebill/saml/acs", "SAMLart=" + formEncoded(samlArtifact) + "&RelayState=" + formEncoded(relay)});
    }
    std::string portal() const { return backend->eBillPortalBaseURL() + "portal/"; }
};

TEST_F(DemoEBillPortalTest, AnArtifactSignsOnOnceAndOnlyASignedOnBrowserSeesTheBills) {
    EXPECT_EQ(backend->eBillPortalBaseURL().rfind("https://localhost:", 0), 0u) << "on this machine";

    const auto signedOn = signOn(artifact(1), portal());
    ASSERT_EQ(signedOn.status, 303) << signedOn.body;
    EXPECT_EQ(signedOn.headers.at("Location"), portal());
    const auto cookie = signedOn.headers.at("Set-Cookie");
    ASSERT_EQ(cookie.rfind("portal_session=", 0), 0u) << cookie;
    // A browser sends back only the name=value pair, so the attributes from the first ';' on are
    // cut off.
    const auto session = cookie.substr(0, cookie.find(';'));

    SentRequest page{"GET", "/ebill/portal/"};
    page.cookie = session;
    const auto bills = send(page);
    EXPECT_EQ(bills.status, 200);
    EXPECT_NE(bills.body.find("Your eBills"), std::string::npos) << bills.body;

    struct Refused {
        const char* what;
        std::string artifact;
        std::string relay;
    };
    // The first case relies on the sign-on above having spent artifact(1). Handles 2 and 3 are
    // fresh, so reuse cannot be why those are refused.
    for (const auto& c : {Refused{"used twice", artifact(1), portal()}, Refused{"not type 4", artifact(2, 3), portal()},
                          Refused{"not an artifact", "bm90IGFuIGFydGlmYWN0", portal()},
                          Refused{"relay elsewhere", artifact(3), "https://elsewhere.example/portal/"}}) {
        const auto refused = signOn(c.artifact, c.relay);
        EXPECT_EQ(refused.status, 403) << c.what;
        EXPECT_EQ(refused.headers.count("Set-Cookie"), 0u) << c.what;
    }

    EXPECT_EQ(send({"GET", "/ebill/portal/"}).status, 401) << "no cookie";
    SentRequest forged{"GET", "/ebill/portal/"};
    forged.cookie = "portal_session=0123456789abcdef0123456789abcdef";
    EXPECT_EQ(send(forged).status, 401) << "a session it never gave";
    // This request has no cookie either, yet expects 404 rather than 401: an unknown path is not
    // reported as a missing session.
    EXPECT_EQ(send({"GET", "/ebill/elsewhere"}).status, 404);
}

} // namespace
} // namespace hvk::testing
