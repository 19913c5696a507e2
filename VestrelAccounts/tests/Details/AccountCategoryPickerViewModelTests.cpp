// The category picker's state: the list led by the reset entry, the mark that follows the
// opener's binding, a choice that is sent at once, an accepted change written back and
// announced, a rejected one that puts the mark back, and the retry.
#include "Details/FakeAccountsApi.h"
#include "Details/SubscreenTestSupport.h"
#include "VestrelAccounts/Details/AccountCategoryPickerViewModel.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

AccountCategoriesResponse categoriesAnswer(std::vector<AccountCategory> categories) {
    AccountCategoriesResponse answer;
    answer.categories = std::move(categories);
    return answer;
}

// The first and third entries share a text but not an id. That makes it visible whether a lookup
// takes the first match and whether a comparison looks at more than the text.
const std::vector<AccountCategory> serverCategories{
    {"c1", "Household"}, {"c2", "Holidays"}, {"c3", "Household"}};

class CategoryPicker : public ::testing::Test {
protected:
    void SetUp() override {
        MainQueue::shared().runUntilIdle(); // nothing of an earlier test is posted later
        // The subscription comes after the queue has been drained. The other way round, an
        // announcement left over from an earlier test would be counted in this one.
        notifications = accountCategoryUpdatedPublisher().sink(
            [this](const Notification& n) { announced.push_back(updatedAccountId(n)); });
    }

    std::unique_ptr<AccountCategoryPickerViewModel> make(std::optional<std::string> bound) {
        category = std::move(bound);
        // The binding reads and writes the fixture's own field, so a test can see when the model
        // writes back by looking at `category`. It points to the fixture, which must therefore
        // outlive the model.
        auto binding = Binding<std::optional<std::string>>(
            [this] { return category; }, [this](std::optional<std::string> v) { category = v; });
        return std::make_unique<AccountCategoryPickerViewModel>("acc-1", binding, api, scheduler);
    }
    void loadCategories(AccountCategoryPickerViewModel& model, std::vector<AccountCategory> categories) {
        model.accountCategoriesProvider.value()->reload();
        // This turn sends the request and so creates the subject that the next line answers. The
        // second turn delivers the answer to the model.
        scheduler->advance();
        api->categories.answer(categoriesAnswer(std::move(categories)));
        scheduler->advance();
    }
    std::optional<std::string> markedText(const AccountCategoryPickerViewModel& model) {
        const auto& marked = model.currentlySelectedAccountCategory.value();
        return marked ? std::optional<std::string>(marked->text) : std::nullopt;
    }

    subscreen_fixtures::SubscreenEnvironment environment;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<subscreen_fixtures::FakeAccountsApi> api =
        std::make_shared<subscreen_fixtures::FakeAccountsApi>();
    std::optional<std::string> category;
    std::vector<std::optional<std::string>> announced;
    // Declared last and therefore destroyed first: the subscription ends before the list that its
    // closure appends to is gone.
    AnyCancellable notifications;
};

TEST_F(CategoryPicker, TheListStartsWithTheResetEntryAndTheMarkFollowsTheBinding) {
    const auto& reset = L10n::accounts_account_category_reset_label();
    struct Case {
        const char* name;
        std::optional<std::string> bound;
        std::optional<AccountCategory> marked;
    };
    const Case cases[] = {
        {"none bound marks nothing, not even the reset entry", std::nullopt, std::nullopt},
        {"the reset text marks the reset entry", reset, AccountCategory{std::nullopt, reset}},
        {"a shared text marks the first entry with it", "Household", AccountCategory{"c1", "Household"}},
        {"an unknown text marks nothing", "Pension", std::nullopt},
        {"texts compare exactly", "household", std::nullopt},
    };
    for (const auto& c : cases) {
        auto model = make(c.bound);
        loadCategories(*model, serverCategories);
        // The three categories from the server and the reset entry in front of them make four,
        // which also puts the server's first category at index 1.
        ASSERT_EQ(model->availableCategories->size(), 4u) << c.name;
        EXPECT_EQ(model->availableCategories->front(), (AccountCategory{std::nullopt, reset})) << c.name;
        EXPECT_EQ(model->availableCategories->at(1), serverCategories[0]) << c.name;
        EXPECT_EQ(model->currentlySelectedAccountCategory.value(), c.marked) << c.name;
        if (c.marked) {
            EXPECT_TRUE(model->isSelected(*c.marked)) << c.name;
            // When "Household" is bound, c1 is marked and c3, with the same text, must not be.
            // Selection has to compare the id too, or two rows would carry the mark.
            EXPECT_EQ(model->isSelected(AccountCategory{"c3", "Household"}), false) << c.name;
        }
    }
}

