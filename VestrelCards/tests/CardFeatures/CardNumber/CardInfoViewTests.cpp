// The card information screen: its rows by card kind, what a tap shares, the countdown header
// with the screen closing itself at its end, and the message for a number that cannot be shown.
#include "Api/FakeCardsApi.h"
#include "CardFeatures/CardNumber/CardInfoView.h"
#include "Support/CardJSON.h"
#include "Support/CardsRoutes.h"
#include "Testing/FakeCardPANDecryptor.h"
#include "Testing/SuspendableScheduler.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FakeActivitySheet.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "app/LifecycleNotifications.h"
#include "dispatch/TestScheduler.h"
#include "foundation/NotificationCenter.h"
#include "ui/Drawing.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace hvk {
namespace {

using namespace cardstest;

// Puts the real view model behind the real view and fakes only the back-end, the decryptor and the
// time. The dismiss action merely counts, so the screen stays in the host after closing and its
// rows can still be read.
struct CardInfoScreen : ::testing::Test {
    std::shared_ptr<FakeCardsApi> api = std::make_shared<FakeCardsApi>();
    std::shared_ptr<FakeCardPANDecryptor> decryptor = std::make_shared<FakeCardPANDecryptor>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    int dismissed = 0;

    CardInfoScreen() {
        fixtures::useDesignFonts();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        api->cardNumber.cardNumber = "enciphered";
        // Plain number without blanks, unlike a grouped one. The line limit expected further down
        // depends on this, because a value without blanks may take one line only.
        decryptor->plainNumbers["enciphered"] = "5413330089104021";
    }

