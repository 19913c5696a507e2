#include "CardFeatures/CardDetails/CardDetailsViewSubscreens.h"

#include "ui/Views.h"

namespace hvk::card_details {

// TODO(cards): the card image, the action tiles, the limit overview and the card settings are
// built beside this screen; each entry below is wired to its screen as that screen arrives.

AnyView cardImage(const CardInfo&) {
    return EmptyView();
}

AnyView actionTiles(const Card&, std::function<void(const Card&, CardActionBanner)>) {
    return EmptyView();
}

AnyView limitOverview(const CardInfo&, std::function<void(const Card&)>) {
    return EmptyView();
}

AnyView cardSettings(const Card&, std::function<void(const Card&)>) {
    return EmptyView();
}

} // namespace hvk::card_details
