/*
 * Keeps the demo's ledger of payments and lays it over the shipped lists and details. The ledger
 * has three parts: payments sent, fates (deleted, cancelled, approved) and saved changes to
 * shipped payments, the last two keyed by payment id and order id. Changing calls update memory
 * and save the whole section under one mutex; reading calls rebuild their answer from the shipped
 * data each time, which itself is never altered. The free functions above the class translate a
 * submitted body into a list row or into the JSON a details answer is decoded from.
 */
#include "Api/OfflinePayments.h"

#include "Api/OfflineDemoFile.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/LocaleCodes.h"
#include "foundation/Calendar.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace hvk::offlinedemo {

namespace {

// The few fields of a payment body a row shows; every other one is left unread.
struct RowAddress {
    std::optional<std::string> name, street, streetNumber, zipCode, city;
    static constexpr auto codingKeys =
        json::keys(json::key("name", &RowAddress::name), json::key("street", &RowAddress::street),
                   json::key("streetNumber", &RowAddress::streetNumber),
                   json::key("zipCode", &RowAddress::zipCode), json::key("city", &RowAddress::city));
};

struct RowBase {
    std::optional<Amount> amount;
    std::optional<std::string> debitAccountId;
    static constexpr auto codingKeys = json::keys(json::key("amount", &RowBase::amount),
                                                  json::key("debitAccountId", &RowBase::debitAccountId));
};

struct RowPayment {
    std::optional<RowBase> basePaymentData;
    std::optional<RowAddress> beneficiaryAddress;
    std::optional<std::string> beneficiaryAccount, beneficiaryAccountId;
    static constexpr auto codingKeys =
        json::keys(json::key("basePaymentData", &RowPayment::basePaymentData),
                   json::key("beneficiaryAddress", &RowPayment::beneficiaryAddress),
                   json::key("beneficiaryAccount", &RowPayment::beneficiaryAccount),
                   json::key("beneficiaryAccountId", &RowPayment::beneficiaryAccountId));
};

/// The address lines of the row: the name first, then street and town where given; an account
/// transfer, which names no one, is titled as such.
std::vector<std::string> beneficiaryLines(const RowPayment& payment) {
    std::vector<std::string> lines;
    if (const auto& address = payment.beneficiaryAddress) {
        // Empty parts are skipped without leaving stray blanks: street "Main Street", number "5",
        // zip code "3000" and city "Bern" give "Main Street 5" and "3000 Bern"; without a zip code
        // the last line is just "Bern".
        if (address->name && !address->name->empty())
            lines.push_back(*address->name);
        auto street = address->street.value_or("");
        if (address->streetNumber && !address->streetNumber->empty())
            street += (street.empty() ? "" : " ") + *address->streetNumber;
        if (!street.empty())
            lines.push_back(street);
        auto town = address->zipCode.value_or("");
        if (address->city && !address->city->empty())
            town += (town.empty() ? "" : " ") + *address->city;
        if (!town.empty())
            lines.push_back(town);
    }
    // The fallbacks apply only when the address gave no line at all, and the transfer title comes
    // before the bare account number.
    if (lines.empty() && payment.beneficiaryAccountId)
        lines.push_back(L10n::payment_module_account_transfer());
    if (lines.empty() && payment.beneficiaryAccount)
        lines.push_back(*payment.beneficiaryAccount);
    return lines;
}

} // namespace

std::string stateName(std::int64_t id) {
    // The language is read at each call. The ledger saves no state names, so the names it fills in
    // follow a change of language.
    const bool german = currentLanguageCode() == "de";
    switch (id) {
    case readyForExecutionState:
        return german ? "Bereit zur Ausführung" : "Ready for execution";
    case signatureMissingState:
        return german ? "Unterschrift fehlt" : "Signature missing";
    case cancelledState:
        return german ? "Storniert" : "Cancelled";
    case pausedState:
        return german ? "Pausiert" : "Paused";
    case terminatedState:
        return german ? "Beendet" : "Terminated";
    default:
        return german ? "Aktiv" : "Active";
    }
}

PaymentState paymentState(std::int64_t id) {
    return PaymentState{id, stateName(id)};
}

