#include "VestrelPayments/PaymentsModule.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/UI/InfoView.h"
#include "DefaultDebitAccount/DefaultDebitAccountMenuEntry.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "VestrelPayments/DefaultDebitAccount/DefaultDebitAccountViews.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <string>
#include <utility>

namespace hvk {

namespace {

/// The route within the host; the later routes of the payments feature join these.
std::string paymentsRouteName(const URL& url) {
    return url.path();
}

using PaymentIds = std::pair<std::string, std::string>;

} // namespace

std::shared_ptr<VeslApiPaymentsProtocol> PaymentsModule::apiClient() {
    return Container::shared().resolve<VeslApiPaymentsProtocol>();
}

bool PaymentsModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    return urlHost && *urlHost == host;
}

std::optional<ModularResponse> PaymentsModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    const auto route = paymentsRouteName(url);
    if (route == "/paymentDetails") {
        const auto* ids = std::any_cast<PaymentIds>(&data);
        if (!ids)
            return std::nullopt;
        return ModularResponse::makeData(apiClient()->getPayment(ids->first, ids->second));
    }
    if (route == "/informationView")
        return ModularResponse::makeView([] {
            return NavigationStack(InfoView{.title = L10n::generic_information(),
                                            .attributedText = L10n::payment_wizard_instant_payment_info_text()});
        });
    if (route == "/default-debit-account")
        return ModularResponse::makeView([] { return DefaultDebitAccountMenuItem{}; });
    return std::nullopt;
}

SearchPublisher PaymentsModule::search(std::string_view text,
                                       const std::optional<SearchModel::Result::Context>& context) {
    return payments_module::defaultDebitAccountMenuEntries(text, context);
}

void PaymentsModule::registerDependencies() {
    registerApiClient<VeslApiPaymentsProtocol, VeslApiPayments, VeslOfflineMocksPayments>();
}

} // namespace hvk
