// The documents list's state: month paging, the hand-over of the document search's result, the
// edit mode's selection and its limits, mark-as-read, the archive of the selected documents with
// its private file, the account mode and the global-search entry, errors and the loading overlay.
#include "List/DocumentsListTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDocuments/List/DocumentsShareFolder.h"
#include "net/URLError.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace hvk::documentslisttest {
namespace {

// All documents in one call share the same creation date. An empty id list gives "[]", a month
// known to be empty, which is not the same as the "" that threeMonths() passes for a month whose
// documents were not sent.
std::string documentsArray(const std::vector<std::string>& ids,
                           const std::string& created = "2026-11-03T09:00:00Z") {
    std::string list;
    // The comma goes in front of every entry but the first, which is recognised by the list still
    // being empty.
    for (const auto& id : ids)
        list += (list.empty() ? "" : ",") + documentJSON(id, created);
    return "[" + list + "]";
}

// Only November carries documents. The other two groups are announced without any, so the model
// learns from the first answer that there are three months to page through.
DocumentsResponse threeMonths() {
    return groups({groupJSON("2026-11", documentsArray({"D1", "D2"})), groupJSON("2026-10", ""),
                   groupJSON("2026-09", "")});
}

// Builds the result through the JSON decoder, as an answer would be. The lambda runs in place and
// quotes the ids, so {"D1", "D2"} becomes "D1","D2". Nothing is escaped, so ids must not contain
// quotes or backslashes.
DocumentFilterParameters filterResult(std::vector<std::string> ids) {
    return JSONDecoder::shared()
        .decode<DocumentFilterParameters>(R"({"group": "MONTH", "documentIds": [)" + [&] {
            std::string list;
            for (const auto& id : ids)
                list += (list.empty() ? "\"" : ",\"") + id + "\"";
            return list;
        }() + "]}");
}

// The smallest file poppler opens as a PDF of one page.
Data onePagePDF() {
    std::string body = "%PDF-1.4\n";
    // The cross-reference table lists where each object starts, counted in bytes from the start of
    // the file, so every position is noted just before its object is appended. The header line is
    // 9 bytes long, which puts the first object at 9.
    std::vector<std::size_t> offsets;
    const std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                           "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"};
    // Object numbers start at 1, so index 0 becomes "1 0 obj". The references inside the
    // dictionaries rely on this order: 1 is the catalog, 2 the page tree and 3 the page.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(body.size());
        body += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // Taken before the table is appended, because startxref has to give the position where the
    // table begins.
    const auto xref = body.size();
    // "0 4" announces four entries: the reserved entry 0 and the three objects. The trailer's
    // /Size has to be the same number, so another object means changing both.
    body += "xref\n0 4\n0000000000 65535 f \n";
    for (auto offset : offsets) {
        // A table entry is exactly 20 bytes long, including the space before the line break: 10
        // digits, a space, 5 digits, a space, the letter, a space and the newline. The 21st char
        // holds the terminating zero.
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        body += line;
    }
    body += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return dataFromString(body);
}

// The first load asks for the details of one month, and each further page raises that number by
// one. With three groups this gives 1, 2 and 3, after which the footer hides and another call
// sends nothing.
TEST(DocumentsListViewModel, PagesMonthByMonthUntilEveryGroupWasAskedFor) {
    ListHarness harness;
    auto& model = *harness.model;
    harness.load(threeMonths());
    ASSERT_EQ(harness.documentsRequests.size(), 1u);
    const auto& first = harness.documentsRequests.front();
    EXPECT_EQ(first.timePeriod, "MONTH");
    EXPECT_EQ(first.groupsWithDetails, 1);
    EXPECT_EQ(first.sortField, DocumentsParameters::SortField::creationDate);
    EXPECT_EQ(first.sortOrder, SortingOrder::descending);
    EXPECT_EQ(first.status, DocumentsParameters::Status::all);
    EXPECT_EQ(model.documentsGroup->size(), 3u);
    EXPECT_FALSE(model.requestDocumentsOnAppear.value());
    EXPECT_FALSE(model.isLoadMoreHidden());

    for (std::int64_t page = 2; page <= 3; ++page) {
        model.loadNextPage();
        harness.settle();
        // The number of detailed groups serves as the page counter, so the request for page 2 asks
        // for 2 groups and not for one more.
        ASSERT_EQ(harness.documentsRequests.back().groupsWithDetails, page);
        EXPECT_FALSE(model.loadingOverlayActive.value()) << "a further month does not cover the list";
        ListHarness::answer(harness.documents, threeMonths());
        harness.settle();
    }
    EXPECT_TRUE(model.isLoadMoreHidden());
    model.loadNextPage();
    EXPECT_EQ(harness.documentsRequests.size(), 3u) << "paging stops at the number of groups";
}

