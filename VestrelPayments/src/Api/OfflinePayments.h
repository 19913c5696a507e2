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
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk::offlinedemo {

constexpr std::int64_t signatureMissingState = 31;
constexpr std::int64_t readyForExecutionState = 32;
constexpr std::int64_t cancelledState = 90;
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
                      const std::optional<Date>& executionDate,
                      const std::optional<AccountInfo>& debitAccount);

/// The row of a payment in the lists, from the same body: amount, debit account and recipient lines.
void fillRow(PaymentSummary& row, const JSONValue& payment);

/// The debit account of a body's payment, none without one.
std::optional<std::string> debitAccountIdOf(const JSONValue& payment);

} // namespace hvk::offlinedemo

namespace hvk {

class OfflineDemoFile;

/// The shipped lists, their days moved as listed.
struct OfflineShippedPayments {
    PaymentsResponse pending;
    PaymentsToAuthoriseResponse toApprove;
    PaymentsResponse cancelled;
};

/// What the customer did to the demo bank's payments: those sent, and what became of the shipped
/// ones and of those sent (cancelled, deleted, approved, changed). The shipped lists stay as they
/// are; the changes are laid over them on each read and kept in the demo's file.
class OfflineSentPayments {
public:
    using Clock = std::function<Date()>;
    /// `file`: where the changes are kept; none: in memory only.
    explicit OfflineSentPayments(Clock now = {}, std::shared_ptr<OfflineDemoFile> file = {});
    static const std::shared_ptr<OfflineSentPayments>& shared();

    /// Keeps a payment sent (its body's JSON); its ids.
    PaymentIdentifier send(const std::string& bodyJSON);
    /// Keeps an update body (its JSON) as the payment it names; its ids, none when it names none.
    std::optional<PaymentIdentifier> update(const std::string& bodyJSON);
    /// A deleted payment is in no list any more.
    void remove(const PaymentIdentifier& ids);
    /// A cancelled payment leaves the planned payments (or those to approve) for the cancelled ones.
    void cancel(const PaymentIdentifier& ids);
    /// An approved payment leaves the payments to approve for the planned ones, ready for execution.
    void approve(const PaymentIdentifier& ids);

    /// The planned payments: the shipped ones and those approved, then those sent whose day has
    /// not passed yet; none deleted or cancelled; each order's total over the rows it keeps.
    PaymentsResponse pending(const OfflineShippedPayments& shipped) const;
    PaymentsToAuthoriseResponse toApprove(const OfflineShippedPayments& shipped) const;
    /// The shipped cancelled payments, then those cancelled here.
    PaymentsResponse cancelled(const OfflineShippedPayments& shipped) const;

    /// The details of a payment sent, none for any other.
    std::optional<Payment> details(const PaymentIdentifier& ids) const;
    /// True for a payment deleted here, sent or shipped.
    bool isDeleted(const PaymentIdentifier& ids) const;
    /// A shipped payment's details (its answer file's JSON, its days moved by `moveDays`) with what
    /// was done to it; none when it was deleted.
    std::optional<Payment> appliedTo(const JSONValue& shipped,
                                     const std::function<void(Payment&)>& moveDays) const;

private:
    enum class Fate { deleted, cancelled, approved };
    using Key = std::pair<std::string, std::string>;
    struct Sent {
        PaymentIdentifier ids;
        JSONValue body;
        std::optional<Date> executionDate;
    };
    Date today() const;
    void load();
    void save() const; // with `mutex_` held
    std::optional<Fate> fateOf(const PaymentIdentifier& ids) const;
    void setFate(const PaymentIdentifier& ids, Fate fate);
    PaymentSummary changed(PaymentSummary row) const; // with `mutex_` held

    Clock now_;
    std::shared_ptr<OfflineDemoFile> file_;
    mutable std::mutex mutex_;
    std::vector<Sent> sent_;
    std::map<Key, Fate> fates_;
    std::map<Key, JSONValue> updates_; // shipped payments changed: the payment body last saved
    int nextNumber_ = 1;
};

} // namespace hvk
