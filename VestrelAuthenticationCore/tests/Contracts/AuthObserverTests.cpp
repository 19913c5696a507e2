/*
 * Checks that the auth observer copies the profile's holder name and contract number into the
 * contract storage when a session is established. Tests drive it by assigning the app-wide
 * authentication state and look at the scripted API and the in-memory storage straight afterwards,
 * so the observer has to react within the assignment. Observer and state are shared by the whole
 * process, which is why each test resets both.
 */
#include "VestrelAuthenticationCore/Contracts/AuthObserver.h"
#include "Contracts/ContractsTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

class AuthObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
        // The closures read the fixture's fields when called, so a test can change the answer
        // between two logins.
        api->contract = [this] {
            if (contractFails)
                return Fail<ContractResponse>(Error(APIError::general()));
            return Just(profile).setFailureType<Error>();
        };
        api->holderName = [this] { return Just(holderName).setFailureType<Error>(); };
        AuthObserver::setServices(api, storage);
        storage->current = "contract-A";
        // Started last, once the state is logged out and the services are set.
        AuthObserver::start();
    }
    void TearDown() override {
        // The API closures capture this fixture, so the observer must let go before it is
        // destroyed. Resetting first also keeps it from seeing the state change below.
        AuthObserver::reset();
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    }

    void reach(AuthState state) { AppCore::shared().authenticationState = std::move(state); }
    void logIn() {
        // A login passes through loggedIn{false} first; only the step to loggedIn{true} triggers
        // the sync.
        reach(AuthState::loggedIn{false});
        reach(AuthState::loggedIn{true});
    }
    void logOut() { reach(AuthState::notAuthenticated{}); }

    std::shared_ptr<fixtures::ScriptedProfileApi> api = std::make_shared<fixtures::ScriptedProfileApi>();
    std::shared_ptr<fixtures::MemoryContractStorage> storage = std::make_shared<fixtures::MemoryContractStorage>();
    ContractResponse profile = [] {
        ContractResponse contract;
        contract.contractIdentification = "3012 4587 21";
        return contract;
    }();
    std::string holderName = "Anna Muster";
    bool contractFails = false;
};

TEST_F(AuthObserverTest, OnlyAnEstablishedSessionSyncsTheCurrentContract) {
    reach(AuthState::loggedIn{false});
    reach(AuthState::loadingLogout{});
    EXPECT_EQ(api->contractCalls, 0);
    EXPECT_TRUE(storage->entries.empty());

    reach(AuthState::loggedIn{true});
    EXPECT_EQ(api->contractCalls, 1);
    EXPECT_EQ(storage->name("contract-A"), "Anna Muster");
    EXPECT_EQ(storage->contractNumber("contract-A"), "3012 4587 21");
}

TEST_F(AuthObserverTest, EveryLoginOfTheProcessSyncsAgain) {
    logIn();
    logOut();
    holderName = "Anna Beispiel";
    logIn();
    EXPECT_EQ(api->contractCalls, 2);
    EXPECT_EQ(storage->name("contract-A"), "Anna Beispiel");
}

TEST_F(AuthObserverTest, AFailedProfileRequestSkipsOnlyThatLogin) {
    contractFails = true;
    logIn();
    EXPECT_TRUE(storage->entries.empty());
    logOut();
    contractFails = false;
    logIn();
    EXPECT_EQ(storage->name("contract-A"), "Anna Muster");
}

TEST_F(AuthObserverTest, ALoginWithoutCurrentContractWritesNothing) {
    storage->current.reset();
    logIn();
    // The profile is still requested; only the write is left out, as there is no id to file it
    // under.
    EXPECT_EQ(api->contractCalls, 1);
    EXPECT_EQ(storage->writes, 0);
}

} // namespace
} // namespace hvk
