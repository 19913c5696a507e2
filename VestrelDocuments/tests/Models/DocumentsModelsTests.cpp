// The documents answers and bodies as the back-end and the shared coders see them: what is
// required, what an absent optional writes, the query of a paged list and the account text of a
// row.
#include "DocumentsTestSupport.h"
#include "VestrelDocuments/Models/DocumentFilterParameters.h"
#include "VestrelDocuments/Models/DocumentsBulkBodies.h"
#include "VestrelDocuments/Models/DocumentsParameters.h"
#include "VestrelDocuments/Models/DocumentsResponse.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using documentstest::at;
using documentstest::decoded;
using documentstest::decodes;
using documentstest::encoded;
using documentstest::jsonTree;

// Starts from six valid fields, skips the one whose key equals `without`, and appends `extra` as
// raw JSON members. With the defaults all six are written, because an empty `without` equals none
// of the keys; documentJson("", "read") writes the first five.
std::string documentJson(const std::string& extra = "", const std::string& without = "") {
    std::vector<std::pair<std::string, std::string>> fields{
        {"id", R"("D-1")"},
        {"creationDate", R"("2026-11-30T08:15:00Z")"},
        {"accountInfo", R"("CH93 0076 2011 6238 5295 7")"},
        {"documentOwner", R"("Anna Muster")"},
        {"documentName", R"("Account statement")"},
        {"read", "false"}};
    std::string json = "{";
    for (const auto& [key, value] : fields) {
        if (key == without)
            continue;
        // The text holds just the opening brace, size 1, until a field is written. Testing the
        // size rather than the loop position keeps the commas right even when "id", the first
        // field, is the one left out.
        if (json.size() > 1)
            json += ",";
        json += "\"" + key + "\":" + value;
    }
    // The caller passes `extra` with its own quotes and without a leading comma. The comma added
    // here is always right, since at least five fields stand before it.
    if (!extra.empty())
        json += "," + extra;
    return json + "}";
}

TEST(DocumentsModels, ADocumentNeedsItsSixFieldsAndLeavesTheOthersAbsent) {
    const auto document = decoded<DocumentsResponse::Document>(documentJson());
    EXPECT_EQ(document.id, "D-1");
    EXPECT_EQ(document.creationDate, at("2026-11-30T08:15:00Z"));
    // One condition joins all six optionals, so a single one that is set fails the check, though
    // the message won't tell which.
    EXPECT_FALSE(document.accountId || document.amount || document.categories || document.readExpiryDate ||
                 document.unreadExpiryDate || document.iban);
    // Each round takes out one key and leaves the other five valid, so the refusal can only come
    // from that key. Its name is printed when the check fails.
    for (const char* required :
         {"id", "creationDate", "accountInfo", "documentOwner", "documentName", "read"})
        EXPECT_FALSE(decodes<DocumentsResponse::Document>(documentJson("", required))) << required;
}

TEST(DocumentsModels, OneBadDocumentFailsTheWholeList) {
    const std::string good = documentJson();
    // The same document twice is accepted, so the list doesn't refuse a repeated id, and the
    // refusal below comes from the second document's content.
    EXPECT_TRUE(decodes<DocumentsResponse>(R"({"documents":[)" + good + "," + good + "]}"));
    // The position is found in one freshly built text and used in another; that works because both
    // calls build the same text. The 5 is the length of `false`, so "read":false turns into
    // "read":"false".
    const std::string readAsText = documentJson().replace(documentJson().find("false"), 5, "\"false\"");
    EXPECT_FALSE(decodes<DocumentsResponse>(R"({"documents":[)" + good + "," + readAsText + "]}"));
    // One text, not a list.
    EXPECT_FALSE(
        decodes<DocumentsResponse>(R"({"documents":[)" + documentJson(R"("categories":["a"])") + "]}"));
    // The same key with a plain text decodes, which shows that the refusal above is about the list
    // shape and not about the key being there.
    EXPECT_TRUE(
        decodes<DocumentsResponse>(R"({"documents":[)" + documentJson(R"("categories":"Tax")") + "]}"));
}

TEST(DocumentsModels, ListsKeepAbsentApartFromEmptyAndGroupsNeedTheirFourFields) {
    // An empty object is a valid answer: neither list is required, and both stay unset instead of
    // turning into empty lists.
    const auto neither = decoded<DocumentsResponse>("{}");
    EXPECT_FALSE(neither.documents || neither.documentGroups);
    const auto empty = decoded<DocumentsResponse>(R"({"documents":[],"documentGroups":[]})");
    // Must stop the test on failure, since the next line dereferences `documents`.
    ASSERT_TRUE(empty.documents && empty.documentGroups);
    EXPECT_TRUE(empty.documents->empty());

    const auto grouped = decoded<DocumentsResponse>(
        R"({"documentGroups":[{"hasMore":true,"timePeriod":"MONTH","numberOfDays":30,"timeGroupId":"2026-11"}]})");
    ASSERT_EQ(grouped.documentGroups->size(), 1U);
    const auto& group = grouped.documentGroups->front();
    EXPECT_TRUE(group.hasMore);
    EXPECT_FALSE(group.documents || group.day || group.month || group.year);
    // The same group as above without timeGroupId. The refusal shows that one incomplete group is
    // not skipped but fails the whole answer.
    EXPECT_FALSE(decodes<DocumentsResponse>(
        R"({"documentGroups":[{"hasMore":true,"timePeriod":"MONTH","numberOfDays":30}]})"));
}

