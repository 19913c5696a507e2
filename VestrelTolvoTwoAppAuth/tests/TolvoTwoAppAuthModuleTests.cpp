/*
 * Exercises the module from outside: the routes it answers and the services it puts into the
 * shared container. Route tests call canHandle and response with a URL and an optional payload,
 * then look at the kind of answer or at the state it changed. Container, AppCore and the main
 * queue are shared by the whole process, so a registration or state change outlives its test
 * unless it is put back. The biometric check at the end therefore runs in a child process, where
 * it builds a simulated device, keychain and key generations for each case.
 */
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthModule.h"

#include "TolvoTestSupport.h"
#include "VestrelAuthenticationCore/Contracts/SecondFactorConfiguration.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationTextsConfiguration.h"
#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "VestrelAuthenticationCore/SimpleASN1Writer.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/Networking/SessionDelegate.h"
#include "VestrelTolvoTwoAppAuth/Session/TolvoSessionDelegate.h"
#include "VestrelTolvoTwoAppAuth/TolvoKeyGenerations.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthClient.h"
#include "di/Container.h"
#include "dispatch/ImmediateScheduler.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "keychain/Keychain.h"
#include "localauth/ScriptedPromptPresenter.h"
#include "localauth/SimulatedDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::tolvo {
namespace {

// Dereferences the parse result directly, so it takes only literals known to parse.
URL tolvoRoute(const char* text) {
    return *URL::parse(text);
}

/// Status messages a test gives, counted.
struct ScriptedStatusMessages final : TolvoProtocol {
    int calls = 0;
    AnyPublisher<std::vector<TolvoMaintenanceResponse>, Never> getMaintenanceMessages() override {
        ++calls;
        // Emits one value, an empty list, and then completes. A subscriber thus counts one value
        // even though there are no messages.
        return Just(std::vector<TolvoMaintenanceResponse>{});
    }
};

TEST(TolvoTwoAppAuthModule, RoutesByHostAndLastPathComponent) {
    const TransactionSigningRouteData signing{Binding<bool>::constant(false), Binding<bool>::constant(true),
                                              Binding<bool>::constant(false),
                                              TransactionSigningUseCase::standard};
    // The field handled is what canHandle must say, and view is whether response gives a screen.
    // They are kept apart because accepting a URL does not promise an answer:
    // "//authentication/unknown" is handled yet yields nothing.
    struct Row {
        const char* url;
        std::any data;
        bool handled;
        bool view;
    };
    // Only the host decides handling, and its case matters: "Authentication" is refused. For
    // "//authentication/a/b/login?x=1" the last component, login, picks the screen, while the
    // folders before it and the query have no effect. The signing route needs a payload of exactly
    // TransactionSigningRouteData and answers nothing for a string or an empty any, whereas the
    // disclaimer route gives its screen even with 42 as payload.
    const std::vector<Row> rows = {
        {"//authentication/login", {}, true, true},
        {"//authentication/a/b/login?x=1", {}, true, true},
        {"//authentication", {}, true, false},
        {"//authentication/secondFactorAuthDisclaimerDetails", {}, true, true},
        {"//authentication/secondFactorAuthDisclaimerDetails", std::any(42), true, true},
        {"//authentication/sign/transaction", std::any(signing), true, true},
        {"//authentication/sign/transaction", std::any(std::string("x")), true, false},
        {"//authentication/sign/transaction", {}, true, false},
        {"//authentication/unknown", {}, true, false},
        {"//startup/fetchAppUpdateData", {}, true, false},
        {"//Authentication/login", {}, false, false},
        {"//accounts/login", {}, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(TolvoTwoAppAuthModule::canHandle(tolvoRoute(row.url), row.data), row.handled);
        const auto answer = TolvoTwoAppAuthModule::response(tolvoRoute(row.url), row.data);
        EXPECT_EQ(answer.has_value(), row.view);
        if (answer)
            EXPECT_TRUE(answer->is<ModularResponse::view>());
    }
}

TEST(TolvoTwoAppAuthModule, LogoutRouteStartsTheLogoutAndAnswersNothing) {
    // The login screen's observer finishes a logout a second later, with the whole app's services.
    // On a clock of this test's own (the login route makes the observer anew), that finish stays
    // here instead of running on the main queue of a later test, which lacks those services.
    auto clock = std::make_shared<TestScheduler>();
    auto& container = Container::shared();
    container.register_<Scheduler>([clock] { return std::static_pointer_cast<Scheduler>(clock); },
                                   "mainQueue");
    auto& core = AppCore::shared();
    // AppCore is shared, so the flag is cleared first; a value left set by earlier work would let
    // the expectation below pass without the route doing anything.
    core.isLoggingOut = false;
    ASSERT_TRUE(TolvoTwoAppAuthModule::response(tolvoRoute("//authentication/login"), {}));
    // The missing answer is not a failure here: this route acts through AppCore, so its effect is
    // read from the flag and the authentication state.
    EXPECT_FALSE(TolvoTwoAppAuthModule::response(tolvoRoute("//authentication/logout?startAction=true"), {}));
    EXPECT_TRUE(core.isLoggingOut.value());
    EXPECT_TRUE(core.authenticationState.value().is<AuthState::loadingLogout>());
    EXPECT_GT(clock->pendingCount(), 0u) << "the finish waits on the test's clock";
    // Back to logged out: the end of the session, without the REST client this program lacks.
    const auto clearCache = std::exchange(core.clearRESTClientURLCache, nullptr);
    core.authenticationState = AuthState::notAuthenticated{};
    // The callback goes back only after the state has changed; restoring it earlier would let that
    // change reach the REST client.
    core.clearRESTClientURLCache = clearCache;
    core.isLoggingOut = false;
    // Later tests resolve the same "mainQueue" name, so the real scheduler has to replace the
    // test's clock.
    container.register_<Scheduler>([] { return MainQueue::scheduler(); }, "mainQueue");
}

TEST(TolvoTwoAppAuthModule, MaintenanceRouteReadsTheRegisteredStatusMessages) {
    auto messages = std::make_shared<ScriptedStatusMessages>();
    // The factory shares ownership of the object, so the registration stays valid after this test
    // returns, and the call count can still be read here.
    Container::shared().register_<TolvoProtocol>([messages] { return messages; });
    const auto answer = TolvoTwoAppAuthModule::response(tolvoRoute("//startup/fetchMaintenanceInfo"), {});
    ASSERT_TRUE(answer && answer->is<ModularResponse::data>());
    // The registered object publishes TolvoMaintenanceResponse lists, but the answer must carry a
    // publisher of MaintenanceResponse lists. The pointer form of any_cast matches the exact type
    // and gives null otherwise, so this also checks the conversion.
    const auto* publisher = std::any_cast<AnyPublisher<std::vector<MaintenanceResponse>, Never>>(
        &answer->as<ModularResponse::data>()->value);
    ASSERT_TRUE(publisher);
    CancellableSet keep;
    auto outcome = run(*publisher, keep);
    EXPECT_EQ(outcome->values.size(), 1u);
    EXPECT_EQ(messages->calls, 1);
}

TEST(TolvoTwoAppAuthModule, RegistrationsAnswerTheSharedInterfaces) {
    auto& container = Container::shared();
    // The app's services give the device's biometry; here a simulated device of the test's own.
    auto device = std::make_shared<SimulatedDevice>();
    ScopedTemporaryDirectory keychainFolder{"tolvo-module-keychain"};
    container.register_<LAContextClient>(
        [device] { return std::make_shared<LAContextClient>(LAContextClient::live(device)); });
    // The factories capture the device and the folder path by value, since the container keeps
    // them beyond the test's local variables.
    container.register_<Keychain>(
        [device, folder = keychainFolder.path()] { return std::make_shared<Keychain>(folder, device); });
    TolvoTwoAppAuthModule::registerDependencies();
    auto keys = container.resolve<KeyTypeProtocol>();
    EXPECT_EQ(keys->keyType(), KeyType::rsa);
    EXPECT_EQ(keys->keyLengthInBits(), 3072);
    // Compares the pointers, not the settings: two resolves must give the same instance.
    EXPECT_EQ(keys, container.resolve<KeyTypeProtocol>()) << "one key type for the app";
    auto delegate =
        std::dynamic_pointer_cast<TolvoSessionDelegate>(container.resolve<SessionDelegateProtocol>());
    ASSERT_TRUE(delegate);
    EXPECT_FALSE(delegate->certificateConfigration)
        << "the app-wide delegate presents the logged-in identity";
    EXPECT_TRUE(container.resolve<HardLockTextsProtocol>());
    // The dialog shows the registered value as it stands: the text, not its key.
    const auto reactivationText = container.resolve<AuthenticationTextsConfigurationProtocol>()
                                      ->authenticationForgotAppPinReactivationDialogDescription();
    EXPECT_EQ(reactivationText, L10n::authentication_forgot_app_pin_reactivation_dialog_description_2());
    EXPECT_NE(reactivationText, "authentication_forgot_app_pin_reactivation_dialog_description_2");
    // The second factor is the CrontoSign app whatever kind the configuration names.
    const auto secondFactor = container.resolve<SecondFactorTextsConfiguration>();
    EXPECT_EQ(secondFactor->twoFAAppScheme(), "vds.cronto.crontosignswiss://");
    EXPECT_EQ(secondFactor->logoImage(), "Illustrations/Logos/CrontoSignSwiss/120x120");
    EXPECT_EQ(secondFactor->title(), L10n::lookup("cronto_sign_title"));
    // Three interfaces must each resolve to TolvoTwoAppAuthClient. The casts check the type only,
    // not that the three share one instance.
    auto client = container.resolve<TwoAppAuthenticationProtocol>();
    EXPECT_TRUE(std::dynamic_pointer_cast<TolvoTwoAppAuthClient>(client));
    EXPECT_TRUE(std::dynamic_pointer_cast<TolvoTwoAppAuthClient>(container.resolve<TolvoProtocol>()));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<TolvoTwoAppAuthClient>(container.resolve<AuthenticationProtocol>()));
}

/// Each way the biometric sign-in's client identity is not the current generation's, one line each.
std::vector<std::string> biometricIdentityMismatches() {
    struct Case {
        const char* name;
        int current;
        std::optional<int> other; // a generation made beside the current one and not yet noted
    };
    // The generation numbers swap between 0 and 1, so a larger number does not mean a newer
    // generation. In the last case 1 is current while 0 is written after it; a lookup that took
    // the highest number would fail the third case, and one that took the latest written would
    // fail both of the last two.
    const Case cases[] = {
        {"first activation", 0, std::nullopt},
        {"after a reactivation", 1, std::nullopt},
        {"during a reactivation", 0, 1},
        {"during the reactivation after that", 1, 0},
    };
    std::vector<std::string> mismatches;
    auto& container = Container::shared();
    for (const auto& c : cases) {
        // Device, prompt and keychain folder are new for each case, so neither keys nor prompt
        // counts carry over from the one before.
        auto device = std::make_shared<SimulatedDevice>();
        device->setPasscodeSet(true);
        device->setBiometricsEnrolled(true);
        auto prompt = std::make_shared<ScriptedPromptPresenter>();
        device->setPromptPresenter(prompt);
        ScopedTemporaryDirectory keychainFolder{"tolvo-module-generations"};
        auto keychain = std::make_shared<Keychain>(keychainFolder.path(), device);
        container.register_<SimulatedDevice>([device] { return device; });
        container.register_<Keychain>([keychain] { return keychain; });
        TolvoTwoAppAuthModule::registerDependencies();
        // Has to follow registerDependencies, which registers a KeyTypeProtocol of its own that
        // would otherwise replace this one.
        container.register_<KeyTypeProtocol>([] { return std::make_shared<QuickDeviceKeys>(); });

        // Works on the same keychain object that the container hands out, so what is stored here
        // is what the resolved CryptoClient searches.
        const TolvoKeyGenerations generations(keychain, ImmediateScheduler::shared());
        // Makes a full generation, the key pairs first and then the identities that join them with
        // certificates. It returns the first public key of the pair, which the comparison below
        // takes as the client key.
        auto store = [&](int generation) {
            auto keys = generations.crypto(generation).generateKeyPairs();
            generations.crypto(generation)
                .generateIdentities(testCertificateBase64(), testCertificateBase64());
            return keys.first;
        };
        const auto currentClientKey = store(c.current);
        // For generation 0 nothing is noted, so those cases also check that a keychain without a
        // note leads to generation 0.
        if (c.current != 0)
            generations.makeCurrent(c.current);
        // Tests whether a number is present, not its value, so the other generation 0 of the last
        // case is stored too. It is written last and never made current.
        if (c.other)
            store(*c.other);

        CancellableSet keep;
        auto found = run(container.resolve<CryptoClient>()->getClientIdentity(), keep);
        // Drains work queued on the main queue before the outcome is read, so that a result
        // delivered there is counted.
        MainQueue::shared().runUntilIdle();
        const std::string name = c.name;
        // Exactly one prompt is expected: none would mean the key can be read without biometrics,
        // two that the user is asked twice. The case goes on after this mismatch, so one case can
        // report several lines.
        if (prompt->requests().size() != 1)
            mismatches.push_back(name + ": the key was read without one biometric check");
        if (found->values.size() != 1) {
            mismatches.push_back(name + ": no identity found");
            // Without an identity there is no front element to read, so the key comparison is
            // skipped.
            continue;
        }
        const auto& key = found->values.front().privateKey;
        // The identity holds a private key, so its public half is derived and exported. The export
        // lacks the algorithm header that the stored client key has, which is why it is wrapped as
        // subject public key info before comparing. A failed export counts as a mismatch.
        const auto publicKey = SecKeyCopyExternalRepresentation(SecKeyCopyPublicKey(key));
        if (!publicKey ||
            SimpleASN1Writer().subjectPublicKeyInfo(*publicKey, key.keyType()) != currentClientKey)
            mismatches.push_back(name + ": the identity of another generation");
    }
    return mismatches;
}

// After a reactivation the client identity lives under the next generation's names, and for a
// while the other generation's keys lie beside it: the biometric sign-in presents the one the
// keychain notes as current. In a child process: the device keys' kind is fixed at its first use,
// and a logout begun by an earlier test here would finish on the main queue this test runs.
TEST(TolvoTwoAppAuthModule, TheBiometricSignInPresentsTheCurrentGenerationsClientIdentity) {
    // In this style the child starts the test program afresh and runs just this test, instead of
    // continuing from a copy of the parent with its state already set.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, 0 for no mismatch and 1 otherwise, and prints the
    // mismatches to stderr so that a failure shows them. It leaves with _Exit, which skips static
    // destructors and exit handlers, hence the explicit flush before it.
    EXPECT_EXIT(
        {
            const auto mismatches = biometricIdentityMismatches();
            for (const auto& line : mismatches)
                std::fprintf(stderr, "%s\n", line.c_str());
            std::fflush(stderr);
            std::_Exit(mismatches.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace hvk::tolvo
