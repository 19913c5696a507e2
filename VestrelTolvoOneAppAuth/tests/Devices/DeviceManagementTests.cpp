// The one-app device management: which activation is this device, the QR payload of a new
// activation, and errors passed on unchanged.
#include "TolvoTestSupport.h"

#include "VestrelCore/Networking/APIError.h"
#include "VestrelTolvoOneAppAuth/Devices/TolvoOneAppDeviceManagementService.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using tolvotest::await;

// A back-end client whose list and challenge are scripted by each test, while deletions are
// written down with a prefix naming the call that was used. That makes a mix-up between the
// signed, unsigned and contract deletion visible.
struct ScriptedDevicesClient final : VeslTolvoOneAppMCMDProtocol {
    // Has to be set before `getActivations` is called, as calling an empty std::function throws.
    // The same holds for `challenge`.
    std::function<AnyPublisher<std::vector<TolvoOneAppDeviceResponse>, Error>()> activations;
    std::function<AnyPublisher<TolvoOneAppDeviceActivationChallenge, Error>()> challenge;
    // One text per call in call order, such as "signed d2". Mutable because the deletions are
    // const.
    mutable std::vector<std::string> deletions;

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<std::vector<TolvoOneAppDeviceResponse>, Error> getActivations() const override {
        return activations();
    }
    AnyPublisher<TolvoOneAppDeviceActivationChallenge, Error> createActivation() const override {
        return challenge();
    }
    AnyPublisher<Void, Error> deleteActivation(const Device& device) const override {
        deletions.push_back("signed " + device.id);
        return Just(Void{}).setFailureType<Error>();
    }
    // Fails on purpose while the signed deletion succeeds, so one test can follow both a success
    // and an error through the service.
    AnyPublisher<Void, Error> deleteActivationUnsigned(const Device& device) const override {
        deletions.push_back("unsigned " + device.id);
        return Fail<Void>(Error(APIError::notFound()));
    }
    // Records the contract's id rather than its device id. A device deletion sent here by mistake
    // would show up under the wrong prefix.
    AnyPublisher<Void, Error> deleteActivation(const Contract& contract) const override {
        deletions.push_back("contract " + contract.id);
        return Just(Void{}).setFailureType<Error>();
    }
};

// A contract manager that knows just one thing, the current device id. The rest is fixed: no other
// contracts, and deletion and synchronisation succeed at once.
struct CurrentDeviceManager final : ContractManager {
    // Empty means there is no current contract, and `currentContract` then throws a storage error.
    std::optional<std::string> deviceId;
    Contract currentContract() override {
        if (!deviceId)
            throw ContractStorageError::readingFailed();
        return Contract{"c1", *deviceId, "12345", std::nullopt};
    }
    std::vector<Contract> otherContracts() override { return {}; }
    AnyPublisher<Void, Error> deleteContract(const std::string&) override {
        return Just(Void{}).setFailureType<Error>();
    }
    AnyPublisher<Void, Error> syncContracts() override { return Just(Void{}).setFailureType<Error>(); }
};

// The split takes the first entry with the current id as the current device and leaves out of the
// others whatever equals that entry in both id and name.
TEST(DeviceSplitTest, TheCurrentDeviceAndTheOthers) {
    using Responses = std::vector<TolvoOneAppDeviceResponse>;
    // `renamed` shares its id with `phone` but not its name, which shows whether devices are
    // compared as a whole or by id alone.
    const Device phone{"d1", "Phone"}, tablet{"d2", "Tablet"}, renamed{"d1", "Old phone"};
    struct Case {
        const char* what;
        Responses responses;
        // Empty when no entry carries the current id; there is no split without a current device.
        std::optional<DevicesOfContract> split;
    };
    // In the third case d1 "Phone" comes first and becomes current. d1 "Old phone" differs from it
    // by name, so it is kept among the others. Swapping the two entries, as in the fourth case,
    // swaps their roles.
    const Case cases[] = {
        {"the current device among others, order kept",
         {{"d2", "Tablet"}, {"d1", "Phone"}, {"d3", "Watch"}},
         DevicesOfContract{phone, {tablet, Device{"d3", "Watch"}}}},
        {"the current device twice with the same name: one current, neither among the others",
         {{"d1", "Phone"}, {"d2", "Tablet"}, {"d1", "Phone"}},
         DevicesOfContract{phone, {tablet}}},
        {"a second entry with the current id but another name stays among the others",
         {{"d1", "Phone"}, {"d1", "Old phone"}},
         DevicesOfContract{phone, {renamed}}},
        {"the first entry with the current id is the current device",
         {{"d1", "Old phone"}, {"d1", "Phone"}},
         DevicesOfContract{renamed, {phone}}},
        {"only the current device", {{"d1", "Phone"}}, DevicesOfContract{phone, {}}},
        {"no entry is this device", {{"d2", "Tablet"}}, std::nullopt},
        {"an empty list", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TolvoOneAppDeviceManagementService::splitDevices(c.responses, "d1"), c.split) << c.what;
}

// The payload is the text between the first "base64," and the next one, or the end. A text without
// that marker is returned whole, even when it is empty.
TEST(QrCodeExtractionTest, ThePayloadOfTheDataUri) {
    struct Case {
        const char* dataUri;
        std::optional<std::string> payload;
    };
    // In the fourth case the text after the first marker is "iVBO;base64,tail", which is cut at
    // the second marker to "iVBO;". In the sixth the second marker follows at once, so the part
    // between them is empty and there is no payload.
    const Case cases[] = {
        {"data:image/png;base64,iVBORw0KGgo=", "iVBORw0KGgo="},
        {"iVBORw0KGgo=", "iVBORw0KGgo="},
        {"base64,iVBO", "iVBO"},
        {"data:image/png;base64,iVBO;base64,tail", "iVBO;"},
        {"data:image/png;base64,", std::nullopt},
        {"data:image/png;base64,base64,iVBO", std::nullopt},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TolvoOneAppDeviceManagementService::qrCodeBase64(c.dataUri), c.payload) << c.dataUri;
}

// The service shares the client and manager with the test, so scripts and device id can be changed
// between calls on the same service.
class DeviceServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedDevicesClient> client = std::make_shared<ScriptedDevicesClient>();
    std::shared_ptr<CurrentDeviceManager> manager = std::make_shared<CurrentDeviceManager>();
    // Declared last because it is built from the two members above.
    TolvoOneAppDeviceManagementService service{client, manager};
};

