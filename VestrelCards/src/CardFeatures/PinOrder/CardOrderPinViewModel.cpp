/*
 * Sends the order for a PIN letter and turns its outcome into published state. The constructor
 * builds the provider and subscribes to it; orderPinLetter() later writes the provider's input,
 * which starts the call. `sending_` joins the two halves: a press sets it, and followSendingCall()
 * is given it along with the call's results. Callbacks reach the model through a weak reference to
 * `lifetime_`, which fails to lock once the model is gone.
 */
#include "CardFeatures/PinOrder/CardOrderPinViewModel.h"

#include "CardFeatures/CardActions/CardActionSubscriptions.h"

#include "VestrelCore/L10n/L10n.h"
#include "reactive/Reactive.h"

#include <utility>

namespace hvk {

CardOrderPinViewModel::CardOrderPinViewModel(Card card, std::function<void(const Card&)> onSuccess,
                                             SchedulerPtr scheduler)
    : card(std::move(card))
    , onSuccess(std::move(onSuccess))
    , lifetime_(std::make_shared<CardOrderPinViewModel*>(this)) {
    requestProvider =
        std::make_shared<RequestProvider>(cardActionLoaderConfiguration<RequestProvider>(scheduler),
                                          [](const RequestInput& input) -> AnyPublisher<Card, Error> {
                                              // Looked up for each call, not once in the
                                              // constructor; a missing client becomes a failed
                                              // answer and so takes the same path as a failed
                                              // order.
                                              auto client = cardsClientOrNull();
                                              if (!client)
                                                  return Fail<Card>(missingCardsClientError());
                                              return client->orderPinLetter(input.id, input.issuer);
                                          });

    std::weak_ptr<CardOrderPinViewModel*> weak = lifetime_;
    auto& provider = *requestProvider.peek();
    card_action::followSendingCall(
        provider, scheduler, weak, cancellables, &CardOrderPinViewModel::sending_, [] {
            return CardActionErrorBanner{L10n::cards_details_pin_not_requested_title(),
                                         L10n::cards_details_pin_not_requested_message()};
        });
    provider.isLoading.publisher()
        .receiveOn(scheduler)
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->isLoading = loading;
        })
        .store(cancellables);
}

CardOrderPinViewModel::~CardOrderPinViewModel() {
    // `lifetime_` and `sending_` are declared after the subscriptions and would otherwise be
    // destroyed before them.
    cancellables.clear();
}

void CardOrderPinViewModel::orderPinLetter() {
    if (sending_)
        return;
    // Set before the input is written, so a second press returns above while the first order is
    // still open.
    sending_ = true;
    // A new attempt starts without the failure of the last one.
    errorBanner = std::nullopt;
    error = std::nullopt;
    requestProvider.peek()->input = RequestInput{card.id, card.product.issuer};
}

std::vector<MultilineContent::Item> CardOrderPinViewModel::contentItems() const {
    return {
        MultilineContent::Item(std::nullopt, L10n::cards_pin_order_simple_description()),
        MultilineContent::Item(L10n::cards_blocking_fee(), L10n::cards_pin_order_fee_description()),
        MultilineContent::Item(L10n::cards_module_duration(), L10n::cards_pin_order_duration_description())};
}

} // namespace hvk
