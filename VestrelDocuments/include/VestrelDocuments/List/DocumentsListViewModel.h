#pragma once
// `DocumentsListViewModel`: the state of the documents list, shared by the list screen, its rows,
// the list of one account and the filter pill row. It serves all documents of the contract (month
// groups, paged month by month), the documents of one account, and the documents an entry of the
// global search narrows to; it keeps the edit mode and the selection, marks the selected documents
// as read and fetches one archive of them for sharing.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/DocumentDownloadResponse.h"
#include "VestrelDocuments/Models/DocumentFilterParameters.h"
#include "VestrelDocuments/Models/DocumentsBulkBodies.h"
#include "VestrelDocuments/Models/DocumentsParameters.h"
#include "VestrelDocuments/Models/DocumentsResponse.h"
#include "VestrelDocuments/Search/DocumentFilterPill.h"
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"
#include "dispatch/Scheduler.h"
#include "foundation/Data.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hvk {

class DocumentsFilterViewModel;
class DocumentsShareFolder;

class DocumentsListViewModel : public ObservableObject {
public:
    using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;
    using AccountSpecificDocumentsProvider = Provider<std::string, DocumentsResponse>;
    using AccountsProvider = Provider<Void, AccountList>;
    using DocumentsProvider = Provider<DocumentsParameters, DocumentsResponse>;
    using FilteredDocumentsProvider = Provider<DocumentFilterParameters, DocumentsResponse>;
    using DownloadMultipleDocumentsProvider =
        Provider<DownloadMultipleDocumentsRequestBody, DocumentDownloadResponse>;
    using MarkReadMultipleDocumentsProvider = Provider<MarkReadMultipleDocumentsBody, Data>;
    using DownloadDocumentProvider = Provider<std::string, Data>;

    /// Where the loads go: the documents client of the module and the route "//accounts/data"
    /// unless given (tests give fakes and the test scheduler).
    struct Services {
        std::function<AnyPublisher<DocumentsResponse, Error>(const std::string& accountId)> accountDocuments;
        std::function<AnyPublisher<AccountList, Error>()> accounts;
        std::function<AnyPublisher<DocumentsResponse, Error>(const DocumentsParameters&)> documents;
        std::function<AnyPublisher<DocumentsResponse, Error>(const DocumentFilterParameters&)>
            filteredDocuments;
        std::function<AnyPublisher<DocumentDownloadResponse, Error>(
            const DownloadMultipleDocumentsRequestBody&)>
            prepareMultipleDocumentsDownload;
        std::function<AnyPublisher<Data, Error>(const MarkReadMultipleDocumentsBody&)> markDocumentsRead;
        std::function<AnyPublisher<Data, Error>(const std::string& downloadId)> downloadZip;
        /// Where the archive is written for the share sheet (a private folder under the temporary
        /// directory unless given).
        std::filesystem::path shareFolderParent;
        /// Makes the filter view model (the document search's own unless given).
        std::function<std::shared_ptr<DocumentsFilterViewModel>(
            bool shouldInitiallyFilterBySpecificAccount, std::shared_ptr<const AccountProtocol> account)>
            makeFilterViewModel;
        SchedulerPtr scheduler;
    };

    /// All documents of the contract. Loads nothing; the screen loads when it shows.
    explicit DocumentsListViewModel(Services services = {});
    /// The documents of one account.
    explicit DocumentsListViewModel(std::shared_ptr<const AccountProtocol> account, Services services = {});
    /// The documents an entry of the global search narrows to.
    explicit DocumentsListViewModel(DocumentsSearchResponse::SearchAggregation globalSearchFilter,
                                    Services services = {});
    ~DocumentsListViewModel() override;

    const std::shared_ptr<AccountSpecificDocumentsProvider> accountSpecificDocumentsProvider;
    const std::shared_ptr<AccountsProvider> accountsProvider;
    const std::shared_ptr<DocumentsProvider> documentsProvider;
    const std::shared_ptr<FilteredDocumentsProvider> filteredDocumentsProvider;
    const std::shared_ptr<DownloadMultipleDocumentsProvider> downloadMultipleDocumentsProvider;
    const std::shared_ptr<MarkReadMultipleDocumentsProvider> markReadMultipleDocumentsProvider;
    const std::shared_ptr<DownloadDocumentProvider> downloadDocumentProvider;

