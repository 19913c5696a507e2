/*
 * Checks that the closure-based clients route each operation to the right closure, pass its
 * arguments on and hand its answer back. The closures write their names to a log, so one
 * comparison of the whole log at the end covers routing, arguments and order together. The one-app
 * style client is driven through its protocol, the two-app client directly. The multi-contract
 * state is the exception: the client stores it itself and no closure is involved.
 */
#include "AuthenticationFakes.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::Recording;

// Every closure records its name (and arguments) in `log` and answers at once.
struct AuthClosureLog {
    std::vector<std::string> log;

    // The entry is written when the closure runs, not when somebody subscribes to the publisher it
    // returns.
    AnyPublisher<Void, Error> done(const std::string& name) {
        log.push_back(name);
        return Just(Void{}).setFailureType<Error>();
    }
    AnyPublisher<bool, Error> answer(const std::string& name, bool value) {
        log.push_back(name);
        return Just(value).setFailureType<Error>();
    }
};

// The lambdas hold a reference to calls, so the log must outlive the client; the tests declare it
// first for that reason. Closures are matched by position and several share a signature: swapping
// logout and syncContracts would still compile and would show only in the log.
AuthClientFailing recordingAuthClient(AuthClosureLog& calls) {
    return AuthClientFailing(
        [&](std::shared_ptr<LAContext>) { return calls.done("activateBiometrics"); },
        [&] { return calls.done("skipActivatingBiometrics"); },
        [&] { return calls.answer("checkForExistingAppPin", true); },
        [&](AppPinSelectionOption option) {
            return calls.done(option == AppPinSelectionOption::setNewAppPin ? "select:new" : "select:skip");
        },
        [&](std::optional<std::string> token, std::string pin) {
            // The arguments become part of the entry, with a dash for a missing token: "token" and
            // "135790" give "activateAppPin:token:135790", no token and "000000" give
            // "activateAppPin:-:000000". The answer is false, unlike that of reactivate, so
            // mixed-up results would be noticed.
            return calls.answer("activateAppPin:" + token.value_or("-") + ":" + pin, false);
        },
        [&](std::string pin) { return calls.answer("reactivate:" + pin, true); },
        [&] {
            calls.log.push_back("isActivated");
            return true;
        },
        [&] {
            calls.log.push_back("shouldDeactivateAfterBiometricChange");
            return false;
        },
        [&] {
            calls.log.push_back("authenticateOnActivation");
            return Fail<Void>(AuthenticationError(AuthenticationError::hardLock{}));
        },
        [&] { return calls.done("logout"); },
        [&](const std::function<void()>& completion) {
            calls.log.push_back("clearUserActivationData");
            // Called without a check, so callers here must pass a real function; an empty
            // std::function would throw.
            completion();
        },
        [&] { calls.log.push_back("clearAllUserActivations"); },
        [&] {
            calls.log.push_back("isSoftLockFunctionalityAvailable");
            return true;
        },
        [&] { return calls.done("syncContracts"); },
        [&] {
            calls.log.push_back("shouldShowContractSwitcher");
            return true;
        });
}

TEST(AuthClientFailing, MultiContractStateStartsEmptyAndKeepsWhatIsWritten) {
    AuthClosureLog calls;
    auto client = recordingAuthClient(calls);
    EXPECT_EQ(client.multiContractState(), std::nullopt);
    client.setMultiContractState(MultiContractState::addContract);
    EXPECT_EQ(client.multiContractState(), MultiContractState::addContract);
    // The callback gets the stored optional by reference: it sees the value set before, and what
    // it assigns is what the next read returns.
    client.modifyMultiContractState([](std::optional<MultiContractState>& state) {
        EXPECT_EQ(state, MultiContractState::addContract);
        state = MultiContractState::switchContract;
    });
    EXPECT_EQ(client.multiContractState(), MultiContractState::switchContract);
    client.setMultiContractState(std::nullopt);
    EXPECT_EQ(client.multiContractState(), std::nullopt);
    EXPECT_TRUE(calls.log.empty()) << "the state is stored, no closure is asked";
}

