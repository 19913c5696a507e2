// The e-bill row of the app's settings shows only for a registered customer whose contract offers
// e-bills, and any failed check hides it; its page holds the accounts row and the deregistration,
// and a failed deregistration's banner goes when the page is left.
#include "Accounts/EBillScreensTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelEBill/Settings/EBillSettingsMenu.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace testing_ebill;

// Shows the e-bill row inside a hosted List and opens its page from there. A test first sets the
// answers of the contract, id and status fakes, then calls show(), which builds the row's state,
// hosts the row and settles. The test keeps the same row state as the view, so it can reload the
// contract later and watch the row go. The page tests use the shared model for the deregistration
// banner.
struct SettingsRowCase {
    const char* what;
    bool paynet;
    std::optional<bool> registered; // none: the status call fails
    bool idFails;
    bool shown;
};

struct ShownSettingsRow {
    EBillStateOnFakes state;
    std::shared_ptr<EBillSettingsMenuItemState> rowState;
    std::unique_ptr<TestHost> host;

    ShownSettingsRow() { fixtures::useDesignFonts(); }
    // Separate from the constructor so that a test can replace the fakes' answers first. The row's
    // state is built here and settled, so the checks have been answered when this returns.
    void show() {
        const EBillScreenLoaders loaders{
            .api = state.api, .profile = state.profile, .scheduler = state.scheduler};
        rowState = std::make_shared<EBillSettingsMenuItemState>(loaders);
        auto made = rowState;
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(List({AnyView(
                        EBillSettingsMenuItem{.makeState = [made] { return made; }, .loaders = loaders})}))))
                .environmentObject(state.model)
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(std::make_shared<NavigationModel>()));
        settle();
    }
    void settle() {
        for (int i = 0; i < 4; ++i) {
            state.scheduler->advance();
            host->runUntilIdle();
        }
    }
    bool rowShown() { return host->exists(byIdentifier(std::string(EBillSettingsMenuItem::identifier))); }
};

// The first case meets all conditions and each later one breaks just one of them, so a failing
// case points at the condition that is no longer respected.
TEST(EBillSettingsRow, ShowsOnlyForARegisteredCustomerOfAContractWithEBills) {
    for (const auto& c : std::vector<SettingsRowCase>{
             {"registered, e-bills on", true, true, false, true},
             {"the contract offers no e-bills", false, true, false, false},
             {"registration not complete", true, false, false, false},
             {"registration status fails", true, std::nullopt, false, false},
             {"no e-bill id (404)", true, true, true, false},
         }) {
        ShownSettingsRow shown;
        shown.state.profile->contract = [paynet = c.paynet] { return answerNow(ebillContract(paynet)); };
        // The condition asks whether the optional holds a value, not what the value is. With
        // `false` it answers "not registered"; with none the call fails with 500. Dereferencing
        // happens only in the branch where a value exists.
        shown.state.api->registrationStatus = [registered = c.registered](const std::string&) {
            return registered ? answerNow(RegistrationStatusResponse{*registered})
                              : failNow<RegistrationStatusResponse>(500);
        };
        if (c.idFails)
            shown.state.api->ebillId = [](bool) { return failNow<EBillIdResponse>(404); };
        // Has to come after the replacements above, because showing the row starts the calls.
        shown.show();
        EXPECT_EQ(shown.rowShown(), c.shown) << c.what;
    }
}

TEST(EBillSettingsRow, ALaterFailureHidesTheRowAgain) {
    ShownSettingsRow shown;
    shown.show();
    // Without a row at the start, its absence at the end would prove nothing.
    ASSERT_TRUE(shown.rowShown());
    shown.state.profile->contract = [] { return failNow<ContractResponse>(500); };
    // Reloading the contract alone must be enough: its failure has to reach the row although the
    // earlier answers were good.
    shown.rowState->contractProvider->reload(true);
    shown.settle();
    EXPECT_FALSE(shown.rowShown());
}

TEST(EBillSettingsPage, HoldsTheAccountsAndTheDeregistrationAndDropsTheErrorBannerWhenLeft) {
    ShownSettingsRow shown;
    shown.show();
    shown.host->find(byIdentifier(std::string(EBillSettingsMenuItem::identifier))).tap();
    shown.settle();
    ASSERT_TRUE(shown.host->exists(byIdentifier(std::string(EBillSettingsMenu::identifier))));
    EXPECT_TRUE(shown.host->exists(byText(L10n::ebill_account_selection_title())));
    EXPECT_TRUE(shown.host->exists(byText(L10n::appsettings_ebill_deregister_title())));
    EXPECT_FALSE(shown.host->exists(byText(L10n::appsettings_ebill_deregister_error_banner_title())));

    // Raises the flag by hand, without running a deregistration, to test the banner on its own.
    shown.state.model->isDeregistrationErrorBannerPresented = true;
    shown.settle();
    EXPECT_TRUE(shown.host->exists(byText(L10n::appsettings_ebill_deregister_error_banner_title())));
    // The flag lives in the shared model, which outlives the page. If leaving did not clear it,
    // the old failure would greet the customer on the next visit.
    shown.host->goBack();
    shown.settle();
    EXPECT_FALSE(shown.state.model->isDeregistrationErrorBannerPresented.peek());
}

} // namespace
} // namespace hvk
