// Cards joined with their faces and accounts: the join rules, the presentation properties, the
// two loaders over the cards calls and the accounts route, and the cards data route.
#include "Api/FakeCardsApi.h"
#include "Support/CardJSON.h"
#include "Support/CardsRoutes.h"
#include "VestrelCards/Api/CardInfoLoaders.h"
#include "VestrelCards/CardsModule.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "di/Container.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;

// Fills CardFace by position, so the arguments follow the member order: product id, background,
// logo, blocked logo, text colour. Swapping the two logos would still compile.
CardFace face(std::int64_t productId, std::optional<std::string> background, std::optional<std::string> logo,
              std::optional<std::string> blockedLogo, std::string color = "WHITE") {
    return CardFace{productId, std::move(background), std::move(logo), std::move(blockedLogo),
                    std::move(color)};
}

// Wraps the list in a catalogue with a fixed base. The paths expected in these tests do not
// contain that base.
CardFaces faces(std::vector<CardFace> list) {
    return CardFaces{.baseUrl = *URL::parse("https://cdn.example/"), .cardFaces = std::move(list)};
}

// The state and the account are raw JSON, so callers pass the quotes as part of the text. The
// default product id 101 and account A-1 are the keys that the join tests match on.
Card cardWith(std::string state = R"("ACTIVE")", bool blocked = false, int productId = 101,
              std::string account = R"("A-1")") {
    return decodedCard({{"state", std::move(state)},
                        {"blocked", blocked ? "true" : "false"},
                        {"product", productJSON("SIX", "DEBIT", productId)},
                        {"accountId", std::move(account)}});
}

TEST(CardInfoJoin, TakesTheFirstMatchingFaceAndAccount) {
    // A-0 comes first so that merely taking the first account fails, and the two A-1 accounts
    // differ only in their number, which shows which of them was chosen.
    const CardsAccountList accounts{std::make_shared<FakeAccount>("A-0"),
                                    std::make_shared<FakeAccount>("A-1", "first"),
                                    std::make_shared<FakeAccount>("A-1", "second")};
    // Built like the accounts: a face for another product, then two for 101 that only the image
    // name tells apart.
    const auto catalogue =
        faces({face(7, "other", {}, {}), face(101, "first", {}, {}), face(101, "second", {}, {})});
    CardInfo info(cardWith(), catalogue, accounts);
    // Stops the test before the dereference below if no face was joined.
    ASSERT_TRUE(info.cardFace);
    EXPECT_EQ(info.cardFace->cardBackgroundImage, "first");
    ASSERT_TRUE(info.associatedAccount);
    EXPECT_EQ(info.associatedAccount->accountNumber(), "first");

    // Product 999 and account A-9 match nothing. The card is still usable: the visual has a
    // fallback image, whereas the scheme logo has none and stays empty.
    CardInfo lonely(cardWith(R"("ACTIVE")", false, 999, R"("A-9")"), catalogue, accounts);
    EXPECT_FALSE(lonely.cardFace.has_value());
    EXPECT_EQ(lonely.associatedAccount, nullptr);
    EXPECT_EQ(lonely.cardVisualPath(), "PaymentCards/CardVisuals/fallback");
    EXPECT_EQ(lonely.schemeLogoPath(), std::nullopt);
}

TEST(CardInfoJoin, ChoosesTheVisualAndTheSchemeLogoByTheCardsState) {
    // One row of the logo rules: the card's state and blocked flag, the two logos its face offers,
    // and the path that must result.
    struct Case {
        const char* state;
        bool blocked;
        std::optional<std::string> logo, blockedLogo;
        std::optional<std::string> expected;
    };
    const std::string prefix = "PaymentCards/SchemeLogos/";
    // Blocked and inactive differ when the blocked logo is missing. A blocked card then shows no
    // logo, while an inactive one falls back to the normal logo. The unknown state counts as
    // neither, and an active card without a normal logo does not borrow the blocked one.
    for (const auto& c : std::vector<Case>{
             {R"("ACTIVE")", false, "mc", "mc_grey", prefix + "mc"},
             {R"("ACTIVE")", true, "mc", "mc_grey", prefix + "mc_grey"},
             {R"("ACTIVE")", true, "mc", std::nullopt, std::nullopt},
             {R"("INACTIVE")", false, "mc", "mc_grey", prefix + "mc_grey"},
             {R"("PROCESSING_INACTIVE")", false, "mc", "mc_grey", prefix + "mc_grey"},
             {R"("INACTIVE")", false, "mc", std::nullopt, prefix + "mc"},
             {R"("UNKNOWN")", false, "mc", "mc_grey", prefix + "mc"},
             {R"("ACTIVE")", false, std::nullopt, "mc_grey", std::nullopt},
         }) {
        // Passes the face directly instead of a catalogue, so no product lookup takes part in the
        // result.
        CardInfo info(cardWith(c.state, c.blocked), face(101, "debit_blue", c.logo, c.blockedLogo));
        EXPECT_EQ(info.schemeLogoPath(), c.expected) << c.state << " blocked " << c.blocked;
        // The name offered through the shared interface must agree with the path in each row,
        // including the rows without a logo.
        EXPECT_EQ(info.schemeLogoImageName(), c.expected);
        EXPECT_EQ(info.cardVisualPath(), "PaymentCards/CardVisuals/debit_blue");
    }
    // A face that was found but names no background gets the same fallback image as a card without
    // a face.
    EXPECT_EQ(CardInfo(cardWith(), face(101, std::nullopt, "mc", {})).cardVisualImageName(),
              "PaymentCards/CardVisuals/fallback");
}

