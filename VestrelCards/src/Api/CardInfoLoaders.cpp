#include "VestrelCards/Api/CardInfoLoaders.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Networking/APIError.h"
#include "reactive/Sources.h"

#include <tuple>

namespace hvk {

std::optional<AnyPublisher<CardsAccountList, Error>> cardsAccountsPublisher() {
    auto answer = AppCore::sharedResponse(DataURL::Accounts::data());
    if (!answer)
        return std::nullopt;
    return answer->dataAs<AnyPublisher<CardsAccountList, Error>>();
}

AnyPublisher<std::vector<CardInfo>, Error> cardInfos(const VeslApiCardsProtocol& api, std::string cardState,
                                                     bool reload) {
    auto accounts = cardsAccountsPublisher();
    if (!accounts)
        return Fail<std::vector<CardInfo>>(Error(APIError::general()));
    auto cards = api.getCards(std::move(cardState), reload);
    auto faces = api.getCardFaces(false);
    return cards.zip(faces, *accounts)
        .map([](const std::tuple<CardsResponse, CardFaces, CardsAccountList>& answers) {
            const auto& [response, cardFaces, accountList] = answers;
            std::vector<CardInfo> infos;
            infos.reserve(response.cards.size());
            for (const auto& card : response.cards)
                infos.emplace_back(card, cardFaces, accountList);
            return infos;
        });
}

AnyPublisher<CardInfo, Error> cardInfo(const VeslApiCardsProtocol& api, std::string id) {
    auto accounts = cardsAccountsPublisher();
    if (!accounts)
        return Fail<CardInfo>(Error(APIError::general()));
    auto card = api.getCard(std::move(id));
    auto faces = api.getCardFaces(false);
    return card.zip(faces, *accounts).map([](const std::tuple<Card, CardFaces, CardsAccountList>& answers) {
        const auto& [single, cardFaces, accountList] = answers;
        return CardInfo(single, cardFaces, accountList);
    });
}

} // namespace hvk