    // The view receives a factory instead of a finished model. The factory holds copies of its
    // arguments, so it can be called after this method has returned, while the dismiss action
    // points back at the fixture, which therefore has to outlive the host.
    AnyView screen(CardInfo info, CardPANState state, std::optional<std::int64_t> duration = 30) {
        auto services = CardInfoViewModel::Services{decryptor, api, scheduler};
        return AnyView(CardInfoView{[info, state, duration, services] {
                   return std::make_shared<CardInfoViewModel>(info, state, duration, services);
               }})
            .environment<DismissKey>(DismissAction([this] { ++dismissed; }));
    }
    // The order matters: the first pass lets the view appear and start loading, the scheduler then
    // runs the queued answer, and the second pass draws the result. No time passes, so a countdown
    // is still at its start afterwards.
    void settle(TestHost& host) {
        host.runUntilIdle();
        scheduler->advance();
        host.runUntilIdle();
    }
};

TEST_F(CardInfoScreen, ShowsHolderNumberExpiryAndTheIbanOfCardsOtherThanCreditCards) {
    struct Case {
        const char* name;
        std::string category;
        bool withAccount;
        bool ibanRow;
    };
    // The IBAN row takes two things, an account and a category other than CREDIT. The last two
    // cases each lack one of them.
    for (const auto& c :
         {Case{"debit with account", "DEBIT", true, true}, Case{"prepaid", "PREPAID", true, true},
          Case{"credit with account", "CREDIT", true, false},
          Case{"debit without account", "DEBIT", false, false}}) {
        Card card = decodedCard({{"product", productJSON("SIX", c.category)}});
        CardInfo info(card, std::nullopt, c.withAccount ? std::make_shared<FakeAccount>("A-1") : nullptr);
        TestHost host(screen(info, CardPANState::masked));
        settle(host);
        EXPECT_EQ(host.find(byIdentifier(CardInfoView::holderIdentifier)).text(), "Anna Muster") << c.name;
        EXPECT_EQ(host.find(byIdentifier(CardInfoView::numberIdentifier)).text(), card.number) << c.name;
        EXPECT_EQ(host.find(byIdentifier(CardInfoView::expiryIdentifier)).text(), "09/28") << c.name;
        EXPECT_EQ(host.exists(byIdentifier(CardInfoView::ibanIdentifier)), c.ibanRow) << c.name;
    }
}

TEST_F(CardInfoScreen, OnlyTheHolderCannotBeSharedAndATapSharesExactlyTheValue) {
    // Stands in for the device's share sheet as long as it is in scope and records what is
    // presented.
    fixtures::ActivitySheetScope device;
    CardInfo info(decodedCard(), std::nullopt, std::make_shared<FakeAccount>("A-1"));
    TestHost host(screen(info, CardPANState::masked));
    settle(host);

    auto holder = host.find(byIdentifier(CardInfoView::holderIdentifier));
    EXPECT_FALSE(holder.isEnabled());
    EXPECT_EQ(holder.accessibilityLabel(), L10n::generic_owner_voice("Anna Muster"));
    // Spoken: the last three characters of the masked number.
    EXPECT_EQ(host.find(byIdentifier(CardInfoView::numberIdentifier)).accessibilityLabel(),
              L10n::generic_card_number_ending_voice("021"));

    for (const auto* id :
         {CardInfoView::numberIdentifier, CardInfoView::expiryIdentifier, CardInfoView::ibanIdentifier}) {
        auto value = host.find(byIdentifier(id));
        EXPECT_TRUE(value.isEnabled()) << id;
        // Read before the tap, so the shared value is compared with what the user saw at that
        // moment.
        const std::string shown = value.text();
        value.tap();
        host.runUntilIdle();
        // Asserted because back() on an empty list would be undefined behaviour.
        ASSERT_FALSE(device.sheet->sheets.empty()) << id;
        const auto& items = device.sheet->sheets.back()->items;
        ASSERT_EQ(items.size(), 1u) << id;
        EXPECT_EQ(items[0].value, shown) << id;
        // Closes the sheet before the next row is tapped. The recorded list keeps cancelled
        // sheets, which is why it holds three at the end, one for each row that can be shared.
        device.sheet->cancel();
        host.runUntilIdle();
    }
    EXPECT_EQ(device.sheet->sheets.size(), 3u);
}

// At a large text size the number and the IBAN do not fit beside their labels on one line: they
// take a second line between their groups (shrinking a little where needed) instead of being cut
// on one; the holder's name wraps freely.
TEST_F(CardInfoScreen, NoValueIsLimitedToOneLine) {
    CardInfo info(decodedCard(), std::nullopt, std::make_shared<FakeAccount>("A-1"));
    // The largest accessibility text size, where values are most likely to run out of room beside
    // their labels.
    TestHost host(AnyView(screen(info, CardPANState::unmasked))
                      .environment<DynamicTypeSizeKey>(DynamicTypeSize::accessibility5));
    settle(host);
    for (const auto* id : {CardInfoView::holderIdentifier, CardInfoView::numberIdentifier,
                           CardInfoView::expiryIdentifier, CardInfoView::ibanIdentifier}) {
        const auto& value = host.find(byIdentifier(id)).element();
        const Element* text = nullptr;
        // Follows the first child at each level until it meets a text element. At a childless
        // element the pointer becomes null and the loop ends, leaving text null for the assertion
        // below.
        for (const auto* e = &value; e && !text; e = e->children.empty() ? nullptr : &e->children.front())
            if (e->kind == ElementKind::text)
                text = e;
        ASSERT_NE(text, nullptr) << id;
        // The string_view makes this a comparison of characters and not of pointer addresses.
        const bool shareable = std::string_view(id) != CardInfoView::holderIdentifier;
        // Between groups where it has them; a value without blanks shrinks onto one line.
        const bool grouped = host.find(byIdentifier(id)).text().find(' ') != std::string::npos;
        // The unmasked number "5413330089104021" has no blank and gets 1 line; a value with blanks
        // gets 2. The holder "Anna Muster" has a blank as well, but is not shareable and so has no
        // limit.
        EXPECT_EQ(text->lineLimit, shareable ? std::optional(grouped ? 2 : 1) : std::nullopt) << id;
        // Works in both directions: the values that can be shared must be allowed to shrink, and
        // the holder's name must not, since it wraps instead.
        EXPECT_EQ(text->drawing && text->drawing->minimumScaleFactor, shareable) << id;
        EXPECT_EQ(text->textAlignment, TextAlignment::trailing) << id;
    }
}

// An IBAN delivered without blanks has no group to break at: it stays on one line and shrinks,
// where cut at the row's end it left its last digit alone on a second.
TEST_F(CardInfoScreen, AValueWithoutBlanksShrinksOntoOneLine) {
    auto account = std::make_shared<FakeAccount>("A-1");
    // Replaces the fake account's own IBAN before the screen is built, so the first drawing
    // already has the value without blanks.
    account->ibanText = "CH7508352000100471010";
    CardInfo info(decodedCard(), std::nullopt, account);
    TestHost host(AnyView(screen(info, CardPANState::masked))
                      .environment<DynamicTypeSizeKey>(DynamicTypeSize::accessibility5));
    settle(host);
    const Element* text = nullptr;
    for (const auto* e = &host.find(byIdentifier(CardInfoView::ibanIdentifier)).element(); e && !text;
         e = e->children.empty() ? nullptr : &e->children.front())
        if (e->kind == ElementKind::text)
            text = e;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->lineLimit, std::optional(1));
    EXPECT_TRUE(text->drawing && text->drawing->minimumScaleFactor);
    // Fitting the line may change only the drawn size. Inserting blanks to group the value would
    // change the text and fail here.
    EXPECT_EQ(host.find(byIdentifier(CardInfoView::ibanIdentifier)).text(), "CH7508352000100471010")
        << "shown as delivered";
}