TEST(CardInfoJoin, AnswersTheSharedCardInterface) {
    struct Case {
        std::string state;
        std::optional<CardsState> expected;
    };
    // The five card states shrink to two shared ones: the processing states count as the state
    // they are named after, and an unknown state gives no answer instead of a guess.
    for (const auto& c : std::vector<Case>{{R"("ACTIVE")", CardsState::active},
                                           {R"("PROCESSING_ACTIVE")", CardsState::active},
                                           {R"("INACTIVE")", CardsState::inactive},
                                           {R"("PROCESSING_INACTIVE")", CardsState::inactive},
                                           {R"("UNKNOWN")", std::nullopt}}) {
        CardInfo info(decodedCard({{"state", c.state}}));
        EXPECT_EQ(info.state(), c.expected) << c.state;
        // For the unknown state the expected value is empty, and an empty optional does not equal
        // active, so isActive must be false there.
        EXPECT_EQ(info.isActive(), c.expected == CardsState::active) << c.state;
    }
    // Uses the card JSON's default actions. Their values, noted at the line ends below, show that
    // only a CHANGEABLE action is offered to the user.
    CardInfo debit(decodedCard({{"blocked", "true"}}));
    EXPECT_EQ(debit.accountId(), "A-1");
    EXPECT_TRUE(debit.blocked());
    EXPECT_FALSE(debit.isCreditCard());
    EXPECT_TRUE(debit.canUnblock());   // CHANGEABLE
    EXPECT_FALSE(debit.canReplace());  // READ_ONLY
    EXPECT_FALSE(debit.canOrderPin()); // INVISIBLE
    EXPECT_TRUE(debit.hasCardServiceAction());
    // A READ_ONLY unblock is visible but can't be carried out, so it does not count as a service
    // action.
    EXPECT_FALSE(CardInfo(decodedCard({{"actions", actionsJSON({{"unblock", R"("READ_ONLY")"}})}}))
                     .hasCardServiceAction());
    // Of the four categories CREDIT alone makes a credit card; PREPAID and BANK answer false like
    // DEBIT.
    for (const char* category : {"CREDIT", "DEBIT", "PREPAID", "BANK"})
        EXPECT_EQ(CardInfo(decodedCard({{"product", productJSON("SIX", category)}})).isCreditCard(),
                  std::string(category) == "CREDIT")
            << category;
}

class CardInfoLoadersTest : public ::testing::Test {
protected:
    // Runs what is still waiting on the shared main queue, so that work left by one test does not
    // run inside the next.
    void TearDown() override { MainQueue::shared().runUntilIdle(); }

    // Built by a lambda that is called on the spot. GoogleTest creates a new fixture for each
    // test, so changes to the fake and its recorded calls do not carry over.
    FakeCardsApi api = [] {
        FakeCardsApi fake;
        fake.cards.cards = {cardWith(R"("ACTIVE")", false, 101, R"("A-1")"),
                            cardWith(R"("INACTIVE")", true, 205, R"("A-2")")};
        // Both cards are decoded with the id C-1; the second is renamed to tell them apart.
        fake.cards.cards[1].id = "C-2";
        // Only product 101 has a face, so the second card, product 205, exercises the join without
        // one.
        fake.faces = faces({face(101, "debit_blue", "mc", "mc_grey")});
        // Copied after the renaming, so the single-card answer carries C-2.
        fake.card = fake.cards.cards[1];
        return fake;
    }();
};

