#pragma once
// The cards calls: live on the REST client, offline from "cards_response" of the cards bundle.
#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCards/Models/CardInfo.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "dispatch/Scheduler.h"
#include "foundation/Bundle.h"

#include <chrono>
#include <memory>
#include <string>

namespace hvk {

struct VeslApiCards : virtual VeslApi, VeslApiCardsProtocol {
    explicit VeslApiCards(const VeslApi& api = VeslApi::shared());

    AnyPublisher<CardsResponse, Error> getCards(std::string cardState, bool reload) const override;
};

struct VeslOfflineMocksCards : virtual VeslOfflineMocks, VeslApiCardsProtocol {
    static constexpr std::chrono::seconds answerDelay{1};

    explicit VeslOfflineMocksCards(std::shared_ptr<ServerConfig> serverConfig);
    /// `scheduler` none: the main queue.
    VeslOfflineMocksCards(std::shared_ptr<ServerConfig> serverConfig, Bundle bundle, SchedulerPtr scheduler);

    /// The same file for every card state, one second later; `reload` changes nothing.
    AnyPublisher<CardsResponse, Error> getCards(std::string cardState, bool reload) const override;

    /// "VestrelSDK_VestrelCards.bundle" among the app's resources, looked up once; without it the
    /// app stops.
    static const Bundle& cardsBundle();

private:
    Bundle bundle_;
    SchedulerPtr scheduler_;
};

/// The customer's cards of the given state as `CardInfo` values, in the back-end's order.
AnyPublisher<CardList, Error> cardInfos(const VeslApiCardsProtocol& api, std::string cardState, bool reload);

} // namespace hvk
