#pragma once
// Payment cards in lists. `CardListItem`: the card row (picture, product, owner, masked number)
// that pushes the card details and tells its owner when those details changed the card.
// `CardView`: a card's visual with rounded corners and a view over its top trailing corner.
// `CardUpdatePreferenceKey`: how the card details report that change (last writer wins).
#include "VestrelCore/Models/CardProtocol.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace hvk {

struct CardUpdatePreferenceKey {
    using Value = bool;
    static Value defaultValue() { return false; }
};

struct CardView {
    std::shared_ptr<const CardProtocol> card;
    /// What lies over the top trailing corner; may build nothing.
    std::function<AnyView()> overlayContent;

    AnyView body() const;
};

struct CardListItem {
    std::shared_ptr<const CardProtocol> card;
    /// Called each time the card details report a change.
    std::function<void()> onUpdate;

    /// The picture's asset when the card is blocked or deactivated; none: the card visual.
    static std::optional<std::string> thumbnailImageName(const CardProtocol& card);
    /// The number's spoken tail: its last three characters (all of a shorter number).
    static std::string spokenNumberEnding(const std::string& number);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
