// The card action routes: which paths open which screen, data that is no card action pair, and
// the action each success reports to the opener together with the updated card.
#include "CardFeatures/CardActionScreens.h"
#include "CardFeatures/CardActions/CardActionPair.h"
#include "CardFeatures/CardActions/CardActionRoutes.h"
#include "VestrelCore/L10n/L10n.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk::cardstest {
namespace {

// Gives URLs and type-erased data to cardActionResponse, then runs the opened screens through to
// their success. pair() supplies the card together with a callback that files the answered card's
// id and the banner in `reported`, where the tests read the outcome. The routes make their own
// view models, so the work runs on the main queue instead of the fixture's `loads`, and settle()
// is no help here.
class CardActionRoutes : public CardActionTest {
protected:
    CardActionPair pair() {
        // A VISECA card needs no reasons, so the blocking screens can be sent at once. The
        // callback holds `this`, so a screen opened with the pair must not outlive the fixture.
        return CardActionPair{
            actionCard("VISECA", "CREDIT"),
            [this](const Card& card, CardActionBanner banner) { reported.emplace_back(card.id, banner); }};
    }
    std::vector<std::pair<std::string, CardActionBanner>> reported;
};

TEST_F(CardActionRoutes, OnlyTheFourPathsWithACardActionPairOpenAScreen) {
    const auto url = [](const char* text) { return *URL::parse(text); };
    // std::any matches by exact type: nothing, a bare card and a bare callback are all refused,
    // even on a valid path.
    EXPECT_FALSE(cardActionResponse(url("//cards/blocking"), std::any()));
    EXPECT_FALSE(cardActionResponse(url("//cards/blocking"), std::any(actionCard())));
    EXPECT_FALSE(cardActionResponse(url("//cards/blocking"),
                                    std::any(std::function<void(const Card&)>([](const Card&) {}))));
    // The data is right in these two, so the refusal comes from the path, which is matched with
    // its case.
    EXPECT_FALSE(cardActionResponse(url("//cards/Blocking"), std::any(pair())));
    EXPECT_FALSE(cardActionResponse(url("//cards/detail?id=C-1"), std::any(pair())));
    for (const char* route :
         {"//cards/blocking", "//cards/unblocking", "//cards/pinOrder", "//cards/replacement"}) {
        SCOPED_TRACE(route);
        auto answer = cardActionResponse(url(route), std::any(pair()));
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->is<ModularResponse::view>());
    }
}

TEST_F(CardActionRoutes, EverySuccessReportsItsActionWithTheUpdatedCard) {
    struct Case {
        const char* route;
        const char* button;
        CardActionBanner banner;
    };
    api->card = actionCard("VISECA", "CREDIT", true, "C-updated");
    // Gives the replacement screen an order option to work with.
    api->replacementInfo.orderOptions = {option(1, "CARD_DEFECT")};
    const std::vector<Case> cases{
        {"//cards/blocking", "card_blocking_action_button", CardActionBanner::blockCard},
        {"//cards/unblocking", "card_blocking_action_button", CardActionBanner::unblockCard},
        {"//cards/pinOrder", "card_pin_order_button", CardActionBanner::orderPin},
        {"//cards/replacement", "card_replace_button", CardActionBanner::replaceCard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // Makes the count of one below apply to this route alone.
        reported.clear();
        auto answer = cardActionResponse(*URL::parse(c.route), std::any(pair()));
        ASSERT_TRUE(answer);
        TestHost host(presented(answer->as<ModularResponse::view>()->content));
        // The screens send through the main queue; give it and the host their turns.
        for (int i = 0; i < 4; ++i) {
            // The queue goes first so that the host then draws its results; the rounds repeat
            // because drawing can queue new work.
            MainQueue::shared().runUntilIdle();
            host.runUntilIdle();
        }
        // Both blocking routes use the same button identifier, so the title shows that this one
        // opened for unblocking.
        if (std::string(c.route) == "//cards/unblocking")
            EXPECT_TRUE(host.exists(byText(L10n::cards_blocking_unblock_card_title())));
        host.find(byIdentifier(c.button)).tap();
        for (int i = 0; i < 4; ++i) {
            MainQueue::shared().runUntilIdle();
            // The core and navigation model in the screen's environment run on `ui`, so it needs
            // its turn after the tap too.
            ui->advance();
            host.runUntilIdle();
        }
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].first, "C-updated");
        EXPECT_EQ(reported[0].second, c.banner);
    }
}

} // namespace
} // namespace hvk::cardstest
