// The client's state, its shared clean-up operations, its fixed answers and the contract questions.
#include "ClientTestSupport.h"
#include "FuturaeTestSupport.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::ClientFixture;

TEST(TolvoOneAppAuthClientState, IsActivatedFollowsTheContractFlowAndTheCurrentContract) {
    struct Case {
        std::optional<MultiContractState> state;
        bool hasCurrentContract;
        bool activated;
    };
    const Case cases[] = {
        {std::nullopt, true, true},
        {std::nullopt, false, false},
        {MultiContractState::addContract, true, false},
        {MultiContractState::addContract, false, false},
        {MultiContractState::switchContract, true, true},
        {MultiContractState::switchContract, false, false},
    };
    for (const auto& c : cases) {
        ClientFixture f;
        if (c.hasCurrentContract)
            f.activateContract();
        f.client->setMultiContractState(c.state);
        EXPECT_EQ(f.client->isActivated(), c.activated)
            << "state " << (c.state ? static_cast<int>(*c.state) : -1) << ", current "
            << c.hasCurrentContract;
    }
}

TEST(TolvoOneAppAuthClientState, RollBackOfAMigrationRemovesOnlyWhatHasARecord) {
    ClientFixture f;
    f.keys.keys = {"a", "b"};
    f.storage->keychainIds["b"] = "b";
    f.attempts.setMigrationUserIds({"a", "b"});

    f.client->rollBackPendingActivation();

    EXPECT_EQ(f.keys.keys, std::set<std::string>{"a"});
    EXPECT_FALSE(f.storage->keychainIds.contains("b"));
    EXPECT_TRUE(f.attempts.migrationUserIds.empty());
}

TEST(TolvoOneAppAuthClientState, RollBackOfAnActivationRemovesItsKeyAndTheRecordPointingAtIt) {
    ClientFixture f;
    f.activateContract("old", "d0");
    f.startActivation();
    const auto keyId = *f.attempts.activationKeyId;
    // The completion pointed the new current contract at the activation's key before it failed.
    f.futurae->accounts.push_back({"u-new", "device-new", "New"});
    f.storage->current = "u-new";
    f.storage->keychainIds["u-new"] = keyId;

    f.client->rollBackPendingActivation();

    EXPECT_FALSE(f.keys.keys.contains(keyId));
    EXPECT_FALSE(f.storage->keychainIds.contains("u-new"));
    EXPECT_EQ(f.storage->keychainIds.at("old"), "key-old");
    EXPECT_TRUE(f.keys.keys.contains("key-old"));
    EXPECT_FALSE(f.attempts.activationCode);
    EXPECT_FALSE(f.attempts.activationKeyId);
    EXPECT_FALSE(f.attempts.attemptUuid);
}