TEST_F(CategoryPicker, TheEmptyStateShowsOnlyBeforeAnyAnswerWhileNothingLoads) {
    auto model = make("Household");
    // Nothing has been requested, so there is no list, no error and no load under way. Each of
    // these would be enough to hide the empty state.
    EXPECT_TRUE(model->showsEmptyState());
    model->accountCategoriesProvider.value()->reload();
    scheduler->advance();
    EXPECT_TRUE(model->isLoading.value());
    EXPECT_FALSE(model->showsEmptyState());
    api->categories.answer(categoriesAnswer({}));
    scheduler->advance();
    // An empty answer still gives a list of one, because the reset entry is added to whatever the
    // server sends. An answered list is therefore never empty.
    ASSERT_EQ(model->availableCategories->size(), 1u); // only the reset entry
    EXPECT_FALSE(model->showsEmptyState());
}

TEST_F(CategoryPicker, AChoiceMovesTheMarkAndSendsItsIdOnALaterTurn) {
    auto model = make("Household");
    loadCategories(*model, serverCategories);
    api->categoryUpdates.fixedFailure = std::nullopt;

    model->selectCategory(serverCategories[1]);
    // The scheduler has not run since the choice. Both the mark and the request wait for it, so
    // neither may have changed here.
    EXPECT_EQ(markedText(*model), "Household") << "nothing happens before the turn";
    EXPECT_TRUE(api->updateRequests.empty());
    scheduler->advance();
    EXPECT_EQ(markedText(*model), "Holidays");
    ASSERT_EQ(api->updateRequests.size(), 1u);
    // The category goes out by its id, c2, and not by the text that the binding uses.
    EXPECT_EQ(api->updateRequests[0], (std::pair<std::string, std::optional<std::string>>{"acc-1", "c2"}));

    // The reset entry has no id. Choosing it still sends a request, and that request carries the
    // missing id as nullopt.
    model->selectCategory(model->availableCategories->front());
    scheduler->advance();
    ASSERT_EQ(api->updateRequests.size(), 2u);
    EXPECT_EQ(api->updateRequests[1].second, std::nullopt) << "the reset entry sends no category id";
}

TEST_F(CategoryPicker, AnAcceptedChangeWritesTheServersCategoryAndAnnouncesTheAccount) {
    auto model = make("Household");
    loadCategories(*model, serverCategories);
    model->selectCategory(serverCategories[1]);
    scheduler->advance();
    // The mark has already moved to the new category, while the opener's value stays as it was
    // until the change is accepted. The two differ for as long as the request runs.
    EXPECT_EQ(category, "Household") << "the binding waits for the server";

    api->categoryUpdates.answer(subscreen_fixtures::testAccount({.id = "acc-1", .category = "Holidays"}));
    // The two turns leave room for the answer to pass through the update provider and then for the
    // model to write it to the binding.
    scheduler->advance();
    scheduler->advance();
    EXPECT_EQ(category, "Holidays");
    EXPECT_TRUE(announced.empty()) << "posted on a later turn of the main queue";
    // The announcement is posted on the main queue, which the test scheduler does not drive. It
    // has to be run separately, after the binding has been written.
    MainQueue::shared().runUntilIdle();
    EXPECT_EQ(announced, (std::vector<std::optional<std::string>>{"acc-1"}));
}

