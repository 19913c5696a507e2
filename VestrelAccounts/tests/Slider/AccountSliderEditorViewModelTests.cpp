// The slider editor's lists from the candidates and the stored selection, its edit actions, and
// that only saving writes the stored selection.
#include "Slider/SliderTestSupport.h"
#include "VestrelAccounts/Slider/AccountSliderEditorViewModel.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using slidertest::elementId;

// Each test first sets the stored selection and the answers it needs, then calls loadedModel,
// because the lists are built while loading. Edits then act on the model alone, and stored() reads
// back what has really been saved.
class AccountSliderEditorModel : public ::testing::Test, protected slidertest::SliderFixture {
protected:
    // Settles once after construction and again after loadData, so that the lists can be read
    // straight away by the caller.
    std::shared_ptr<AccountSliderEditorViewModel> loadedModel() {
        auto made = std::make_shared<AccountSliderEditorViewModel>(contract, services());
        settle();
        made->loadData();
        settle();
        return made;
    }
    // An element without an id becomes "-" instead of being dropped, so it still shows up in a
    // comparison and the positions stay true.
    static std::vector<std::string> ids(const std::vector<AccountSliderElement>& elements) {
        std::vector<std::string> out;
        for (const auto& element : elements)
            out.push_back(element.sliderElementId().value_or("-"));
        return out;
    }
    std::string a() const { return elementId(accountA); }
    std::string b() const { return elementId(accountB); }
    std::string c() const { return elementId(accountC); }
};

