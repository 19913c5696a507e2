#pragma once
// The demo bank's own answers for what the user sent while offline: a payment's details and list
// row made from the body it was sent with, the state names it sends in the language the app asks
// for, and `OfflineSentPayments`, which lists the payments sent as planned until their day.
#include "VestrelCore/Models/Payment.h"
#include "VestrelPayments/Models/Bodies/PaymentRequestBody.h"
#include "VestrelPayments/Models/Lists/PaymentsListResponses.h"
#include "foundation/Date.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <exception>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk::offlinedemo {

constexpr std::int64_t readyForExecutionState = 32;
constexpr std::int64_t activeState = 40;
constexpr std::int64_t terminatedState = 900;
constexpr std::int64_t pausedState = 901;

/// The name of a state the demo bank gives, in the app's language (English unless German).
std::string stateName(std::int64_t id);
PaymentState paymentState(std::int64_t id);

template <class T> JSONValue valueOf(const T& value) {
    return JSONDecoder::shared().decode<JSONValue>(JSONEncoder::shared().encode(value));
}

template <class T> std::optional<T> decodedAs(const JSONValue& value) {
    try {
        return JSONDecoder::shared().decode<T>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// The object member, none when absent or null.
const JSONValue* member(const JSONValue& object, std::string_view key);
/// An object parsed from JSON text; none for anything else.
std::optional<JSONValue> parsedObject(const std::string& json);

/// A payment as the bank describes it, from the body it was sent with (`payment`: one payment
/// kind's body): the payment's own keys and its detail record's keys in one object.
JSONValue paymentJSON(const JSONValue& payment, const PaymentIdentifier& ids, std::int64_t state,
                      const std::optional<Date>& executionDate, const std::optional<AccountInfo>& debitAccount);

/// The row of a payment in the lists, from the same body: amount, debit account and recipient lines.
void fillRow(PaymentSummary& row, const JSONValue& payment);

/// The debit account of a body's payment, none without one.
std::optional<std::string> debitAccountIdOf(const JSONValue& payment);

} // namespace hvk::offlinedemo

namespace hvk {

class OfflineSentPayments {
public:
    using Clock = std::function<Date()>;
    explicit OfflineSentPayments(Clock now = {});
    static const std::shared_ptr<OfflineSentPayments>& shared();

    /// Keeps a payment sent (its body's JSON); its ids.
    PaymentIdentifier send(const std::string& bodyJSON);
    /// `shipped` with the payments sent whose day has not passed yet, a row each.
    PaymentsResponse appliedTo(PaymentsResponse shipped) const;
    /// The details of a payment sent, none for any other.
    std::optional<Payment> details(const PaymentIdentifier& ids) const;

private:
    struct Sent {
        PaymentIdentifier ids;
        JSONValue body;
        std::optional<Date> executionDate;
    };
    Date today() const;

    Clock now_;
    mutable std::mutex mutex_;
    std::vector<Sent> sent_;
    int nextNumber_ = 1;
};

} // namespace hvk
