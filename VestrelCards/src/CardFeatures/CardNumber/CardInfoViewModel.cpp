/*
 * Turns the back-end's enciphered answer into the number on screen, plain or masked.
 * `loadCardNumber` sets the provider's input, the provider calls the API, and the sinks made in
 * `bindProvider` decrypt the answer, compare it with the masked number and publish the result. The
 * first usable answer sets the deadline and starts the countdown; ticks and `checkDeadline` work
 * out the seconds left from it, and at zero `close` ends the display for good. `closed_` is the
 * gate they share: once it is set, loads, late answers and ticks return without effect.
 */
#include "CardFeatures/CardNumber/CardInfoViewModel.h"

#include "CardFeatures/CardNumber/CardNumberCheck.h"

#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <chrono>

namespace hvk {

namespace {

constexpr auto tickInterval = std::chrono::seconds(1);

std::shared_ptr<const CardPANDecryptorProtocol> resolvedDecryptor() {
    if (auto registered = Container::shared().optional<CardPANDecryptorProtocol>())
        return registered;
    return std::make_shared<CardPANDecryptor>();
}

// Whole seconds left, rounded up: a tick that comes a little late still shows the second it is in.
std::int64_t secondsLeft(Scheduler::Instant now, Scheduler::Instant deadline) {
    if (now >= deadline)
        return 0;
    // With 9.3 s left `whole` is 9 and the remainder adds 1, giving 10; exactly 9 s stays 9. So 0
    // comes only at the deadline itself or after it.
    const auto left = deadline - now;
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(left);
    return whole.count() + (left > whole ? 1 : 0);
}

} // namespace

CardInfoViewModel::CardInfoViewModel(CardInfo info, CardPANState state, std::optional<std::int64_t> seconds,
                                     Services services)
    : secondsUntilDismissal(this, seconds.value_or(0))
    , cardInfo(std::move(info))
    , panState(state)
    , panDecryptor(services.panDecryptor ? std::move(services.panDecryptor) : resolvedDecryptor())
    , scheduler_(services.scheduler ? std::move(services.scheduler) : MainQueue::scheduler()) {
    // No delay, debounce or retry: a failed call goes to the error sink after one attempt. The
    // provider shares the countdown's scheduler, so a scheduler passed in drives both.
    UnmaskedCardNumberProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler_;
    unmaskedCardNumberProvider = std::make_shared<UnmaskedCardNumberProvider>(
        configuration, [api = std::move(services.api)](const UnmaskInput& input) {
            // The closure holds the client pointer and not `this`, so a call does not depend on
            // the model being alive.
            const auto client = api ? api : Container::shared().resolve<VeslApiCardsProtocol>();
            return client->unmaskCardNumber(input.first, input.second);
        });
    // Bound last, because the sinks need the provider, and before an input can be set, so no
    // answer comes ahead of them.
    bindProvider();
}

// The sinks capture `this`, and the provider is shared and may outlive the model, so the
// subscriptions end before the members go.
CardInfoViewModel::~CardInfoViewModel() {
    countdown_.cancel();
    cancellables.clear();
}

void CardInfoViewModel::loadCardNumber() {
    if (closed_)
        return;
    switch (panState) {
    case CardPANState::undefined:
        cardNumber = std::nullopt;
        return;
    case CardPANState::unmasked:
        // With a display time of 0 no request is made: the plain number is not even fetched, and
        // the masked one shows at once.
        if (secondsUntilDismissal.value() >= 1) {
            unmaskedCardNumberProvider->input =
                std::optional<UnmaskInput>(UnmaskInput{cardInfo.card.id, cardInfo.card.product.issuer});
            return;
        }
        showMaskedNumber();
        return;
    case CardPANState::masked:
        showMaskedNumber();
        return;
    }
}

void CardInfoViewModel::bindProvider() {
    const auto alive = lifetime();
    unmaskedCardNumberProvider->output.publisher()
        .sink([this, alive](const std::optional<UnmaskedCardNumberResponse>& response) {
            // An output without a value is passed over, and an answer arriving after `close`
            // cannot bring the plain number back.
            if (alive.expired() || !response || closed_)
                return;
            auto plain = panDecryptor->decrypt(response->cardNumber);
            // Another card's number is no number for this one: it shows as one that failed.
            if (plain && !cardNumberFitsMaskedNumber(*plain, cardInfo.card.number))
                secureWipe(*plain), plain.reset();
            if (!plain) {
                showMaskedNumber();
                isCardNumberUnavailable = true;
                return;
            }
            // The order matters: `SensitiveText` takes the digits before the local text is wiped.
            // The other way round the row would show wiped text.
            cardNumber = std::optional<SensitiveText>(SensitiveText(*plain));
            secureWipe(plain);
            isCardNumberUnavailable = false;
            isHeaderVisibile = true;
            startCountdown();
        })
        .store(cancellables);
    unmaskedCardNumberProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& error) {
            if (alive.expired() || !error || closed_)
                return;
            // A failed fetch shows the masked number but leaves `isCardNumberUnavailable` as it
            // was, and a countdown already running goes on.
            showMaskedNumber();
        })
        .store(cancellables);
}

void CardInfoViewModel::startCountdown() {
    // A number deciphered again keeps the deadline of the first: showing it again never extends it.
    if (!deadline_)
        deadline_ = scheduler_->now() + std::chrono::seconds(secondsUntilDismissal.value());
    // A second timer beside the running one would only repeat its ticks.
    if (countdown_)
        return;
    countdown_ =
        timerPublisher(tickInterval, scheduler_).sink([this, alive = lifetime()](const Scheduler::Instant&) {
            if (!alive.expired())
                tick();
        });
}

void CardInfoViewModel::tick() {
    if (!deadline_ || closed_)
        return;
    // Computed from the clock, not counted down by one, so late or missed ticks add no display
    // time: with 30 s to show and the next tick after 45 s, `left` is 0 and the screen closes.
    const auto left = secondsLeft(scheduler_->now(), *deadline_);
    // Published only on a change, so two ticks within the same second do not redraw the screen.
    if (left != secondsUntilDismissal.value())
        secondsUntilDismissal = left;
    if (left <= 0)
        close();
}

// Without a deadline `tick` returns at once, so a screen that has shown only the masked number is
// not closed by this.
void CardInfoViewModel::checkDeadline() {
    tick();
}

void CardInfoViewModel::showMaskedNumber() {
    cardNumber = std::optional<SensitiveText>(SensitiveText(cardInfo.card.number));
}

// `closed_` comes first, so that whatever clearing the input sets off in the sinks is ignored. The
// dismissal goes out last, when the masked number is already in place; `tick` is the one caller
// and stops at `closed_`, so it is sent once.
void CardInfoViewModel::close() {
    closed_ = true;
    countdown_.cancel();
    // Off the screen before it goes, also should something keep the screen up.
    unmaskedCardNumberProvider->input = std::nullopt;
    showMaskedNumber();
    isHeaderVisibile = false;
    dismissView.send();
}

} // namespace hvk
