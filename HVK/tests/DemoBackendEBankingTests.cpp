// The e-banking calls that the offline demo sends live: the demonstration back-end answers GET
// "contract" from the demo's contract with the panel's rating flag, and a live client over the
// redirected settings reaches it over pinned HTTPS as the live-only protocols do.
#include "AppServices.h"
#include "DemoBackendSupport.h"

#include "DemoBackend/DemoBackendEBanking.h"
#include "VestrelCore/Networking/LiveOnlyApiClient.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelCore/Profile/VeslApiProfile.h"
#include "foundation/Bundle.h"

#include <gtest/gtest.h>

#include <fstream>

namespace hvk::testing {
namespace {

class DemoEBankingTest : public DemoBackendFixture {
protected:
    // The contract file is handed over in the options when the back-end is built, so choosing
    // another one means building another back-end. This one replaces the one the fixture's
    // constructor started and keeps its folder, service and clock, but sets neither the callback
    // scheme nor the migration password that restartBackend() passes.
    void withContractFile(std::filesystem::path file) {
        // Lets go of the running back-end before another is made over the same data folder.
        backend.reset();
        DemoBackendOptions options;
        options.dataFolder = backendFolder();
        options.service = service;
        options.clock = clock;
        options.contractAnswerFile = std::move(file);
        backend = std::make_shared<DemoBackend>(std::move(options));
        backend->start();
    }
    static std::filesystem::path demoContract() {
        return Bundle::main().path("contract_response", "json").value();
    }
};

TEST_F(DemoEBankingTest, TheContractIsTheDemosWithThePanelsRatingFlag) {
    withContractFile(demoContract());
    const auto on = send({"GET", "/ebanking/v1/contract"});
    ASSERT_EQ(on.status, 200) << on.body;
    const auto contract = on.json();
    EXPECT_EQ(*contract["contractIdentification"]->stringValue(), "5120-0042.871");
    EXPECT_EQ(*(*contract["featureFlags"])["financialOverviewType"]->stringValue(), "AFO");
    EXPECT_EQ((*contract["featureFlags"])["inAppRating"]->boolValue(), true);

    // Switches the flag on the running back-end: the next GET has to show it without a restart.
    backend->setContractInAppRating(false);
    EXPECT_FALSE(backend->contractInAppRating());
    const auto off = send({"GET", "/ebanking/v1/contract"}).json();
    EXPECT_EQ((*off["featureFlags"])["inAppRating"]->boolValue(), false);
    // A member other than the flag stays as it was, so the switch changes the answer's flag and
    // not its source.
    EXPECT_EQ(*off["contractOwner"]->stringValue(), *contract["contractOwner"]->stringValue());
}

TEST_F(DemoEBankingTest, OtherPathsVersionsAndMethodsAreRefused) {
    withContractFile(demoContract());
    struct Case {
        const char* method;
        const char* target;
        int status;
    };
    // A wrong path is 404, while the right path with another method is 405. "v1contract" shows
    // that the version has to end at a slash, and the target with "/../" goes out exactly as
    // written, since send() does not normalise it.
    for (const auto& c :
         {Case{"GET", "/ebanking/v2/contract", 404}, Case{"GET", "/ebanking/v1/contracts", 404},
          Case{"GET", "/ebanking/contract", 404}, Case{"GET", "/ebanking/v1contract", 404},
          Case{"PUT", "/ebanking/v1/contract", 405}, Case{"GET", "/ebanking/v1/contract/../x", 404}})
        EXPECT_EQ(send({c.method, c.target}).status, c.status) << c.method << " " << c.target;
}

TEST_F(DemoEBankingTest, AMissingOrDamagedContractFileIsAnErrorAnswer) {
    // The empty path stands for no contract file at all: 503, as opposed to the 500 of a file that
    // is there but cannot be used.
    withContractFile({});
    EXPECT_EQ(send({"GET", "/ebanking/v1/contract"}).status, 503);
    const auto damaged = folder.path() / "contract.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // back-end is asked.
    std::ofstream(damaged) << R"({"featureFlags": )";
    withContractFile(damaged);
    EXPECT_EQ(send({"GET", "/ebanking/v1/contract"}).status, 500);
    // Valid JSON, but an array where an object is needed. The file changes under the running
    // back-end, here and below, so the test also relies on the contract being read anew for each
    // answer.
    std::ofstream(damaged, std::ios::trunc) << R"([1, 2])";
    EXPECT_EQ(send({"GET", "/ebanking/v1/contract"}).status, 500);
    // A contract without feature flags gets them.
    std::ofstream(damaged, std::ios::trunc) << R"({"contractCurrency": "CHF"})";
    const auto added = send({"GET", "/ebanking/v1/contract"});
    ASSERT_EQ(added.status, 200);
    EXPECT_EQ((*added.json()["featureFlags"])["inAppRating"]->boolValue(), true);
}

TEST_F(DemoEBankingTest, ALiveClientOverTheRedirectedSettingsReadsTheContractOverPinnedHTTPS) {
    withContractFile(demoContract());
    const VeslApiProfile client(eBankingApi());

    const auto on = resttest::await(client.getContract());
    ASSERT_FALSE(on.error) << on.error->description();
    ASSERT_EQ(on.values.size(), 1u);
    EXPECT_EQ(on.values[0].featureFlags.inAppRatingEnabled, true);
    backend->setContractInAppRating(false);
    // Without this the second call could be answered from the client's URL cache and still show
    // the flag as on.
    client.clearURLCache();
    const auto off = resttest::await(client.getContract());
    ASSERT_EQ(off.values.size(), 1u);
    EXPECT_EQ(off.values[0].featureFlags.inAppRatingEnabled, false);
}

} // namespace
} // namespace hvk::testing
