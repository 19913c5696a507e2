// The e-bill to-dos: the chain from the contract to the counters, the invitation to register
// (dismissed for good per contract) and the open e-bills.
#include "Testing/FakeEBillApi.h"
#include "Testing/FakeEBillProfileApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/ToDoItem.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelEBill/Todo/EBillTodoItemsProvider.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace testing_ebill;

// Runs the to-do provider over the fakes, with a map in place of the stored dismissals. refresh()
// reloads the contract, which sets off the chain of id, registration status and counters, and
// advances the scheduler until the answers are in. shown() then turns the latest values of the two
// streams into titles, which the tests compare. Dismissals are kept per contract, so a test that
// changes the contract's id also changes which entry of the map counts.
struct EBillTodos : ::testing::Test {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeEBillApi> api = std::make_shared<FakeEBillApi>();
    std::shared_ptr<FakeEBillProfileApi> profile = std::make_shared<FakeEBillProfileApi>();
    std::map<std::string, std::vector<std::string>> hidden;
    std::unique_ptr<EBillTodoItemsProvider> todos;

    void SetUp() override {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        EBillTodoItemsProvider::Services services;
        // Goes through the profile fake at each call, so a contract replaced by a test takes
        // effect with the next refresh().
        services.contract = [this] { return profile->getContract(); };
        services.eBillApi = api;
        // Indexing creates an empty list for a contract not seen before, which reads as nothing
        // dismissed.
        services.readHiddenToDoIds = [this](const std::string& key) { return hidden[key]; };
        services.writeHiddenToDoIds = [this](const std::string& key, std::vector<std::string> ids) {
            hidden[key] = std::move(ids);
        };
        services.scheduler = scheduler;
        // A fixed clock, so that no result depends on when the test runs.
        services.now = [] { return 1000.0; };
        todos = std::make_unique<EBillTodoItemsProvider>(std::move(services));
        scheduler->advance();
    }
    void TearDown() override {
        // The provider is destroyed before the last advance, so leftover work runs while the fakes
        // it uses still exist. Logging out keeps the shared AppCore from carrying the session into
        // the next test.
        todos.reset();
        scheduler->advance();
        AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
    }

    void refresh() {
        todos->contractProvider->reload(false);
        scheduler->advance();
    }
    // Open e-bills come first and the invitation second; comparisons of whole lists rely on this
    // order.
    std::vector<std::string> shown() const {
        std::vector<std::string> titles;
        for (const auto& result : todos->unpaidToDoItems(todos->countOfUnpaidEBills.value()))
            titles.push_back(result.title);
        for (const auto& result : todos->registrationToDoItems(todos->isRegistrationCompleted.value()))
            titles.push_back(result.title);
        return titles;
    }
    // The parameters are in another order than the response, which takes overdue first. All three
    // are plain integers, so the compiler would not notice a swap.
    void counters(std::int64_t read, std::int64_t unread, std::int64_t overdue) {
        // Captures by value, because the function is called long after the parameters are gone.
        api->counters = [=](const std::string&) {
            return answerNow(EBillCounterResponse{overdue, read, unread});
        };
    }
};

TEST_F(EBillTodos, AContractWithoutEBillsMakesNoCallAndShowsNothing) {
    profile->contract = [] { return answerNow(ebillContract(false)); };
    refresh();
    // The chain must stop at the contract: not even the id is asked for.
    EXPECT_TRUE(api->calls.empty());
    EXPECT_TRUE(shown().empty());
}

// For 2 read, 3 unread and 4 overdue the item says 5. With nothing but 3 overdue there is no item
// at all, and a single open e-bill has a text of its own.
TEST_F(EBillTodos, TheOpenEBillsCountReadAndUnreadButNotOverdue) {
    struct Case {
        std::int64_t read, unread, overdue;
        std::vector<std::string> titles;
        std::optional<std::int64_t> numUpdates;
    };
    const std::vector<Case> cases{
        {0, 0, 3, {}, std::nullopt},
        {1, 0, 0, {L10n::ebill_module_todos_unpaid_single_ebill(1)}, 1},
        {2, 3, 4, {L10n::ebill_module_todos_unpaid_ebill(5)}, 5},
    };
    for (const auto& c : cases) {
        counters(c.read, c.unread, c.overdue);
        refresh();
        EXPECT_EQ(shown(), c.titles) << c.read << "+" << c.unread;
        const auto unpaid = todos->unpaidToDoItems(todos->countOfUnpaidEBills.value());
        // The first item may be read only if there is one; an empty list is compared as no number.
        EXPECT_EQ(unpaid.empty() ? std::nullopt : unpaid[0].numUpdates, c.numUpdates);
    }
    // One counters call for each refresh: later rounds must fetch again and not reuse the first
    // answer.
    EXPECT_EQ(api->count("counters E-7"), cases.size());
}

