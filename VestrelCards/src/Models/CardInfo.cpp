/*
 * Joins a card with its face and account, and derives from them the state and image paths shown
 * for it. The constructor looks both up once; when the card has no matching face, the visual falls
 * back to a fixed image and the scheme logo is absent.
 */
#include "VestrelCards/Models/CardInfo.h"

#include <algorithm>

namespace hvk {

namespace {

constexpr std::string_view cardVisualsPrefix = "PaymentCards/CardVisuals/";
constexpr std::string_view schemeLogosPrefix = "PaymentCards/SchemeLogos/";

std::optional<CardFace> faceOf(const Card& card, const CardFaces& faces) {
    const auto& list = faces.cardFaces;
    auto face = std::find_if(list.begin(), list.end(),
                             [&](const CardFace& f) { return f.cardProductId == card.product.id; });
    return face == list.end() ? std::nullopt : std::optional(*face);
}

std::shared_ptr<const AccountProtocol> accountOf(const Card& card, const CardsAccountList& accounts) {
    // Testing `a` first lets the list hold null accounts, which are passed over instead of being
    // dereferenced.
    auto account = std::find_if(accounts.begin(), accounts.end(),
                                [&](const auto& a) { return a && a->id() == card.accountId; });
    return account == accounts.end() ? nullptr : *account;
}

} // namespace

// `card` is passed without a move: the order in which arguments are evaluated is unspecified, and
// both lookups still read it.
CardInfo::CardInfo(Card card, const CardFaces& cardFaces, const CardsAccountList& accounts)
    : CardInfo(card, faceOf(card, cardFaces), accountOf(card, accounts)) {}

std::optional<CardsState> CardInfo::cardsState() const {
    switch (card.state) {
    case Card::State::active:
    case Card::State::processingActive:
        return CardsState::active;
    case Card::State::inactive:
    case Card::State::processingInactive:
        return CardsState::inactive;
    case Card::State::unknown:
        break;
    }
    return std::nullopt;
}

std::string CardInfo::cardVisualPath() const {
    if (cardFace && cardFace->cardBackgroundImage)
        return std::string(cardVisualsPrefix) + *cardFace->cardBackgroundImage;
    return std::string(cardVisualsPrefix) + "fallback";
}

std::optional<std::string> CardInfo::schemeLogoPath() const {
    if (!cardFace)
        return std::nullopt;
    // An inactive, unblocked card without a blocked logo goes on to the normal one below; a
    // blocked card without one gets no logo.
    if ((cardsState() == CardsState::inactive || card.blocked) && cardFace->schemeLogoBlocked)
        return std::string(schemeLogosPrefix) + *cardFace->schemeLogoBlocked;
    if (!card.blocked && cardFace->schemeLogo)
        return std::string(schemeLogosPrefix) + *cardFace->schemeLogo;
    return std::nullopt;
}

} // namespace hvk
