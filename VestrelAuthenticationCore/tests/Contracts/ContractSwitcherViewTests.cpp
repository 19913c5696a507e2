/*
 * Drives the contract switcher screen in a test host and checks the rows it draws and what a tap
 * on them sets off. The fixture gives ContractUtils fakes for the client, the storage and the
 * manager, and the view reads the same manager, so a tap runs the real contract actions and leaves
 * its traces in the fakes. A module registered with AppCore answers the login route with a known
 * text, which the tests take as proof that the login opened. ContractUtils and AppCore hold state
 * shared by the process, so SetUp installs it and TearDown takes it back.
 */
#include "Contracts/ContractSwitchingSupport.h"
#include "Contracts/ContractsTestSupport.h"
#include "VestrelAuthenticationCore/Contracts/ContractSwitcherView.h"
#include "VestrelAuthenticationCore/Contracts/ContractUtils.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hvk {
namespace {

constexpr const char* loginScreenText = "login screen of the test";

/// Answers the login route while a switcher test runs.
struct SwitcherLoginModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any&) {
        // Tests the URL itself instead of counting on an earlier `canHandle` call, so a foreign
        // route gives nullopt and not the login text.
        if (!canHandle(url, {}))
            return std::nullopt;
        return ModularResponse::makeView(Text(loginScreenText));
    }
    static bool canHandle(const URL& url, const std::any&) {
        return url.host() == "authentication" && url.path() == "/login";
    }
};

class ContractSwitcherViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadingtest::ensureServerConfig();
        AppCore::shared().register_<SwitcherLoginModule>();
        ContractUtils::setServices(client, storage, manager);
        // Sharing the host's scheduler lets `host.runUntilIdle()` also run the work that applies a
        // switch.
        ContractUtils::scheduler() = host.scheduler();
        AppCore::shared().logoutState = LogoutState::none{};
    }
    void TearDown() override {
        auto& modules = AppCore::modules();
        // Removes just this module, by its type; left in the shared list it would still answer the
        // login route after the test.
        modules.erase(std::remove_if(modules.begin(), modules.end(),
                                     [](const Modular& m) { return m.type == typeid(SwitcherLoginModule); }),
                      modules.end());
        ContractUtils::reset();
        AppCore::shared().logoutState = LogoutState::none{};
    }

    bool showsLogin() { return host.exists(byText(loginScreenText)); }

    std::shared_ptr<fixtures::SwitchingAuthClient> client = std::make_shared<fixtures::SwitchingAuthClient>();
    std::shared_ptr<fixtures::MemoryContractStorage> storage = std::make_shared<fixtures::MemoryContractStorage>();
    std::shared_ptr<fixtures::ListedContractManager> manager = [] {
        auto m = std::make_shared<fixtures::ListedContractManager>();
        m->current = fixtures::sampleContract("A", "Anna");
        m->others = {fixtures::sampleContract("B", "Muster Immobilien AG"), fixtures::sampleContract("C")};
        return m;
    }();
    // Must stay below `manager`: members are initialised in declaration order, and the view takes
    // the manager here, even before SetUp runs.
    TestHost host{NavigationStack(ContractSwitcherView{manager})};
};

TEST_F(ContractSwitcherViewTest, ListsTheOtherContractsInOrderUnderTheSectionTitle) {
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), L10n::authentication_contract_switcher_title());
    EXPECT_TRUE(host.exists(byText(L10n::authentication_contract_switcher_contracts_section_title())));
    EXPECT_TRUE(host.exists(byText(L10n::authentication_contract_switcher_add_new_contract_button_title())));
    EXPECT_FALSE(host.exists(byText("Anna")));

    auto named = host.find(byText("Muster Immobilien AG"));
    EXPECT_EQ(named.foregroundColor(), ColorAssets::typographyText());
    EXPECT_EQ(named.font(), Font::body.weighted(Font::Weight::medium));
    auto number = host.find(byText(L10n::menu_contract_number_text("3012 B")));
    EXPECT_EQ(number.foregroundColor(), ColorAssets::typographyTextSecondary());
    EXPECT_EQ(number.font(), Font::subheadline);

    const std::string rowB = std::string(ContractSwitcherView::contractRowIdentifierPrefix) + "B";
    const std::string rowC = std::string(ContractSwitcherView::contractRowIdentifierPrefix) + "C";
    // Two hits are the numbers of B and C; a third would mean that the current contract, "3012 A",
    // is listed too.
    EXPECT_EQ(host.findAll(byKind(ElementKind::text) && byTextContaining("3012 ")).size(), 2u);
    const std::string dump = host.dump();
    EXPECT_LT(dump.find(rowB), dump.find(rowC));
}

TEST_F(ContractSwitcherViewTest, AContractWithoutNameShowsOnlyItsNumber) {
    const std::string rowC = std::string(ContractSwitcherView::contractRowIdentifierPrefix) + "C";
    auto row = host.find(byIdentifier(rowC));
    // Compares the text of the whole row, so a placeholder for the missing name would fail here.
    EXPECT_EQ(row.text(), L10n::menu_contract_number_text("3012 C"));
}

TEST_F(ContractSwitcherViewTest, AddingOpensTheLoginAtOnce) {
    manager->others.clear();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::authentication_contract_switcher_contracts_section_title())));
    host.find(byIdentifier(ContractSwitcherView::addContractRowIdentifier)).tap();
    // Nothing is run between the tap and this check, because adding a contract waits for no
    // synchronisation.
    EXPECT_TRUE(showsLogin());
    EXPECT_EQ(client->state, MultiContractState::addContract);
    EXPECT_TRUE(AppCore::shared().logoutState.value().is<LogoutState::forcedLogout>());
}

TEST_F(ContractSwitcherViewTest, ChoosingAContractOpensTheLoginOnceItIsCurrent) {
    host.find(byIdentifier(std::string(ContractSwitcherView::contractRowIdentifierPrefix) + "B")).tap();
    ASSERT_EQ(client->syncs.size(), 1u);
    EXPECT_FALSE(showsLogin());
    // The fixture leaves the stored id unset, so nullopt here means that nothing was written while
    // the synchronisation is pending.
    EXPECT_EQ(storage->current, std::nullopt);

    client->syncs[0].send(Completion<Error>::finished());
    host.runUntilIdle();
    EXPECT_EQ(storage->current, "B");
    EXPECT_EQ(client->state, MultiContractState::switchContract);
    EXPECT_TRUE(showsLogin());
}

} // namespace
} // namespace hvk
