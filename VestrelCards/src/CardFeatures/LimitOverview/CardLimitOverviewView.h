#pragma once
// The limit overview of one card, as the card details push it: its limits, its current limit,
// the linked account and the success banner after a change; from here the change screens open.
// `onCardChange` receives the card that a change returned.
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/CardInfo.h"
#include "ui/View.h"

#include <functional>

namespace hvk {

struct CardLimitManagementView {
    Card card;
    std::function<void(const Card&)> onCardChange;

    AnyView body(ViewContext& cx) const;
};

AnyView cardLimitOverviewView(const Card& card, std::function<void(const Card&)> onCardChange);
AnyView cardLimitOverviewView(const CardInfo& info, std::function<void(const Card&)> onCardChange);

} // namespace hvk
