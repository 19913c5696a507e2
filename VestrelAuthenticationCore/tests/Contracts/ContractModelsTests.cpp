/*
 * Checks the JSON form of contracts and activation challenges, the contract service on top of a
 * contract manager, and the offline mocks that stand in for the back-end. Publishers are observed
 * through a recorder that keeps the values and whether the stream finished. Where an answer is
 * delayed, a test scheduler replaces real time, so the tests move the clock by hand and can check
 * both sides of the deadline.
 */
#include "Contracts/ContractsTestSupport.h"
#include "VestrelAuthenticationCore/Contracts/ContractManagementProvider.h"
#include "VestrelAuthenticationCore/Contracts/DeviceManagementService.h"
#include "VestrelAuthenticationCore/Contracts/VeslOneAppMCMDProtocol.h"
#include "dispatch/TestScheduler.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using fixtures::Delivered;

TEST(ContractCoding, TheFullNameIsWrittenOnlyWhenPresentAndAbsentNamesCompareEqual) {
    Contract named{"id-1", "device-1", "3012 4587 21", "Anna"};
    Contract unnamed{"id-1", "device-1", "3012 4587 21", std::nullopt};
    // Compared as exact text, which fixes the key order too, and shows that an absent name leaves
    // its key out instead of writing null.
    EXPECT_EQ(JSONEncoder().encode(unnamed), R"({"id":"id-1","deviceId":"device-1","username":"3012 4587 21"})");
    EXPECT_EQ(JSONDecoder().decode<Contract>(JSONEncoder().encode(named)), named);
    EXPECT_EQ(JSONDecoder().decode<Contract>(JSONEncoder().encode(unnamed)), unnamed);
    EXPECT_NE(named, unnamed);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(unnamed, (Contract{"id-1", "device-1", "3012 4587 21", std::nullopt}));
}

TEST(DeviceActivationChallengeCoding, TheQrCodeKeyIsRequired) {
    EXPECT_EQ(JSONDecoder().decode<DeviceActivationChallenge>(R"({"activationQrCode":"QUJD"})").activationQrCode,
              "QUJD");
    EXPECT_THROW(JSONDecoder().decode<DeviceActivationChallenge>(R"({"qrCode":"QUJD"})"), DecodingError);
    // An explicit null is refused just like a missing key.
    EXPECT_THROW(JSONDecoder().decode<DeviceActivationChallenge>(R"({"activationQrCode":null})"), DecodingError);
}


TEST(ContractManagementService, ReadsTheManagerWhenCalledAndTurnsAMissingCurrentContractIntoNone) {
    auto manager = std::make_shared<fixtures::ListedContractManager>();
    manager->others = {fixtures::sampleContract("B"), fixtures::sampleContract("C")};
    ContractManagementService service(manager);

    // The publisher is made while there is no current contract and subscribed to only after one is
    // set. That it still delivers none shows that the manager is read in the call, not on
    // subscription.
    auto withoutCurrent = service.fetchContracts();
    manager->current = fixtures::sampleContract("A", "Anna"); // after the call: not seen
    Delivered<ContractsOfDevice> first(withoutCurrent);
    ASSERT_EQ(first.values.size(), 1u);
    EXPECT_TRUE(first.finished);
    // The missing current contract becomes an empty first half of the pair, not a failure, so the
    // other contracts still arrive.
    EXPECT_EQ(first.values[0].first, std::nullopt);
    EXPECT_EQ(first.values[0].second, manager->others);

    Delivered<ContractsOfDevice> second(service.fetchContracts());
    ASSERT_EQ(second.values.size(), 1u);
    EXPECT_EQ(second.values[0].first, manager->current);
}

TEST(ContractManager, TheCurrentDeviceIdComesFromTheCurrentContract) {
    fixtures::ListedContractManager manager;
    // Without a current contract there is no device id to give, so the call throws instead of
    // returning an empty text.
    EXPECT_ANY_THROW(manager.currentDeviceId());
    manager.current = fixtures::sampleContract("A");
    EXPECT_EQ(manager.currentDeviceId(), "device-of-A");
}

// Accepts lowercase hex only, and regex_match has to cover the whole text, so extra characters at
// either end fail.
bool isUuid(const std::string& text) {
    static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return std::regex_match(text, uuid);
}

