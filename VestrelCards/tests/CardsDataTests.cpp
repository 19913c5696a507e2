// The cards data of this build: the card model's strict decoding, the card as the shared card
// interface, the card-list call live and offline, and the cards data route.
#include "VestrelCards/Api/VeslApiCards.h"
#include "VestrelCards/CardsModule.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;

std::string cardJSON(std::map<std::string, std::string> replaced = {}) {
    std::map<std::string, std::string> fields{
        {"id", R"("C-1")"},
        {"accountId", R"("A-1")"},
        {"actions", R"({"block": "CHANGEABLE", "unblock": "CHANGEABLE", "replace": "READ_ONLY",
                       "orderPin": "INVISIBLE", "options": "READ_ONLY", "transactions": "CHANGEABLE",
                       "cardLimit": "TEMPORARY_CHANGEABLE", "contactless": "ACTIVATABLE",
                       "geoBlocking": "CHANGEABLE", "multiAccount": "INVISIBLE", "unmasking": "DISABLED"})"},
        {"blocked", "false"},
        {"expiryDate", R"("2028-09-30")"},
        {"number", R"("5413 **** **** 4021")"},
        {"ownerName", R"("Anna Muster")"},
        {"product", R"({"category": "DEBIT", "id": 101, "issuer": "SIX", "productName": "Debit Mastercard",
                       "scheme": "MASTERCARD", "specialisation": "STANDARD"})"},
        {"sanityValue", R"("DATA_COMPLETE")"},
        {"state", R"("ACTIVE")"},
    };
    for (auto& [key, value] : replaced)
        fields[key] = value;
    std::string text = "{";
    for (const auto& [key, value] : fields) {
        if (value.empty())
            continue;
        if (text.size() > 1)
            text += ",";
        text += "\"" + key + "\":" + value;
    }
    return text + "}";
}

Card decodedCard(std::map<std::string, std::string> replaced = {}) {
    return JSONDecoder::shared().decode<Card>(cardJSON(std::move(replaced)));
}

TEST(CardModel, DecodesEveryFieldAndAcceptsSnakeCaseAndMissingOptionals) {
    auto card = decodedCard({{"blockReason", R"("Lost")"}, {"processing", "true"}});
    EXPECT_EQ(card.id, "C-1");
    EXPECT_EQ(card.accountId, "A-1");
    EXPECT_EQ(card.actions.unblock, Card::Action::changeable);
    EXPECT_EQ(card.actions.cardLimit, Card::LimitOption::temporaryChangeable);
    EXPECT_EQ(card.actions.contactless, Card::ContactlessOption::activatable);
    EXPECT_EQ(card.actions.unmasking, Card::UnmaskingOption::disabled);
    EXPECT_EQ(card.blockReason, "Lost");
    EXPECT_EQ(card.processing, true);
    EXPECT_EQ(card.product.id, 101);
    EXPECT_EQ(card.product.scheme, Card::Schema::masterCard);
    EXPECT_EQ(card.state, Card::State::active);
    EXPECT_FALSE(card.limit.has_value());

    auto snake = JSONDecoder::shared().decode<Card>(cardJSON(
        {{"accountId", ""}, {"account_id", R"("A-9")"}, {"owner_name", R"("B")"}, {"ownerName", ""}}));
    EXPECT_EQ(snake.accountId, "A-9");
    EXPECT_EQ(snake.ownerName, "B");
}

TEST(CardModel, FailsOnAMissingRequiredFieldOrAnUnlistedEnumerationText) {
    const std::vector<std::map<std::string, std::string>> broken{
        {{"accountId", ""}},
        {{"accountId", "null"}},
        {{"state", R"("active")"}},
        {{"state", R"("BLOCKED")"}},
        {{"blocked", R"("false")"}},
        {{"expiryDate", R"("09/28")"}},
        {{"sanityValue", R"("TECHNICAL_ID_MISSING")"}},
        {{"product",
          R"({"category": "GOLD", "id": 1, "issuer": "SIX", "productName": "x", "specialisation": "y"})"}},
        {{"processing", R"("yes")"}},
    };
    for (const auto& fields : broken)
        EXPECT_THROW(decodedCard(fields), DecodingError) << cardJSON(fields);
}

