/*
 * Drives the replacement of a card through two providers, one for the conditions and one for the
 * order. Setting a provider's input starts its call, and the subscriptions made in the constructor
 * carry the results back into the published state. The conditions must be loaded before an order
 * can be built, because reason, fee, address and request body are all derived from them and the
 * two picker indexes. The screen's texts are computed from that state on each call and not stored.
 */
#include "CardFeatures/Replacement/ReplaceCardViewModel.h"

#include "CardFeatures/CardActions/CardActionSubscriptions.h"

#include "VestrelCore/L10n/L10n.h"
#include "reactive/Reactive.h"

#include <utility>

namespace hvk {

// In the constructor's body `card` and `onSuccess` name the moved-from parameters, not the
// members; use `this->` to reach the members there.
ReplaceCardViewModel::ReplaceCardViewModel(Card card, std::function<void(const Card&)> onSuccess,
                                           SchedulerPtr scheduler)
    : card(std::move(card))
    , onSuccess(std::move(onSuccess))
    , lifetime_(std::make_shared<ReplaceCardViewModel*>(this)) {
    replaceCardInfoProvider = std::make_shared<ReplaceCardInfoProvider>(
        cardActionLoaderConfiguration<ReplaceCardInfoProvider>(scheduler),
        [](const InfoInput& input) -> AnyPublisher<CardReplacementInfoResponse, Error> {
            // The client is looked up at each load, so one registered after this model was made is
            // still found. Without one the load ends in an error that takes the same path as a
            // failed call.
            auto client = cardsClientOrNull();
            if (!client)
                return Fail<CardReplacementInfoResponse>(missingCardsClientError());
            return client->getReplacementInfo(input.id, input.issuer);
        });
    replaceCardProvider = std::make_shared<ReplaceCardProvider>(
        cardActionLoaderConfiguration<ReplaceCardProvider>(scheduler),
        [](const OrderInput& input) -> AnyPublisher<Card, Error> {
            auto client = cardsClientOrNull();
            if (!client)
                return Fail<Card>(missingCardsClientError());
            return client->submitReplacement(input.id, input.issuer, input.body);
        });

    // Callbacks get a weak pointer to a token that only this object owns. Once the model is
    // destroyed the token is gone, and a late delivery has no model to reach.
    std::weak_ptr<ReplaceCardViewModel*> weak = lifetime_;
    card_action::follow(replaceCardInfoProvider.peek()->output, scheduler, weak, cancellables,
                        [](ReplaceCardViewModel& model, const CardReplacementInfoResponse& info) {
                            // Stored even when it has no reasons: the address can still be shown,
                            // and loadReplacementInfo treats the conditions as loaded.
                            model.replaceCardInfo = info;
                            // Without a reason no order can be sent: say so instead of offering a dead
                            // button.
                            if (info.orderOptions.empty())
                                model.errorBanner =
                                    CardActionErrorBanner{L10n::cards_replace_no_options_title(),
                                                          L10n::cards_replace_no_options_message()};
                        });
    card_action::follow(replaceCardInfoProvider.peek()->error, scheduler, weak, cancellables,
                        [](ReplaceCardViewModel& model, const Error& failure) {
                            card_action::keepFailure(model, failure,
                                                     {L10n::general_data_cant_be_loaded_screen_title(),
                                                      L10n::cards_replace_reasons_error()});
                        });
    // The class itself only ever sets sending_ to true. The member pointer is handed over so that
    // the flag can follow the call to its end; without a reset no second order could be sent after
    // a failure.
    card_action::followSendingCall(
        *replaceCardProvider.peek(), scheduler, weak, cancellables, &ReplaceCardViewModel::sending_, [] {
            return CardActionErrorBanner{L10n::general_error_title(), L10n::cards_replace_card_error()};
        });
    // Both calls feed the one isLoading flag; loadingText tells them apart.
    card_action::followLoading({replaceCardInfoProvider.peek()->isLoading.publisher(),
                                replaceCardProvider.peek()->isLoading.publisher()},
                               weak, cancellables);
}

ReplaceCardViewModel::~ReplaceCardViewModel() {
    cancellables.clear();
}

void ReplaceCardViewModel::loadReplacementInfo() {
    // This check must stay ahead of the clearing below: on a second appearance after an answer
    // without reasons, the banner that explains the disabled button would otherwise vanish with no
    // new load to bring it back. After a failed load nothing is stored, so the next appearance
    // tries again.
    if (replaceCardInfo.peek() || replaceCardInfoProvider.peek()->isLoading.peek())
        return;
    // A new attempt starts without the failure of the last one.
    errorBanner = std::nullopt;
    error = std::nullopt;
    replaceCardInfoProvider.peek()->input = InfoInput{card.id, card.product.issuer};
}

void ReplaceCardViewModel::orderReplacement() {
    // Empty without conditions or a valid reason; the press then does nothing and leaves the
    // banner as it is.
    auto body = replaceRequestBody();
    if (!body || sending_)
        return;
    // Raised before the input starts the call. Raised afterwards, it could overwrite the reset of
    // a call that had already ended, and block later presses.
    sending_ = true;
    errorBanner = std::nullopt;
    error = std::nullopt;
    replaceCardProvider.peek()->input = OrderInput{card.id, card.product.issuer, std::move(*body)};
}

// An unknown description still gets a row, because skipping one would shift the indexes. With the
// descriptions "CARD_DEFECT" and "OTHER", row 1 reads "OTHER" and selects option 1.
std::vector<std::string> ReplaceCardViewModel::reasonTitles() const {
    std::vector<std::string> titles;
    const auto& info = replaceCardInfo.get();
    if (!info)
        return titles;
    for (const auto& option : info->orderOptions) {
        if (option.description == "CARD_LOST_OR_STOLEN")
            titles.push_back(L10n::cards_replace_lost_or_stolen());
        else if (option.description == "CARD_DEFECT")
            titles.push_back(L10n::cards_replace_defect());
        else
            titles.push_back(option.description);
    }
    return titles;
}

// Points into the stored conditions, so the result must not be kept past a change of
// replaceCardInfo. With two options the indexes 0 and 1 give an option; -1 and 2 give null.
const CardProcessingOption* ReplaceCardViewModel::selectedOption() const {
    const auto& info = replaceCardInfo.get();
    const int index = reasonSelection.get();
    if (!info || index < 0 || index >= static_cast<int>(info->orderOptions.size()))
        return nullptr;
    return &info->orderOptions[static_cast<std::size_t>(index)];
}

// Empty both when no option is selected and when the selected one has no charge, so callers show
// no fee in either case.
std::optional<Amount> ReplaceCardViewModel::selectedCharge() const {
    const auto* option = selectedOption();
    return option ? option->charge : std::nullopt;
}

// Two items without a fee, three with one; the fee sits between the usability message and the
// duration and changes with the chosen reason.
std::vector<MultilineContent::Item> ReplaceCardViewModel::contentItems() const {
    std::vector<MultilineContent::Item> items{
        MultilineContent::Item(std::nullopt, L10n::cards_replace_card_usability_message())};
    if (const auto charge = selectedCharge())
        items.emplace_back(L10n::cards_blocking_fee(),
                           L10n::cards_blocking_charged_directly(charge->description()));
    items.emplace_back(L10n::cards_module_duration(), L10n::card_replace_duration_until_arrival_message());
    return items;
}

std::string ReplaceCardViewModel::actionButtonTitle() const {
    const auto charge = selectedCharge();
    // A card that is blocked already is only replaced; for one still in use the title also
    // announces the block.
    if (card.blocked)
        return charge ? feeFormatText("cards_replace_button_text_with_fee %f %@", *charge)
                      : L10n::cards_replace_button_text();
    return charge ? feeFormatText("cards_block_and_replace_button_text_with_fee %f %@", *charge)
                  : L10n::cards_block_and_replace_button_text();
}

std::optional<ReplaceRequestBody> ReplaceCardViewModel::replaceRequestBody() const {
    const auto* option = selectedOption();
    if (!option)
        return std::nullopt;
    // A selected option exists only when the conditions do, so the optional holds a value here.
    const auto& info = *replaceCardInfo.peek();
    ReplaceRequestBody body;
    // Both addresses go into the order, although the screen shows just one of them.
    body.addressAccountOwner = info.addressAccountOwner;
    body.addressCardOwner = info.addressCardOwner;
    body.orderNewPin = newPinSelection.peek() == 1;
    // The code is sent, not the description that the picker titles come from.
    body.replaceReasonCode = option->code;
    return body;
}

std::vector<std::string> ReplaceCardViewModel::deliveryAddressLines() const {
    const auto& info = replaceCardInfo.get();
    if (!info)
        return {};
    // An empty card owner address gives way to the account owner's as a whole; lines of the two
    // are never mixed. If both are empty the result is empty.
    return info->addressCardOwner.empty() ? info->addressAccountOwner : info->addressCardOwner;
}

bool ReplaceCardViewModel::isOrderButtonDisabled() const {
    const auto& info = replaceCardInfo.get();
    // Covers neither a running order nor an index out of range; orderReplacement handles those two
    // itself.
    return !info || info->orderOptions.empty();
}

std::string ReplaceCardViewModel::loadingText() const {
    // Empty while only the conditions load.
    return replaceCardProvider.peek()->isLoading.get() ? L10n::generic_processing() : std::string();
}

} // namespace hvk
