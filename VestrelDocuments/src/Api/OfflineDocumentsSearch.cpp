/*
 * Evaluates a document search in memory and answers in the shape of the back-end's response. One
 * pass over the document groups collects the matches, a second counts them by type, category and
 * account, and only then are the matches sorted and cut to the limit. The counts therefore
 * describe the whole result even when fewer ids are returned. The helpers are pure functions, and
 * both the filter and the counting reduce names and account texts to their first word, so a
 * counted phrase sent back as a filter finds the same documents.
 */
#include "Api/OfflineDocumentsSearch.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace hvk::offline_documents_search {

namespace {

using Document = DocumentsResponse::Document;
using Aggregation = DocumentsSearchResponse::SearchAggregation;

// Only the space character separates words. "  Statement 2023" gives start 2 and end 11, so nine
// characters, "Statement"; a text that is empty or all spaces gives an empty word.
std::string offlineSearchFirstWord(const std::string& text) {
    const auto start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    const auto end = text.find(' ', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// An absent list is no restriction, but a list that is present and empty matches nothing.
bool offlineSearchHolds(const std::optional<std::vector<std::string>>& wanted, const std::string& value) {
    return !wanted || std::find(wanted->begin(), wanted->end(), value) != wanted->end();
}

bool offlineSearchAccountMatches(const std::optional<std::vector<std::string>>& wanted,
                                 const Document& document) {
    if (!wanted)
        return true;
    // Only the leading words are compared, so the phrase "123 Giro (Owner)" matches an account
    // info "123 Savings".
    const auto number = offlineSearchFirstWord(document.accountInfo);
    return std::any_of(wanted->begin(), wanted->end(), [&number](const std::string& phrase) {
        return offlineSearchFirstWord(phrase) == number;
    });
}

bool offlineSearchAmountMatches(const std::optional<DocumentsSearchRequestBody::AmountRange>& range,
                                const Document& document) {
    // A range with none of its bounds set counts as no range, so documents without an amount still
    // pass it.
    if (!range || (!range->greaterThan && !range->lessThan && !range->equal))
        return true;
    if (!document.amount || !document.amount->value)
        return false;
    // The sign is dropped before comparing: an amount of -50 lies within a window from 40 to 60. A
    // negative `equal` can match nothing.
    const auto size = document.amount->value->abs();
    if (range->greaterThan && size < Decimal(*range->greaterThan))
        return false;
    if (range->lessThan && size > Decimal(*range->lessThan))
        return false;
    return !range->equal || size == Decimal(*range->equal);
}

bool offlineSearchDateMatches(const std::optional<DocumentsSearchRequestBody::TimeRange>& range,
                              const Document& document) {
    if (!range)
        return true;
    const auto seconds = document.creationDate.timeIntervalSinceReferenceDate();
    // Strict comparisons leave both ends inside the window: a document created exactly at `from`
    // or at `to` matches.
    if (range->from && seconds < range->from->timeIntervalSinceReferenceDate())
        return false;
    return !range->to || seconds <= range->to->timeIntervalSinceReferenceDate();
}

// The text under which the fixed answer names the document's account, else the account's info
// with the owner.
std::string offlineSearchAccountPhrase(const Document& document, const DocumentsSearchResponse& fixedAnswer) {
    // The first entry with the same leading word wins. The fallback also begins with the account
    // info, so its first word is still what `offlineSearchAccountMatches` compares.
    const auto number = offlineSearchFirstWord(document.accountInfo);
    for (const auto& entry : fixedAnswer.entries("accountDescription"))
        if (offlineSearchFirstWord(entry.phrase) == number)
            return entry.phrase;
    return document.accountInfo + " (" + document.documentOwner + ")";
}

// The map hands out its phrases in ascending order, so the entries are sorted by text and not by
// count.
std::vector<std::optional<Aggregation>>
offlineSearchCounted(const std::map<std::string, std::int64_t>& counts, DocumentSearchAggregationName name) {
    std::vector<std::optional<Aggregation>> entries;
    for (const auto& [phrase, count] : counts)
        entries.emplace_back(Aggregation{name, count, phrase});
    return entries;
}

} // namespace

DocumentsSearchResponse answer(const DocumentsResponse& documents,
                               const std::optional<DocumentsSearchRequestBody>& body,
                               const DocumentsSearchResponse& fixedAnswer) {
    // Pointers into `documents`, which outlives this call: no copies of the groups.
    std::vector<const Document*> found;
    // Only the groups are searched, not the flat `documents` list. Without groups the response has
    // no aggregations at all, whereas groups without a match still yield the three keys with empty
    // lists.
    if (!documents.documentGroups)
        return DocumentsSearchResponse{};
    for (const auto& group : *documents.documentGroups) {
        if (!group.documents)
            continue;
        for (const auto& document : *group.documents) {
            // All criteria must hold. A document without a category is tested as an empty string,
            // so any category list that lacks the empty string excludes it.
            if (body && (!offlineSearchHolds(body->name, offlineSearchFirstWord(document.documentName)) ||
                         !offlineSearchHolds(body->categories, document.categories.value_or("")) ||
                         !offlineSearchAccountMatches(body->accountDescription, document) ||
                         !offlineSearchAmountMatches(body->amountRange, document) ||
                         !offlineSearchDateMatches(body->timeRange, document)))
                continue;
            found.push_back(&document);
        }
    }

    std::map<std::string, std::int64_t> names, categories, accounts;
    for (const auto* document : found) {
        ++names[offlineSearchFirstWord(document->documentName)];
        // Uncategorised documents are left out here, so the category counts can add up to less
        // than the number of matches.
        if (document->categories && !document->categories->empty())
            ++categories[*document->categories];
        ++accounts[offlineSearchAccountPhrase(*document, fixedAnswer)];
    }
    DocumentsSearchResponse result;
    result.aggregations["name"] = offlineSearchCounted(names, DocumentSearchAggregationName::name);
    result.aggregations["categories"] =
        offlineSearchCounted(categories, DocumentSearchAggregationName::categories);
    result.aggregations["accountDescription"] =
        offlineSearchCounted(accounts, DocumentSearchAggregationName::accountDescription);

    if (body && body->sortField) {
        using Sort = DocumentsSearchRequestBody::SortField;
        const auto sort = *body->sortField;
        // The order is ascending, and the stable sort leaves equal documents in the order of their
        // groups. Amounts are compared with their sign, unlike in the filter, so -50 comes before
        // 10.
        std::stable_sort(found.begin(), found.end(), [sort](const Document* a, const Document* b) {
            switch (sort) {
            case Sort::amount: {
                const auto left = a->amount && a->amount->value ? *a->amount->value : Decimal();
                const auto right = b->amount && b->amount->value ? *b->amount->value : Decimal();
                return left < right;
            }
            case Sort::accountInfo:
                return a->accountInfo < b->accountInfo;
            case Sort::documentName:
                return a->documentName < b->documentName;
            }
            return false;
        });
    }
    // A negative limit is treated as absent and zero returns no ids. With five matches and a limit
    // of 2, two ids go out while the aggregations still count five.
    const auto limit =
        body && body->limit && *body->limit >= 0 ? static_cast<std::size_t>(*body->limit) : found.size();
    for (std::size_t i = 0; i < found.size() && i < limit; ++i)
        result.documentIds.push_back(found[i]->id);
    return result;
}

} // namespace hvk::offline_documents_search
