#include "VestrelPayments/Api/VeslApiPayments.h"

#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelPayments/Api/PaymentsRequests.h"

#include <utility>

namespace hvk {

VeslApiPayments::VeslApiPayments(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<Payment, Error> VeslApiPayments::getPayment(std::string paymentId, std::string orderId) const {
    return currentVersionRequest<Payment>(
        [paymentId = std::move(paymentId), orderId = std::move(orderId)](const URL& base) {
            return PaymentsRequests::payment(base, paymentId, orderId);
        });
}

VeslOfflineMocksPayments::VeslOfflineMocksPayments(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocks(std::move(serverConfig)) {}

VeslOfflineMocksPayments::VeslOfflineMocksPayments(std::shared_ptr<ServerConfig> serverConfig, Bundle bundle)
    : VeslOfflineMocks(std::move(serverConfig))
    , bundle_(std::move(bundle)) {}

template <class T> AnyPublisher<T, Error> VeslOfflineMocksPayments::paymentsMockPublisher(std::string_view name) const {
    const auto& bundle = bundle_ ? *bundle_ : paymentsBundle();
    auto url = detail::mockFileURL(bundle, name);
    if (!url) {
        // A file the app does not ship is a packaging fault, not an answer.
        detail::missingMockFile(name, true);
        return Fail<T>(Error(APIError::notFound()));
    }
    return decodedPublisher<T>(detail::mockFileRequest(*url), URLSession::shared());
}

AnyPublisher<Payment, Error> VeslOfflineMocksPayments::getPayment(std::string, std::string) const {
    return paymentsMockPublisher<Payment>("payment_details_orange");
}

const Bundle& VeslOfflineMocksPayments::paymentsBundle() {
    static const Bundle bundle = [] {
        auto found = Bundle::main().bundle("VestrelSDK_VestrelPayments.bundle");
        if (!found)
            fatalError("unable to find bundle named VestrelSDK_VestrelPayments");
        return *found;
    }();
    return bundle;
}

} // namespace hvk
