#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Scanner/FileScannerViewModel.h"
#include "VestrelCore/Scanner/QRWizardNotAvailableView.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hvk {
namespace {

class FileScannerViewModelTest : public ::testing::Test {
protected:
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();

    static ContractResponse contract(std::optional<bool> flag) {
        ContractResponse made;
        made.profileParameters.actQrPdfUpload = flag;
        return made;
    }
};

TEST_F(FileScannerViewModelTest, TheSwitchFollowsTheContractFlagAndAnAbsentFlagCountsAsOff) {
    struct Case {
        std::optional<bool> flag;
        bool expected;
    };
    for (const auto& c : {Case{true, true}, Case{false, false}, Case{std::nullopt, false}}) {
        int loads = 0;
        FileScannerViewModel model(
            [&](const Void&) {
                ++loads;
                return Just(contract(c.flag)).setFailureType<Error>();
            },
            main);
        EXPECT_EQ(model.qrWizardFeatureEnabled.value(), std::nullopt);
        main->advance();
        EXPECT_EQ(loads, 1) << "the contract is asked for once, at creation";
        EXPECT_EQ(model.qrWizardFeatureEnabled.value(), std::optional(c.expected));
        EXPECT_FALSE(model.isLoading.value());
    }
}

TEST_F(FileScannerViewModelTest, ALoadThatFailsOrNeverAnswersLeavesTheSwitchUnknown) {
    PassthroughSubject<ContractResponse, Error> pending;
    FileScannerViewModel waiting([&](const Void&) { return pending.eraseToAnyPublisher(); }, main);
    main->advance();
    EXPECT_TRUE(waiting.isLoading.value()) << "the loading overlay covers the screen while the contract loads";
    EXPECT_EQ(waiting.qrWizardFeatureEnabled.value(), std::nullopt);

    FileScannerViewModel failing([](const Void&) { return Fail<ContractResponse>(Error("offline")); }, main);
    main->advance();
    EXPECT_EQ(failing.qrWizardFeatureEnabled.value(), std::nullopt);
    EXPECT_FALSE(failing.isLoading.value());
}

class QRWizardNotAvailableViewTest : public ::testing::Test {
protected:
    void TearDown() override {
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
        main->advance();
    }
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(main);

    /// The level of the screen: presented by the root, as the QR wizard's screen is.
    std::shared_ptr<NavigationModel> presentedLevel() {
        root->present(*URL::parse("//qrwizard/file"), {}, NavigationModel::NavigationType::fullScreen);
        main->advance();
        return root->child();
    }
};

TEST_F(QRWizardNotAvailableViewTest, WithNobodyLoggedInOnlyTheDashboardButtonShowsAndItCloses) {
    const AuthState states[] = {AuthState::notAuthenticated{}, AuthState::loggedIn{false}, AuthState::loadingLogout{}};
    for (const auto& state : states) {
        AppCore::shared().authenticationState = state;
        auto level = presentedLevel();
        ASSERT_TRUE(level);
        TestHost host(AnyView(QRWizardNotAvailableView{}).environmentObject(level));
        EXPECT_TRUE(host.exists(byText(L10n::qr_wizard_feature_not_supported_title())));
        EXPECT_FALSE(host.exists(byText(L10n::payment_module_new_payment())));
        host.find(byText(L10n::qr_wizard_vestrel_dashboard_button())).tap();
        main->advance();
        EXPECT_FALSE(root->state.value().has_value()) << "the presentation level is closed";
    }
}

TEST_F(QRWizardNotAvailableViewTest, LoggedInTheTilesReplaceThePresentationFullScreen) {
    AppCore::shared().authenticationState = AuthState::loggedIn{true};
    const std::pair<std::string, std::string> tiles[] = {
        {L10n::payment_module_new_payment(), "//payments/payment"},
        {L10n::payment_module_scan_invoice(), "//payments/scan"},
    };
    for (const auto& [label, route] : tiles) {
        auto level = presentedLevel();
        ASSERT_TRUE(level);
        TestHost host(AnyView(QRWizardNotAvailableView{}).environmentObject(level));
        EXPECT_FALSE(host.exists(byText(L10n::qr_wizard_vestrel_dashboard_button())));
        host.find(byTextContaining(label.substr(0, 3))).tap();
        main->advance();
        EXPECT_FALSE(root->state.value().has_value()) << label;
        NavigationModel::presentationDidDismiss(); // the cover has gone
        main->advance();
        const auto& shown = root->state.value();
        ASSERT_TRUE(shown) << label;
        EXPECT_EQ(shown->url.absoluteString(), route);
        EXPECT_EQ(shown->type, NavigationModel::NavigationType::fullScreen);
        root->dismiss();
        main->advance();
        NavigationModel::presentationDidDismiss();
        main->advance();
    }
}

} // namespace
} // namespace hvk
