// The accounts linked to a card: the main account first, the others in the back-end's order; a
// row's switch sends the one request that carries no direction, and a success loads the list
// again. A retry after a failure that the back-end may have carried out loads the list instead of
// sending again, which would undo the change. A later success clears an earlier failure.
#include "CardFeatures/LinkedAccounts/MultiAccountSettingsItem.h"
#include "CardFeatures/LinkedAccounts/MultiAccountSettingsItemViewModel.h"
#include "CardFeatures/LinkedAccounts/MultiAccountSettingsView.h"
#include "CardFeatures/LinkedAccounts/MultiAccountSettingsViewModel.h"
#include "CardFeatures/Settings/SettingsTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorClassification.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <vector>

namespace hvk {
namespace {

using namespace cardstest;

// Tests the linked accounts at two levels: a single row with its callbacks recorded by the
// fixture, and the whole list with its view. A row's switch sends associateAccount; on success the
// row does not change itself but signals a state change, upon which the list is loaded again and
// brings the new state. Because the request names no direction, sending it twice could undo it, so
// much here turns on counting requests. The helper derives an account's number and category from
// its id, so rows can be found by their text.
MultiAccount linkable(std::string id, bool linked, bool main = false) {
    MultiAccount entry;
    entry.associatedWithCard = linked;
    entry.mainAccount = main;
    entry.account.id = id;
    entry.account.accountNumber = "CH-" + id;
    entry.account.accountOwner = "Anna Muster";
    entry.account.category = "Account " + id;
    return entry;
}

struct LinkedAccountRow : SettingsFixture {
    // Counts how often a row asks for the list to be loaded again. It belongs to the fixture, so
    // tests that loop over cases set it back to zero.
    int stateChanges = 0;
    std::vector<Error> reported;

    // The row stands alone here, with a counter where the list would be. No reload follows a state
    // change, which lets the tests see what the row does by itself.
    std::shared_ptr<MultiAccountSettingsItemViewModel> make(const MultiAccount& entry) {
        return std::make_shared<MultiAccountSettingsItemViewModel>(
            card(), entry, [this] { ++stateChanges; }, [this](const Error& e) { reported.push_back(e); },
            loaders());
    }
    std::size_t puts() const {
        std::size_t count = 0;
        for (const auto& call : api->calls)
            count += call.name == "associateAccount";
        return count;
    }
};

TEST_F(LinkedAccountRow, LinkingAndUnlinkingSendTheSameRequestAndTheSwitchWaitsForTheList) {
    // Both starting states expect the identical call with card and account, C-1, SIX and A-7. The
    // back-end works out from its own state whether that links or unlinks.
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "linked" : "not linked");
        api = std::make_shared<FakeCardsApi>();
        api->awaited = {"associateAccount"};
        stateChanges = 0;
        auto model = make(linkable("A-7", linked));
        TestHost host(AnyView(MultiAccountSettingsItem{[model] { return model; }}));
        auto toggle = host.find(byKind(ElementKind::toggle));
        EXPECT_EQ(toggle.isOn(), linked);
        toggle.toggle();
        clock->advance();
        host.runUntilIdle();
        EXPECT_EQ(api->calls, (std::vector<FakeCardsApi::Call>{{"associateAccount", {"C-1", "SIX", "A-7"}}}));
        EXPECT_TRUE(host.exists(byKind(ElementKind::progressView)));
        api->pending<Void>("associateAccount").answer(Void{});
        clock->advance();
        host.runUntilIdle();
        EXPECT_EQ(stateChanges, 1);
        EXPECT_EQ(host.find(byKind(ElementKind::toggle)).isOn(), linked) << "until the list is loaded again";
        // The hint tells what using the switch would do, so a linked account announces the
        // deactivation. Like the switch, it keeps to the old state until a new list arrives.
        EXPECT_EQ(host.find(byIdentifier("linked_account_A-7")).element().extras().accessibilityHint,
                  linked ? L10n::cards_multi_account_deactivates_account_voice()
                         : L10n::cards_multi_account_activates_account_voice());
    }
}

