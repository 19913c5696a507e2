// What the card information shows of the number: masked or not at all by the owner check's
// outcome, the unmasked number for its configured time (counted on the monotonic clock, also in
// the background) and the masked number with a message when the answer cannot be deciphered or
// is another card's number.
#include "Api/FakeCardsApi.h"
#include "CardFeatures/CardNumber/CardInfoViewModel.h"
#include "CardFeatures/CardNumber/CardNumberCheck.h"
#include "Support/CardJSON.h"
#include "Support/CardsRoutes.h"
#include "Support/OpenSSLCommandLine.h"
#include "Testing/FakeCardPANDecryptor.h"
#include "Testing/SuspendableScheduler.h"
#include "VestrelCore/App/AppCore.h"
#include "dispatch/TestScheduler.h"
#include "security/Bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace hvk {
namespace {

using namespace cardstest;
using std::chrono::seconds;

// The models under test share the fixture's fake back-end, decryptor and scheduler. Nothing runs
// until a test advances the queue, so the state between request and answer can be observed, and
// whole countdowns pass without waiting.
struct CardInfoModel : ::testing::Test {
    std::shared_ptr<FakeCardsApi> api = std::make_shared<FakeCardsApi>();
    std::shared_ptr<FakeCardPANDecryptor> decryptor = std::make_shared<FakeCardPANDecryptor>();
    std::shared_ptr<SuspendableScheduler> scheduler = std::make_shared<SuspendableScheduler>();
    std::string plain = "5413 3300 8910 4021";
    int dismissals = 0;
    AnyCancellable dismissSubscription;

    CardInfoModel() {
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // The fake decryptor is a lookup table keyed by the enciphered text. A test makes
        // deciphering fail by answering a text without an entry, and makes it yield another number
        // by replacing the entry.
        api->cardNumber.cardNumber = "enciphered-number";
        decryptor->plainNumbers[api->cardNumber.cardNumber] = plain;
    }

