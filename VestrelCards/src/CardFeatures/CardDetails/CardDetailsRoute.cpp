#include "CardFeatures/CardDetails/CardDetailsRoute.h"

#include "CardFeatures/CardDetails/CardDetailsView.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

#include <memory>

namespace hvk {

namespace {

// The card the list handed over: a `CardInfo` as it is, or behind the shared card interface.
std::optional<CardInfo> handedCard(const std::any& data) {
    if (const auto* info = std::any_cast<CardInfo>(&data))
        return *info;
    if (const auto* shared = std::any_cast<std::shared_ptr<const CardInfo>>(&data); shared && *shared)
        return **shared;
    if (const auto* card = std::any_cast<std::shared_ptr<const CardProtocol>>(&data))
        if (auto info = std::dynamic_pointer_cast<const CardInfo>(*card))
            return *info;
    return std::nullopt;
}

} // namespace

std::optional<ModularResponse> cardDetailsResponse(const URL& url, const std::any& data) {
    if (url.host() != "cards" || url.lastPathComponent() != "detail")
        return std::nullopt;
    auto info = handedCard(data);
    std::string id;
    if (info) {
        id = info->card.id;
    } else {
        const auto query = queryParameters(url);
        if (auto found = query.find("id"); found != query.end())
            id = found->second;
        // Without a card and an id there is nothing to load: no screen, and no request.
        if (id.empty())
            return std::nullopt;
    }
    return ModularResponse::makeView(CardDetailsView::forRoute(std::move(id), std::move(info)));
}

} // namespace hvk
