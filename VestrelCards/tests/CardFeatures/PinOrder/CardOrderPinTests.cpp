// The PIN letter order: nothing is sent on opening, one order per press while one is on its way,
// the banner or the full-screen failure, and the updated card handed on before the screen closes.
#include "CardFeatures/CardActionScreens.h"
#include "CardFeatures/PinOrder/CardOrderPinView.h"
#include "VestrelCore/L10n/L10n.h"

#include <string>
#include <vector>

namespace hvk::cardstest {
namespace {

// Makes PIN order models whose success callback and dismissal write into one list, so the tests
// can check their order as well as their number.
class CardPinOrder : public CardActionTest {
protected:
    std::shared_ptr<CardOrderPinViewModel> model(std::function<void(const Card&)> onSuccess = nullptr) {
        // A null closure is replaced by the recording one. A test that needs a model without any
        // closure must therefore build it itself.
        if (!onSuccess)
            onSuccess = [this](const Card& card) { events.push_back("success " + card.id); };
        auto made = std::make_shared<CardOrderPinViewModel>(actionCard("SWISSBANKERS"), onSuccess, loads);
        made->dismissView.sink([this](const Void&) { events.push_back("dismiss"); }).store(subscriptions);
        return made;
    }
    // Stands before subscriptions, so it outlives them when the fixture is destroyed.
    std::vector<std::string> events;
    CancellableSet subscriptions;
};

TEST_F(CardPinOrder, OnlyThePressSendsTheOrderAndTheAnsweredCardGoesOnBeforeClosing) {
    // The answer has its own id: the order must name C-1, the card opened, while the callback must
    // receive C-after.
    api->card = actionCard("SWISSBANKERS", "DEBIT", false, "C-after");
    auto made = model();
    TestHost host(presented(AnyView(CardOrderPinView{made})));
    settle(host);
    EXPECT_TRUE(api->calls.empty()) << "opening sends nothing";
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), L10n::cards_pin_order_title());
    EXPECT_TRUE(host.exists(byText(L10n::cards_pin_order_fee_description())));
    EXPECT_GT(accentTintedElements(host), 0u) << "the screen's texts and controls in its accent colour";

    host.find(byText(L10n::cards_pin_order_button_title())).tap();
    settle(host);
    EXPECT_EQ(api->calls, (std::vector<FakeCardsApi::Call>{{"orderPinLetter", {"C-1", "SWISSBANKERS"}}}));
    EXPECT_EQ(events, (std::vector<std::string>{"success C-after", "dismiss"}));
}

TEST_F(CardPinOrder, ASuccessClosesAlsoWithoutASuccessClosure) {
    auto made = std::make_shared<CardOrderPinViewModel>(actionCard(), nullptr, loads);
    bool dismissed = false;
    made->dismissView.sink([&](const Void&) { dismissed = true; }).store(subscriptions);
    made->orderPinLetter();
    settle();
    EXPECT_TRUE(dismissed);
}

TEST_F(CardPinOrder, FailuresShowTheBannerOrOnlyTheFullScreenErrorAndThePressSendsAgain) {
    struct Case {
        Error failure;
        bool banner;
    };
    // Only the 400 gets a banner. The 500 and the offline error set error and leave the banner
    // empty, which means the full-screen failure.
    for (const auto& c :
         {Case{statusError(400), true}, Case{statusError(500), false}, Case{offlineError(), false}}) {
        SCOPED_TRACE(c.failure.description());
        // Cleared for each case, so the count of 2 is the first order and its repeat.
        api->calls.clear();
        api->failures = {{"orderPinLetter", c.failure}};
        events.clear();
        auto made = model();
        made->orderPinLetter();
        settle();
        EXPECT_TRUE(made->error.peek());
        EXPECT_EQ(made->errorBanner.peek().has_value(), c.banner);
        if (c.banner)
            EXPECT_EQ(*made->errorBanner.peek(),
                      (CardActionErrorBanner{L10n::cards_details_pin_not_requested_title(),
                                             L10n::cards_details_pin_not_requested_message()}));
        EXPECT_TRUE(events.empty());
        // The failure has ended the first order, so the guard against double orders must let this
        // one through.
        made->orderPinLetter();
        settle();
        EXPECT_EQ(api->calls.size(), 2u) << "a failed order can be sent again";
    }
}

TEST_F(CardPinOrder, ADoubleTapOrdersOneLetter) {
    // Holds the answer back until release(), so the first order is still on its way when the
    // second one is asked for.
    api->held = {"orderPinLetter"};
    api->card = actionCard("SWISSBANKERS", "DEBIT", false, "C-new");
    auto made = model();
    TestHost host(presented(AnyView(CardOrderPinView{made})));
    settle(host);
    // Both orders go directly to the model, so it is the model's own guard that is tested and not
    // the button's behaviour.
    made->orderPinLetter();
    made->orderPinLetter();
    settle(host);
    EXPECT_TRUE(made->isLoading.peek());
    EXPECT_EQ(api->calls.size(), 1u);
    api->release("orderPinLetter");
    settle(host);
    EXPECT_EQ(events, (std::vector<std::string>{"success C-new", "dismiss"}));
}

} // namespace
} // namespace hvk::cardstest
