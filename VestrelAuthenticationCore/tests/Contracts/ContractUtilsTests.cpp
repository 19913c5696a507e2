/*
 * Checks the contract actions without a screen, one step at a time. Adding a contract forces a
 * login at once, while a switch first waits for a synchronisation and then, on the scheduler,
 * settles the stored id and the multi-contract state and forces the login. The fake client ends a
 * synchronisation when told to and the test scheduler runs work when advanced, so a test can look
 * at the state between those steps. The fixture starts with A as the current contract and B and C
 * as the others.
 */
#include "Contracts/ContractSwitchingSupport.h"
#include "Contracts/ContractsTestSupport.h"
#include "VestrelAuthenticationCore/Contracts/ContractUtils.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

class ContractUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadingtest::ensureServerConfig();
        ContractUtils::setServices(client, storage, manager);
        ContractUtils::scheduler() = scheduler;
        manager->current = fixtures::sampleContract("A");
        manager->others = {fixtures::sampleContract("B"), fixtures::sampleContract("C")};
        // The storage and the manager keep their current contract separately, so both have to be
        // set to A.
        storage->current = "A";
        AppCore::shared().logoutState = LogoutState::none{};
    }
    void TearDown() override {
        ContractUtils::reset();
        AppCore::shared().logoutState = LogoutState::none{};
    }

    bool forcedLogout() const { return AppCore::shared().logoutState.value().is<LogoutState::forcedLogout>(); }
    // Both steps are needed: the completion alone only queues the work, and advancing the
    // scheduler applies it. An index without a matching `syncContracts()` call throws.
    void finishSync(std::size_t index) {
        client->syncs.at(index).send(Completion<Error>::finished());
        scheduler->advance();
    }

    std::shared_ptr<fixtures::SwitchingAuthClient> client = std::make_shared<fixtures::SwitchingAuthClient>();
    std::shared_ptr<fixtures::MemoryContractStorage> storage = std::make_shared<fixtures::MemoryContractStorage>();
    std::shared_ptr<fixtures::ListedContractManager> manager = std::make_shared<fixtures::ListedContractManager>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
};

TEST_F(ContractUtilsTest, AddingAContractForcesALoginForTheNewContract) {
    ContractUtils::addContract();
    EXPECT_TRUE(forcedLogout());
    EXPECT_EQ(client->state, MultiContractState::addContract);
    EXPECT_TRUE(client->syncs.empty());
    EXPECT_EQ(storage->current, "A");
}

TEST_F(ContractUtilsTest, ASwitchIsAppliedOnlyAfterTheSynchronisationEndsOnTheScheduler) {
    ContractUtils::switchContract("B");
    ASSERT_EQ(client->syncs.size(), 1u);
    EXPECT_FALSE(forcedLogout());
    client->syncs[0].send(Completion<Error>::finished());
    EXPECT_EQ(storage->current, "A") << "not before the scheduler runs it";
    scheduler->advance();
    EXPECT_TRUE(forcedLogout());
    EXPECT_EQ(storage->current, "B");
    EXPECT_EQ(client->state, MultiContractState::switchContract);
}

TEST_F(ContractUtilsTest, WhatASwitchLeavesBehindDependsOnTheChosenId) {
    // The id is kept only if it names one of the other contracts, and a failed synchronisation
    // does not change that. In the remaining rows the stored id ends up removed and the state
    // cleared. For "a refused write" the storage throws before it takes over B, so A would still
    // stand there if the action did not remove it.
    struct Case {
        const char* what;
        std::optional<std::string> id;
        bool failSync, failWrite;
        std::optional<std::string> current;
        std::optional<MultiContractState> state;
    } cases[] = {
        {"another contract", "C", false, false, "C", MultiContractState::switchContract},
        {"after a failed sync", "C", true, false, "C", MultiContractState::switchContract},
        {"no id", std::nullopt, false, false, std::nullopt, std::nullopt},
        {"the current contract", "A", false, false, std::nullopt, std::nullopt},
        {"an unknown id", "Z", false, false, std::nullopt, std::nullopt},
        {"a refused write", "B", false, true, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storage->current = "A";
        storage->failWrites = c.failWrite;
        // Starts from a value that no row expects, so a cleared state cannot be mistaken for one
        // that was left untouched.
        client->state = MultiContractState::addContract;
        AppCore::shared().logoutState = LogoutState::none{};
        bool applied = false;

        ContractUtils::switchContract(c.id, [&] { applied = true; });
        // The client is shared by the rounds and its list keeps growing, so the last entry is the
        // one of this round.
        client->syncs.back().send(c.failSync ? Completion<Error>::failure(Error(APIError::general()))
                                             : Completion<Error>::finished());
        scheduler->advance();

        // The callback and the forced login are due in each row, also where no contract could be
        // chosen.
        EXPECT_TRUE(applied);
        EXPECT_TRUE(forcedLogout());
        EXPECT_EQ(storage->current, c.current);
        EXPECT_EQ(client->state, c.state);
    }
}

TEST_F(ContractUtilsTest, TwoQuickSwitchesApplyTheirIdsInTheOrderTheirSyncsEnd) {
    ContractUtils::switchContract("B");
    ContractUtils::switchContract("C");
    // The second switch does not cancel the first: both stay subscribed.
    EXPECT_EQ(ContractUtils::cancellables().size(), 2u);
    // Ending the second synchronisation first stores C, then the first one ends and stores B, so
    // the last to end wins and not the last one asked for.
    finishSync(1);
    EXPECT_EQ(storage->current, "C");
    finishSync(0);
    EXPECT_EQ(storage->current, "B");
    EXPECT_EQ(client->state, MultiContractState::switchContract);
}

} // namespace
} // namespace hvk
