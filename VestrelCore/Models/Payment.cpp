#include "VestrelCore/Models/Payment.h"

#include <array>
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

// The payment's own keys; the first six are required, in the order a missing one is reported.
enum class Own : std::size_t {
    debitAccountId,
    orderId,
    paymentId,
    paymentState,
    paymentType,
    isCancelAllowed,
    amount,
    executionDate,
    sumPayments,
    deletable,
    editable,
    amountEditable,
    none // a key of the detail record, or unknown
};
constexpr std::size_t requiredCount = 6;
constexpr std::array<std::string_view, static_cast<std::size_t>(Own::none)> ownNames{
    "debitAccountId", "orderId",       "paymentId",   "paymentState", "paymentType", "isCancelAllowed",
    "amount",         "executionDate", "sumPayments", "deletable",    "editable",    "amountEditable"};
constexpr detail::KeyTable<ownNames.size()> ownKeys(ownNames);
using Seen = std::bitset<ownNames.size()>;

Own ownKey(std::string_view key) {
    return static_cast<Own>(ownKeys.find(key));
}

std::size_t bit(Own key) {
    return static_cast<std::size_t>(key);
}

// A value that fails to read is left out. A scalar is checked before it is read; an object is read
// in place when the reader can go back to it after a failure, else from its own copy, so a failure
// halfway cannot upset the cursor either way.
template <class T> std::optional<T> lenient(Reader& reader) {
    if constexpr (std::is_same_v<T, bool>) {
        return reader.kind() == Reader::Kind::boolean ? std::optional(reader.boolValue()) : std::nullopt;
    } else {
        const auto kind = reader.kind();
        if constexpr (std::is_same_v<T, Date>) {
            if (kind != Reader::Kind::string && kind != Reader::Kind::number)
                return std::nullopt;
        } else if (kind != Reader::Kind::object) {
            return std::nullopt;
        }
        Reader::Mark mark;
        const bool inPlace = std::is_same_v<T, Date> || reader.mark(mark);
        try {
            if (inPlace)
                return decodeValue<T>(reader);
            const JSONValue value = reader.value();
            TreeReader copy(value, reader.options(), reader.rootType());
            return decodeValue<T>(copy);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            if (inPlace && !std::is_same_v<T, Date>)
                reader.rewind(mark);
            return std::nullopt;
        }
    }
}

template <class T> void decodeRequired(Reader& reader, std::string_view key, T& out, Own which, Seen& seen) {
    PathScope scope(reader, key);
    decodeValueInto(reader, out);
    seen.set(bit(which));
}

// Decodes a detail record member by member as the payment's object goes by, in place.
template <class M> class DetailDecoder {
public:
    explicit DetailDecoder(M& record)
        : record_(&record) {}
    /// Decodes the member at the cursor when `key` is one of the record's.
    void decodeMember(Reader& reader, std::string_view key) {
        const std::size_t index = detail::keyTable<M>.find(key);
        if (index == detail::keyCount<M>)
            return;
        detail::decodeFieldAt(reader, *record_, index);
        seen_.set(index);
    }
    /// Completes the record once the object has ended; fails for a missing required key.
    void finish(Reader& reader) { detail::fillMissingFields(reader, *record_, seen_); }

private:
    M* record_;
    std::bitset<detail::keyCount<M>> seen_;
};

using AnyDetailDecoder =
    std::variant<std::monostate, DetailDecoder<AccountTransferPayment>, DetailDecoder<DomesticPayment>,
                 DetailDecoder<InternationalPayment>, DetailDecoder<OrangePayment>>;

AnyDetailDecoder detailDecoderFor(PaymentType type, Payment& payment) {
    switch (type) {
    case PaymentType::accountTransfer:
        return DetailDecoder<AccountTransferPayment>(payment.accountTransferPayment.emplace());
    case PaymentType::domestic:
    case PaymentType::qrPaymentSlip:
        return DetailDecoder<DomesticPayment>(payment.domesticPayment.emplace());
    case PaymentType::international:
        return DetailDecoder<InternationalPayment>(payment.internationalPayment.emplace());
    case PaymentType::orangePaymentSlip:
        return DetailDecoder<OrangePayment>(payment.orangePayment.emplace());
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

void finishDetail(AnyDetailDecoder& decoder, Reader& reader) {
    std::visit(
        [&](auto& alternative) {
            if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(alternative)>, std::monostate>)
                alternative.finish(reader);
        },
        decoder);
}

} // namespace

Payment Coding<Payment>::decode(Reader& reader) {
    Payment payment;
    decodeInto(reader, payment);
    return payment;
}