TEST_F(DeviceServiceTest, ListsTheDevicesWithTheManagersCurrentDevice) {
    client->activations = [] {
        return Just(std::vector<TolvoOneAppDeviceResponse>{{"d2", "Tablet"}, {"d1", "Phone"}})
            .setFailureType<Error>();
    };
    // d1 is the second entry in the list, so it is found by its id and not by its position.
    manager->deviceId = "d1";
    auto listed = await(service.getDevices());
    ASSERT_EQ(listed.values.size(), 1u);
    EXPECT_EQ(listed.values[0], (DevicesOfContract{Device{"d1", "Phone"}, {Device{"d2", "Tablet"}}}));

    // The back-end's answer is the same as before; only the local device id no longer matches. The
    // result is an error, not a list without a current device.
    manager->deviceId = "d9";
    auto notFound = await(service.getDevices());
    ASSERT_TRUE(notFound.error);
    ASSERT_TRUE(notFound.error->is<DeviceManagementServiceError>());
    EXPECT_EQ(*notFound.error->as<DeviceManagementServiceError>(),
              DeviceManagementServiceError::currentDeviceNotFound);

    // `currentContract` throws now. The exception has to arrive as the publisher's failure,
    // because one that escaped from `getDevices` would end the test before the checks.
    manager->deviceId.reset();
    auto noContract = await(service.getDevices());
    ASSERT_TRUE(noContract.error);
    EXPECT_TRUE(noContract.error->is<ContractStorageError>())
        << "the manager's own error: " << noContract.error->description();

    // The device id is still unset here, so two things are wrong at once. The back-end's error is
    // the one reported, not the manager's.
    client->activations = [] {
        return Fail<std::vector<TolvoOneAppDeviceResponse>>(Error(APIError::unauthorized()));
    };
    auto refused = await(service.getDevices());
    ASSERT_TRUE(refused.error);
    ASSERT_TRUE(refused.error->is<APIError>());
    EXPECT_EQ(refused.error->as<APIError>()->status, 401) << "passed on unchanged";
}

TEST_F(DeviceServiceTest, TheChallengeCarriesTheQrPayload) {
    client->challenge = [] {
        return Just(TolvoOneAppDeviceActivationChallenge{"data:image/png;base64,QUJD", 60000})
            .setFailureType<Error>();
    };
    auto challenge = await(service.getActivationChallenge());
    ASSERT_EQ(challenge.values.size(), 1u);
    EXPECT_EQ(challenge.values[0].activationQrCode, "QUJD");
    EXPECT_EQ(challenge.values[0], DeviceActivationChallenge{"QUJD"})
        << "the code alone; the expiry is dropped";

    // Nothing follows the marker, so the extraction yields no payload, which the service turns
    // into its own error instead of handing out an empty code.
    client->challenge = [] {
        return Just(TolvoOneAppDeviceActivationChallenge{"data:image/png;base64,", 60000})
            .setFailureType<Error>();
    };
    auto empty = await(service.getActivationChallenge());
    ASSERT_TRUE(empty.error);
    ASSERT_TRUE(empty.error->is<DeviceManagementServiceError>());
    EXPECT_EQ(*empty.error->as<DeviceManagementServiceError>(),
              DeviceManagementServiceError::activationQRCodeNotFound);
}

TEST_F(DeviceServiceTest, DeletionsGoToTheirCalls) {
    EXPECT_TRUE(await(service.deleteDevice(Device{"d2", "Tablet"})).finished);
    auto unsignedDeletion = await(service.deleteDeviceUnsigned(Device{"d3", "Watch"}));
    ASSERT_TRUE(unsignedDeletion.error);
    EXPECT_TRUE(unsignedDeletion.error->is<APIError>()) << "the call's error unchanged";
    // Compares the whole list, so an extra call, a swapped order or the wrong kind of deletion
    // fails as well.
    EXPECT_EQ(client->deletions, (std::vector<std::string>{"signed d2", "unsigned d3"}));
}

} // namespace
} // namespace hvk