TEST_F(CategoryPicker, AResetWritesWhatTheServerAnswers) {
    auto model = make("Household");
    loadCategories(*model, serverCategories);
    model->selectCategory(model->availableCategories->front());
    scheduler->advance();
    // The server answers with no category. The binding must take exactly that and become nullopt,
    // not the text of the reset entry that the user chose.
    api->categoryUpdates.answer(subscreen_fixtures::testAccount({.id = "acc-1", .category = std::nullopt}));
    scheduler->advance();
    scheduler->advance();
    EXPECT_EQ(category, std::nullopt);
    MainQueue::shared().runUntilIdle();
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(CategoryPicker, ARejectedChangePutsTheMarkBackAndKeepsTheBinding) {
    auto model = make("Household");
    loadCategories(*model, serverCategories);
    model->selectCategory(serverCategories[1]);
    scheduler->advance();
    ASSERT_EQ(markedText(*model), "Holidays");

    // The mark moved as soon as the choice was sent, so a rejection has to undo it. The binding
    // was never written and still reads "Household", whose first match is c1.
    api->categoryUpdates.fail(subscreen_fixtures::apiError(400, "Category cannot be changed"));
    scheduler->advance();
    EXPECT_EQ(category, "Household");
    EXPECT_EQ(model->currentlySelectedAccountCategory.value(), (AccountCategory{"c1", "Household"}));
    ASSERT_TRUE(model->providerErrors.value().has_value());
    EXPECT_TRUE(model->updateAccountCategoryProvider.value()->error.value().has_value());
    EXPECT_FALSE(model->showsEmptyState());
    // The queue is run before the list is checked. Otherwise an announcement that was posted but
    // not yet delivered would pass for none at all.
    MainQueue::shared().runUntilIdle();
    EXPECT_TRUE(announced.empty());
}

TEST_F(CategoryPicker, LoadingAndErrorsFollowWhicheverCallPublishedLast) {
    auto model = make(std::nullopt);
    model->accountCategoriesProvider.value()->reload();
    scheduler->advance();
    api->categories.fail(subscreen_fixtures::apiError(400, "No categories"));
    scheduler->advance();
    ASSERT_TRUE(model->providerErrors.value().has_value());
    EXPECT_FALSE(model->showsEmptyState()) << "an error of the list hides the empty state";

    // The list failed to load, so this entry does not come from it. A choice is sent without being
    // looked up in the available categories.
    model->selectCategory(AccountCategory{"c1", "Household"});
    scheduler->advance();
    EXPECT_TRUE(model->isLoading.value());
    api->categoryUpdates.answer(subscreen_fixtures::testAccount({.category = "Household"}));
    scheduler->advance();
    EXPECT_FALSE(model->isLoading.value());
    // The shared error follows the latest result of either call: the list's failure set it and the
    // update's success cleared it. The list's provider keeps its own error, so whoever needs to
    // know about the list must ask that provider.
    EXPECT_FALSE(model->providerErrors.value().has_value()) << "the update's success is published last";
    EXPECT_TRUE(model->accountCategoriesProvider.value()->error.value().has_value());
}

TEST_F(CategoryPicker, TheRetryLoadsTheListAgainEvenWhileALoadRuns) {
    auto model = make("Holidays");
    model->accountCategoriesProvider.value()->reload();
    scheduler->advance();
    api->categories.fail(subscreen_fixtures::apiError(400, "No categories"));
    scheduler->advance();
    // The fake keeps one subject for each request, which makes the number of subjects the number
    // of loads.
    ASSERT_EQ(api->categories.subjects.size(), 1u);

    model->reload();
    scheduler->advance();
    // The first retry has had no answer yet. A reload that was skipped while another runs would
    // leave two subjects; the expected three are the failed load and both retries.
    model->reload();
    scheduler->advance();
    EXPECT_EQ(api->categories.subjects.size(), 3u);
    api->categories.answer(categoriesAnswer(serverCategories));
    scheduler->advance();
    // The bound text was there long before the list. The mark is worked out again when the entries
    // arrive, so a late list still marks the right one.
    EXPECT_EQ(markedText(*model), "Holidays");
    EXPECT_FALSE(model->accountCategoriesProvider.value()->error.value().has_value());
}

} // namespace
} // namespace hvk
