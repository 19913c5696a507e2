// The contract list screen: what each state shows (before the load, only the current contract,
// normal and edit mode), a tap that switches, and a removal through the confirmation dialog that
// ends with the banner and, after the last other contract, without the edit button.
#include "ContractListTestSupport.h"
#include "VestrelContractManagement/ContractListView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace contractlisttest;

// Each test gets its own services and scheduler, changes the fake's data first and then calls
// `show()`, because the load reads whatever the fake holds at that moment. Anything that loads or
// removes needs `settle()` before its result can be checked.
class ContractListViewTest : public ::testing::Test {
protected:
    /// `load`: the loaders run; without it the first load has not answered yet.
    std::unique_ptr<TestHost> show(bool load = true) {
        // The factory keeps its own shared copy of the scheduler. Every host gets a new view
        // model, so a second `show()` in the same test loads again.
        auto host =
            std::make_unique<TestHost>(NavigationStack(AnyView(ContractListView{[scheduler = scheduler] {
                                           return std::make_shared<ContractListViewModel>(scheduler);
                                       }})).environmentObject(AppCore::shared().navigationModel));
        // Without `load` only the host is run. The scheduler is never advanced, so the work of the
        // loaders stays queued and the screen stays in its first state.
        if (load)
            settle(*host);
        else
            host->runUntilIdle();
        return host;
    }
    /// The loaders run on their own virtual time; the screen renders on the host's.
    void settle(TestHost& host) {
        // The loaders go first so that their results are published before the host renders. In the
        // other order the checks would read a screen drawn from the old state.
        scheduler->advance();
        host.runUntilIdle();
    }
    bool shows(TestHost& host, const std::string& text) { return host.exists(byText(text)); }
    bool showsId(TestHost& host, const std::string& id) { return host.exists(byIdentifier(id)); }
    static std::string rowId(const std::string& id) {
        return ContractListView::otherContractRowIdentifierPrefix + id;
    }

    // Has to stay above `service`: members are initialised in declaration order, and that
    // reference is taken from this object.
    ContractListServices services;
    FakeContractService& service = *services.service;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
};

// Uses the fixture's unchanged data: one current contract and the others B and C.
TEST_F(ContractListViewTest, InNormalModeListsTheCurrentContractAndTheOthersInOrder) {
    auto host = show();
    EXPECT_EQ(host->find(byKind(ElementKind::navigationBar)).text(),
              L10n::contract_management_module_overview_title());
    EXPECT_TRUE(showsId(*host, ContractListView::addContractRowIdentifier));
    EXPECT_TRUE(shows(*host, L10n::contract_management_module_overview_current_contract_section_title()));
    // Looks for the name anywhere in the text of the row, so the row may show more than the name.
    EXPECT_EQ(
        host->find(byIdentifier(ContractListView::currentContractRowIdentifier)).text().find("Anna Muster") !=
            std::string::npos,
        true);
    EXPECT_TRUE(shows(*host, L10n::contract_management_module_overview_other_contracts_section_title()));
    EXPECT_TRUE(shows(*host, L10n::contract_management_module_overview_edit_button_title()));
    const auto dump = host->dump();
    // Compares positions in the dump, so B has to come before C. A missing B gives `npos`, the
    // largest value, and fails as well.
    EXPECT_LT(dump.find(rowId("B")), dump.find(rowId("C")));
    EXPECT_FALSE(showsId(*host, RemoveButton::identifierPrefix + std::string("B")));

    host->find(byIdentifier(rowId("C"))).tap();
    // Comparing the whole list also proves that one tap asks for one route and no more.
    EXPECT_EQ(RecordingContractRoutes::requested(),
              std::vector<std::string>{"//contract-management/switch-contract?id=C"});
}

TEST_F(ContractListViewTest, WithOnlyTheCurrentContractThereIsNoOtherSectionAndNoEditButton) {
    service.others.clear();
    auto host = show();
    EXPECT_TRUE(showsId(*host, ContractListView::currentContractRowIdentifier));
    EXPECT_FALSE(shows(*host, L10n::contract_management_module_overview_other_contracts_section_title()));
    EXPECT_FALSE(showsId(*host, ContractListView::editButtonIdentifier));

    // The second case reverses the data: no current contract, one other. The new host loads it
    // afresh, and the current section disappears together with its title.
    service.current.reset();
    service.others = {sampleContract("B", "Muster Immobilien AG")};
    auto withoutCurrent = show();
    EXPECT_FALSE(showsId(*withoutCurrent, ContractListView::currentContractRowIdentifier));
    EXPECT_FALSE(
        shows(*withoutCurrent, L10n::contract_management_module_overview_current_contract_section_title()));
    EXPECT_TRUE(showsId(*withoutCurrent, rowId("B")));
}

TEST_F(ContractListViewTest, BeforeTheFirstLoadOnlyTheAddRowShows) {
    // The add row does not depend on loaded data, while the current row and the edit button need
    // an answer from the service.
    auto host = show(false);
    EXPECT_TRUE(showsId(*host, ContractListView::addContractRowIdentifier));
    EXPECT_FALSE(showsId(*host, ContractListView::currentContractRowIdentifier));
    EXPECT_FALSE(showsId(*host, ContractListView::editButtonIdentifier));
}

