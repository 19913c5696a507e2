#include "VestrelCards/Api/VeslApiCards.h"

#include "VestrelCards/Api/CardsRequests.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <exception>

namespace hvk {

namespace {

// Built now, not on subscription: the request carries the session state of the call.
template <class Build>
std::optional<URLRequest> builtRequest(const VeslApi& api, Build build, Error& failure) {
    try {
        return build(api.serverConfig()->integrationLayerApiVersion2Base());
    } catch (...) {
        try {
            detail::rethrowAsError(std::current_exception());
        } catch (const Error& error) {
            failure = error;
        }
    }
    return std::nullopt;
}

template <class T, class Build> AnyPublisher<T, Error> sendCardsRequest(const VeslApi& api, Build build) {
    Error failure = Error(APIError::general());
    auto request = builtRequest(api, build, failure);
    if (!request)
        return Fail<T>(failure);
    return decodedPublisher<T>(*request, api.session());
}

template <class Build> AnyPublisher<Void, Error> sendCardsVoidRequest(const VeslApi& api, Build build) {
    Error failure = Error(APIError::general());
    auto request = builtRequest(api, build, failure);
    if (!request)
        return Fail<Void>(failure);
    return voidPublisher(*request, api.session());
}

} // namespace

VeslApiCards::VeslApiCards(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<CardsResponse, Error> VeslApiCards::getCards(std::string cardState, bool reload) const {
    return sendCardsRequest<CardsResponse>(
        *this, [&](const URL& base) { return CardsRequests::cards(base, cardState, reload); });
}

AnyPublisher<CardFaces, Error> VeslApiCards::getCardFaces(bool reload) const {
    return sendCardsRequest<CardFaces>(
        *this, [&](const URL& base) { return CardsRequests::cardFaces(base, reload); });
}

AnyPublisher<Card, Error> VeslApiCards::getCard(std::string id) const {
    return sendCardsRequest<Card>(*this, [&](const URL& base) { return CardsRequests::card(base, id); });
}

AnyPublisher<CardBlockStateReasonResponse, Error> VeslApiCards::getBlockReasons(std::string id,
                                                                                Card::Issuer issuer) const {
    return sendCardsRequest<CardBlockStateReasonResponse>(
        *this, [&](const URL& base) { return CardsRequests::blockReasons(base, id, issuer); });
}

AnyPublisher<Card, Error> VeslApiCards::submitBlock(std::string id, Card::Issuer issuer,
                                                    std::optional<std::int64_t> blockingCode) const {
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::block(base, id, issuer, blockingCode); });
}

AnyPublisher<CardBlockStateReasonResponse, Error> VeslApiCards::getUnblockReasons(std::string id,
                                                                                  Card::Issuer issuer) const {
    return sendCardsRequest<CardBlockStateReasonResponse>(
        *this, [&](const URL& base) { return CardsRequests::unblockReasons(base, id, issuer); });
}

AnyPublisher<Card, Error> VeslApiCards::submitUnblock(std::string id, Card::Issuer issuer,
                                                      std::optional<std::int64_t> unblockingCode) const {
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::unblock(base, id, issuer, unblockingCode); });
}

AnyPublisher<CardReplacementInfoResponse, Error> VeslApiCards::getReplacementInfo(std::string id,
                                                                                  Card::Issuer issuer) const {
    return sendCardsRequest<CardReplacementInfoResponse>(
        *this, [&](const URL& base) { return CardsRequests::replacementInfo(base, id, issuer); });
}

AnyPublisher<Card, Error> VeslApiCards::submitReplacement(std::string id, Card::Issuer issuer,
                                                          const ReplaceRequestBody& body) const {
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::replacement(base, id, issuer, body); });
}

AnyPublisher<Card, Error> VeslApiCards::changeCardLimits(const CardLimitChangeBody& body, std::string id,
                                                         Card::Issuer issuer) const {
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::limits(base, body, id, issuer); });
}

AnyPublisher<Card, Error> VeslApiCards::activateContactless(std::string id, Card::Issuer issuer) const {
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::activateContactless(base, id, issuer); });
}

AnyPublisher<Card, Error> VeslApiCards::deactivateContactless(std::string id, Card::Issuer issuer) const {
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::deactivateContactless(base, id, issuer); });
}

AnyPublisher<Card, Error> VeslApiCards::orderPinLetter(std::string id, Card::Issuer issuer) const {
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::pinLetter(base, id, issuer); });
}

AnyPublisher<MultiAccountResponse, Error> VeslApiCards::getMultiAccounts(std::string id,
                                                                         Card::Issuer issuer) const {
    return sendCardsRequest<MultiAccountResponse>(
        *this, [&](const URL& base) { return CardsRequests::multiAccounts(base, id, issuer); });
}

AnyPublisher<Void, Error> VeslApiCards::associateAccount(std::string id, Card::Issuer issuer,
                                                         std::string accountId) const {
    return sendCardsVoidRequest(
        *this, [&](const URL& base) { return CardsRequests::associateAccount(base, id, issuer, accountId); });
}

AnyPublisher<CardRegionsResponse, Error> VeslApiCards::getRegions(std::string id, Card::Issuer issuer) const {
    return sendCardsRequest<CardRegionsResponse>(
        *this, [&](const URL& base) { return CardsRequests::regions(base, id, issuer); });
}

