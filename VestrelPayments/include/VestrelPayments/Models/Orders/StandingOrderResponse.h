#pragma once
// One standing order as the server stores it: the payment order and its recurrence data. Screens
// that show a payment order read it like a `Payment`: the twelve fields of `PaymentResponse` are
// those of the nested payment, under their own names; the recurrence data is not among them.
#include "VestrelCore/Models/Payment.h"
#include "VestrelPayments/Models/Orders/StandingOrdersResponseData.h"
#include "json/Coding.h"

#include <utility>

namespace hvk {

class StandingOrderResponse : private Payment {
public:
    StandingOrderResponse() = default;
    StandingOrderResponse(Payment payment, StandingOrdersResponseData standingOrderData)
        : Payment(std::move(payment))
        , standingOrderData(std::move(standingOrderData)) {}

    using Payment::amount;
    using Payment::amountEditable;
    using Payment::debitAccountId;
    using Payment::deletable;
    using Payment::editable;
    using Payment::executionDate;
    using Payment::isCancelAllowed;
    using Payment::orderId;
    using Payment::paymentId;
    using Payment::paymentState;
    using Payment::paymentType;
    using Payment::sumPayments;

    /// The nested payment with its detail record.
    const Payment& payment() const noexcept { return *this; }

    StandingOrdersResponseData standingOrderData;
};

} // namespace hvk

/// {"payment": object, "standingOrderData": object}, both required.
template <> struct hvk::json::Coding<hvk::StandingOrderResponse> {
    static hvk::StandingOrderResponse decode(Reader& reader);
};

static_assert(hvk::PaymentResponse<hvk::StandingOrderResponse>);