// Answers are given by hand, so the request stays open between settle() and answer(). That gap is
// where the overlay can be seen.
TEST(DocumentsListViewModel, TheFirstLoadCoversTheListWhileItRuns) {
    ListHarness harness;
    harness.model->loadDocuments();
    harness.settle();
    EXPECT_TRUE(harness.model->loadingOverlayActive.value());
    ListHarness::answer(harness.documents, threeMonths());
    harness.settle();
    EXPECT_FALSE(harness.model->loadingOverlayActive.value());
}

TEST(DocumentsListViewModel, AFilterResultLoadsTheFoundDocumentsOnceAndHidesTheFooter) {
    ListHarness harness;
    auto& model = *harness.model;
    harness.load(threeMonths());

    // The result is set on the filter and also handed to the list directly. Both carry the same
    // ids, and together they may lead to one filtered request only.
    model.filterViewModel->filterParameters = filterResult({"D2"});
    model.filterParametersChanged(filterResult({"D2"}));
    harness.settle();
    ASSERT_EQ(harness.filteredRequests.size(), 1u);
    EXPECT_TRUE(model.isFilterEnabled.value());
    EXPECT_TRUE(model.isLoadMoreHidden());
    ListHarness::answer(harness.filteredDocuments, groups({groupJSON("2026-11", documentsArray({"D2"}))}));
    harness.settle();
    ASSERT_EQ(model.documentsGroup->size(), 1u);

    // Only the grouping differs, year instead of month. No second request means that a result is
    // compared by its document ids.
    auto sameIdsOtherGroup = filterResult({"D2"});
    sameIdsOtherGroup.group = TimePeriod::year;
    model.filterParametersChanged(sameIdsOtherGroup);
    EXPECT_EQ(harness.filteredRequests.size(), 1u) << "the same ids ask for nothing";
}

TEST(DocumentsListViewModel, AFilterWithoutResultsEmptiesTheListAndAsksForNothing) {
    ListHarness harness;
    auto& model = *harness.model;
    harness.load(threeMonths());
    // The pills decide what a missing result means. With a pill set, std::nullopt says that the
    // filter found nothing, and without pills it says that there is no filter. They therefore have
    // to be in place before filterParametersChanged() runs.
    model.filterViewModel->selectedFilters = std::vector<DocumentFilterPill>{
        DocumentFilterPill{.id = DocumentFilterPill::PillType::categories, .name = "Steuern"}};

    model.filterParametersChanged(std::nullopt);
    EXPECT_TRUE(model.filterEnabledWithNoResults.value());
    EXPECT_TRUE(model.documentsGroup->empty());
    // An explicit reload must not fall back to the unfiltered list while the filter has no
    // results, so the count stays at the one request of the first load.
    model.loadDocuments();
    harness.settle();
    EXPECT_EQ(harness.documentsRequests.size(), 1u);
    EXPECT_TRUE(harness.filteredRequests.empty());
    EXPECT_FALSE(model.isEmptyResult() && !model.isFilterEnabled.value())
        << "no empty-state text under a filter";

    model.filterViewModel->selectedFilters = std::vector<DocumentFilterPill>{};
    model.filterParametersChanged(std::nullopt);
    harness.settle();
    EXPECT_EQ(harness.documentsRequests.size(), 2u) << "no pills left: the whole list again";
}

