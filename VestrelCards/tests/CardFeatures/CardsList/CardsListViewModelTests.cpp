// The cards list's state: the three loads and when an appearance starts them again, the split
// into active and inactive cards per mode, the first error in the order cards, faces, accounts,
// and the loading flag while any load runs.
#include "Api/FakeCardsApi.h"
#include "CardFeatures/CardsList/CardsListViewModel.h"
#include "Support/CardJSON.h"
#include "Support/CardsRoutes.h"
#include "VestrelCore/Networking/APIError.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;
using Mode = CardsListViewModel::CardDisplayMode;

// Builds a card by decoding JSON, so each value is a JSON fragment: strings bring their own
// quotes, while blocked is the bare word true or false. The default account has the id that the
// fixture serves, so a card finds its account unless a test names another one.
Card card(std::string id, std::string state, bool blocked = false, std::string account = "A-1") {
    return decodedCard({{"id", "\"" + id + "\""},
                        {"state", "\"" + state + "\""},
                        {"blocked", blocked ? "true" : "false"},
                        {"accountId", "\"" + account + "\""}});
}

// Keeps the list's order and any duplicates, so comparing the result checks the order as well as
// the content.
std::vector<std::string> ids(const CardsListViewModel::CardInfoList& cards) {
    std::vector<std::string> found;
    for (const auto& info : cards)
        found.push_back(info->card.id);
    return found;
}

// A mode that holds no cards gives an empty vector here. An empty result therefore does not tell
// blank from noCards, and the tests that care check the mode too.
std::vector<std::string> shownIds(const CardsListViewModel& model) {
    const auto* cards = model.currentDisplayMode.value().cards();
    return cards ? ids(*cards) : std::vector<std::string>{};
}

// The model runs on the test's own clock, so a test decides with clock->advance() when a started
// load gets its answer. Card and face requests are recorded by the fake API, account requests are
// counted by AccountsRoute.
class CardsListViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory hands out the fixture's own fake, so what a test sets on api is what the
        // model loads and what takeCalls() reads back.
        Container::shared().register_<VeslApiCardsProtocol>([this] { return api; });
    }

    std::shared_ptr<CardsListViewModel> make(bool deactivated = false) {
        auto model = std::make_shared<CardsListViewModel>(deactivated, clock);
        clock->advance(); // the providers take in the session state (no login here) first

        return model;
    }
    /// The list calls made since the last look, as "name(arguments)".
    std::vector<std::string> takeCalls() {
        std::vector<std::string> made;
        for (const auto& call : api->calls) {
            std::string text = call.name + "(";
            // A comma goes before every argument but the first: getCards with ALL and false
            // becomes "getCards(ALL,false)".
            for (std::size_t i = 0; i < call.arguments.size(); ++i)
                text += (i ? "," : "") + call.arguments[i];
            made.push_back(text + ")");
        }
        // Without the clearing, a check after the second appearance would still see the calls of
        // the first one.
        api->calls.clear();
        return made;
    }

    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeCardsApi> api = std::make_shared<FakeCardsApi>();
    // The default answer for the accounts load. A test that needs a failing or a pending load
    // declares another ServedAccounts in its own scope.
    ServedAccounts accounts{CardsAccountList{std::make_shared<FakeAccount>("A-1")}};
};

TEST_F(CardsListViewModelTest, AppearingLoadsAllCardsOnceAndAgainPastTheCacheOnlyAfterARowReportedAChange) {
    api->cards.cards = {card("C-1", "ACTIVE")};
    auto model = make();
    // A second advance gives any load queued by the construction the chance to run, so the empty
    // call list means that none was started.
    clock->advance();
    EXPECT_TRUE(takeCalls().empty()) << "made without a load";
    EXPECT_TRUE(model->currentDisplayMode.value().is<Mode::blank>());

    model->screenWillAppear();
    clock->advance();
    // The last argument tells whether the load goes past the cache; a first appearance passes
    // false. The comparison is order-sensitive: the faces are asked for before the cards.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"getCardFaces(false)", "getCards(ALL,false)"}));
    EXPECT_EQ(AccountsRoute::requests(), 1);
    EXPECT_EQ(shownIds(*model), std::vector<std::string>{"C-1"});

    model->screenWillAppear(); // back from a pushed screen, nothing changed
    clock->advance();
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_EQ(AccountsRoute::requests(), 1);

    model->cardUpdated();
    EXPECT_TRUE(takeCalls().empty()) << "a row's report loads nothing by itself";
    // Two rounds, because a change mark that the first reload cleared would still pass one round
    // and fail only in the second.
    for (int appearance = 0; appearance < 2; ++appearance) {
        model->screenWillAppear();
        clock->advance();
        EXPECT_EQ(takeCalls(), (std::vector<std::string>{"getCardFaces(true)", "getCards(ALL,true)"}))
            << "every appearance after a change: " << appearance;
    }
    // One request from the first appearance and one from each of the two rounds above make three;
    // the appearance without a change added none.
    EXPECT_EQ(AccountsRoute::requests(), 3);
    model->loadCards(true); // the retry button and pull to refresh
    clock->advance();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"getCardFaces(true)", "getCards(ALL,true)"}));
}

