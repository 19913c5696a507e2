// The live profile calls against a loopback HTTPS back-end: what each sends, and how the
// back-end's refusals end the session when they run inside a provider.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelCore/Profile/VeslApiProfile.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace hvk {
namespace {

using resttest::await;

// Reads below the test source directory. A file that cannot be opened gives an empty text instead
// of failing here.
std::string resourceText(const std::string& name) {
    std::ifstream file(std::string(hvk::testSourceDir()) + "/resources/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TestResponse json(int status, std::string body, TestHeaderList headers = {}) {
    // The content type is added after the caller's headers, so a test can pass extra ones such as
    // Cache-Control without repeating it.
    headers.emplace_back("Content-Type", "application/json");
    return TestResponse{status, std::move(headers), std::move(body)};
}

// Gives each test a back-end of its own that already answers the contract and customers calls. A
// test that needs another answer registers the same method and path again.
class ProfileCalls : public ::testing::Test {
protected:
    void SetUp() override {
        loadingtest::ensureServerConfig();
        backend.server.route("GET", "/api/v1/contract", json(200, resourceText("contract_response.json")));
        backend.server.route("GET", "/api/v1/customers", json(200, resourceText("customers_response.json")));
    }

    // Declared before the API because members are built in this order and the API is made from the
    // back-end's client; it is also destroyed after it.
    resttest::Backend backend;
    VeslApiProfile api{backend.api()};
};

// Runs each call once and compares what reached the server: exactly one request with the expected
// method and target and an empty body, which holds for the PUT and the PATCH as well.
TEST_F(ProfileCalls, SendTheirMethodsPathsAndQueries) {
    auto& server = backend.server;
    server.route("GET", "/api/v1/contract/terms-and-conditions/E_BILL",
                 json(200, resourceText("contract_terms_response.json")));
    server.route("GET", "/api/v1/contract/terms-and-conditions/CRYPTO/acceptance",
                 json(200, resourceText("contract_term_acceptance_response.json")));
    server.route("PUT", "/api/v1/contract/terms-and-conditions/TIMEDEPOSIT/acceptance",
                 json(200, resourceText("contract_term_acceptance_date_response.json")));
    // A 204 has no body, so this call has to succeed without anything to decode.
    server.route("PATCH", "/api/v1/contract/default-accounts/INTERNATIONAL", TestResponse{204, {}, ""});

    struct Case {
        // Calls are stored as functions so that each request goes out inside the loop, after the
        // log was cleared, and not while the table is being built.
        std::function<std::optional<Error>()> call;
        std::string method;
        std::string target;
    };
    // The publishers have different value types; keeping only the error lets them all share one
    // function type in the table.
    auto run = [](auto publisher) { return await(publisher).error; };
    const std::vector<Case> cases = {
        {[&] { return run(api.getContract()); }, "GET", "/api/v1/contract"},
        {[&] { return run(api.getCustomers()); }, "GET", "/api/v1/customers"},
        {[&] { return run(api.getContractTerms(ContractTermsCode::eBill)); }, "GET",
         "/api/v1/contract/terms-and-conditions/E_BILL"},
        {[&] { return run(api.getContractTermsAcceptance(ContractTermsCode::crypto)); }, "GET",
         "/api/v1/contract/terms-and-conditions/CRYPTO/acceptance"},
        {[&] { return run(api.acceptContractTerms(ContractTermsCode::timeDeposit)); }, "PUT",
         "/api/v1/contract/terms-and-conditions/TIMEDEPOSIT/acceptance"},
        {[&] { return run(api.setDefaultAccount(PaymentType::international, "ACC-0042-871-05")); }, "PATCH",
         "/api/v1/contract/default-accounts/INTERNATIONAL?accountId=ACC-0042-871-05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Drops the requests of the previous case, so the count of one below belongs to this call
        // alone.
        server.clearRequests();
        auto error = c.call();
        EXPECT_FALSE(error.has_value()) << (error ? error->description() : "");
        auto requests = server.requests();
        // Fatal on purpose: the checks that follow index the first request.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, c.method);
        EXPECT_EQ(requests[0].target, c.target);
        EXPECT_TRUE(requests[0].body.empty());
    }
}

TEST_F(ProfileCalls, DefaultAccountsAreNeverTakenFromTheCache) {
    // The answer may be cached for 3600 seconds, so under the default policy the second call could
    // be served locally. Two requests at the server show that the reload policy is in force.
    backend.server.route(
        "GET", "/api/v1/contract/default-accounts",
        json(200, resourceText("get_default_accounts_response.json"), {{"Cache-Control", "max-age=3600"}}));
    for (int i = 0; i < 2; ++i) {
        auto outcome = await(api.getDefaultAccounts());
        ASSERT_EQ(outcome.values.size(), 1u);
        EXPECT_EQ(outcome.values[0].defaultDomesticAccount, "VST-0835-000100471001");
    }
    EXPECT_EQ(backend.server.requests("/api/v1/contract/default-accounts").size(), 2u);
}

TEST_F(ProfileCalls, OwnerNameNeedsBothAnswers) {
    auto outcome = await(api.getContractOwnerName());
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0], "Regula Brunner-Zwahlen");

    // Replaces only the customers answer; the contract still arrives with 200. One failed half
    // must be enough to give the error and no name at all.
    backend.server.route("GET", "/api/v1/customers",
                         json(500, R"({"status": 500, "title": "Server error"})"));
    outcome = await(api.getContractOwnerName());
    EXPECT_TRUE(outcome.values.empty());
    ASSERT_TRUE(outcome.error.has_value());
    ASSERT_TRUE(outcome.error->is<APIError>());
    EXPECT_EQ(outcome.error->as<APIError>()->status, 500);
}

// The HTTP status alone does not decide whether the session ends: of the two 403 answers, the one
// titled "Forbidden" ends it and the one with an error source does not. A 503 is an ordinary load
// error and leaves the user logged in.
TEST_F(ProfileCalls, RefusalsEndTheSessionThroughAProvider) {
    struct Case {
        int status;
        const char* body;
        bool ends;
    };
    for (const auto& c : {
             Case{401, R"({"status": 401, "title": "Unauthorized"})", true},
             Case{403, R"({"status": "403", "title": "Forbidden", "detail": "Session ended"})", true},
             Case{403, R"({"status": 403, "detail": "Not allowed for this contract", "errorSource": "IL"})",
                  false},
             Case{503, R"({"status": 503})", false},
         }) {
        SCOPED_TRACE(c.body);
        // The core is shared by the whole process, so each case puts back a logged-in, unexpired
        // session; otherwise the case after the 401 would start with the session already ended.
        auto& core = AppCore::shared();
        core.authenticationState = AuthState(AuthState::loggedIn{true});
        core.sessionValidationManager->isSessionExpired = false;
        backend.server.route("GET", "/api/v1/contract", json(c.status, c.body));

        Provider<Void, ContractResponse> provider({}, [this](const Void&) { return api.getContract(); });
        provider.reload();
        // The provider's error comes first, then the main queue is drained so that reactions
        // queued behind it have run. Without the drain, the cases that expect no logout could pass
        // merely because the checks came too early.
        ASSERT_TRUE(resttest::pumpUntil([&] { return provider.hasError.value(); }));
        MainQueue::shared().runUntilIdle();

        EXPECT_EQ(core.authenticationState->isNotAuthenticated(), c.ends);
        EXPECT_EQ(core.sessionValidationManager->isSessionExpired.value(), c.ends);
        EXPECT_EQ(provider.error.value()->as<APIError>()->status, c.status);
        // Ending the session is expected to clear the provider's input as well, while a plain
        // failure keeps it.
        EXPECT_EQ(provider.input->has_value(), !c.ends);
    }
    // Leaves the shared core logged in for the tests that run after this one.
    AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
    MainQueue::shared().runUntilIdle();
}

} // namespace
} // namespace hvk
