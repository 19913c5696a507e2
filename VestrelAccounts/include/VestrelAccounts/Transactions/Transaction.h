#pragma once
// `Transaction`: one booked or pending movement of an account as the back-end sends it in the
// transaction groups. Decoding is strict: an unknown code, a bad date or a missing sanity value
// fails the record and the whole answer. Equality and `uniqueId` rest on the same eight
// identifying fields.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/BankChargesOption.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelCore/Models/SanityValue.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/Coding.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

/// The direction of a booking.
enum class BookingType { debit, credit };

/// The business area that produced a payment; the raw values have no underscores.
enum class TransactionArea {
    payment,
    stockExchange,
    standingOrder,
    accountClosure,
    planData,
    trevimax,
    other
};

struct Transaction {
    /// One charge line of the payment.
    struct PaymentCharges {
        std::optional<Amount> amount;
        std::optional<std::string> chargesText;
        std::optional<std::string> chargesTextMiddle;
        std::optional<std::string> id;

        static constexpr auto codingKeys =
            json::keys(json::key("amount", &PaymentCharges::amount),
                       json::key("chargesText", &PaymentCharges::chargesText),
                       json::key("chargesTextMiddle", &PaymentCharges::chargesTextMiddle),
                       json::key("id", &PaymentCharges::id));
    };

    /// What the payment behind the movement was.
    struct TransactionPayment {
        SanityValue sanityValue = SanityValue::dataComplete;
        std::optional<std::vector<PaymentCharges>> paymentCharges;
        std::optional<std::string> paymentId;
        std::optional<PaymentType> paymentType;
        std::optional<bool> isWagePayment;
        std::optional<BankChargesOption> charges;
        std::optional<TransactionArea> transactionArea;

        static constexpr auto codingKeys =
            json::keys(json::key("sanityValue", &TransactionPayment::sanityValue),
                       json::key("paymentCharges", &TransactionPayment::paymentCharges),
                       json::key("paymentId", &TransactionPayment::paymentId),
                       json::key("paymentType", &TransactionPayment::paymentType),
                       json::key("isWagePayment", &TransactionPayment::isWagePayment),
                       json::key("charges", &TransactionPayment::charges),
                       json::key("transactionArea", &TransactionPayment::transactionArea));
    };

    /// How the bank booked it.
    struct TransactionBooking {
        SanityValue sanityValue = SanityValue::dataComplete;
        std::optional<Amount> balance;
        std::optional<Amount> bookingAmount;
        std::optional<Date> bookingDate;
        std::optional<std::string> bookingId;
        std::optional<BookingType> type;
        std::optional<Date> valueDate;

        static constexpr auto codingKeys =
            json::keys(json::key("sanityValue", &TransactionBooking::sanityValue),
                       json::key("balance", &TransactionBooking::balance),
                       json::key("bookingAmount", &TransactionBooking::bookingAmount),
                       json::key("bookingDate", &TransactionBooking::bookingDate),
                       json::key("bookingId", &TransactionBooking::bookingId),
                       json::key("type", &TransactionBooking::type),
                       json::key("valueDate", &TransactionBooking::valueDate));
    };

    SanityValue sanityValue = SanityValue::dataComplete;
    std::optional<Amount> amount;
    std::optional<std::string> description;
    std::optional<std::string> documentId;
    std::optional<std::string> id;
    std::optional<std::vector<std::string>> notification;
    std::optional<std::string> originId;
    std::optional<Decimal> price;
    std::optional<std::vector<std::string>> senderAddress;
    std::optional<std::string> tradeId;
    std::optional<std::vector<std::string>> ultimateDebtor;
    std::optional<TransactionPayment> transactionPayment;
    std::optional<TransactionBooking> transactionBooking;

    /// `amount` as it stands for a credit; negated for a debit, a booking without type or no
    /// booking at all (0 in no currency when there is no amount).
    std::optional<Amount> signedAmount() const;

    /// The row identity: the identifying fields, each length-prefixed (absent ones marked) so
    /// that different field splits never give the same text.
    std::string uniqueId() const;

    /// Equal when the eight identifying fields are; every other field is ignored.
    friend bool operator==(const Transaction& lhs, const Transaction& rhs);

    static constexpr auto codingKeys = json::keys(
        json::key("sanityValue", &Transaction::sanityValue), json::key("amount", &Transaction::amount),
        json::key("description", &Transaction::description),
        json::key("documentId", &Transaction::documentId), json::key("id", &Transaction::id),
        json::key("notification", &Transaction::notification), json::key("originId", &Transaction::originId),
        json::key("price", &Transaction::price), json::key("senderAddress", &Transaction::senderAddress),
        json::key("tradeId", &Transaction::tradeId),
        json::key("ultimateDebtor", &Transaction::ultimateDebtor),
        json::key("transactionPayment", &Transaction::transactionPayment),
        json::key("transactionBooking", &Transaction::transactionBooking));
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::BookingType> {
    using enum hvk::BookingType;
    static constexpr std::array cases{std::pair{debit, std::string_view("DEBIT")},
                                      std::pair{credit, std::string_view("CREDIT")}};
};

template <> struct hvk::json::RawValues<hvk::TransactionArea> {
    using enum hvk::TransactionArea;
    static constexpr std::array cases{
        std::pair{payment, std::string_view("PAYMENT")},
        std::pair{stockExchange, std::string_view("STOCKEXCHANGE")},
        std::pair{standingOrder, std::string_view("STANDINGORDER")},
        std::pair{accountClosure, std::string_view("ACCOUNTCLOSURE")},
        std::pair{planData, std::string_view("PLANDATA")},
        std::pair{trevimax, std::string_view("TREVIMAX")},
        std::pair{other, std::string_view("OTHER")},
    };
};
