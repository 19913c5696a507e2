/*
 * Describes the bodies exchanged with a transaction search as plain structs, each with a static
 * table that ties JSON names to members. A caller fills a request with paging, sorting and filter
 * windows. The response brings back one slice of the hits plus the overall count, from which the
 * caller can tell whether to raise the offset and ask again. The enums travel as the strings
 * listed in the tables near the end. The structs hold only data: checks on the windows, such as
 * for an inverted amount range, belong to the filter model that builds them.
 */
#pragma once
// The server-side search of an account's transactions: the request body with its amount and date
// windows, the answer with one page of hits, and the state of the account's search index.
// Request bodies leave absent fields out; answers decode strictly.
#include "VestrelAccounts/Transactions/Transaction.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/SanityValue.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace hvk {

/// The date a search sorts by or filters on.
enum class AccountTransactionsSearchDateField { bookingDate, valueDate };

enum class SortOrder { ascending, descending };

/// The booking direction a search is limited to; a picker option.
enum class BookingTypeFilter { all, credit, debit };

// The array's size is deduced from this list, so a new enumerator is not picked up by itself: it
// has to be added here and to the string table for this enum below.
inline constexpr std::array allBookingTypeFilters{BookingTypeFilter::all, BookingTypeFilter::credit,
                                                  BookingTypeFilter::debit};

// The argument is an empty tag whose type alone selects the overload for this enum. The returned
// reference is to a namespace-scope array, so it stays valid for the whole program.
inline constexpr const auto& allCases(std::type_identity<BookingTypeFilter>) {
    return allBookingTypeFilters;
}

/// "All", "Income" or "Expenditure" in the user's language.
const std::string& localizedTitle(BookingTypeFilter filter);

struct AccountTransactionsSearchRequest {
    /// Whole amounts, no currency; `equal` belongs to the format but is never set by the app.
    struct AmountRange {
        // An absent bound is not the same as zero: a range with `greaterThan` 0 compares unequal
        // to one with no bounds.
        std::optional<std::int64_t> greaterThan;
        std::optional<std::int64_t> lessThan;
        std::optional<std::int64_t> equal;

        friend bool operator==(const AmountRange&, const AmountRange&) = default;

        // The table has to follow the fields, because the initializer of a static member can only
        // name members declared above it.
        static constexpr auto codingKeys = json::keys(json::key("greaterThan", &AmountRange::greaterThan),
                                                      json::key("lessThan", &AmountRange::lessThan),
                                                      json::key("equal", &AmountRange::equal));
    };

    struct SearchTimeRange {
        std::optional<Date> from;
        std::optional<Date> to;

        friend bool operator==(const SearchTimeRange&, const SearchTimeRange&) = default;

        static constexpr auto codingKeys =
            json::keys(json::key("from", &SearchTimeRange::from), json::key("to", &SearchTimeRange::to));
    };

    std::optional<std::string> searchTerm;
    // Neither paging field has an absent state, so a request left at its defaults asks with limit
    // 0. The list's model starts from a limit of 20 at offset 0.
    std::int64_t limit = 0;
    std::int64_t offset = 0;
    std::optional<AccountTransactionsSearchDateField> sortField;
    std::optional<SortOrder> sortOrder;
    // Absent means no window at all, which compares unequal to a window present without bounds;
    // the filter model hands over none when it has no bounds.
    std::optional<AmountRange> amountRange;
    std::optional<SearchTimeRange> timeRange;
    // Separate from `sortField`, so a search can filter on the value date while sorting by the
    // booking date.
    std::optional<AccountTransactionsSearchDateField> dateField;
    // Two states set no direction: absent leaves the key out, while `all` is written as "ALL".
    std::optional<BookingTypeFilter> bookingType;

    // Members are bound by pointer, so renaming one leaves its JSON name as it is; a new field
    // also needs an entry here to be carried.
    static constexpr auto codingKeys =
        json::keys(json::key("searchTerm", &AccountTransactionsSearchRequest::searchTerm),
                   json::key("limit", &AccountTransactionsSearchRequest::limit),
                   json::key("offset", &AccountTransactionsSearchRequest::offset),
                   json::key("sortField", &AccountTransactionsSearchRequest::sortField),
                   json::key("sortOrder", &AccountTransactionsSearchRequest::sortOrder),
                   json::key("amountRange", &AccountTransactionsSearchRequest::amountRange),
                   json::key("timeRange", &AccountTransactionsSearchRequest::timeRange),
                   json::key("dateField", &AccountTransactionsSearchRequest::dateField),
                   json::key("bookingType", &AccountTransactionsSearchRequest::bookingType));
};

