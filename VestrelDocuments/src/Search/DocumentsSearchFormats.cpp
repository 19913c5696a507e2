/*
 * Translates the enums of the documents search to and from their raw strings, and reads
 * aggregations out of a response or out of query items. Both directions walk the same RawValues
 * table, so a case added to it works both ways.
 */
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"

#include "VestrelCore/Extensions/StringUtilities.h"

#include <cctype>
#include <charconv>

namespace hvk {

std::string_view rawValue(DocumentSearchAggregationName name) {
    for (const auto& [value, text] : json::RawValues<DocumentSearchAggregationName>::cases)
        if (value == name)
            return text;
    return {};
}

std::string_view rawValue(DocumentsSearchRequestBody::SortField field) {
    for (const auto& [value, text] : json::RawValues<DocumentsSearchRequestBody::SortField>::cases)
        if (value == field)
            return text;
    return {};
}

// The comparison is exact, so a raw string that differs in the case of one letter gives nullopt.
std::optional<DocumentSearchAggregationName> documentSearchAggregationName(std::string_view raw) {
    for (const auto& [value, text] : json::RawValues<DocumentSearchAggregationName>::cases)
        if (text == raw)
            return value;
    return std::nullopt;
}

std::optional<DocumentsSearchRequestBody::SortField> documentsSearchSortField(std::string_view raw) {
    for (const auto& [value, text] : json::RawValues<DocumentsSearchRequestBody::SortField>::cases)
        if (text == raw)
            return value;
    return std::nullopt;
}

// Copies the entries and drops the empty ones, so the result can be shorter than the list. An
// unknown name gives an empty vector, just as a list of empty entries does.
std::vector<DocumentsSearchResponse::SearchAggregation>
DocumentsSearchResponse::entries(std::string_view aggregationName) const {
    std::vector<SearchAggregation> found;
    const auto list = aggregations.find(std::string(aggregationName));
    if (list == aggregations.end())
        return found;
    for (const auto& entry : list->second)
        if (entry)
            found.push_back(*entry);
    return found;
}

std::optional<DocumentsSearchResponse::SearchAggregation>
DocumentsSearchResponse::SearchAggregation::fromQueryItems(
    const std::map<std::string, std::string>& queryItems) {
    const auto name = queryItems.find("aggregationName");
    const auto count = queryItems.find("docCount");
    const auto phrase = queryItems.find("phrase");
    if (name == queryItems.end() || count == queryItems.end() || phrase == queryItems.end())
        return std::nullopt;
    const auto aggregationName = documentSearchAggregationName(name->second);
    if (!aggregationName)
        return std::nullopt;
    // A decimal integer with an optional sign and nothing else: "3 ", "3x" and "" are no counts.
    const auto& countText = count->second;
    std::int64_t docCount = 0;
    const auto* first = countText.data();
    const auto* last = countText.data() + countText.size();
    // std::from_chars accepts a minus sign but no plus, so a plus is stepped over by hand. The
    // digit test below then keeps "+-5" from being read as -5.
    const bool plus = first != last && *first == '+';
    if (plus)
        ++first;
    if (first == last || (plus && !std::isdigit(static_cast<unsigned char>(*first))))
        return std::nullopt;
    const auto [end, error] = std::from_chars(first, last, docCount);
    // Parsing "3x" succeeds but stops at the x, which the end check catches; a number too large
    // for 64 bits is caught by the error code. "-4" passes as a count.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return SearchAggregation{*aggregationName, docCount, phrase->second};
}

} // namespace hvk