TEST_F(CardInfoScreen, AnUndecidedNumberShowsNoNumberRow) {
    // The undefined state differs from a masked number: the number row is missing altogether,
    // while the holder's row still appears.
    TestHost host(screen(CardInfo(decodedCard()), CardPANState::undefined));
    settle(host);
    EXPECT_FALSE(host.exists(byIdentifier(CardInfoView::numberIdentifier)));
    EXPECT_TRUE(host.exists(byIdentifier(CardInfoView::holderIdentifier)));
}

TEST_F(CardInfoScreen, TheUnmaskedNumberCountsDownAboveTheRowsAndTheScreenClosesAtTheEnd) {
    // A duration of 2 keeps the trace short: the header reads 2, then 1 after one second, and the
    // second tick closes the screen.
    TestHost host(screen(CardInfo(decodedCard()), CardPANState::unmasked, 2));
    settle(host);
    EXPECT_EQ(host.find(byIdentifier(CardInfoView::numberIdentifier)).text(), "5413330089104021");
    EXPECT_EQ(host.find(byIdentifier(CardInfoView::countdownIdentifier)).text(),
              L10n::cards_unmasked_details_countdown_text(2));
    // Spoken from the masked number, also now.
    EXPECT_EQ(host.find(byIdentifier(CardInfoView::numberIdentifier)).accessibilityLabel(),
              L10n::generic_card_number_ending_voice("021"));

    scheduler->advance(std::chrono::seconds(1));
    host.runUntilIdle();
    EXPECT_EQ(host.find(byIdentifier(CardInfoView::countdownIdentifier)).text(),
              L10n::cards_unmasked_details_countdown_text(1));
    EXPECT_EQ(dismissed, 0);
    scheduler->advance(std::chrono::seconds(1));
    host.runUntilIdle();
    EXPECT_EQ(dismissed, 1);
    // The screen is still mounted because the dismiss action only counts, which shows that the
    // plain number is replaced at closing and does not linger while the screen goes away.
    EXPECT_EQ(host.find(byIdentifier(CardInfoView::numberIdentifier)).text(), decodedCard().number);
    // Time beyond the end, in which a timer left running would ask for another dismissal.
    scheduler->advance(std::chrono::seconds(5));
    host.runUntilIdle();
    EXPECT_EQ(dismissed, 1);
}

