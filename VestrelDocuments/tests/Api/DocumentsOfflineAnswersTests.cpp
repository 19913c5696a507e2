// The offline documents demo: every list answer decodes as its call's answer and holds what the
// demo promises (fourteen months, several accounts, unread documents, the tax report, a real
// archive), and the offline client behaves like a back-end where the demo needs it: paged groups,
// one account's documents, the filtered list, read marks and saved delivery choices remembered,
// a document's own download answers; a missing bundle, file or unreadable text fails that call.
#include "DocumentsTestSupport.h"
#include "VestrelDocuments/Api/VeslApiDocuments.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace hvk {
namespace {

using documentstest::unreachableConfig;

// The offline client is run in two ways: on the bundle that ships with the app, and on a temporary
// folder filled with small handwritten answers where a test needs exact contents or broken files.
// Read marks and delivery choices are remembered by the client, so those tests load, change and
// load again on one instance, and each test builds its own. List answers come either as plain
// documents or in groups; documentsOf joins both into one list of copies, plain ones first, and
// skips groups that carry no documents.
std::vector<DocumentsResponse::Document> documentsOf(const DocumentsResponse& answer) {
    std::vector<DocumentsResponse::Document> all;
    if (answer.documents)
        all = *answer.documents;
    if (answer.documentGroups)
        for (const auto& group : *answer.documentGroups)
            if (group.documents)
                all.insert(all.end(), group.documents->begin(), group.documents->end());
    return all;
}

TEST(DocumentsOfflineDemo, TheListHoldsFourteenMonthsOfSeveralAccountsWithUnreadDocumentsAndTheTaxReport) {
    const documentstest::InGerman german;
    // Must hold before anything else, since the bundle is dereferenced further down.
    ASSERT_TRUE(VeslOfflineMocksDocuments::documentsBundle()) << "the app ships the documents bundle";
    const VeslOfflineMocksDocuments offline(unreachableConfig());
    const auto answer = resttest::await(offline.getDocuments(std::nullopt));
    ASSERT_EQ(answer.values.size(), 1u) << (answer.error ? answer.error->description() : "");
    const auto& groups = answer.values[0].documentGroups;
    ASSERT_TRUE(groups);
    // December 2026 back to November 2025, both included: twelve months of 2026 and two of 2025.
    // The newest group comes first.
    EXPECT_EQ(groups->size(), 14u);
    EXPECT_EQ(groups->front().timeGroupId, "2026-12");
    EXPECT_EQ(groups->back().timeGroupId, "2025-11");
    const auto all = documentsOf(answer.values[0]);
    std::set<std::string> ids, accounts;
    int unread = 0;
    bool taxReport = false;
    for (const auto& document : all) {
        // The insertion reports false for an id that is already in the set, so a repeated id fails
        // here by name.
        EXPECT_TRUE(ids.insert(document.id).second) << "one id per document: " << document.id;
        // Documents without an account id all count as one entry, the empty text.
        accounts.insert(document.accountId.value_or(""));
        unread += document.read ? 0 : 1;
        taxReport |= document.documentName.starts_with("Steuerauszug");
        EXPECT_FALSE(document.accountInfoText().empty()) << document.id;
    }
    EXPECT_GE(accounts.size(), 4u);
    // Together with the next check this asks for both kinds, at least one unread document and at
    // least one that has been read.
    EXPECT_GT(unread, 0);
    EXPECT_LT(unread, static_cast<int>(all.size()));
    EXPECT_TRUE(taxReport);

    // These two files are read directly from the bundle. Their document counts must equal that of
    // the main list, so a document added to or removed from just one of the files is noticed.
    for (const char* other : {"filtered_documents_response", "account_specific_documents_response"}) {
        const auto text = VeslOfflineMocksDocuments::documentsBundle()->contents(other, "json");
        ASSERT_TRUE(text) << other;
        EXPECT_EQ(documentsOf(documentstest::decoded<DocumentsResponse>(*text)).size(), all.size()) << other;
    }
    EXPECT_TRUE(resttest::await(offline.getSearchIndexState()).values.at(0).active);
    const auto search = resttest::await(offline.searchDocuments(std::nullopt));
    ASSERT_EQ(search.values.size(), 1u);
    // The search may only name documents that the list also shows; otherwise a hit could not be
    // found there.
    for (const auto& id : search.values[0].documentIds)
        EXPECT_TRUE(ids.contains(id)) << id;
    for (const char* name : {"name", "categories", "accountDescription"})
        EXPECT_FALSE(search.values[0].entries(name).empty()) << name;
}

// The 2 asks for details in two groups. All fourteen groups are still listed, but from the third
// on they come without documents.
TEST(DocumentsOfflineDemo, PagedGroupsCarryTheirDocumentsOnlyUpToTheAskedCount) {
    const VeslOfflineMocksDocuments offline(unreachableConfig());
    const auto paged = resttest::await(offline.getDocuments(DocumentsParameters{"MONTH", 2}));
    ASSERT_EQ(paged.values.size(), 1u);
    const auto& groups = *paged.values[0].documentGroups;
    ASSERT_EQ(groups.size(), 14u);
    EXPECT_TRUE(groups[0].documents && groups[1].documents);
    // This tests whether the list is present, not whether it is empty: a group beyond the asked
    // count has no documents field at all.
    for (std::size_t index = 2; index < groups.size(); ++index)
        EXPECT_FALSE(groups[index].documents) << index;
}

// The id found in the account's list is reused for the filter and for the details, so the three
// calls are checked against each other.
TEST(DocumentsOfflineDemo, AnAccountSeesItsOwnDocumentsAndTheFilterKeepsTheAskedIds) {
    const VeslOfflineMocksDocuments offline(unreachableConfig());
    const auto mine = resttest::await(offline.getAccountDocuments("VST-0835-000100471001"));
    ASSERT_EQ(mine.values.size(), 1u);
    const auto documents = documentsOf(mine.values[0]);
    ASSERT_FALSE(documents.empty());
    for (const auto& document : documents)
        EXPECT_EQ(document.accountId, "VST-0835-000100471001");
    // An unknown account is answered with an empty list, not with an error: at(0) needs a value to
    // be there.
    EXPECT_TRUE(
        documentsOf(resttest::await(offline.getAccountDocuments("VST-unknown")).values.at(0)).empty());

    const auto first = documents.front().id;
    // One known and one unknown id are asked for. The unknown one is passed over without failing
    // the call, so exactly one document remains.
    const auto filtered = resttest::await(
        offline.getFilteredDocuments(DocumentFilterParameters{TimePeriod::month, {first, "nope"}}));
    ASSERT_EQ(filtered.values.size(), 1u);
    const auto kept = documentsOf(filtered.values[0]);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, first);
    // Unlike the paged list, which keeps its groups without documents, the filter drops them.
    EXPECT_EQ(filtered.values[0].documentGroups->size(), 1u) << "groups left without documents go";

