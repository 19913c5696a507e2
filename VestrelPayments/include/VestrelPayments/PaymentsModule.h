#pragma once
// The payments module of this build. It registers the payments client and answers
// "//payments/paymentDetails" (data: the pair payment id, order id) with a publisher of the
// `Payment`, "//payments/informationView" with the information screen about instant payments,
// "//payments/default-debit-account" with the settings row of the default debit accounts, and
// "//payments/transfer", "//payments/domestic", "//payments/international" and "//payments/orange"
// with the payment wizard for a new payment of that kind (data: the recipient part, optional);
// "//payments/payment" lets the user choose between a domestic and an international payment.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <memory>
#include <optional>
#include <string_view>

namespace hvk {

struct VeslApiPaymentsProtocol;

struct PaymentsModule {
    static constexpr const char* host = "payments";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    /// The account transfer and the new payment, for shortcuts, the menu and the search; the
    /// menu's entry of the default debit account settings.
    static SearchPublisher search(std::string_view text, const std::optional<SearchModel::Result::Context>& context);

    /// The payments client of the shared container.
    static std::shared_ptr<VeslApiPaymentsProtocol> apiClient();
};

} // namespace hvk
