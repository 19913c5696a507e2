#pragma once
// The bodies of a one-off payment: the four kinds, each one JSON object that names its own
// `paymentType`, the enumeration over them whose JSON is the carried body alone, the update and
// approval wrappers, and the identifier of an existing payment. Only what the payments calls send
// is here; the wizard adds the fields of each kind.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/PaymentType.h"
#include "json/Coding.h"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace hvk {

/// What every payment kind shares, written under "basePaymentData".
struct BasePaymentData {
    Amount amount;
    std::string debitAccountId;

    static constexpr auto codingKeys = json::keys(json::key("amount", &BasePaymentData::amount),
                                                  json::key("debitAccountId", &BasePaymentData::debitAccountId));
};

/// A payment that exists on the back-end.
struct PaymentIdentifier {
    std::string id;
    std::string orderId;

    friend bool operator==(const PaymentIdentifier&, const PaymentIdentifier&) = default;

    static constexpr auto codingKeys = json::keys(json::key("id", &PaymentIdentifier::id),
                                                  json::key("orderId", &PaymentIdentifier::orderId));
};

struct AccountTransferRequestBody {
    PaymentType paymentType = PaymentType::accountTransfer;
    BasePaymentData basePaymentData;

    static constexpr auto codingKeys =
        json::keys(json::key("paymentType", &AccountTransferRequestBody::paymentType),
                   json::key("basePaymentData", &AccountTransferRequestBody::basePaymentData));
};

struct DomesticPaymentRequestBody {
    PaymentType paymentType = PaymentType::domestic;
    BasePaymentData basePaymentData;

    static constexpr auto codingKeys =
        json::keys(json::key("paymentType", &DomesticPaymentRequestBody::paymentType),
                   json::key("basePaymentData", &DomesticPaymentRequestBody::basePaymentData));
};

struct OrangeSlipPaymentRequestBody {
    PaymentType paymentType = PaymentType::orangePaymentSlip;
    BasePaymentData basePaymentData;

    static constexpr auto codingKeys =
        json::keys(json::key("paymentType", &OrangeSlipPaymentRequestBody::paymentType),
                   json::key("basePaymentData", &OrangeSlipPaymentRequestBody::basePaymentData));
};

struct InternationalPaymentRequestBody {
    PaymentType paymentType = PaymentType::international;
    BasePaymentData basePaymentData;

    static constexpr auto codingKeys =
        json::keys(json::key("paymentType", &InternationalPaymentRequestBody::paymentType),
                   json::key("basePaymentData", &InternationalPaymentRequestBody::basePaymentData));
};

/// One case per payment kind; its JSON is the carried body alone, with no key naming the case.
struct PaymentRequestBody {
public:
    struct accountTransfer {
        AccountTransferRequestBody body;
    };
    struct domestic {
        DomesticPaymentRequestBody body;
    };
    struct orange {
        OrangeSlipPaymentRequestBody body;
    };
    struct international {
        InternationalPaymentRequestBody body;
    };
    using Case = std::variant<accountTransfer, domestic, orange, international>;

    /// From one of the cases.
    template <class C>
    requires(std::is_constructible_v<Case, C>) PaymentRequestBody(C value) // NOLINT: a case is a body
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

/// The body of PUT "payments": {"paymentType", "payment" (the carried body), "paymentIdentifier"}.
struct UpdatePaymentRequestBody {
    UpdatePaymentRequestBody(PaymentType paymentType, PaymentRequestBody payment, PaymentIdentifier paymentIdentifier)
        : paymentType(paymentType)
        , payment(std::move(payment))
        , paymentIdentifier(std::move(paymentIdentifier)) {}

    PaymentType paymentType;
    PaymentRequestBody payment;
    PaymentIdentifier paymentIdentifier;

    static constexpr auto codingKeys =
        json::keys(json::key("paymentType", &UpdatePaymentRequestBody::paymentType),
                   json::key("payment", &UpdatePaymentRequestBody::payment),
                   json::key("paymentIdentifier", &UpdatePaymentRequestBody::paymentIdentifier));
};

/// The body of the approval calls: {"payments": [the one identifier]}.
struct AuthorisePaymentRequestBody {
    explicit AuthorisePaymentRequestBody(PaymentIdentifier identifier)
        : payments{std::move(identifier)} {}

    std::vector<PaymentIdentifier> payments;

    static constexpr auto codingKeys = json::keys(json::key("payments", &AuthorisePaymentRequestBody::payments));
};

} // namespace hvk

/// Encode only: the carried body's own object.
template <> struct hvk::json::Coding<hvk::PaymentRequestBody> {
    static void encode(Writer& writer, const hvk::PaymentRequestBody& body) {
        std::visit([&writer](const auto& c) { encodeValue(writer, c.body); }, body.value());
    }
};
