// The slider's pages from the stored selection: the first use with the default debit account,
// the stored order, the left-to-spend card, failing accounts, category changes and the page
// that stays shown when the pages are rebuilt.
#include "Slider/SliderTestSupport.h"
#include "VestrelAccounts/Slider/AccountSliderViewModel.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using slidertest::elementId;

// Each test gets its own fakes, defaults folder and scheduler from the fixture base, so a
// selection stored by one test cannot reach the next.
class AccountSliderModel : public ::testing::Test, protected slidertest::SliderFixture {
protected:
    // Settles once, so that what the constructor subscribes to has been delivered before a test
    // looks. No accounts are requested here: until appear() runs, nothing is stored and no default
    // account is asked for.
    std::shared_ptr<AccountSliderViewModel> makeModel() {
        auto made = std::make_shared<AccountSliderViewModel>(contract, services());
        settle();
        return made;
    }
    /// What the view does when it appears.
    void appear(AccountSliderViewModel& model) {
        // Assigning the input starts a load, also when the same value is assigned again, so a
        // second appear() reloads. The value reaches the accounts call as its cache flag: false
        // for the normal policy, true to bypass the cache.
        model.accountsProvider->input = std::optional<bool>(false);
        if (model.isLeftToSpendAvailable())
            model.leftToSpendProvider->loadIfNeeded();
        // Both loads have answered when appear() returns, so tests can assert straight after it.
        settle();
    }
    // Page ids are not the stored element ids. An account page's id joins the account id and its
    // category, as in "A Household"; B and C have no category and take the group name instead,
    // giving "B Payments" and "C Payments".
    static std::vector<std::string> ids(const AccountSliderViewModel& model) {
        std::vector<std::string> out;
        for (const auto& item : model.selectedSliderItems.value())
            out.push_back(item.id());
        return out;
    }
};

TEST_F(AccountSliderModel, FirstUseStoresTheDefaultDomesticAccountOnceAndShowsIt) {
    // B sits in the middle field and the outer fields name other existing accounts, so reading the
    // wrong field would store C or A and fail below.
    profile->defaultAccounts = DefaultAccountsResponse{"C", "B", "A"};
    auto model = makeModel();
    EXPECT_FALSE(stored().value()) << "nothing is stored before accounts arrive";
    // The default is asked for after the accounts have arrived, because its id has to be matched
    // against them.
    EXPECT_EQ(profile->defaultAccountsCalls, 0);

    appear(*model);
    EXPECT_EQ(profile->defaultAccountsCalls, 1);
    EXPECT_EQ(stored().value(), (std::vector<std::string>{elementId(accountB)}));
    EXPECT_EQ(ids(*model), (std::vector<std::string>{"B Payments"}));
    EXPECT_EQ(model->pageIndexHashValue.value(), sliderPageHash("B Payments"));

    // The accounts load again here, but the list stored by the first appearance is found, so the
    // count of default calls stays at 1.
    appear(*model);
    EXPECT_EQ(profile->defaultAccountsCalls, 1) << "a stored list needs no default again";
    EXPECT_EQ(stored().value(), (std::vector<std::string>{elementId(accountB)}));
}

TEST_F(AccountSliderModel, TheDefaultIsNeverStoredTwice) {
    // Another slider of the contract stored the default between the first-use step and the answer.
    profile->defaultAccounts = DefaultAccountsResponse{std::nullopt, "B", std::nullopt};
    auto model = makeModel();
    // The accounts are set on the model directly, without a load, so the test controls when the
    // default's answer arrives.
    model->allAccounts = {accountA, accountB};
    storeSelection(std::vector<std::string>{elementId(accountB)});
    // The answer B now arrives while B is already stored. Adding it without looking at the store
    // again would give a list with B twice.
    model->defaultDebitAccountsProvider->reload(false);
    settle();
    EXPECT_EQ(stored().value(), (std::vector<std::string>{elementId(accountB)}));
    EXPECT_EQ(ids(*model), (std::vector<std::string>{"B Payments"}));
}