TEST(AuthClientFailing, EveryOperationReachesItsOwnClosureWithItsArguments) {
    AuthClosureLog calls;
    auto client = recordingAuthClient(calls);
    // Going through the base reference makes the calls take the virtual path that users of the
    // protocol take.
    AuthenticationProtocol& protocol = client;

    bool completed = false;
    protocol.clearUserActivationData([&] { completed = true; });
    EXPECT_TRUE(completed) << "the caller's completion runs before the call returns";

    // These four recordings are named because their values or failures are checked further down.
    Recording pinAccepted(protocol.activateAppPin(std::string("token"), "135790"));
    Recording reactivated(protocol.reactivate("246801"));
    Recording existing(protocol.checkForExistingAppPin());
    Recording login(protocol.authenticateOnActivation());
    // The temporary Recording subscribes and drops its subscription at the end of the statement.
    // That is enough here, since the closures answer at once and only their log entries matter.
    Recording(protocol.activateBiometrics(nullptr));
    Recording(protocol.skipActivatingBiometrics());
    Recording(protocol.sendSelectedOptionForSettingAppPin(AppPinSelectionOption::skipSettingUpAppPin));
    Recording(protocol.sendSelectedOptionForSettingAppPin(AppPinSelectionOption::setNewAppPin));
    Recording(protocol.activateAppPin(std::nullopt, "000000"));
    Recording(protocol.logout());
    Recording(protocol.syncContracts());
    EXPECT_TRUE(protocol.isActivated());
    EXPECT_FALSE(protocol.shouldDeactivateAfterBiometricChange());
    EXPECT_TRUE(protocol.isSoftLockFunctionalityAvailable());
    EXPECT_TRUE(protocol.shouldShowContractSwitcher());
    protocol.clearAllUserActivations();

    EXPECT_EQ(pinAccepted.values(), std::vector<bool>{false});
    EXPECT_EQ(reactivated.values(), std::vector<bool>{true});
    EXPECT_EQ(existing.values(), std::vector<bool>{true});
    ASSERT_TRUE(login.failure());
    EXPECT_TRUE(login.failure()->is<AuthenticationError::hardLock>());
    // The expected entries follow the order of the calls above exactly, so adding or moving a call
    // means changing this list too.
    EXPECT_EQ(calls.log, (std::vector<std::string>{
                             "clearUserActivationData", "activateAppPin:token:135790", "reactivate:246801",
                             "checkForExistingAppPin", "authenticateOnActivation", "activateBiometrics",
                             "skipActivatingBiometrics", "select:skip", "select:new", "activateAppPin:-:000000",
                             "logout", "syncContracts", "isActivated", "shouldDeactivateAfterBiometricChange",
                             "isSoftLockFunctionalityAvailable", "shouldShowContractSwitcher",
                             "clearAllUserActivations"}));
}

TEST(TwoAppAuthClientFailing, TheTwoAppStepsReachTheirClosures) {
    std::vector<std::string> log;
    // Both helpers log by reference into the local vector, and the closures below refer to the
    // helpers in turn, so all of them must be declared before the client.
    auto done = [&](std::string name) {
        log.push_back(std::move(name));
        return Just(Void{}).setFailureType<Error>();
    };
    auto flag = [&](std::string name, bool value) {
        log.push_back(std::move(name));
        return value;
    };
    // Here too the position decides which step a closure serves. The isActivated closure answers
    // false and the shouldDeactivateAfterBiometricChange one true, so swapping these two would
    // break the expectations on their results as well as the log. Some closures this test does not
    // call answer without logging.
    TwoAppAuthClientFailing client(
        [&](std::shared_ptr<TwoAppAuthenticationProtocol::ViewController>) {
            log.push_back("authenticateUsingOAuth");
            return Just(std::string("access-token")).setFailureType<Error>();
        },
        [&](std::string token) { return done("initiateActivationFlow:" + token); },
        [&](std::shared_ptr<LAContext>) { return done("activateBiometrics"); },
        [&] { return done("skipActivatingBiometrics"); },
        [&] { return Just(false).setFailureType<Error>(); },
        [&](AppPinSelectionOption) { return done("select"); },
        [&](std::optional<std::string>, std::string) { return Just(true).setFailureType<Error>(); },
        [&](std::string) { return Just(true).setFailureType<Error>(); },
        [&] { return Just(Void{}).setFailureType<AuthenticationError>(); },
        [&] { return flag("isActivated", false); },
        [&] { return flag("shouldDeactivateAfterBiometricChange", true); },
        [&](const SecIdentity&, std::string text) { return done("authenticate:" + text); },
        [&] { return done("logout"); },
        [&](const std::function<void()>& completion) { completion(); },
        [&] { log.push_back("clearAllUserActivations"); },
        [&] { return flag("isSoftLockFunctionalityAvailable", false); },
        [&](std::optional<NextAuthStep> step) {
            // An optional step has to show up either way: CONTINUE_REQUIRED is logged by its raw
            // value and an empty step as "none", which lets the log tell the two update calls
            // apart.
            log.push_back(std::string("activateAfterAppUpdate:") +
                          (step ? std::string(rawValue(*step)) : std::string("none")));
            return Fail<Void>(AuthenticationError(AuthenticationError::technical{}));
        },
        [&] { return done("syncContracts"); },
        [&] { return flag("shouldShowContractSwitcher", false); });

    // A null view controller will do, because the closure ignores its argument.
    Recording token(client.authenticateUsingOAuth(nullptr));
    Recording(client.initiateActivationFlow("access-token"));
    // The closure fails with an AuthenticationError, and the recording shows that the client
    // passes the same case on.
    Recording update(client.activateAfterAppUpdate(NextAuthStep::CONTINUE_REQUIRED));
    Recording(client.activateAfterAppUpdate(std::nullopt));
    EXPECT_FALSE(client.isActivated());
    EXPECT_TRUE(client.shouldDeactivateAfterBiometricChange());

    EXPECT_EQ(token.values(), std::vector<std::string>{"access-token"});
    ASSERT_TRUE(update.failure());
    EXPECT_TRUE(update.failure()->is<AuthenticationError::technical>());
    // The comparison covers the whole log, so a call that also triggered some other logging
    // closure would fail here.
    EXPECT_EQ(log, (std::vector<std::string>{"authenticateUsingOAuth", "initiateActivationFlow:access-token",
                                             "activateAfterAppUpdate:CONTINUE_REQUIRED",
                                             "activateAfterAppUpdate:none", "isActivated",
                                             "shouldDeactivateAfterBiometricChange"}));
    // The two-app client starts without a multi-contract state, just like the other client.
    EXPECT_EQ(client.multiContractState(), std::nullopt);
}

} // namespace
} // namespace hvk
