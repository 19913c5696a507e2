#pragma once
// A card joined with its product's card face and the account it debits: the card value of every
// card screen, and the card as the rest of the app sees it (the shared card interface). Its
// presentation properties are computed on every read.
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/CardFaces.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/CardProtocol.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

using CardsAccountList = std::vector<std::shared_ptr<const AccountProtocol>>;

class CardInfo final : public CardProtocol {
public:
    explicit CardInfo(Card card, std::optional<CardFace> cardFace = std::nullopt,
                      std::shared_ptr<const AccountProtocol> associatedAccount = nullptr)
        : card(std::move(card))
        , cardFace(std::move(cardFace))
        , associatedAccount(std::move(associatedAccount)) {}
    /// The first face whose product id is the card's, and the first account with the card's
    /// account id; either may be missing.
    CardInfo(Card card, const CardFaces& cardFaces, const CardsAccountList& accounts);

    Card card;
    std::optional<CardFace> cardFace;
    std::shared_ptr<const AccountProtocol> associatedAccount;

    const std::string& cardId() const { return card.id; }

    /// `active` for the states active and processing-active, `inactive` for inactive and
    /// processing-inactive, none for an unknown state.
    std::optional<CardsState> cardsState() const;
    bool isCreditCard() const override { return card.product.category == Card::Category::credit; }
    /// "PaymentCards/CardVisuals/" and the face's background image, else "fallback".
    std::string cardVisualPath() const;
    /// "PaymentCards/SchemeLogos/" and the face's blocked logo for a blocked or inactive card, its
    /// normal logo for an unblocked one; none otherwise (a blocked card never shows the normal one).
    std::optional<std::string> schemeLogoPath() const;

    std::string id() const override { return card.id; }
    std::string productName() const override { return card.product.productName; }
    std::string accountId() const override { return card.accountId; }
    std::string number() const override { return card.number; }
    std::string ownerName() const override { return card.ownerName; }
    bool blocked() const override { return card.blocked; }
    std::string cardVisualImageName() const override { return cardVisualPath(); }
    std::optional<std::string> schemeLogoImageName() const override { return schemeLogoPath(); }
    bool canUnblock() const override { return card.actions.unblock == Card::Action::changeable; }
    bool canReplace() const override { return card.actions.replace == Card::Action::changeable; }
    bool canOrderPin() const override { return card.actions.orderPin == Card::Action::changeable; }
    std::optional<CardsState> state() const override { return cardsState(); }
};

using CardList = std::vector<std::shared_ptr<const CardProtocol>>;

} // namespace hvk
