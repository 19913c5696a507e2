#pragma once
// What the card action screens hand back: the success message to show and the card and callback
// they are opened with.
#include "VestrelCards/Models/Card.h"

#include <functional>

namespace hvk {

// The successful card actions; the details screen picks its banner texts by case.
enum class CardActionBanner { blockCard, unblockCard, orderPin, replaceCard };

// Route data of the card action routes: the card to act on, and who learns of the updated card
// and which action produced it.
struct CardActionPair {
    Card card;
    std::function<void(const Card&, CardActionBanner)> onCardUpdate;
};

} // namespace hvk