/// One hit of a search.
struct AccountTransactionsSearchResult {
    // Not optional: a hit built in code without setting it counts as complete.
    SanityValue sanityValue = SanityValue::dataComplete;
    std::optional<Amount> amount;
    std::optional<TransactionArea> area;
    // May be absent, so code that groups hits by month has to cope with an undated one.
    std::optional<Date> bookingDate;
    std::optional<std::string> bookingId;
    std::optional<std::string> description;
    std::optional<std::string> documentId;
    std::optional<std::string> id;
    std::optional<std::string> originId;
    std::optional<std::string> paymentId;
    // The direction of this one booking, a different type from the request's filter, which also
    // has `all`.
    std::optional<BookingType> bookingType;
    std::optional<Date> valueDate;

    // Compares every field, unlike the transaction record, whose equality looks at its identity
    // only: two hits with the same `id` but different descriptions are unequal.
    friend bool operator==(const AccountTransactionsSearchResult&,
                           const AccountTransactionsSearchResult&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("sanityValue", &AccountTransactionsSearchResult::sanityValue),
                   json::key("amount", &AccountTransactionsSearchResult::amount),
                   json::key("area", &AccountTransactionsSearchResult::area),
                   json::key("bookingDate", &AccountTransactionsSearchResult::bookingDate),
                   json::key("bookingId", &AccountTransactionsSearchResult::bookingId),
                   json::key("description", &AccountTransactionsSearchResult::description),
                   json::key("documentId", &AccountTransactionsSearchResult::documentId),
                   json::key("id", &AccountTransactionsSearchResult::id),
                   json::key("originId", &AccountTransactionsSearchResult::originId),
                   json::key("paymentId", &AccountTransactionsSearchResult::paymentId),
                   json::key("bookingType", &AccountTransactionsSearchResult::bookingType),
                   json::key("valueDate", &AccountTransactionsSearchResult::valueDate));
};

/// One page of hits; `totalMatches` counts the hits of all pages.
struct AccountTransactionsSearchResponse {
    std::vector<AccountTransactionsSearchResult> transactions;
    // Can exceed the size of `transactions`: 45 matches at a limit of 20 come as pages of 20, 20
    // and 5.
    std::int64_t totalMatches = 0;

    static constexpr auto codingKeys =
        json::keys(json::key("transactions", &AccountTransactionsSearchResponse::transactions),
                   json::key("totalMatches", &AccountTransactionsSearchResponse::totalMatches));
};

/// Whether the account's search index on the server is ready; decoded only.
struct IndexStateResponseBody {
    // Starts as not ready, so a default-made body never reports a usable index.
    bool active = false;

    static constexpr auto codingKeys = json::keys(json::key("active", &IndexStateResponseBody::active));
};

} // namespace hvk

// A specialization has to be declared before any code instantiates the template for its enum, so
// these tables stand beside the enums' own header code.
template <> struct hvk::json::RawValues<hvk::AccountTransactionsSearchDateField> {
    using enum hvk::AccountTransactionsSearchDateField;
    static constexpr std::array cases{std::pair{bookingDate, std::string_view("BOOKING_DATE")},
                                      std::pair{valueDate, std::string_view("VALUE_DATE")}};
};

template <> struct hvk::json::RawValues<hvk::SortOrder> {
    using enum hvk::SortOrder;
    static constexpr std::array cases{std::pair{ascending, std::string_view("ASC")},
                                      std::pair{descending, std::string_view("DESC")}};
};

template <> struct hvk::json::RawValues<hvk::BookingTypeFilter> {
    using enum hvk::BookingTypeFilter;
    static constexpr std::array cases{std::pair{all, std::string_view("ALL")},
                                      std::pair{credit, std::string_view("CREDIT")},
                                      std::pair{debit, std::string_view("DEBIT")}};
};

// Hashed over every field, the way they compare.
template <> struct std::hash<hvk::AccountTransactionsSearchRequest::AmountRange> {
    std::size_t operator()(const hvk::AccountTransactionsSearchRequest::AmountRange& range) const noexcept;
};
template <> struct std::hash<hvk::AccountTransactionsSearchRequest::SearchTimeRange> {
    std::size_t
    operator()(const hvk::AccountTransactionsSearchRequest::SearchTimeRange& range) const noexcept;
};
// Equal hits must hash equally, so the hash may draw only on what the defaulted equality compares.
template <> struct std::hash<hvk::AccountTransactionsSearchResult> {
    std::size_t operator()(const hvk::AccountTransactionsSearchResult& result) const noexcept;
};
