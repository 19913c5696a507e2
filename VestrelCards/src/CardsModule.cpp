#include "VestrelCards/CardsModule.h"

#include "VestrelCards/Api/CardInfoLoaders.h"
#include "VestrelCards/Api/VeslApiCards.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

namespace hvk {

namespace {

bool isDataRoute(const URL& url) {
    return url.host() == "cards" && url.path() == "/data";
}

// Other features see the cards only through the shared card interface.
CardList asCardList(const std::vector<CardInfo>& infos) {
    CardList cards;
    cards.reserve(infos.size());
    for (const auto& info : infos)
        cards.push_back(std::make_shared<const CardInfo>(info));
    return cards;
}

} // namespace

std::optional<ModularResponse> CardsModule::response(const URL& url, const std::any& data) {
    if (!isDataRoute(url))
        return std::nullopt;
    const auto query = queryParameters(url);
    const auto state = query.find("cardsState");
    std::string cardState = state == query.end() ? "ALL" : state->second;
    const auto* reload = std::any_cast<bool>(&data);
    auto api = Container::shared().resolve<VeslApiCardsProtocol>();
    return ModularResponse::makeData(cardInfos(*api, std::move(cardState), reload && *reload)
                                         .map(&asCardList)
                                         .receiveOn(MainQueue::scheduler()));
}

bool CardsModule::canHandle(const URL& url, const std::any&) {
    return isDataRoute(url);
}

void CardsModule::registerDependencies() {
    registerApiClient<VeslApiCardsProtocol, VeslApiCards, VeslOfflineMocksCards>();
}

} // namespace hvk
