/*
 * Decodes a standing order summary by filling a local struct shaped like the nested JSON, then
 * moving its two halves into the summary.
 */
#include "VestrelPayments/Models/Lists/StandingOrderSummary.h"

#include <utility>

namespace hvk {
namespace {

// The row as the server nests it.
struct ListsStandingOrderRow {
    PaymentSummary paymentData;
    StandingOrderSummaryData standingOrderData;

    // The strings are the names in the JSON: members can be renamed freely, the strings cannot.
    static constexpr auto codingKeys =
        json::keys(json::key("paymentData", &ListsStandingOrderRow::paymentData),
                   json::key("standingOrderData", &ListsStandingOrderRow::standingOrderData));
};

} // namespace
} // namespace hvk

hvk::StandingOrderSummary hvk::json::Coding<hvk::StandingOrderSummary>::decode(Reader& reader) {
    ListsStandingOrderRow row;
    payments_coding::decodeInFieldOrder(reader, row);
    return StandingOrderSummary(std::move(row.paymentData), std::move(row.standingOrderData));
}