TEST_F(AccountSliderModel, ADefaultThatMatchesNoAccountOrNoneOrAFailureLeavesAnEmptySelection) {
    // "Z" matches none of the three accounts, the second answer has no domestic id, and the last
    // makes the call fail. The outer fields hold the existing account A, so falling back to one of
    // them would show up as a page.
    const std::optional<DefaultAccountsResponse> answers[] = {
        DefaultAccountsResponse{"A", "Z", "A"}, DefaultAccountsResponse{"A", std::nullopt, "A"}, std::nullopt};
    for (const auto& answer : answers) {
        // The loop shares one store, so the value is cleared to make each case a first use rather
        // than a start from the empty list left by the case before.
        storeSelection(std::nullopt);
        profile->defaultAccounts = answer;
        auto model = makeModel();
        appear(*model);
        // An empty list is stored, which differs from no value at all.
        EXPECT_EQ(stored().value(), std::vector<std::string>{});
        EXPECT_TRUE(model->selectedSliderItems->empty());
    }
}

TEST_F(AccountSliderModel, AStoredValueOfAnotherTypeCountsAsNeverChosen) {
    // Writes through the untyped defaults under the selection's own key, because the typed store
    // takes nothing but a list of strings.
    auto defaults = userDefaults(contract, store);
    defaults.set(PropertyValue(std::string("not a list")), persistedSelectedSliderElementsKey);
    profile->defaultAccounts = DefaultAccountsResponse{std::nullopt, "A", std::nullopt};
    auto model = makeModel();
    appear(*model);
    EXPECT_EQ(stored().value(), (std::vector<std::string>{elementId(accountA)})) << "replaced by a list";
    EXPECT_EQ(ids(*model), (std::vector<std::string>{"A Household"}));
}

TEST_F(AccountSliderModel, StoredIdsGivePagesInStoredOrderSkippingUnknownAndRepeatedIds) {
    // Four stored ids give two pages: C, then "closed" is skipped as unknown, then A, then the
    // second C is dropped as a repeat.
    storeSelection(std::vector<std::string>{elementId(accountC), "closed", elementId(accountA), elementId(accountC)});
    auto model = makeModel();
    appear(*model);
    EXPECT_EQ(profile->defaultAccountsCalls, 0);
    EXPECT_EQ(ids(*model), (std::vector<std::string>{"C Payments", "A Household"}));
    ASSERT_EQ(model->presentedAccounts.size(), 2u);
    // The presented accounts run in page order, not in the order of the accounts answer, so A is
    // second here.
    EXPECT_EQ(model->presentedAccounts[1].id(), "A");
    // Skipping happens while pages are built and leaves the store alone: "closed" and the repeated
    // C are still in it.
    EXPECT_EQ(stored().value()->size(), 4u) << "the slider never removes stored ids";
    for (const auto& item : model->selectedSliderItems.value())
        EXPECT_TRUE(item.as<AccountSliderItem::account>()->hasMultipleOwners) << "two owners";
}

TEST_F(AccountSliderModel, OneOwnerCardsDoNotNameTheOwner) {
    // Leaves out C, the one account of the second owner, so A and B share a single owner.
    api->accounts = slidertest::sliderAccounts({accountA, accountB});
    storeSelection(std::vector<std::string>{elementId(accountA), elementId(accountB)});
    auto model = makeModel();
    appear(*model);
    ASSERT_EQ(model->selectedSliderItems->size(), 2u);
    for (const auto& item : model->selectedSliderItems.value())
        EXPECT_FALSE(item.as<AccountSliderItem::account>()->hasMultipleOwners);
}

