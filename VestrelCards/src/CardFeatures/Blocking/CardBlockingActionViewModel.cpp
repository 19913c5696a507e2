#include "CardFeatures/Blocking/CardBlockingActionViewModel.h"

#include "CardFeatures/CardActions/CardActionSubscriptions.h"

#include "VestrelCore/L10n/L10n.h"
#include "reactive/Reactive.h"

#include <utility>

namespace hvk {

using CardBlockingAction = CardBlockingActionViewModel::CardBlockingAction;

CardBlockingActionViewModel::CardBlockingActionViewModel(Card card, CardBlockingAction action,
                                                         std::function<void(const Card&)> onSuccess,
                                                         SchedulerPtr scheduler)
    : action(action)
    , card(std::move(card))
    , onSuccess(std::move(onSuccess))
    , lifetime_(std::make_shared<CardBlockingActionViewModel*>(this)) {
    pickerSelection.setDidSet([this](const int&) {
        const auto& offered = reasons.peek();
        const int index = pickerSelection.peek();
        if (offered && index >= 0 && index < static_cast<int>(offered->size()))
            selectedReason = (*offered)[static_cast<std::size_t>(index)];
    });
    requestProvider = std::make_shared<RequestProvider>(
        cardActionLoaderConfiguration<RequestProvider>(scheduler),
        [](const RequestInput& input) -> AnyPublisher<Card, Error> {
            auto client = cardsClientOrNull();
            if (!client)
                return Fail<Card>(missingCardsClientError());
            return input.action == CardBlockingAction::blocking
                       ? client->submitBlock(input.id, input.issuer, input.code)
                       : client->submitUnblock(input.id, input.issuer, input.code);
        });
    reasonsProvider = std::make_shared<ReasonsProvider>(
        cardActionLoaderConfiguration<ReasonsProvider>(scheduler),
        [](const ReasonsInput& input) -> AnyPublisher<std::vector<CardProcessingOption>, Error> {
            auto client = cardsClientOrNull();
            if (!client)
                return Fail<std::vector<CardProcessingOption>>(missingCardsClientError());
            auto answer = input.action == CardBlockingAction::blocking
                              ? client->getBlockReasons(input.id, input.issuer)
                              : client->getUnblockReasons(input.id, input.issuer);
            return answer.map([](const CardBlockStateReasonResponse& response) { return response.reasons; });
        });

    std::weak_ptr<CardBlockingActionViewModel*> weak = lifetime_;
    card_action::follow(
        reasonsProvider.peek()->output, scheduler, weak, cancellables,
        [](CardBlockingActionViewModel& model, const std::vector<CardProcessingOption>& offered) {
            model.reasons = offered;
            model.selectedReason =
                offered.empty() ? std::nullopt : std::optional<CardProcessingOption>(offered.front());
            // A card that needs a reason but is offered none cannot be sent: say why.
            if (offered.empty())
                model.errorBanner =
                    model.action == CardBlockingAction::blocking
                        ? CardActionErrorBanner{L10n::cards_blocking_no_reasons_title(),
                                                L10n::cards_blocking_no_reasons_message()}
                        : CardActionErrorBanner{L10n::cards_blocking_no_unblocking_reasons_title(),
                                                L10n::cards_blocking_no_unblocking_reasons_message()};
        });
    card_action::follow(reasonsProvider.peek()->error, scheduler, weak, cancellables,
                        [](CardBlockingActionViewModel& model, const Error& failure) {
                            card_action::keepFailure(model, failure,
                                                     {L10n::general_data_cant_be_loaded_screen_title(),
                                                      model.action == CardBlockingAction::blocking
                                                          ? L10n::cards_blocking_reasons_error()
                                                          : L10n::cards_blocking_unblocking_reasons_error()});
                        });
    card_action::followSendingCall(*requestProvider.peek(), scheduler, weak, cancellables,
                                   &CardBlockingActionViewModel::sending_, [] {
                                       return CardActionErrorBanner{L10n::general_error_title(),
                                                                    L10n::generic_technical_error_message()};
                                   });
    card_action::followLoading(
        {reasonsProvider.peek()->isLoading.publisher(), requestProvider.peek()->isLoading.publisher()}, weak,
        cancellables);
}

CardBlockingActionViewModel::~CardBlockingActionViewModel() {
    cancellables.clear();
}

bool CardBlockingActionViewModel::isCardWithoutReasons() const {
    return card.product.category == Card::Category::credit || card.product.issuer == Card::Issuer::viseca;
}

void CardBlockingActionViewModel::loadReasons() {
    if (isCardWithoutReasons()) {
        reasons = std::vector<CardProcessingOption>{};
        return;
    }
    if (reasons.peek() || reasonsProvider.peek()->isLoading.peek())
        return;
    // A new attempt starts without the failure of the last one.
    errorBanner = std::nullopt;
    error = std::nullopt;
    reasonsProvider.peek()->input = ReasonsInput{card.id, card.product.issuer, action};
}

void CardBlockingActionViewModel::performAction() {
    // A second press while the first is on its way would block (or unblock) twice.
    if (sending_)
        return;
    sending_ = true;
    errorBanner = std::nullopt;
    error = std::nullopt;
    requestProvider.peek()->input = RequestInput{
        card.id, card.product.issuer,
        selectedReason ? std::optional<std::int64_t>(selectedReason->code) : std::nullopt, action};
}

bool CardBlockingActionViewModel::isActionButtonDisabled() const {
    if (isCardWithoutReasons())
        return false;
    const auto& offered = reasons.get();
    return !offered || offered->empty();
}

std::vector<MultilineContent::Item> CardBlockingActionViewModel::contentItems() const {
    if (action == CardBlockingAction::unblocking)
        return {
            MultilineContent::Item(std::nullopt, L10n::cards_blocking_unblocked_card_usability()),
            MultilineContent::Item(L10n::cards_blocking_unblock(), L10n::cards_blocking_free_of_charge())};
    pickerSelection.markRead();
    reasons.markRead();
    std::vector<MultilineContent::Item> items{
        MultilineContent::Item(std::nullopt, L10n::cards_blocking_blocked_card_usability())};
    if (selectedReason) {
        const auto& charge = selectedReason->charge;
        items.emplace_back(L10n::cards_blocking_fee(),
                           charge ? L10n::cards_blocking_charged_directly(charge->description())
                                  : std::string());
        items.emplace_back(L10n::cards_blocking_unblock(), L10n::cards_blocking_free_of_charge());
    }
    return items;
}

std::string CardBlockingActionViewModel::actionButtonTitle() const {
    if (action == CardBlockingAction::unblocking)
        return L10n::cards_blocking_unblock_button_text();
    pickerSelection.markRead();
    reasons.markRead();
    if (selectedReason && selectedReason->charge)
        return feeFormatText("cards_blocking_block_button_text %f %@", *selectedReason->charge);
    return L10n::cards_blocking_block_card_immediately();
}

std::string CardBlockingActionViewModel::loadingText() const {
    if (reasonsProvider.peek()->isLoading.get())
        return "";
    return action == CardBlockingAction::unblocking ? L10n::cards_blocking_unblocking()
                                                    : L10n::cards_blocking_blocking();
}

std::string CardBlockingActionViewModel::title() const {
    return action == CardBlockingAction::unblocking ? L10n::cards_blocking_unblock_card_title()
                                                    : L10n::cards_blocking_block_card_title();
}

} // namespace hvk