// The cases sit on both sides of each limit: sharing needs at least 1 and at most 10 documents, so
// 0 and 11 are refused while 1 and 10 pass.
TEST(DocumentsListViewModel, SelectionLimitsAndTexts) {
    ListHarness harness;
    auto& model = *harness.model;
    struct Case {
        std::size_t count;
        bool sharingDisabled;
        std::string text;
    };
    for (const auto& c :
         std::vector<Case>{{0, true, L10n::documents_no_document_selected_text()},
                           {1, false, L10n::documents_one_document_selected_text()},
                           {10, false, L10n::documents_multiple_documents_selected_text(10)},
                           {11, true, L10n::documents_multiple_documents_selected_text(11)}}) {
        // All cases share one model and the ids start at D0 each time. Without the reset, the
        // toggles of the next case would remove what the previous case had selected.
        model.selectedDocumentIds = {};
        for (std::size_t i = 0; i < c.count; ++i)
            model.toggleDocumentSelection("D" + std::to_string(i));
        EXPECT_EQ(model.isSharingDisabled(), c.sharingDisabled) << c.count;
        EXPECT_EQ(model.selectionText(), c.text) << c.count;
    }
    // The last case left D0 to D10 selected, so this toggle meets an id that is already in the
    // set.
    model.toggleDocumentSelection("D3");
    EXPECT_FALSE(model.selectedDocumentIds->contains("D3")) << "a second tap takes it out";
}

TEST(DocumentsListViewModel, SelectAllAddsEveryShownDocumentAndLeavingEditModeDropsTheSelection) {
    ListHarness harness;
    auto& model = *harness.model;
    // The middle month has no documents, so selectAll() has to pass over a group without any and
    // still reach D3 in the one after it.
    harness.load(groups({groupJSON("2026-11", documentsArray({"D1", "D2"})), groupJSON("2026-10", ""),
                         groupJSON("2026-09", documentsArray({"D3"}))}));
    model.toggleEditMode();
    // D2 is chosen beforehand to show that selectAll() adds to the selection. If it toggled each
    // document, D2 would drop out here, and the second call would empty the set.
    model.toggleDocumentSelection("D2");
    model.selectAll();
    EXPECT_EQ(model.selectedDocumentIds.value(), (std::set<std::string>{"D1", "D2", "D3"}));
    model.selectAll();
    EXPECT_EQ(model.selectedDocumentIds->size(), 3u);
    model.toggleEditMode();
    EXPECT_FALSE(model.isEditMode.value());
    EXPECT_TRUE(model.selectedDocumentIds->empty());
}

TEST(DocumentsListViewModel, MarkAsReadSendsTheSelectionThenReloadsInEditMode) {
    ListHarness harness;
    auto& model = *harness.model;
    harness.load(threeMonths());
    model.toggleEditMode();
    model.markSelectedAsRead();
    harness.settle();
    EXPECT_TRUE(harness.markReadRequests.empty()) << "an empty selection sends nothing";

    // D3 is not among the loaded documents but is sent all the same, so the request follows the
    // selected ids and not the rows of the list.
    harness.select({"D1", "D2", "D3"});
    model.markSelectedAsRead();
    harness.settle();
    ASSERT_EQ(harness.markReadRequests.size(), 1u);
    const auto& sent = harness.markReadRequests.front().documents;
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& entry : sent)
        EXPECT_TRUE(entry.read) << entry.id;
    EXPECT_TRUE(model.loadingOverlayActive.value());

    // An answer with an empty body counts as success. It clears the selection, keeps edit mode on
    // and starts the reload, which stays unanswered here so that the overlay can still be seen.
    ListHarness::answer(harness.markRead, Data{});
    harness.settle();
    EXPECT_TRUE(model.selectedDocumentIds->empty());
    EXPECT_TRUE(model.isEditMode.value());
    EXPECT_EQ(harness.documentsRequests.size(), 2u) << "the read states come back with the list";
    EXPECT_TRUE(model.loadingOverlayActive.value()) << "the reload after marking covers the list";
}

TEST(DocumentsListViewModel, AnArchiveThatIsNotReadyAtOnceSaysSoInsteadOfDoingNothing) {
    // An archive is ready only at 100 and with an id to fetch it by. Each answer breaks one of the
    // two conditions: 99 with an id, then 100 without one.
    for (const auto& answer : {downloadAnswer(99, "Z1"), downloadAnswer(100, "")}) {
        // A new harness for each answer, so that a failure text left by the first cannot satisfy
        // the check for the second.
        ListHarness harness;
        auto& model = *harness.model;
        harness.select({"D1", "D2"});
        model.downloadSelected();
        harness.settle();
        ASSERT_EQ(harness.archiveRequests.size(), 1u);
        EXPECT_EQ(harness.archiveRequests.front().documentIds.size(), 2u);
        ListHarness::answer(harness.prepareArchive, answer);
        harness.settle();
        EXPECT_TRUE(harness.zipRequests.empty());
        EXPECT_FALSE(model.shareSheetPresented.value());
        EXPECT_EQ(model.shareFailureText.value(), L10n::pdf_download_failed_try_later_message());
    }
}

