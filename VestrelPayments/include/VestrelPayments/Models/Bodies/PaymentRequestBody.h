#pragma once
// The bodies of a one-off payment: what every kind shares, the four kinds (each one JSON object
// that names its own "paymentType"), the enumeration over them whose JSON is the carried body
// alone, the update and approval wrappers, and the identifier of an existing payment. Fields are
// written in the order declared, absent optionals leave no key, and nothing is changed on the way.
#include "VestrelCore/Models/Address.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/PaymentDetails.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelPayments/Models/Bodies/PaymentAddressRequestBody.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace hvk {

/// A confirmation the back-end asks for before it accepts a payment.
enum class PaymentConfirmationCode {
    currencyChange,
    withdrawalLimit,
    paymentFees,
    oneWayPayment,
    genericAccountTransferMessage,
    instantPayment,
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::PaymentConfirmationCode> {
    using enum hvk::PaymentConfirmationCode;
    static constexpr std::array cases{
        std::pair{currencyChange, std::string_view("CURRENCY_CHANGE")},
        std::pair{withdrawalLimit, std::string_view("WITHDRAWAL_LIMIT")},
        std::pair{paymentFees, std::string_view("PAYMENT_FEES")},
        std::pair{oneWayPayment, std::string_view("ONE_WAY_PAYMENT")},
        std::pair{genericAccountTransferMessage, std::string_view("GENERIC_ACCOUNT_TRANSFER_MESSAGE")},
        std::pair{instantPayment, std::string_view("CONFIRM_INSTANT_PAYMENT")},
    };
};

namespace hvk {

/// The code of a raw value, exactly and case-sensitively; none for any other text.
constexpr std::optional<PaymentConfirmationCode> paymentConfirmationCode(std::string_view rawValue) {
    return json::enumFromRawValue<PaymentConfirmationCode>(rawValue);
}

/// The confirmations given for an earlier submission of the same payment.
struct Meta {
    std::optional<std::vector<PaymentConfirmationCode>> confirmations;

    static constexpr auto codingKeys = json::keys(json::key("confirmations", &Meta::confirmations));
};

/// What every payment kind shares, written under "basePaymentData".
struct BasePaymentData {
    Amount amount;
    std::string debitAccountId;
    std::optional<DebitAdvice> debitAdvice;
    std::optional<bool> signLater;
    std::optional<Date> executionDate;
    std::optional<std::string> individualReference;
    std::optional<Meta> meta;

    using B = BasePaymentData;
    static constexpr auto codingKeys =
        json::keys(json::key("amount", &B::amount), json::key("debitAccountId", &B::debitAccountId),
                   json::key("debitAdvice", &B::debitAdvice), json::key("signLater", &B::signLater),
                   json::key("executionDate", &B::executionDate),
                   json::key("individualReference", &B::individualReference), json::key("meta", &B::meta));
};

/// A payment that exists on the back-end.
struct PaymentIdentifier {
    std::string id;
    std::string orderId;

    friend bool operator==(const PaymentIdentifier&, const PaymentIdentifier&) = default;

    static constexpr auto codingKeys = json::keys(json::key("id", &PaymentIdentifier::id),
                                                  json::key("orderId", &PaymentIdentifier::orderId));
};

/// A transfer to an account the app knows by its id.
struct AccountTransferRequestBody {
    PaymentType paymentType;
    BasePaymentData basePaymentData;
    std::string beneficiaryAccountId;
    std::optional<CreditAdvice> creditAdvice;
    std::optional<std::string> individualReference;
    std::optional<std::vector<std::string>> notification;
    std::optional<bool> wagePayment;

    using T = AccountTransferRequestBody;
    static constexpr auto codingKeys = json::keys(
        json::key("paymentType", &T::paymentType), json::key("basePaymentData", &T::basePaymentData),
        json::key("beneficiaryAccountId", &T::beneficiaryAccountId), json::key("creditAdvice", &T::creditAdvice),
        json::key("individualReference", &T::individualReference), json::key("notification", &T::notification),
        json::key("wagePayment", &T::wagePayment));
};

struct DomesticPaymentRequestBody {
    PaymentType paymentType;
    std::int64_t bankClearingNumber;
    BasePaymentData basePaymentData;
    std::string beneficiaryAccount;
    PaymentAddressRequestBody beneficiaryAddress;
    std::optional<std::string> individualReference;
    std::optional<std::vector<std::string>> notification;
    std::optional<std::string> referenceNumber;
    std::optional<bool> wagePayment;
    std::optional<bool> instantPayment;

