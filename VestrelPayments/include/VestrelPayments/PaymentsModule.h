#pragma once
// The payments module of this build. It registers the payments client and answers
// "//payments/paymentDetails" (data: the pair payment id, order id) with a publisher of the
// `Payment`, and "//payments/informationView" with the information screen about instant payments.
#include "VestrelCore/App/Modular.h"

#include <any>
#include <memory>
#include <optional>

namespace hvk {

struct VeslApiPaymentsProtocol;

struct PaymentsModule {
    static constexpr const char* host = "payments";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}

    /// The payments client of the shared container.
    static std::shared_ptr<VeslApiPaymentsProtocol> apiClient();
};

} // namespace hvk