    const auto details = resttest::await(offline.getDocumentDetails(first));
    ASSERT_EQ(details.values.size(), 1u);
    EXPECT_EQ(details.values[0].id, first);
}

// The marks are set through one call and must then show in two others, the full list and the list
// of one account.
TEST(DocumentsOfflineDemo, MarkedDocumentsStayReadAndTheArchiveIsARealZip) {
    const VeslOfflineMocksDocuments offline(unreachableConfig());
    const auto before = documentsOf(resttest::await(offline.getDocuments(std::nullopt)).values.at(0));
    std::vector<DocumentIdRead> marks;
    // Only unread documents are marked, and there must be some, or the check after the marking
    // would prove nothing.
    for (const auto& document : before)
        if (!document.read)
            marks.push_back({document.id, true});
    ASSERT_FALSE(marks.empty());
    EXPECT_FALSE(resttest::await(offline.markDocumentsRead({marks})).error);
    for (const auto& document : documentsOf(resttest::await(offline.getDocuments(std::nullopt)).values.at(0)))
        EXPECT_TRUE(document.read) << document.id;
    // The account list is a separate call, so this shows that the marks are not tied to the list
    // they were taken from.
    EXPECT_TRUE(
        documentsOf(resttest::await(offline.getAccountDocuments("VST-0835-000100472201")).values.at(0))
            .front()
            .read);

    const auto prepared = resttest::await(offline.prepareMultipleDocumentsDownload({{before[0].id}}));
    ASSERT_EQ(prepared.values.size(), 1u);
    // A progress of 100 means the archive is ready at once, so its download id can be used without
    // polling.
    EXPECT_EQ(prepared.values[0].progress, 100);
    EXPECT_FALSE(prepared.values[0].downloadId.empty());
    const auto zip = resttest::await(offline.downloadZip(prepared.values[0].downloadId));
    ASSERT_EQ(zip.values.size(), 1u);
    // Makes sure that the four bytes compared next exist and that something follows them.
    ASSERT_GT(zip.values[0].size(), 4u);
    EXPECT_EQ(std::string(zip.values[0].begin(), zip.values[0].begin() + 4), std::string("PK\x03\x04", 4));
}

