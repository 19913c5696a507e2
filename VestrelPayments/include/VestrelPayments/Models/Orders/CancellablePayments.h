#pragma once
// The payments of an order that can still be cancelled, and the body that cancels them. A
// cancellable payment's `id` is made anew for every value (decoded or built; a copy is the same
// row and keeps it) and never coded: it tells rows apart in the app only.
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/AdditionalInfo.h"
#include "VestrelCore/Models/Address.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "foundation/Date.h"
#include "foundation/UUID.h"
#include "json/Coding.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct CancellablePaymentResponse {
    UUID id = UUID::random();
    Amount amount;
    BeneficiaryAddress beneficiaryAddress;
    std::string paymentId;
    std::string fingerprint; // issued by the server, sent back unchanged

    CancellablePaymentResponse() = default;
    CancellablePaymentResponse(Amount amount, BeneficiaryAddress beneficiaryAddress, std::string paymentId,
                               std::string fingerprint);

    static constexpr auto codingKeys =
        json::keys(json::key("amount", &CancellablePaymentResponse::amount),
                   json::key("beneficiaryAddress", &CancellablePaymentResponse::beneficiaryAddress),
                   json::key("paymentId", &CancellablePaymentResponse::paymentId),
                   json::key("fingerprint", &CancellablePaymentResponse::fingerprint));
};

struct CancellablePaymentsResponse {
    std::optional<AdditionalInfo> additionalInfo;
    std::optional<Amount> amount;
    std::string debitAccountId;
    std::optional<Date> executionDate;
    std::string orderId;
    std::vector<CancellablePaymentResponse> payments; // in the server's order; may be empty
    std::string fingerprint;

    static constexpr auto codingKeys =
        json::keys(json::key("additionalInfo", &CancellablePaymentsResponse::additionalInfo),
                   json::key("amount", &CancellablePaymentsResponse::amount),
                   json::key("debitAccountId", &CancellablePaymentsResponse::debitAccountId),
                   json::key("executionDate", &CancellablePaymentsResponse::executionDate),
                   json::key("orderId", &CancellablePaymentsResponse::orderId),
                   json::key("payments", &CancellablePaymentsResponse::payments),
                   json::key("fingerprint", &CancellablePaymentsResponse::fingerprint));
};

/// Written only.
struct CancellablePaymentsRequestBody {
    std::optional<Amount> amount;
    std::string debitAccountId;
    std::optional<Date> executionDate;
    std::string orderId;
    std::vector<CancellablePaymentResponse> payments;
    std::string fingerprint;

    /// The body that cancels every payment of the loaded order: the amount, payments and
    /// fingerprint of the answer, the debit account, execution date and order id of the screen's
    /// own order (the answer's are not used), and no additional info.
    static CancellablePaymentsRequestBody cancelling(const CancellablePaymentsResponse& response,
                                                     const AccountProtocol& debitAccount, Date executionDate,
                                                     std::string orderId);
    /// None while no answer is loaded: nothing is built then, and nothing is sent.
    static std::optional<CancellablePaymentsRequestBody>
    cancelling(const std::optional<CancellablePaymentsResponse>& response,
               const AccountProtocol& debitAccount, Date executionDate, std::string orderId);

    static constexpr auto codingKeys =
        json::keys(json::key("amount", &CancellablePaymentsRequestBody::amount),
                   json::key("debitAccountId", &CancellablePaymentsRequestBody::debitAccountId),
                   json::key("executionDate", &CancellablePaymentsRequestBody::executionDate),
                   json::key("orderId", &CancellablePaymentsRequestBody::orderId),
                   json::key("payments", &CancellablePaymentsRequestBody::payments),
                   json::key("fingerprint", &CancellablePaymentsRequestBody::fingerprint));
};

} // namespace hvk

/// Decoding makes a new `id` even when it fills an existing value.
template <> struct hvk::json::Coding<hvk::CancellablePaymentResponse> {
    static hvk::CancellablePaymentResponse decode(Reader& reader);
    static void decodeInto(Reader& reader, hvk::CancellablePaymentResponse& out);
    static void encode(Writer& writer, const hvk::CancellablePaymentResponse& payment);
};
template <>
struct hvk::json::Coding<hvk::CancellablePaymentsResponse>
    : hvk::payments_coding::FieldOrderCoding<hvk::CancellablePaymentsResponse> {};
template <> struct hvk::json::Coding<hvk::CancellablePaymentsRequestBody> {
    static void encode(Writer& writer, const hvk::CancellablePaymentsRequestBody& body) {
        detail::encodeModel(writer, body);
    }
};
