#pragma once
// The cards calls of the e-banking back-end that this build makes: the card list.
#include "VestrelCards/Models/Card.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "reactive/AnyPublisher.h"

#include <string>

namespace hvk {

struct VeslApiCardsProtocol : virtual VeslApiBaseProtocol {
    /// GET "cards?cardState=<cardState>" on the version-2 base; `reload` bypasses the local cache.
    virtual AnyPublisher<CardsResponse, Error> getCards(std::string cardState, bool reload) const = 0;
};

} // namespace hvk
