#pragma once
// The module of the host "ebill". It answers the data routes that the payment screens ask of
// e-bills, each with a publisher of its answer or error:
//   "//ebill/id"                  the customer's e-bill id (String);
//   "//ebill/registration-status" data the e-bill id (String): whether its registration is complete;
//   "//ebill/subscription-data"   data (GetSubscriptionDataRequestBody, e-bill id): a biller's data;
//   "//ebill/subscribe"           data (SubscribeToBillerRequestBody, e-bill id): the subscription.
// The route is chosen by its last path component. Data of another type gets no answer. The e-bill
// screens are not part of the app yet: no other route is answered and `canHandle` stays false, so
// that no screen offers an e-bill entry.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/Models/EBillSubscription.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

struct VeslApiEBillProtocol;

struct EBillModule {
    static constexpr std::string_view host = "ebill";
    using SubscriptionDataRouteData = std::pair<GetSubscriptionDataRequestBody, std::string>;
    using SubscribeRouteData = std::pair<SubscribeToBillerRequestBody, std::string>;

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}

    /// The e-bill client of the dependency container.
    static std::shared_ptr<VeslApiEBillProtocol> api();
};

} // namespace hvk
