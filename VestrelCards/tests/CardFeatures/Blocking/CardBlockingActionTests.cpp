// Blocking and unblocking a card: which cards go without reasons, the reason that is sent, the fee
// written from the exact amount, the banners and full-screen failures, one request per press
// while one is on its way, and the screen that closes after handing on the updated card.
#include "CardFeatures/Blocking/CardBlockingActionView.h"
#include "CardFeatures/CardActionScreens.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"

#include <string>
#include <vector>

namespace hvk::cardstest {
namespace {

using Action = CardBlockingActionViewModel::CardBlockingAction;

// Drives the blocking view model, and in the later tests the view on top of it, against a fake
// cards service. Answers, failures and held calls are set on `api` before the load or press that
// meets them. The model's work waits on the virtual-time scheduler `loads`, so a test acts, calls
// settle(), and then reads the model's state or the calls the fake recorded. Success and dismissal
// both write to `events`, which is how their order can be compared.
class CardBlocking : public CardActionTest {
protected:
    std::shared_ptr<CardBlockingActionViewModel> model(Card card, Action action = Action::blocking) {
        return std::make_shared<CardBlockingActionViewModel>(
            std::move(card), action,
            [this](const Card& updated) {
                // Only the id is kept, so a test that asks which card was handed on must give the
                // answered card an id other than the default "C-1".
                succeeded.push_back(updated.id);
                events.push_back("success");
            },
            loads);
    }
    // Call this before the action is performed. The subscription is kept in the fixture's set, so
    // it outlives this call.
    void watchDismissal(CardBlockingActionViewModel& made) {
        made.dismissView.sink([this](const Void&) { events.push_back("dismiss"); }).store(subscriptions);
    }

    std::vector<std::string> succeeded;
    std::vector<std::string> events;
    // Declared after the lists, so it is destroyed before them and the sink cannot write to an
    // `events` that is already gone.
    CancellableSet subscriptions;
};

TEST_F(CardBlocking, CreditAndVisecaCardsGoWithoutReasonsAndSendNoCode) {
    struct Case {
        const char* issuer;
        const char* category;
        Action action;
        const char* call;
    };
    // The cases separate two causes: SIX with CREDIT is exempt by its category, VISECA with DEBIT
    // or PREPAID by its issuer. SIX with DEBIT, the default of actionCard(), does need a reason.
    for (const auto& c : {Case{"SIX", "CREDIT", Action::blocking, "submitBlock"},
                          Case{"VISECA", "DEBIT", Action::blocking, "submitBlock"},
                          Case{"VISECA", "PREPAID", Action::unblocking, "submitUnblock"}}) {
        SCOPED_TRACE(std::string(c.issuer) + " " + c.category);
        // The fake is shared by the three cases, so without this the count of one call below would
        // include earlier submits.
        api->calls.clear();
        auto made = model(actionCard(c.issuer, c.category), c.action);
        made->loadReasons();
        settle();
        // Present but empty means that loading is done and nothing has to be chosen. The same
        // empty list disables the button for a SIX debit card, so the model has to look at the
        // card as well as the list.
        ASSERT_TRUE(made->reasons.peek().has_value());
        EXPECT_TRUE(made->reasons.peek()->empty());
        EXPECT_FALSE(made->isActionButtonDisabled());
        EXPECT_FALSE(made->errorBanner.peek()) << "no reasons are expected for such a card";
        made->performAction();
        settle();
        ASSERT_EQ(api->calls.size(), 1u) << "no reasons request";
        // The third argument is the reason code, such as "11" in the next test; "none" records
        // that the submit carried no code.
        EXPECT_EQ(api->calls[0], (FakeCardsApi::Call{c.call, {"C-1", c.issuer, "none"}}));
    }
    auto blocking = model(actionCard("SIX", "CREDIT"));
    blocking->loadReasons();
    // The explanation is the only row here. A card with reasons gets three rows when blocking and
    // two when unblocking.
    EXPECT_EQ(blocking->contentItems().size(), 1u);
    EXPECT_EQ(blocking->actionButtonTitle(), L10n::cards_blocking_block_card_immediately());
}

TEST_F(CardBlocking, TheReasonsLoadOnceAndTheChosenReasonsCodeIsSent) {
    api->reasons.reasons = {option(11, "Lost"), option(12, "Stolen", Amount(Decimal(25), "CHF"))};
    auto made = model(actionCard());
    EXPECT_TRUE(made->isActionButtonDisabled()) << "before the reasons arrive";
    made->loadReasons();
    settle();
    made->loadReasons();
    settle();
    EXPECT_EQ(api->callNames(), std::vector<std::string>{"getBlockReasons"})
        << "appearing again loads nothing";
    EXPECT_FALSE(made->isActionButtonDisabled());

    made->performAction();
    settle();
    // The selection is a position in the list, not a code: 1 picks the second option and sends 12,
    // while the untouched selection sent 11. The reasons request is calls[0], so the two submits
    // are calls[1] and calls[2].
    made->pickerSelection = 1;
    made->performAction();
    settle();
    ASSERT_EQ(api->calls.size(), 3u);
    EXPECT_EQ(api->calls[1].arguments, (std::vector<std::string>{"C-1", "SIX", "11"}))
        << "first reason preselected";
    EXPECT_EQ(api->calls[2].arguments, (std::vector<std::string>{"C-1", "SIX", "12"}));
}

TEST_F(CardBlocking, TheFeeOfTheChosenReasonIsWrittenFromTheExactAmount) {
    // Far beyond what a single-precision number holds: every digit must survive.
    const auto fee = Amount(*Decimal::parse("1234567.85"), "CHF");
    // At this size neighbouring floats are 0.125 apart, so a float would hold 1234567.875 and the
    // 85 cents would be lost.
    api->reasons.reasons = {option(11, "Lost"), option(12, "Card kept by ATM", fee)};
    auto made = model(actionCard());
    made->loadReasons();
    settle();

    // The rows are the explanation, the fee and the free-of-charge note, in that order. The fee
    // row stays in place with an empty text when the reason costs nothing, so the positions don't
    // shift with the selection.
    auto rows = made->contentItems();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].title, L10n::cards_blocking_fee());
    EXPECT_EQ(rows[1].text, "") << "a reason without a charge has an empty fee text";
    EXPECT_EQ(made->actionButtonTitle(), L10n::cards_blocking_block_card_immediately());