TEST(TolvoOneAppAuthClientState, MaintenanceMessagesAreEmptyWhenTheStatusCallFails) {
    ClientFixture f;
    f.backEnd->statusMessages = {
        TolvoMaintenanceResponse{"m1", "fut", std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
    auto answered = f.run(f.client->getMaintenanceMessages());
    ASSERT_EQ(answered->values.size(), 1u);
    EXPECT_EQ(answered->values[0].size(), 1u);

    fixtures::ClientFixture failing;
    failing.backEnd->failures.emplace("getStatusMessages", fixtures::problem("unexpectedProblem", 500));
    auto failed = failing.run(failing.client->getMaintenanceMessages());
    ASSERT_EQ(failed->values.size(), 1u);
    EXPECT_TRUE(failed->values[0].empty());
    EXPECT_TRUE(failed->finished);
}

TEST(TolvoOneAppAuthClientState, SelectingTheFirstOtherContractWithNoneLeftRemovesTheCurrentId) {
    ClientFixture f;
    f.activateContract();
    EXPECT_THROW(f.client->selectFirstOtherContractAsCurrent(), FuturaeClientError);
    EXPECT_FALSE(f.storage->current);

    ClientFixture two;
    two.activateContract("u1");
    two.futurae->accounts.push_back({"u2", "d2", "Second"});
    two.client->selectFirstOtherContractAsCurrent();
    EXPECT_EQ(two.storage->current, "u2");
}

TEST(TolvoOneAppAuthClientContracts, ContractSwitcherNeedsASecondContractAndNoRunningFlow) {
    ClientFixture f;
    f.activateContract();
    EXPECT_FALSE(f.client->shouldShowContractSwitcher());
    f.futurae->accounts.push_back({"u2", "d2", "Second"});
    EXPECT_TRUE(f.client->shouldShowContractSwitcher());
    f.client->setMultiContractState(MultiContractState::switchContract);
    EXPECT_FALSE(f.client->shouldShowContractSwitcher());
}

TEST(TolvoOneAppAuthClientContracts, SyncContractsIsTheManagersSync) {
    ClientFixture f;
    auto synced = f.run(f.client->syncContracts());
    EXPECT_TRUE(synced->finished);
    EXPECT_EQ(f.contracts->syncs, 1);
}

TEST(TolvoOneAppAuthClientContracts,
     ClearingWithoutPendingActivationRemovesNothingAndCompletesBeforeReturning) {
    ClientFixture f;
    f.activateContract();
    int completions = 0;
    f.client->clearUserActivationData([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(f.keys.keys, std::set<std::string>{"key-u1"});
    EXPECT_EQ(f.storage->keychainIds.size(), 1u);
    EXPECT_EQ(f.storage->current, "u1");
}

TEST(TolvoOneAppAuthClientContracts, ClearingAPendingActivationRemovesItsKey) {
    ClientFixture f;
    f.startActivation();
    const auto keyId = *f.attempts.activationKeyId;
    ASSERT_TRUE(f.keys.keys.contains(keyId));
    f.client->clearUserActivationData([] {});
    EXPECT_FALSE(f.keys.keys.contains(keyId));
    EXPECT_FALSE(f.attempts.attemptUuid);
    EXPECT_FALSE(f.attempts.activationCode);
}

TEST(TolvoOneAppAuthClientContracts, ClearingAllActivationsAlsoRemovesTheContractRecords) {
    ClientFixture f;
    f.activateContract("u1");
    f.futurae->accounts.push_back({"u2", "d2", "Second"});
    f.storage->keychainIds["u2"] = "key-u2";
    f.storage->names["u2"] = "Second Holder";
    f.client->setMultiContractState(MultiContractState::addContract);

    f.client->clearAllUserActivations();

    EXPECT_FALSE(f.client->multiContractState());
    EXPECT_EQ(f.keys.keychainClears, 1);
    EXPECT_EQ(f.futurae->count("resetAndRelaunchSDK"), 1);
    EXPECT_FALSE(f.storage->current);
    EXPECT_TRUE(f.storage->keychainIds.empty());
    EXPECT_TRUE(f.storage->names.empty());
}

TEST(TolvoOneAppAuthClientContracts, SoftLockIsOfferedOnlyWhenBiometricUnlockIsActive) {
    ClientFixture f;
    const std::pair<FuturaeUnlockType, bool> cases[] = {{FuturaeUnlockType::biometrics, true},
                                                        {FuturaeUnlockType::appPin, false},
                                                        {FuturaeUnlockType::none, false}};
    for (const auto& [type, available] : cases) {
        f.futurae->unlockType = type;
        EXPECT_EQ(f.client->isSoftLockFunctionalityAvailable(), available) << static_cast<int>(type);
    }
}

TEST(TolvoOneAppAuthClientFixedAnswers, AnswerAtOnceWithoutAnyRequest) {
    ClientFixture f;
    auto phoneNumbers = f.run(f.client->retrievePhoneNumbers());
    ASSERT_TRUE(phoneNumbers->failure);
    EXPECT_TRUE(phoneNumbers->failure->is<OneAppAuthError::technical>());
    auto chosen = f.run(f.client->choosePhoneNumber("p1"));
    ASSERT_TRUE(chosen->failure);
    EXPECT_TRUE(chosen->failure->is<OneAppAuthError::technical>());

    auto steps = f.run(f.client->requiresAdditionalAuthenticationSteps());
    ASSERT_EQ(steps->values.size(), 1u);
    EXPECT_EQ(steps->values[0], (AdditionalAuthenticationStepModel{
                                    AdditionalAuthenticationStep::noAdditionalStep, std::nullopt}));

    auto existingPin = f.run(f.client->checkForExistingAppPin());
    ASSERT_EQ(existingPin->values.size(), 1u);
    EXPECT_FALSE(existingPin->values[0]);

    auto option = f.run(f.client->sendSelectedOptionForSettingAppPin(AppPinSelectionOption::setNewAppPin));
    ASSERT_TRUE(option->failure);
    ASSERT_TRUE(option->failure->is<OneAppAuthError>());
    EXPECT_TRUE(option->failure->as<OneAppAuthError>()->is<OneAppAuthError::permanent>());

    auto terms = f.run(f.client->retrieveTermsOfService());
    ASSERT_TRUE(terms->failure);
    ASSERT_TRUE(terms->failure->is<AuthenticationError>());
    auto accepted = f.run(f.client->acceptTerms());
    ASSERT_TRUE(accepted->failure);
    EXPECT_TRUE(accepted->failure->is<AuthenticationError::technical>());

    EXPECT_TRUE(f.client->isActivationWithCodeFunctionalityAvailable());
    EXPECT_FALSE(f.client->areAdditionalStepsNeededAfterBiometrics());
    EXPECT_FALSE(f.client->areAdditionalStepsNeededAfterVerificationCheck());
    EXPECT_FALSE(f.client->shouldDeactivateAfterBiometricChange());
    EXPECT_TRUE(f.backEnd->sent.empty());
}

} // namespace
} // namespace hvk