// The split goes by state alone, and a blocked card stays in the list of its state. The link needs
// at least one card of a known state: one active card is enough although the deactivated list is
// then empty, while a card of unknown state is shown nowhere and brings no link.
TEST_F(CardsListViewModelTest, EachModeShowsItsStatesAndTheLinkFollowsTheWholeList) {
    struct Case {
        const char* what;
        std::vector<Card> cards;
        std::vector<std::string> main; // shown in the main list; empty: the empty state
        bool link;
        std::vector<std::string> deactivated; // shown in the deactivated-cards list
    };
    const std::vector<Case> cases{
        {"no cards", {}, {}, false, {}},
        {"only inactive cards", {card("I-1", "INACTIVE")}, {}, true, {"I-1"}},
        {"only active cards", {card("A-1", "ACTIVE", true)}, {"A-1"}, true, {}},
        {"only a card of unknown state", {card("U-1", "UNKNOWN")}, {}, false, {}},
        {"every state, in the back-end's order",
         {card("PI", "PROCESSING_INACTIVE"), card("A", "ACTIVE"), card("U", "UNKNOWN"),
          card("PA", "PROCESSING_ACTIVE", true), card("I", "INACTIVE", true)},
         {"A", "PA"},
         true,
         {"PI", "I"}},
    };
    for (const auto& c : cases) {
        api->cards.cards = c.cards;
        // Both models are new in each case, so nothing shown for the previous case can carry over,
        // and both read the same answer.
        auto main = make(false);
        auto deactivated = make(true);
        main->screenWillAppear();
        deactivated->screenWillAppear();
        clock->advance();
        EXPECT_EQ(shownIds(*main), c.main) << c.what;
        EXPECT_EQ(main->currentDisplayMode.value().is<Mode::noCards>(), c.main.empty()) << c.what;
        EXPECT_EQ(main->showsInactiveCardsLink(), c.link) << c.what;
        EXPECT_EQ(shownIds(*deactivated), c.deactivated) << c.what;
        EXPECT_EQ(deactivated->currentDisplayMode.value().is<Mode::noCards>(), c.deactivated.empty())
            << c.what;
        EXPECT_FALSE(deactivated->showsInactiveCardsLink()) << c.what;
    }
}

TEST_F(CardsListViewModelTest, RowsCarryTheirFaceAndAccountOrNone) {
    api->cards.cards = {card("C-1", "ACTIVE", false, "A-1"), card("C-2", "ACTIVE", false, "A-9")};
    // Two faces share one product id, so the test pins which one a row gets: the first. The cards
    // name no product id themselves and take the one decodedCard gives them.
    api->faces.cardFaces = {
        CardFace{.cardProductId = 101, .cardBackgroundImage = "first", .textColor = "WHITE"},
        CardFace{.cardProductId = 101, .cardBackgroundImage = "second", .textColor = "WHITE"}};
    auto model = make();
    model->screenWillAppear();
    clock->advance();
    const auto* shown = model->currentDisplayMode.value().cards();
    // Stops the test before the pointer is dereferenced when no list is shown.
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), 2u);
    EXPECT_EQ((*shown)[0]->cardFace->cardBackgroundImage, "first");
    ASSERT_TRUE((*shown)[0]->associatedAccount);
    EXPECT_EQ((*shown)[0]->associatedAccount->id(), "A-1");
    EXPECT_EQ((*shown)[1]->associatedAccount, nullptr) << "a card of an account not among the accounts";
}

