// The e-bill account selection as a user meets it: the accounts by owner in the order of their
// first account, a message instead of everything when no account can pay, the continue button of
// the flow only while some account is active, and the menu mode without it. Each appearance
// loads the accounts again; leaving clears the flow's link.
#include "Accounts/EBillScreensTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelEBill/Accounts/AccountSelectionView.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace testing_ebill;

/// A root screen that has pushed the selection, as the flow and the settings push it.
struct PushedSelection {
    bool menuMode = false;
    EBillScreenLoaders loaders;

    AnyView body(ViewContext& cx) const {
        // Starts as true, so the selection is on screen without a tap, yet it is really pushed and
        // the host can go back from it.
        auto& pushed = cx.state<bool>(true);
        const auto mode = menuMode;
        const auto rows = loaders;
        return NavigationStack(NavigationLink(pushed.binding(), [mode, rows] {
            return AnyView(AccountSelectionView{.showAccountsMenuItem = mode, .loaders = rows});
        }));
    }
};

// Runs the pushed selection on fakes. The host is declared after the state and is therefore
// destroyed first, while the model it displays still exists.
struct ShownSelection {
    EBillStateOnFakes state;
    std::unique_ptr<TestHost> host;

    ShownSelection(EBillViewModel::Accounts accounts, bool menuMode) {
        fixtures::useDesignFonts();
        // Has to happen before the host is built, because the first appearance already loads the
        // accounts.
        state.accounts = std::move(accounts);
        const EBillScreenLoaders loaders{.api = state.api, .scheduler = state.scheduler};
        host = std::make_unique<TestHost>(AnyView(PushedSelection{menuMode, loaders})
                                              .environmentObject(state.model)
                                              .environmentObject(std::make_shared<NavigationModel>()));
        settle();
    }
    void settle() {
        // An answer delivered by the scheduler changes the view, and the updated view may schedule
        // more work. Several rounds let such a chain run out.
        for (int i = 0; i < 4; ++i) {
            state.scheduler->advance();
            host->runUntilIdle();
        }
    }
    bool shows(const std::string& text) { return host->exists(byText(text)); }
    // Gives an empty result when the button is absent, so tests can tell a missing button from a
    // disabled one.
    std::optional<ElementRef> continueButton() {
        return host->findIfAny(byIdentifier("ebill_account_selection_continue"));
    }
};

TEST(EBillAccountSelection, TheAccountsAreGroupedByOwnerInTheOrderOfTheirFirstAccount) {
    // The owners alternate on purpose: Anna, Beat, Anna, Beat. Holidays comes third in the input
    // but must appear before Beat and Car, which a plain list in input order would not do.
    ShownSelection shown(
        {EBillScreenAccount::make("A-1", "Anna", "Household", false, false, "CH93 0076 2011"),
         EBillScreenAccount::make("B-1", "Beat", "Car"), EBillScreenAccount::make("A-2", "Anna", "Holidays"),
         EBillScreenAccount::make("B-2", "Beat", "Garden")},
        false);
    const auto page = shown.host->dump();
    // Finds the first place of a text in the dump. A missing text is reported here by name, since
    // npos is the largest position and could let a less-than comparison pass.
    const auto at = [&page](const std::string& text) {
        const auto position = page.find(text);
        EXPECT_NE(position, std::string::npos) << text;
        return position;
    };
    EXPECT_LT(at("Anna"), at("Household"));
    EXPECT_LT(at("Household"), at("Holidays"));
    EXPECT_LT(at("Holidays"), at("Beat"));
    EXPECT_LT(at("Beat"), at("Car"));
    EXPECT_LT(at("Car"), at("Garden"));
    EXPECT_TRUE(shown.host->exists(byLabel(L10n::generic_account_owner_voice("Anna"))));
    // A space goes between all characters, including the IBAN's own spaces, so each gap between
    // groups becomes three spaces: "CH93 0076" turns into "C H 9 3   0 0 7 6".
    EXPECT_TRUE(shown.host->exists(byLabel(L10n::generic_iban_voice("C H 9 3   0 0 7 6   2 0 1 1"))))
        << "the IBAN is read character by character";
    EXPECT_TRUE(shown.shows(L10n::ebill_account_selection_description()));
    // Exactly one load, although settling ran several rounds.
    EXPECT_EQ(shown.state.accountLoads, 1) << "the appearance loads the accounts";
}