    made->pickerSelection = 1;
    // The earlier `rows` is a copy made for the old selection, so it has to be fetched again.
    rows = made->contentItems();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].text, L10n::cards_blocking_charged_directly(fee.description()));
    EXPECT_EQ(rows[2].text, L10n::cards_blocking_free_of_charge());
    // Written out rather than built with L10n, so that the code before the number, the grouping
    // and the two digits are checked together. It relies on the en_US locale and the CHF entry
    // that the base fixture sets.
    EXPECT_EQ(made->actionButtonTitle(), "Block for a fee of CHF 1,234,567.85");
}

TEST_F(CardBlocking, UnblockingShowsNoFeeButStillSendsTheReason) {
    // The reason carries a charge on purpose: the missing fee row and the plain button title must
    // come from the action, not from a free reason.
    api->reasons.reasons = {option(31, "Found again", Amount(Decimal(10), "CHF"))};
    auto made = model(actionCard(), Action::unblocking);
    made->loadReasons();
    settle();
    const auto rows = made->contentItems();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, L10n::cards_blocking_unblocked_card_usability());
    EXPECT_EQ(rows[1].text, L10n::cards_blocking_free_of_charge());
    EXPECT_EQ(made->actionButtonTitle(), L10n::cards_blocking_unblock_button_text());
    EXPECT_EQ(made->title(), L10n::cards_blocking_unblock_card_title());
    made->performAction();
    settle();
    EXPECT_EQ(api->calls.back(), (FakeCardsApi::Call{"submitUnblock", {"C-1", "SIX", "31"}}));
}

