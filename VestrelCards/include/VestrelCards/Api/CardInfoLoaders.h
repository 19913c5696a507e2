#pragma once
// Cards joined with their faces and accounts. Each load asks for the cards (or the one card), the
// card faces and the accounts of "//accounts/data" at once and joins them when all three have
// answered; any failure fails the load, and nothing partial is delivered.
#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCards/Models/CardInfo.h"
#include "reactive/AnyPublisher.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// The publisher that "//accounts/data" answers, or none when that route answers no publisher of
/// accounts. Asked anew on every call.
std::optional<AnyPublisher<CardsAccountList, Error>> cardsAccountsPublisher();

/// The cards of `cardState` in the back-end's order; `reload` goes to the card list only, the
/// faces may come from the cache. Without the accounts route it fails at once with the general
/// error and sends nothing.
AnyPublisher<std::vector<CardInfo>, Error> cardInfos(const VeslApiCardsProtocol& api, std::string cardState,
                                                     bool reload);
/// The card of `id`, joined the same way.
AnyPublisher<CardInfo, Error> cardInfo(const VeslApiCardsProtocol& api, std::string id);

} // namespace hvk
