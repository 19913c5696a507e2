#pragma once
// The row of card action tiles on the card details: unblock, block, replace, order a PIN letter.
// The card's action flags decide which tiles show and which can be tapped; a tap opens the
// action's screen full screen with the card and the callback for the updated card.
#include "CardFeatures/CardActions/CardActionPair.h"
#include "VestrelCards/Models/Card.h"
#include "ui/View.h"

#include <functional>
#include <string>
#include <vector>

namespace hvk {

class URL;

struct CardActionsViewModel {
    Card card;
    /// Called by the action screens (not by the row) after a successful action.
    std::function<void(const Card&, CardActionBanner)> onCardUpdate;
};

/// One tile of the row, in display order: the flag it reads, its look and its route.
struct CardActionTile {
    Card::Action Card::Actions::*flag;
    const char* image;
    const char* identifier;
    std::string (*label)();
    const URL& (*route)();
};
const std::vector<CardActionTile>& cardActionTiles();

struct CardActionsView {
    CardActionsViewModel viewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
