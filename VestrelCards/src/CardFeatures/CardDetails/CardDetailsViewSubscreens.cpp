#include "CardFeatures/CardDetails/CardDetailsViewSubscreens.h"

#include "CardFeatures/CardActions/CardActionTiles.h"
#include "CardFeatures/CardImage/CardImageView.h"
#include "CardFeatures/Settings/CardSettingsView.h"
#include "ui/Views.h"

namespace hvk::card_details {

AnyView cardImage(const CardInfo& cardInfo) {
    return CardImageView{cardInfo};
}

AnyView actionTiles(const Card& card, std::function<void(const Card&, CardActionBanner)> onCardUpdate) {
    return CardActionsView{CardActionsViewModel{card, std::move(onCardUpdate)}};
}

// TODO(cards): the limit overview is built beside this screen; it is wired here when it arrives.

AnyView limitOverview(const CardInfo&, std::function<void(const Card&)>) {
    return EmptyView();
}

AnyView cardSettings(const Card& card, std::function<void(const Card&)> onCardUpdate) {
    return makeCardSettingsView(card, std::move(onCardUpdate));
}

} // namespace hvk::card_details
