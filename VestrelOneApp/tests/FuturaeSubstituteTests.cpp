#include "VestrelOneApp/Mocks/FuturaeClientMock.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace hvk {
namespace {

/// A mock whose every closure counts its calls under its own name.
struct CountingMock {
    // A name gets its key when its closure first runs, so the size of the map is the number of
    // different closures that have run.
    std::map<std::string, int> calls;

    // Returns a closure and counts nothing yet, which is why each use in make() ends in a second
    // pair of parentheses. The name is copied into the closure, while the map is reached through
    // `this`. The first run for a name starts from the 0 that operator[] inserts and leaves 1.
    auto counted(const std::string& name) {
        return [this, name] { ++calls[name]; };
    }

    // The closures are passed by position. Neighbours of the same shape, such as enrollQRCode and
    // enrollActivationCode, could be swapped without a compile error, and the test below would
    // then fail. The closures hold `this`, so the CountingMock must stay at its address and
    // outlive the mock built from it.
    FuturaeClientMock make() {
        // A Just publisher cannot fail by itself; setFailureType gives it the Error type without
        // changing what it delivers.
        auto none = [] { return Just(Void{}).setFailureType<Error>(); };
        auto text = [] { return Just(std::string("code")).setFailureType<Error>(); };
        auto session = [] { return Fail<FuturaeSessionInfo, Error>(Error(std::string("none"))); };
        return FuturaeClientMock(
            [this] { counted("resetAndRelaunchSDK")(); },
            [this] {
                counted("isLocked")();
                return true;
            },
            [this] {
                counted("getAccounts")();
                return std::vector<SDKAccount>{};
            },
            [this] {
                // The count rises when the method is called, not when its publisher is subscribed
                // to. The test below drops the returned publishers unsubscribed and still sees
                // each call.
                counted("syncAccounts")();
                return Just(std::vector<SDKAccount>{}).setFailureType<Error>();
            },
            [this] {
                counted("haveBiometricsChanged")();
                return false;
            },
            [this, none](std::string, std::string) {
                counted("enrollQRCode")();
                return none();
            },
            [this, none](std::string, std::string) {
                counted("enrollActivationCode")();
                return none();
            },
            [this, none](std::string) {
                counted("enroll")();
                return none();
            },
            [this, none](std::string) {
                counted("enrollWithShortCode")();
                return none();
            },
            [this, none] {
                counted("activateBiometrics")();
                return none();
            },
            [this, none] {
                counted("deactivateBiometrics")();
                return none();
            },
            [this] {
                counted("checkActiveUnlockMethods")();
                return FuturaeUnlockType::appPin;
            },
            [this, none](std::string) {
                counted("unlockSDK")();
                return none();
            },
            [this, none] {
                counted("unlockSDKwithBiometrics")();
                return none();
            },
            [this, none] {
                counted("lockSDK")();
                return none();
            },
            [this, session](std::string, std::string) {
                counted("getSessionInfoSessionToken")();
                return session();
            },
            [this, session](std::string, std::string) {
                counted("getSessionInfoSessionId")();
                return session();
            },
            [this, text](FuturaeSessionInfo) {
                counted("approveAuthentication")();
                return text();
            },
            [this, none](FuturaeSessionInfo, bool) {
                counted("rejectAuthentication")();
                return none();
            },
            [this](Data) { counted("registerDeviceToken")(); },
            [this](JSONValue) { counted("handleNotifications")(); },
            [this, text](std::string) {
                counted("computeVerificationCodeBio")();
                return text();
            },
            [this, text](std::string, std::string) {
                counted("computeVerificationCodePin")();
                return text();
            },
            [this, text](std::string) {
                counted("approveAuthWithQrCode")();
                return text();
            },
            [this](std::string) {
                counted("extraInfo")();
                return FuturaeExtraInfo{};
            },
            [this](std::string) {
                counted("qrCodeType")();
                return SDKQRCodeType::offline;
            },
            [this] {
                counted("isAccountMigrationAvailable")();
                return Just(true).eraseToAnyPublisher();
            },
            [this](std::string) {
                counted("executeAccountMigration")();
                return Just(std::vector<FuturaeAccount>{}).setFailureType<Error>();
            },
            [this](std::string, FuturaeProtocol::DeleteCompletion) { counted("deleteAccount")(); });
    }
};

TEST(FuturaeClientMock, EachRequirementRunsItsOwnClosureOnce) {
    CountingMock counting;
    auto mock = counting.make();
    FuturaeProtocol& protocol = mock;
    FuturaeSessionInfo session;
    // Pairs a closure's name with the call that should run it. The lambdas refer to `protocol` and
    // `session`, so both must live as long as the table. The rows for isLocked,
    // checkActiveUnlockMethods and qrCodeType also check that the closure's value comes back.
    const std::pair<const char*, std::function<void()>> requirements[] = {
        {"resetAndRelaunchSDK", [&] { protocol.resetAndRelaunchSDK(); }},
        {"isLocked", [&] { EXPECT_TRUE(protocol.isLocked()); }},
        {"getAccounts", [&] { protocol.getAccounts(); }},
        {"syncAccounts", [&] { protocol.syncAccounts(); }},
        {"haveBiometricsChanged", [&] { protocol.haveBiometricsChanged(); }},
        {"enrollQRCode", [&] { protocol.enrollQRCode("1", "c"); }},
        {"enrollActivationCode", [&] { protocol.enrollActivationCode("1", "c"); }},
        {"enroll", [&] { protocol.enroll("c"); }},
        {"enrollWithShortCode", [&] { protocol.enrollWithShortCode("c"); }},
        {"activateBiometrics", [&] { protocol.activateBiometrics(); }},
        {"deactivateBiometrics", [&] { protocol.deactivateBiometrics(); }},
        {"checkActiveUnlockMethods",
         [&] { EXPECT_EQ(protocol.checkActiveUnlockMethods(), FuturaeUnlockType::appPin); }},
        {"unlockSDK", [&] { protocol.unlockSDK("1"); }},
        {"unlockSDKwithBiometrics", [&] { protocol.unlockSDKwithBiometrics(); }},
        {"lockSDK", [&] { protocol.lockSDK(); }},
        {"getSessionInfoSessionToken", [&] { protocol.getSessionInfoSessionToken("u", "t"); }},
        {"getSessionInfoSessionId", [&] { protocol.getSessionInfoSessionId("u", "s"); }},
        {"approveAuthentication", [&] { protocol.approveAuthentication(session); }},
        {"rejectAuthentication", [&] { protocol.rejectAuthentication(session, false); }},
        {"registerDeviceToken", [&] { protocol.registerDeviceToken({1}); }},
        {"handleNotifications", [&] { protocol.handleNotifications(JSONValue::object({})); }},
        {"computeVerificationCodeBio", [&] { protocol.computeVerificationCodeBio("q"); }},
        {"computeVerificationCodePin", [&] { protocol.computeVerificationCodePin("q", "1"); }},
        {"extraInfo", [&] { protocol.extraInfo("q"); }},
        {"qrCodeType", [&] { EXPECT_EQ(protocol.qrCodeType("q"), SDKQRCodeType::offline); }},
        {"isAccountMigrationAvailable", [&] { protocol.isAccountMigrationAvailable(); }},
        {"executeAccountMigration", [&] { protocol.executeAccountMigration("1"); }},
        {"deleteAccount", [&] { protocol.deleteAccount("u", nullptr); }},
    };
    for (const auto& [name, call] : requirements) {
        const auto before = counting.calls;
        call();
        // The whole map is compared, not one entry. At the sixth row, enrollQRCode, five names
        // already stand at 1 and the sixth must join them at 1; running the closure of another
        // name, or the right one twice, breaks the equality.
        auto expected = before;
        ++expected[name];
        EXPECT_EQ(counting.calls, expected) << name;
    }
    // make() supplies 29 closures and the table has 28 rows. approveAuthWithQrCode is the one
    // without a row, so a count for it would mean that another call had run it.
    EXPECT_EQ(counting.calls.count("approveAuthWithQrCode"), 0u);
    EXPECT_EQ(counting.calls.size(), 28u);
}

TEST(FuturaeMockHelper, RunsItsClosuresAndShowsNothing) {
    int asyncRuns = 0;
    int unlocks = 0;
    // The first closure serves unlockAsync and the second serves unlock; separate counters tell
    // which of them ran.
    FuturaeMockHelper helper([&] { ++asyncRuns; },
                             [&] {
                                 ++unlocks;
                                 return Just(Void{}).setFailureType<Error>();
                             });
    std::vector<std::optional<Error>> answers;
    // An empty optional stands for success. The check sits inside the callback because only there
    // does it prove the order, closure first and answer second.
    helper.unlockAsync([&](std::optional<Error> error) {
        EXPECT_EQ(asyncRuns, 1) << "answered after the closure ran";
        answers.push_back(error);
    });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);

    bool delivered = false;
    // Just delivers its value during sink, so the flag can be checked on the next line with no
    // queue to advance.
    auto subscription =
        helper.unlock().sink([](const Completion<Error>&) {}, [&](const Void&) { delivered = true; });
    EXPECT_TRUE(delivered);
    EXPECT_EQ(unlocks, 1);

    EXPECT_TRUE(helper.unlockView(Text("Screen")).isEmpty());
    TestHost host(helper.unlockView(Text("Screen")));
    EXPECT_FALSE(host.exists(byText("Screen")));
}

} // namespace
} // namespace hvk
