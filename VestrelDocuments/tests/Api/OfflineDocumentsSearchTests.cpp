// The offline demo's document search answers the request over the demo's documents: an account, a
// category, a type, a period and an amount window each give only matching documents, the
// aggregations count exactly the documents found, and the limit caps the ids but not the counts.
#include "DocumentsTestSupport.h"
#include "VestrelDocuments/Api/VeslApiDocuments.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hvk {
namespace {

using SearchBody = DocumentsSearchRequestBody;
using OfflineDocument = DocumentsResponse::Document;

// Search answers are checked against a second, independent reading of the same data. The
// constructor loads the demo's documents into a map by id, the test counts those that satisfy a
// plain condition, and the search must return just as many ids, each satisfying it too. The helper
// search runs one query on the offline client, and offlineSearchCount adds up the counts of one
// aggregation for comparison with the ids.
struct OfflineSearchDemo {
    // Members are created in the order they are declared, so the German setting is in place before
    // the client and is released after it.
    documentstest::InGerman german;
    VeslOfflineMocksDocuments offline{documentstest::unreachableConfig()};
    std::map<std::string, OfflineDocument> documents;

    // The bundle and its text are dereferenced without a check, so a test must assert that the
    // bundle exists before it creates this object.
    OfflineSearchDemo() {
        // Every document of the demo, read from the file the search evaluates.
        const auto text =
            VeslOfflineMocksDocuments::documentsBundle()->contents("filtered_documents_response", "json");
        const auto all = documentstest::decoded<DocumentsResponse>(*text);
        // Missing groups or documents simply give an empty loop. If an id came twice, the first
        // document would be kept.
        for (const auto& group : all.documentGroups.value_or(std::vector<DocumentsResponse::DocumentGroup>{}))
            for (const auto& document : group.documents.value_or(std::vector<OfflineDocument>{}))
                documents.emplace(document.id, document);
    }
    DocumentsSearchResponse search(const std::optional<SearchBody>& body) const {
        const auto answer = resttest::await(offline.searchDocuments(body));
        // A fatal assertion cannot be used in a function that returns a value, so a failed search
        // is recorded here and an empty answer returned.
        EXPECT_EQ(answer.values.size(), 1u) << (answer.error ? answer.error->description() : "");
        return answer.values.empty() ? DocumentsSearchResponse{} : answer.values[0];
    }
};

std::int64_t offlineSearchCount(const DocumentsSearchResponse& answer, const std::string& aggregation) {
    std::int64_t total = 0;
    for (const auto& entry : answer.entries(aggregation))
        total += entry.docCount;
    return total;
}

TEST(OfflineDocumentsSearch, EachChoiceFindsOnlyItsDocumentsAndTheCountsAgreeWithTheIds) {
    ASSERT_TRUE(VeslOfflineMocksDocuments::documentsBundle());
    const OfflineSearchDemo demo;
    ASSERT_GE(demo.documents.size(), 40u);
    const auto at = documentstest::at;
    struct Case {
        const char* what;
        SearchBody body;
        std::function<bool(const OfflineDocument&)> matches;
    };
    // The limit of 200 in the first case must stay at or above the number of documents, or the ids
    // would be cut short and no longer match the count.
    const std::vector<Case> cases{
        {"no choice", SearchBody{.limit = 200, .timeRange = SearchBody::TimeRange{}},
         [](const OfflineDocument&) { return true; }},
        {"an account",
         SearchBody{.accountDescription =
                        std::vector<std::string>{"100.471.001 Haushalt (Regula Brunner-Zwahlen)"}},
         [](const OfflineDocument& d) { return d.accountInfo.starts_with("100.471.001 "); }},
        {"a category", SearchBody{.categories = std::vector<std::string>{"Steuern"}},
         [](const OfflineDocument& d) { return d.categories == "Steuern"; }},
        {"a type", SearchBody{.name = std::vector<std::string>{"Kontoauszug"}},
         [](const OfflineDocument& d) { return d.documentName.starts_with("Kontoauszug "); }},
        {"a period",
         SearchBody{.timeRange =
                        SearchBody::TimeRange{at("2026-09-01T00:00:00Z"), at("2026-10-31T23:59:59Z")}},
         [&](const OfflineDocument& d) {
             // Both ends of the period belong to it.
             return d.creationDate.timeIntervalSince(at("2026-09-01T00:00:00Z")) >= 0 &&
                    d.creationDate.timeIntervalSince(at("2026-10-31T23:59:59Z")) <= 0;
         }},
        {"an amount window",
         SearchBody{.amountRange = SearchBody::AmountRange{.greaterThan = 100, .lessThan = 2500}},
         [](const OfflineDocument& d) {
             // A document without an amount never falls into an amount window.
             if (!d.amount || !d.amount->value)
                 return false;
             // The sign is ignored and both bounds count: -150 lies within 100 to 2500 just as 150
             // does, and so does exactly 100.
             const auto size = d.amount->value->abs();
             return size >= Decimal(100) && size <= Decimal(2500);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = demo.search(c.body);
        std::size_t expected = 0;
        for (const auto& [id, document] : demo.documents)
            expected += c.matches(document) ? 1 : 0;
        // Without a match in the demo, an empty answer would pass unnoticed.
        EXPECT_GT(expected, 0u) << "the demo holds such documents";
        EXPECT_EQ(answer.documentIds.size(), expected);
        for (const auto& id : answer.documentIds) {
            ASSERT_TRUE(demo.documents.contains(id)) << id;
            EXPECT_TRUE(c.matches(demo.documents.at(id))) << id;
        }
        const auto found = static_cast<std::int64_t>(answer.documentIds.size());
        // Each found document must be counted once by name and once by account, so both sums equal
        // the number of ids.
        EXPECT_EQ(offlineSearchCount(answer, "name"), found);
        EXPECT_EQ(offlineSearchCount(answer, "accountDescription"), found);
    }

    // Only the number agrees with a real account, the text after it does not. The search still
    // finds the account and answers with its full text, not with the text that was sent.
    const auto household =
        demo.search(SearchBody{.accountDescription = std::vector<std::string>{"100.471.001 x"}});
    const auto accounts = household.entries("accountDescription");
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].phrase, "100.471.001 Haushalt (Regula Brunner-Zwahlen)")
        << "an account keeps the text the accounts list names it by";

    const auto facets = demo.search(SearchBody{.limit = 1, .sortField = SearchBody::SortField::documentName});
    EXPECT_EQ(facets.documentIds.size(), 1u) << "the limit caps the ids";
    EXPECT_EQ(offlineSearchCount(facets, "name"), static_cast<std::int64_t>(demo.documents.size()))
        << "but the values count every document";
    // An unknown type is a successful search without hits, since the helper also expects an
    // answer.
    EXPECT_TRUE(demo.search(SearchBody{.name = std::vector<std::string>{"Nothing"}}).documentIds.empty());
}

} // namespace
} // namespace hvk
