#pragma once
// The payments calls: live on the REST client, offline from the answer files of the payments
// bundle "VestrelSDK_VestrelPayments.bundle", decoded like a live answer. Offline answers ignore
// their arguments.
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "foundation/Bundle.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct VeslApiPayments : virtual VeslApi, VeslApiPaymentsProtocol {
    explicit VeslApiPayments(const VeslApi& api = VeslApi::shared());

    AnyPublisher<Payment, Error> getPayment(std::string paymentId, std::string orderId) const override;
};

struct VeslOfflineMocksPayments : virtual VeslOfflineMocks, VeslApiPaymentsProtocol {
    explicit VeslOfflineMocksPayments(std::shared_ptr<ServerConfig> serverConfig);
    VeslOfflineMocksPayments(std::shared_ptr<ServerConfig> serverConfig, Bundle bundle);

    /// "payment_details_orange" whatever the ids: the demo bank's orange payment slip.
    AnyPublisher<Payment, Error> getPayment(std::string paymentId, std::string orderId) const override;

    /// "VestrelSDK_VestrelPayments.bundle" among the app's resources, looked up once; without it
    /// the app stops.
    static const Bundle& paymentsBundle();

private:
    /// The decoded answer file `name`; a missing file stops the program at the call.
    template <class T> AnyPublisher<T, Error> paymentsMockPublisher(std::string_view name) const;

    std::optional<Bundle> bundle_;
};

} // namespace hvk
