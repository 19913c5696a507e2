#pragma once
// The bodies of a standing order: the four kinds, each {"paymentType", "payment" (the one-off body
// of the kind), "standingOrderData" (the schedule)}, the enumeration over them whose JSON is the
// carried body alone, and the update wrapper, which keeps only the action that writes it.
#include "VestrelPayments/Models/Bodies/PaymentRequestBody.h"
#include "VestrelPayments/Models/StandingOrders/StandingOrdersData.h"
#include "json/Coding.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace hvk {

/// What the four standing-order bodies have in common: a built body handed on without its kind.
struct StandingOrdersRequestBodyProtocol {
    StandingOrdersRequestBodyProtocol() = default;
    StandingOrdersRequestBodyProtocol(const StandingOrdersRequestBodyProtocol&) = default;
    StandingOrdersRequestBodyProtocol& operator=(const StandingOrdersRequestBodyProtocol&) = default;
    virtual ~StandingOrdersRequestBodyProtocol() = default;
};

template <class Payment> struct StandingOrderBodyOf : StandingOrdersRequestBodyProtocol {
    StandingOrderBodyOf() = default;
    StandingOrderBodyOf(PaymentType paymentType, Payment payment, StandingOrdersData standingOrderData)
        : paymentType(paymentType)
        , payment(std::move(payment))
        , standingOrderData(std::move(standingOrderData)) {}

    PaymentType paymentType{};
    Payment payment{};
    StandingOrdersData standingOrderData{};

    static constexpr auto codingKeys =
        json::keys(json::key("paymentType", &StandingOrderBodyOf::paymentType),
                   json::key("payment", &StandingOrderBodyOf::payment),
                   json::key("standingOrderData", &StandingOrderBodyOf::standingOrderData));
};

struct AccountTransferStandingOrderRequestBody : StandingOrderBodyOf<AccountTransferRequestBody> {
    using StandingOrderBodyOf::StandingOrderBodyOf;
};
struct DomesticPaymentStandingOrderRequestBody : StandingOrderBodyOf<DomesticPaymentRequestBody> {
    using StandingOrderBodyOf::StandingOrderBodyOf;
};
struct OrangePaymentStandingOrderRequestBody : StandingOrderBodyOf<OrangeSlipPaymentRequestBody> {
    using StandingOrderBodyOf::StandingOrderBodyOf;
};
struct InternationalPaymentStandingOrderRequestBody : StandingOrderBodyOf<InternationalPaymentRequestBody> {
    using StandingOrderBodyOf::StandingOrderBodyOf;
};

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

    /// The case of a body handed on by its common type, its kind tried in the order account
    /// transfer, domestic, orange slip, international; none for any other body.
    static std::optional<StandingOrderRequestBody> from(const StandingOrdersRequestBodyProtocol& body);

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
public:
    StandingOrderUpdateRequestBody(PaymentType paymentType, StandingOrderRequestBody standingOrder,
                                   PaymentIdentifier paymentIdentifier);

private:
    friend struct json::Coding<StandingOrderUpdateRequestBody>;
    std::function<void(json::Writer&)> valueEncoder;
};

} // namespace hvk

/// Encode only: the carried body's own object.
template <> struct hvk::json::Coding<hvk::StandingOrderRequestBody> {
    static void encode(Writer& writer, const hvk::StandingOrderRequestBody& body) {
        std::visit([&writer](const auto& c) { encodeValue(writer, c.body); }, body.value());
    }
};

template <> struct hvk::json::Coding<hvk::StandingOrderUpdateRequestBody> {
    static void encode(Writer& writer, const hvk::StandingOrderUpdateRequestBody& body) { body.valueEncoder(writer); }
};