TEST_F(CardInfoScreen, BackInTheForegroundPastTheDeadlineTheScreenClosesAtOnce) {
    // The fixture's scheduler cannot let time pass without ticks, so this test brings its own and
    // builds the view by hand. The steps after it do what settle does, but on this scheduler's
    // queue.
    auto phone = std::make_shared<SuspendableScheduler>();
    auto services = CardInfoViewModel::Services{decryptor, api, phone};
    TestHost host(AnyView(CardInfoView{[services] {
                      return std::make_shared<CardInfoViewModel>(CardInfo(decodedCard()),
                                                                 CardPANState::unmasked, 30, services);
                  }}).environment<DismissKey>(DismissAction([this] { ++dismissed; })));
    host.runUntilIdle();
    phone->queue->advance();
    host.runUntilIdle();
    ASSERT_EQ(host.find(byIdentifier(CardInfoView::numberIdentifier)).text(), "5413330089104021");

    // The 45 seconds exceed the duration of 30, yet nothing has run to notice it, so the screen is
    // still open on the next line.
    phone->suspendFor(std::chrono::seconds(45)); // no tick while away
    EXPECT_EQ(dismissed, 0);
    // Only the notification is posted and the queue is not advanced, so the closing must come from
    // the view's reaction to the foreground and not from a late tick.
    NotificationCenter::default_().post(sceneWillEnterForegroundNotification);
    host.runUntilIdle();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(host.find(byIdentifier(CardInfoView::numberIdentifier)).text(), decodedCard().number);
}

TEST_F(CardInfoScreen, ANumberThatCannotBeDecipheredShowsMaskedWithAMessage) {
    // Has no entry in the fake decryptor, so the back-end answers normally and the deciphering
    // fails.
    api->cardNumber.cardNumber = "no cipher text";
    TestHost host(screen(CardInfo(decodedCard()), CardPANState::unmasked));
    settle(host);
    EXPECT_EQ(host.find(byIdentifier(CardInfoView::numberIdentifier)).text(), decodedCard().number);
    EXPECT_TRUE(host.exists(byText(L10n::cards_unmasked_details_number_not_available())));
    EXPECT_FALSE(host.exists(byIdentifier(CardInfoView::countdownIdentifier)));
}

TEST_F(CardInfoScreen, ARowTappedAsTheUnavailableMessageComesAboveItStillShares) {
    fixtures::ActivitySheetScope device;
    // Holds the answer back until release, which keeps the screen in its loading state with the
    // other rows already usable.
    api->held = {"unmaskCardNumber"};
    api->cardNumber.cardNumber = "no cipher text";
    CardInfo info(decodedCard(), std::nullopt, std::make_shared<FakeAccount>("A-1"));
    TestHost host(screen(info, CardPANState::unmasked));
    settle(host);
    ASSERT_FALSE(host.exists(byText(L10n::cards_unmasked_details_number_not_available())));
    // This handle is found before the layout changes and used for the tap afterwards, like a
    // finger already on its way to the row.
    const auto expiry = host.find(byIdentifier(CardInfoView::expiryIdentifier));
    const auto before = expiry.id();

    // The number that cannot be deciphered brings the message above the rows, and its masked row
    // above the expiry, between the user's look and the tap.
    ASSERT_TRUE(api->release("unmaskCardNumber"));
    // Releasing only makes the answer available; the queue and the host must run before the
    // message and the masked number appear.
    settle(host);
    ASSERT_TRUE(host.exists(byText(L10n::cards_unmasked_details_number_not_available())));
    // The row must keep its identity although two elements now precede it. With an identity based
    // on position the old handle would point at another row or at none.
    EXPECT_EQ(host.find(byIdentifier(CardInfoView::expiryIdentifier)).id(), before);
    // Taps through the old handle on purpose; looking the row up again would hide a lost identity.
    expiry.tap();
    host.runUntilIdle();
    ASSERT_EQ(device.sheet->sheets.size(), 1u);
    ASSERT_EQ(device.sheet->sheets.back()->items.size(), 1u);
    EXPECT_EQ(device.sheet->sheets.back()->items[0].value, "09/28");
}

} // namespace
} // namespace hvk
