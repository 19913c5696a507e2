/*
 * Keeps a ledger of what was done to standing orders and lays it over the shipped answers each
 * time they are read. Writers (set up, update, approve, remove) record a change under the pair of
 * payment id and order id and save the ledger at once; readers look that pair up and rebuild the
 * list row or the details from the saved body. One mutex guards the changes, the list of added
 * orders and the next number. Saving expects that mutex held, while loading runs in the
 * constructor, before the object is shared.
 */
#include "OfflineStandingOrders.h"

#include "Api/OfflineDemoFile.h"
#include "Api/OfflinePayments.h"
#include "Api/OfflineSchedule.h"
#include "VestrelPayments/Models/StandingOrders/StandingOrdersData.h"

#include <cstdio>

namespace hvk {

namespace {

using offlinedemo::activeState;
using offlinedemo::decodedAs;
using offlinedemo::member;
using offlinedemo::pausedState;
using offlinedemo::stateName;
using offlinedemo::terminatedState;

// A body without standingOrderData, or with one that does not decode, gives none; callers then
// find no next execution and take the order as active.
std::optional<StandingOrdersData> scheduleOf(const JSONValue& body) {
    const auto* data = member(body, "standingOrderData");
    return data ? decodedAs<StandingOrdersData>(*data) : std::nullopt;
}

// Brings the schedule's own fields and those of its nested base into the one flat request that
// executionDates takes. Designated initializers must follow the order in which the struct declares
// its fields.
StandingOrderRecurringEventsRequest recurringEventsOf(const StandingOrdersData& schedule) {
    const auto& base = schedule.baseStandingOrderData;
    return {.eventFrequency = schedule.eventFrequency,
            .eventRangeBeginDate = base.eventRangeBeginDate,
            .eventRangeEndDate = base.eventRangeEndDate,
            .eventRangeNumberOfExecutions = base.eventRangeNumberOfExecutions,
            .eventRangeEndPreference = base.eventRangeEndPreference,
            .eventRangeWeekendAndHolidayMode = base.eventRangeWeekendAndHolidayMode,
            .eventFrequencyPreference = schedule.eventFrequencyPreference,
            .suspensionRangeBeginDate = base.suspensionRangeBeginDate,
            .suspensionRangeEndDate = base.suspensionRangeEndDate};
}

/// The standing order a body describes, as the bank answers for it: its payment, and the
/// schedule flat.
JSONValue detailsJSON(const JSONValue& body, const PaymentIdentifier& ids, std::int64_t state,
                      const std::optional<Date>& nextExecution,
                      const std::optional<AccountInfo>& debitAccount) {
    const JSONValue empty = JSONValue::object({});
    const auto* payment = member(body, "payment");
    auto out = offlinedemo::paymentJSON(payment ? *payment : empty, ids, state, nextExecution, debitAccount);
    // The carried body may not name its kind; the standing-order body does.
    if (const auto* type = member(body, "paymentType");
        type && out.objectValue() && !member(out, "paymentType")) {
        auto members = *out.objectValue();
        members.insert(members.begin(), {"paymentType", *type});
        out = JSONValue::object(std::move(members));
    }

    JSONValue::Object schedule;
    if (const auto* data = member(body, "standingOrderData"); data && data->objectValue()) {
        for (const auto& [key, value] : *data->objectValue()) {
            // The base's members are lifted one level: {eventFrequency, baseStandingOrderData:
            // {eventRangeBeginDate}} becomes {eventFrequency, eventRangeBeginDate}. A base that is
            // not an object is dropped.
            if (key != "baseStandingOrderData") {
                schedule.push_back({key, value});
                continue;
            }
            if (value.objectValue())
                for (const auto& inner : *value.objectValue())
                    schedule.push_back(inner);
        }
        if (!member(*data, "editability"))
            schedule.push_back({"editability", JSONValue::object({{"editable", JSONValue::boolean(true)}})});
    }
    return JSONValue::object(
        {{"payment", std::move(out)}, {"standingOrderData", JSONValue::object(std::move(schedule))}});
}

// The presence of a suspension begin decides, whatever day it names; a body with no readable
// schedule counts as active.
std::int64_t stateOfSaved(const JSONValue& body) {
    const auto schedule = scheduleOf(body);
    return schedule && schedule->baseStandingOrderData.suspensionRangeBeginDate ? pausedState : activeState;
}

} // namespace

OfflineStandingOrders::OfflineStandingOrders(Clock now, std::shared_ptr<OfflineDemoFile> file)
    : now_(std::move(now))
    , file_(std::move(file)) {
    load();
}

// Built on first use, and once only even if several threads call at the same time. The empty clock
// makes today() read the device's.
const std::shared_ptr<OfflineStandingOrders>& OfflineStandingOrders::shared() {
    static const auto ledger = std::make_shared<OfflineStandingOrders>(Clock{}, OfflineDemoFile::shared());
    return ledger;
}

namespace {

constexpr std::string_view standingOrdersSection = "standingOrders";

std::optional<std::pair<std::string, std::string>> keyOf(const JSONValue& entry) {
    const auto* id = member(entry, "id");
    const auto* order = member(entry, "orderId");
    if (!id || !order || !id->stringValue() || !order->stringValue())
        return std::nullopt;
    return std::pair(*id->stringValue(), *order->stringValue());
}

JSONValue::Object keyJSON(const std::pair<std::string, std::string>& key) {
    return {{"id", JSONValue::string(key.first)}, {"orderId", JSONValue::string(key.second)}};
}

} // namespace

// Reads each part independently: a missing or misshapen one leaves its default and does not stop
// the others.
void OfflineStandingOrders::load() {
    const auto kept = file_ ? file_->section(standingOrdersSection) : std::nullopt;
    if (!kept || !kept->objectValue())
        return;
    // Only a positive number is taken, else numbering starts at 1 as for a new ledger.
    if (const auto* next = member(*kept, "next"))
        if (const auto number = decodedAs<int>(*next); number && *number > 0)
            nextNumber_ = *number;
    if (const auto* setUp = member(*kept, "setUp"); setUp && setUp->arrayValue())
        for (const auto& entry : *setUp->arrayValue())
            if (auto key = keyOf(entry))
                setUp_.push_back(std::move(*key));
    if (const auto* changes = member(*kept, "changes"); changes && changes->arrayValue())
        for (const auto& entry : *changes->arrayValue()) {
            const auto key = keyOf(entry);
            if (!key)
                continue;
            // Each field may be missing: removing a shipped order, for one, leaves an entry with a
            // state and no body. If two entries carry the same ids, the later one wins.
            Change change;
            if (const auto* state = member(entry, "stateId"))
                change.stateId = decodedAs<std::int64_t>(*state);
            if (const auto* body = member(entry, "body"); body && body->objectValue())
                change.body = *body;
            if (const auto* lines = member(entry, "recipient"))
                change.recipient = decodedAs<std::vector<std::string>>(*lines);
            changes_[*key] = std::move(change);
        }
}

// Rewrites the whole section from memory rather than adding to it. Without a file the changes last
// as long as the object.
void OfflineStandingOrders::save() const {
    if (!file_)
        return;
    JSONValue::Array setUp, changes;
    for (const auto& key : setUp_)
        setUp.push_back(JSONValue::object(keyJSON(key)));
    for (const auto& [key, change] : changes_) {
        auto entry = keyJSON(key);
        if (change.stateId)
            entry.push_back({"stateId", JSONValue::number(std::to_string(*change.stateId))});
        if (change.body)
            entry.push_back({"body", *change.body});
        if (change.recipient)
            entry.push_back({"recipient", offlinedemo::valueOf(*change.recipient)});
        changes.push_back(JSONValue::object(std::move(entry)));
    }
    file_->write(standingOrdersSection,
                 JSONValue::object({{"next", JSONValue::number(std::to_string(nextNumber_))},
                                    {"setUp", JSONValue::array(std::move(setUp))},
                                    {"changes", JSONValue::array(std::move(changes))}}));
}

Date OfflineStandingOrders::today() const {
    return now_ ? now_() : Date::now();
}

// Touches neither the changes nor the mutex, so it may be called with the lock held, as appliedTo
// does. The clock is called from here, so it must not call back into a method that locks.
std::optional<Date> OfflineStandingOrders::nextExecution(const JSONValue& body) const {
    const auto schedule = scheduleOf(body);
    if (!schedule)
        return std::nullopt;
    const auto dates = offlinedemo::executionDates(recurringEventsOf(*schedule), today(), 1);
    return dates.empty() ? std::nullopt : std::optional(dates.front());
}

std::vector<Date> OfflineStandingOrders::executionDates(const StandingOrderRecurringEventsRequest& schedule,
                                                        std::size_t limit) const {
    return offlinedemo::executionDates(schedule, today(), limit);
}

StandingOrdersSummaryResponse OfflineStandingOrders::appliedTo(StandingOrdersSummaryResponse shipped) const {
    const std::lock_guard lock(mutex_);
    auto& orders = shipped.standingOrders;
    // Added orders enter the list with their ids only; the loop below then fills them from their
    // change like a shipped row, which is why this comes first.
    for (const auto& [paymentId, orderId] : setUp_) {
        PaymentSummary added;
        added.paymentId = paymentId;
        added.orderId = orderId;
        orders.emplace_back(std::move(added), StandingOrderSummaryData{});
    }
    for (auto& order : orders) {
        const auto change = changes_.find(Key(order.paymentId, order.orderId));
        if (change == changes_.end())
            continue;
        auto payment = order.paymentData();
        // A saved body first makes the row active; the kept state is applied after it. For a saved
        // pause the row goes from active to paused, and for a removed order to terminated.
        if (const auto& body = change->second.body) {
            payment.paymentState = PaymentState{activeState, stateName(activeState)};
            payment.executionDate = nextExecution(*body);
            if (const auto* saved = member(*body, "payment"))
                offlinedemo::fillRow(payment, *saved);
            if (change->second.recipient)
                payment.beneficiaryAddress = change->second.recipient;
        }
        if (change->second.stateId)
            payment.paymentState = PaymentState{*change->second.stateId, stateName(*change->second.stateId)};
        order = StandingOrderSummary(std::move(payment), order.standingOrderData);
    }
    return shipped;
}

// A body that does not parse as an object still yields an order with ids, only without a next
// execution.
OfflineStandingOrders::Saved OfflineStandingOrders::setUp(const std::string& bodyJSON) {
    const auto body = offlinedemo::parsedObject(bodyJSON).value_or(JSONValue::object({}));
    const auto next = nextExecution(body);
    const std::lock_guard lock(mutex_);
    char number[16];
    // With nextNumber_ at 1 this gives PAY-900001 and ORG-900001 and leaves 2 for the next order.
    // The counter is saved with the ledger, so with a file a restart goes on counting from there.
    std::snprintf(number, sizeof number, "%06d", 900000 + nextNumber_++);
    PaymentIdentifier ids{std::string("PAY-") + number, std::string("ORG-") + number};
    setUp_.emplace_back(ids.id, ids.orderId);
    changes_[Key(ids.id, ids.orderId)] = Change{activeState, body};
    save();
    return {ids, next};
}

std::optional<OfflineStandingOrders::Saved>
OfflineStandingOrders::update(const std::string& bodyJSON,
                              std::optional<std::vector<std::string>> recipient) {
    const auto body = offlinedemo::parsedObject(bodyJSON);
    if (!body)
        return std::nullopt;
    const auto* identifier = member(*body, "paymentIdentifier");
    const auto ids = identifier ? decodedAs<PaymentIdentifier>(*identifier) : std::nullopt;
    if (!ids)
        return std::nullopt;
    const auto next = nextExecution(*body);
    const std::lock_guard lock(mutex_);
    // Replaces the whole change, not single fields: an earlier state, body or recipient is gone,
    // and a call without a recipient leaves none. The order need not be in the ledger yet; a
    // shipped one can get its first entry this way.
    changes_[Key(ids->id, ids->orderId)] = Change{stateOfSaved(*body), *body, std::move(recipient)};
    save();
    return Saved{*ids, next};
}

StandingOrderResponse OfflineStandingOrders::detailsOf(StandingOrderResponse shipped,
                                                       const PaymentIdentifier& order) const {
    // A copy is taken so that the lock is released before the JSON is built and decoded.
    std::optional<Change> change;
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = changes_.find(Key(order.id, order.orderId)); found != changes_.end())
            change = found->second;
    }
    const auto state = change && change->stateId ? *change->stateId : shipped.paymentState.id;
    if (change && change->body) {
        // The debit account's description is the bank's; the shipped order's is kept for the same account.
        std::optional<AccountInfo> debitAccount;
        if (const auto base = shipped.payment().paymentBase(); base && base->debitAccount)
            if (const auto* saved = member(*change->body, "payment");
                saved && offlinedemo::debitAccountIdOf(*saved) == base->debitAccount->id)
                debitAccount = base->debitAccount;
        // The merged JSON must decode as a response; if it does not, the shipped details below
        // answer instead.
        if (auto saved = decodedAs<StandingOrderResponse>(
                detailsJSON(*change->body, order, state, nextExecution(*change->body), debitAccount))) {
            if (change->recipient)
                if (auto transfer = saved->payment().accountTransferPayment) {
                    transfer->beneficiaryAddress = change->recipient;
                    auto payment = saved->payment();
                    payment.accountTransferPayment = std::move(*transfer);
                    return StandingOrderResponse(std::move(payment), saved->standingOrderData);
                }
            return *saved;
        }
    }
    // Reached when there is no saved body to show: the shipped details are given under the ids
    // asked for, with a removal or approval showing in the state.
    shipped.paymentId = order.id;
    shipped.orderId = order.orderId;
    if (change && change->stateId)
        shipped.paymentState = PaymentState{state, stateName(state)};
    return shipped;
}

