#pragma once
// `CardsState`: the card filter of the cards data route ("cardsState" query item) and the state
// a card reports. `CardProtocol`: the part of the card interface that shared code relies on; the
// cards feature's card record implements it.
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

enum class CardsState { active, inactive, all };

/// "ACTIVE", "INACTIVE", "ALL". Not decodable: the filter is only written into routes.
constexpr std::string_view rawValue(CardsState state) {
    switch (state) {
    case CardsState::active:
        return "ACTIVE";
    case CardsState::inactive:
        return "INACTIVE";
    case CardsState::all:
        return "ALL";
    }
    return {};
}

/// Exact match of a raw value; none for any other text.
constexpr std::optional<CardsState> cardsStateFromRawValue(std::string_view text) {
    for (auto state : {CardsState::active, CardsState::inactive, CardsState::all})
        if (rawValue(state) == text)
            return state;
    return std::nullopt;
}

class CardProtocol {
public:
    virtual ~CardProtocol() = default;

    virtual std::string id() const = 0;
    virtual std::string productName() const = 0;
    /// The id of the account the card is linked to.
    virtual std::string accountId() const = 0;
    /// The masked card number.
    virtual std::string number() const = 0;
    virtual std::string ownerName() const = 0;
    virtual bool isCreditCard() const = 0;
    virtual bool blocked() const = 0;
    /// "PaymentCards/CardVisuals/" and the card face's background image, or "fallback".
    virtual std::string cardVisualImageName() const = 0;
    /// "PaymentCards/SchemeLogos/" and the face's logo for the card's state; none when no logo applies.
    virtual std::optional<std::string> schemeLogoImageName() const = 0;

    virtual bool canUnblock() const = 0;
    virtual bool canReplace() const = 0;
    virtual bool canOrderPin() const = 0;
    /// None when the card reports no state.
    virtual std::optional<CardsState> state() const = 0;

    /// Some service action (unblock, replace, PIN order) is offered.
    bool hasCardServiceAction() const { return canUnblock() || canReplace() || canOrderPin(); }
    bool isActive() const { return state() == CardsState::active; }
};

} // namespace hvk
