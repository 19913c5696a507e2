#pragma once
// The parts of the card details that other screens of the module draw: the card's picture, the
// action tiles, the limit overview and the card settings.
#include "CardFeatures/CardActions/CardActionPair.h"
#include "VestrelCards/Models/CardInfo.h"
#include "ui/View.h"

#include <functional>

namespace hvk {

namespace card_details {

AnyView cardImage(const CardInfo& cardInfo);
AnyView actionTiles(const Card& card, std::function<void(const Card&, CardActionBanner)> onCardUpdate);
AnyView limitOverview(const CardInfo& cardInfo, std::function<void(const Card&)> onCardUpdate);
AnyView cardSettings(const Card& card, std::function<void(const Card&)> onCardUpdate);

} // namespace card_details

} // namespace hvk