// One pass over the payment's object. Its own keys are decoded as they come; the other members
// go to the detail record of its kind. Those that come before the kind are read once the kind is
// known: by going back over the object's members before it, or, for a reader that cannot go
// back, from copies kept on the way.
void Coding<Payment>::decodeInto(Reader& reader, Payment& payment) {
    reader.expect(Reader::Kind::object, typeid(Payment));
    Seen seen;
    AnyDetailDecoder detail;
    bool kindHasRecord = false;
    std::size_t waitingCount = 0;
    JSONValue::Object waiting; // members before the kind, for a reader that cannot go back

    reader.beginObject();
    Reader::Mark start;
    const bool canGoBack = reader.mark(start);
    std::string_view key;
    for (std::size_t member = 0; reader.nextKey(key); ++member) {
        const Own own = ownKey(key);
        switch (own) {
        case Own::amount:
            payment.amount = lenient<Amount>(reader);
            break;
        case Own::executionDate:
            payment.executionDate = lenient<Date>(reader);
            break;
        case Own::sumPayments:
            payment.sumPayments = lenient<Amount>(reader);
            break;
        case Own::deletable:
            payment.deletable = lenient<bool>(reader);
            break;
        case Own::editable:
            payment.editable = lenient<bool>(reader);
            break;
        case Own::debitAccountId:
            decodeRequired(reader, key, payment.debitAccountId, own, seen);
            break;
        case Own::orderId:
            decodeRequired(reader, key, payment.orderId, own, seen);
            break;
        case Own::paymentId:
            decodeRequired(reader, key, payment.paymentId, own, seen);
            break;
        case Own::paymentState:
            decodeRequired(reader, key, payment.paymentState, own, seen);
            break;
        case Own::isCancelAllowed:
            decodeRequired(reader, key, payment.isCancelAllowed, own, seen);
            break;
        case Own::paymentType: {
            const bool known = seen.test(bit(own));
            const PaymentType first = payment.paymentType;
            decodeRequired(reader, key, payment.paymentType, own, seen);
            if (known) {
                // The members read so far belong to the first kind's record.
                if (payment.paymentType != first)
                    reader.fail(DecodingError::Kind::dataCorrupted,
                                "paymentType is given twice, differently");
                break;
            }
            detail = detailDecoderFor(payment.paymentType, payment);
            kindHasRecord = !std::holds_alternative<std::monostate>(detail);
            if (kindHasRecord && waitingCount > 0) {
                // The members before the kind again, for its record; then the kind is current again.
                reader.rewind(start);
                std::string_view earlyKey;
                for (std::size_t early = 0; early < member; ++early) {
                    reader.nextKey(earlyKey);
                    const Own earlyOwn = ownKey(earlyKey);
                    if (earlyOwn == Own::none || earlyOwn == Own::amountEditable)
                        decodeDetailMember(detail, reader, earlyKey);
                }
                reader.nextKey(earlyKey);
            } else if (kindHasRecord && !waiting.empty()) {
                const JSONValue early = JSONValue::object(std::exchange(waiting, {}));
                TreeReader earlyReader(early, reader.options(), reader.rootType(), reader.codingPath());
                earlyReader.beginObject();
                std::string_view earlyKey;
                while (earlyReader.nextKey(earlyKey))
                    decodeDetailMember(detail, earlyReader, earlyKey);
            }
            waiting.clear();
            break;
        }
        case Own::amountEditable:
        case Own::none:
            // "amountEditable" is read by the payment, leniently, and again by some detail records.
            if (own == Own::amountEditable) {
                payment.amountEditable = lenient<bool>(reader);
                seen.set(bit(own));
            }
            if (seen.test(bit(Own::paymentType))) {
                if (kindHasRecord)
                    decodeDetailMember(detail, reader, key);
            } else if (canGoBack) {
                ++waitingCount;
            } else {
                waiting.push_back({std::string(key), reader.value()});
            }
            break;
        }
        if (own >= Own::amount && own != Own::none)
            seen.set(bit(own));
    }
    for (std::size_t i = 0; i < requiredCount; ++i)
        if (!seen.test(i))
            reader.failKeyNotFound(ownNames[i]);
    // The optional keys that did not come are absent, whatever `payment` held before.
    if (!seen.test(bit(Own::amount)))
        payment.amount.reset();
    if (!seen.test(bit(Own::executionDate)))
        payment.executionDate.reset();
    if (!seen.test(bit(Own::sumPayments)))
        payment.sumPayments.reset();
    if (!seen.test(bit(Own::deletable)))
        payment.deletable.reset();
    if (!seen.test(bit(Own::editable)))
        payment.editable.reset();
    if (!seen.test(bit(Own::amountEditable)))
        payment.amountEditable.reset();
    // Only the kind's record is present. Cleared last: `payment` is mostly a list's new element,
    // whose flags were just written by its constructor, and reading them at once stalls.
    if (!std::holds_alternative<DetailDecoder<AccountTransferPayment>>(detail))
        payment.accountTransferPayment.reset();
    if (!std::holds_alternative<DetailDecoder<DomesticPayment>>(detail))
        payment.domesticPayment.reset();
    if (!std::holds_alternative<DetailDecoder<InternationalPayment>>(detail))
        payment.internationalPayment.reset();
    if (!std::holds_alternative<DetailDecoder<OrangePayment>>(detail))
        payment.orangePayment.reset();
    finishDetail(detail, reader);
}

} // namespace hvk::json