    using D = DomesticPaymentRequestBody;
    static constexpr auto codingKeys = json::keys(
        json::key("paymentType", &D::paymentType), json::key("bankClearingNumber", &D::bankClearingNumber),
        json::key("basePaymentData", &D::basePaymentData), json::key("beneficiaryAccount", &D::beneficiaryAccount),
        json::key("beneficiaryAddress", &D::beneficiaryAddress),
        json::key("individualReference", &D::individualReference), json::key("notification", &D::notification),
        json::key("referenceNumber", &D::referenceNumber), json::key("wagePayment", &D::wagePayment),
        json::key("instantPayment", &D::instantPayment));
};

struct InternationalPaymentRequestBody {
    PaymentType paymentType;
    BasePaymentData basePaymentData;
    std::string beneficiaryAccount;
    BeneficiaryAddress beneficiaryAddress;
    std::optional<std::string> individualReference;
    std::optional<std::vector<std::string>> notification;
    std::optional<std::vector<std::string>> bankInstruction;
    /// Always written, [] without lines.
    std::vector<std::string> bankAddress;
    std::optional<std::string> bankBic;
    std::optional<std::string> country;
    std::optional<BankChargesOption> charges;
    std::optional<bool> expressPayment;
    std::optional<bool> wagePayment;

    using I = InternationalPaymentRequestBody;
    static constexpr auto codingKeys = json::keys(
        json::key("paymentType", &I::paymentType), json::key("basePaymentData", &I::basePaymentData),
        json::key("beneficiaryAccount", &I::beneficiaryAccount),
        json::key("beneficiaryAddress", &I::beneficiaryAddress),
        json::key("individualReference", &I::individualReference), json::key("notification", &I::notification),
        json::key("bankInstruction", &I::bankInstruction), json::key("bankAddress", &I::bankAddress),
        json::key("bankBic", &I::bankBic), json::key("country", &I::country), json::key("charges", &I::charges),
        json::key("expressPayment", &I::expressPayment), json::key("wagePayment", &I::wagePayment));
};

/// Unlike the domestic body the clearing number is optional and the reference required.
struct OrangeSlipPaymentRequestBody {
    PaymentType paymentType;
    std::optional<std::int64_t> bankClearingNumber;
    BasePaymentData basePaymentData;
    std::string beneficiaryAccount;
    Address beneficiaryAddress;
    std::optional<std::string> individualReference;
    std::string referenceNumber;

    using O = OrangeSlipPaymentRequestBody;
    static constexpr auto codingKeys = json::keys(
        json::key("paymentType", &O::paymentType), json::key("bankClearingNumber", &O::bankClearingNumber),
        json::key("basePaymentData", &O::basePaymentData), json::key("beneficiaryAccount", &O::beneficiaryAccount),
        json::key("beneficiaryAddress", &O::beneficiaryAddress),
        json::key("individualReference", &O::individualReference),
        json::key("referenceNumber", &O::referenceNumber));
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
/// It keeps only the action that writes it, made from copies of its parts.
struct UpdatePaymentRequestBody {
public:
    UpdatePaymentRequestBody(PaymentType paymentType, PaymentRequestBody payment, PaymentIdentifier paymentIdentifier);

private:
    friend struct json::Coding<UpdatePaymentRequestBody>;
    std::function<void(json::Writer&)> valueEncoder;
};

/// The body of the approval calls: {"payments": [the one identifier]}.
struct AuthorisePaymentRequestBody {
public:
    explicit AuthorisePaymentRequestBody(PaymentIdentifier identifier);

private:
    friend struct json::Coding<AuthorisePaymentRequestBody>;
    std::function<void(json::Writer&)> valueEncoder;
};

} // namespace hvk

/// Encode only: the carried body's own object.
template <> struct hvk::json::Coding<hvk::PaymentRequestBody> {
    static void encode(Writer& writer, const hvk::PaymentRequestBody& body) {
        std::visit([&writer](const auto& c) { encodeValue(writer, c.body); }, body.value());
    }
};

template <> struct hvk::json::Coding<hvk::UpdatePaymentRequestBody> {
    static void encode(Writer& writer, const hvk::UpdatePaymentRequestBody& body) { body.valueEncoder(writer); }
};

template <> struct hvk::json::Coding<hvk::AuthorisePaymentRequestBody> {
    static void encode(Writer& writer, const hvk::AuthorisePaymentRequestBody& body) { body.valueEncoder(writer); }
};
