#pragma once
// The cards calls: live on the REST client, offline from the answer files of the cards bundle
// "VestrelSDK_VestrelCards.bundle" ("<call>_response.json"), one second later on the main queue,
// whatever the arguments. Live requests are built when the call is made, so the CSRF token and
// cookies of that moment go with them; a request that cannot be built fails the call unsent.
#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "dispatch/Scheduler.h"
#include "foundation/Bundle.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace hvk {

struct VeslApiCards : virtual VeslApi, VeslApiCardsProtocol {
    explicit VeslApiCards(const VeslApi& api = VeslApi::shared());

    AnyPublisher<CardsResponse, Error> getCards(std::string cardState, bool reload) const override;
    AnyPublisher<CardFaces, Error> getCardFaces(bool reload) const override;
    AnyPublisher<Card, Error> getCard(std::string id) const override;
    AnyPublisher<CardBlockStateReasonResponse, Error> getBlockReasons(std::string id,
                                                                      Card::Issuer issuer) const override;
    AnyPublisher<Card, Error> submitBlock(std::string id, Card::Issuer issuer,
                                          std::optional<std::int64_t> blockingCode) const override;
    AnyPublisher<CardBlockStateReasonResponse, Error> getUnblockReasons(std::string id,
                                                                        Card::Issuer issuer) const override;
    AnyPublisher<Card, Error> submitUnblock(std::string id, Card::Issuer issuer,
                                            std::optional<std::int64_t> unblockingCode) const override;
    AnyPublisher<CardReplacementInfoResponse, Error> getReplacementInfo(std::string id,
                                                                        Card::Issuer issuer) const override;
    AnyPublisher<Card, Error> submitReplacement(std::string id, Card::Issuer issuer,
                                                const ReplaceRequestBody& body) const override;
    AnyPublisher<Card, Error> changeCardLimits(const CardLimitChangeBody& body, std::string id,
                                               Card::Issuer issuer) const override;
    AnyPublisher<Card, Error> activateContactless(std::string id, Card::Issuer issuer) const override;
    AnyPublisher<Card, Error> deactivateContactless(std::string id, Card::Issuer issuer) const override;
    AnyPublisher<Card, Error> orderPinLetter(std::string id, Card::Issuer issuer) const override;
    AnyPublisher<MultiAccountResponse, Error> getMultiAccounts(std::string id,
                                                               Card::Issuer issuer) const override;
    AnyPublisher<Void, Error> associateAccount(std::string id, Card::Issuer issuer,
                                               std::string accountId) const override;
    AnyPublisher<CardRegionsResponse, Error> getRegions(std::string id, Card::Issuer issuer) const override;
    AnyPublisher<Region, Error>
    updateRegionBlockingState(std::string id, Card::Issuer issuer, std::string regionId,
                              const UpdateRegionBlockingStateRequestBody& body) const override;
    AnyPublisher<UnmaskedCardNumberResponse, Error> unmaskCardNumber(std::string id,
                                                                     Card::Issuer issuer) const override;
};

struct VeslOfflineMocksCards : virtual VeslOfflineMocks, VeslApiCardsProtocol {
    static constexpr std::chrono::seconds answerDelay{1};

    /// The app's demo: the user's changes are kept for the process, whichever client is made.
    explicit VeslOfflineMocksCards(std::shared_ptr<ServerConfig> serverConfig);
    /// `scheduler` none: the main queue. The changes are this client's own.
    VeslOfflineMocksCards(std::shared_ptr<ServerConfig> serverConfig, Bundle bundle, SchedulerPtr scheduler);

    /// Every answer but `associateAccount` (one empty value, no file) is the call's file; the
    /// card calls answer the demo card asked for as the user's actions left it (its details,
    /// number, blocking, limits, contactless switch), the file only for a card it does not hold.
    AnyPublisher<CardsResponse, Error> getCards(std::string cardState, bool reload) const override;
    AnyPublisher<CardFaces, Error> getCardFaces(bool reload) const override;
    AnyPublisher<Card, Error> getCard(std::string id) const override;
    AnyPublisher<CardBlockStateReasonResponse, Error> getBlockReasons(std::string id,
                                                                      Card::Issuer issuer) const override;
    AnyPublisher<Card, Error> submitBlock(std::string id, Card::Issuer issuer,
                                          std::optional<std::int64_t> blockingCode) const override;
    AnyPublisher<CardBlockStateReasonResponse, Error> getUnblockReasons(std::string id,
                                                                        Card::Issuer issuer) const override;
    AnyPublisher<Card, Error> submitUnblock(std::string id, Card::Issuer issuer,
                                            std::optional<std::int64_t> unblockingCode) const override;
    AnyPublisher<CardReplacementInfoResponse, Error> getReplacementInfo(std::string id,
                                                                        Card::Issuer issuer) const override;
    AnyPublisher<Card, Error> submitReplacement(std::string id, Card::Issuer issuer,
                                                const ReplaceRequestBody& body) const override;
    AnyPublisher<Card, Error> changeCardLimits(const CardLimitChangeBody& body, std::string id,
                                               Card::Issuer issuer) const override;
    AnyPublisher<Card, Error> activateContactless(std::string id, Card::Issuer issuer) const override;
    AnyPublisher<Card, Error> deactivateContactless(std::string id, Card::Issuer issuer) const override;
    AnyPublisher<Card, Error> orderPinLetter(std::string id, Card::Issuer issuer) const override;
    AnyPublisher<MultiAccountResponse, Error> getMultiAccounts(std::string id,
                                                               Card::Issuer issuer) const override;
    AnyPublisher<Void, Error> associateAccount(std::string id, Card::Issuer issuer,
                                               std::string accountId) const override;
    AnyPublisher<CardRegionsResponse, Error> getRegions(std::string id, Card::Issuer issuer) const override;
    AnyPublisher<Region, Error>
    updateRegionBlockingState(std::string id, Card::Issuer issuer, std::string regionId,
                              const UpdateRegionBlockingStateRequestBody& body) const override;
    AnyPublisher<UnmaskedCardNumberResponse, Error> unmaskCardNumber(std::string id,
                                                                     Card::Issuer issuer) const override;

    /// "VestrelSDK_VestrelCards.bundle" among the app's resources, looked up once; without it the
    /// app stops.
    static const Bundle& cardsBundle();

    /// What the user changed in the demo (cards, linked accounts, regions), which later
    /// answers of the same calls show.
    struct DemoChanges;

private:
    template <class T> AnyPublisher<T, Error> answer(const char* file) const;
    /// The answer of `file` together with the list of `listFile`, after the one answer delay.
    template <class T, class List>
    AnyPublisher<std::tuple<T, List>, Error> answerWithList(const char* file, const char* listFile) const;
    AnyPublisher<Card, Error> switchContactless(std::string id, const char* file, bool activate) const;

    Bundle bundle_;
    SchedulerPtr scheduler_;
    std::shared_ptr<DemoChanges> changes_;
};

} // namespace hvk