// Sharing takes two calls: the first prepares the archive and returns its id, the second fetches
// the bytes by that id. Only then is the file written and the sheet opened, so the answers must be
// given in this order.
TEST(DocumentsListViewModel, TheArchiveIsSharedFromAPrivateFolderThatGoesWithTheSheet) {
    ListHarness harness;
    auto& model = *harness.model;
    harness.load(threeMonths());
    harness.select({"D1", "D2"});
    model.downloadSelected();
    harness.settle();
    ListHarness::answer(harness.prepareArchive, downloadAnswer(100, "ZIP-7"));
    harness.settle();
    ASSERT_EQ(harness.zipRequests, std::vector<std::string>{"ZIP-7"});
    // These bytes need not unpack. They only have to arrive in the file unchanged, and they must
    // not open as a PDF.
    const Data zipBytes = dataFromString("PK\x03\x04 two statements");
    ListHarness::answer(harness.archive, zipBytes);
    harness.settle();

    ASSERT_TRUE(model.shareSheetPresented.value());
    ASSERT_TRUE(model.sharedArchiveURL->has_value());
    // This is a copy of the path, so it can still be checked after the sheet is closed and the
    // folder removed.
    const std::filesystem::path file = model.sharedArchiveURL->value().path();
    EXPECT_EQ(file.filename().string(), L10n::appsettings_notifications_overview_documents_label() + ".zip");
    EXPECT_EQ(file.parent_path().parent_path(), harness.shareFolder.path) << "a folder of its own per share";
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(Data(std::istreambuf_iterator<char>(in), {}), zipBytes);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds and leaves the permissions: read
    // and write for the owner, nothing for others. The folder has 0700 because entering a
    // directory needs the execute bit.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    model.shareSheetDismissed();
    harness.settle();
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
    EXPECT_EQ(harness.shareFolder.entries(), 0u);
    EXPECT_FALSE(model.shareSheetPresented.value());
    EXPECT_EQ(harness.documentsRequests.size(), 2u) << "closing the sheet reloads the list";
}

// A single document goes through the same two calls. The difference lies in the bytes: they open
// as a PDF, so the sheet gets the document itself and neither a URL nor a folder is made.
TEST(DocumentsListViewModel, OneSelectedPDFIsSharedAsItIsWithoutAFile) {
    ListHarness harness;
    auto& model = *harness.model;
    harness.select({"D1"});
    model.downloadSelected();
    harness.settle();
    ListHarness::answer(harness.prepareArchive, downloadAnswer(100, "ZIP-1"));
    harness.settle();
    ListHarness::answer(harness.archive, onePagePDF());
    harness.settle();
    EXPECT_TRUE(model.shareSheetPresented.value());
    EXPECT_TRUE(model.sharesSelectedPDF());
    EXPECT_FALSE(model.sharedArchiveURL->has_value());
    EXPECT_EQ(harness.shareFolder.entries(), 0u);
}

TEST(DocumentsListViewModel, AnArchiveThatCannotBeWrittenIsReportedAndOpensNoSheet) {
    ListHarness harness;
    auto services = harness.services();
    // Neither of the two levels exists. Writing has to fail here and not create the missing
    // parents.
    services.shareFolderParent = harness.shareFolder.path / "missing" / "deeper";
    // The folder's parent comes in through the services at construction, so the harness needs a
    // new model. The reference below is taken after the swap, as one to the old model could
    // dangle.
    harness.model = std::make_shared<DocumentsListViewModel>(std::move(services));
    auto& model = *harness.model;
    harness.select({"D1", "D2"});
    model.downloadSelected();
    harness.settle();
    ListHarness::answer(harness.prepareArchive, downloadAnswer(100, "ZIP-2"));
    harness.settle();
    ListHarness::answer(harness.archive, dataFromString("PK"));
    harness.settle();
    EXPECT_FALSE(model.shareSheetPresented.value());
    EXPECT_EQ(model.shareFailureText.value(), L10n::pdf_download_failed_try_later_message());
}