TEST_F(AccountSliderModel, TheLeftToSpendCardFollowsTheFeatureAndItsFigures) {
    struct Case {
        bool available;
        bool withAmounts;
        bool fails;
        std::vector<std::string> pages;
    };
    // A failed load and a load without amounts differ: the third case keeps the card although its
    // figures failed, while the second drops it because the answer arrived with nothing to show.
    // In the last case the feature is off, so the card is absent and no load runs.
    const Case cases[] = {
        {true, true, false, {"leftToSpend", "A Household", "B Payments"}},
        {true, false, false, {"A Household", "B Payments"}},
        {true, true, true, {"leftToSpend", "A Household", "B Payments"}},
        {false, true, false, {"A Household", "B Payments"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.available << c.withAmounts << c.fails);
        leftToSpendAvailable = c.available;
        // The fixture is shared by the four cases, so the counter starts again for each.
        leftToSpendLoads = 0;
        // The loader returns whatever this field holds when it is called, so it has to be set
        // before appear().
        leftToSpendAnswer = c.fails ? Fail<LeftToSpend>(Error(APIError::general()))
                                    : Just(slidertest::leftToSpendWithAmounts(c.withAmounts)).setFailureType<Error>();
        storeSelection(std::vector<std::string>{"leftToSpend", elementId(accountA), elementId(accountB)});
        auto model = makeModel();
        appear(*model);
        EXPECT_EQ(leftToSpendLoads, c.available ? 1 : 0);
        EXPECT_EQ(ids(*model), c.pages);
    }
}

TEST_F(AccountSliderModel, FailingAccountsKeepTheLastAccountsAndReportTheError) {
    storeSelection(std::vector<std::string>{elementId(accountA)});
    auto model = makeModel();
    appear(*model);
    ASSERT_EQ(model->allAccounts->size(), 3u);
    // Without accounts the fake fails the call, which lets the same model go through success,
    // failure and success again.
    api->accounts = std::nullopt;
    appear(*model);
    EXPECT_TRUE(model->accountsProvider->hasError.value());
    EXPECT_EQ(model->allAccounts->size(), 3u);
    EXPECT_EQ(ids(*model), (std::vector<std::string>{"A Household"}));

    api->accounts = slidertest::sliderAccounts({accountA});
    appear(*model);
    EXPECT_FALSE(model->accountsProvider->hasError.value()) << "a later success clears the error";
}

TEST_F(AccountSliderModel, AFailedFirstLoadStoresNothing) {
    // A failure must not pass for a first use without a matching default, which would store an
    // empty list. With the value still absent, a later successful load can go through the first
    // use.
    api->accounts = std::nullopt;
    auto model = makeModel();
    appear(*model);
    EXPECT_TRUE(model->accountsProvider->hasError.value());
    EXPECT_FALSE(stored().value());
    EXPECT_EQ(profile->defaultAccountsCalls, 0);
}

TEST_F(AccountSliderModel, ACategoryChangeOfAShownAccountReloadsAndKeepsItsPage) {
    storeSelection(std::vector<std::string>{elementId(accountA), elementId(accountB)});
    auto model = makeModel();
    appear(*model);
    // Moves away from the first page, so that keeping the page can be told apart from falling back
    // to "A Household".
    model->pageIndexHashValue = sliderPageHash("B Payments");
    api->getAccountsCalls.clear();

    postAccountCategoryUpdated("C"); // not in the slider
    settle();
    EXPECT_TRUE(api->getAccountsCalls.empty());

    // The new category changes B's page id from "B Payments" to "B Holidays", so the value held
    // for the shown page matches none of the rebuilt pages by itself.
    api->accounts = slidertest::sliderAccounts(
        {accountA, slidertest::sliderAccount("B", accountB.iban(), "Anna Muster", "Holidays"), accountC});
    postAccountCategoryUpdated("B");
    settle();
    EXPECT_EQ(api->getAccountsCalls, std::vector<bool>{true}) << "bypassing the cache";
    EXPECT_EQ(ids(*model), (std::vector<std::string>{"A Household", "B Holidays"}));
    // The shown page is followed by its account rather than by its old id: the value moves on to
    // the hash of the new id.
    EXPECT_EQ(model->pageIndexHashValue.value(), sliderPageHash("B Holidays"));
}

// The steps share one model and build on each other, since each starts from the pages and the page
// value the one before left behind.
TEST_F(AccountSliderModel, ThePageAfterARebuild) {
    storeSelection(std::vector<std::string>{elementId(accountA), elementId(accountB)});
    // No card is stored yet. The feature is switched on for the last step, which adds
    // "leftToSpend" to the selection.
    leftToSpendAvailable = true;
    auto model = makeModel();
    appear(*model);
    EXPECT_EQ(model->pageIndexHashValue.value(), sliderPageHash("A Household")) << "the first page";

    // The editor was shown from the edit button, and stored B first: the first page again.
    model->pageIndexHashValue = sliderPageHash("editButton");
    storeSelection(std::vector<std::string>{elementId(accountB), elementId(accountA)});
    appear(*model);
    EXPECT_EQ(ids(*model), (std::vector<std::string>{"B Payments", "A Household"}));
    EXPECT_EQ(model->pageIndexHashValue.value(), sliderPageHash("B Payments"));

    // A shown account that is no longer chosen keeps the old value until the next rebuild.
    model->pageIndexHashValue = sliderPageHash("A Household");
    storeSelection(std::vector<std::string>{elementId(accountB)});
    appear(*model);
    EXPECT_EQ(model->pageIndexHashValue.value(), sliderPageHash("A Household"));
    // Nothing is stored or set between the two calls, so the move to B comes from the second
    // rebuild alone.
    appear(*model);
    EXPECT_EQ(model->pageIndexHashValue.value(), sliderPageHash("B Payments"));

    // The left-to-spend card stays shown while the accounts reload.
    storeSelection(std::vector<std::string>{elementId(accountB), "leftToSpend"});
    appear(*model);
    model->pageIndexHashValue = sliderPageHash("leftToSpend");
    // The card is the second page here, so going back to the first page would give "B Payments".
    appear(*model);
    EXPECT_EQ(model->pageIndexHashValue.value(), sliderPageHash("leftToSpend"));
}

TEST_F(AccountSliderModel, PagesRebuiltWhileTheAccountsLoadArePlaceholdersOfTheStoredIds) {
    storeSelection(std::vector<std::string>{elementId(accountA), "closed", "leftToSpend"});
    auto model = makeModel();
    // Starts the load without appear(), which would settle and deliver the answer at once.
    model->accountsProvider->input = std::optional<bool>(false);
    // One step at a time until the load has started and its answer is not delivered yet.
    for (int step = 0; step < 20 && !model->accountsProvider->isLoading.value(); ++step)
        scheduler->run(1);
    ASSERT_TRUE(model->accountsProvider->isLoading.value());
    // Setting the figures makes the model rebuild its pages while the accounts are still on their
    // way.
    model->leftToSpendData = AccountSliderViewModel::LeftToSpendData{};
    // Placeholders carry the stored ids unchanged, even "closed", since unknown ids cannot be told
    // apart before the accounts arrive. The feature is off, and "leftToSpend" gets no placeholder.
    EXPECT_EQ(ids(*model), (std::vector<std::string>{elementId(accountA), "closed"}));
    EXPECT_TRUE(model->selectedSliderItems->front().as<AccountSliderItem::placeholder>());
    settle();
    // With the accounts known, A's placeholder becomes its card under the page id, and the one for
    // "closed" goes.
    EXPECT_EQ(ids(*model), (std::vector<std::string>{"A Household"}));
}

TEST_F(AccountSliderModel, ItemsAreEqualByTheirIdsAlone) {
    // A loaded card and a placeholder are different kinds of item, yet both have the id "A
    // Household" and so count as the same page.
    const AccountSliderItem card(AccountSliderItem::account{accountA, true});
    const AccountSliderItem sameId(AccountSliderItem::placeholder{"A Household"});
    EXPECT_EQ(card, sameId);
    // Equal items must have equal hashes, or hashed containers would treat them as different keys.
    EXPECT_EQ(std::hash<AccountSliderItem>{}(card), std::hash<AccountSliderItem>{}(sameId));
    // These two ids are fixed and do not depend on what the item holds.
    EXPECT_EQ(AccountSliderItem(AccountSliderItem::editButton{"c", nullptr}).id(), "editButton");
    EXPECT_EQ(AccountSliderItem(AccountSliderItem::error{AnyView()}).id(), "errorView");
}

} // namespace
} // namespace hvk
