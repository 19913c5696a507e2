/*
 * Answers the URLs of the cards feature, registers its services and offers its search entry.
 * `response` checks the host first, then picks by the last path component between card actions,
 * card data, card details and the list. The data route resolves its API client from the container
 * at each call, so `registerDependencies` must have run before that route is used.
 */
#include "VestrelCards/CardsModule.h"

#include "CardFeatures/CardActions/CardActionRoutes.h"
#include "CardFeatures/CardDetails/CardDetailsRoute.h"
#include "CardFeatures/CardsList/CardsListView.h"
#include "CardFeatures/CardsList/CardsListViewModel.h"
#include "VestrelCards/Api/CardInfoLoaders.h"
#include "VestrelCards/Api/CardPANDecryptor.h"
#include "VestrelCards/Api/VeslApiCards.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <memory>
#include <string>

namespace hvk {

namespace {

// `/x/detail` gives `detail`; a path ending in a slash gives an empty text, and a path without a
// slash is returned whole.
std::string lastPathComponent(const URL& url) {
    const auto path = url.path();
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isActionPath(const std::string& component) {
    return component == "blocking" || component == "unblocking" || component == "replacement" ||
           component == "pinOrder";
}

// Other features see the cards only through the shared card interface.
CardList asCardList(const std::vector<CardInfo>& infos) {
    // Each card is copied into a constant object of its own, in the order received, so receivers
    // can share the cards but not change them.
    CardList cards;
    cards.reserve(infos.size());
    for (const auto& info : infos)
        cards.push_back(std::make_shared<const CardInfo>(info));
    return cards;
}

/// The client the module registered; asked for at each answer, so a test's registration reaches
/// the route too.
std::shared_ptr<VeslApiCardsProtocol> dataRouteClient() {
    return Container::shared().resolve<VeslApiCardsProtocol>();
}

ModularResponse cardsData(const URL& url, const std::any& data) {
    const auto query = queryParameters(url);
    const auto state = query.find("cardsState");
    // Without `cardsState` in the query the text is `ALL`; a value that is there is passed on as
    // it stands.
    std::string cardState = state == query.end() ? "ALL" : state->second;
    // The pointer form of `any_cast` gives null instead of throwing when `data` is empty or holds
    // another type, so a reload needs a bool that is true.
    const auto* reload = std::any_cast<bool>(&data);
    return ModularResponse::makeData(cardInfos(*dataRouteClient(), std::move(cardState), reload && *reload)
                                         .map(&asCardList)
                                         .receiveOn(MainQueue::scheduler()));
}

ModularResponse cardsList() {
    // The inner lambda makes the view model when the view asks for it, not when the route is
    // answered.
    return ModularResponse::makeView(
        [] { return AnyView(CardsListView{[] { return std::make_shared<CardsListViewModel>(false); }}); });
}

} // namespace

std::optional<ModularResponse> CardsModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    const auto component = lastPathComponent(url);
    if (isActionPath(component))
        return cardActionResponse(url, data);
    if (component == "data")
        return cardsData(url, data);
    if (component == "detail")
        return cardDetailsResponse(url, data);
    // Reached by an empty component and by unrecognised ones, so an unknown path under this host
    // opens the list rather than being refused.
    return cardsList();
}

bool CardsModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    return urlHost && *urlHost == host;
}

void CardsModule::registerDependencies() {
    registerApiClient<VeslApiCardsProtocol, VeslApiCards, VeslOfflineMocksCards>();
    // Reads the login's secret and the settings afresh at every decryption: nothing to keep.
    Container::shared().register_<CardPANDecryptorProtocol>(
        [] { return std::make_shared<CardPANDecryptor>(); });
}

SearchPublisher CardsModule::search(std::string_view text,
                                    const std::optional<SearchModel::Result::Context>& context) {
    return filterResults(text, context, searchResults());
}

const std::vector<SearchModel::Result>& CardsModule::searchResults() {
    using Result = SearchModel::Result;
    // Built at the first call and kept for the process, so the texts are those `L10n` gave at that
    // moment.
    static const std::vector<Result> entries{Result::make({
        .title = L10n::generic_cards(),
        .summary = L10n::cards_module_cards_overview_summary(),
        .icon = "Icons/MainNavigation/Cards/Outlined-24",
        .selectedIcon = "Icons/MainNavigation/Cards/Inverted-24",
        .shortcutIcon = "Icons/Card/Generic/Outlined-30",
        .confidence = 1.0F,
        .provider = L10n::generic_cards(),
        .url = urlFromStaticString("//cards"),
        .type = Result::ResultType::overview,
        .keywords = L10n::cards_module_keywords(),
        .dismissible = false,
        .contexts = {Result::Context::tab(), Result::Context::shortcut(),
                     Result::Context::globalMenu(Result::GlobalMenuContext::drillDown)},
    })};
    return entries;
}

} // namespace hvk