TEST(DocumentsListViewModel, ErrorsOfTheBulkCallsReachTheFallbackAndHideTheEditButton) {
    ListHarness harness;
    auto& model = *harness.model;
    harness.load(threeMonths());
    EXPECT_FALSE(model.isEditButtonHidden());
    harness.select({"D1"});
    model.markSelectedAsRead();
    harness.settle();
    // The list itself is already loaded, so the error can only come from the bulk call.
    ListHarness::fail(harness.markRead, Error(APIError::timeout()));
    harness.settle();
    EXPECT_TRUE(model.error->has_value());
    EXPECT_TRUE(model.providerError().has_value());
    EXPECT_TRUE(model.isEditButtonHidden());
    EXPECT_EQ(model.selectedDocumentIds->size(), 1u) << "the selection survives";

    // No settle() follows, so the old error has to be cleared within downloadSelected() itself and
    // not once an answer arrives.
    model.downloadSelected();
    EXPECT_FALSE(model.markReadMultipleDocumentsProvider->error->has_value()) << "a new share clears it";
}

TEST(DocumentsListViewModel, NoConnectionShowsTheOfflineStateForTheListAndTheAccount) {
    {
        ListHarness harness;
        harness.model->loadDocuments();
        harness.settle();
        ListHarness::fail(harness.documents, Error(URLError{URLError::Code::notConnectedToInternet, {}}));
        harness.settle();
        EXPECT_TRUE(harness.model->isDocumentsOffline());
    }
    // For the account's documents a timeout counts as offline just like a missing connection. Each
    // source has its own flag, so the general list must not report offline here.
    for (auto code : {URLError::Code::notConnectedToInternet, URLError::Code::timedOut}) {
        ListHarness harness(fixtures::FakeAccount::make("A1", "Anna Muster"));
        harness.model->loadDocuments();
        harness.settle();
        ListHarness::fail(harness.accountDocuments, Error(URLError{code, {}}));
        harness.settle();
        EXPECT_TRUE(harness.model->isAccountDocumentsOffline());
        EXPECT_FALSE(harness.model->isDocumentsOffline());
    }
}

TEST(DocumentsListViewModel, AccountModeLoadsTheAccountUntilTheFilterHasTakenOver) {
    ListHarness harness(fixtures::FakeAccount::make("A1", "Anna Muster"));
    auto& model = *harness.model;
    ASSERT_TRUE(model.loadDocumentsByAccountOnly.value());
    model.loadDocuments();
    harness.settle();
    EXPECT_EQ(harness.accountRequests, std::vector<std::string>{"A1"});
    EXPECT_TRUE(harness.documentsRequests.empty());
    EXPECT_FALSE(model.accountSpecificDocuments->has_value());
    // Before the answer the documents are an empty optional, afterwards an empty list. Only the
    // second counts as an empty result, otherwise the empty state would show while loading.
    EXPECT_FALSE(model.isAccountEmptyResult()) << "nothing yet is no empty result";
    ListHarness::answer(harness.accountDocuments, accountDocuments({}));
    harness.settle();
    EXPECT_TRUE(model.isAccountEmptyResult());
    EXPECT_TRUE(model.isEmptyResult());

    // Setting this flag is how the filter takes over. It ends the account mode without any further
    // call on the list's model.
    model.filterViewModel->initialAccountSelectionSet = true;
    EXPECT_FALSE(model.loadDocumentsByAccountOnly.value());
}

TEST(DocumentsListViewModel, AccountTitleFromIbanOrNumber) {
    struct Case {
        std::optional<std::string> iban;
        std::string number;
        std::string title;
    };
    // The IBAN wins over the number and gives its last five characters without spaces: "5295 7"
    // becomes 52957. Without an IBAN the end of the number is used with its dot kept, and a short
    // number such as 1234 stays whole.
    for (const auto& c : std::vector<Case>{{"CH93 0076 2011 6238 5295 7", "1", "52957 Private account"},
                                           {std::nullopt, "12.345.67", "345.67 Private account"},
                                           {std::nullopt, "1234", "1234 Private account"}}) {
        ListHarness harness(std::make_shared<fixtures::FakeAccount>(
            "A1", "Anna Muster", "Private account", c.iban, Amount(Decimal(0), "CHF"), c.number));
        EXPECT_EQ(harness.model->accountPillText(), c.title) << c.number;
    }
    ListHarness plain;
    EXPECT_EQ(plain.model->accountPillText(), "");
}

