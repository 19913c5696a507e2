#pragma once
// The limit overview of one card for screens outside the cards module (the demonstration
// gallery): the card's limits, from which its limits are changed. `onCardChange` receives the
// card that a change returned.
#include "VestrelCards/Models/Card.h"
#include "ui/View.h"

#include <functional>

namespace hvk {

AnyView cardLimitOverview(const Card& card, std::function<void(const Card&)> onCardChange);

} // namespace hvk