TEST_F(CardBlocking, ACardOfferedNoReasonsSaysWhyItCannotBeSent) {
    for (auto action : {Action::blocking, Action::unblocking}) {
        auto made = model(actionCard(), action);
        // No options were put into the fake, so this load succeeds with an empty list. That is why
        // the banner is set while `error` stays empty; a failed load sets `error` too.
        made->loadReasons();
        settle();
        EXPECT_TRUE(made->isActionButtonDisabled());
        ASSERT_TRUE(made->errorBanner.peek());
        EXPECT_EQ(made->errorBanner.peek()->title, action == Action::blocking
                                                       ? L10n::cards_blocking_no_reasons_title()
                                                       : L10n::cards_blocking_no_unblocking_reasons_title());
        EXPECT_FALSE(made->error.peek());
    }
}

TEST_F(CardBlocking, FailuresShowTheirBannerOrOnlyTheFullScreenError) {
    struct Case {
        const char* call;
        Action action;
        Error failure;
        std::optional<CardActionErrorBanner> banner;
    };
    // `error` is expected in each case and the banner only in some: 404, 422 and 400 give one,
    // while 500 and being offline leave std::nullopt, which compares equal to an absent banner.
    const std::vector<Case> cases{
        {"getBlockReasons", Action::blocking, statusError(404),
         CardActionErrorBanner{L10n::general_data_cant_be_loaded_screen_title(),
                               L10n::cards_blocking_reasons_error()}},
        {"getUnblockReasons", Action::unblocking, statusError(422),
         CardActionErrorBanner{L10n::general_data_cant_be_loaded_screen_title(),
                               L10n::cards_blocking_unblocking_reasons_error()}},
        {"getBlockReasons", Action::blocking, statusError(500), std::nullopt},
        {"getBlockReasons", Action::blocking, offlineError(), std::nullopt},
        {"submitBlock", Action::blocking, statusError(400),
         CardActionErrorBanner{L10n::general_error_title(), L10n::generic_technical_error_message()}},
        {"submitUnblock", Action::unblocking, statusError(500), std::nullopt},
        {"submitBlock", Action::blocking, offlineError(), std::nullopt},
    };
    // Lets the submit cases get through loading with a reason to send, so that the press really
    // reaches the failing call.
    api->reasons.reasons = {option(11, "Lost")};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.failure.description());
        // Assigning replaces the whole table, so the failure of the previous case cannot leak into
        // this one.
        api->failures = {{c.call, c.failure}};
        succeeded.clear();
        auto made = model(actionCard(), c.action);
        made->loadReasons();
        settle();
        if (std::string(c.call).starts_with("submit")) {
            made->performAction();
            settle();
        }
        EXPECT_TRUE(made->error.peek().has_value());
        EXPECT_EQ(made->errorBanner.peek(), c.banner);
        EXPECT_TRUE(succeeded.empty());
    }
}

TEST_F(CardBlocking, ASuccessHandsOnTheAnsweredCardAndThenCloses) {
    // The answer differs from the opened card in its id, which proves that the callback gets the
    // service's card and not the one the model started with.
    api->card = actionCard("SIX", "DEBIT", true, "C-answered");
    auto made = model(actionCard("SIX", "CREDIT"));
    watchDismissal(*made);
    made->loadReasons();
    // No settle() in between: a SIX credit card has no reasons request to wait for.
    made->performAction();
    settle();
    EXPECT_EQ(succeeded, std::vector<std::string>{"C-answered"});
    // The opener must have the updated card before the screen goes away, so "success" has to come
    // first.
    EXPECT_EQ(events, (std::vector<std::string>{"success", "dismiss"}));
}