// A JSON null counts as absent here, so callers need one check for both. The result points into
// `object`, which has to outlive it.
const JSONValue* member(const JSONValue& object, std::string_view key) {
    const auto* found = object[key];
    return found && !found->isNull() ? found : nullptr;
}

// Arrays, plain values and text that does not parse all give none. The callers differ in what
// follows: send() goes on with an empty body, update() refuses the request.
std::optional<JSONValue> parsedObject(const std::string& json) {
    try {
        auto value = JSONDecoder::shared().decode<JSONValue>(json);
        if (value.objectValue())
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Reshapes a submitted body into a details answer: the fields nested in basePaymentData move to
// the top level, ids and state are added, and the remaining keys are copied. The result is meant
// for decoding as a Payment, which details() and appliedTo() both do.
JSONValue paymentJSON(const JSONValue& payment, const PaymentIdentifier& ids, std::int64_t state,
                      const std::optional<Date>& executionDate,
                      const std::optional<AccountInfo>& debitAccount) {
    // Stands in for a missing payment or base, so that the lookups below need no null checks. It
    // has to live as long as `fields` and `base`, which may point to it.
    const JSONValue empty = JSONValue::object({});
    const auto* fields = payment.objectValue() ? &payment : &empty;
    const auto* base = member(*fields, "basePaymentData");
    if (!base || !base->objectValue())
        base = &empty;

    JSONValue::Object out;
    if (const auto* type = member(*fields, "paymentType"))
        out.push_back({"paymentType", *type});
    out.push_back({"paymentId", JSONValue::string(ids.id)});
    out.push_back({"orderId", JSONValue::string(ids.orderId)});
    out.push_back({"paymentState", JSONValue::object({{"id", JSONValue::number(std::to_string(state))},
                                                      {"name", JSONValue::string(stateName(state))}})});
    // These flags are fixed, whatever the state; callers showing a cancelled payment clear them
    // after decoding.
    out.push_back({"isCancelAllowed", JSONValue::boolean(false)});
    out.push_back({"deletable", JSONValue::boolean(true)});
    out.push_back({"editable", JSONValue::boolean(true)});
    out.push_back({"amountEditable", JSONValue::boolean(true)});
    if (executionDate)
        out.push_back({"executionDate", valueOf(*executionDate)});
    for (const auto* key : {"amount", "debitAccountId", "debitAdvice"})
        if (const auto* value = member(*base, key))
            out.push_back({key, *value});
    // The reference is lifted from the base only if the payment has none of its own; the loop
    // below copies the payment's own, and the key would otherwise appear twice.
    if (!member(*fields, "individualReference"))
        if (const auto* reference = member(*base, "individualReference"))
            out.push_back({"individualReference", *reference});
    for (const auto& [key, value] : *fields->objectValue()) {
        // Both keys are dealt with above: the base has been flattened and the type written first.
        if (key == "basePaymentData" || key == "paymentType")
            continue;
        if (key == "beneficiaryAddress" && value.objectValue() && !member(value, "needsValidation")) {
            // An address the user entered has been checked by the form.
            auto address = *value.objectValue();
            address.push_back({"needsValidation", JSONValue::boolean(false)});
            out.push_back({key, JSONValue::object(std::move(address))});
            continue;
        }
        // The body and the details answer name the instant flag differently; other keys keep their
        // names.
        out.push_back({key == "instantPayment" ? "isInstantPayment" : key, value});
    }
    // An account transfer names the account it credits; the body only its id.
    if (const auto* credited = member(*fields, "beneficiaryAccountId"); credited && credited->stringValue())
        out.push_back(
            {"beneficiaryAccount", JSONValue::object({{"accountNumber", *credited}, {"id", *credited}})});
    if (debitAccount)
        out.push_back({"debitAccount", valueOf(*debitAccount)});
    return JSONValue::object(std::move(out));
}

// Fills in what a body knows: amount, debit account and address lines. Ids, state and execution
// day are left to the caller. A body that does not decode leaves the row as it was.
void fillRow(PaymentSummary& row, const JSONValue& payment) {
    const auto fields = decodedAs<RowPayment>(payment);
    if (!fields)
        return;
    if (fields->basePaymentData) {
        row.amount = fields->basePaymentData->amount;
        row.debitAccountId = fields->basePaymentData->debitAccountId.value_or("");
    }
    row.beneficiaryAddress = beneficiaryLines(*fields);
}

// None both for a body that does not decode and for one without a debit account.
std::optional<std::string> debitAccountIdOf(const JSONValue& payment) {
    const auto fields = decodedAs<RowPayment>(payment);
    return fields && fields->basePaymentData ? fields->basePaymentData->debitAccountId : std::nullopt;
}

} // namespace hvk::offlinedemo

namespace hvk {

namespace {

constexpr std::string_view paymentsSection = "payments";

JSONValue idsJSON(const PaymentIdentifier& ids) {
    return JSONValue::object(
        {{"id", JSONValue::string(ids.id)}, {"orderId", JSONValue::string(ids.orderId)}});
}

// Both ids have to be there as strings; load() skips an entry for which this gives none.
std::optional<PaymentIdentifier> idsOf(const JSONValue& entry) {
    const auto* id = offlinedemo::member(entry, "id");
    const auto* order = offlinedemo::member(entry, "orderId");
    if (!id || !order || !id->stringValue() || !order->stringValue())
        return std::nullopt;
    return PaymentIdentifier{*id->stringValue(), *order->stringValue()};
}

const JSONValue::Array& arrayOf(const JSONValue& object, std::string_view key) {
    // Static, so that the reference returned for a missing or mistyped key stays valid after the
    // call. Otherwise the reference points into `object`.
    static const JSONValue::Array none;
    const auto* value = offlinedemo::member(object, key);
    return value && value->arrayValue() ? *value->arrayValue() : none;
}

// The position of a name is the numeric value of its Fate: save() indexes this table with the fate
// and load() casts the index back. "cancelled" at index 1 is therefore read as the Fate of value
// 1, and the order here has to follow the enumeration. The words themselves are what the file
// holds.
constexpr std::string_view fateNames[] = {"deleted", "cancelled", "approved"};

/// Each row's order total over the rows of its order that the list keeps.
template <class Rows> void totalsFollow(Rows& rows) {
    // Two CHF rows of one order over 100 and 50 both get a total of 150; a EUR row of the same
    // order is summed apart. A row without an amount keeps the total it had. Callers run this once
    // their list is complete, so rows left out do not count.
    for (auto& row : rows) {
        if (!row.amount)
            continue;
        Decimal total(0);
        for (const auto& other : rows)
            if (other.orderId == row.orderId && other.amount &&
                other.amount->currency == row.amount->currency)
                total = total + other.amount->value;
        row.sumPayments = Amount(total, row.amount->currency);
    }
}

/// The keys of a payment as its details answer names them, the body's own first.
JSONValue mergedDetails(const JSONValue& changed, const JSONValue& shipped) {
    // Merging is done on the top level only: a nested object such as an address is taken whole
    // from one side. A key present with null counts as present here, unlike in member(), so a null
    // in the changed payment hides the shipped value.
    auto members = changed.objectValue() ? *changed.objectValue() : JSONValue::Object{};
    if (const auto* old = shipped.objectValue())
        for (const auto& member : *old)
            if (!changed[member.key])
                members.push_back(member);
    return JSONValue::object(std::move(members));
}

} // namespace

OfflineSentPayments::OfflineSentPayments(Clock now, std::shared_ptr<OfflineDemoFile> file)
    : now_(std::move(now))
    , file_(std::move(file)) {
    // No lock is needed, as no other thread can have the object yet.
    load();
}

// The empty clock makes today() use the real time, and the ledger shares the process-wide demo
// file, so all users of this instance see the same payments.
const std::shared_ptr<OfflineSentPayments>& OfflineSentPayments::shared() {
    static const auto ledger = std::make_shared<OfflineSentPayments>(Clock{}, OfflineDemoFile::shared());
    return ledger;
}

Date OfflineSentPayments::today() const {
    return now_ ? now_() : Date::now();
}

void OfflineSentPayments::load() {
    // Without a file, or with a section that is not an object, the ledger starts empty. Further
    // down a malformed entry is skipped by itself and the others still load.
    const auto kept = file_ ? file_->section(paymentsSection) : std::nullopt;
    if (!kept || !kept->objectValue())
        return;
    // The counter is restored so that ids given out before a restart are not given out again. A
    // value of zero or less is ignored and the initial one stays.
    if (const auto* next = offlinedemo::member(*kept, "next"))
        if (const auto number = offlinedemo::decodedAs<int>(*next); number && *number > 0)
            nextNumber_ = *number;
    for (const auto& entry : arrayOf(*kept, "sent")) {
        const auto ids = idsOf(entry);
        const auto* body = offlinedemo::member(entry, "body");
        if (!ids || !body || !body->objectValue())
            continue;
        std::optional<Date> day;
        if (const auto* date = offlinedemo::member(entry, "executionDate"))
            day = offlinedemo::decodedAs<Date>(*date);
        sent_.push_back({*ids, *body, day});
    }
    for (const auto& entry : arrayOf(*kept, "fates")) {
        const auto ids = idsOf(entry);
        const auto* fate = offlinedemo::member(entry, "fate");
        if (!ids || !fate || !fate->stringValue())
            continue;
        // A word that is not in the table sets no fate, so the payment shows as if untouched.
        for (std::size_t index = 0; index < std::size(fateNames); ++index)
            if (fateNames[index] == *fate->stringValue())
                fates_[Key(ids->id, ids->orderId)] = static_cast<Fate>(index);
    }
    for (const auto& entry : arrayOf(*kept, "updates"))
        if (const auto ids = idsOf(entry))
            if (const auto* body = offlinedemo::member(entry, "body"); body && body->objectValue())
                updates_.insert_or_assign(Key(ids->id, ids->orderId), *body);
}

// Writes the whole section from memory, not just what changed. The calling methods hold mutex_,
// which keeps the three parts consistent with one another while they are copied; the file takes
// its own lock inside.
void OfflineSentPayments::save() const {
    if (!file_)
        return;
    JSONValue::Array sent, fates, updates;
    for (const auto& payment : sent_) {
        auto entry = *idsJSON(payment.ids).objectValue();
        entry.push_back({"body", payment.body});
        // The day is kept beside the body because the two can differ: send() fills in today for a
        // body without one.
        if (payment.executionDate)
            entry.push_back({"executionDate", offlinedemo::valueOf(*payment.executionDate)});
        sent.push_back(JSONValue::object(std::move(entry)));
    }
    for (const auto& [key, fate] : fates_) {
        auto entry = *idsJSON({key.first, key.second}).objectValue();
        entry.push_back({"fate", JSONValue::string(std::string(fateNames[static_cast<int>(fate)]))});
        fates.push_back(JSONValue::object(std::move(entry)));
    }
    for (const auto& [key, body] : updates_) {
        auto entry = *idsJSON({key.first, key.second}).objectValue();
        entry.push_back({"body", body});
        updates.push_back(JSONValue::object(std::move(entry)));
    }
    file_->write(paymentsSection, JSONValue::object({{"next", JSONValue::number(std::to_string(nextNumber_))},
                                                     {"sent", JSONValue::array(std::move(sent))},
                                                     {"fates", JSONValue::array(std::move(fates))},
                                                     {"updates", JSONValue::array(std::move(updates))}}));
}

PaymentIdentifier OfflineSentPayments::send(const std::string& bodyJSON) {
    // An unreadable body is treated as an empty one, so the caller still gets ids.
    auto body = offlinedemo::parsedObject(bodyJSON).value_or(JSONValue::object({}));
    std::optional<Date> day;
    bool instant = false;
    if (const auto* base = offlinedemo::member(body, "basePaymentData"))
        if (const auto* date = offlinedemo::member(*base, "executionDate"))
            day = offlinedemo::decodedAs<Date>(*date);
    if (const auto* flag = offlinedemo::member(body, "instantPayment"))
        instant = flag->boolValue().value_or(false);
    // An instant payment is executed at once; one without a day goes on the next.
    if (instant || !day)
        day = today();
    const std::lock_guard lock(mutex_);
    char number[16];
    // The number is shared by both ids: with nextNumber_ at 1 they are "PAY-800001" and
    // "ORG-800001". The counter moves on under the lock, so two concurrent sends cannot get the
    // same number.
    std::snprintf(number, sizeof number, "%06d", 800000 + nextNumber_++);
    PaymentIdentifier ids{std::string("PAY-") + number, std::string("ORG-") + number};
    // An instant payment is not entered in the ledger, as it is never planned. Its number is used
    // up all the same, so the save below is needed for it too.
    if (!instant)
        sent_.push_back({ids, std::move(body), day});
    save();
    return ids;
}

// Expects an object with paymentIdentifier and payment, and gives none without touching the ledger
// if either is missing or does not read.
std::optional<PaymentIdentifier> OfflineSentPayments::update(const std::string& bodyJSON) {
    const auto body = offlinedemo::parsedObject(bodyJSON);
    if (!body)
        return std::nullopt;
    const auto* identifier = offlinedemo::member(*body, "paymentIdentifier");
    const auto ids = identifier ? offlinedemo::decodedAs<PaymentIdentifier>(*identifier) : std::nullopt;
    const auto* payment = offlinedemo::member(*body, "payment");
    if (!ids || !payment || !payment->objectValue())
        return std::nullopt;
    auto saved = *payment;
    // The type may stand next to the payment instead of in it. It is moved inside because
    // paymentJSON() looks for it there and only the payment is kept.
    if (!offlinedemo::member(saved, "paymentType"))
        if (const auto* type = offlinedemo::member(*body, "paymentType")) {
            auto members = *saved.objectValue();
            members.insert(members.begin(), {"paymentType", *type});
            saved = JSONValue::object(std::move(members));
        }
    const std::lock_guard lock(mutex_);
    // A payment sent from here is changed in its own entry; for any other ids the body goes to
    // updates_, to be laid over the shipped row or details when they are read.
    const auto sent = std::ranges::find_if(sent_, [&](const Sent& entry) { return entry.ids == *ids; });
    if (sent != sent_.end()) {
        // The body is replaced as a whole, the day only if the new body has a readable one;
        // otherwise the payment keeps its earlier day.
        sent->body = saved;
        if (const auto* base = offlinedemo::member(saved, "basePaymentData"))
            if (const auto* date = offlinedemo::member(*base, "executionDate"))
                if (auto day = offlinedemo::decodedAs<Date>(*date))
                    sent->executionDate = day;
    } else {
        // A second change replaces the first; changes are not merged with each other.
        updates_.insert_or_assign(Key(ids->id, ids->orderId), saved);
    }
    save();
    return ids;
}

void OfflineSentPayments::setFate(const PaymentIdentifier& ids, Fate fate) {
    const std::lock_guard lock(mutex_);
    // A payment has one fate at a time and the latest wins: approved and then cancelled, it leaves
    // the pending list for the cancelled one. Its body or saved change stays in the ledger, so the
    // cancelled list can still show it.
    fates_[Key(ids.id, ids.orderId)] = fate;
    save();
}

void OfflineSentPayments::remove(const PaymentIdentifier& ids) {
    setFate(ids, Fate::deleted);
}
void OfflineSentPayments::cancel(const PaymentIdentifier& ids) {
    setFate(ids, Fate::cancelled);
}
void OfflineSentPayments::approve(const PaymentIdentifier& ids) {
    setFate(ids, Fate::approved);
}

// Takes no lock itself; the methods that call it already hold mutex_.
std::optional<OfflineSentPayments::Fate> OfflineSentPayments::fateOf(const PaymentIdentifier& ids) const {
    const auto found = fates_.find(Key(ids.id, ids.orderId));
    return found == fates_.end() ? std::nullopt : std::optional(found->second);
}

// Lays a saved change over a shipped row, with mutex_ held by the caller. The row comes by value,
// so the shipped list stays as it is, and without a saved change it is returned unaltered.
PaymentSummary OfflineSentPayments::changed(PaymentSummary row) const {
    if (const auto found = updates_.find(Key(row.paymentId, row.orderId)); found != updates_.end()) {
        offlinedemo::fillRow(row, found->second);
        if (const auto* base = offlinedemo::member(found->second, "basePaymentData"))
            if (const auto* date = offlinedemo::member(*base, "executionDate"))
                if (auto day = offlinedemo::decodedAs<Date>(*date))
                    row.executionDate = day;
    }
    return row;
}

PaymentsResponse OfflineSentPayments::pending(const OfflineShippedPayments& shipped) const {
    const auto calendar = Calendar::current();
    // Days are compared by their start, so a payment due today stays planned until midnight: at
    // 14:00 on the 10th, one dated 09:00 on the 10th is kept and one dated the 9th is not.
    const Date startOfToday = calendar.startOfDay(today());
    PaymentsResponse list;
    const std::lock_guard lock(mutex_);
    // Any fate takes a row off this list, approval included; rows that were to be approved come in
    // through the next loop.
    for (const auto& row : shipped.pending.payments)
        if (!fateOf({row.paymentId, row.orderId}))
            list.payments.push_back(changed(row));
    for (const auto& row : shipped.toApprove.payments)
        if (fateOf({row.paymentId, row.orderId}) == Fate::approved) {
            // The state is set after the saved change is applied, as the shipped row still carries
            // the state it had before approval.
            auto approved = changed(row);
            approved.paymentState = offlinedemo::paymentState(offlinedemo::readyForExecutionState);
            list.payments.push_back(std::move(approved));
        }
    for (const auto& sent : sent_) {
        if (fateOf(sent.ids))
            continue;
        // Once its day has passed the payment is executed and no longer planned.
        if (sent.executionDate && calendar.startOfDay(*sent.executionDate) < startOfToday)
            continue;
        PaymentSummary row;
        row.paymentId = sent.ids.id;
        row.orderId = sent.ids.orderId;
        row.paymentState = offlinedemo::paymentState(offlinedemo::readyForExecutionState);
        row.executionDate = sent.executionDate;
        // Adds amount, debit account and address to the ids, state and day set above, which it
        // does not touch.
        offlinedemo::fillRow(row, sent.body);
        list.payments.push_back(std::move(row));
    }
    // Comes after the filtering, so the total of an order drops when one of its payments is
    // deleted or cancelled.
    totalsFollow(list.payments);
    return list;
}

PaymentsToAuthoriseResponse OfflineSentPayments::toApprove(const OfflineShippedPayments& shipped) const {
    PaymentsToAuthoriseResponse list;
    const std::lock_guard lock(mutex_);
    // A row with a fate has moved on: an approved one appears in pending(), a cancelled one in
    // cancelled(), a deleted one in neither.
    for (const auto& row : shipped.toApprove.payments)
        if (!fateOf({row.paymentId, row.orderId}))
            list.payments.push_back(changed(row));
    totalsFollow(list.payments);
    return list;
}

PaymentsResponse OfflineSentPayments::cancelled(const OfflineShippedPayments& shipped) const {
    // Starts from a copy of the shipped cancelled rows, and the customer's own cancellations are
    // appended.
    auto list = shipped.cancelled;
    const std::lock_guard lock(mutex_);
    // Shared by the three sources below: filters by fate, applies a saved change and sets the
    // state. It reads fates_ and updates_, hence the lock taken before it is used.
    const auto add = [&](PaymentSummary row) {
        if (fateOf({row.paymentId, row.orderId}) != Fate::cancelled)
            return;
        row = changed(std::move(row));
        row.paymentState = offlinedemo::paymentState(offlinedemo::cancelledState);
        list.payments.push_back(std::move(row));
    };
    for (const auto& row : shipped.pending.payments)
        add(row);
    for (const auto& row : shipped.toApprove.payments)
        add(row);
    // There is no check of the day here, unlike in pending(): a cancelled payment was not executed
    // and stays listed after its day has passed.
    for (const auto& sent : sent_) {
        PaymentSummary row;
        row.paymentId = sent.ids.id;
        row.orderId = sent.ids.orderId;
        row.executionDate = sent.executionDate;
        offlinedemo::fillRow(row, sent.body);
        add(std::move(row));
    }
    totalsFollow(list.payments);
    return list;
}

bool OfflineSentPayments::isDeleted(const PaymentIdentifier& ids) const {
    const std::lock_guard lock(mutex_);
    // True for a deletion only. A cancelled payment can still be opened, and ids without an entry
    // compare unequal and give false.
    return fateOf(ids) == Fate::deleted;
}

// Answers for payments sent from the app only; none means the ids are not in sent_ or the body
// does not decode as a Payment. Details of shipped payments go through appliedTo().
std::optional<Payment> OfflineSentPayments::details(const PaymentIdentifier& ids) const {
    const std::lock_guard lock(mutex_);
    for (const auto& sent : sent_) {
        if (sent.ids != ids)
            continue;
        const auto fate = fateOf(ids);
        auto details = offlinedemo::decodedAs<Payment>(offlinedemo::paymentJSON(
            sent.body, ids,
            fate == Fate::cancelled ? offlinedemo::cancelledState : offlinedemo::readyForExecutionState,
            sent.executionDate, std::nullopt));
        // paymentJSON() marks the payment as deletable and editable, so a cancelled one has these
        // flags cleared after decoding.
        if (details && fate == Fate::cancelled) {
            details->deletable = false;
            details->editable = false;
            details->amountEditable = false;
        }
        return details;
    }
    return std::nullopt;
}

// Lays the ledger over a shipped details answer in a fixed order: move the days, apply the saved
// change, apply the fate. None means that the JSON does not decode or that the payment was
// deleted.
std::optional<Payment> OfflineSentPayments::appliedTo(const JSONValue& shippedJSON,
                                                      const std::function<void(Payment&)>& moveDays) const {
    auto decoded = offlinedemo::decodedAs<Payment>(shippedJSON);
    if (!decoded)
        return std::nullopt;
    auto shipped = std::move(*decoded);
    // Runs before the saved change, so that a day the customer chose is not moved along with the
    // shipped ones.
    if (moveDays)
        moveDays(shipped);
    const PaymentIdentifier ids{shipped.paymentId, shipped.orderId};
    const std::lock_guard lock(mutex_);
    const auto fate = fateOf(ids);
    if (fate == Fate::deleted)
        return std::nullopt;
    if (const auto found = updates_.find(Key(ids.id, ids.orderId)); found != updates_.end()) {
        // The shipped details give what the saved body does not carry (the bank's texts, the
        // debit account's description); the body's own keys are as saved, its day as chosen.
        std::optional<Date> day = shipped.executionDate;
        // Without a readable day in the saved body, the shipped day stays, already moved by
        // moveDays.
        if (const auto* base = offlinedemo::member(found->second, "basePaymentData"))
            if (const auto* date = offlinedemo::member(*base, "executionDate"))
                if (auto saved = offlinedemo::decodedAs<Date>(*date))
                    day = saved;
        // No debit account is passed, so the key is not written from here and the merge can take
        // the shipped description. The state stays the shipped one until the fate is applied.
        const auto changedJSON =
            offlinedemo::paymentJSON(found->second, ids, shipped.paymentState.id, day, std::nullopt);
        // The merge starts again from the untouched JSON, yet the day worked out above survives
        // because changedJSON carries it and its keys win. If the result does not decode, the
        // shipped details remain.
        if (auto merged = offlinedemo::decodedAs<Payment>(mergedDetails(changedJSON, shippedJSON)))
            shipped = std::move(*merged);
    }
    // The fate comes last because the merged payment carries the shipped state and the editable
    // flags written by paymentJSON(), which would otherwise undo the cancellation.
    if (fate == Fate::cancelled) {
        shipped.paymentState = offlinedemo::paymentState(offlinedemo::cancelledState);
        shipped.isCancelAllowed = false;
        shipped.deletable = false;
        shipped.editable = false;
        shipped.amountEditable = false;
    } else if (fate == Fate::approved) {
        shipped.paymentState = offlinedemo::paymentState(offlinedemo::readyForExecutionState);
    }
    return shipped;
}

} // namespace hvk