// Selected elements keep the stored order, while the rest keep the candidates' order, accounts
// first and leftToSpend last.
TEST_F(AccountSliderEditorModel, ListsFollowTheStoredOrderAndTheLeftToSpendFigures) {
    struct Case {
        const char* name;
        bool available;
        // True and false both mean a successful answer, with or without amounts.
        std::optional<bool> withAmounts; // none: the figures fail
        // No value means nothing was ever stored, which differs from a stored empty list.
        std::optional<std::vector<std::string>> stored;
        std::vector<std::string> selected, unselected;
    };
    // An answer without amounts removes leftToSpend from both lists even when it is stored, but a
    // failed one keeps it as a candidate. When it is not available, a stored leftToSpend is
    // ignored. A repeated id counts once, at its first place: a, a, b gives a, b.
    const Case cases[] = {
        {"amounts", true, true, std::vector<std::string>{b(), "leftToSpend", a()}, {b(), "leftToSpend", a()}, {c()}},
        {"no amounts", true, false, std::vector<std::string>{b(), "leftToSpend", a()}, {b(), a()}, {c()}},
        {"failing, stored", true, std::nullopt, std::vector<std::string>{"leftToSpend"}, {"leftToSpend"}, {a(), b(), c()}},
        {"failing, not stored", true, std::nullopt, std::vector<std::string>{}, {}, {a(), b(), c(), "leftToSpend"}},
        {"nothing stored", true, true, std::nullopt, {}, {a(), b(), c(), "leftToSpend"}},
        {"repeated id", false, true, std::vector<std::string>{a(), a(), b()}, {a(), b()}, {c()}},
        {"not available", false, true, std::vector<std::string>{"leftToSpend", a()}, {a()}, {b(), c()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        leftToSpendAvailable = c.available;
        // The cases share one fixture object, so the counter must start again for each.
        leftToSpendLoads = 0;
        // Just has no failure type of its own, so setFailureType gives it the Error type that Fail
        // has.
        leftToSpendAnswer = c.withAmounts
                                ? Just(slidertest::leftToSpendWithAmounts(*c.withAmounts)).setFailureType<Error>()
                                : Fail<LeftToSpend>(Error(APIError::general()));
        storeSelection(c.stored);
        auto model = loadedModel();
        // The figures are requested once when available and not at all otherwise.
        EXPECT_EQ(leftToSpendLoads, c.available ? 1 : 0);
        EXPECT_EQ(ids(model->selectedElements.value()), c.selected);
        EXPECT_EQ(ids(model->unselectedElements.value()), c.unselected);
        EXPECT_EQ(stored().value(), c.stored) << "building the lists stores nothing";
    }
}

TEST_F(AccountSliderEditorModel, EditsChangeTheListsAndOnlySavingStoresThem) {
    storeSelection(std::vector<std::string>{a(), b()});
    auto model = loadedModel();

    // Row 1 is b. It goes to the end of the unselected list, giving c, b, and not back to its
    // candidate place.
    model->unselect(1);
    EXPECT_EQ(ids(model->selectedElements.value()), std::vector<std::string>{a()});
    EXPECT_EQ(ids(model->unselectedElements.value()), (std::vector<std::string>{c(), b()}));
    model->unselect(5); // no such row
    EXPECT_EQ(model->selectedElements->size(), 1u);

    // Selecting appends to the end of the selected list, so b lands after a again.
    model->select(model->unselectedElements->back());
    EXPECT_EQ(ids(model->selectedElements.value()), (std::vector<std::string>{a(), b()}));
    EXPECT_EQ(ids(model->unselectedElements.value()), std::vector<std::string>{c()});

    model->select(model->unselectedElements->front());
    // The target is counted before the row is taken out: moving row 0 of a, b, c to 2 puts a in
    // front of c and gives b, a, c.
    model->moveSelected(IndexSet{0}, 2);
    EXPECT_EQ(ids(model->selectedElements.value()), (std::vector<std::string>{b(), a(), c()}));
    EXPECT_EQ(stored().value(), (std::vector<std::string>{a(), b()})) << "nothing stored before saving";

    model->persistSelection();
    EXPECT_EQ(stored().value(), (std::vector<std::string>{b(), a(), c()}));
}

TEST_F(AccountSliderEditorModel, SwipeToDeleteUnselectsEverySwipedRow) {
    storeSelection(std::vector<std::string>{a(), b(), c()});
    auto model = loadedModel();
    // Both indexes refer to the list as it was before the swipe. Removing row 0 first and then
    // looking for row 2 would miss c.
    model->removeSelected(IndexSet{2, 0});
    EXPECT_EQ(ids(model->selectedElements.value()), std::vector<std::string>{b()});
    EXPECT_EQ(ids(model->unselectedElements.value()), (std::vector<std::string>{a(), c()}));
    // An empty set and a row that does not exist both leave the lists as they are.
    model->removeSelected(IndexSet{});
    model->removeSelected(IndexSet{7});
    EXPECT_EQ(ids(model->selectedElements.value()), std::vector<std::string>{b()});
}

TEST_F(AccountSliderEditorModel, AnEmptyChoiceIsStoredAsAnEmptyList) {
    storeSelection(std::vector<std::string>{a()});
    auto model = loadedModel();
    model->unselect(0);
    // Saving with nothing selected must write an empty list, not clear the value, so that it stays
    // distinct from nothing stored.
    model->persistSelection();
    EXPECT_EQ(stored().value(), std::vector<std::string>{});
}

TEST_F(AccountSliderEditorModel, AnAnswerDuringEditingRebuildsFromTheStoredSelection) {
    storeSelection(std::vector<std::string>{a(), b()});
    auto model = loadedModel();
    // With two rows, target 2 is the place after the last one, so a moves to the end.
    model->moveSelected(IndexSet{0}, 2);
    EXPECT_EQ(ids(model->selectedElements.value()), (std::vector<std::string>{b(), a()}));
    // A second load builds the lists anew from the stored a, b, so unsaved edits do not survive
    // it.
    model->loadData();
    settle();
    EXPECT_EQ(ids(model->selectedElements.value()), (std::vector<std::string>{a(), b()})) << "the moves are lost";
}

TEST_F(AccountSliderEditorModel, LeavingWithoutSavingKeepsTheStoredSelection) {
    storeSelection(std::vector<std::string>{a(), b()});
    {
        // The inner block drops the test's hold on the model before the stored value is read, and
        // settle then lets outstanding work run, so a write on leaving would be noticed.
        auto model = loadedModel();
        model->removeSelected(IndexSet{0});
        model->select(model->unselectedElements->front());
    }
    settle();
    EXPECT_EQ(stored().value(), (std::vector<std::string>{a(), b()}));
}

TEST_F(AccountSliderEditorModel, AStoredValueOfAnotherTypeUnselectsEverythingAndSavingReplacesIt) {
    // Writes a string under the key that normally holds the list of ids. The model then treats it
    // as no selection, and the next save overwrites it with a proper list.
    userDefaults(contract, store).set(PropertyValue(std::string("not a list")), persistedSelectedSliderElementsKey);
    auto model = loadedModel();
    EXPECT_TRUE(model->selectedElements->empty());
    EXPECT_EQ(ids(model->unselectedElements.value()), (std::vector<std::string>{a(), b(), c()}));
    model->select(model->unselectedElements->back());
    model->persistSelection();
    EXPECT_EQ(stored().value(), std::vector<std::string>{c()});
}

TEST_F(AccountSliderEditorModel, AFailedFirstLoadLeavesBothListsEmpty) {
    // Makes the accounts request fail. The stored a then appears in neither list, as there is no
    // candidate to match it, and loading still has to end.
    api->accounts = std::nullopt;
    storeSelection(std::vector<std::string>{a()});
    auto model = loadedModel();
    EXPECT_TRUE(model->accountsProvider->error.value());
    EXPECT_TRUE(model->selectedElements->empty());
    EXPECT_TRUE(model->unselectedElements->empty());
    EXPECT_FALSE(model->isLoading.value());
}

TEST_F(AccountSliderEditorModel, ElementsAreEqualByTheirIds) {
    const AccountSliderElement account{std::make_shared<const Account>(accountA)};
    // Shares only the IBAN with the first account and differs in the other two arguments, so
    // equality must rest on the id.
    const AccountSliderElement again{std::make_shared<const Account>(slidertest::sliderAccount("Z", accountA.iban(), "X"))};
    const AccountSliderElement card{std::make_shared<const EditLeftToSpend>()};
    EXPECT_EQ(account, again);
    EXPECT_NE(account, card);
    EXPECT_EQ(card.sliderElementId(), "leftToSpend");
    EXPECT_EQ(card.sectionId(), "leftToSpend");
    EXPECT_EQ(account.sectionTitle(), "Anna Muster");
}

} // namespace
} // namespace hvk