TEST_F(CardBlocking, APressWhileTheActionIsOnItsWaySendsNothingMore) {
    // A held call stays open until release(), which keeps the model loading while the further
    // presses arrive. The failure set below is delivered only at that point.
    api->held = {"submitBlock"};
    api->failures = {{"submitBlock", statusError(400)}};
    auto made = model(actionCard("SIX", "CREDIT"));
    made->loadReasons();
    made->performAction();
    // Lets the first press reach the fake, so that the next two meet a request already on its way.
    settle();
    made->performAction();
    made->performAction();
    settle();
    EXPECT_EQ(api->callNames(), std::vector<std::string>{"submitBlock"});
    EXPECT_EQ(made->loadingText(), L10n::cards_blocking_blocking());
    EXPECT_TRUE(made->isLoading.peek());

    ASSERT_TRUE(api->release("submitBlock"));
    settle();
    EXPECT_FALSE(made->isLoading.peek());
    ASSERT_TRUE(made->errorBanner.peek());
    api->failures.clear();
    made->performAction();
    // Checked before settle(): the old banner has to go as part of the press itself, not when the
    // new answer arrives.
    EXPECT_FALSE(made->errorBanner.peek()) << "a new attempt starts without the old failure";
    settle();
    // `held` still names submitBlock, so the second attempt needs a release of its own.
    ASSERT_TRUE(api->release("submitBlock"));
    settle();
    // Two calls for four presses: the two made while loading were dropped, not queued for later.
    EXPECT_EQ(api->callNames(), (std::vector<std::string>{"submitBlock", "submitBlock"}));
    EXPECT_EQ(succeeded.size(), 1u);
}

TEST_F(CardBlocking, AFailedReasonsLoadIsTriedAgainWhenTheScreenAppearsAgain) {
    // Holding the request gives the test a moment in which loading can be observed.
    api->held = {"getBlockReasons"};
    api->failures = {{"getBlockReasons", statusError(404)}};
    auto made = model(actionCard());
    made->loadReasons();
    settle();
    EXPECT_EQ(made->loadingText(), "") << "the spinner alone while the reasons load";
    api->release("getBlockReasons");
    settle();
    EXPECT_TRUE(made->errorBanner.peek());
    EXPECT_TRUE(made->isActionButtonDisabled());

    api->failures.clear();
    api->reasons.reasons = {option(11, "Lost")};
    // Sends a second request because the failed one left no reasons behind; after a successful
    // load the same call would send nothing.
    made->loadReasons();
    settle();
    api->release("getBlockReasons");
    settle();
    EXPECT_FALSE(made->errorBanner.peek()) << "no stale failure next to the loaded reasons";
    EXPECT_FALSE(made->error.peek());
    EXPECT_FALSE(made->isActionButtonDisabled());
}

TEST_F(CardBlocking, TheScreenOffersTheReasonsAndClosesAfterTheBlock) {
    api->reasons.reasons = {option(11, "Lost"), option(12, "Stolen")};
    api->card = actionCard("SIX", "DEBIT", true);
    auto made = model(actionCard());
    TestHost host(presented(AnyView(CardBlockingActionView{made})));
    // loadReasons() is not called here: the view starts the load when it appears, and the picker
    // can be found only after this has run.
    settle(host);

    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), L10n::cards_blocking_block_card_title());
    EXPECT_TRUE(host.exists(byText(L10n::cards_blocking_blocked_card_usability())));
    host.find(byIdentifier("card_blocking_reason_picker")).pick("Stolen");
    settle(host);
    // The pick is made by label in the view and must arrive in the model as the matching option.
    EXPECT_EQ(made->selectedReason->code, 12);
    // Found by its title, which has this wording only because "Stolen" has no charge; with one,
    // the title would name the fee.
    host.find(byText(L10n::cards_blocking_block_card_immediately())).tap();
    settle(host);
    EXPECT_EQ(api->calls.back(), (FakeCardsApi::Call{"submitBlock", {"C-1", "SIX", "12"}}));
    EXPECT_EQ(succeeded.size(), 1u);
}

// One owner may hold several cards of one product: the screen names the card it blocks or unblocks.
TEST_F(CardBlocking, TheScreenNamesItsCardByProductAndNumber) {
    api->reasons.reasons = {option(11, "Lost", Amount(Decimal(20), "CHF"))};
    const std::vector<std::string> numbers{"5413 **** **** 4021", "5413 **** **** 5512"};
    for (const auto action : {Action::blocking, Action::unblocking})
        for (const auto& number : numbers) {
            SCOPED_TRACE(number);
            // The number is wrapped in quotes because decodedCard() takes its values as raw JSON.
            auto made = model(decodedCard({{"number", "\"" + number + "\""}}), action);
            TestHost host(presented(AnyView(CardBlockingActionView{made})));
            settle(host);
            EXPECT_TRUE(host.exists(byText("Debit Mastercard")));
            EXPECT_TRUE(host.exists(byText(number)));
            // Both cards have the same product name, so the screen must also leave out the number
            // of the other one.
            for (const auto& other : numbers)
                if (other != number)
                    EXPECT_FALSE(host.exists(byText(other)));
        }
}

