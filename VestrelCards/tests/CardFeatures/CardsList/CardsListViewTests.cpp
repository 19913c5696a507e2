// The cards list on screen: the usable and the blocked active cards in two sections with the
// link to the deactivated cards, the empty state, and the cards error with its retry when the
// list does not decode (a card state the app does not know fails the whole answer).
#include "Api/FakeCardsApi.h"
#include "CardFeatures/CardsList/CardsListView.h"
#include "CardFeatures/CardsList/CardsListViewModel.h"
#include "Support/CardJSON.h"
#include "Support/CardsRoutes.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/UI/CardItems.h"
#include "VestrelCore/UI/tests/FinanceAppCore.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hvk {
namespace {

using namespace cardstest;

// The values are JSON fragments, so the strings carry their own quotes. The numbers in the tests
// differ in their last four digits, which is how a test finds one card's row on the screen.
Card card(std::string id, std::string number, std::string state, bool blocked) {
    return decodedCard({{"id", "\"" + id + "\""},
                        {"number", "\"" + number + "\""},
                        {"state", "\"" + state + "\""},
                        {"blocked", blocked ? "true" : "false"}});
}

class CardsListViewTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::useDesignFonts(); }

    // Makes the model of the main list, not of the deactivated one. The API has to be registered
    // before the loads run, so the tests call registerApi() first.
    std::shared_ptr<CardsListViewModel> make() {
        auto model = std::make_shared<CardsListViewModel>(false, clock);
        clock->advance(); // the providers take in the session state (no login here) first
        return model;
    }
    // The view takes a factory for its model. This one returns the model it was given, so a test
    // can hold on to it and read its state next to what the screen shows. The explicit AppCore
    // hands the recording core in under its base type.
    AnyView screen(std::shared_ptr<CardsListViewModel> model) {
        return NavigationStack(AnyView(CardsListView{[model] { return model; }}))
            .environmentObject<AppCore>(core)
            .environmentObject(navigation);
    }
    void registerApi(std::shared_ptr<VeslApiCardsProtocol> client) {
        Container::shared().register_<VeslApiCardsProtocol>([client] { return client; });
    }

    // Model, core and navigation share this one clock, so a single advance moves all three.
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<fixtures::RouteRecordingAppCore> core =
        std::make_shared<fixtures::RouteRecordingAppCore>(clock);
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(clock);
    ServedAccounts accounts{CardsAccountList{std::make_shared<FakeAccount>("A-1")}};
};

// The answer puts the blocked card first and the usable one second, so the sections cannot come
// from the order of the answer. PROCESSING_ACTIVE counts as active here just like ACTIVE.
TEST_F(CardsListViewTest, UsableCardsComeFirstThenTheBlockedOnesAndTheLinkToTheDeactivatedCards) {
    auto api = std::make_shared<FakeCardsApi>();
    api->cards.cards = {card("C-1", "5413 **** **** 0001", "ACTIVE", true),
                        card("C-2", "5413 **** **** 0002", "PROCESSING_ACTIVE", false),
                        card("C-3", "5413 **** **** 0003", "INACTIVE", false)};
    registerApi(api);
    TestHost host(screen(make()));
    // Three steps bring the list up: the first run shows the screen and lets its appearance start
    // the loads, the advance delivers the answers, and the second run draws them. Looking any
    // earlier would find no cards.
    host.runUntilIdle();
    clock->advance();
    host.runUntilIdle();
    const auto usable = host.find(byIdentifier("cards_list_active"));
    const auto blocked = host.find(byIdentifier("cards_list_blocked"));
    EXPECT_TRUE(host.exists(byText(L10n::cards_overview_active_label())));
    EXPECT_TRUE(host.exists(byText(L10n::cards_overview_blocked_label())));
    EXPECT_TRUE(host.find(byText(L10n::cards_overview_active_label())).isShownInCapitals());
    // The search is within one section's text, not the whole screen, so a card drawn in the wrong
    // section fails the test.
    EXPECT_NE(usable.text().find("0002"), std::string::npos) << usable.text();
    EXPECT_NE(blocked.text().find("0001"), std::string::npos) << blocked.text();
    EXPECT_EQ(usable.text().find("0001"), std::string::npos) << "a blocked card is not among the usable ones";
    EXPECT_FALSE(host.exists(byTextContaining("0003"))) << "an inactive card is not in the main list";
    EXPECT_TRUE(host.exists(byText(L10n::cards_overview_deactivated_cards_label())));
    EXPECT_FALSE(host.exists(byIdentifier("cards_list_empty")));
}

TEST_F(CardsListViewTest, WithoutCardsTheEmptyStateAndNoLink) {
    // The fake is used as it is made, with no cards set, so the load succeeds with an empty list
    // and no error is involved.
    registerApi(std::make_shared<FakeCardsApi>());
    TestHost host(screen(make()));
    host.runUntilIdle();
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::cards_overview_no_cards_label())));
    EXPECT_FALSE(host.find(byText(L10n::cards_overview_no_cards_label())).isShownInCapitals())
        << "the empty state heads its section as written";
    EXPECT_FALSE(host.exists(byIdentifier("cards_list_deactivated_link")));
}