// The folder is declared before the client, so it is removed only after the client is gone.
TEST(DocumentsOfflineDemo, SavedDeliveryChoicesAreAnsweredByLaterLoadsUnlessTheSavingWasRefused) {
    ScopedTemporaryDirectory folder("documents-delivery");
    // The stream is a temporary that closes at the end of the statement, so the text is fully
    // written before the client looks for the file. The same holds for the other files written
    // this way.
    std::ofstream(folder.path() / "document_default_delivery_settings_response.json")
        << R"({"defaultOption":"POST"})";
    std::ofstream(folder.path() / "document_accounts_delivery_settings_response.json")
        << R"({"deliverySettings":[{"account":{"id":"A","accountNumber":"1","accountOwnerName":"O"},"editable":true,)"
           R"("selectedOptions":["POST"]},{"account":{"id":"B","accountNumber":"2","accountOwnerName":"O"},)"
           R"("editable":true,"selectedOptions":["POST"]}]})";
    // The stored outcome names only account B, as refused. Account A is missing from it, which is
    // how the test tells a default success from a stored refusal.
    std::ofstream(folder.path() / "update_document_accounts_delivery_settings_response.json")
        << R"({"documentDeliverySettings":[{"accountId":"B","delayedSaving":false,"saveError":true,"selectedOptions":[]}]})";
    const VeslOfflineMocksDocuments offline(unreachableConfig(), Bundle::at(folder.path()));

    EXPECT_EQ(resttest::await(offline.getDefaultDeliverySetting()).values.at(0).defaultOption,
              DocumentDeliveryOption::post);
    EXPECT_FALSE(resttest::await(offline.updateDefaultDeliverySetting({DocumentDeliveryOption::eDoc})).error);
    // The file still says POST, so eDoc can only come from what the client remembered.
    EXPECT_EQ(resttest::await(offline.getDefaultDeliverySetting()).values.at(0).defaultOption,
              DocumentDeliveryOption::eDoc);

    const auto saved = resttest::await(
        offline.updateDeliverySettings({{{std::string("A"), {DocumentDeliveryOption::eDoc}},
                                         {std::string("B"), {DocumentDeliveryOption::eDoc}}}}));
    ASSERT_EQ(saved.values.size(), 1u);
    const auto& outcomes = saved.values[0].documentDeliverySettings;
    // Both asked accounts get an outcome although the file holds one: A succeeds with the options
    // sent for it, and B takes the stored refusal.
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[0].saveError);
    EXPECT_EQ(outcomes[0].selectedOptions, std::vector{DocumentDeliveryOption::eDoc});
    EXPECT_TRUE(outcomes[1].saveError);
    // A now shows eDoc, while B, whose saving was refused, keeps the POST from the file.
    const auto settings = resttest::await(offline.getDeliverySettings()).values.at(0).deliverySettings;
    EXPECT_EQ(settings.at(0).selectedOptions, std::vector{DocumentDeliveryOption::eDoc});
    EXPECT_EQ(settings.at(1).selectedOptions, std::vector{DocumentDeliveryOption::post})
        << "a refused saving changes nothing";
}

