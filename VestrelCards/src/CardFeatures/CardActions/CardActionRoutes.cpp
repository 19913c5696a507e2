#include "CardFeatures/CardActions/CardActionRoutes.h"

#include "CardFeatures/Blocking/CardBlockingActionView.h"
#include "CardFeatures/CardActions/CardActionPair.h"
#include "CardFeatures/PinOrder/CardOrderPinView.h"
#include "CardFeatures/Replacement/ReplaceCardView.h"
#include "ui/Views.h"

#include <functional>
#include <memory>
#include <utility>

namespace hvk {

namespace {

std::function<void(const Card&)> reporting(const CardActionPair& pair, CardActionBanner banner) {
    return [onCardUpdate = pair.onCardUpdate, banner](const Card& card) {
        if (onCardUpdate)
            onCardUpdate(card, banner);
    };
}

} // namespace

std::optional<ModularResponse> cardActionResponse(const URL& url, const std::any& data) {
    const auto host = url.host();
    if (!host || *host != "cards")
        return std::nullopt;
    const auto* pair = std::any_cast<CardActionPair>(&data);
    if (!pair)
        return std::nullopt;
    const auto route = url.lastPathComponent();
    using Action = CardBlockingActionViewModel::CardBlockingAction;
    if (route == "blocking" || route == "unblocking") {
        const bool blocking = route == "blocking";
        auto viewModel = std::make_shared<CardBlockingActionViewModel>(
            pair->card, blocking ? Action::blocking : Action::unblocking,
            reporting(*pair, blocking ? CardActionBanner::blockCard : CardActionBanner::unblockCard));
        return ModularResponse::makeView(AnyView(CardBlockingActionView{std::move(viewModel)}));
    }
    if (route == "pinOrder") {
        auto viewModel =
            std::make_shared<CardOrderPinViewModel>(pair->card, reporting(*pair, CardActionBanner::orderPin));
        return ModularResponse::makeView(AnyView(CardOrderPinView{std::move(viewModel)}));
    }
    if (route == "replacement") {
        // The view makes its model when it first takes its place, not when the route is answered.
        return ModularResponse::makeView(AnyView(
            ReplaceCardView([card = pair->card, onSuccess = reporting(*pair, CardActionBanner::replaceCard)] {
                return std::make_shared<ReplaceCardViewModel>(card, onSuccess);
            })));
    }
    return std::nullopt;
}

} // namespace hvk
