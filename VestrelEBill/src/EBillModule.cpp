#include "VestrelEBill/EBillModule.h"

#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "VestrelEBill/Api/VeslApiEBill.h"
#include "di/Container.h"
#include "reactive/Sources.h"

namespace hvk {

std::shared_ptr<VeslApiEBillProtocol> EBillModule::api() {
    return Container::shared().resolve<VeslApiEBillProtocol>();
}

bool EBillModule::canHandle(const URL&, const std::any&) {
    return false;
}

std::optional<ModularResponse> EBillModule::response(const URL& url, const std::any& data) {
    const auto urlHost = url.host();
    if (!urlHost || *urlHost != host)
        return std::nullopt;
    const auto last = url.lastPathComponent();
    if (last == "id")
        return ModularResponse::makeData(
            api()->getEBillId(false).map([](const EBillIdResponse& answer) { return answer.ebillId; }));
    if (last == "registration-status") {
        const auto* id = std::any_cast<std::string>(&data);
        if (!id)
            return std::nullopt;
        return ModularResponse::makeData(api()->getRegistrationStatus(*id).map(
            [](const RegistrationStatusResponse& answer) { return answer.isRegistrationCompleted; }));
    }
    if (last == "subscription-data") {
        const auto* pair = std::any_cast<SubscriptionDataRouteData>(&data);
        if (!pair)
            return std::nullopt;
        return ModularResponse::makeData(api()->getSubscriptionData(pair->first, pair->second));
    }
    if (last == "subscribe") {
        const auto* pair = std::any_cast<SubscribeRouteData>(&data);
        if (!pair)
            return std::nullopt;
        return ModularResponse::makeData(api()->subscribeToBiller(pair->first, pair->second));
    }
    return std::nullopt;
}

void EBillModule::registerDependencies() {
    registerApiClient<VeslApiEBillProtocol, VeslApiEBill, VeslOfflineMocksEBill>();
}

} // namespace hvk

namespace hvk {

SearchPublisher EBillModule::search(std::string_view, const std::optional<SearchModel::Result::Context>&) {
    return Just(SearchResults{});
}

} // namespace hvk