TEST_F(LinkedAccountRow, ARetrySendsAgainOnlyWhenTheFirstRequestSurelyChangedNothing) {
    struct Case {
        const char* name;
        Error failure;
        bool reportedUp, banner, reloadsInstead;
    };
    // The last column follows from whether the back-end may have acted. A 404 or 409 is a refusal
    // and an offline request never arrived, so sending again is right. After a timeout, a 500 or a
    // 502 the link may already exist: if the first request had linked A-7, a second would unlink
    // it. Being reported up is a separate matter: the 500 is reported and also has a banner, while
    // the 502 has just the banner.
    const std::vector<Case> cases{
        {"refused (404)", backendError(404, "Account not linkable"), false, true, false},
        {"conflict (409)", backendError(409, "Account not linkable"), false, true, false},
        {"offline", offlineError(), true, false, false},
        {"timed out", Error(APIError::timeout()), false, true, true},
        {"server error (500)", backendError(500, "Account not linkable"), true, true, true},
        {"bad gateway (502)", backendError(502, "Account not linkable"), false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api = std::make_shared<FakeCardsApi>();
        api->awaited = {"associateAccount"};
        stateChanges = 0;
        // Both records belong to the fixture and have to start empty, as the checks below compare
        // exact numbers.
        reported.clear();
        auto model = make(linkable("A-7", false));
        TestHost host(AnyView(MultiAccountSettingsItem{[model] { return model; }}));
        host.find(byKind(ElementKind::toggle)).toggle();
        clock->advance();
        api->pending<Void>("associateAccount").fail(c.failure);
        clock->advance();
        host.runUntilIdle();
        EXPECT_EQ(model->toggleState(), ReloadingToggleStyle::State::simpleRetry);
        EXPECT_EQ(reported.size(), c.reportedUp ? 1u : 0u);
        // The banner takes its title from an APIError. The offline error is not one, so the
        // pointer is null and no banner is looked for; a timeout is one, although it carries no
        // status from the back-end.
        const auto* api400to599 = c.failure.as<APIError>();
        EXPECT_EQ(api400to599 != nullptr, c.banner);
        if (api400to599)
            EXPECT_TRUE(host.exists(byText(api400to599->title.value_or(""))))
                << "the banner row above the account";
        EXPECT_EQ(MultiAccountSettingsItemViewModel::mayHaveChangedLink(c.failure), c.reloadsInstead);
        host.find(byKind(ElementKind::button)).tap();
        clock->advance();
        // Two requests mean the first and its repetition. One means that the retry sent nothing
        // and raised the state change instead, which the next check counts.
        EXPECT_EQ(puts(), c.reloadsInstead ? 1u : 2u);
        EXPECT_EQ(stateChanges, c.reloadsInstead ? 1 : 0) << "the list is loaded again instead";
    }
}

TEST_F(LinkedAccountRow, TheMainAccountHasNoSwitchAndEveryNumberIsSpeltOut) {
    // The third argument makes this the main account. Its row shows a fixed text where the other
    // rows have their number and switch.
    auto main = make(linkable("M-1", true, true));
    TestHost mainHost(AnyView(MultiAccountSettingsItem{[main] { return main; }}));
    EXPECT_FALSE(mainHost.exists(byKind(ElementKind::toggle)));
    EXPECT_TRUE(mainHost.exists(byText(L10n::cards_multi_account_main_account_text())));
    EXPECT_FALSE(mainHost.exists(byText("CH-M-1")));
    EXPECT_TRUE(
        mainHost.exists(byLabel(L10n::cards_multi_account_category_main_account_voice("Account M-1"))));
    EXPECT_EQ(mainHost.find(byIdentifier("linked_account_M-1")).element().extras().accessibilityHint, "");

    auto other = linkable("B 2", false);
    // The spoken number puts a space between the characters, and the space already in it counts as
    // a character. "12 3" becomes 1, 2, space, 3 and is read as "1 2   3", with three spaces
    // before the last digit.
    other.account.accountNumber = "12 3";
    auto row = make(other);
    TestHost host(AnyView(MultiAccountSettingsItem{[row] { return row; }}));
    EXPECT_TRUE(host.exists(byText("12 3")));
    EXPECT_TRUE(host.exists(
        byLabel(L10n::cards_multi_account_category_account_number_voice("Account B 2", "1 2   3"))));
}

struct LinkedAccountsScreen : SettingsFixture {
    // Creating this model starts loading the list at once, so the fake's answer or failure must be
    // set before the call.
    std::shared_ptr<MultiAccountSettingsViewModel> make(const std::string& multiAccount = "CHANGEABLE") {
        return std::make_shared<MultiAccountSettingsViewModel>(
            card({{"multiAccount", "\"" + multiAccount + "\""}}), loaders());
    }
    // Failed loads are counted too, since the fake records the call itself and not its outcome.
    std::size_t listLoads() const {
        std::size_t count = 0;
        for (const auto& call : api->calls)
            count += call.name == "getMultiAccounts";
        return count;
    }
    // Reduces the accounts to their ids, so that an order can be checked in one comparison.
    static std::vector<std::string> ids(const std::vector<MultiAccount>& accounts) {
        std::vector<std::string> result;
        for (const auto& a : accounts)
            result.push_back(a.account.id);
        return result;
    }
};

TEST_F(LinkedAccountsScreen, LoadsAtOnceWithTheMainAccountsFirstAndTheOthersInOrder) {
    // The main accounts lie between the others to show that both groups keep their order: M1 and
    // M2 move to the front, then B, C and A follow as sent. C is linked and still stays behind B,
    // and A is not sorted forward.
    api->multiAccounts.data = {linkable("B", false), linkable("M1", true, true), linkable("C", true),
                               linkable("M2", true, true), linkable("A", false)};
    auto model = make();
    clock->advance();
    EXPECT_EQ(api->calls.front(), (FakeCardsApi::Call{"getMultiAccounts", {"C-1", "SIX"}}));
    EXPECT_EQ(ids(model->multiAccounts.value()), (std::vector<std::string>{"M1", "M2", "B", "C", "A"}));

    // With no accounts at all the view still shows its explanations, and there is no switch.
    api->multiAccounts.data.clear();
    auto empty = make();
    TestHost host(
        AnyView(MultiAccountSettingsView{empty, {MultilineContent::Item("How it works", "Explained")}}));
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Explained")));
    EXPECT_FALSE(host.exists(byKind(ElementKind::toggle)));
}

TEST_F(LinkedAccountsScreen, ARowsSuccessReloadsEveryRowAndAReadOnlyCardDisablesThem) {
    api->multiAccounts.data = {linkable("M", true, true), linkable("A", false)};
    auto model = make();
    TestHost host(AnyView(MultiAccountSettingsView{model, {}}));
    clock->advance();
    host.runUntilIdle();
    // The new list has to be in place before the switch is used, because the success loads it
    // straight away. The main account has no switch, so the one found is that of account A.
    api->multiAccounts.data = {linkable("M", true, true), linkable("A", true)};
    host.find(byKind(ElementKind::toggle)).toggle();
    clock->advance();
    host.runUntilIdle();
    // The first round completes the row's request, the second the list load which that sets off.
    clock->advance();
    host.runUntilIdle();
    // One load from creating the model and one after the change.
    EXPECT_EQ(listLoads(), 2u) << "exactly one new load after the change";
    EXPECT_TRUE(host.find(byKind(ElementKind::toggle)).isOn()) << "the new list's state";

    auto readOnly = make("READ_ONLY");
    TestHost readOnlyHost(AnyView(MultiAccountSettingsView{readOnly, {}}));
    clock->advance();
    readOnlyHost.runUntilIdle();
    EXPECT_FALSE(readOnlyHost.find(byKind(ElementKind::toggle)).isEnabled());
}

TEST_F(LinkedAccountsScreen, AFailedLoadShowsTheBannerWithARetryAndALaterSuccessClearsIt) {
    // The failure is set before the model exists, as the first load begins with its creation.
    api->failures.emplace("getMultiAccounts", backendError(404));
    auto model = make();
    TestHost host(AnyView(MultiAccountSettingsView{model, {}}));
    clock->advance();
    host.runUntilIdle();
    ASSERT_TRUE(model->errorBanner.value());
    // The banner carries the general loading title, not the text of the back-end's answer.
    EXPECT_EQ(model->errorBanner.value()->title, L10n::generic_data_loading_error_title());
    EXPECT_TRUE(host.exists(byText(L10n::generic_data_loading_error_title())));

    api->failures.clear();
    api->multiAccounts.data = {linkable("A", false)};
    host.find(byIdentifier("linked_accounts_retry")).tap();
    clock->advance();
    host.runUntilIdle();
    EXPECT_EQ(listLoads(), 2u);
    // Banner and error are held separately, and a successful load has to clear both.
    EXPECT_FALSE(model->errorBanner.value());
    EXPECT_FALSE(model->error.value());
    EXPECT_FALSE(host.exists(byText(L10n::generic_data_loading_error_title())));
    EXPECT_TRUE(host.exists(byText("Account A")));

    // These two set the error but no banner, the opposite of showing the failure above the list.
    // Overwriting the entry is needed in the second round, where the key is already present.
    for (const auto& failure : {offlineError(), backendError(500)}) {
        api->failures.insert_or_assign("getMultiAccounts", failure);
        auto failing = make();
        clock->advance();
        EXPECT_TRUE(failing->error.value());
        EXPECT_FALSE(failing->errorBanner.value()) << "shown full screen instead";
    }
}

TEST_F(LinkedAccountsScreen, ASwitchTouchedAsTheBannerOfAFailedReloadComesAboveItStillSends) {
    api->multiAccounts.data = {linkable("M", true, true), linkable("A", false), linkable("B", false)};
    auto model = make();
    TestHost host(AnyView(MultiAccountSettingsView{model, {}}));
    clock->advance();
    host.runUntilIdle();
    // Three accounts but two switches, because the main account has none; the last one belongs to
    // B.
    const auto toggles = host.findAll(byKind(ElementKind::toggle));
    ASSERT_EQ(toggles.size(), 2u);
    // The handle and its id are kept from before the banner appears, to be used once the rows have
    // moved down.
    const auto second = toggles.back();
    const auto before = second.id();

    // The first row's change loads the list again, and that load fails between the user's look
    // at the second row and the touch.
    api->failures.emplace("getMultiAccounts", backendError(404));
    toggles.front().toggle();
    clock->advance();
    host.runUntilIdle();
    clock->advance();
    host.runUntilIdle();
    ASSERT_TRUE(host.exists(byIdentifier("linked_accounts_retry")));
    // The rows stay on screen after the failed reload and keep their identity below the new
    // banner. With a new id, the older handle would no longer stand for B's switch.
    EXPECT_EQ(host.findAll(byKind(ElementKind::toggle)).back().id(), before);
    second.toggle();
    clock->advance();
    host.runUntilIdle();
    std::vector<std::vector<std::string>> sent;
    for (const auto& call : api->calls)
        if (call.name == "associateAccount")
            sent.push_back(call.arguments);
    ASSERT_EQ(sent.size(), 2u);
    // Card and partner arguments are the same in both calls, so a difference must lie in the
    // account.
    EXPECT_NE(sent[0], sent[1]) << "the second row's own request";
}

TEST_F(LinkedAccountsScreen, ARowsLostConnectionReachesTheScreen) {
    api->multiAccounts.data = {linkable("A", false)};
    // The list loads normally and just the row's request fails, so the error on the screen's model
    // can only have come up from the row.
    api->failures.emplace("associateAccount", offlineError());
    auto model = make();
    TestHost host(AnyView(MultiAccountSettingsView{model, {}}));
    clock->advance();
    host.runUntilIdle();
    host.find(byKind(ElementKind::toggle)).toggle();
    clock->advance();
    host.runUntilIdle();
    ASSERT_TRUE(model->error.value());
    EXPECT_TRUE(isNotConnectedToInternet(*model->error.value()));
    // A lost connection sets the screen's error without a banner, the same as when the list itself
    // cannot be loaded offline.
    EXPECT_FALSE(model->errorBanner.value());
}

} // namespace
} // namespace hvk
