// The test back-end of the test-login program's offline demo, reached by the module's own login
// client and the signing client over pinned HTTPS: a login by user name, a refused body, and the
// mock signing whose signature makes the change that waits for it count.
#include "AppServices.h"
#include "DemoAddressChanges.h"
#include "DemoBackendSupport.h"

#include "VestrelAuthentication/Api/VeslApiAuthenticationProtocol.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/LiveOnlyApiClient.h"
#include "VestrelCore/Networking/VeslApiTransactionSigningProtocol.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk::testing {
namespace {

class DemoTestLoginTest : public DemoBackendFixture {
protected:
    /// The REST client as the offline test-login program makes its live-only clients.
    VeslApi api() { return eBankingApi(); }
};

TEST_F(DemoTestLoginTest, TheTestServerLogsInByUserName) {
    const testlogin::VeslApiAuthentication login(api(), [] { return std::string("DEVICE"); });
    const auto accepted = resttest::await(login.login("UJC459", "42", testlogin::SignAction::default_,
                                                      testlogin::TransactionVerificationType::default_,
                                                      testlogin::TokenType::opticalChallenge));
    EXPECT_TRUE(accepted.finished);
    EXPECT_FALSE(accepted.error);
    // An empty user name, not a missing one: the request is sent and it is the server that answers
    // 400.
    const auto nobody = resttest::await(login.login("", std::nullopt, testlogin::SignAction::accept,
                                                    testlogin::TransactionVerificationType::mobile,
                                                    testlogin::TokenType::opticalChallenge));
    EXPECT_EQ(apiStatus(nobody.error), 400) << "a login without a user name is refused";
}

TEST_F(DemoTestLoginTest, TheMockSignatureMakesTheWaitingChangeCount) {
    // Each client has its own REST client, so the waiting change and its signature can only meet
    // in the back-end.
    const VeslApiTransactionSigning signing(api());
    const VeslApiMdm mdm(api());
    // Asks the server again on each use. A failed read also gives an empty list, so it is the
    // checks for exactly one address further down that show the reading works.
    const auto announced = [&] {
        const auto outcome = resttest::await(mdm.getPostalAddresses(true));
        return outcome.values.empty() ? std::vector<PostalAddress>{} : outcome.values.front().addresses;
    };
    // Twenty days, 20 * 86400 = 1728000 seconds, after the fixture's clock rather than the
    // computer's, so the move lies in the future for the back-end too.
    const auto change = domicileChange("DE", 10115, "Berlin", clock->now().addingTimeInterval(20 * 86400));
    const auto asked = resttest::await(mdm.createAddressChange(change, true));
    // 428 means that the change is held until it is signed; the steps below depend on it waiting.
    ASSERT_EQ(apiStatus(asked.error), 428);

    const auto started = resttest::await(signing.initiateTransactionSigning());
    ASSERT_EQ(started.values.size(), 1u);
    EXPECT_EQ(started.values[0].tokenType, TokenType::pushWithOpticalChallenge);
    EXPECT_FALSE(started.values[0].canRememberSignature);
    EXPECT_TRUE(announced().empty()) << "nothing counts before the signature";

    // Names a token type other than the one the signing was started with. The 412 leaves the
    // change waiting, which the accepted signature after it shows.
    const auto wrong = resttest::await(signing.signTransaction("OPTICAL_CHALLENGE", false));
    EXPECT_EQ(apiStatus(wrong.error), 412);
    EXPECT_TRUE(announced().empty()) << "a refused signature signs nothing";

    const auto signedChange = resttest::await(signing.signTransaction("PUSH_WITH_OPTICAL_CHALLENGE", false));
    EXPECT_TRUE(signedChange.finished);
    EXPECT_FALSE(signedChange.error);
    const auto future = announced();
    ASSERT_EQ(future.size(), 1u);
    EXPECT_EQ(future[0].city, "Berlin");

    // The change was used up by the first signature: a second one finishes without an error, and
    // the list still holds one address, not two.
    const auto nothingWaits = resttest::await(signing.signTransaction("PUSH_WITH_OPTICAL_CHALLENGE", false));
    EXPECT_TRUE(nothingWaits.finished) << "a signature with nothing waiting signs nothing";
    EXPECT_EQ(announced().size(), 1u);
}

} // namespace
} // namespace hvk::testing
