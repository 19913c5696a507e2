#pragma once
// The picture of one payment card: its product's card visual, the scheme logo in the top right
// corner and, for a blocked or inactive card, a dark layer with the state icon. Silent for
// readers; the details screen's rows speak for the card.
#include "VestrelCards/Models/CardInfo.h"
#include "ui/View.h"

#include <string>

namespace hvk {

struct CardImageView {
    CardInfo cardInfo;

    /// Whether the dark state layer is drawn: a blocked card, or one whose state is inactive.
    bool showsStateLayer() const;
    /// The state icon of that layer: the closed lock for a blocked card, else the deactivated one.
    std::string stateIconName() const;

    AnyView body() const;
};

} // namespace hvk