TEST(CardInfo, AnswersTheSharedCardInterface) {
    struct Case {
        std::string state;
        std::optional<CardsState> expected;
    };
    for (const auto& c : std::vector<Case>{{R"("ACTIVE")", CardsState::active},
                                           {R"("PROCESSING_ACTIVE")", CardsState::active},
                                           {R"("INACTIVE")", CardsState::inactive},
                                           {R"("PROCESSING_INACTIVE")", CardsState::inactive},
                                           {R"("UNKNOWN")", std::nullopt}}) {
        CardInfo info(decodedCard({{"state", c.state}}));
        EXPECT_EQ(info.state(), c.expected) << c.state;
        EXPECT_EQ(info.isActive(), c.expected == CardsState::active) << c.state;
    }

    CardInfo debit(decodedCard());
    EXPECT_EQ(debit.accountId(), "A-1");
    EXPECT_FALSE(debit.isCreditCard());
    EXPECT_TRUE(debit.canUnblock());   // CHANGEABLE
    EXPECT_FALSE(debit.canReplace());  // READ_ONLY
    EXPECT_FALSE(debit.canOrderPin()); // INVISIBLE
    EXPECT_EQ(debit.cardVisualImageName(), "PaymentCards/CardVisuals/fallback");

    auto credit = decodedCard({{"product", R"({"category": "CREDIT", "id": 2, "issuer": "VISECA",
                                              "productName": "Visa Gold", "specialisation": "GOLD"})"}});
    EXPECT_TRUE(CardInfo(credit).isCreditCard());
    for (const char* category : {"PREPAID", "BANK"}) {
        auto other = decodedCard({{"product", std::string(R"({"category": ")") + category +
                                                  R"(", "id": 3, "issuer": "SIX", "productName": "p",
                                                   "specialisation": "s"})"}});
        EXPECT_FALSE(CardInfo(other).isCreditCard()) << category;
    }
}

TEST(CardsCalls, TheLiveCardListAsksTheVersionTwoBaseWithTheCardState) {
    resttest::Backend backend;
    backend.server.route(
        "GET", "/api/v2/cards",
        TestResponse{200, {{"Content-Type", "application/json"}}, "{\"cards\": [" + cardJSON() + "]}"});
    VeslApiCards api(backend.api());
    for (const char* state : {"INACTIVE", "ALL"}) {
        backend.server.clearRequests();
        auto outcome = resttest::await(cardInfos(api, state, true));
        ASSERT_EQ(outcome.values.size(), 1u) << state;
        ASSERT_EQ(outcome.values[0].size(), 1u);
        EXPECT_EQ(outcome.values[0][0]->accountId(), "A-1");
        auto requests = backend.server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].target, std::string("/api/v2/cards?cardState=") + state);
    }
}

TEST(CardsCalls, ABrokenCardFailsTheWholeList) {
    resttest::Backend backend;
    backend.server.route(
        "GET", "/api/v2/cards",
        TestResponse{200,
                     {{"Content-Type", "application/json"}},
                     "{\"cards\": [" + cardJSON() + "," + cardJSON({{"state", "1"}}) + "]}"});
    VeslApiCards api(backend.api());
    auto outcome = resttest::await(cardInfos(api, "ALL", false));
    EXPECT_TRUE(outcome.values.empty());
    EXPECT_TRUE(outcome.error.has_value());
}

TEST(CardsCalls, TheOfflineListIsTheShippedFileOneSecondLater) {
    auto scheduler = std::make_shared<TestScheduler>();
    VeslOfflineMocksCards offline(std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"),
                                  VeslOfflineMocksCards::cardsBundle(), scheduler);
    std::vector<CardList> lists;
    std::optional<Error> failure;
    auto subscription = cardInfos(offline, "INACTIVE", true)
                            .sink(
                                [&](const Completion<Error>& completion) {
                                    if (completion.isFailure())
                                        failure = completion.error();
                                },
                                [&](const CardList& cards) { lists.push_back(cards); });
    ASSERT_TRUE(resttest::pumpUntil([&] { return scheduler->pendingCount() > 0 || failure; }));
    scheduler->advance(999ms);
    EXPECT_TRUE(lists.empty());
    scheduler->advance(1ms);
    ASSERT_FALSE(failure.has_value()) << failure->description();
    ASSERT_EQ(lists.size(), 1u);
    const auto& cards = lists[0];
    ASSERT_FALSE(cards.empty());
    // The demo cards cover what the account details tell apart.
    auto has = [&](auto predicate) { return std::any_of(cards.begin(), cards.end(), predicate); };
    EXPECT_TRUE(has([](const auto& c) { return !c->isCreditCard() && c->state() == CardsState::active; }));
    EXPECT_TRUE(has([](const auto& c) {
        return !c->isCreditCard() && c->state() == CardsState::inactive && c->canUnblock();
    }));
    EXPECT_TRUE(has([](const auto& c) { return c->isCreditCard(); }));
}

/// Records what the route asked of the cards client.
struct RecordingCards final : VeslApiCardsProtocol {
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<CardsResponse, Error> getCards(std::string cardState, bool reload) const override {
        calls.push_back({std::move(cardState), reload});
        CardsResponse response;
        response.cards.push_back(decodedCard());
        return Just(response).setFailureType<Error>();
    }
    mutable std::vector<std::pair<std::string, bool>> calls;
};

class CardsRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        Container::shared().register_<VeslApiCardsProtocol>([this] { return cards; });
    }
    void TearDown() override { MainQueue::shared().runUntilIdle(); }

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

    std::shared_ptr<RecordingCards> cards = std::make_shared<RecordingCards>();
};

TEST_F(CardsRouteTest, TheDataRouteAnswersAPublisherOfCardsWithTheReloadFlagOfItsData) {
    auto list = load(DataURL::Cards::allCards(), std::any(true));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0]->id(), "C-1");
    load(DataURL::Cards::inactiveCards(), std::any(false));
    load(*URL::parse("//cards/data"), std::any());
    load(*URL::parse("//cards/data?cardsState=ACTIVE"), std::any(std::string("true")));
    EXPECT_EQ(cards->calls, (std::vector<std::pair<std::string, bool>>{
                                {"ALL", true}, {"INACTIVE", false}, {"ALL", false}, {"ACTIVE", false}}));
}

TEST_F(CardsRouteTest, AnswersOnlyTheDataRoute) {
    EXPECT_TRUE(CardsModule::canHandle(DataURL::Cards::allCards(), {}));
    for (const char* other : {"//cards/detail?id=C-1", "//accounts/data", "//cards", "//cards/data/more"}) {
        EXPECT_FALSE(CardsModule::canHandle(*URL::parse(other), {})) << other;
        EXPECT_FALSE(CardsModule::response(*URL::parse(other), {}).has_value()) << other;
    }
    EXPECT_TRUE(cards->calls.empty());
}

} // namespace
} // namespace hvk
