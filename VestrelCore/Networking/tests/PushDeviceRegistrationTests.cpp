/*
 * Exercises push registration at three levels: the device calls against a local back-end, the app
 * delegate that decides when to register, and the file that stores the vendor identifier. The
 * first two meet in a marker kept in user defaults, a digest of the device identifier paired with
 * one of the contract. After login the delegate compares the marker with the current pair, sends a
 * registration when they differ, and stores the new pair once that succeeds; successfully
 * deregistering this device clears it. Delegate tests replace the network with scripted clients
 * and start from a finished launch.
 */
#include "RestTestSupport.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/CoreAppDelegate.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Networking/VeslApiDevices.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "dispatch/TestScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "ui/NavigationBarLook.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include "VestrelCore/Profile/tests/UnusedProfileApi.h"
#include "security_testing/FileModes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace hvk {
namespace {

using resttest::await;
using resttest::Backend;

constexpr const char* thisDevice = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";

struct Defaults {
    ScopedTemporaryDirectory folder{"push-defaults"};
    // Built from `folder`, which must stay declared above it so that the directory exists first
    // and is removed last.
    std::shared_ptr<DefaultsStore> store = std::make_shared<DefaultsStore>(folder.path());
    // Hands out a new view over the same store, so what the delegate writes through one view is
    // read back through another.
    UserDefaults defaults() const { return UserDefaults(store); }
    std::optional<std::string> marker() const {
        return defaults().string(std::string(PushRegistrationMarker::key));
    }
    std::optional<std::string> contractMarker() const {
        return defaults().string(std::string(PushRegistrationMarker::contractKey));
    }
    // Writes both halves of the marker. An empty optional clears its half, so
    // `setMarker(std::nullopt)` returns the store to never registered.
    void setMarker(std::optional<std::string> digest,
                   std::optional<std::string> contractDigest = std::nullopt) const {
        auto d = defaults();
        PushRegistrationMarker::store(d, digest, contractDigest);
    }
};

// A client with known application and endpoint identifiers whose service records what it is given.
// Request bodies can then be compared literally.
std::shared_ptr<Pinpoint> testPinpoint() {
    PinpointConfiguration configuration;
    configuration.appId = "app-1";
    configuration.endpointId = "endpoint-1";
    configuration.enableEvents = false;
    configuration.service = std::make_shared<RecordingPushService>();
    return Pinpoint::pinpointWithConfiguration(configuration);
}

// `pinpoint` is captured by value and may be null, which means no push client. `store` is captured
// by reference, so it has to outlive the context and whatever holds it.
PushDeviceContext context(const Defaults& store, std::shared_ptr<Pinpoint> pinpoint) {
    return {[pinpoint] { return pinpoint; }, [&store] { return store.defaults(); },
            [] { return UUID::parse(thisDevice); }, "Phone"};
}

TEST(DevicesCalls, LiveCallsSendTheirMethodPathAndBody) {
    Backend backend;
    backend.server.route("POST", "/api/v1/devices/push-registration",
                         TestResponse{200, {}, R"({"pushRegisteredDevices":[]})"});
    backend.server.route("PATCH", "/api/v1/devices/push-registration", TestResponse{204, {}, ""});
    backend.server.route("PATCH", "/api/v1/devices/push-deregistration",
                         TestResponse{200, {}, R"({"deviceId":"X"})"});
    Defaults store;
    const DeviceRegisterRequestBody::Device device{"Apple", thisDevice, "Phone"};
    // Listing leaves out what it does not know, so no device and no push client give `{}`.
    // Registering without a push client still sends `applicationId` and `endpointId`, as empty
    // strings. With one, app-1 and endpoint-1 from `testPinpoint` appear.
    struct Case {
        const char* name;
        bool withPinpoint;
        std::function<bool(const VeslApiDevices&)> call;
        const char* method;
        const char* path;
        std::string body;
    } const cases[] = {
        {"list without anything", false,
         [](const VeslApiDevices& api) { return await(api.getRegisteredDevices(std::nullopt)).finished; },
         "POST", "/api/v1/devices/push-registration", "{}"},
        {"list with device and profile", true,
         [](const VeslApiDevices& api) { return await(api.getRegisteredDevices("D1")).finished; }, "POST",
         "/api/v1/devices/push-registration", R"({"deviceId":"D1","applicationId":"app-1"})"},
        {"register without push client", false,
         [&](const VeslApiDevices& api) { return await(api.registerDevice(device)).finished; }, "PATCH",
         "/api/v1/devices/push-registration",
         std::string(
             R"({"applicationId":"","endpointId":"","pushProvider":"AWSPINPOINT","device":{"brand":"Apple","deviceId":")") +
             thisDevice + R"(","type":"Phone"}})"},
        {"register with push client", true,
         [&](const VeslApiDevices& api) { return await(api.registerDevice(device)).finished; }, "PATCH",
         "/api/v1/devices/push-registration",
         std::string(
             R"({"applicationId":"app-1","endpointId":"endpoint-1","pushProvider":"AWSPINPOINT","device":{"brand":"Apple","deviceId":")") +
             thisDevice + R"(","type":"Phone"}})"},
        {"deregister", true,
         [](const VeslApiDevices& api) { return await(api.deregisterDevice("D2")).values.size() == 1; },
         "PATCH", "/api/v1/devices/push-deregistration",
         R"({"deviceId":"D2","applicationId":"app-1","pushProvider":"AWSPINPOINT"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The back-end is shared by the cases, so earlier requests are dropped to let the count of
        // one hold.
        backend.server.clearRequests();
        VeslApiDevices api(backend.api(), context(store, c.withPinpoint ? testPinpoint() : nullptr));
        EXPECT_TRUE(c.call(api));
        auto requests = backend.server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, c.method);
        EXPECT_EQ(requests[0].path, c.path);
        EXPECT_EQ(requests[0].body, c.body);
        EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
    }
}

