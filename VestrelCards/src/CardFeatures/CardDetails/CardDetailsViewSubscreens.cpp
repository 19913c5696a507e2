#include "CardFeatures/CardDetails/CardDetailsViewSubscreens.h"

#include "CardFeatures/CardActions/CardActionTiles.h"
#include "CardFeatures/CardImage/CardImageView.h"
#include "ui/Views.h"

namespace hvk::card_details {

AnyView cardImage(const CardInfo& cardInfo) {
    return CardImageView{cardInfo};
}

AnyView actionTiles(const Card& card, std::function<void(const Card&, CardActionBanner)> onCardUpdate) {
    return CardActionsView{CardActionsViewModel{card, std::move(onCardUpdate)}};
}

// TODO(cards): the limit overview and the card settings are built beside this screen; each entry
// below is wired to its screen as that screen arrives.

AnyView limitOverview(const CardInfo&, std::function<void(const Card&)>) {
    return EmptyView();
}

AnyView cardSettings(const Card&, std::function<void(const Card&)>) {
    return EmptyView();
}

} // namespace hvk::card_details
