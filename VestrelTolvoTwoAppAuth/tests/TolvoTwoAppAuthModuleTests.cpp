#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthModule.h"

#include "TolvoTestSupport.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationTextsConfiguration.h"
#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/Networking/SessionDelegate.h"
#include "VestrelTolvoTwoAppAuth/Session/TolvoSessionDelegate.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthClient.h"
#include "di/Container.h"
#include "foundation/TemporaryDirectory.h"
#include "keychain/Keychain.h"
#include "localauth/SimulatedDevice.h"

#include <gtest/gtest.h>

namespace hvk::tolvo {
namespace {

URL tolvoRoute(const char* text) {
    return *URL::parse(text);
}

/// Status messages a test gives, counted.
struct ScriptedStatusMessages final : TolvoProtocol {
    int calls = 0;
    AnyPublisher<std::vector<TolvoMaintenanceResponse>, Never> getMaintenanceMessages() override {
        ++calls;
        return Just(std::vector<TolvoMaintenanceResponse>{});
    }
};

TEST(TolvoTwoAppAuthModule, RoutesByHostAndLastPathComponent) {
    const TransactionSigningRouteData signing{Binding<bool>::constant(false), Binding<bool>::constant(true),
                                              Binding<bool>::constant(false),
                                              TransactionSigningUseCase::standard};
    struct Row {
        const char* url;
        std::any data;
        bool handled;
        bool view;
    };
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
    AppCore::shared().isLoggingOut = false;
    EXPECT_FALSE(TolvoTwoAppAuthModule::response(tolvoRoute("//authentication/logout?startAction=true"), {}));
    EXPECT_TRUE(AppCore::shared().isLoggingOut.value());
    AppCore::shared().isLoggingOut = false;
}

TEST(TolvoTwoAppAuthModule, MaintenanceRouteReadsTheRegisteredStatusMessages) {
    auto messages = std::make_shared<ScriptedStatusMessages>();
    Container::shared().register_<TolvoProtocol>([messages] { return messages; });
    const auto answer = TolvoTwoAppAuthModule::response(tolvoRoute("//startup/fetchMaintenanceInfo"), {});
    ASSERT_TRUE(answer && answer->is<ModularResponse::data>());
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
    container.register_<Keychain>(
        [device, folder = keychainFolder.path()] { return std::make_shared<Keychain>(folder, device); });
    TolvoTwoAppAuthModule::registerDependencies();
    auto keys = container.resolve<KeyTypeProtocol>();
    EXPECT_EQ(keys->keyType(), KeyType::rsa);
    EXPECT_EQ(keys->keyLengthInBits(), 3072);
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
    auto client = container.resolve<TwoAppAuthenticationProtocol>();
    EXPECT_TRUE(std::dynamic_pointer_cast<TolvoTwoAppAuthClient>(client));
    EXPECT_TRUE(std::dynamic_pointer_cast<TolvoTwoAppAuthClient>(container.resolve<TolvoProtocol>()));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<TolvoTwoAppAuthClient>(container.resolve<AuthenticationProtocol>()));
}

} // namespace
} // namespace hvk::tolvo
