#pragma once
// `CardSettingsView`: the settings of one card: the contactless switch, the card's use abroad
// and the accounts linked to it, as far as the card's actions offer them. The card details push
// it with the card they show and an action that takes every updated card:
//
//     NavigationLink(settingsCell, [card, onCardUpdate] { return makeCardSettingsView(card, onCardUpdate); })
#include "CardFeatures/Settings/CardSettingsLoaders.h"
#include "CardFeatures/Settings/CardSettingsViewModel.h"
#include "VestrelCards/Models/Card.h"
#include "ui/View.h"

#include <functional>

namespace hvk {

struct CardSettingsView {
    Card card;
    std::function<void(const Card&)> onCardUpdate;
    CardSettingsLoaders loaders;

    AnyView body(ViewContext& cx) const;
};

/// The screen for `card`; `onCardUpdate` receives each card that a contactless change returns.
AnyView makeCardSettingsView(const Card& card, std::function<void(const Card&)> onCardUpdate,
                             CardSettingsLoaders loaders = {});

} // namespace hvk