TEST_F(CardInfoLoadersTest, TheListJoinsEveryCardInTheBackEndsOrder) {
    // The accounts come in the opposite order to the cards: joining by position instead of by id
    // would swap them and fail below.
    ServedAccounts accounts(
        CardsAccountList{std::make_shared<FakeAccount>("A-2"), std::make_shared<FakeAccount>("A-1")});
    // The state and the reload flag are only handed on. The fake returns both of its cards
    // whatever state is asked for, so the loader must not filter by itself.
    auto outcome = resttest::await(cardInfos(api, "INACTIVE", true));
    ASSERT_EQ(outcome.values.size(), 1u);
    const auto& list = outcome.values[0];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].card.id, "C-1");
    EXPECT_TRUE(list[0].cardFace.has_value());
    EXPECT_EQ(list[0].associatedAccount->id(), "A-1");
    EXPECT_EQ(list[1].card.id, "C-2");
    EXPECT_FALSE(list[1].cardFace.has_value());
    EXPECT_EQ(list[1].associatedAccount->id(), "A-2");
    // The faces never reload: they may come from the cache.
    EXPECT_EQ(api.calls, (std::vector<FakeCardsApi::Call>{{"getCards", {"INACTIVE", "true"}},
                                                          {"getCardFaces", {"false"}}}));
    // One accounts request serves the whole list, not one per card.
    EXPECT_EQ(AccountsRoute::requests(), 1);
}

TEST_F(CardInfoLoadersTest, TheSingleCardJoinsTheSameWay) {
    ServedAccounts accounts(CardsAccountList{std::make_shared<FakeAccount>("A-2")});
    auto outcome = resttest::await(cardInfo(api, "C-2"));
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0].card.id, "C-2");
    EXPECT_EQ(outcome.values[0].associatedAccount->id(), "A-2");
    // The single card is asked for by id, and its faces are fetched with the same non-reloading
    // call as for the list.
    EXPECT_EQ(api.calls,
              (std::vector<FakeCardsApi::Call>{{"getCard", {"C-2"}}, {"getCardFaces", {"false"}}}));
}

TEST_F(CardInfoLoadersTest, AnEmptyListIsNoFailure) {
    // No accounts and no cards still count as successful answers, so one empty list must arrive
    // instead of an error or silence.
    ServedAccounts accounts(CardsAccountList{});
    api.cards.cards.clear();
    auto outcome = resttest::await(cardInfos(api, "ALL", false));
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_TRUE(outcome.values[0].empty());
}

TEST_F(CardInfoLoadersTest, WithoutTheAccountsRouteTheLoadFailsAtOnceAndAsksNothing) {
    // Three ways of having no usable accounts: no handler, an answer that is no publisher, and a
    // publisher of the wrong element type. The last shows that the exact type inside the any
    // matters.
    for (auto answer : {std::function<std::any()>(), std::function<std::any()>([] { return std::any(42); }),
                        std::function<std::any()>(
                            [] { return std::any(Just(std::vector<int>{}).setFailureType<Error>()); })}) {
        ServedAccounts accounts(answer);
        // Cleared in each turn, so the check at the end of the loop covers this answer alone.
        api.calls.clear();
        auto list = resttest::await(cardInfos(api, "ALL", false));
        ASSERT_TRUE(list.error.has_value());
        ASSERT_NE(list.error->as<APIError>(), nullptr);
        EXPECT_EQ(*list.error->as<APIError>(), APIError::general());
        EXPECT_TRUE(resttest::await(cardInfo(api, "C-1")).error.has_value());
        // Checked after both loaders have run, so it holds for the list and for the single card.
        EXPECT_TRUE(api.calls.empty()) << "no card request without the accounts";
    }
}

TEST_F(CardInfoLoadersTest, AnyFailingAnswerFailsTheWholeList) {
    {
        // The accounts fail after the cards and faces arrived.
        auto subject = std::make_shared<PassthroughSubject<CardsAccountList, Error>>();
        // The handler shares the subject with the test, which can therefore hold the accounts back
        // and fail them at a moment of its own choosing.
        ServedAccounts accounts(
            [subject] { return std::any(AnyPublisher<CardsAccountList, Error>(*subject)); });
        std::optional<Error> failure;
        std::vector<std::vector<CardInfo>> values;
        auto subscription = cardInfos(api, "ALL", false)
                                .sink(
                                    [&](const Completion<Error>& c) {
                                        // The completion also arrives for a normal end, which
                                        // carries no error to read.
                                        if (c.isFailure())
                                            failure = c.error();
                                    },
                                    [&](const std::vector<CardInfo>& v) { values.push_back(v); });
        // Both card requests have gone out although the accounts have not answered: the loader
        // does not wait for one before asking for the others.
        EXPECT_EQ(api.calls.size(), 2u);
        subject->send(Completion<Error>::failure(Error(APIError::notFound())));
        ASSERT_TRUE(failure.has_value());
        // The cards and faces that had already arrived must not come through as a partial list.
        EXPECT_TRUE(values.empty());
    }
    for (const char* failing : {"getCards", "getCardFaces"}) {
        ServedAccounts accounts(CardsAccountList{});
        // Removes the failure of the previous turn, so that just one of the two calls fails at a
        // time.
        api.failures.clear();
        api.failures.emplace(failing, Error(APIError::notFound()));
        auto outcome = resttest::await(cardInfos(api, "ALL", false));
        EXPECT_TRUE(outcome.values.empty()) << failing;
        EXPECT_TRUE(outcome.error.has_value()) << failing;
    }
}

