/*
 * Gives each transaction a row with a stable id, and keeps it from render to render. A render
 * calls beginRender, asks for its rows, then calls endRender, which drops the rows nobody asked
 * for. Rows are found by their identifying fields, through a hash and an equality that read them
 * in place, so a transaction with new content but the same fields keeps its id.
 */
#include "VestrelAccounts/Transactions/TransactionIdentities.h"

#include "VestrelAccounts/Transactions/TransactionListRow.h"

#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <array>
#include <functional>
#include <string_view>

namespace hvk {

// Stores the new settings as it reports them, so a change is reported once: a second call straight
// after returns false. Two users sharing one instance would hide changes from each other.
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
    // Ids made under the former locale or time zone are dropped, and each is made again when its
    // row is next asked for.
    if (dates_.changed())
        known_.clear();
    ++render_;
    asked_ = 0;
}

const std::string& TransactionIdentities::of(const Transaction& transaction) {
    return row(transaction).id;
}

namespace {
// Prefers sharing the list's own object and copies the transaction only when there is no list or
// it gives none.
std::shared_ptr<const Transaction> kept(const Transaction& transaction, const SharedList<Transaction>* list) {
    if (list)
        if (auto shared = list->share(transaction))
            return shared;
    return std::make_shared<const Transaction>(transaction);
}
} // namespace

bool RowSource::sameAs(const Transaction& shown) const {
    // For a source marked as compared, a different object already means different content, so the
    // full comparison is skipped.
    return isShownBy(shown) || (!compared && sameRowContent(shown, *transaction));
}

const TransactionIdentities::Row& TransactionIdentities::row(const Transaction& transaction,
                                                             const SharedList<Transaction>* list) {
    return row(RowSource{&transaction, list});
}

const TransactionIdentities::Row& TransactionIdentities::row(const RowSource& source) {
    const auto made = [&source] {
        return source.standsFor ? *source.standsFor : kept(*source.transaction, source.list);
    };
    auto it = known_.find(source.transaction);
    if (it == known_.end()) {
        auto copy = made();
        // The key points into the copy that the row itself owns, so it lives as long as the entry
        // and does not depend on the caller's transaction.
        const auto* key = copy.get();
        it = known_.emplace(key, Row{source.transaction->uniqueId(), std::move(copy), 0}).first;
    } else if (!source.sameAs(*it->second.transaction)) {
        // The same identifying fields, so the same place: the key becomes the new copy, as the old
        // copy may go with the row's last view.
        auto node = known_.extract(it);
        node.mapped().transaction = made();
        node.key() = node.mapped().transaction.get();
        it = known_.insert(std::move(node)).position;
    }
    // Counts a row once per render however often it is asked for, so that asked_ can be compared
    // with the number of known rows.
    if (it->second.askedIn != render_) {
        it->second.askedIn = render_;
        ++asked_;
    }
    return it->second;
}

void TransactionIdentities::endRender() {
    // With 10 rows known and 10 asked for there is nothing to drop, and the sweep is skipped; with
    // 8 asked for, the other 2 go, and references to them end here.
    if (asked_ < known_.size())
        std::erase_if(known_, [this](const auto& item) { return item.second.askedIn != render_; });
}

namespace {
/// The identifying fields, read where they stand.
struct Fields {
    std::array<const std::optional<std::string>*, 6> texts;
    const std::optional<Date>* bookingDate;
    const std::optional<Amount>* bookingAmount;
};

// A missing payment or booking reads as one whose fields are absent. The statics give those
// pointers something lasting to point at; the others are valid only as long as the transaction.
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
    // Only the currency enters the hash, so amounts of 5 and 7 in one currency hash alike here;
    // FieldsEqual compares the whole amount and tells them apart.
    mix(amount ? std::hash<std::string_view>{}(amount->currency) : 3);
    return h;
}
} // namespace

std::size_t TransactionIdentities::FieldsHash::operator()(const Transaction* transaction) const noexcept {
    return hashOf(fieldsOf(*transaction));
}

bool TransactionIdentities::FieldsEqual::operator()(const Transaction* a, const Transaction* b) const {
    const auto x = fieldsOf(*a), y = fieldsOf(*b);
    for (std::size_t i = 0; i < x.texts.size(); ++i)
        if (!(*x.texts[i] == *y.texts[i]))
            return false;
    return *x.bookingDate == *y.bookingDate && *x.bookingAmount == *y.bookingAmount;
}

} // namespace hvk
