#include "OfflineStandingOrders.h"

#include "VestrelCore/L10n/L10n.h"
#include "json/JSONDecoder.h"

#include <cstdio>

namespace hvk {

namespace {

constexpr std::int64_t activeState = 40;
constexpr std::int64_t pausedState = 901;
constexpr std::int64_t terminatedState = 900;

std::string stateName(std::int64_t id) {
    switch (id) {
    case pausedState:
        return "PAUSED";
    case terminatedState:
        return "TERMINATED";
    default:
        return "ACTIVE";
    }
}

// The few fields of a standing-order body the list shows; every other one is left unread.
struct BodyAddress {
    std::optional<std::string> name, street, streetNumber, zipCode, city;
    static constexpr auto codingKeys =
        json::keys(json::key("name", &BodyAddress::name), json::key("street", &BodyAddress::street),
                   json::key("streetNumber", &BodyAddress::streetNumber),
                   json::key("zipCode", &BodyAddress::zipCode), json::key("city", &BodyAddress::city));
};

struct BodyBase {
    std::optional<Amount> amount;
    std::optional<std::string> debitAccountId;
    static constexpr auto codingKeys = json::keys(json::key("amount", &BodyBase::amount),
                                                  json::key("debitAccountId", &BodyBase::debitAccountId));
};

struct BodyPayment {
    std::optional<BodyBase> basePaymentData;
    std::optional<BodyAddress> beneficiaryAddress;
    std::optional<std::string> beneficiaryAccount, beneficiaryAccountId;
    static constexpr auto codingKeys =
        json::keys(json::key("basePaymentData", &BodyPayment::basePaymentData),
                   json::key("beneficiaryAddress", &BodyPayment::beneficiaryAddress),
                   json::key("beneficiaryAccount", &BodyPayment::beneficiaryAccount),
                   json::key("beneficiaryAccountId", &BodyPayment::beneficiaryAccountId));
};

struct BodySchedule {
    std::optional<Date> eventRangeBeginDate, suspensionRangeBeginDate;
    static constexpr auto codingKeys =
        json::keys(json::key("eventRangeBeginDate", &BodySchedule::eventRangeBeginDate),
                   json::key("suspensionRangeBeginDate", &BodySchedule::suspensionRangeBeginDate));
};

struct BodyStandingOrderData {
    std::optional<BodySchedule> baseStandingOrderData;
    static constexpr auto codingKeys =
        json::keys(json::key("baseStandingOrderData", &BodyStandingOrderData::baseStandingOrderData));
};

struct BodyFields {
    std::optional<BodyPayment> payment;
    std::optional<BodyStandingOrderData> standingOrderData;
    std::optional<PaymentIdentifier> paymentIdentifier;
    static constexpr auto codingKeys =
        json::keys(json::key("payment", &BodyFields::payment),
                   json::key("standingOrderData", &BodyFields::standingOrderData),
                   json::key("paymentIdentifier", &BodyFields::paymentIdentifier));
};

std::optional<BodyFields> fieldsOf(const std::string& bodyJSON) {
    try {
        return JSONDecoder::shared().decode<BodyFields>(bodyJSON);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<BodySchedule> scheduleOf(const BodyFields& fields) {
    if (!fields.standingOrderData || !fields.standingOrderData->baseStandingOrderData)
        return std::nullopt;
    return fields.standingOrderData->baseStandingOrderData;
}

/// The address lines of the row: the name first, then street and town where given; an account
/// transfer, which names no one, is titled as such.
std::vector<std::string> beneficiaryLines(const BodyPayment& payment) {
    std::vector<std::string> lines;
    if (const auto& address = payment.beneficiaryAddress) {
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
    if (lines.empty() && payment.beneficiaryAccountId)
        lines.push_back(L10n::payment_module_account_transfer());
    if (lines.empty() && payment.beneficiaryAccount)
        lines.push_back(*payment.beneficiaryAccount);
    return lines;
}

} // namespace

const std::shared_ptr<OfflineStandingOrders>& OfflineStandingOrders::shared() {
    static const auto ledger = std::make_shared<OfflineStandingOrders>();
    return ledger;
}

StandingOrdersSummaryResponse OfflineStandingOrders::appliedTo(StandingOrdersSummaryResponse shipped) const {
    const std::lock_guard lock(mutex_);
    auto& orders = shipped.standingOrders;
    orders.insert(orders.end(), setUp_.begin(), setUp_.end());
    for (auto& order : orders) {
        const auto change = changes_.find(Key(order.paymentId, order.orderId));
        if (change == changes_.end())
            continue;
        auto payment = order.paymentData();
        if (change->second.stateId)
            payment.paymentState = PaymentState{*change->second.stateId, stateName(*change->second.stateId)};
        if (change->second.amount)
            payment.amount = change->second.amount;
        order = StandingOrderSummary(std::move(payment), order.standingOrderData);
    }
    return shipped;
}

PaymentIdentifier OfflineStandingOrders::setUp(const std::string& bodyJSON) {
    const std::lock_guard lock(mutex_);
    char number[16];
    std::snprintf(number, sizeof number, "%06d", 900000 + nextNumber_++);
    PaymentIdentifier ids{std::string("PAY-") + number, std::string("ORG-") + number};
    PaymentSummary payment;
    payment.paymentId = ids.id;
    payment.orderId = ids.orderId;
    payment.paymentState = PaymentState{activeState, stateName(activeState)};
    if (const auto fields = fieldsOf(bodyJSON)) {
        if (const auto& body = fields->payment) {
            if (body->basePaymentData) {
                payment.amount = body->basePaymentData->amount;
                payment.debitAccountId = body->basePaymentData->debitAccountId.value_or("");
            }
            payment.beneficiaryAddress = beneficiaryLines(*body);
        }
        if (const auto schedule = scheduleOf(*fields))
            payment.executionDate = schedule->eventRangeBeginDate;
    }
    setUp_.emplace_back(std::move(payment), StandingOrderSummaryData{});
    return ids;
}

void OfflineStandingOrders::update(const std::string& bodyJSON) {
    const auto fields = fieldsOf(bodyJSON);
    if (!fields || !fields->paymentIdentifier)
        return;
    const std::lock_guard lock(mutex_);
    auto& change = changes_[Key(fields->paymentIdentifier->id, fields->paymentIdentifier->orderId)];
    const auto schedule = scheduleOf(*fields);
    change.stateId = schedule && schedule->suspensionRangeBeginDate ? pausedState : activeState;
    if (fields->payment && fields->payment->basePaymentData && fields->payment->basePaymentData->amount)
        change.amount = fields->payment->basePaymentData->amount;
}

StandingOrderResponse OfflineStandingOrders::detailsOf(StandingOrderResponse shipped,
                                                       const PaymentIdentifier& order) const {
    const std::lock_guard lock(mutex_);
    shipped.paymentId = order.id;
    shipped.orderId = order.orderId;
    for (const auto& added : setUp_)
        if (added.paymentId == order.id && added.orderId == order.orderId) {
            shipped.amount = added.amount;
            shipped.executionDate = added.executionDate;
            shipped.debitAccountId = added.debitAccountId;
            shipped.paymentState = added.paymentState;
        }
    if (const auto change = changes_.find(Key(order.id, order.orderId)); change != changes_.end()) {
        if (change->second.stateId)
            shipped.paymentState = PaymentState{*change->second.stateId, stateName(*change->second.stateId)};
        if (change->second.amount)
            shipped.amount = change->second.amount;
    }
    return shipped;
}

void OfflineStandingOrders::remove(const PaymentIdentifier& order) {
    const std::lock_guard lock(mutex_);
    changes_[Key(order.id, order.orderId)].stateId = terminatedState;
}

} // namespace hvk
