/*
 * Builds the JSON bodies for updating and authorising payments. Each constructor only stores a
 * closure that owns its data; nothing is written until valueEncoder is called with a writer.
 */
#include "VestrelPayments/Models/Bodies/PaymentRequestBody.h"

namespace hvk {

UpdatePaymentRequestBody::UpdatePaymentRequestBody(PaymentType paymentType, PaymentRequestBody payment,
                                                   PaymentIdentifier paymentIdentifier)
    : valueEncoder([paymentType, payment = std::move(payment),
                    paymentIdentifier = std::move(paymentIdentifier)](json::Writer& writer) {
        writer.startObject();
        writer.writeKey("paymentType");
        json::encodeValue(writer, paymentType);
        writer.writeKey("payment");
        {
            // The path scope ends with this block, so the identifier written next is not reported
            // under payment.
            json::WriterPathScope scope(writer, "payment");
            json::encodeValue(writer, payment);
        }
        writer.writeKey("paymentIdentifier");
        json::encodeValue(writer, paymentIdentifier);
        writer.endObject();
    }) {}

// The single identifier is wrapped in a list of one, because the body carries an array:
// {"payments": [identifier]}.
AuthorisePaymentRequestBody::AuthorisePaymentRequestBody(PaymentIdentifier identifier)
    : valueEncoder([payments = std::vector<PaymentIdentifier>{std::move(identifier)}](json::Writer& writer) {
        writer.startObject();
        writer.writeKey("payments");
        json::encodeValue(writer, payments);
        writer.endObject();
    }) {}

} // namespace hvk
