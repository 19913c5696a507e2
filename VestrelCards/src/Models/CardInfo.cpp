#include "VestrelCards/Models/CardInfo.h"

namespace hvk {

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

std::string CardInfo::cardVisualImageName() const {
    return "PaymentCards/CardVisuals/fallback";
}

} // namespace hvk