    const std::shared_ptr<DocumentsFilterViewModel> filterViewModel;
    Published<std::set<std::string>> selectedDocumentIds{this, {}};
    Published<bool> isEditMode{this, false};
    Published<bool> loadingOverlayActive{this, false};
    Published<bool> shareSheetPresented{this, false};
    /// The bytes fetched for sharing.
    Published<std::optional<Data>> documentsData{this, std::nullopt};
    Published<bool> loadDocumentsByAccountOnly{this, false};
    Published<std::vector<DocumentFilterPill>> userSelectedFilterPills{this, {}};
    Published<std::optional<std::vector<DocumentsResponse::Document>>> accountSpecificDocuments{this,
                                                                                                std::nullopt};
    Published<std::vector<DocumentsResponse::DocumentGroup>> documentsGroup{this, {}};
    Published<std::optional<DocumentFilterParameters>> currentFilterParameters{this, std::nullopt};
    /// How many month groups are asked for with their documents.
    Published<std::int64_t> pageNumber{this, 1};
    /// The shown groups come from the filtered call.
    Published<bool> isFilterEnabled{this, false};
    Published<bool> filterEnabledWithNoResults{this, false};
    Published<bool> requestDocumentsOnAppear{this, true};
    /// Last error of the archive preparation, the archive download and mark-as-read.
    Published<std::optional<Error>> error{this, std::nullopt};
    /// The archive file the share sheet offers (in a folder of its own, removed when the sheet
    /// closes); none when the sheet offers the one selected PDF itself.
    Published<std::optional<URL>> sharedArchiveURL{this, std::nullopt};
    /// Why the selected documents could not be shared (an archive that is not ready, a file that
    /// cannot be written); shown as a banner until the next share or the end of edit mode.
    Published<std::optional<std::string>> shareFailureText{this, std::nullopt};

    std::optional<AccountList> accounts;
    const std::shared_ptr<const AccountProtocol> account;
    const std::optional<DocumentsSearchResponse::SearchAggregation> globalSearchFilter;
    bool globalSearchByAccountSetupInProgress = false;

    void loadDocuments();
    void filterParametersChanged(const std::optional<DocumentFilterParameters>& parameters);
    void loadAccountDocuments();
    /// Each time the list's footer comes into view.
    void loadNextPage();
    void toggleDocumentSelection(const std::string& documentId);
    void selectAll();
    void markSelectedAsRead();
    void downloadSelected();
    void toggleEditMode();
    void clearProviderErrors();
    void applyGlobalSearchFilter();
    void applyGlobalSearchAccountFilter();
    /// The share sheet closed: its archive file goes and the list loads again.
    void shareSheetDismissed();
    /// The one selected document's bytes when they are a PDF (the sheet then shares them as they
    /// are), else nothing.
    bool sharesSelectedPDF() const;

    std::optional<Error> providerError() const;
    bool isDocumentsOffline() const;
    bool isAccountDocumentsOffline() const;
    bool isLoadMoreHidden() const;
    std::vector<DocumentIdRead> selectedDocumentReadStates() const;
    bool isSharingDisabled() const;
    bool isAccountEmptyResult() const;
    bool isEmptyResult() const;
    std::vector<DocumentsResponse::Document> displayedDocuments() const;
    std::string selectionText() const;
    std::string accountPillText() const;
    bool isGlobalSearchFilterActive() const;
    bool isEditButtonHidden() const;

    /// More than this many selected documents cannot be shared.
    static constexpr std::size_t maximumSharedDocuments = 10;

private:
    enum class Mode { all, account, globalSearch };
    DocumentsListViewModel(Mode mode, std::shared_ptr<const AccountProtocol> account,
                           std::optional<DocumentsSearchResponse::SearchAggregation> globalSearchFilter,
                           Services services);
    void subscribe(Mode mode);
    void updateLoadingOverlay();
    void archivePrepared(const DocumentDownloadResponse& answer);
    void archiveArrived(const Data& bytes);

    SchedulerPtr scheduler_;
    std::unique_ptr<DocumentsShareFolder> shareFolder_;

public:
    CancellableSet cancellables;
};

} // namespace hvk
