// The offline demo customer: the starting state by the setting, what registering, activating an
// account and deregistering change in the next answers, the error answers of each state, and a
// fresh one-time artifact for every portal sign-on.
#include "Testing/EBillTestAccounts.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "VestrelEBill/Api/VeslApiEBill.h"
#include "foundation/Base64.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace hvk {
namespace {

using Start = EBillOfflineCustomer::Start;

struct EBillDemoCustomer : ::testing::Test {
    // The test and the offline API share this one customer, so a reset here changes the API's next
    // answers, and calls to the API change what applyTo() returns. It must be declared before the
    // API, whose initialiser uses it.
    std::shared_ptr<EBillOfflineCustomer> customer =
        std::make_shared<EBillOfflineCustomer>(Start::registered);
    std::shared_ptr<VeslOfflineMocksEBill> offline = std::make_shared<VeslOfflineMocksEBill>(
        std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"),
        VeslOfflineMocksEBill::ebillBundle(), customer);

    // Gives no value on success, the status of an APIError, and -1 for another kind of error. An
    // unexpected error type can thus be taken neither for a success nor for a real status.
    template <class T>
    static std::optional<std::int64_t> failureStatus(const AnyPublisher<T, Error>& publisher) {
        const auto outcome = resttest::await(publisher);
        if (!outcome.error)
            return std::nullopt;
        const auto* error = outcome.error->template as<APIError>();
        return error ? std::optional<std::int64_t>(error->status) : std::optional<std::int64_t>(-1);
    }
};

// The setting is matched exactly, including case: "Not-Registered" is not recognised and falls
// back to the registered start, as does a setting that is absent.
TEST_F(EBillDemoCustomer, TheSettingChoosesTheStart) {
    EXPECT_EQ(EBillOfflineCustomer::startFromSetting(nullptr), Start::registered);
    EXPECT_EQ(EBillOfflineCustomer::startFromSetting(""), Start::registered);
    EXPECT_EQ(EBillOfflineCustomer::startFromSetting("not-registered"), Start::notRegistered);
    EXPECT_EQ(EBillOfflineCustomer::startFromSetting("failing"), Start::failing);
    EXPECT_EQ(EBillOfflineCustomer::startFromSetting("Not-Registered"), Start::registered);
}

TEST_F(EBillDemoCustomer, RegisteringActivatingAndDeregisteringChangeTheNextAnswers) {
    customer->reset(Start::notRegistered);
    EXPECT_EQ(failureStatus(offline->getEBillId(false)), 404);
    EXPECT_EQ(failureStatus(offline->getEBillCounters("x")), 404);
    EXPECT_EQ(failureStatus(offline->getPortalUrlParameters()), 404);
    // A-1 carries an active flag of its own and A-2 does not. The loop below therefore shows that
    // an unregistered customer overrides even a true flag.
    const auto accounts = testing_ebill::ebillAccounts({{"A-1", true, true}, {"A-2", true, false}});
    for (const auto& account : customer->applyTo(accounts))
        EXPECT_FALSE(account->useEBills()) << account->id() << ": nothing active before registering";

    // The API is asked through the same calls as before, and one value means success. From here on
    // the answers come from the changed customer, so the order of the steps matters.
    EXPECT_EQ(resttest::await(offline->postRegistration()).values.size(), 1u);
    const auto id = resttest::await(offline->getEBillId(false));
    ASSERT_EQ(id.values.size(), 1u);
    EXPECT_EQ(id.values[0].ebillId, EBillOfflineCustomer::demoEBillId);
    const auto status = resttest::await(offline->getRegistrationStatus(id.values[0].ebillId));
    ASSERT_EQ(status.values.size(), 1u);
    EXPECT_TRUE(status.values[0].isRegistrationCompleted);
    const auto counters = resttest::await(offline->getEBillCounters(id.values[0].ebillId));
    ASSERT_EQ(counters.values.size(), 1u);
    // Two open e-bills, one read and one unread: the two the demo portal lists.
    EXPECT_EQ(counters.values[0], (EBillCounterResponse{1, 1, 1}));

    EXPECT_EQ(resttest::await(offline->setAccountEBillActive(true, "A-2")).values.size(), 1u);
    const auto applied = customer->applyTo(accounts);
    // Registering does not bring back A-1's own flag: after it, only accounts activated through
    // the API count, which here is A-2.
    EXPECT_FALSE(applied[0]->useEBills());
    EXPECT_TRUE(applied[1]->useEBills());
    EXPECT_EQ(applied[1]->id(), "A-2") << "the account is otherwise unchanged";

    // Deregistering also drops the activation of A-2, and the id request answers 404 again, just
    // as before registering.
    EXPECT_EQ(resttest::await(offline->deregisterEBill(id.values[0].ebillId)).values.size(), 1u);
    EXPECT_EQ(failureStatus(offline->getEBillId(false)), 404);
    for (const auto& account : customer->applyTo(accounts))
        EXPECT_FALSE(account->useEBills()) << account->id();
}

// In contrast to a customer who registers during the run, one who starts as registered keeps the
// flags the accounts came with: A-1 stays active and A-2 inactive.
TEST_F(EBillDemoCustomer, ARegisteredStartKeepsTheAccountsOwnFlagsAndAFailingOneAnswers500) {
    const auto accounts = testing_ebill::ebillAccounts({{"A-1", true, true}, {"A-2", true, false}});
    const auto applied = customer->applyTo(accounts);
    EXPECT_TRUE(applied[0]->useEBills());
    EXPECT_FALSE(applied[1]->useEBills());

    // A reset replaces the state on the same object, so the API built in the fixture answers 500
    // from the next call on, for changes as well as for queries.
    customer->reset(Start::failing);
    EXPECT_EQ(failureStatus(offline->getEBillId(false)), 500);
    EXPECT_EQ(failureStatus(offline->getRegistrationStatus("x")), 500);
    EXPECT_EQ(failureStatus(offline->postRegistration()), 500);
    EXPECT_EQ(failureStatus(offline->setAccountEBillActive(true, "A-1")), 500);
    EXPECT_EQ(failureStatus(offline->deregisterEBill("x")), 500);
}

TEST_F(EBillDemoCustomer, EverySignOnGetsAFreshType4ArtifactAndTheSettingsPortal) {
    ::setenv("HVK_EBILL_PORTAL_URL", "http://127.0.0.1:4321", 1);
    // The API was built before the variable was set, yet its answers use it, and the third request
    // below no longer does: the setting is read on each request, not once at construction.
    const auto first = resttest::await(offline->getPortalUrlParameters());
    const auto second = resttest::await(offline->getPortalUrlParameters());
    ::unsetenv("HVK_EBILL_PORTAL_URL");
    ASSERT_EQ(first.values.size(), 1u);
    ASSERT_EQ(second.values.size(), 1u);
    EXPECT_EQ(first.values[0].samlArtifactValidationUrl, "http://127.0.0.1:4321/saml/acs");
    EXPECT_EQ(first.values[0].ebillPortalUrl, "http://127.0.0.1:4321/portal/");
    // An artifact may be redeemed only once, so two sign-ons in a row must not share one.
    EXPECT_NE(first.values[0].samlArtifact, second.values[0].samlArtifact);
    const auto bytes = base64Decoded(first.values[0].samlArtifact);
    ASSERT_TRUE(bytes);
    // A SAML 2.0 type 4 artifact has a fixed size: 2 bytes of type code, 2 of endpoint index, 20
    // of source id and 20 of message handle, 44 in all. The type code is big-endian, hence 0 and
    // then 4. The size is asserted first because the next lines index into the bytes.
    ASSERT_EQ(bytes->size(), 44u);
    EXPECT_EQ((*bytes)[0], 0);
    EXPECT_EQ((*bytes)[1], 4);

    // This request must come after the variable is removed, as it checks the portal address used
    // without it.
    const auto shipped = resttest::await(offline->getPortalUrlParameters());
    ASSERT_EQ(shipped.values.size(), 1u);
    EXPECT_EQ(shipped.values[0].ebillPortalUrl, "https://ebill.demo.invalid/portal/")
        << "without the setting";
}

} // namespace
} // namespace hvk
