#include "VestrelAccounts/Transactions/TransactionIdentities.h"

#include "VestrelAccounts/Transactions/TransactionListRow.h"

#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <functional>
#include <string_view>

namespace hvk {

void TransactionIdentities::beginRender() {
    auto locale = Locale::current().identifier();
    auto zone = TimeZone::current().identifier();
    if (locale != locale_ || zone != timeZone_) {
        known_.clear();
        locale_ = std::move(locale);
        timeZone_ = std::move(zone);
    }
    for (auto& [key, entry] : known_)
        entry.asked = false;
}

TransactionIdentities::Row& TransactionIdentities::entry(const Transaction& transaction) {
    auto [it, added] = known_.try_emplace(keyOf(transaction));
    if (added)
        it->second.id = transaction.uniqueId();
    it->second.asked = true;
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
    std::erase_if(known_, [](const auto& item) { return !item.second.asked; });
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

std::size_t TransactionIdentities::KeyHash::operator()(const Key& key) const noexcept {
    std::size_t h = 0;
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    for (const auto* text : {&key.id, &key.documentId, &key.originId, &key.tradeId, &key.paymentId, &key.bookingId})
        mix(*text ? std::hash<std::string_view>{}(**text) : 1);
    mix(key.bookingDate ? std::hash<double>{}(key.bookingDate->timeIntervalSinceReferenceDate()) : 2);
    mix(key.bookingAmount ? std::hash<std::string_view>{}(key.bookingAmount->currency) : 3);
    return h;
}

} // namespace hvk
