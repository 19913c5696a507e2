#include "VestrelAccounts/Transactions/Transaction.h"

#include "VestrelCore/Extensions/DateExtensions.h"

#include <string_view>
#include <tuple>

namespace hvk {

namespace {

// A present text as its length, a colon and the text; an absent one as a lone "-". The length
// tells where a field ends, so "ab"+"c" and "a"+"bc" never meet, nor an empty text and none.
void appendField(std::string& out, const std::optional<std::string>& field) {
    if (!field) {
        out += '-';
        return;
    }
    out += std::to_string(field->size());
    out += ':';
    out += *field;
}

// Equal decimals give one text: 1.5 and 1.50 are the same amount.
std::string normalizedDecimalText(const Decimal& value) {
    if (value.isZero())
        return "0";
    std::string text = value.description();
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

} // namespace

std::optional<Amount> Transaction::signedAmount() const {
    if (transactionBooking && transactionBooking->type == BookingType::credit)
        return amount;
    if (!amount)
        return Amount(Decimal(0), "");
    return Amount(-amount->value, amount->currency);
}

std::string Transaction::uniqueId() const {
    const TransactionPayment* payment = transactionPayment ? &*transactionPayment : nullptr;
    const TransactionBooking* booking = transactionBooking ? &*transactionBooking : nullptr;
    std::string out;
    appendField(out, id);
    appendField(out, documentId);
    appendField(out, originId);
    appendField(out, tradeId);
    appendField(out, payment ? payment->paymentId : std::nullopt);
    appendField(out, booking ? booking->bookingId : std::nullopt);
    appendField(out, booking && booking->bookingDate ? std::optional(shortDateText(*booking->bookingDate))
                                                     : std::nullopt);
    if (booking && booking->bookingAmount)
        appendField(out, normalizedDecimalText(booking->bookingAmount->value) + " " +
                             booking->bookingAmount->currency);
    else
        out += "noBookingAmount";
    return out;
}

bool operator==(const Transaction& lhs, const Transaction& rhs) {
    if (lhs.id != rhs.id || lhs.documentId != rhs.documentId || lhs.originId != rhs.originId ||
        lhs.tradeId != rhs.tradeId)
        return false;
    const auto paymentId = [](const Transaction& transaction) {
        return transaction.transactionPayment ? transaction.transactionPayment->paymentId : std::nullopt;
    };
    if (paymentId(lhs) != paymentId(rhs))
        return false;
    // A booking part without these fields counts the same as no booking part.
    const auto booking = [](const Transaction& transaction) {
        const auto& part = transaction.transactionBooking;
        return std::tuple(part ? part->bookingId : std::nullopt, part ? part->bookingDate : std::nullopt,
                          part ? part->bookingAmount : std::nullopt);
    };
    return booking(lhs) == booking(rhs);
}

} // namespace hvk