TEST(DevicesCalls, ABodyThatDoesNotEncodeFailsTheCallAndSendsNothing) {
    Backend backend;
    Defaults store;
    VeslApiDevices api(backend.api(), context(store, nullptr));
    // These bytes are not valid UTF-8, so the JSON body cannot be built. The failure has to arrive
    // through the publisher as an `EncodingError`, before a request leaves.
    auto outcome = await(api.deregisterDevice("\xff\xfe"));
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(outcome.error->is<EncodingError>());
    EXPECT_TRUE(backend.server.requests().empty());
}

TEST(DevicesCalls, DeregisteringThisDeviceForgetsItsRegistration) {
    Backend backend;
    backend.server.route("PATCH", "/api/v1/devices/push-deregistration",
                         TestResponse{200, {}, R"({"deviceId":"X"})"});
    Defaults store;
    const auto registered = PushRegistrationMarker::digest(thisDevice);
    struct Case {
        const char* name;
        const char* deregistered;
        int status;
        bool markerKept;
    } const cases[] = {
        {"another device", "0F5A6C2E-7B1D-4E8A-9C3F-2D4B6A8E1C07", 200, true},
        {"this device, refused", thisDevice, 500, true},
        {"this device", thisDevice, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again per case, because the answer changes from 200 to 500 and back.
        backend.server.route(
            "PATCH", "/api/v1/devices/push-deregistration",
            TestResponse{c.status, {}, c.status == 200 ? R"({"deviceId":"X"})" : R"({"status":500})"});
        const auto contract = PushRegistrationMarker::digest("CH-4711");
        // Both halves are stored first, so the checks show whether they are kept or cleared
        // together.
        store.setMarker(registered, contract);
        VeslApiDevices api(backend.api(), context(store, testPinpoint()));
        await(api.deregisterDevice(c.deregistered));
        // The marker goes when the identifier is this device's and the back-end accepted the call.
        // A refused call keeps it, since the back-end may still hold the registration.
        EXPECT_EQ(store.marker(), c.markerKept ? registered : std::nullopt);
        EXPECT_EQ(store.contractMarker(), c.markerKept ? contract : std::nullopt);
    }

    // Offline, the same rule holds.
    store.setMarker(registered);
    VeslOfflineMocksDevices offline(backend.config, context(store, nullptr));
    auto answer = await(offline.deregisterDevice(thisDevice));
    ASSERT_EQ(answer.values.size(), 1u);
    EXPECT_FALSE(store.marker());
}

TEST(DevicesCalls, OfflineAnswersAndDisplayNames) {
    Defaults store;
    VeslOfflineMocksDevices offline(std::make_shared<resttest::TestServerConfig>("https://127.0.0.1"),
                                    context(store, nullptr));
    auto listed = await(offline.getRegisteredDevices(std::nullopt));
    ASSERT_EQ(listed.values.size(), 1u);
    std::vector<std::string> names;
    for (const auto& entry : listed.values[0].pushRegisteredDevices)
        names.push_back(entry.device.displayName());
    EXPECT_EQ(names, (std::vector<std::string>{"My phone", "Apple iPad"}));
    EXPECT_TRUE(await(offline.registerDevice({"Apple", thisDevice, "Phone"})).finished);

    // An answer without the list is a decoding failure.
    auto decoder = JSONDecoder::shared();
    EXPECT_THROW(decoder.decode<DevicesResponse>(std::string_view("{}")), DecodingError);
}

/// The devices calls as the delegate sees them: answers are scripted, registrations counted.
struct ScriptedDevices final : VeslApiDevicesProtocol {
    mutable std::vector<DeviceRegisterRequestBody::Device> registered;
    bool fails = false;
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<DevicesResponse, Error> getRegisteredDevices(std::optional<std::string>) const override {
        return Just(DevicesResponse{}).setFailureType<Error>();
    }
    AnyPublisher<Void, Error> registerDevice(DeviceRegisterRequestBody::Device device) const override {
        // Recorded before the failure is decided, so a failing attempt counts as sent.
        registered.push_back(device);
        if (fails)
            return Fail<Void>(Error(APIError::general()));
        return Just(Void{}).setFailureType<Error>();
    }
    AnyPublisher<DeviceDeregisterResponse, Error> deregisterDevice(std::string deviceId) const override {
        return Just(DeviceDeregisterResponse{deviceId}).setFailureType<Error>();
    }
};

/// The session's contract as the delegate asks for it.
struct ScriptedProfile final : profiletest::UnusedProfileApi {
    // Reset to empty by a test to make `getContract` fail; otherwise its value is what the
    // contract digest is taken from.
    std::optional<std::string> contractIdentification = std::string("CH-4711");
    AnyPublisher<ContractResponse, Error> getContract() const override {
        if (!contractIdentification)
            return Fail<ContractResponse>(Error(APIError::general()));
        ContractResponse contract;
        contract.contractIdentification = *contractIdentification;
        return Just(contract).setFailureType<Error>();
    }
    // Turns an unplanned profile call into a test failure and still returns an error, so the
    // caller can go on.
    Error unexpectedCall(std::string_view call) const override {
        ADD_FAILURE() << "the registration made a call it does not need: " << call;
        return Error(APIError::general());
    }
};

// A launched delegate wired to scripted clients and recording services. These tests do not advance
// `main`, so whatever they assert about a call has to have happened by the time it returns.
struct Delegate : ::testing::Test {
    Defaults store;
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(main);
    std::shared_ptr<NotificationApplication> application = std::make_shared<NotificationApplication>(main);
    std::shared_ptr<UNUserNotificationCenter> center =
        std::make_shared<UNUserNotificationCenter>(main, main, application);
    std::shared_ptr<ScriptedDevices> devices = std::make_shared<ScriptedDevices>();
    std::shared_ptr<ScriptedProfile> profile = std::make_shared<ScriptedProfile>();
    std::shared_ptr<RecordingPushService> pushService = std::make_shared<RecordingPushService>();
    // The configuration as the delegate made it, saved before the fixture changes its own copy;
    // empty until launch asks for a push client.
    std::optional<PinpointConfiguration> madeWith;
    Container container;
    std::shared_ptr<CoreAppDelegate> delegate;

    void SetUp() override {
        // The factories return the fixture's members, so a test can script and inspect the very
        // objects the delegate uses.
        container.register_<VeslApiDevicesProtocol>([this] { return devices; });
        container.register_<VeslApiProfileProtocol>([this] { return profile; });
        registerFontProvider(container);
        CoreAppDelegate::Platform platform{center,
                                           application,
                                           [this](PinpointConfiguration configuration) {
                                               madeWith = configuration;
                                               // Changes the copy after `madeWith` is taken, so the
                                               // launch test still sees the delegate's own choices.
                                               // The recording service receives the endpoint
                                               // updates that the test reads back.
                                               configuration.appId = "app-1";
                                               configuration.endpointIdFile.reset();
                                               configuration.service = pushService;
                                               return Pinpoint::pinpointWithConfiguration(configuration);
                                           },
                                           context(store, nullptr),
                                           &container,
                                           [this]() -> AppCore& { return *core; }};
        // The context above was made without a push client. The device calls are to look up the
        // one that launch installs, so the function itself is passed, not its present result.
        platform.device.pinpoint = pinpointClient;
        delegate = std::make_shared<CoreAppDelegate>(platform);
        if (!Container::shared().optional<FontProvider>()) // the bar appearances take their fonts from it
            registerFontProvider(Container::shared());
        NavigationBarLooks::setAppearance({});
        // A fatal failure in `SetUp` keeps the test body from running, so the tests can count on a
        // completed launch.
        ASSERT_TRUE(delegate->didFinishLaunchingWithOptions(std::nullopt));
    }
    void TearDown() override {
        // The push client and the looks are global, so they are put back to empty for the next
        // test.
        setPinpointClient(nullptr);
        TabBarLooks::setAppearance({});
        ControlLooks::setAppearance({});
    }
    // Registration hangs on the step from `loggedIn{false}` to `loggedIn{true}`. Assigning the
    // second value alone on a fresh core triggers nothing, as
    // `RegistersAgainAfterThisDeviceWasDeregisteredOnly` shows, so both assignments are needed in
    // this order.
    void login() {
        core->authenticationState = AuthState::loggedIn{false};
        core->authenticationState = AuthState::loggedIn{true};
    }
};

TEST_F(Delegate, LaunchStartsPushWithTargetingAndWithoutAnalytics) {
    ASSERT_TRUE(madeWith);
    EXPECT_FALSE(madeWith->launchOptions) << "a launch without options starts push with none";
    EXPECT_TRUE(madeWith->enableTargeting);
    EXPECT_FALSE(madeWith->enableEvents);
    ASSERT_TRUE(pinpointClient());
    EXPECT_EQ(center->delegate(), delegate);
    EXPECT_EQ(NavigationBarLooks::appearance().scrollEdge.background,
              NavigationBarLook::Background::transparent)
        << "launch sets the navigation bars' appearance";
    EXPECT_EQ(TabBarLooks::appearance(), CoreAppDelegate::tabBarLooks(*delegate->font))
        << "and the tab bar's";
    EXPECT_EQ(ControlLooks::appearance(), CoreAppDelegate::controlLooks(*delegate->font))
        << "and the controls'";

    // The token travels two ways: it is published by the core and sent as the address of one
    // endpoint update.
    delegate->didRegisterForRemoteNotifications({0x0a, 0xff});
    EXPECT_EQ(core->pushToken.value(), Data({0x0a, 0xff}));
    ASSERT_EQ(pushService->endpointUpdates().size(), 1u);
    EXPECT_EQ(pushService->endpointUpdates()[0].address, Data({0x0a, 0xff}));
    // The redacted form must not contain the token's hexadecimal text, which is 0aff for these
    // bytes.
    EXPECT_EQ(redactedDeviceToken({0x0a, 0xff}).find("0aff"), std::string::npos);
    delegate->didFailToRegisterForRemoteNotifications(Error(APIError::general()));
    EXPECT_FALSE(core->pushToken.value());

    application->setApplicationIconBadgeNumber(3);
    // The badge starts at 3. A push while active leaves it there; the one in the background raises
    // it to 4. The order matters, as both passes share the counter.
    for (auto [state, badge] :
         {std::pair{UIApplicationState::active, 3}, {UIApplicationState::background, 4}}) {
        application->setApplicationState(state);
        // Empty until the handler runs, so the check also proves that the completion was called
        // before the method returned.
        std::optional<UIBackgroundFetchResult> result;
        delegate->didReceiveRemoteNotification({{AWSDataKey, NotificationUserInfo{}}},
                                               [&](UIBackgroundFetchResult r) { result = r; });
        EXPECT_EQ(result, UIBackgroundFetchResult::noData);
        EXPECT_EQ(application->applicationIconBadgeNumber(), badge);
    }
    EXPECT_TRUE(pushService->receivedEvents().empty());
}

TEST_F(Delegate, RegistersAfterLoginOncePerIdentifierAndContractDigest) {
    const auto digest = PushRegistrationMarker::digest(thisDevice);
    const auto otherDigest = PushRegistrationMarker::digest("0F5A6C2E-7B1D-4E8A-9C3F-2D4B6A8E1C07");
    const auto contract = PushRegistrationMarker::digest("CH-4711");
    const auto otherContract = PushRegistrationMarker::digest("CH-0815");
    using Marker = std::pair<std::optional<std::string>, std::optional<std::string>>;
    // `stored` and `storedAfter` hold the device digest first and the contract digest second. A
    // registration is sent unless both match; a missing contract digest counts as a mismatch, so a
    // device digest alone sends one and ends as the full pair. On failure the stored pair stays as
    // it was, which lets the next login try again.
    struct Case {
        const char* name;
        Marker stored;
        bool fails;
        std::size_t sent;
        Marker storedAfter;
    } const cases[] = {
        {"never registered", {}, false, 1, {digest, contract}},
        {"registered already", {digest, contract}, false, 0, {digest, contract}},
        {"another identifier", {otherDigest, contract}, false, 1, {digest, contract}},
        {"another contract", {digest, otherContract}, false, 1, {digest, contract}},
        {"marked before contracts counted", {digest, std::nullopt}, false, 1, {digest, contract}},
        {"failure keeps none", {}, true, 1, {}},
        {"failure keeps the old", {otherDigest, otherContract}, true, 1, {otherDigest, otherContract}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        devices->registered.clear();
        devices->fails = c.fails;
        store.setMarker(c.stored.first, c.stored.second);
        login();
        EXPECT_EQ(devices->registered.size(), c.sent);
        EXPECT_EQ(store.marker(), c.storedAfter.first);
        EXPECT_EQ(store.contractMarker(), c.storedAfter.second);
    }
    ASSERT_FALSE(devices->registered.empty());
    EXPECT_EQ(devices->registered.back(), (DeviceRegisterRequestBody::Device{"Apple", thisDevice, "Phone"}));
}

TEST_F(Delegate, EachContractOnTheDeviceIsRegisteredAndAnUnknownContractRegistersNothing) {
    login();
    EXPECT_EQ(devices->registered.size(), 1u);
    profile->contractIdentification = "CH-0815"; // a switch to the second contract of this device
    login();
    EXPECT_EQ(devices->registered.size(), 2u) << "the second contract is registered as well";
    // The marker now names CH-0815, so the repeated login sends nothing. One pair is kept at a
    // time, so switching back to CH-4711 would count as another contract and register again.
    login();
    EXPECT_EQ(devices->registered.size(), 2u);

    profile->contractIdentification.reset(); // the contract call fails: nothing is known registered
    // Cleared so that a matching marker cannot be the reason for the missing registration.
    store.setMarker(std::nullopt);
    login();
    EXPECT_EQ(devices->registered.size(), 2u);
    EXPECT_FALSE(store.marker()) << "the next login tries again";
}

TEST_F(Delegate, RegistersAgainAfterThisDeviceWasDeregisteredOnly) {
    store.setMarker(std::nullopt);
    core->authenticationState = AuthState::loggedIn{true}; // straight to logged in: no check
    EXPECT_TRUE(devices->registered.empty());
    login();
    login();
    EXPECT_EQ(devices->registered.size(), 1u);

    // Returns the running total, not the number added: forgetting another device keeps it at 1,
    // while forgetting this one clears the marker and the next login brings it to 2.
    auto deregistered = [&](const char* deviceId) {
        auto d = store.defaults();
        PushRegistrationMarker::forgetIfRegistered(d, deviceId);
        login();
        return devices->registered.size();
    };
    EXPECT_EQ(deregistered("0F5A6C2E-7B1D-4E8A-9C3F-2D4B6A8E1C07"), 1u);
    EXPECT_EQ(deregistered(thisDevice), 2u);
}

TEST_F(Delegate, ForegroundNotificationsShowUnlessTheyArePushesWithoutDeepLink) {
    NotificationUserInfo plain{{"aps", std::string("hello")}};
    NotificationUserInfo linked{
        {AWSDataKey,
         NotificationUserInfo{
             {AWSPinpointKey, NotificationUserInfo{{"deeplink", std::string("//web/htmlString")}}}}}};
    UNTimeIntervalNotificationTrigger local{std::chrono::seconds(1)};
    // Sound, list and banner carry the raw bits 2, 8 and 16, hence the 26 checked below.
    const auto banner = UNNotificationPresentationOptions::sound | UNNotificationPresentationOptions::list |
                        UNNotificationPresentationOptions::banner;
    // The same plain payload is shown for a local notification and suppressed for a push, so the
    // trigger matters as well as the deep link. A missing trigger is treated as a push.
    struct Case {
        const char* name;
        NotificationUserInfo payload;
        std::optional<UNNotificationTrigger> trigger;
        UNNotificationPresentationOptions expected;
    } const cases[] = {
        {"push without deep link", plain, UNPushNotificationTrigger{}, {}},
        {"no trigger counts as push", plain, std::nullopt, {}},
        {"push with deep link", linked, UNPushNotificationTrigger{}, banner},
        {"local", plain, local, banner},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An optional tells a handler that was not called from one called with empty options.
        std::optional<UNNotificationPresentationOptions> options;
        UNNotification notification{Date::now(),
                                    {"id", {"", "", "", std::nullopt, false, c.payload}, c.trigger}};
        delegate->willPresentNotification(*center, notification,
                                          [&](UNNotificationPresentationOptions o) { options = o; });
        EXPECT_EQ(options, c.expected);
        EXPECT_EQ(options->rawValue, c.expected.isEmpty() ? 0u : 26u);
    }
}

using fixtures::modeOf;
using fixtures::UmaskScope;

TEST(IdentifierForVendor, ItsFileIsTheOwnersAloneWhateverTheUmask) {
    struct Case {
        const char* name;
        std::string folder; // below the test's folder; made when missing
        std::optional<std::string> before;
        bool keepsEarlierIdentifier;
    };
    // The first three cases end in a new identifier, also when the file holds text that does not
    // parse. In the last the identifier is taken over and its file tightened from 0644 to 0600.
    const Case cases[] = {
        {"no file", "", std::nullopt, false},
        {"no folder yet", "data/hvk", std::nullopt, false},
        {"no identifier in it", "", "not an identifier\n", false},
        {"identifier of an earlier version", "", std::string(thisDevice) + "\n", true},
    };
    // Under this mask an ordinarily created file gets 0666 without 022, so 0644, which others can
    // read. Fixing the mask makes that starting mode independent of the machine's own setting.
    const UmaskScope umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTemporaryDirectory root{"vendor-identifier"};
        const auto folder = root.path() / c.folder;
        const auto file = folder / "identifier-for-vendor";
        if (c.before) {
            std::ofstream(file) << *c.before;
            EXPECT_EQ(modeOf(file), 0644u);
        }
        const auto identifier = storedIdentifierForVendor(file);
        ASSERT_TRUE(identifier);
        EXPECT_EQ(modeOf(file), 0600u);
        // Both new levels, `data` and `data/hvk`, must be closed to others, not just the
        // innermost. A folder that existed before is not checked.
        if (!c.folder.empty()) {
            EXPECT_EQ(modeOf(folder), 0700u);
            EXPECT_EQ(modeOf(folder.parent_path()), 0700u);
        }
        std::string stored;
        std::getline(std::ifstream(file), stored);
        EXPECT_EQ(UUID::parse(stored), identifier);
        EXPECT_EQ(identifier == UUID::parse(thisDevice), c.keepsEarlierIdentifier);
        EXPECT_EQ(storedIdentifierForVendor(file), identifier) << "read back, not made anew";
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1)
            << "no temporary file stays behind";
    }
}

} // namespace
} // namespace hvk
