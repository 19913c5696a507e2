#include "VestrelCore/Models/Payment.h"

#include <bitset>
#include <cstddef>
#include <new>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

namespace hvk {

namespace {

std::string joinedNonEmpty(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        if (line.empty())
            continue;
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

} // namespace

std::optional<PaymentBase> Payment::paymentBase() const {
    if (const auto& transfer = accountTransferPayment) {
        std::optional<std::string> address;
        if (transfer->beneficiaryAddress)
            address = joinedNonEmpty(*transfer->beneficiaryAddress);
        return PaymentBase{transfer->individualReference, std::move(address),
                           transfer->beneficiaryAccount.accountNumber, transfer->debitAccount};
    }
    if (const auto& domestic = domesticPayment) {
        std::optional<std::string> address;
        if (domestic->beneficiaryAddress)
            address = domestic->beneficiaryAddress->postalLinesText();
        return PaymentBase{domestic->individualReference, std::move(address), domestic->beneficiaryAccount,
                           domestic->debitAccount};
    }
    if (const auto& orange = orangePayment) {
        std::optional<std::string> address;
        if (orange->beneficiaryAddress)
            address = orange->beneficiaryAddress->fieldLinesText();
        return PaymentBase{orange->individualReference, std::move(address), orange->beneficiaryAccount,
                           orange->debitAccount};
    }
    if (const auto& international = internationalPayment)
        return PaymentBase{international->individualReference, international->beneficiaryAddress.linesText(),
                           international->beneficiaryAccount, std::nullopt};
    return std::nullopt;
}

} // namespace hvk

namespace hvk::json {

namespace {

// The payment's own keys, in the order a missing one is reported.
enum class PaymentKey {
    debitAccountId,
    orderId,
    paymentId,
    paymentState,
    paymentType,
    isCancelAllowed,
    count
};
constexpr std::string_view requiredKeyNames[] = {"debitAccountId", "orderId",     "paymentId",
                                                 "paymentState",   "paymentType", "isCancelAllowed"};

// A scalar that fails to read leaves the cursor where it was, so it can be skipped; an object or
// array is read from its own copy so that a failure halfway cannot upset the cursor.
template <class T> std::optional<T> lenient(Reader& reader) {
    try {
        if constexpr (std::is_same_v<T, bool>) {
            return reader.kind() == Reader::Kind::boolean ? std::optional(reader.boolValue()) : std::nullopt;
        } else if constexpr (std::is_same_v<T, Date>) {
            const auto kind = reader.kind();
            if (kind != Reader::Kind::string && kind != Reader::Kind::number)
                return std::nullopt;
            return decodeValue<Date>(reader);
        } else {
            if (reader.kind() != Reader::Kind::object)
                return std::nullopt;
            const JSONValue value = reader.value();
            TreeReader copy(value, reader.options(), reader.rootType());
            return decodeValue<T>(copy);
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class T>
void decodeRequired(Reader& reader, std::string_view key, T& out, PaymentKey which,
                    bool (&seen)[static_cast<int>(PaymentKey::count)]) {
    PathScope scope(reader, key);
    decodeValueInto(reader, out);
    seen[static_cast<int>(which)] = true;
}

// Decodes a detail record member by member as the payment's object goes by.
template <class M> class DetailDecoder {
public:
    /// Decodes the member at the cursor when `key` is one of the record's; false otherwise.
    bool decodeMember(Reader& reader, std::string_view key) {
        bool matched = false;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (void)((key == std::get<I>(M::codingKeys).name &&
                    (detail::decodeField(reader, record_, std::get<I>(M::codingKeys)), seen_.set(I),
                     matched = true)) ||
                   ...);
        }
        (std::make_index_sequence<count>{});
        return matched;
    }
    /// The record, once the object has ended; fails for a missing required key.
    M finish(Reader& reader) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((seen_.test(I) ? void() : detail::fillMissing(reader, record_, std::get<I>(M::codingKeys))),
             ...);
        }
        (std::make_index_sequence<count>{});
        return std::move(record_);
    }

private:
    static constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(M::codingKeys)>>;
    M record_{};
    std::bitset<count> seen_;
};

using AnyDetailDecoder =
    std::variant<std::monostate, DetailDecoder<AccountTransferPayment>, DetailDecoder<DomesticPayment>,
                 DetailDecoder<InternationalPayment>, DetailDecoder<OrangePayment>>;

AnyDetailDecoder detailDecoderFor(PaymentType type) {
    switch (type) {
    case PaymentType::accountTransfer:
        return DetailDecoder<AccountTransferPayment>();
    case PaymentType::domestic:
    case PaymentType::qrPaymentSlip:
        return DetailDecoder<DomesticPayment>();
    case PaymentType::international:
        return DetailDecoder<InternationalPayment>();
    case PaymentType::orangePaymentSlip:
        return DetailDecoder<OrangePayment>();
    case PaymentType::dvvInvestment:
    case PaymentType::ipi:
    case PaymentType::postalPayment:
    case PaymentType::redPaymentSlip:
    case PaymentType::undefined:
        break;
    }
    return std::monostate();
}

void decodeDetailMember(AnyDetailDecoder& decoder, Reader& reader, std::string_view key) {
    std::visit(
        [&](auto& alternative) {
            if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(alternative)>, std::monostate>)
                alternative.decodeMember(reader, key);
        },
        decoder);
}

void finishDetail(AnyDetailDecoder& decoder, Reader& reader, Payment& payment) {
    std::visit(
        [&](auto& alternative) {
            using D = std::remove_cvref_t<decltype(alternative)>;
            if constexpr (std::is_same_v<D, DetailDecoder<AccountTransferPayment>>)
                payment.accountTransferPayment = alternative.finish(reader);
            else if constexpr (std::is_same_v<D, DetailDecoder<DomesticPayment>>)
                payment.domesticPayment = alternative.finish(reader);
            else if constexpr (std::is_same_v<D, DetailDecoder<InternationalPayment>>)
                payment.internationalPayment = alternative.finish(reader);
            else if constexpr (std::is_same_v<D, DetailDecoder<OrangePayment>>)
                payment.orangePayment = alternative.finish(reader);
        },
        decoder);
}

} // namespace

// One pass over the payment's object. Its own keys are decoded as they come; the other members
// go to the detail record of its kind, and those that come before the kind is known wait for it.
Payment Coding<Payment>::decode(Reader& reader) {
    reader.expect(Reader::Kind::object, typeid(Payment));
    Payment payment;
    bool seen[static_cast<int>(PaymentKey::count)] = {};
    AnyDetailDecoder detail;
    JSONValue::Object waiting; // members before the kind
    const auto typeKnown = [&] { return seen[static_cast<int>(PaymentKey::paymentType)]; };

    reader.beginObject();
    std::string_view key;
    while (reader.nextKey(key)) {
        if (key == "amount")
            payment.amount = lenient<Amount>(reader);
        else if (key == "executionDate")
            payment.executionDate = lenient<Date>(reader);
        else if (key == "sumPayments")
            payment.sumPayments = lenient<Amount>(reader);
        else if (key == "deletable")
            payment.deletable = lenient<bool>(reader);
        else if (key == "editable")
            payment.editable = lenient<bool>(reader);
        else if (key == "debitAccountId")
            decodeRequired(reader, key, payment.debitAccountId, PaymentKey::debitAccountId, seen);
        else if (key == "orderId")
            decodeRequired(reader, key, payment.orderId, PaymentKey::orderId, seen);
        else if (key == "paymentId")
            decodeRequired(reader, key, payment.paymentId, PaymentKey::paymentId, seen);
        else if (key == "paymentState")
            decodeRequired(reader, key, payment.paymentState, PaymentKey::paymentState, seen);
        else if (key == "isCancelAllowed")
            decodeRequired(reader, key, payment.isCancelAllowed, PaymentKey::isCancelAllowed, seen);
        else if (key == "paymentType") {
            const bool known = typeKnown();
            const PaymentType first = payment.paymentType;
            decodeRequired(reader, key, payment.paymentType, PaymentKey::paymentType, seen);
            if (known) {
                // The members read so far belong to the first kind's record.
                if (payment.paymentType != first)
                    reader.fail(DecodingError::Kind::dataCorrupted,
                                "paymentType is given twice, differently");
                continue;
            }
            detail = detailDecoderFor(payment.paymentType);
            if (!waiting.empty()) {
                const JSONValue early = JSONValue::object(std::exchange(waiting, {}));
                TreeReader earlyReader(early, reader.options(), reader.rootType(), reader.codingPath());
                earlyReader.beginObject();
                std::string_view earlyKey;
                while (earlyReader.nextKey(earlyKey))
                    decodeDetailMember(detail, earlyReader, earlyKey);
            }
        } else {
            // "amountEditable" is read by the payment, leniently, and again by some detail records.
            if (key == "amountEditable")
                payment.amountEditable = lenient<bool>(reader);
            if (typeKnown())
                decodeDetailMember(detail, reader, key);
            else
                waiting.push_back({std::string(key), reader.value()});
        }
    }
    for (int i = 0; i < static_cast<int>(PaymentKey::count); ++i)
        if (!seen[i])
            reader.failKeyNotFound(requiredKeyNames[i]);
    finishDetail(detail, reader, payment);
    return payment;
}

} // namespace hvk::json