TEST_F(CardsListViewModelTest, TheFirstErrorIsShownTheListKeptAndTheNextAppearanceLoadsAgain) {
    api->cards.cards = {card("C-1", "ACTIVE")};
    auto model = make();
    model->screenWillAppear();
    clock->advance();
    ASSERT_EQ(shownIds(*model), std::vector<std::string>{"C-1"});
    takeCalls();

    // Both loads fail at once. The faces are requested first, yet the cards' error must win, so
    // the order of the requests does not decide.
    api->failures.emplace("getCardFaces", Error(APIError::timeout()));
    api->failures.emplace("getCards", Error(APIError::notFound()));
    model->loadCards(true);
    clock->advance();
    ASSERT_TRUE(model->error.value());
    ASSERT_NE(model->error.value()->as<APIError>(), nullptr);
    EXPECT_EQ(*model->error.value()->as<APIError>(), APIError::notFound()) << "the cards' error comes first";
    EXPECT_EQ(shownIds(*model), std::vector<std::string>{"C-1"}) << "a failure keeps what was shown";
    // Drops the calls of loadCards(true), so the next check sees only what the appearance itself
    // starts.
    takeCalls();

    // Only the faces still fail now, so the error must change from notFound to timeout instead of
    // disappearing.
    api->failures.erase("getCards");
    model->screenWillAppear();
    clock->advance();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"getCardFaces(false)", "getCards(ALL,false)"}))
        << "an error on the screen: the appearance loads again, with the cache";
    ASSERT_TRUE(model->error.value());
    EXPECT_EQ(*model->error.value()->as<APIError>(), APIError::timeout()) << "then the faces' error";

    api->failures.clear();
    // The timeout still on the screen is what makes this appearance load; with every load
    // succeeding, the error is cleared.
    model->screenWillAppear();
    clock->advance();
    EXPECT_FALSE(model->error.value());
}

TEST_F(CardsListViewModelTest, AFailedFirstLoadLeavesTheListBlank) {
    // Takes the place of the fixture's accounts. Cards and faces have no failure set, so the
    // accounts alone keep the list blank, which is not the same as noCards.
    ServedAccounts failing([] { return std::any(Fail<CardsAccountList>(Error(APIError::general()))); });
    auto model = make();
    model->screenWillAppear();
    clock->advance();
    ASSERT_TRUE(model->error.value());
    EXPECT_EQ(*model->error.value()->as<APIError>(), APIError::general());
    EXPECT_TRUE(model->currentDisplayMode.value().is<Mode::blank>());
    EXPECT_FALSE(model->showsInactiveCardsLink());
}

TEST_F(CardsListViewModelTest, LoadingWhileAnyLoadRunsAndALateAnswerAfterTheScreenChangesNothing) {
    // The subject answers only when the test sends something, which holds the accounts load open
    // for as long as needed.
    auto subject = std::make_shared<PassthroughSubject<CardsAccountList, Error>>();
    ServedAccounts pending([subject] { return std::any(AnyPublisher<CardsAccountList, Error>(*subject)); });
    auto model = make();
    model->screenWillAppear();
    clock->advance();
    EXPECT_TRUE(model->isLoading.value()) << "the accounts are still loading";
    EXPECT_TRUE(model->currentDisplayMode.value().is<Mode::blank>());
    model->screenWillAppear();
    clock->advance();
    EXPECT_EQ(AccountsRoute::requests(), 1) << "a running accounts load is not started again";
    // The value and the completion together end the load; the empty card list then turns blank
    // into noCards.
    subject->send(CardsAccountList{});
    subject->send(Completion<Error>::finished());
    clock->advance();
    EXPECT_FALSE(model->isLoading.value());
    EXPECT_TRUE(model->currentDisplayMode.value().is<Mode::noCards>());

    auto late = std::make_shared<PassthroughSubject<CardsAccountList, Error>>();
    ServedAccounts later([late] { return std::any(AnyPublisher<CardsAccountList, Error>(*late)); });
    auto gone = make();
    gone->screenWillAppear();
    clock->advance();
    // Lets go of the test's only reference while the accounts load is still open, so the answer
    // below arrives after the screen is gone.
    gone.reset();
    late->send(CardsAccountList{});
    clock->advance(); // nothing left to write to: the sanitizers would see a write
}

} // namespace
} // namespace hvk
