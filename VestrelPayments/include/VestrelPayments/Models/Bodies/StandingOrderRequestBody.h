#pragma once
// The bodies of a standing order: the four kinds, each {"paymentType", "payment" (the one-off body
// of the kind), "standingOrderData" (the schedule)}, the enumeration over them whose JSON is the
// carried body alone, and the update wrapper. Only what the payments calls send is here; the
// standing-order screens add the rest of the schedule.
#include "VestrelPayments/Models/Bodies/PaymentRequestBody.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace hvk {

/// The schedule as the app sends it: the range under "baseStandingOrderData".
struct StandingOrdersData {
    struct BaseData {
        Date eventRangeBeginDate;
        /// "BEFORE" or "AFTER".
        std::string eventRangeWeekendAndHolidayMode;

        static constexpr auto codingKeys =
            json::keys(json::key("eventRangeBeginDate", &BaseData::eventRangeBeginDate),
                       json::key("eventRangeWeekendAndHolidayMode", &BaseData::eventRangeWeekendAndHolidayMode));
    };

    /// "DAILY", "WEEKLY", "MONTHLY" ...
    std::string eventFrequency;
    BaseData baseStandingOrderData;
    std::string eventFrequencyPreference;

    static constexpr auto codingKeys =
        json::keys(json::key("eventFrequency", &StandingOrdersData::eventFrequency),
                   json::key("baseStandingOrderData", &StandingOrdersData::baseStandingOrderData),
                   json::key("eventFrequencyPreference", &StandingOrdersData::eventFrequencyPreference));
};

template <class Payment> struct StandingOrderBodyOf {
    PaymentType paymentType;
    Payment payment;
    StandingOrdersData standingOrderData;

    static constexpr auto codingKeys =
        json::keys(json::key("paymentType", &StandingOrderBodyOf::paymentType),
                   json::key("payment", &StandingOrderBodyOf::payment),
                   json::key("standingOrderData", &StandingOrderBodyOf::standingOrderData));
};

struct AccountTransferStandingOrderRequestBody : StandingOrderBodyOf<AccountTransferRequestBody> {};
struct DomesticPaymentStandingOrderRequestBody : StandingOrderBodyOf<DomesticPaymentRequestBody> {};
struct OrangePaymentStandingOrderRequestBody : StandingOrderBodyOf<OrangeSlipPaymentRequestBody> {};
struct InternationalPaymentStandingOrderRequestBody : StandingOrderBodyOf<InternationalPaymentRequestBody> {};

/// One case per payment kind; its JSON is the carried body alone, with no key naming the case.
struct StandingOrderRequestBody {
public:
    struct accountTransfer {
        AccountTransferStandingOrderRequestBody body;
    };
    struct domestic {
        DomesticPaymentStandingOrderRequestBody body;
    };
    struct orange {
        OrangePaymentStandingOrderRequestBody body;
    };
    struct international {
        InternationalPaymentStandingOrderRequestBody body;
    };
    using Case = std::variant<accountTransfer, domestic, orange, international>;

    /// From one of the cases.
    template <class C>
    requires(std::is_constructible_v<Case, C>) StandingOrderRequestBody(C value) // NOLINT: a case is a body
        : value_(std::move(value)) {}

    const Case& value() const { return value_; }
    template <class C> const C* as() const { return std::get_if<C>(&value_); }

    /// The payment type of the case, whatever the carried body says.
    PaymentType paymentType() const {
        switch (value_.index()) {
        case 0:
            return PaymentType::accountTransfer;
        case 1:
            return PaymentType::domestic;
        case 2:
            return PaymentType::orangePaymentSlip;
        default:
            return PaymentType::international;
        }
    }

private:
    Case value_;
};

/// The body of PUT "standing-orders": {"paymentType" (the given one), "payment",
/// "standingOrderData" (both of the carried body), "paymentIdentifier"}.
struct StandingOrderUpdateRequestBody {
    StandingOrderUpdateRequestBody(PaymentType paymentType, StandingOrderRequestBody standingOrder,
                                   PaymentIdentifier paymentIdentifier)
        : paymentType(paymentType)
        , standingOrder(std::move(standingOrder))
        , paymentIdentifier(std::move(paymentIdentifier)) {}

    PaymentType paymentType;
    StandingOrderRequestBody standingOrder;
    PaymentIdentifier paymentIdentifier;
};

} // namespace hvk

/// Encode only: the carried body's own object.
template <> struct hvk::json::Coding<hvk::StandingOrderRequestBody> {
    static void encode(Writer& writer, const hvk::StandingOrderRequestBody& body) {
        std::visit([&writer](const auto& c) { encodeValue(writer, c.body); }, body.value());
    }
};

template <> struct hvk::json::Coding<hvk::StandingOrderUpdateRequestBody> {
    static void encode(Writer& writer, const hvk::StandingOrderUpdateRequestBody& body) {
        writer.startObject();
        writer.writeKey("paymentType");
        encodeValue(writer, body.paymentType);
        std::visit(
            [&writer](const auto& c) {
                writer.writeKey("payment");
                encodeValue(writer, c.body.payment);
                writer.writeKey("standingOrderData");
                encodeValue(writer, c.body.standingOrderData);
            },
            body.standingOrder.value());
        writer.writeKey("paymentIdentifier");
        encodeValue(writer, body.paymentIdentifier);
        writer.endObject();
    }
};