TEST_F(ContractListViewTest, EditModeRemovesAnotherContractAfterTheConfirmation) {
    // A single other contract, so that removing it also empties the list and the edit button has
    // to go.
    service.others = {sampleContract("B", "Muster Immobilien AG")};
    auto host = show();
    host->find(byIdentifier(ContractListView::editButtonIdentifier)).interactiveAncestor().tap();
    // Edit mode leaves out the add row and the current contract; only the contracts that can be
    // removed stay, under a title of their own.
    EXPECT_FALSE(showsId(*host, ContractListView::addContractRowIdentifier));
    EXPECT_FALSE(showsId(*host, ContractListView::currentContractRowIdentifier));
    EXPECT_TRUE(shows(*host, L10n::contract_management_module_overview_contracts_section_title()));
    EXPECT_TRUE(shows(*host, L10n::contract_management_module_overview_done_button_title()));
    EXPECT_TRUE(showsId(*host, RemoveButton::identifierPrefix + std::string("B")))
        << "the remove control, no chevron";

    // Cancelling changes nothing.
    host->find(byIdentifier(RemoveButton::identifierPrefix + std::string("B"))).interactiveAncestor().tap();
    // An assertion that stops the test, because the next line reads the first entry.
    ASSERT_EQ(host->presented().size(), 1u);
    EXPECT_EQ(host->presented()[0].kind, PresentedInfo::Kind::confirmationDialog);
    auto dialog = host->find(
        byText(L10n::contract_management_module_overview_remove_action_sheet_title("Muster Immobilien AG")));
    EXPECT_EQ(dialog.value(), L10n::contract_management_module_overview_remove_action_sheet_message());
    // The last match is taken so that the button in the dialog is hit, even if the screen beneath
    // shows the same text.
    host->findAll(byText(L10n::generic_cancel())).back().tap();
    EXPECT_TRUE(host->presented().empty());
    EXPECT_TRUE(service.removed.empty());

    // Opens the dialog a second time, which also shows that cancelling left the control usable.
    host->find(byIdentifier(RemoveButton::identifierPrefix + std::string("B"))).interactiveAncestor().tap();
    host->findAll(byText(L10n::contract_management_module_overview_remove_contract_button_title()))
        .back()
        .tap();
    // The removal runs on the loaders' scheduler, so the fake's list and the banner are checked
    // only after both clocks have run.
    settle(*host);
    // Exactly one entry: a removal wrongly sent by the cancelled dialog would make it two.
    ASSERT_EQ(service.removed, std::vector<Contract>{sampleContract("B", "Muster Immobilien AG")});
    EXPECT_TRUE(showsId(*host, ContractListView::bannerIdentifier));
    EXPECT_TRUE(shows(*host, L10n::contract_management_module_overview_remove_contract_banner_success(
                                 "Muster Immobilien AG")));
    EXPECT_FALSE(showsId(*host, rowId("B")));
    EXPECT_FALSE(showsId(*host, ContractListView::editButtonIdentifier)) << "no other contract is left";
    EXPECT_TRUE(showsId(*host, ContractListView::addContractRowIdentifier)) << "edit mode ended";
}

// The tap goes to an element found while the banner was still showing, so the row must keep its
// identity when the banner leaves the layout.
TEST_F(ContractListViewTest, AContractTappedAsTheRemovalBannerGoesStillSwitches) {
    service.others = {sampleContract("B", "Muster Immobilien AG"), sampleContract("C", "Muster Holding AG")};
    auto host = show();
    host->find(byIdentifier(ContractListView::editButtonIdentifier)).interactiveAncestor().tap();
    host->find(byIdentifier(RemoveButton::identifierPrefix + std::string("B"))).interactiveAncestor().tap();
    host->findAll(byText(L10n::contract_management_module_overview_remove_contract_button_title()))
        .back()
        .tap();
    settle(*host);
    ASSERT_TRUE(showsId(*host, ContractListView::bannerIdentifier));
    // C is the contract left after B is removed. The element is kept, not searched for again,
    // because the tap below has to use this very one.
    const auto row = host->find(byIdentifier(rowId("C")));
    const auto before = row.id();

    // The banner is closed between the user's look at the row and the tap.
    host->find(byIdentifier("status_banner_close")).tap();
    settle(*host);
    ASSERT_FALSE(showsId(*host, ContractListView::bannerIdentifier));
    // An equal id means that closing the banner moved the row but did not replace it; with a new
    // id the kept element would point at a row that is gone.
    EXPECT_EQ(host->find(byIdentifier(rowId("C"))).id(), before);
    row.tap();
    // Stops here on an empty list, since `back()` on an empty vector is undefined.
    ASSERT_FALSE(RecordingContractRoutes::requested().empty());
    EXPECT_EQ(RecordingContractRoutes::requested().back(), "//contract-management/switch-contract?id=C");
}

} // namespace
} // namespace hvk
