#pragma once
// A card as the rest of the app sees it: the back-end's card behind the shared card interface.
// This build joins no card face, so every card shows the fallback visual and no scheme logo.
#include "VestrelCards/Models/Card.h"
#include "VestrelCore/Models/CardProtocol.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class CardInfo final : public CardProtocol {
public:
    explicit CardInfo(Card card)
        : card(std::move(card)) {}

    const Card card;

    /// `active` for the states active and processing-active, `inactive` for inactive and
    /// processing-inactive, none for an unknown state.
    std::optional<CardsState> cardsState() const;
    bool isCreditCard() const override { return card.product.category == Card::Category::credit; }

    std::string id() const override { return card.id; }
    std::string productName() const override { return card.product.productName; }
    std::string accountId() const override { return card.accountId; }
    std::string number() const override { return card.number; }
    std::string ownerName() const override { return card.ownerName; }
    bool blocked() const override { return card.blocked; }
    std::string cardVisualImageName() const override;
    std::optional<std::string> schemeLogoImageName() const override { return std::nullopt; }
    bool canUnblock() const override { return card.actions.unblock == Card::Action::changeable; }
    bool canReplace() const override { return card.actions.replace == Card::Action::changeable; }
    bool canOrderPin() const override { return card.actions.orderPin == Card::Action::changeable; }
    std::optional<CardsState> state() const override { return cardsState(); }
};

using CardList = std::vector<std::shared_ptr<const CardProtocol>>;

} // namespace hvk