// Only the state changes. The body and the place among the added orders stay, so an order set up
// here is still listed and its details still open, as terminated.
void OfflineStandingOrders::remove(const PaymentIdentifier& order) {
    const std::lock_guard lock(mutex_);
    changes_[Key(order.id, order.orderId)].stateId = terminatedState;
    save();
}

// A body is what counts: removing or approving a shipped order creates an entry, but does not make
// it known here.
bool OfflineStandingOrders::knows(const PaymentIdentifier& order) const {
    const std::lock_guard lock(mutex_);
    const auto change = changes_.find(Key(order.id, order.orderId));
    return change != changes_.end() && change->second.body;
}

void OfflineStandingOrders::approve(const PaymentIdentifier& order) {
    const std::lock_guard lock(mutex_);
    changes_[Key(order.id, order.orderId)].stateId = activeState;
    save();
}

StandingOrdersToAuthoriseResponse
OfflineStandingOrders::toApprove(StandingOrdersToAuthoriseResponse shipped) const {
    const std::lock_guard lock(mutex_);
    // A kept state of whatever kind hides the order, so a removed or updated one leaves the list
    // as well as an approved one.
    std::erase_if(shipped.standingOrders, [&](const StandingOrderToAuthoriseSummary& order) {
        const auto change = changes_.find(Key(order.paymentId, order.orderId));
        return change != changes_.end() && change->second.stateId;
    });
    return shipped;
}

} // namespace hvk
