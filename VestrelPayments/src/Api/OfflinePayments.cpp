#include "Api/OfflinePayments.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/LocaleCodes.h"
#include "foundation/Calendar.h"

#include <cstdio>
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

std::string stateName(std::int64_t id) {
    const bool german = currentLanguageCode() == "de";
    switch (id) {
    case readyForExecutionState:
        return german ? "Bereit zur Ausführung" : "Ready for execution";
    case pausedState:
        return german ? "Pausiert" : "Paused";
    case terminatedState:
        return german ? "Beendet" : "Terminated";
    default:
        return german ? "Aktiv" : "Active";
    }
}

PaymentState paymentState(std::int64_t id) { return PaymentState{id, stateName(id)}; }

const JSONValue* member(const JSONValue& object, std::string_view key) {
    const auto* found = object[key];
    return found && !found->isNull() ? found : nullptr;
}

std::optional<JSONValue> parsedObject(const std::string& json) {
    try {
        auto value = JSONDecoder::shared().decode<JSONValue>(json);
        if (value.objectValue())
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

JSONValue paymentJSON(const JSONValue& payment, const PaymentIdentifier& ids, std::int64_t state,
                      const std::optional<Date>& executionDate, const std::optional<AccountInfo>& debitAccount) {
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
    out.push_back({"isCancelAllowed", JSONValue::boolean(false)});
    out.push_back({"deletable", JSONValue::boolean(true)});
    out.push_back({"editable", JSONValue::boolean(true)});
    out.push_back({"amountEditable", JSONValue::boolean(true)});
    if (executionDate)
        out.push_back({"executionDate", valueOf(*executionDate)});
    for (const auto* key : {"amount", "debitAccountId", "debitAdvice"})
        if (const auto* value = member(*base, key))
            out.push_back({key, *value});
    if (!member(*fields, "individualReference"))
        if (const auto* reference = member(*base, "individualReference"))
            out.push_back({"individualReference", *reference});
    for (const auto& [key, value] : *fields->objectValue()) {
        if (key == "basePaymentData" || key == "paymentType")
            continue;
        if (key == "beneficiaryAddress" && value.objectValue() && !member(value, "needsValidation")) {
            // An address the user entered has been checked by the form.
            auto address = *value.objectValue();
            address.push_back({"needsValidation", JSONValue::boolean(false)});
            out.push_back({key, JSONValue::object(std::move(address))});
            continue;
        }
        out.push_back({key == "instantPayment" ? "isInstantPayment" : key, value});
    }
    // An account transfer names the account it credits; the body only its id.
    if (const auto* credited = member(*fields, "beneficiaryAccountId"); credited && credited->stringValue())
        out.push_back({"beneficiaryAccount", JSONValue::object({{"accountNumber", *credited}, {"id", *credited}})});
    if (debitAccount)
        out.push_back({"debitAccount", valueOf(*debitAccount)});
    return JSONValue::object(std::move(out));
}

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

std::optional<std::string> debitAccountIdOf(const JSONValue& payment) {
    const auto fields = decodedAs<RowPayment>(payment);
    return fields && fields->basePaymentData ? fields->basePaymentData->debitAccountId : std::nullopt;
}

} // namespace hvk::offlinedemo

namespace hvk {

OfflineSentPayments::OfflineSentPayments(Clock now)
    : now_(std::move(now)) {}

const std::shared_ptr<OfflineSentPayments>& OfflineSentPayments::shared() {
    static const auto ledger = std::make_shared<OfflineSentPayments>();
    return ledger;
}

Date OfflineSentPayments::today() const { return now_ ? now_() : Date::now(); }

PaymentIdentifier OfflineSentPayments::send(const std::string& bodyJSON) {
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
    std::snprintf(number, sizeof number, "%06d", 800000 + nextNumber_++);
    PaymentIdentifier ids{std::string("PAY-") + number, std::string("ORG-") + number};
    if (!instant)
        sent_.push_back({ids, std::move(body), day});
    return ids;
}

PaymentsResponse OfflineSentPayments::appliedTo(PaymentsResponse shipped) const {
    const auto calendar = Calendar::current();
    const Date startOfToday = calendar.startOfDay(today());
    const std::lock_guard lock(mutex_);
    for (const auto& sent : sent_) {
        // Once its day has passed the payment is executed and no longer planned.
        if (sent.executionDate && calendar.startOfDay(*sent.executionDate) < startOfToday)
            continue;
        PaymentSummary row;
        row.paymentId = sent.ids.id;
        row.orderId = sent.ids.orderId;
        row.paymentState = offlinedemo::paymentState(offlinedemo::readyForExecutionState);
        row.executionDate = sent.executionDate;
        offlinedemo::fillRow(row, sent.body);
        row.sumPayments = row.amount;
        shipped.payments.push_back(std::move(row));
    }
    return shipped;
}

std::optional<Payment> OfflineSentPayments::details(const PaymentIdentifier& ids) const {
    const std::lock_guard lock(mutex_);
    for (const auto& sent : sent_)
        if (sent.ids == ids)
            return offlinedemo::decodedAs<Payment>(offlinedemo::paymentJSON(
                sent.body, ids, offlinedemo::readyForExecutionState, sent.executionDate, std::nullopt));
    return std::nullopt;
}

} // namespace hvk
