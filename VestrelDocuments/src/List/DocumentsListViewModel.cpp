/*
 * Holds the state of the documents list and decides which source fills it: month groups, one
 * account's documents or a filtered set. Work runs in a circle: a method assigns a provider's
 * input, the provider publishes output, loading flags and errors, and the sinks made in subscribe
 * copy these into the fields the screen reads. loadDocuments is the common entry for list
 * requests, and the flags it sets also decide which late answers are dropped. Sharing is a chain
 * of its own: prepare the archive, fetch it, settle what to share, open the sheet, clean up when
 * it closes.
 */
#include "VestrelDocuments/List/DocumentsListViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDocuments/Api/VeslApiDocumentsProtocol.h"
#include "VestrelDocuments/List/DocumentsShareFolder.h"
#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "net/URLError.h"
#include "pdf/PDFDocument.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <variant>

namespace hvk {

namespace documents_list_model {

using ListModel = DocumentsListViewModel;

// One client for every list of the process, resolved on the first request.
std::shared_ptr<VeslApiDocumentsProtocol> documentsListApi() {
    // call_once lets a single resolve happen even if several threads ask at once, and later calls
    // get the same pointer. The container therefore has to know the client by the first request,
    // and a registration changed after that is not picked up here.
    static std::once_flag once;
    static std::shared_ptr<VeslApiDocumentsProtocol> client;
    std::call_once(once, [] { client = Container::shared().resolve<VeslApiDocumentsProtocol>(); });
    return client;
}

// Fills in the functions the caller left empty and keeps those it passed. The public constructors
// call it before they delegate, so the private constructor can use each function without a null
// check. The default closures look up the client when they run, so creating them does not resolve
// it.
ListModel::Services completedListServices(ListModel::Services services) {
    if (!services.accountDocuments)
        services.accountDocuments = [](const std::string& accountId) {
            return documentsListApi()->getAccountDocuments(accountId);
        };
    if (!services.accounts)
        services.accounts = [] {
            return loading::routePublisher<ListModel::AccountList>(DataURL::Accounts::data(), {});
        };
    if (!services.documents)
        services.documents = [](const DocumentsParameters& parameters) {
            return documentsListApi()->getDocuments(parameters);
        };
    if (!services.filteredDocuments)
        services.filteredDocuments = [](const DocumentFilterParameters& parameters) {
            return documentsListApi()->getFilteredDocuments(parameters);
        };
    if (!services.prepareMultipleDocumentsDownload)
        services.prepareMultipleDocumentsDownload = [](const DownloadMultipleDocumentsRequestBody& body) {
            return documentsListApi()->prepareMultipleDocumentsDownload(body);
        };
    if (!services.markDocumentsRead)
        services.markDocumentsRead = [](const MarkReadMultipleDocumentsBody& body) {
            return documentsListApi()->markDocumentsRead(body);
        };
    if (!services.downloadZip)
        services.downloadZip = [](const std::string& downloadId) {
            return documentsListApi()->downloadZip(downloadId);
        };
    if (!services.makeFilterViewModel)
        services.makeFilterViewModel = [](bool byAccount, std::shared_ptr<const AccountProtocol> account) {
            return std::make_shared<DocumentsFilterViewModel>(byAccount, std::move(account));
        };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

// Every provider gets the scheduler it is handed in its configuration and a service function as
// its processor, so replacing the scheduler in Services replaces it for all providers of the
// model.
template <class P>
std::shared_ptr<P> makeListProvider(const SchedulerPtr& scheduler, typename P::Processor processor) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return std::make_shared<P>(configuration, std::move(processor));
}

// False for no error and for an error of another type, where `as` gives a null pointer. A URLError
// counts only with one of the listed codes.
bool isURLErrorWithCode(const std::optional<Error>& error, std::initializer_list<URLError::Code> codes) {
    if (!error)
        return false;
    const auto* urlError = error->as<URLError>();
    return urlError && std::find(codes.begin(), codes.end(), urlError->code) != codes.end();
}

// Drops six ASCII white space characters and keeps all other bytes, so a multi-byte space in UTF-8
// would stay. "AB12 3456" becomes "AB123456".
std::string withoutWhiteSpace(std::string_view text) {
    std::string result;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f')
            result.push_back(c);
    return result;
}

// The first word of an aggregation's phrase, the account number it names; none for no word.
std::optional<std::string> firstWordOfPhrase(std::string_view phrase) {
    // For "  12345678 Savings" the word starts at 2 and the next space is at 10, so 10 - 2 = 8
    // characters are taken: "12345678". A word that runs to the end of the phrase is taken whole.
    // Only the space character separates words.
    const auto start = phrase.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    const auto end = phrase.find(' ', start);
    return std::string(
        phrase.substr(start, end == std::string_view::npos ? phrase.size() - start : end - start));
}

} // namespace documents_list_model

using namespace documents_list_model;

DocumentsListViewModel::DocumentsListViewModel(Services services)
    : DocumentsListViewModel(Mode::all, nullptr, std::nullopt, completedListServices(std::move(services))) {}

// Starts in account mode: unless a filter is set first, loading asks for this account's documents
// and not for month groups.
DocumentsListViewModel::DocumentsListViewModel(std::shared_ptr<const AccountProtocol> account,
                                               Services services)
    : DocumentsListViewModel(Mode::account, std::move(account), std::nullopt,
                             completedListServices(std::move(services))) {}

DocumentsListViewModel::DocumentsListViewModel(DocumentsSearchResponse::SearchAggregation globalSearchFilter,
                                               Services services)
    : DocumentsListViewModel(Mode::globalSearch, nullptr, std::move(globalSearchFilter),
                             completedListServices(std::move(services))) {}

// Members are initialized in the order the class declares them, whatever the order written here.
// filterViewModel must come before account, because its initializer reads the `account` parameter
// that the field's initializer moves from. In the same way the providers must come before
// scheduler_, which moves services.scheduler away.
DocumentsListViewModel::DocumentsListViewModel(
    Mode mode, std::shared_ptr<const AccountProtocol> account,
    std::optional<DocumentsSearchResponse::SearchAggregation> globalSearchFilter, Services services)
    : accountSpecificDocumentsProvider(
          makeListProvider<AccountSpecificDocumentsProvider>(services.scheduler, services.accountDocuments))
    , accountsProvider(makeListProvider<AccountsProvider>(
          services.scheduler, [load = services.accounts](const Void&) { return load(); }))
    , documentsProvider(makeListProvider<DocumentsProvider>(services.scheduler, services.documents))
    , filteredDocumentsProvider(
          makeListProvider<FilteredDocumentsProvider>(services.scheduler, services.filteredDocuments))
    , downloadMultipleDocumentsProvider(makeListProvider<DownloadMultipleDocumentsProvider>(
          services.scheduler, services.prepareMultipleDocumentsDownload))
    , markReadMultipleDocumentsProvider(
          makeListProvider<MarkReadMultipleDocumentsProvider>(services.scheduler, services.markDocumentsRead))
    , downloadDocumentProvider(
          makeListProvider<DownloadDocumentProvider>(services.scheduler, services.downloadZip))
    , filterViewModel(services.makeFilterViewModel(mode == Mode::account, account))
    , account(std::move(account))
    , globalSearchFilter(std::move(globalSearchFilter))
    , scheduler_(std::move(services.scheduler))
    , shareFolder_(std::make_unique<DocumentsShareFolder>(std::move(services.shareFolderParent))) {
    // Set before subscribing, because a sink made in subscribe may turn the flag off at once, and
    // a later assignment would undo that.
    loadDocumentsByAccountOnly = mode == Mode::account;
    subscribe(mode);
}

DocumentsListViewModel::~DocumentsListViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

// Every subscription lives in `cancellables`, which ends before any other field, so the captured
// `this` never outlives the object.
void DocumentsListViewModel::subscribe(Mode mode) {
    filterViewModel->selectedFilters.publisher()
        .sink([this](const std::vector<DocumentFilterPill>& pills) { userSelectedFilterPills = pills; })
        .store(cancellables);
    if (mode == Mode::account) {
        // Once the filter model has its initial account selection, the list leaves account mode.
        // Nothing is loaded here; the screen watches the flag and asks for the month list if no
        // filter is on.
        filterViewModel->initialAccountSelectionSet.publisher()
            .sink([this](bool isSet) {
                if (isSet)
                    loadDocumentsByAccountOnly = false;
            })
            .store(cancellables);
        // An answer without documents is stored as an empty list, not as nullopt, so
        // isAccountEmptyResult can tell "nothing there" from "no answer yet".
        accountSpecificDocumentsProvider->output.publisher()
            .sink([this](const std::optional<DocumentsResponse>& answer) {
                if (answer)
                    accountSpecificDocuments =
                        answer->documents.value_or(std::vector<DocumentsResponse::Document>{});
            })
            .store(cancellables);
    }
    // Done during construction, so the filter is already in place when the screen first calls
    // loadDocuments, which then does not ask for the unfiltered list.
    if (mode == Mode::globalSearch)
        applyGlobalSearchFilter();

    // Read once the flags are stored: a flag announces itself before it changes.
    merge(std::vector<AnyPublisher<bool, Never>>{
              documentsProvider->isLoading.publisher(),
              downloadMultipleDocumentsProvider->isLoading.publisher(),
              markReadMultipleDocumentsProvider->isLoading.publisher(),
              downloadDocumentProvider->isLoading.publisher(),
              filteredDocumentsProvider->isLoading.publisher(),
              accountSpecificDocumentsProvider->isLoading.publisher(),
              filterViewModel->searchDocumentsProvider->isLoading.publisher()})
        .receiveOn(scheduler_)
        .sink([this](bool) { updateLoadingOverlay(); })
        .store(cancellables);

    // Any answer settles the request made on appearance, but its groups are taken only while no
    // filter is on. An unfiltered answer that arrives after the user has set a filter would
    // otherwise overwrite the filtered list.
    documentsProvider->output.publisher()
        .sink([this](const std::optional<DocumentsResponse>& answer) {
            if (!answer)
                return;
            requestDocumentsOnAppear = false;
            if (!isFilterEnabled.value())
                documentsGroup =
                    answer->documentGroups.value_or(std::vector<DocumentsResponse::DocumentGroup>{});
        })
        .store(cancellables);
    // The counterpart of the sink above: a filtered answer that arrives after the filter was
    // removed is dropped.
    filteredDocumentsProvider->output.publisher()
        .sink([this](const std::optional<DocumentsResponse>& answer) {
            if (answer && isFilterEnabled.value())
                documentsGroup =
                    answer->documentGroups.value_or(std::vector<DocumentsResponse::DocumentGroup>{});
        })
        .store(cancellables);
    downloadMultipleDocumentsProvider->output.publisher()
        .sink([this](const std::optional<DocumentDownloadResponse>& answer) {
            if (answer)
                archivePrepared(*answer);
        })
        .store(cancellables);
    // The selection is emptied and the list loaded again, so that the rows show the new read
    // state. Edit mode stays on.
    markReadMultipleDocumentsProvider->output.publisher()
        .sink([this](const std::optional<Data>& answer) {
            if (!answer)
                return;
            selectedDocumentIds = {};
            loadDocuments();
        })
        .store(cancellables);
    downloadDocumentProvider->output.publisher()
        .sink([this](const std::optional<Data>& bytes) {
            if (!bytes)
                return;
            archiveArrived(*bytes);
        })
        .store(cancellables);
    // The last value sent wins, nullopt included, so resetting the error of one of these providers
    // also resets `error`. Failures of the list providers do not come this way; they reach the
    // screen through providerError and the offline tests.
    merge(std::vector<AnyPublisher<std::optional<Error>, Never>>{
              downloadDocumentProvider->error.publisher(),
              downloadMultipleDocumentsProvider->error.publisher(),
              markReadMultipleDocumentsProvider->error.publisher()})
        .sink([this](const std::optional<Error>& failure) { error = failure; })
        .store(cancellables);
}

// Tries the sources in a fixed order and stops at the first that applies: filter parameters, a
// filter without matches, the account's documents, a global search filter, and last the month
// groups. Assigning a provider's input is what asks for the load.
void DocumentsListViewModel::loadDocuments() {
    if (currentFilterParameters->has_value()) {
        filteredDocumentsProvider->input = currentFilterParameters.value();
        // Raised so that the sinks accept the filtered answer and refuse an unfiltered one; the
        // unfiltered provider's input is emptied as well.
        isFilterEnabled = true;
        documentsProvider->input = std::nullopt;
        return;
    }
    // The filter matched nothing, so the list stays empty. Going on would fill it with documents
    // outside the filter.
    if (filterEnabledWithNoResults.value())
        return;
    isFilterEnabled = false;
    if (loadDocumentsByAccountOnly.value()) {
        loadAccountDocuments();
        return;
    }
    // The filter from global search brings its own parameters later, through
    // filterParametersChanged. Loading here would show the full list in the meantime.
    if (isGlobalSearchFilterActive())
        return;
    // An account error left from account mode would still count in isAccountDocumentsOffline and
    // hide the month list behind the offline screen.
    accountSpecificDocumentsProvider->error = std::nullopt;
    // The page number is sent as the number of groups to detail, so page 3 asks for 3 groups with
    // details and not for a third slice. The answer replaces documentsGroup as a whole; nothing is
    // appended.
    documentsProvider->input = DocumentsParameters{.timePeriod = "MONTH",
                                                   .groupsWithDetails = pageNumber.value(),
                                                   .sortField = DocumentsParameters::SortField::creationDate,
                                                   .sortOrder = SortingOrder::descending,
                                                   .status = DocumentsParameters::Status::all};
}

// Three outcomes: parameters load the filtered list; no parameters while pills are chosen means a
// filter without matches and empties the list; no parameters and no pills removes the filter and
// loads the normal list.
void DocumentsListViewModel::filterParametersChanged(
    const std::optional<DocumentFilterParameters>& parameters) {
    if (parameters) {
        // Parameters with the same document ids would give the same list, so they start no new
        // request.
        if (currentFilterParameters->has_value() &&
            currentFilterParameters.value()->documentIds == parameters->documentIds)
            return;
        requestDocumentsOnAppear = false;
        filterEnabledWithNoResults = false;
        // Must be stored before loadDocuments, which reads this field to choose the filtered
        // source.
        currentFilterParameters = parameters;
        loadDocuments();
        return;
    }
    currentFilterParameters = std::nullopt;
    requestDocumentsOnAppear = false;
    if (!filterViewModel->selectedFilters->empty()) {
        // With isFilterEnabled on, the screen keeps the filter cell in view over the empty list,
        // and a late unfiltered answer can't refill it.
        isFilterEnabled = true;
        filterEnabledWithNoResults = true;
        documentsGroup = {};
        return;
    }
    // Has to be cleared before the call, since loadDocuments returns early while it is set.
    filterEnabledWithNoResults = false;
    loadDocuments();
}

void DocumentsListViewModel::loadAccountDocuments() {
    if (account)
        accountSpecificDocumentsProvider->input = account->id();
}

// Does nothing before the first answer or once all groups are detailed. With 12 groups and page 3,
// 3 >= 12 is false, so the page becomes 4 and the list is requested again; at page 12 it stops.
void DocumentsListViewModel::loadNextPage() {
    if (!documentsProvider->output->has_value())
        return;
    if (pageNumber.value() >= static_cast<std::int64_t>(documentsGroup->size()))
        return;
    pageNumber = pageNumber.value() + 1;
    loadDocuments();
}

// erase returns how many entries it removed, so 0 means the id was not selected and is added. The
// change is made on a copy and assigned once, so observers see a single change.
void DocumentsListViewModel::toggleDocumentSelection(const std::string& documentId) {
    auto selection = selectedDocumentIds.value();
    if (!selection.erase(documentId))
        selection.insert(documentId);
    selectedDocumentIds = std::move(selection);
}

// Adds to the selection and takes nothing away, so a second call changes nothing. Documents of
// groups without details are not included, as displayedDocuments skips them.
void DocumentsListViewModel::selectAll() {
    auto selection = selectedDocumentIds.value();
    for (const auto& document : displayedDocuments())
        selection.insert(document.id);
    selectedDocumentIds = std::move(selection);
}

// An empty selection sends no request. The old download error is cleared so that its banner does
// not stand beside the result of this action.
void DocumentsListViewModel::markSelectedAsRead() {
    auto states = selectedDocumentReadStates();
    if (states.empty())
        return;
    downloadMultipleDocumentsProvider->error = std::nullopt;
    markReadMultipleDocumentsProvider->input = MarkReadMultipleDocumentsBody{.documents = std::move(states)};
}

// Clears what is left of earlier actions, then sends the selected ids as they stand. The limits on
// the count are applied in isSharingDisabled, which the menu reads, not here.
void DocumentsListViewModel::downloadSelected() {
    markReadMultipleDocumentsProvider->error = std::nullopt;
    shareFailureText = std::nullopt;
    const auto& selection = selectedDocumentIds.value();
    downloadMultipleDocumentsProvider->input = DownloadMultipleDocumentsRequestBody{
        .documentIds = std::vector<std::string>(selection.begin(), selection.end())};
}

// Goes on only with progress 100 and an id. Progress 60, or 100 with an empty id, ends in the
// failure text; there is no second attempt.
void DocumentsListViewModel::archivePrepared(const DocumentDownloadResponse& answer) {
    if (answer.progress == 100 && !answer.downloadId.empty()) {
        downloadDocumentProvider->input = answer.downloadId;
        return;
    }
    // The archive is fetched only when it is ready at once; say so instead of doing nothing.
    shareFailureText = L10n::pdf_download_failed_try_later_message();
}

void DocumentsListViewModel::archiveArrived(const Data& bytes) {
    // Stored before the test below, because sharesSelectedPDF reads the bytes from this field.
    documentsData = bytes;
    if (sharesSelectedPDF()) {
        // Removes an archive of an earlier share and its URL. With the URL left set,
        // sharedDocumentItems would offer that file in place of the PDF.
        shareFolder_->remove();
        sharedArchiveURL = std::nullopt;
        shareSheetPresented = true;
        return;
    }
    const auto file =
        shareFolder_->writeArchive(bytes, L10n::appsettings_notifications_overview_documents_label());
    if (!file) {
        // An empty sheet would look like a share that worked.
        sharedArchiveURL = std::nullopt;
        shareFailureText = L10n::pdf_download_failed_try_later_message();
        return;
    }
    // The URL is set before the sheet is raised, since the sheet reads its items when it is built.
    sharedArchiveURL = URL::fileURL(file->string());
    shareSheetPresented = true;
}

// The count is tested first, so bytes for several documents are not parsed. For a single one the
// content decides: only bytes that PDFDocument::read accepts are shared directly, anything else
// goes through the archive file.
bool DocumentsListViewModel::sharesSelectedPDF() const {
    if (selectedDocumentIds->size() != 1 || !documentsData->has_value())
        return false;
    const auto& bytes = *documentsData.value();
    return std::holds_alternative<std::shared_ptr<PDFDocument>>(PDFDocument::read(ByteView(bytes)));
}

// Entering edit mode changes nothing else. Leaving it drops the selection and the messages of the
// share and mark-as-read actions, so the next round starts empty.
void DocumentsListViewModel::toggleEditMode() {
    isEditMode = !isEditMode.value();
    if (isEditMode.value())
        return;
    selectedDocumentIds = {};
    shareFailureText = std::nullopt;
    downloadMultipleDocumentsProvider->error = std::nullopt;
    markReadMultipleDocumentsProvider->error = std::nullopt;
}

// Covers the same four providers that providerError looks at, so after this call the provider
// banner has nothing to show. Keep the two lists in step.
void DocumentsListViewModel::clearProviderErrors() {
    documentsProvider->error = std::nullopt;
    downloadMultipleDocumentsProvider->error = std::nullopt;
    markReadMultipleDocumentsProvider->error = std::nullopt;
    accountSpecificDocumentsProvider->error = std::nullopt;
}

void DocumentsListViewModel::applyGlobalSearchFilter() {
    if (!globalSearchFilter)
        return;
    switch (globalSearchFilter->aggregationName) {
    case DocumentSearchAggregationName::name:
        filterViewModel->selectedDocumentType = globalSearchFilter;
        filterViewModel->documentTypeDidChange();
        break;
    case DocumentSearchAggregationName::categories:
        filterViewModel->selectedCategory = globalSearchFilter;
        filterViewModel->categoryDidChange();
        break;
    case DocumentSearchAggregationName::accountDescription:
        // Raised before the accounts are asked for: until they arrive no account is selected, and
        // without this flag isGlobalSearchFilterActive would be false and loadDocuments would
        // fetch the full list. The sink is stored before the reload, so it is in place for the
        // answer.
        globalSearchByAccountSetupInProgress = true;
        accountsProvider->output.publisher()
            .sink([this](const std::optional<AccountList>& list) {
                if (!list)
                    return;
                accounts = list;
                applyGlobalSearchAccountFilter();
            })
            .store(cancellables);
        accountsProvider->reload(false);
        break;
    }
}

void DocumentsListViewModel::applyGlobalSearchAccountFilter() {
    if (!globalSearchFilter || !accounts ||
        globalSearchFilter->aggregationName != DocumentSearchAggregationName::accountDescription)
        return;
    const auto number = firstWordOfPhrase(globalSearchFilter->phrase);
    std::shared_ptr<const AccountProtocol> match;
    if (number) {
        // Null entries in the list are skipped, and the account number must equal the word
        // exactly.
        const auto found = std::find_if(accounts->begin(), accounts->end(), [&](const auto& candidate) {
            return candidate && candidate->accountNumber() == *number;
        });
        if (found != accounts->end())
            match = *found;
    }
    // The selection is made even without a matching account. Category, group name and iban are
    // then left at their defaults, and the filter rests on the number from the phrase and the
    // aggregation itself.
    AccountSearchAggregation selection;
    selection.account = *globalSearchFilter;
    if (match) {
        selection.categoryName = match->category();
        selection.groupName = match->groupName();
        selection.iban = match->iban();
    }
    selection.accountNumber = number.value_or("");
    filterViewModel->selectedAccount = std::move(selection);
    filterViewModel->accountDidChange();
    // Lowered last, when selectedAccount already keeps the global search filter active. Lowered
    // earlier, it would leave a moment in which loadDocuments could ask for the unfiltered list.
    globalSearchByAccountSetupInProgress = false;
}

// The flag goes down first, because the screen's binding tests it to ignore a repeated close. The
// file is deleted only now that the sheet is closed, and its URL goes with it so that nothing
// points to a removed file.
void DocumentsListViewModel::shareSheetDismissed() {
    shareSheetPresented = false;
    shareFolder_->remove();
    sharedArchiveURL = std::nullopt;
    loadDocuments();
}

// A running list request alone is not enough: it must be the one made on appearance, be for page
// 1, or follow a mark-as-read answer. Loading page 4 by scrolling thus normally shows only the
// footer's progress. The other providers block the screen whenever they load.
void DocumentsListViewModel::updateLoadingOverlay() {
    const bool listLoading = documentsProvider->isLoading.value();
    loadingOverlayActive =
        (listLoading && requestDocumentsOnAppear.value()) || (listLoading && pageNumber.value() == 1) ||
        (listLoading && markReadMultipleDocumentsProvider->output->has_value()) ||
        downloadMultipleDocumentsProvider->isLoading.value() ||
        markReadMultipleDocumentsProvider->isLoading.value() || downloadDocumentProvider->isLoading.value() ||
        filteredDocumentsProvider->isLoading.value() || accountSpecificDocumentsProvider->isLoading.value() ||
        filterViewModel->searchDocumentsProvider->isLoading.value();
}

// Returns one failure at a time, the first in this order, so a list error hides a download error.
// The pointers refer to the providers' own fields, and only the error found is copied.
std::optional<Error> DocumentsListViewModel::providerError() const {
    for (const auto* failure :
         {&documentsProvider->error.value(), &downloadMultipleDocumentsProvider->error.value(),
          &markReadMultipleDocumentsProvider->error.value(),
          &accountSpecificDocumentsProvider->error.value()})
        if (failure->has_value())
            return *failure;
    return std::nullopt;
}

// Only a missing connection counts here; a timeout of the month list is shown as a banner over the
// list instead.
bool DocumentsListViewModel::isDocumentsOffline() const {
    return isURLErrorWithCode(documentsProvider->error.value(), {URLError::Code::notConnectedToInternet});
}

// A timeout counts too. While a request runs the result is false, so a retry takes the offline
// screen away before the answer is in.
bool DocumentsListViewModel::isAccountDocumentsOffline() const {
    return !accountSpecificDocumentsProvider->isLoading.value() &&
           isURLErrorWithCode(accountSpecificDocumentsProvider->error.value(),
                              {URLError::Code::notConnectedToInternet, URLError::Code::timedOut});
}

// With 12 groups the footer shows at page 3 and hides at page 12, but not before the running
// request ends. A filter hides it in any case, since the filtered list is not paged.
bool DocumentsListViewModel::isLoadMoreHidden() const {
    return (pageNumber.value() >= static_cast<std::int64_t>(documentsGroup->size()) &&
            !documentsProvider->isLoading.value()) ||
           filterViewModel->filterParameters->has_value();
}

std::vector<DocumentIdRead> DocumentsListViewModel::selectedDocumentReadStates() const {
    std::vector<DocumentIdRead> states;
    for (const auto& id : selectedDocumentIds.value())
        states.push_back(DocumentIdRead{.id = id, .read = true});
    return states;
}

// Sharing is possible from 1 up to and including maximumSharedDocuments.
bool DocumentsListViewModel::isSharingDisabled() const {
    const auto count = selectedDocumentIds->size();
    return count == 0 || count > maximumSharedDocuments;
}

bool DocumentsListViewModel::isAccountEmptyResult() const {
    return loadDocumentsByAccountOnly.value() && !accountSpecificDocumentsProvider->isLoading.value() &&
           accountSpecificDocuments->has_value() && accountSpecificDocuments.value()->empty();
}

bool DocumentsListViewModel::isEmptyResult() const {
    if (loadDocumentsByAccountOnly.value())
        return isAccountEmptyResult();
    // An empty group list alone may just mean that nothing has arrived, so an answer must be there
    // as well. Otherwise the text for no documents would show during the first load.
    return documentsGroup->empty() && documentsProvider->output->has_value();
}

// Account mode gives the flat account list, or an empty one before its answer. Otherwise the
// groups are joined in their order, and groups without details add nothing.
std::vector<DocumentsResponse::Document> DocumentsListViewModel::displayedDocuments() const {
    if (loadDocumentsByAccountOnly.value())
        return accountSpecificDocuments->value_or(std::vector<DocumentsResponse::Document>{});
    std::vector<DocumentsResponse::Document> documents;
    for (const auto& group : documentsGroup.value())
        if (group.documents)
            documents.insert(documents.end(), group.documents->begin(), group.documents->end());
    return documents;
}

std::string DocumentsListViewModel::selectionText() const {
    const auto count = selectedDocumentIds->size();
    if (count == 0)
        return L10n::documents_no_document_selected_text();
    if (count == 1)
        return L10n::documents_one_document_selected_text();
    return L10n::documents_multiple_documents_selected_text(static_cast<std::int64_t>(count));
}

// Prefers the IBAN: "AB12 3456 7890" is compacted to 12 characters, and 12 - 5 = 7 gives "67890",
// followed by a space and the category. An IBAN of five characters or fewer is used whole; the
// test keeps the subtraction from wrapping around. Without an IBAN the account number is used,
// whole up to four characters. Without an account the text is empty.
std::string DocumentsListViewModel::accountPillText() const {
    if (!account)
        return {};
    const auto category = account->displayCategory();
    if (const auto iban = account->iban()) {
        const auto compact = withoutWhiteSpace(*iban);
        return compact.substr(compact.size() > 5 ? compact.size() - 5 : 0) + " " + category;
    }
    const auto number = account->accountNumber();
    if (number.size() > 4)
        return suffixIgnoringDots(number, 5) + " " + category;
    return number + " " + category;
}

bool DocumentsListViewModel::isGlobalSearchFilterActive() const {
    return globalSearchFilter &&
           (filterViewModel->selectedDocumentType->has_value() ||
            filterViewModel->selectedCategory->has_value() || filterViewModel->selectedAccount->has_value() ||
            globalSearchByAccountSetupInProgress);
}

// Hidden while there is an error, a blocking load or nothing to select.
bool DocumentsListViewModel::isEditButtonHidden() const {
    return error->has_value() || loadingOverlayActive.value() || isEmptyResult();
}

} // namespace hvk