TEST(DocumentsListViewModel, AGlobalSearchAccountEntryFiltersByTheAccountEvenWhenItIsNotKnown) {
    DocumentsSearchResponse::SearchAggregation aggregation;
    aggregation.aggregationName = DocumentSearchAggregationName::accountDescription;
    aggregation.docCount = 4;
    // The account number is the part before the space. The only account answered below does not
    // match it, so the selected account has to be made from this phrase alone.
    aggregation.phrase = "99-1234-5 Unbekannt";
    ListHarness harness(aggregation);
    auto& model = *harness.model;
    harness.settle();
    EXPECT_TRUE(model.globalSearchByAccountSetupInProgress);
    EXPECT_TRUE(model.isGlobalSearchFilterActive());
    // The accounts have not been answered yet, so the setup is still open and this call must send
    // nothing.
    model.loadDocuments();
    harness.settle();
    EXPECT_TRUE(harness.documentsRequests.empty()) << "the list waits for the filter result";

    ListHarness::answer(harness.accounts, DocumentsListViewModel::AccountList{
                                              fixtures::FakeAccount::make("A1", "Anna Muster")});
    harness.settle();
    ASSERT_TRUE(model.filterViewModel->selectedAccount->has_value());
    // Safe to dereference only because of the ASSERT above. IBAN and category stay empty, since
    // the phrase supplies neither.
    const auto& selected = *model.filterViewModel->selectedAccount.value();
    EXPECT_EQ(selected.accountNumber, "99-1234-5");
    EXPECT_FALSE(selected.iban.has_value());
    EXPECT_FALSE(selected.categoryName.has_value());
    EXPECT_FALSE(model.globalSearchByAccountSetupInProgress);
}

// There is no settle() between setting and checking, so the copy has to follow the filter at once.
TEST(DocumentsListViewModel, TheFilterPillsAreMirrored) {
    ListHarness harness;
    const std::vector<DocumentFilterPill> pills{
        DocumentFilterPill{.id = DocumentFilterPill::PillType::name, .name = "Kontoauszug"}};
    harness.model->filterViewModel->selectedFilters = pills;
    EXPECT_EQ(harness.model->userSelectedFilterPills.value(), pills);
}

// Slashes and leading dots go, outer spaces are trimmed and inner ones kept, so " Mes
// documents/2026 " becomes "Mes documents2026". Letters outside ASCII survive as UTF-8, and a
// title with nothing left falls back to "documents".
TEST(DocumentsShareFolder, SafeFileStems) {
    struct Case {
        std::string title, stem;
    };
    for (const auto& c : std::vector<Case>{{"Documents", "Documents"},
                                           {"Dokumente", "Dokumente"},
                                           {"../../etc/passwd", "etcpasswd"},
                                           {" Mes documents/2026 ", "Mes documents2026"},
                                           {"Dokumente \xC3\xBC", "Dokumente \xC3\xBC"},
                                           {"/..", "documents"},
                                           {"", "documents"}})
        EXPECT_EQ(DocumentsShareFolder::safeFileStem(c.title), c.stem) << c.title;
}

TEST(DocumentsShareFolder, EachShareReplacesThePreviousFolderAndTheOwnerRemovesTheLast) {
    ScratchFolder scratch;
    // Declared outside the block so that the path can still be checked after the folder object has
    // been destroyed.
    std::filesystem::path last;
    {
        DocumentsShareFolder folder(scratch.path);
        const auto first = folder.writeArchive(dataFromString("one"), "Documents");
        ASSERT_TRUE(first);
        const auto second = folder.writeArchive(dataFromString("two"), "Documents");
        ASSERT_TRUE(second);
        // Both archives have the same title, yet the first path is gone while the second exists,
        // so each share gets a differently named folder.
        EXPECT_FALSE(std::filesystem::exists(*first));
        EXPECT_EQ(scratch.entries(), 1u);
        last = *second;
    }
    EXPECT_FALSE(std::filesystem::exists(last));
    EXPECT_EQ(scratch.entries(), 0u);
}

} // namespace
} // namespace hvk::documentslisttest