TEST(DocumentsModels, SnakeCaseKeysAndPlainCalendarDatesAreRead) {
    // Two date forms go through the same decoder here: a bare day for the creation date and a time
    // with milliseconds for the expiry date. Only the presence of the expiry date is checked, not
    // its value.
    const auto document = decoded<DocumentsResponse::Document>(
        R"({"id":"D-2","creation_date":"2026-10-01","account_info":"x y","document_owner":"o",)"
        R"("document_name":"n","read":true,"read_expiry_date":"2027-10-01T00:00:00.000Z"})");
    EXPECT_TRUE(document.read);
    EXPECT_TRUE(document.readExpiryDate.has_value());
}

TEST(DocumentsModels, AccountInfoTextDropsTheFirstWordAndSqueezesSpacesOnly) {
    struct Case {
        std::string accountInfo;
        std::string expected;
    };
    // "Private  account CHF " loses its first word, the double space and the space at the end.
    // Spaces in front don't count as a word, so "  lead word\tand" drops "lead". Tabs and line
    // breaks are kept: "a b\nc  d" becomes "b\nc d". A single word or blank text gives an empty
    // result.
    const std::vector<Case> cases{
        {"Private  account CHF ", "account CHF"}, {"Single", ""},          {"", ""}, {"   ", ""},
        {"  lead word\tand", "word\tand"},        {"a b\nc  d", "b\nc d"},
    };
    for (const auto& c : cases) {
        DocumentsResponse::Document document;
        document.accountInfo = c.accountInfo;
        EXPECT_EQ(document.accountInfoText(), c.expected) << "\"" << c.accountInfo << "\"";
    }
}

TEST(DocumentsModels, ParametersGiveTheQueryItemsAndRawValuesAreExact) {
    DocumentsParameters parameters{"MONTH", 3, DocumentsParameters::SortField::creationDate,
                                   SortingOrder::descending, DocumentsParameters::Status::all};
    // The whole map is compared, so an extra item fails as well. The "MONTH" given as the first
    // argument has no item here.
    const std::map<std::string, std::string, std::less<>> expected{
        {"groupsWithDetails", "3"}, {"sortField", "CREATION_DATE"}, {"sortOrder", "DESC"}, {"status", "ALL"}};
    EXPECT_EQ(parameters.queryItems(), expected);
    // Zero and negative counts are written as they are, neither left out nor raised to a minimum.
    parameters.groupsWithDetails = 0;
    EXPECT_EQ(parameters.queryItems().at("groupsWithDetails"), "0");
    parameters.groupsWithDetails = -2;
    EXPECT_EQ(parameters.queryItems().at("groupsWithDetails"), "-2");

    // Copied after the last change to the count, so the two differ in the sort order alone. The
    // inequality below therefore shows that the sort order takes part in the comparison.
    auto ascending = parameters;
    ascending.sortOrder = SortingOrder::ascending;
    EXPECT_NE(ascending, parameters);
    EXPECT_EQ(ascending.queryItems().at("sortOrder"), "ASC");

    // Raw values are matched with their case: "READ" is found, while "read" gives an empty
    // optional and no exception.
    EXPECT_EQ(documentsStatus("READ"), DocumentsParameters::Status::read);
    EXPECT_EQ(documentsStatus("read"), std::nullopt);
    EXPECT_EQ(documentsSortField("EXPIRY_DATE"), DocumentsParameters::SortField::expiryDate);
    EXPECT_EQ(documentsSortField("expiry_date"), std::nullopt);
}

TEST(DocumentsModels, BodiesWriteEveryKeyAlsoWhenEmpty) {
    // Both sides pass through jsonTree first, so parsed values are compared and not the raw text.
    const auto filter = jsonTree(encoded(DocumentFilterParameters{TimePeriod::month, {"a", "b"}}));
    EXPECT_EQ(filter, jsonTree(R"({"group":"MONTH","documentIds":["a","b"]})"));
    // An empty id list is still written as [], and it has to be: the decoder below refuses a body
    // that has no documentIds key.
    EXPECT_EQ(jsonTree(encoded(DocumentFilterParameters{TimePeriod::year, {}})),
              jsonTree(R"({"group":"YEAR","documentIds":[]})"));
    EXPECT_FALSE(decodes<DocumentFilterParameters>(R"({"group":"MONTH"})"));
    // documentIds is present this time, so it is the unknown group value that gets the body
    // refused.
    EXPECT_FALSE(decodes<DocumentFilterParameters>(R"({"group":"WEEK","documentIds":[]})"));

    EXPECT_EQ(jsonTree(encoded(DownloadMultipleDocumentsRequestBody{{"x", "y"}})),
              jsonTree(R"({"documentIds":["x","y"]})"));
    // Each inner pair is one document's id and its read flag. The three come out in the order
    // given.
    EXPECT_EQ(
        jsonTree(encoded(MarkReadMultipleDocumentsBody{{{"1", true}, {"2", true}, {"3", true}}})),
        jsonTree(R"({"documents":[{"id":"1","read":true},{"id":"2","read":true},{"id":"3","read":true}]})"));
    EXPECT_EQ(jsonTree(encoded(MarkReadMultipleDocumentsBody{})), jsonTree(R"({"documents":[]})"));
    // Each text lacks exactly one required key: the list itself, then the read flag, then the id.
    for (const char* bad : {R"({})", R"({"documents":[{"id":"1"}]})", R"({"documents":[{"read":true}]})"})
        EXPECT_FALSE(decodes<MarkReadMultipleDocumentsBody>(bad)) << bad;
    EXPECT_FALSE(decodes<DownloadMultipleDocumentsRequestBody>("{}"));
}

} // namespace
} // namespace hvk
