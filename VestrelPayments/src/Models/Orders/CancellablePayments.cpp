/*
 * Builds the request that cancels payments out of the response that listed them, and defines the
 * JSON coding of a single cancellable payment. The response supplies amount, payments and
 * fingerprint; the caller supplies account, date and order id.
 */
#include "VestrelPayments/Models/Orders/CancellablePayments.h"

#include <utility>

namespace hvk {

CancellablePaymentResponse::CancellablePaymentResponse(Amount amount, BeneficiaryAddress beneficiaryAddress,
                                                       std::string paymentId, std::string fingerprint)
    : amount(std::move(amount))
    , beneficiaryAddress(std::move(beneficiaryAddress))
    , paymentId(std::move(paymentId))
    , fingerprint(std::move(fingerprint)) {}

// Amount, payments and fingerprint are copied unchanged and must come from the same response, so
// that the fingerprint goes back with the data it arrived with.
CancellablePaymentsRequestBody
CancellablePaymentsRequestBody::cancelling(const CancellablePaymentsResponse& response,
                                           const AccountProtocol& debitAccount, Date executionDate,
                                           std::string orderId) {
    CancellablePaymentsRequestBody body;
    body.amount = response.amount;
    body.debitAccountId = debitAccount.id();
    body.executionDate = executionDate;
    body.orderId = std::move(orderId);
    body.payments = response.payments;
    body.fingerprint = response.fingerprint;
    return body;
}

// Without a response there is no request. Otherwise the dereferenced response selects the overload
// above, so this call does not recurse.
std::optional<CancellablePaymentsRequestBody>
CancellablePaymentsRequestBody::cancelling(const std::optional<CancellablePaymentsResponse>& response,
                                           const AccountProtocol& debitAccount, Date executionDate,
                                           std::string orderId) {
    if (!response)
        return std::nullopt;
    return cancelling(*response, debitAccount, executionDate, std::move(orderId));
}

} // namespace hvk

hvk::CancellablePaymentResponse hvk::json::Coding<hvk::CancellablePaymentResponse>::decode(Reader& reader) {
    CancellablePaymentResponse payment;
    payments_coding::decodeInFieldOrder(reader, payment);
    return payment;
}

// Overwrites an existing object, which may have held another payment. The new random id keeps the
// refilled object from passing for the earlier one.
void hvk::json::Coding<hvk::CancellablePaymentResponse>::decodeInto(Reader& reader,
                                                                    CancellablePaymentResponse& out) {
    payments_coding::decodeInFieldOrder(reader, out);
    out.id = UUID::random();
}

void hvk::json::Coding<hvk::CancellablePaymentResponse>::encode(Writer& writer,
                                                                const CancellablePaymentResponse& payment) {
    detail::encodeModel(writer, payment);
}