class CardsRouteTest : public CardInfoLoadersTest {
protected:
    void SetUp() override {
        // The route finds its API through the shared container. The factory returns the fixture's
        // own fake, so the tests can read the calls that the route made.
        Container::shared().register_<VeslApiCardsProtocol>([this] { return shared; });
    }

    // Returns an empty optional in three cases: the module gives no answer, the answer holds
    // another type, or the publisher ends without a value. Otherwise it returns the first list.
    std::optional<CardList> load(const URL& url, const std::any& data) {
        auto answer = CardsModule::response(url, data);
        if (!answer)
            return std::nullopt;
        auto publisher = answer->dataAs<AnyPublisher<CardList, Error>>();
        if (!publisher)
            return std::nullopt;
        auto outcome = resttest::await(*publisher);
        return outcome.values.empty() ? std::nullopt : std::optional(outcome.values[0]);
    }

    // A copy of the base fixture's fake, which is already built because base members are
    // initialised first. Later changes to api do not reach it; the route tests must look at
    // shared.
    std::shared_ptr<FakeCardsApi> shared = std::make_shared<FakeCardsApi>(api);
    // A member, so that the accounts stay served for the whole test and not just during one load.
    ServedAccounts accounts{CardsAccountList{std::make_shared<FakeAccount>("A-1")}};
};

TEST_F(CardsRouteTest, TheDataRouteHandsOutTheJoinedCardsWithTheStateAndReloadFlagOfTheRoute) {
    // The data that comes with the route is the reload flag, and a true bool turns up as "true" in
    // the recorded call.
    auto list = load(DataURL::Cards::allCards(), std::any(true));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->id(), "C-1");
    EXPECT_EQ((*list)[0]->cardVisualImageName(), "PaymentCards/CardVisuals/debit_blue");
    EXPECT_EQ((*list)[1]->state(), CardsState::inactive);
    load(DataURL::Cards::inactiveCards(), std::any(false));
    // Without a query the state falls back to ALL, and without data the reload flag is false.
    load(*URL::parse("//cards/data"), std::any());
    // The flag must be a real bool: the text "true" is not converted and counts as false.
    load(*URL::parse("//cards/data?cardsState=ACTIVE"), std::any(std::string("true")));
    std::vector<FakeCardsApi::Call> lists;
    // Each load also asks for the faces, so the list calls are picked out before they are
    // compared.
    for (const auto& call : shared->calls)
        if (call.name == "getCards")
            lists.push_back(call);
    EXPECT_EQ(lists, (std::vector<FakeCardsApi::Call>{{"getCards", {"ALL", "true"}},
                                                      {"getCards", {"INACTIVE", "false"}},
                                                      {"getCards", {"ALL", "false"}},
                                                      {"getCards", {"ACTIVE", "false"}}}));
}

TEST_F(CardsRouteTest, TheListArrivesOnTheMainQueue) {
    auto answer = CardsModule::response(DataURL::Cards::allCards(), {});
    ASSERT_TRUE(answer);
    auto publisher = answer->dataAs<AnyPublisher<CardList, Error>>();
    ASSERT_TRUE(publisher);
    std::optional<CardList> received;
    auto subscription =
        publisher->sink([](const Completion<Error>&) {}, [&](const CardList& l) { received = l; });
    // The list must not arrive during sink itself. A subscriber may therefore finish its own setup
    // before the first value comes.
    EXPECT_FALSE(received.has_value()) << "delivered in the subscriber's stack, not by the main queue";
    // Runs the queue until the list is there; without this nothing would deliver it.
    ASSERT_TRUE(resttest::pumpUntil([&] { return received.has_value(); }));
}

TEST_F(CardsRouteTest, OnlyTheDataRouteAnswersTheCards) {
    EXPECT_TRUE(CardsModule::canHandle(DataURL::Cards::allCards(), {}));
    EXPECT_FALSE(CardsModule::canHandle(*URL::parse("//accounts/data"), {}));
    EXPECT_FALSE(CardsModule::response(*URL::parse("//accounts/data"), {}).has_value());
    // A route below or above the data route may be answered with something else, so an answer as
    // such is allowed. It just must not contain a publisher of cards.
    for (const char* other : {"//cards/detail?id=C-1", "//cards", "//cards/data/more"}) {
        auto answer = CardsModule::response(*URL::parse(other), {});
        const bool handsOutCards = answer && answer->dataAs<AnyPublisher<CardList, Error>>();
        EXPECT_FALSE(handsOutCards) << other;
    }
    // Neither asking whether a URL can be handled nor any of these other routes may trigger a card
    // request.
    EXPECT_TRUE(shared->calls.empty());
}

} // namespace
} // namespace hvk
