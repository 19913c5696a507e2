/*
 * Pairs each field of the request, the answer and the index state with its JSON key through a
 * `codingKeys` table of member pointers, so the structs stay plain values without reading or
 * writing code of their own. The two enums get their texts from the `RawValues` tables at the end.
 * A request built from the filter's choices goes out, and its answer brings document ids together
 * with aggregations, whose phrases can go into the next request's lists. Equality is memberwise
 * throughout, which lets a caller compare two requests and skip a search that would not change.
 */
#pragma once
// The formats of the document search: its request, its answer with the aggregations (the values
// a filter can take, with their document counts) and the state of the search index. Absent
// fields are left out of the JSON, never written as null; dates go as whole-second UTC times.
#include "VestrelCore/Models/Hasher.h"
#include "foundation/Date.h"
#include "json/CodingKeys.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

// Names both a group of values in an answer and the request field that narrows by such a value, so
// one enumerator serves both directions.
enum class DocumentSearchAggregationName { name, categories, accountDescription };

// A member added here joins the comparison by itself, but reaches the JSON only with its own entry
// in `codingKeys`.
struct DocumentsSearchRequestBody {
    enum class SortField { amount, accountInfo, documentName };

    // The bounds are independent and nothing here orders them: a `greaterThan` of 500 with a
    // `lessThan` of 100 can be held, so whoever fills the range has to check it.
    struct AmountRange {
        std::optional<std::int64_t> greaterThan;
        std::optional<std::int64_t> lessThan;
        std::optional<std::int64_t> equal;

        friend bool operator==(const AmountRange&, const AmountRange&) = default;

        static constexpr auto codingKeys = json::keys(json::key("greaterThan", &AmountRange::greaterThan),
                                                      json::key("lessThan", &AmountRange::lessThan),
                                                      json::key("equal", &AmountRange::equal));
    };

    // Either end may be missing, which leaves the range open on that side.
    struct TimeRange {
        std::optional<Date> from;
        std::optional<Date> to;

        friend bool operator==(const TimeRange&, const TimeRange&) = default;

        static constexpr auto codingKeys =
            json::keys(json::key("from", &TimeRange::from), json::key("to", &TimeRange::to));
    };

    std::optional<std::int64_t> limit;
    std::optional<std::int64_t> offset;
    std::optional<SortField> sortField;
    // An absent list and an empty one are different values: they compare unequal, so swapping one
    // for the other counts as a changed request.
    std::optional<std::vector<std::string>> name;
    std::optional<std::vector<std::string>> categories;
    std::optional<std::vector<std::string>> accountDescription;
    std::optional<AmountRange> amountRange;
    std::optional<TimeRange> timeRange;

    friend bool operator==(const DocumentsSearchRequestBody&, const DocumentsSearchRequestBody&) = default;

    using B = DocumentsSearchRequestBody;
    static constexpr auto codingKeys = json::keys(
        json::key("limit", &B::limit), json::key("offset", &B::offset), json::key("sortField", &B::sortField),
        json::key("name", &B::name), json::key("categories", &B::categories),
        json::key("accountDescription", &B::accountDescription), json::key("amountRange", &B::amountRange),
        json::key("timeRange", &B::timeRange));
};

struct DocumentsSearchResponse {
    struct SearchAggregation {
        DocumentSearchAggregationName aggregationName = DocumentSearchAggregationName::name;
        std::int64_t docCount = 0;
        std::string phrase;

        friend bool operator==(const SearchAggregation&, const SearchAggregation&) = default;

        /// From the query items "aggregationName", "docCount" and "phrase" of a route; none when
        /// the name is unknown, the count no integer or the phrase missing.
        static std::optional<SearchAggregation>
        fromQueryItems(const std::map<std::string, std::string>& queryItems);

        using A = SearchAggregation;
        static constexpr auto codingKeys =
            json::keys(json::key("aggregationName", &A::aggregationName), json::key("docCount", &A::docCount),
                       json::key("phrase", &A::phrase));
    };

    /// By aggregation name ("name", "categories", "accountDescription"); a null entry stays an
    /// empty place.
    std::map<std::string, std::vector<std::optional<SearchAggregation>>> aggregations;
    // Bounded by the request's `limit`, so its size can be smaller than the `docCount` of an
    // aggregation.
    std::vector<std::string> documentIds;

    /// The entries of one aggregation, empty places dropped.
    std::vector<SearchAggregation> entries(std::string_view aggregationName) const;

    friend bool operator==(const DocumentsSearchResponse&, const DocumentsSearchResponse&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("aggregations", &DocumentsSearchResponse::aggregations),
                   json::key("documentIds", &DocumentsSearchResponse::documentIds));
};

struct DocumentsSearchIndexStateResponse {
    // False until an answer says otherwise, so a default-made state reads as not ready.
    bool active = false;

    friend bool operator==(const DocumentsSearchIndexStateResponse&,
                           const DocumentsSearchIndexStateResponse&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("active", &DocumentsSearchIndexStateResponse::active));
};

std::string_view rawValue(DocumentSearchAggregationName name);
std::string_view rawValue(DocumentsSearchRequestBody::SortField field);
/// The case of exactly `raw`; none for any other text.
std::optional<DocumentSearchAggregationName> documentSearchAggregationName(std::string_view raw);
std::optional<DocumentsSearchRequestBody::SortField> documentsSearchSortField(std::string_view raw);

} // namespace hvk

// Combines the same three fields that `==` compares, so equal ranges hash alike; a new bound
// belongs here too.
template <> struct std::hash<hvk::DocumentsSearchRequestBody::AmountRange> {
    std::size_t operator()(const hvk::DocumentsSearchRequestBody::AmountRange& range) const noexcept {
        return hvk::Hasher()
            .combine(range.greaterThan)
            .combine(range.lessThan)
            .combine(range.equal)
            .finalize();
    }
};

template <> struct std::hash<hvk::DocumentsSearchRequestBody::TimeRange> {
    std::size_t operator()(const hvk::DocumentsSearchRequestBody::TimeRange& range) const noexcept {
        // Turns a date into its number of seconds and keeps a missing one missing. The explicit
        // `std::optional<double>` is needed because a bare `double` and `std::nullopt` have no
        // common type for the conditional.
        auto seconds = [](const std::optional<hvk::Date>& date) {
            return date ? std::optional<double>(date->timeIntervalSinceReferenceDate()) : std::nullopt;
        };
        return hvk::Hasher().combine(seconds(range.from)).combine(seconds(range.to)).finalize();
    }
};

// These texts are also the keys of `aggregations` and the request's field names, so the three must
// change together.
template <> struct hvk::json::RawValues<hvk::DocumentSearchAggregationName> {
    using enum hvk::DocumentSearchAggregationName;
    static constexpr std::array cases{std::pair{name, std::string_view("name")},
                                      std::pair{categories, std::string_view("categories")},
                                      std::pair{accountDescription, std::string_view("accountDescription")}};
};

// The texts differ from the enumerators: `documentName` travels as "DOCUMENT_NAME", so an
// enumerator's own spelling is no valid value in the JSON.
template <> struct hvk::json::RawValues<hvk::DocumentsSearchRequestBody::SortField> {
    using enum hvk::DocumentsSearchRequestBody::SortField;
    static constexpr std::array cases{std::pair{amount, std::string_view("AMOUNT")},
                                      std::pair{accountInfo, std::string_view("ACCOUNT_INFO")},
                                      std::pair{documentName, std::string_view("DOCUMENT_NAME")}};
};