TEST(ContractManagementServiceOfflineMocks, SampleContractsHaveTheFormOfRealOnes) {
    ContractManagementServiceOfflineMocks mocks;
    ASSERT_EQ(mocks.otherContracts.size(), 2u);
    // Groups of four, four and two digits, as in "3012 4587 21".
    static const std::regex number("[0-9]{4} [0-9]{4} [0-9]{2}");
    for (const Contract& contract : mocks.otherContracts) {
        EXPECT_TRUE(isUuid(contract.id)) << contract.id;
        EXPECT_TRUE(std::regex_match(contract.username, number)) << contract.username;
        EXPECT_TRUE(contract.fullName && !contract.fullName->empty());
    }
    EXPECT_NE(mocks.otherContracts[0].id, mocks.otherContracts[1].id);
}

TEST(ContractManagementServiceOfflineMocks, AnswersOneSecondLaterAndRemovesNothing) {
    auto scheduler = std::make_shared<TestScheduler>();
    ContractManagementServiceOfflineMocks mocks;
    // Must be set before the calls below, so that their delays run on the test's clock.
    mocks.scheduler = scheduler;

    Delivered<Void> removed(mocks.remove(mocks.otherContracts[0]));
    Delivered<ContractsOfDevice> fetched(mocks.fetchContracts());
    // At 999 ms nothing may have arrived; the one further millisecond reaches exactly one second.
    scheduler->advance(999ms);
    EXPECT_FALSE(removed.finished);
    EXPECT_TRUE(fetched.values.empty());
    scheduler->advance(1ms);
    EXPECT_TRUE(removed.finished);
    ASSERT_EQ(fetched.values.size(), 1u);
    EXPECT_TRUE(fetched.finished);
    EXPECT_EQ(fetched.values[0].first, mocks.currentContract);
    // Still two, although the removal of the first one has reported success.
    EXPECT_EQ(fetched.values[0].second.size(), 2u);
}

TEST(DeviceManagementServiceOfflineMocks, EveryAnswerArrivesAfterOneSecondAndDeletionsChangeNothing) {
    auto scheduler = std::make_shared<TestScheduler>();
    DeviceManagementServiceOfflineMocks mocks;
    mocks.scheduler = scheduler;
    ASSERT_EQ(mocks.otherDevices.size(), 2u);
    EXPECT_TRUE(isUuid(mocks.currentDevice.id));

    Delivered<DevicesOfContract> devices(mocks.getDevices());
    Delivered<DeviceActivationChallenge> challenge(mocks.getActivationChallenge());
    Delivered<Void> deleted(mocks.deleteDevice(mocks.otherDevices[0]));
    // The two deletions name different devices, so a mock that really removed them would leave the
    // list empty.
    Delivered<Void> deletedUnsigned(mocks.deleteDeviceUnsigned(mocks.otherDevices[1]));
    scheduler->advance(999ms);
    EXPECT_TRUE(devices.values.empty());
    EXPECT_TRUE(challenge.values.empty());
    EXPECT_FALSE(deleted.finished || deletedUnsigned.finished);

    scheduler->advance(1ms);
    EXPECT_TRUE(deleted.finished && deletedUnsigned.finished);
    ASSERT_EQ(challenge.values.size(), 1u);
    EXPECT_EQ(challenge.values[0].activationQrCode, "YWN0aXZhdGlvbiBRUiBjb2RlIC0gdGVzdA==");
    ASSERT_EQ(devices.values.size(), 1u);

    // The first request was made before the deletions, so only a new one can show that they left
    // the list alone.
    Delivered<DevicesOfContract> again(mocks.getDevices());
    scheduler->advance(1s);
    ASSERT_EQ(again.values.size(), 1u);
    EXPECT_EQ(again.values[0].first, mocks.currentDevice);
    EXPECT_EQ(again.values[0].second, mocks.otherDevices);
}

TEST(VeslOfflineMocksOneAppMCMD, EveryDeletionSucceedsAtOnce) {
    // The configuration is null: the offline answers have to do without one.
    VeslOfflineMocksOneAppMCMD offline(std::shared_ptr<ServerConfig>{});
    const VeslOneAppMCMDProtocol& api = offline;
    Delivered<Void> device(api.deleteActivation(Device{"d", "Phone"}));
    Delivered<Void> unsignedDevice(api.deleteActivationUnsigned(Device{"d", "Phone"}));
    Delivered<Void> contract(api.deleteActivation(fixtures::sampleContract("A")));
    // Void still counts as a value, so a success is one value followed by the end, with no
    // scheduler to advance.
    for (auto* delivered : {&device, &unsignedDevice, &contract}) {
        EXPECT_TRUE(delivered->finished);
        EXPECT_EQ(delivered->values.size(), 1u);
    }
}

} // namespace
} // namespace hvk
