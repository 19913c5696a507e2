// The replacement order: the conditions loaded once, one picker row per reason in order (so the
// reason sent is the one chosen, also in a mixed list), the fee from the exact amount, the PIN
// choice and the addresses in the body, the button that cannot send without reasons, the banners
// and full-screen failures, and one order per press while one is on its way.
#include "CardFeatures/CardActionScreens.h"
#include "CardFeatures/Replacement/ReplaceCardView.h"
#include "VestrelCore/L10n/L10n.h"

#include <string>
#include <vector>

namespace hvk::cardstest {
namespace {

// Serves replacement conditions from the fake API and records success and dismissal in one list.
// Conditions are read when the model loads them, so a test changes api->replacementInfo before
// calling loaded() or settling a screen.
class CardReplacement : public CardActionTest {
protected:
    // Default conditions for the tests: row 0 costs CHF 20, row 1 is free. The card owner's
    // address is empty, so the screen has to show the account owner's.
    CardReplacement() {
        api->replacementInfo.addressAccountOwner = {"Anna Muster", "Bahnhofstrasse 1", "8001 Zürich"};
        api->replacementInfo.addressCardOwner = {};
        api->replacementInfo.orderNewPin = true;
        api->replacementInfo.orderOptions = {option(1, "CARD_LOST_OR_STOLEN", Amount(Decimal(20), "CHF")),
                                             option(2, "CARD_DEFECT")};
        api->card = actionCard("SIX", "DEBIT", true, "C-new");
    }
    // Returns a model that has not loaded anything, for tests in which the screen itself starts
    // the load.
    std::shared_ptr<ReplaceCardViewModel> model(bool blocked = false) {
        auto made = std::make_shared<ReplaceCardViewModel>(
            actionCard("SIX", "DEBIT", blocked),
            [this](const Card& card) { events.push_back("success " + card.id); }, loads);
        made->dismissView.sink([this](const Void&) { events.push_back("dismiss"); }).store(subscriptions);
        return made;
    }
    // Loads the conditions without a screen. When the load is set to fail, the model comes back
    // without reasons.
    std::shared_ptr<ReplaceCardViewModel> loaded(bool blocked = false) {
        auto made = model(blocked);
        made->loadReplacementInfo();
        settle();
        return made;
    }
    std::vector<std::string> events;
    CancellableSet subscriptions;
};

TEST_F(CardReplacement, EveryReasonHasItsOwnRowSoTheChosenOneIsSent) {
    // The first reason is not a known key and is shown as received. Codes 7, 1 and 2 stand in rows
    // 0, 1 and 2, so a mix-up of code and row would be noticed.
    api->replacementInfo.orderOptions = {option(7, "Card expired soon"), option(1, "CARD_LOST_OR_STOLEN"),
                                         option(2, "CARD_DEFECT", Amount(Decimal(15), "CHF"))};
    auto made = loaded();
    EXPECT_EQ(made->reasonTitles(),
              (std::vector<std::string>{"Card expired soon", L10n::cards_replace_lost_or_stolen(),
                                        L10n::cards_replace_defect()}));
    // The selection is a row index, not a reason code. Row 2 sends code 2 and has the fee; row 0
    // sends code 7 and has none.
    made->reasonSelection = 2;
    ASSERT_TRUE(made->selectedCharge());
    EXPECT_EQ(made->replaceRequestBody()->replaceReasonCode, 2);
    made->reasonSelection = 0;
    EXPECT_EQ(made->replaceRequestBody()->replaceReasonCode, 7);
    EXPECT_FALSE(made->selectedCharge());
}

TEST_F(CardReplacement, TheButtonAndFeeRowFollowTheBlockedStateAndTheChosenReason) {
    struct Case {
        bool blocked;
        // Row index into the default reasons: 0 has the fee, 1 has none.
        int reason;
        std::string title;
        // Three rows with the fee, two without it, as the fee row is dropped and not left blank.
        std::size_t rows;
    };
    for (const auto& c :
         {Case{false, 0, "Block and replace for CHF 20.00", 3},
          Case{false, 1, L10n::cards_block_and_replace_button_text(), 2},
          Case{true, 0, "Replace for CHF 20.00", 3}, Case{true, 1, L10n::cards_replace_button_text(), 2}}) {
        SCOPED_TRACE(c.title);
        auto made = loaded(c.blocked);
        made->reasonSelection = c.reason;
        EXPECT_EQ(made->actionButtonTitle(), c.title);
        const auto rows = made->contentItems();
        ASSERT_EQ(rows.size(), c.rows);
        // The duration stays last in both forms; the fee, when there is one, sits at index 1
        // before it.
        EXPECT_EQ(rows.back().title, L10n::cards_module_duration());
        if (c.rows == 3)
            EXPECT_EQ(rows[1].text,
                      L10n::cards_blocking_charged_directly(Amount(Decimal(20), "CHF").description()));
    }
}

TEST_F(CardReplacement, TheOrderCarriesTheChoicesAndBothAddressListsAsReceived) {
    auto made = model();
    TestHost host(presented(AnyView(ReplaceCardView([made] { return made; }))));
    settle(host);
    // A second settle after the load is done, so a screen that loaded again would show up as
    // another call.
    settle(host);
    EXPECT_EQ(api->callNames(), std::vector<std::string>{"getReplacementInfo"})
        << "appearing again loads nothing";
    EXPECT_TRUE(host.exists(byText("8001 Zürich"))) << "the account owner's address without a card owner's";
    host.find(byText(L10n::cards_replace_defect())).tap();
    // The conditions only offer a new PIN; ordering it takes this tap.
    host.find(byText(L10n::cards_replace_get_new_pin())).tap();
    settle(host);
    host.find(byIdentifier("card_replace_button")).tap();
    settle(host);

    ASSERT_EQ(api->replaceBodies.size(), 1u);
    const auto& body = api->replaceBodies[0];
    EXPECT_EQ(body.replaceReasonCode, 2);
    EXPECT_TRUE(body.orderNewPin);
    EXPECT_EQ(body.addressAccountOwner, api->replacementInfo.addressAccountOwner);
    // The empty list is sent as it came, even though the screen shows the account owner's address
    // in its place.
    EXPECT_EQ(body.addressCardOwner, std::vector<std::string>{});
    EXPECT_EQ(events, (std::vector<std::string>{"success C-new", "dismiss"}));
}

TEST_F(CardReplacement, WithoutReasonsTheButtonIsDisabledAndABannerSaysWhy) {
    api->replacementInfo.orderOptions = {};
    api->replacementInfo.orderNewPin = false;
    auto made = model();
    TestHost host(presented(AnyView(ReplaceCardView([made] { return made; }))));
    // Checked before settle(), while the conditions are still outstanding and there is no reason
    // to send.
    EXPECT_FALSE(host.find(byIdentifier("card_replace_button")).isEnabled())
        << "before the conditions arrive";
    settle(host);
    EXPECT_FALSE(host.find(byIdentifier("card_replace_button")).isEnabled());
    EXPECT_TRUE(host.exists(byTextContaining(L10n::cards_replace_no_options_message())));
    EXPECT_FALSE(host.find(byTextContaining(L10n::cards_replace_no_options_message())).isShownInCapitals())
        << "the banner heading the screen keeps its case";
    EXPECT_FALSE(host.exists(byText(L10n::cards_replace_get_new_pin())));
    // Goes past the disabled button, so the model itself must refuse to send an order without a
    // reason.
    made->orderReplacement();
    settle(host);
    EXPECT_TRUE(api->replaceBodies.empty());
}

TEST_F(CardReplacement, FailuresShowTheirBannerOrOnlyTheFullScreenError) {
    struct Case {
        const char* call;
        Error failure;
        std::optional<CardActionErrorBanner> banner;
    };
    const std::vector<Case> cases{
        {"getReplacementInfo", statusError(404),
         CardActionErrorBanner{L10n::general_data_cant_be_loaded_screen_title(),
                               L10n::cards_replace_reasons_error()}},
        {"getReplacementInfo", offlineError(), std::nullopt},
        {"submitReplacement", statusError(400),
         CardActionErrorBanner{L10n::general_error_title(), L10n::cards_replace_card_error()}},
        {"submitReplacement", statusError(500), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + c.failure.description());
        // Assigning the whole map also drops the failure of the previous case.
        api->failures = {{c.call, c.failure}};
        events.clear();
        auto made = loaded();
        // After a failed load there are no reasons, so this sends nothing and the load's error and
        // banner must still stand. In the submitReplacement cases the load succeeds and this call
        // is the one that fails.
        made->orderReplacement();
        settle();
        EXPECT_TRUE(made->error.peek());
        // Compares the optionals, so nullopt requires that no banner is set beside the full-screen
        // error.
        EXPECT_EQ(made->errorBanner.peek(), c.banner);
        EXPECT_TRUE(events.empty());
        if (std::string(c.call) == "getReplacementInfo")
            EXPECT_TRUE(made->isOrderButtonDisabled());
    }
}

TEST_F(CardReplacement, ADoubleTapOrdersOneCardAndTheOverlayNamesTheOrder) {
    // Only the order is held; the conditions still load normally in loaded().
    api->held = {"submitReplacement"};
    auto made = loaded();
    EXPECT_EQ(made->loadingText(), "");
    // The second call comes while the first is unanswered and must be dropped, which leaves one
    // body and one success.
    made->orderReplacement();
    made->orderReplacement();
    settle();
    EXPECT_EQ(made->loadingText(), L10n::generic_processing());
    EXPECT_EQ(api->replaceBodies.size(), 1u);
    api->release("submitReplacement");
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"success C-new", "dismiss"}));
}

TEST_F(CardReplacement, TheScreenKeepsTheAppsAccentColour) {
    auto made = model();
    TestHost host(presented(AnyView(ReplaceCardView([made] { return made; }))));
    settle(host);
    // Makes sure the content is on screen, as a count of zero tinted elements would also hold for
    // an empty one.
    ASSERT_TRUE(host.exists(byText(L10n::cards_replace_reasons_label())));
    EXPECT_EQ(accentTintedElements(host), 0u) << "unlike the other card actions, no accent of its own";
}

} // namespace
} // namespace hvk::cardstest