TEST_F(CardBlocking, TheReasonRowShowsTheChosenReasonAndItsOwnChevron) {
    api->reasons.reasons = {option(11, "Lost"), option(12, "Stolen")};
    auto made = model(actionCard());
    TestHost host(presented(AnyView(CardBlockingActionView{made})));
    settle(host);

    const auto& row = host.find(byIdentifier("card_blocking_reason_row")).element();
    std::vector<ElementKind> kinds;
    for (const auto& child : row.children)
        kinds.push_back(child.kind);
    // The comparison is exact: another child in the row, or a changed order, fails it.
    EXPECT_EQ(kinds,
              (std::vector<ElementKind>{ElementKind::picker, ElementKind::spacer, ElementKind::image}));

    const auto& picker = host.find(byIdentifier("card_blocking_reason_picker")).element();
    EXPECT_EQ(picker.text, L10n::generic_reasons()) << "the title still names the menu";
    // For these two attributes only their presence is checked; the picker style is also compared
    // by value, once the ASSERT has made it fit to dereference.
    EXPECT_TRUE(picker.attribute("labelsHidden"));
    EXPECT_TRUE(picker.attribute("menuIndicator"));
    ASSERT_TRUE(picker.attribute("pickerStyle"));
    EXPECT_EQ(*picker.attribute("pickerStyle"), "menu");

    const auto chevron = host.find(byIdentifier("card_blocking_reason_chevron"));
    ASSERT_TRUE(chevron.element().image);
    EXPECT_EQ(*chevron.element().image,
              (ImageSource{.kind = ImageSource::Kind::system, .name = "chevron.up.chevron.down"}));
    EXPECT_EQ(chevron.font(), Typography::bodyStrongXS());
    EXPECT_EQ(chevron.foregroundColor(), Color::tertiary);
}

TEST_F(CardBlocking, TheScreenShowsTheBannerOrTheOfflinePage) {
    api->failures = {{"getBlockReasons", statusError(404)}};
    {
        auto made = model(actionCard());
        TestHost host(presented(AnyView(CardBlockingActionView{made})));
        settle(host);
        EXPECT_TRUE(host.exists(byIdentifier("card_action_error_banner")));
        EXPECT_TRUE(host.exists(byTextContaining(L10n::cards_blocking_reasons_error())));
        EXPECT_FALSE(host.find(byTextContaining(L10n::cards_blocking_reasons_error())).isShownInCapitals())
            << "the banner heading the screen keeps its case";
        // The explanation does not depend on the reasons, so it is still there after the failed
        // load.
        const auto items = made->contentItems();
        ASSERT_FALSE(items.empty());
        EXPECT_FALSE(host.find(byText(items.front().text)).isShownInCapitals()) << "so does the explanation";
        EXPECT_FALSE(host.exists(byIdentifier("card_blocking_reason_picker")));
        EXPECT_FALSE(host.find(byIdentifier("card_blocking_action_button")).isEnabled());
    }
    // The same request now fails as offline. Where the 404 kept the explanation and added a
    // banner, here both must be gone.
    api->failures = {{"getBlockReasons", offlineError()}};
    auto made = model(actionCard());
    TestHost host(presented(AnyView(CardBlockingActionView{made})));
    settle(host);
    EXPECT_FALSE(host.exists(byIdentifier("card_action_error_banner")));
    EXPECT_FALSE(host.exists(byText(L10n::cards_blocking_blocked_card_usability())))
        << "the page covers the screen";
}

} // namespace
} // namespace hvk::cardstest