// An answer file that carries the document's id in its name is preferred to the shared one, and
// the ids below are chosen so that both paths are taken.
TEST(DocumentsOfflineDemo, ADocumentsOwnDownloadAnswersComeFirstAndBrokenFilesFailOnlyTheirCall) {
    ScopedTemporaryDirectory folder("documents-downloads");
    std::ofstream(folder.path() / "prepare_document_for_download_response.json")
        << R"({"progress":40,"downloadId":"S"})";
    std::ofstream(folder.path() / "prepare_document_for_download_D-1_response.json")
        << R"({"progress":100,"downloadId":"DL-1","links":{"downloadUrl":{"href":"/bib/D-1"}}})";
    std::ofstream(folder.path() / "download_state_DL-1_response.json")
        << R"({"progress":100,"downloadId":"DL-1"})";
    // The line breaks inside the text have to be skipped: the eight remaining characters decode to
    // the six bytes %PDF-1.
    std::ofstream(folder.path() / "download_document_response.txt") << "JVBE\nRi0x\n";
    // The blanks and the exclamation mark do not belong to the Base64 alphabet.
    std::ofstream(folder.path() / "download_document_D-2_response.txt") << "not base64!";
    const VeslOfflineMocksDocuments offline(unreachableConfig(), Bundle::at(folder.path()));

    EXPECT_EQ(resttest::await(offline.prepareDocumentDownload("D-1")).values.at(0).downloadId, "DL-1");
    // An id with a path in it does not lead to the file of D-1; the shared answer with the id S is
    // given instead.
    EXPECT_EQ(resttest::await(offline.prepareDocumentDownload("../D-1")).values.at(0).downloadId, "S");
    EXPECT_EQ(resttest::await(offline.getDownloadState("DL-1")).values.at(0).progress, 100);
    // No state file exists for this id, so the progress of 40 comes from the shared preparation
    // file.
    EXPECT_EQ(resttest::await(offline.getDownloadState("other")).values.at(0).progress, 40)
        << "polling sees the shared preparation";
    const auto pdf = resttest::await(offline.downloadDocument("/bib/D-1"));
    ASSERT_EQ(pdf.values.size(), 1u);
    EXPECT_EQ(std::string(pdf.values[0].begin(), pdf.values[0].end()), "%PDF-1");
    // The last part of the link, D-2, selects that document's own file. Its unreadable text is
    // reported and not replaced by the readable shared file.
    const auto unreadable = resttest::await(offline.downloadDocument("/bib/D-2"));
    ASSERT_TRUE(unreadable.error);
    EXPECT_TRUE(unreadable.error->is<DocumentsOfflineAnswerUnreadableError>());
    // This folder holds no list file, so the call fails, while the calls above worked from the
    // same folder.
    const auto missing = resttest::await(offline.getDocuments(std::nullopt));
    ASSERT_TRUE(missing.error);
    EXPECT_TRUE(missing.error->is<DocumentsOfflineAnswerMissingError>());
    EXPECT_TRUE(resttest::await(offline.updateDefaultDeliverySetting({})).values.size() == 1u)
        << "saving the default reads no file";

    // Without a bundle the client can still be created; the failure arrives with each of the two
    // calls.
    const VeslOfflineMocksDocuments without(unreachableConfig(), std::nullopt);
    EXPECT_TRUE(resttest::await(without.getSearchIndexState()).error);
    EXPECT_TRUE(resttest::await(without.downloadDocument("/x")).error);
}

} // namespace
} // namespace hvk