    // Each call replaces dismissSubscription, so dismissals follows the model made last. A test
    // with two models has to ask the earlier one directly, for example through isClosed. The
    // counter itself is not reset between models.
    std::shared_ptr<CardInfoViewModel> model(CardPANState state, std::optional<std::int64_t> duration,
                                             Card card = decodedCard()) {
        auto made =
            std::make_shared<CardInfoViewModel>(CardInfo(std::move(card)), state, duration,
                                                CardInfoViewModel::Services{decryptor, api, scheduler});
        dismissSubscription =
            AnyPublisher<Void, Never>(made->dismissView).sink([this](const Void&) { ++dismissals; });
        return made;
    }
    // Runs what is due now without letting time pass, so a countdown still stands at its full
    // value afterwards. The overload of advance below moves the time and lets the ticks fire.
    void run() { scheduler->queue->advance(); }
    void advance(std::chrono::nanoseconds by) { scheduler->queue->advance(by); }
    // An absent number means that the screen has no number row, which is different from showing
    // the masked number. The tests rely on nullopt for the undecided and the loading state.
    static std::optional<std::string> shown(const CardInfoViewModel& model) {
        if (!model.cardNumber.value())
            return std::nullopt;
        return model.cardNumber.value()->text();
    }
};

TEST_F(CardInfoModel, ShowsTheMaskedNumberOrNoneWithoutAskingTheBackEnd) {
    struct Case {
        CardPANState state;
        std::optional<std::int64_t> duration;
        std::optional<std::string> number;
    };
    const std::string masked = decodedCard().number;
    // Unmasking needs a positive duration: zero, a negative one and a missing one all fall back to
    // the masked number, even though the state is unmasked. Only the undefined state gives no
    // number at all.
    for (const auto& c :
         {Case{CardPANState::undefined, 30, std::nullopt}, Case{CardPANState::masked, 30, masked},
          Case{CardPANState::unmasked, 0, masked}, Case{CardPANState::unmasked, -4, masked},
          Case{CardPANState::unmasked, std::nullopt, masked}}) {
        auto info = model(c.state, c.duration);
        info->loadCardNumber();
        run();
        // The -99 merely labels a missing duration in the failure message; it is not passed to the
        // model.
        EXPECT_EQ(shown(*info), c.number) << int(c.state) << " for " << c.duration.value_or(-99);
        EXPECT_FALSE(info->isHeaderVisibile.value());
        EXPECT_FALSE(info->isCardNumberUnavailable.value());
    }
    // The fake back-end is shared by all the cases above, so one check after the loop covers each
    // of them.
    EXPECT_TRUE(api->calls.empty());
    EXPECT_EQ(dismissals, 0);
}

TEST_F(CardInfoModel, ShowsTheDecipheredNumberForItsTimeAndThenClosesOnce) {
    auto info = model(CardPANState::unmasked, 3);
    info->loadCardNumber();
    // Checked before the queue runs: the request is under way and not even the masked number may
    // stand in for the answer.
    EXPECT_EQ(shown(*info), std::nullopt) << "no number row while loading";
    run();
    ASSERT_EQ(api->calls.size(), 1u);
    EXPECT_EQ(api->calls[0], (FakeCardsApi::Call{"unmaskCardNumber", {"C-1", "SIX"}}));
    EXPECT_EQ(decryptor->asked, std::vector<std::string>{"enciphered-number"});
    EXPECT_EQ(shown(*info), plain);
    EXPECT_TRUE(info->isHeaderVisibile.value());
    EXPECT_EQ(info->secondsUntilDismissal.value(), 3);

    // With a duration of 3 the header goes 3, 2, 1, 0, and the close request comes with the 0, not
    // one tick later.
    advance(seconds(1));
    EXPECT_EQ(info->secondsUntilDismissal.value(), 2);
    EXPECT_EQ(shown(*info), plain);
    advance(seconds(1));
    EXPECT_EQ(info->secondsUntilDismissal.value(), 1);
    EXPECT_EQ(dismissals, 0);
    advance(seconds(1));
    EXPECT_EQ(info->secondsUntilDismissal.value(), 0);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(info->isClosed());
    EXPECT_EQ(shown(*info), decodedCard().number) << "the plain number goes with the close request";

    // The timer stops at zero: no close request every second after it.
    advance(seconds(10));
    EXPECT_EQ(dismissals, 1);
    // An empty queue proves that the timer is gone, where the unchanged counter alone would also
    // fit a timer that keeps ticking silently.
    EXPECT_EQ(scheduler->queue->pendingCount(), 0u);
    info->loadCardNumber();
    run();
    EXPECT_EQ(api->calls.size(), 1u) << "a closed screen fetches nothing";
}

// The shortest duration that unmasks: the number must be visible for the whole second and not
// close as soon as it is loaded.
TEST_F(CardInfoModel, OneSecondShowsOneAndClosesOnTheFirstTick) {
    auto info = model(CardPANState::unmasked, 1);
    info->loadCardNumber();
    run();
    EXPECT_EQ(info->secondsUntilDismissal.value(), 1);
    advance(seconds(1));
    EXPECT_EQ(info->secondsUntilDismissal.value(), 0);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(CardInfoModel, TimeInTheBackgroundCountsAndTheReturnClosesAtOnce) {
    auto info = model(CardPANState::unmasked, 30);
    info->loadCardNumber();
    run();
    advance(seconds(2));
    EXPECT_EQ(info->secondsUntilDismissal.value(), 28);

    // Moves the clock without firing ticks, as when the device sleeps. With the 2 seconds before
    // it 42 have passed, beyond the 30 allowed, and the remaining time is reported as 0 rather
    // than -12.
    scheduler->suspendFor(seconds(40));
    // The queue is not advanced between here and the checks, so the closing can only come from
    // this call.
    info->checkDeadline(); // back in the foreground, before any tick
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(info->secondsUntilDismissal.value(), 0);
    EXPECT_EQ(shown(*info), decodedCard().number);

    // Without the foreground notice the next tick closes it the same way.
    auto other = model(CardPANState::unmasked, 30);
    other->loadCardNumber();
    run();
    // The remaining time is taken from the clock and not by counting ticks: 20 seconds away and 1
    // ticked leave 9 of 30. Another 12 away and 1 ticked make 34, so that tick finds the deadline
    // passed and closes.
    scheduler->suspendFor(seconds(20));
    advance(seconds(1));
    EXPECT_EQ(other->secondsUntilDismissal.value(), 9) << "29 seconds passed: 20 away and 1 ticking";
    scheduler->suspendFor(seconds(12));
    advance(seconds(1));
    EXPECT_TRUE(other->isClosed());
}

TEST_F(CardInfoModel, LoadingAgainWhileShownNeverExtendsTheDeadline) {
    auto info = model(CardPANState::unmasked, 5);
    info->loadCardNumber();
    run();
    advance(seconds(3));
    // The second load comes at second 3 of 5 and does ask the back-end again, but the first
    // deadline stands. A restarted countdown would end at second 8, and the check at second 5
    // would find no close request.
    info->loadCardNumber(); // the screen comes into view again
    run();
    EXPECT_EQ(api->calls.size(), 2u);
    advance(seconds(2));
    EXPECT_EQ(dismissals, 1);
    // Goes on to second 10, past the 8 at which a second timer would have fired.
    advance(seconds(5));
    EXPECT_EQ(dismissals, 1) << "one timer, one close request";
}

// A failed call and an answer that cannot be deciphered both end with the masked number, but only
// the latter brings the message.
TEST_F(CardInfoModel, AFailedCallShowsTheMaskedNumberWithoutMessageOrCountdown) {
    api->failures.emplace("unmaskCardNumber", Error(APIError::general()));
    auto info = model(CardPANState::unmasked, 30);
    info->loadCardNumber();
    run();
    EXPECT_EQ(shown(*info), decodedCard().number);
    EXPECT_FALSE(info->isHeaderVisibile.value());
    EXPECT_FALSE(info->isCardNumberUnavailable.value());
    // Twice the configured 30 seconds, so a countdown started in spite of the failure would have
    // closed the screen by now.
    advance(seconds(60));
    EXPECT_EQ(dismissals, 0) << "the screen stays until the user leaves";
}

TEST_F(CardInfoModel, AnAnswerThatCannotBeDecipheredShowsTheMaskedNumberWithAMessage) {
    // The fake decryptor has no entry for this text, so the call itself succeeds and only the
    // deciphering fails.
    api->cardNumber.cardNumber = "cGxhY2Vob2xkZXI=";
    auto info = model(CardPANState::unmasked, 30);
    info->loadCardNumber();
    run();
    EXPECT_EQ(shown(*info), decodedCard().number);
    EXPECT_TRUE(info->isCardNumberUnavailable.value());
    EXPECT_FALSE(info->isHeaderVisibile.value());
    EXPECT_EQ(scheduler->queue->pendingCount(), 0u) << "no countdown";

    // A later answer that deciphers clears the message.
    api->cardNumber.cardNumber = "enciphered-number";
    // Loads on the same model, so the message set by the first answer has to be taken back and not
    // just left unset.
    info->loadCardNumber();
    run();
    EXPECT_EQ(shown(*info), plain);
    EXPECT_FALSE(info->isCardNumberUnavailable.value());
}

TEST_F(CardInfoModel, AnotherCardsNumberIsNeverShownButTheMaskedOneWithAMessage) {
    // The back-end answers the number of the card ending 0098 for the card ending 4021.
    decryptor->plainNumbers[api->cardNumber.cardNumber] = "4761 7306 1185 0098";
    // Deciphering succeeds here. It is the comparison with the card's masked number that rejects
    // the result, and the outcome has to look the same as for an undecipherable answer.
    auto info = model(CardPANState::unmasked, 30);
    info->loadCardNumber();
    run();
    EXPECT_EQ(shown(*info), decodedCard().number);
    EXPECT_TRUE(info->isCardNumberUnavailable.value());
    EXPECT_FALSE(info->isHeaderVisibile.value());
    EXPECT_EQ(scheduler->queue->pendingCount(), 0u) << "no countdown";
}

TEST(CardNumberCheck, TheLastDigitsOfTheMaskedNumberMustEndThePlainOne) {
    struct Case {
        const char* plain;
        const char* masked;
        bool fits;
    };
    // Blanks do not count, neither between the groups nor at the end. For "5413 **** **** 4021"
    // the digits after the last mask character, 4021, must end the plain number: 4012 fails
    // although the first group agrees, and "021" fails because it is too short to hold all four.
    for (const auto& c : {
             Case{"5413 3300 8910 4021", "5413 **** **** 4021", true},
             Case{"5413330089104021", "5413 **** **** 4021", true},
             Case{"5413 3300 8910 4021 ", "**** 4021", true},
             Case{"5413 3300 8910 4021", "4761 **** **** 0098", false},
             Case{"5413 3300 8910 4012", "5413 **** **** 4021", false},
             Case{"021", "5413 **** **** 4021", false},
             Case{"", "**** 4021", false},
             Case{"4761 7306 1185 0098", "4761 **** **** 0098", true},
             // Nothing to compare against: any number passes.
             Case{"4761 7306 1185 0098", "**** **** **** ****", true},
             Case{"4761 7306 1185 0098", "", true},
         })
        EXPECT_EQ(cardNumberFitsMaskedNumber(c.plain, c.masked), c.fits) << c.plain << " / " << c.masked;
}

TEST_F(CardInfoModel, AnAnswerAfterTheScreenWentIsIgnored) {
    auto info = model(CardPANState::unmasked, 30);
    info->loadCardNumber();
    // Drops the test's only reference while the request is still queued. The pending work must
    // neither use the model afterwards nor hand the answer to the decryptor, which is why
    // decryptor->asked stays empty.
    info.reset();
    run();
    // One second beyond the duration, so a countdown that had been started anyway would show up as
    // a close request.
    advance(seconds(31));
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(decryptor->asked.empty());
}

// Enciphers with the OpenSSL command line and deciphers with the app's own decryptor, so both
// sides have to agree on the key derivation and the cipher. The other tests use the lookup table
// and would not notice a mismatch.
TEST_F(CardInfoModel, DeciphersTheBackEndsAnswerWithTheAppsDecryptor) {
    OpenSSLCommandLine openssl;
    ASSERT_TRUE(OpenSSLCommandLine::available());
    const auto salt = openssl.randomText(18), secret = openssl.randomText(24), iv = openssl.randomHex(16);
    // The key is the first 32 of the 64 hex characters of the SHA-256 over salt followed by
    // secret. The order matters: secret followed by salt would give another key.
    const auto key = openssl.sha256Hex(salt + secret).substr(0, 32);
    // The card's own number: its last digits are those of the masked number.
    const auto number = openssl.randomDigits(12) + "4021";
    api->cardNumber.cardNumber = openssl.encrypt(number, key, iv);
    auto appDecryptor =
        std::make_shared<CardPANDecryptor>([secret] { return std::optional<std::string>(secret); },
                                           [salt, iv] {
                                               return CardPANDecryptionSettings{salt, bytesFromHex(iv)};
                                           });
    // Built by hand because model() would put in the fake decryptor. No subscription to
    // dismissView is made, as this test looks at the number only.
    auto info =
        std::make_shared<CardInfoViewModel>(CardInfo(decodedCard()), CardPANState::unmasked, 30,
                                            CardInfoViewModel::Services{appDecryptor, api, scheduler});
    info->loadCardNumber();
    run();
    EXPECT_EQ(shown(*info), number);
}

} // namespace
} // namespace hvk