TEST(EBillAccountSelection, WithoutAccountsThatCanPayOnlyTheMessageShows) {
    ShownSelection shown({}, false);
    EXPECT_TRUE(shown.shows(L10n::ebill_account_selection_no_accounts_available_text()));
    EXPECT_FALSE(shown.shows(L10n::ebill_account_selection_description()));
    // The button is absent here, not just disabled as it is when accounts exist but none is
    // active.
    EXPECT_FALSE(shown.continueButton());
}

TEST(EBillAccountSelection, TheFlowContinuesOnlyOnceAnAccountIsActive) {
    ShownSelection shown({EBillScreenAccount::make("A-1", "Anna", "Household")}, false);
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(shown.continueButton());
    EXPECT_FALSE(shown.continueButton()->isEnabled()) << "no account is active";
    EXPECT_TRUE(shown.host->exists(byText(L10n::generic_cancel())));

    shown.host->find(byKind(ElementKind::toggle)).toggle();
    shown.settle();
    // The fake logs the requested position and the account id, so this proves that a single
    // request was sent and that it was for switching on.
    EXPECT_EQ(shown.state.api->calls, std::vector<std::string>{"active true A-1"});
    EXPECT_TRUE(shown.continueButton()->isEnabled()) << "the accepted activation enables it";
}

TEST(EBillAccountSelection, ARefusedActivationKeepsTheFlowFromContinuing) {
    ShownSelection shown({EBillScreenAccount::make("A-1", "Anna", "Household")}, false);
    // Replaced after the screen has loaded, so only the activation fails and the account list is
    // still there.
    shown.state.api->accountActive = [](bool, const std::string&) { return failNow<Void>(500); };
    shown.host->find(byKind(ElementKind::toggle)).toggle();
    shown.settle();
    EXPECT_FALSE(shown.continueButton()->isEnabled());
    EXPECT_FALSE(shown.host->exists(byKind(ElementKind::toggle))) << "the retry takes the switch's place";
}

TEST(EBillAccountSelection, TheMenuModeHasNoContinueAndLeavingClearsTheModeAndTheLink) {
    // The last argument of make marks the account as already on e-bill, and the one of
    // ShownSelection selects the menu mode.
    ShownSelection shown({EBillScreenAccount::make("A-1", "Anna", "Household", true)}, true);
    EXPECT_FALSE(shown.continueButton());
    EXPECT_TRUE(shown.state.model->showAccountsMenuItem.peek());
    EXPECT_TRUE(shown.host->find(byKind(ElementKind::toggle)).isOn()) << "the account's e-bill flag";

    // Another e-bill screen clears the shared flag (a row coming on screen, one going): the
    // settings' selection still offers no way on to the portal.
    shown.state.model->showAccountsMenuItem = false;
    shown.settle();
    EXPECT_FALSE(shown.continueButton()) << "the screen's own mode holds";

    // The test's root pushes through its own binding, so the flow's link is set by hand to give
    // leaving something to clear.
    shown.state.model->accountsLinkActive = true;
    shown.host->goBack();
    shown.settle();
    EXPECT_FALSE(shown.state.model->showAccountsMenuItem.peek());
    EXPECT_FALSE(shown.state.model->accountsLinkActive.peek());
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

// Replaces the builder of the target screen with a recorder, so the test sees the route and the
// mode the row asks for without building the real selection.
TEST(EBillAccountMenuRow, TheRowPushesTheSelectionInMenuMode) {
    fixtures::useDesignFonts();
    std::vector<std::pair<std::string, bool>> asked;
    AccountMenuItem row{[&asked](const URL& route, bool data) {
        asked.emplace_back(route.absoluteString(), data);
        return AnyView(Text("selection"));
    }};
    // The row needs a navigation stack around it, or its link would have nowhere to push.
    TestHost host(AnyView(NavigationStack(AnyView(List({AnyView(row)})))));
    host.runUntilIdle();
    EXPECT_TRUE(asked.empty()) << "the screen is built only when the link is followed";
    host.find(byIdentifier(std::string(AccountMenuItem::identifier))).tap();
    host.runUntilIdle();
    // One entry means the target was built once for the tap; the true beside the route is the menu
    // mode.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, bool>>{{"//ebill/accounts", true}}));
    EXPECT_TRUE(host.exists(byText("selection")));
}

} // namespace
} // namespace hvk
