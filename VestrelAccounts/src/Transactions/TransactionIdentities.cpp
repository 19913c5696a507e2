#include "VestrelAccounts/Transactions/TransactionIdentities.h"

#include "VestrelAccounts/Transactions/TransactionListRow.h"

#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <array>
#include <functional>
#include <string_view>

namespace hvk {

bool RowDateSettings::changed() {
    auto locale = Locale::current().identifier();
    auto zone = TimeZone::current().identifier();
    if (locale == locale_ && zone == timeZone_)
        return false;
    locale_ = std::move(locale);
    timeZone_ = std::move(zone);
    return true;
}

void TransactionIdentities::beginRender() {
    if (dates_.changed())
        known_.clear();
    ++render_;
    asked_ = 0;
}

TransactionIdentities::Row& TransactionIdentities::entry(const Transaction& transaction) {
    auto it = known_.find(Lookup{&transaction});
    if (it == known_.end()) {
        it = known_.try_emplace(keyOf(transaction)).first;
        it->second.id = transaction.uniqueId();
    }
    if (it->second.askedIn != render_) {
        it->second.askedIn = render_;
        ++asked_;
    }
    return it->second;
}

const std::string& TransactionIdentities::of(const Transaction& transaction) {
    return entry(transaction).id;
}

const TransactionIdentities::Row& TransactionIdentities::row(const Transaction& transaction) {
    auto& found = entry(transaction);
    if (!found.transaction || !sameRowContent(*found.transaction, transaction))
        found.transaction = std::make_shared<const Transaction>(transaction);
    return found;
}

void TransactionIdentities::endRender() {
    if (asked_ < known_.size())
        std::erase_if(known_, [this](const auto& item) { return item.second.askedIn != render_; });
}

TransactionIdentities::Key TransactionIdentities::keyOf(const Transaction& t) {
    Key key{t.id, t.documentId, t.originId, t.tradeId, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    if (t.transactionPayment)
        key.paymentId = t.transactionPayment->paymentId;
    if (const auto& booking = t.transactionBooking) {
        key.bookingId = booking->bookingId;
        key.bookingDate = booking->bookingDate;
        key.bookingAmount = booking->bookingAmount;
    }
    return key;
}

namespace {
/// The identifying fields, in the order of the key's.
struct Fields {
    std::array<const std::optional<std::string>*, 6> texts;
    const std::optional<Date>* bookingDate;
    const std::optional<Amount>* bookingAmount;
};

Fields fieldsOf(const Transaction& t) {
    static const std::optional<std::string> noText;
    static const std::optional<Date> noDate;
    static const std::optional<Amount> noAmount;
    const auto& payment = t.transactionPayment;
    const auto& booking = t.transactionBooking;
    return {{&t.id, &t.documentId, &t.originId, &t.tradeId, payment ? &payment->paymentId : &noText,
             booking ? &booking->bookingId : &noText},
            booking ? &booking->bookingDate : &noDate,
            booking ? &booking->bookingAmount : &noAmount};
}

std::size_t hashOf(const Fields& fields) noexcept {
    std::size_t h = 0;
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    for (const auto* text : fields.texts)
        mix(*text ? std::hash<std::string_view>{}(**text) : 1);
    const auto& date = *fields.bookingDate;
    mix(date ? std::hash<double>{}(date->timeIntervalSinceReferenceDate()) : 2);
    const auto& amount = *fields.bookingAmount;
    mix(amount ? std::hash<std::string_view>{}(amount->currency) : 3);
    return h;
}
} // namespace

std::size_t TransactionIdentities::KeyHash::operator()(const Key& key) const noexcept {
    return hashOf(Fields{{&key.id, &key.documentId, &key.originId, &key.tradeId, &key.paymentId, &key.bookingId},
                         &key.bookingDate,
                         &key.bookingAmount});
}

std::size_t TransactionIdentities::KeyHash::operator()(const Lookup& lookup) const noexcept {
    return hashOf(fieldsOf(*lookup.transaction));
}

bool TransactionIdentities::KeyEqual::operator()(const Key& key, const Lookup& lookup) const {
    const auto fields = fieldsOf(*lookup.transaction);
    const std::array<const std::optional<std::string>*, 6> texts{&key.id,       &key.documentId, &key.originId,
                                                                  &key.tradeId,  &key.paymentId,  &key.bookingId};
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!(*texts[i] == *fields.texts[i]))
            return false;
    return key.bookingDate == *fields.bookingDate && key.bookingAmount == *fields.bookingAmount;
}

} // namespace hvk