TEST_F(CardsListViewTest, BackFromACardThatChangedTheListLoadsAgainPastTheCache) {
    auto api = std::make_shared<FakeCardsApi>();
    api->cards.cards = {card("C-1", "5413 **** **** 0001", "ACTIVE", false),
                        card("C-2", "5413 **** **** 0002", "ACTIVE", false)};
    registerApi(api);
    // The details screen of the row reports a changed card when "changed" is set.
    struct Details {
        // Shared with the test, so setting it to true later changes what the next details screen
        // reports without building a new decoration.
        std::shared_ptr<bool> changed;
        AnyView screen;
        AnyView body(ViewContext&) const {
            // The preference carries the report upwards from the details screen to the list below
            // it, the way this test makes a row report a change.
            return VStack({screen}).preference<CardUpdatePreferenceKey>(*changed);
        }
    };
    auto changed = std::make_shared<bool>(false);
    // Wraps the screens that the core builds for a route, so the details opened by a tap come with
    // the preference.
    core->decorate = [changed](AnyView screen) { return AnyView(Details{changed, std::move(screen)}); };
    auto model = make();
    TestHost host(screen(model));
    host.runUntilIdle();
    clock->advance();
    host.runUntilIdle();
    // Opens one card's details and returns to the list. The calls are cleared just before going
    // back, so what is left afterwards was started by the return alone.
    const auto openAndComeBack = [&](const std::string& number, const std::string& id) {
        // The number is only a text inside the row, so the tap goes to the control around it.
        host.find(byText(number)).interactiveAncestor().tap();
        host.runUntilIdle();
        ASSERT_TRUE(host.exists(byText("screen //cards/detail?id=" + id)));
        api->calls.clear();
        host.goBack();
        host.runUntilIdle();
        clock->advance();
        host.runUntilIdle();
    };
    openAndComeBack("5413 **** **** 0001", "C-1");
    EXPECT_TRUE(api->calls.empty()) << "back from a card that did not change: nothing loads";
    // The flag is checked as well as the calls: an unchanged card must leave no mark that would
    // make a later appearance load.
    EXPECT_FALSE(model->cardActionPerformed);

    *changed = true;
    openAndComeBack("5413 **** **** 0002", "C-2");
    EXPECT_TRUE(model->cardActionPerformed);
    ASSERT_EQ(api->callNames(), (std::vector<std::string>{"getCardFaces", "getCards"}));
    // getCards is the second of the two calls, so back() is that one, and its last argument says
    // that the cache is passed over.
    EXPECT_EQ(api->calls.back().arguments, (std::vector<std::string>{"ALL", "true"})) << "past the cache";
}

/// What the live decoder fails a card list with whose card has `state`.
Error decodingFailure(const std::string& state) {
    // The state is put into the JSON as it stands, so a caller passes it with its quotes, as in
    // "FROZEN" below. Using the real decoder gives the test the error a real answer would cause,
    // not one made up here.
    try {
        (void)JSONDecoder::shared().decode<CardsResponse>(R"({"cards": [)" + cardJSON({{"state", state}}) +
                                                          "]}");
    } catch (...) {
        // rethrowAsError throws what it was given again as an Error, so a second try is needed to
        // catch it and return it as a value.
        try {
            detail::rethrowAsError(std::current_exception());
        } catch (const Error& error) {
            return error;
        }
    }
    // Reached when the decoder accepted the state. The test is then marked as failed, and the
    // error returned only gives the caller something to go on with.
    ADD_FAILURE() << state << " decoded";
    return Error(APIError::general());
}

TEST_F(CardsListViewTest, AListWithAnUnknownCardStateShowsTheCardsErrorWhoseRetryLoadsAgain) {
    auto api = std::make_shared<FakeCardsApi>();
    api->failures.emplace("getCards", decodingFailure(R"("FROZEN")"));
    // A good card is ready from the start but must stay hidden while getCards fails; it shows up
    // only after the retry, which proves that the list was really loaded again.
    api->cards.cards = {card("C-1", "5413 **** **** 4021", "ACTIVE", false)};
    registerApi(api);
    auto model = make();
    TestHost host(screen(model));
    host.runUntilIdle();
    clock->advance();
    host.runUntilIdle();
    ASSERT_TRUE(model->error.value()) << "the whole list fails";
    ASSERT_TRUE(host.exists(byIdentifier("cards_list_error")));
    EXPECT_FALSE(host.exists(byIdentifier("cards_list"))) << "the error stands in place of the list";
    EXPECT_TRUE(host.exists(byText(L10n::general_cards_cant_be_loaded_title())));
    EXPECT_TRUE(host.exists(byText(L10n::general_cards_cant_be_loaded_description())));
    EXPECT_FALSE(host.exists(byTextContaining("4021")));

    // The failure has to go before the tap, or the retry would end in the same error. Clearing the
    // calls leaves only those of the retry to count.
    api->failures.clear();
    api->calls.clear();
    host.find(byText(L10n::offline_error_retry_button_text())).interactiveAncestor().tap();
    clock->advance();
    host.runUntilIdle();
    // The retry asks for the faces again too, although only the cards had failed.
    EXPECT_EQ(api->callNames(), (std::vector<std::string>{"getCardFaces", "getCards"}));
    // Guards back(), which must not be called on an empty list.
    ASSERT_FALSE(api->calls.empty());
    EXPECT_EQ(api->calls.back().arguments, (std::vector<std::string>{"ALL", "true"})) << "past the cache";
    EXPECT_FALSE(model->error.value());
    EXPECT_FALSE(host.exists(byIdentifier("cards_list_error")));
    EXPECT_TRUE(host.exists(byIdentifier("cards_list")));
    EXPECT_TRUE(host.exists(byTextContaining("4021")));
}

} // namespace
} // namespace hvk