TEST_F(EBillTodos, ACustomerWithoutIdIsInvitedToRegisterUntilDismissingItForTheContract) {
    // A 404 for the id means a customer who is not registered, not a failed check, so the
    // invitation appears.
    api->ebillId = [](bool) { return failNow<EBillIdResponse>(404); };
    refresh();
    const auto items = todos->registrationToDoItems(todos->isRegistrationCompleted.value());
    ASSERT_EQ(items.size(), 1u);
    // The provider hands out search results; reading one back as a to-do shows that nothing was
    // lost on the way.
    const auto todo = ToDoItem::fromSearchResult(items[0]);
    ASSERT_TRUE(todo);
    EXPECT_EQ(todo->title, L10n::ebill_module_todos_not_registered_title());
    EXPECT_EQ(todo->description, std::optional<std::string>(L10n::ebill_module_todos_not_registered_text()));
    EXPECT_TRUE(todo->dismissible);
    EXPECT_EQ(todo->action.absoluteString(), "//ebill");
    EXPECT_EQ(todo->rank, ToDoItem::Rank::high);

    todos->hideRegistrationToDo();
    // Stored under the id of the current contract, with the invitation's id as the single entry.
    EXPECT_EQ(hidden["C-1"], std::vector<std::string>{EBillTodoItemsProvider::registrationToDoId()});
    EXPECT_TRUE(shown().empty());

    // Nothing is stored under C-2, so the dismissal made for C-1 does not apply.
    profile->contract = [] { return answerNow(ebillContract(true, "C-2")); };
    refresh();
    EXPECT_EQ(shown(), std::vector<std::string>{L10n::ebill_module_todos_not_registered_title()})
        << "another contract on the device is still invited";
}

TEST_F(EBillTodos, ADismissalHoldsForGoodAlsoAcrossARegistrationAndForeignIdsGo) {
    // Starts with the invitation's own id next to a foreign one. After the first refresh only the
    // own id may be left in the store.
    hidden["C-1"] = {EBillTodoItemsProvider::registrationToDoId(), "EBill//ebillRegistrieren für eBill"};
    api->ebillId = [](bool) { return failNow<EBillIdResponse>(404); };
    refresh();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(hidden["C-1"], std::vector<std::string>{EBillTodoItemsProvider::registrationToDoId()});

    api->ebillId = [](bool) { return answerNow(EBillIdResponse{"E-7"}); };
    refresh();
    (void)shown();
    EXPECT_EQ(hidden["C-1"], std::vector<std::string>{EBillTodoItemsProvider::registrationToDoId()})
        << "registered: the dismissal is kept";

    api->ebillId = [](bool) { return failNow<EBillIdResponse>(404); };
    refresh();
    // Makes sure that the customer really counts as unregistered again. Otherwise the empty list
    // below could come from an unknown status instead of from the dismissal.
    ASSERT_EQ(todos->isRegistrationCompleted.value(), std::optional<bool>(false));
    EXPECT_TRUE(todos->registrationToDoItems(false).empty())
        << "deregistered again: the dismissed invitation stays away";
}

TEST_F(EBillTodos, AStatusFailureOf500FetchesTheIdOnceMoreIgnoringTheCache) {
    api->registrationStatus = [](const std::string&) { return failNow<RegistrationStatusResponse>(500); };
    refresh();
    // The second status call fails with 500 as well and the chain ends there, so the retry happens
    // once and does not loop.
    EXPECT_EQ(api->calls, (std::vector<std::string>{"id", "status E-7", "id reload", "status E-7"}));
    // No value means unknown, which is not the same as `false`: a customer whose status could not
    // be read must not be invited to register.
    EXPECT_EQ(todos->isRegistrationCompleted.value(), std::nullopt);
    EXPECT_TRUE(shown().empty());
}

TEST_F(EBillTodos, TheEndOfTheSessionEmptiesBothStreams) {
    api->registrationStatus = [](const std::string&) { return answerNow(RegistrationStatusResponse{false}); };
    counters(2, 1, 0);
    refresh();
    // Set by hand, so that both kinds of item are present before the session ends: one for the 3
    // open e-bills and one invitation.
    todos->countOfUnpaidEBills = 3;
    ASSERT_EQ(shown().size(), 2u) << "an old count and the invitation side by side";
    // The test only changes the shared login state. The provider has to notice this by itself, and
    // the advance delivers the change.
    AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
    scheduler->advance();
    EXPECT_FALSE(todos->isEBillAvailable.value());
    EXPECT_EQ(todos->eBillId.value(), std::nullopt);
    EXPECT_TRUE(shown().empty());
}

} // namespace
} // namespace hvk
