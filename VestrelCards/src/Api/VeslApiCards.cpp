#include "VestrelCards/Api/VeslApiCards.h"

#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

namespace hvk {

VeslApiCards::VeslApiCards(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<CardsResponse, Error> VeslApiCards::getCards(std::string cardState, bool reload) const {
    return version2Request<CardsResponse>([cardState = std::move(cardState), reload](const URL& base) {
        return addingQueryParameters(makeRequest(base, URLRequestMethod::get, "cards", reload),
                                     {{"cardState", cardState}});
    });
}

VeslOfflineMocksCards::VeslOfflineMocksCards(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocksCards(std::move(serverConfig), cardsBundle(), nullptr) {}

VeslOfflineMocksCards::VeslOfflineMocksCards(std::shared_ptr<ServerConfig> serverConfig, Bundle bundle,
                                             SchedulerPtr scheduler)
    : VeslOfflineMocks(std::move(serverConfig))
    , bundle_(std::move(bundle))
    , scheduler_(std::move(scheduler)) {}

AnyPublisher<CardsResponse, Error> VeslOfflineMocksCards::getCards(std::string, bool) const {
    return delayedMockPublisher<CardsResponse>(bundle_, "cards_response", answerDelay,
                                               scheduler_ ? scheduler_ : MainQueue::scheduler());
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

AnyPublisher<CardList, Error> cardInfos(const VeslApiCardsProtocol& api, std::string cardState, bool reload) {
    return api.getCards(std::move(cardState), reload).map([](const CardsResponse& response) {
        CardList cards;
        cards.reserve(response.cards.size());
        for (const auto& card : response.cards)
            cards.push_back(std::make_shared<const CardInfo>(card));
        return cards;
    });
}

} // namespace hvk
