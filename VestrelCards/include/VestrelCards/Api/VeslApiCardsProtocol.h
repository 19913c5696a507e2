#pragma once
// The cards calls of the e-banking back-end, all under "cards" of the version-2 base. The card
// functions are addressed by the card's id and its issuer ("cards/<id>/<ISSUER>/..."); ids go
// into the path as one segment each, and a call with an empty id fails before it is sent.
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/CardFaces.h"
#include "VestrelCards/Models/CardProcessingOption.h"
#include "VestrelCards/Models/CardRequestBodies.h"
#include "VestrelCards/Models/MultiAccount.h"
#include "VestrelCards/Models/Region.h"
#include "VestrelCards/Models/UnmaskedCardNumberResponse.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Completion.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

struct VeslApiCardsProtocol : virtual VeslApiBaseProtocol {
    /// GET "cards?cardState=<cardState>"; `reload` bypasses the local cache.
    virtual AnyPublisher<CardsResponse, Error> getCards(std::string cardState, bool reload) const = 0;
    /// GET "cards/faces"; `reload` bypasses the local cache.
    virtual AnyPublisher<CardFaces, Error> getCardFaces(bool reload) const = 0;
    /// GET "cards/<id>".
    virtual AnyPublisher<Card, Error> getCard(std::string id) const = 0;
    /// GET ".../block".
    virtual AnyPublisher<CardBlockStateReasonResponse, Error> getBlockReasons(std::string id,
                                                                              Card::Issuer issuer) const = 0;
    /// PATCH ".../block" with {"blockingCode": code}, null without a code.
    virtual AnyPublisher<Card, Error> submitBlock(std::string id, Card::Issuer issuer,
                                                  std::optional<std::int64_t> blockingCode) const = 0;
    /// GET ".../unblock".
    virtual AnyPublisher<CardBlockStateReasonResponse, Error>
    getUnblockReasons(std::string id, Card::Issuer issuer) const = 0;
    /// PATCH ".../unblock" with {"unblockingCode": code}, null without a code.
    virtual AnyPublisher<Card, Error> submitUnblock(std::string id, Card::Issuer issuer,
                                                    std::optional<std::int64_t> unblockingCode) const = 0;
    /// GET ".../replace".
    virtual AnyPublisher<CardReplacementInfoResponse, Error>
    getReplacementInfo(std::string id, Card::Issuer issuer) const = 0;
    /// PATCH ".../replace".
    virtual AnyPublisher<Card, Error> submitReplacement(std::string id, Card::Issuer issuer,
                                                        const ReplaceRequestBody& body) const = 0;
    /// PATCH ".../limit"; the body comes first.
    virtual AnyPublisher<Card, Error> changeCardLimits(const CardLimitChangeBody& body, std::string id,
                                                       Card::Issuer issuer) const = 0;
    /// PATCH ".../activate-contactless".
    virtual AnyPublisher<Card, Error> activateContactless(std::string id, Card::Issuer issuer) const = 0;
    /// PATCH ".../deactivate-contactless".
    virtual AnyPublisher<Card, Error> deactivateContactless(std::string id, Card::Issuer issuer) const = 0;
    /// PATCH ".../pinletter".
    virtual AnyPublisher<Card, Error> orderPinLetter(std::string id, Card::Issuer issuer) const = 0;
    /// GET ".../multiaccount".
    virtual AnyPublisher<MultiAccountResponse, Error> getMultiAccounts(std::string id,
                                                                       Card::Issuer issuer) const = 0;
    /// PUT ".../multiaccount/<accountId>"; any 2xx answer succeeds, its body is dropped.
    virtual AnyPublisher<Void, Error> associateAccount(std::string id, Card::Issuer issuer,
                                                       std::string accountId) const = 0;
    /// GET ".../regions".
    virtual AnyPublisher<CardRegionsResponse, Error> getRegions(std::string id,
                                                                Card::Issuer issuer) const = 0;
    /// PATCH ".../regions/<regionId>"; answers the changed region.
    virtual AnyPublisher<Region, Error>
    updateRegionBlockingState(std::string id, Card::Issuer issuer, std::string regionId,
                              const UpdateRegionBlockingStateRequestBody& body) const = 0;
    /// GET ".../card-number/unmask"; the number comes enciphered.
    virtual AnyPublisher<UnmaskedCardNumberResponse, Error> unmaskCardNumber(std::string id,
                                                                             Card::Issuer issuer) const = 0;
};

} // namespace hvk