AnyPublisher<Region, Error>
VeslApiCards::updateRegionBlockingState(std::string id, Card::Issuer issuer, std::string regionId,
                                        const UpdateRegionBlockingStateRequestBody& body) const {
    return sendCardsRequest<Region>(*this, [&](const URL& base) {
        return CardsRequests::updateRegion(base, id, issuer, regionId, body);
    });
}

AnyPublisher<UnmaskedCardNumberResponse, Error> VeslApiCards::unmaskCardNumber(std::string id,
                                                                               Card::Issuer issuer) const {
    return sendCardsRequest<UnmaskedCardNumberResponse>(
        *this, [&](const URL& base) { return CardsRequests::unmaskCardNumber(base, id, issuer); });
}

VeslOfflineMocksCards::VeslOfflineMocksCards(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocksCards(std::move(serverConfig), cardsBundle(), nullptr) {}

VeslOfflineMocksCards::VeslOfflineMocksCards(std::shared_ptr<ServerConfig> serverConfig, Bundle bundle,
                                             SchedulerPtr scheduler)
    : VeslOfflineMocks(std::move(serverConfig))
    , bundle_(std::move(bundle))
    , scheduler_(std::move(scheduler)) {}

template <class T> AnyPublisher<T, Error> VeslOfflineMocksCards::answer(const char* file) const {
    return delayedMockPublisher<T>(bundle_, file, answerDelay,
                                   scheduler_ ? scheduler_ : MainQueue::scheduler());
}

AnyPublisher<CardsResponse, Error> VeslOfflineMocksCards::getCards(std::string, bool) const {
    return answer<CardsResponse>("cards_response");
}

AnyPublisher<CardFaces, Error> VeslOfflineMocksCards::getCardFaces(bool) const {
    return answer<CardFaces>("card_faces_response");
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::getCard(std::string) const {
    return answer<Card>("card_details_response");
}

AnyPublisher<CardBlockStateReasonResponse, Error> VeslOfflineMocksCards::getBlockReasons(std::string,
                                                                                         Card::Issuer) const {
    return answer<CardBlockStateReasonResponse>("card_block_reasons_response");
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::submitBlock(std::string, Card::Issuer,
                                                             std::optional<std::int64_t>) const {
    return answer<Card>("card_block_response");
}

AnyPublisher<CardBlockStateReasonResponse, Error>
VeslOfflineMocksCards::getUnblockReasons(std::string, Card::Issuer) const {
    return answer<CardBlockStateReasonResponse>("card_unblock_reasons_response");
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::submitUnblock(std::string, Card::Issuer,
                                                               std::optional<std::int64_t>) const {
    return answer<Card>("card_unblock_response");
}

AnyPublisher<CardReplacementInfoResponse, Error>
VeslOfflineMocksCards::getReplacementInfo(std::string, Card::Issuer) const {
    return answer<CardReplacementInfoResponse>("card_replace_info_response");
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::submitReplacement(std::string, Card::Issuer,
                                                                   const ReplaceRequestBody&) const {
    return answer<Card>("card_replace_response");
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::changeCardLimits(const CardLimitChangeBody&, std::string,
                                                                  Card::Issuer) const {
    return answer<Card>("card_limit_change_response");
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::activateContactless(std::string, Card::Issuer) const {
    return answer<Card>("card_activate_contactless_response");
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::deactivateContactless(std::string, Card::Issuer) const {
    return answer<Card>("card_deactivate_contactless_response");
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::orderPinLetter(std::string, Card::Issuer) const {
    return answer<Card>("card_pin_letter_response");
}

AnyPublisher<MultiAccountResponse, Error> VeslOfflineMocksCards::getMultiAccounts(std::string,
                                                                                  Card::Issuer) const {
    return answer<MultiAccountResponse>("multi_account_response");
}

AnyPublisher<Void, Error> VeslOfflineMocksCards::associateAccount(std::string, Card::Issuer,
                                                                  std::string) const {
    return delayedVoidResponse(answerDelay, scheduler_ ? scheduler_ : MainQueue::scheduler());
}

AnyPublisher<CardRegionsResponse, Error> VeslOfflineMocksCards::getRegions(std::string, Card::Issuer) const {
    return answer<CardRegionsResponse>("card_regions_response");
}

AnyPublisher<Region, Error>
VeslOfflineMocksCards::updateRegionBlockingState(std::string, Card::Issuer, std::string,
                                                 const UpdateRegionBlockingStateRequestBody&) const {
    return answer<Region>("card_update_regions_response");
}

AnyPublisher<UnmaskedCardNumberResponse, Error> VeslOfflineMocksCards::unmaskCardNumber(std::string,
                                                                                        Card::Issuer) const {
    return answer<UnmaskedCardNumberResponse>("unmasked_card_number_response");
}

const Bundle& VeslOfflineMocksCards::cardsBundle() {
    static const Bundle bundle = [] {
        auto found = Bundle::main().bundle("VestrelSDK_VestrelCards.bundle");
        if (!found)
            fatalError("unable to find bundle named VestrelSDK_VestrelCards");
        return *found;
    }();
    return bundle;
}

} // namespace hvk
