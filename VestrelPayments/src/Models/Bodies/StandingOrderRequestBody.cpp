/*
 * Turns a standing order body known only by its interface into a tagged value, and writes an
 * update request from such a value. The update constructor stores an encoder that holds the value
 * and does the writing only when it is called.
 */
#include "VestrelPayments/Models/Bodies/StandingOrderRequestBody.h"

namespace hvk {

// Tries the four concrete types in turn. A body of another type gives nullopt, so callers need a
// branch for it.
std::optional<StandingOrderRequestBody> StandingOrderRequestBody::from(const StandingOrdersRequestBodyProtocol& body) {
    if (const auto* transfer = dynamic_cast<const AccountTransferStandingOrderRequestBody*>(&body))
        return StandingOrderRequestBody(accountTransfer{*transfer});
    if (const auto* domesticBody = dynamic_cast<const DomesticPaymentStandingOrderRequestBody*>(&body))
        return StandingOrderRequestBody(domestic{*domesticBody});
    if (const auto* slip = dynamic_cast<const OrangePaymentStandingOrderRequestBody*>(&body))
        return StandingOrderRequestBody(orange{*slip});
    if (const auto* abroad = dynamic_cast<const InternationalPaymentStandingOrderRequestBody*>(&body))
        return StandingOrderRequestBody(international{*abroad});
    return std::nullopt;
}

StandingOrderUpdateRequestBody::StandingOrderUpdateRequestBody(PaymentType paymentType,
                                                               StandingOrderRequestBody standingOrder,
                                                               PaymentIdentifier paymentIdentifier)
    : valueEncoder([paymentType, standingOrder = std::move(standingOrder),
                    paymentIdentifier = std::move(paymentIdentifier)](json::Writer& writer) {
        // The carried body's own payment type is not written: the given one takes its place.
        writer.startObject();
        writer.writeKey("paymentType");
        json::encodeValue(writer, paymentType);
        // One generic lambda serves every alternative, since each must have `body.payment` and
        // `body.standingOrderData`; an alternative without them does not compile.
        std::visit(
            [&writer](const auto& c) {
                writer.writeKey("payment");
                {
                    // The inner braces end this scope before the next key, so that the path
                    // "payment" is not still in force while the standing order data is encoded.
                    json::WriterPathScope scope(writer, "payment");
                    json::encodeValue(writer, c.body.payment);
                }
                writer.writeKey("standingOrderData");
                json::WriterPathScope scope(writer, "standingOrderData");
                json::encodeValue(writer, c.body.standingOrderData);
            },
            standingOrder.value());
        writer.writeKey("paymentIdentifier");
        json::encodeValue(writer, paymentIdentifier);
        writer.endObject();
    }) {}

} // namespace hvk
