/*
 * Decodes a standing order response through a local struct that mirrors the JSON nesting, then
 * moves both parts into the result.
 */
#include "VestrelPayments/Models/Orders/StandingOrderResponse.h"

#include <utility>

namespace hvk {
namespace {

// Both members need default constructors, because the shape is created empty and filled by the
// decoder afterwards.
struct OrdersStandingOrderShape {
    Payment payment;
    StandingOrdersResponseData standingOrderData;

    static constexpr auto codingKeys =
        json::keys(json::key("payment", &OrdersStandingOrderShape::payment),
                   json::key("standingOrderData", &OrdersStandingOrderShape::standingOrderData));
};

} // namespace
} // namespace hvk

hvk::StandingOrderResponse hvk::json::Coding<hvk::StandingOrderResponse>::decode(Reader& reader) {
    OrdersStandingOrderShape shape;
    payments_coding::decodeInFieldOrder(reader, shape);
    return StandingOrderResponse(std::move(shape.payment), std::move(shape.standingOrderData));
}
