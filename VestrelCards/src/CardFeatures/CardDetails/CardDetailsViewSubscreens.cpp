/*
 * Puts four card views behind plain functions that return `AnyView`, so a caller needs neither
 * their types nor their headers; the three that take an update callback move it on into the view
 * or view model they make.
 */
#include "CardFeatures/CardDetails/CardDetailsViewSubscreens.h"

#include "CardFeatures/CardActions/CardActionTiles.h"
#include "CardFeatures/CardImage/CardImageView.h"
#include "CardFeatures/LimitOverview/CardLimitOverviewView.h"
#include "CardFeatures/Settings/CardSettingsView.h"
#include "ui/Views.h"

namespace hvk::card_details {

AnyView cardImage(const CardInfo& cardInfo) {
    return CardImageView{cardInfo};
}

AnyView actionTiles(const Card& card, std::function<void(const Card&, CardActionBanner)> onCardUpdate) {
    // Each call builds a new view model from the card passed in.
    return CardActionsView{CardActionsViewModel{card, std::move(onCardUpdate)}};
}

AnyView limitOverview(const CardInfo& cardInfo, std::function<void(const Card&)> onCardUpdate) {
    return cardLimitOverviewView(cardInfo, std::move(onCardUpdate));
}

AnyView cardSettings(const Card& card, std::function<void(const Card&)> onCardUpdate) {
    return makeCardSettingsView(card, std::move(onCardUpdate));
}

} // namespace hvk::card_details
