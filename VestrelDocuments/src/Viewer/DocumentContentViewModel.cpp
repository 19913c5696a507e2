/*
 * Brings a document from its id to bytes the viewer can show, through loaders whose outputs feed
 * the next one's input: details if isDetailPush is true, then the preparation, state requests
 * while the file is not ready, and the download. The constructor sets up the subscriptions that
 * link them, so no method waits for a result. A timer and tries_ bound the state requests; appear
 * starts the preparation afresh and disappear stops the timer. Published flags tell the view about
 * loading, giving up, a missing document and unreadable bytes.
 */
#include "VestrelDocuments/Viewer/DocumentContentViewModel.h"

#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelCore/UI/ErrorClassification.h"
#include "VestrelDocuments/Api/VeslApiDocumentsProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "pdf/PDFDocument.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <variant>

namespace hvk {

namespace document_content_model {

using ContentModel = DocumentContentViewModel;

// What the configuration says when it cannot be read.
constexpr std::int64_t fallbackViewerDelayTime = 2000;
constexpr std::int64_t fallbackViewerMaxTries = 5;

// The four loaders share one client, taken from the container on the first load of any of them.
std::shared_ptr<VeslApiDocumentsProtocol> documentViewerApi() {
    static std::once_flag once;
    static std::shared_ptr<VeslApiDocumentsProtocol> client;
    // call_once covers two first loads at the same time on different threads. If resolving throws,
    // the flag stays unset and the next load tries again.
    std::call_once(once, [] { client = Container::shared().resolve<VeslApiDocumentsProtocol>(); });
    return client;
}

// A service that was handed in is kept and an empty one gets its default. After this call
// delayTime and maxTries both hold a value, which the second constructor relies on when it
// dereferences them.
ContentModel::Services completedViewerServices(ContentModel::Services services) {
    if (!services.getDocumentDetails)
        services.getDocumentDetails = [](const std::string& id) {
            return documentViewerApi()->getDocumentDetails(id);
        };
    if (!services.prepareDocumentDownload)
        services.prepareDocumentDownload = [](const std::string& id) {
            return documentViewerApi()->prepareDocumentDownload(id);
        };
    if (!services.getDownloadState)
        services.getDownloadState = [](const std::string& id) {
            return documentViewerApi()->getDownloadState(id);
        };
    if (!services.downloadDocument)
        services.downloadDocument = [](const std::string& href) {
            return documentViewerApi()->downloadDocument(href);
        };
    // The configuration is looked up only if one of the numbers is missing, and each is filled on
    // its own. With a delay handed in and no ServerConfig registered, the delay stays and maxTries
    // becomes 5.
    if (!services.delayTime || !services.maxTries) {
        const auto config = Container::shared().optional<ServerConfig>();
        if (!services.delayTime)
            services.delayTime = config ? config->eDocumentsDelayTime() : fallbackViewerDelayTime;
        if (!services.maxTries)
            services.maxTries = config ? config->eDocumentsMaxTries() : fallbackViewerMaxTries;
    }
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

template <class P> typename P::Configuration viewerProviderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

// The address of a ready file, when the answer carries one.
const std::optional<std::string>& viewerDownloadAddress(const DocumentDownloadResponse& response) {
    // The empty value is static because a reference is returned, and a local would be gone by
    // then.
    static const std::optional<std::string> none;
    return response.links ? response.links->downloadUrl.href : none;
}

// The back-end does not know the document: any client error, 404 included (a 404 would otherwise
// leave an empty screen, since the general error page is off here).
bool viewerDocumentIsMissing(const std::optional<Error>& error) {
    if (!error)
        return false;
    // An error of any other type says nothing about the document, so it does not count as missing.
    const auto* api = error->as<APIError>();
    return api && (HttpStatusCode::isClientError(api->status) || api->status == 404);
}

// Why the bytes cannot be shown; none for a PDF the viewer reads.
std::optional<PDFReadFailure> viewerReadFailure(const Data& bytes) {
    // The parsed document is dropped and only the outcome is kept; the viewer's source is made
    // from the raw bytes later.
    const auto read = PDFDocument::read(bytes);
    if (const auto* failure = std::get_if<PDFReadFailure>(&read))
        return *failure;
    return std::nullopt;
}

} // namespace document_content_model

using namespace document_content_model;

// Completes the services first and then delegates, so the providers are built from a full set. The
// extra int serves only to tell the two constructors apart.
DocumentContentViewModel::DocumentContentViewModel(std::string documentId,
                                                   std::optional<std::string> documentName,
                                                   std::optional<bool> isDetailPush, Services services)
    : DocumentContentViewModel(std::move(documentId), std::move(documentName), isDetailPush,
                               completedViewerServices(std::move(services)), 0) {}

// The scheduler is copied into four configurations and moved away only for scheduler_. That needs
// scheduler_ to be declared after the four providers, because members are initialised in the order
// of their declaration.
DocumentContentViewModel::DocumentContentViewModel(std::string documentId,
                                                   std::optional<std::string> documentName,
                                                   std::optional<bool> isDetailPush, Services services, int)
    : documentProvider(std::make_shared<DocumentProvider>(
          viewerProviderConfiguration<DocumentProvider>(services.scheduler),
          std::move(services.getDocumentDetails)))
    , prepareDocumentForDownloadProvider(std::make_shared<DownloadStateProvider>(
          viewerProviderConfiguration<DownloadStateProvider>(services.scheduler),
          std::move(services.prepareDocumentDownload)))
    , downloadDocumentProvider(std::make_shared<DownloadProvider>(
          viewerProviderConfiguration<DownloadProvider>(services.scheduler),
          std::move(services.downloadDocument)))
    , checkDownloadStateProvider(std::make_shared<DownloadStateProvider>(
          viewerProviderConfiguration<DownloadStateProvider>(services.scheduler),
          std::move(services.getDownloadState)))
    , documentId(std::move(documentId))
    , documentName(std::move(documentName))
    , isDetailPush(isDetailPush)
    , scheduler_(std::move(services.scheduler))
    , delayTime_(*services.delayTime)
    // The first state request always goes out, whatever the configuration says.
    , maxTries_(std::max<std::int64_t>(*services.maxTries, 1)) {
    // Comes before the first request, so that the loading flags are already watched when the
    // details start to load.
    observeLoadingStates();
    // `this->` matters here: the parameters have the same names as the members and hide them, and
    // the parameter documentId has already been moved from.
    if (this->isDetailPush.value_or(false)) {
        documentProvider->input = this->documentId;
        retryDocumentId = this->documentId;
        observeDocumentDetails();
    }
    observePreparedDownload();
    observeDownloadState();
    observeDownloadedData();
}

DocumentContentViewModel::~DocumentContentViewModel() {
    // The timer and the subscriptions capture `this`; they end before any other field.
    timerCancellable_.cancel();
    cancellables.clear();
}

std::chrono::milliseconds DocumentContentViewModel::pollingInterval() const {
    // Whole seconds as configured, and never a busy loop against the back-end.
    const auto seconds = std::chrono::seconds(delayTime_ / 1000);
    // The integer division drops the rest: 2000 and 2900 both give 2 seconds, while 999 gives 0
    // and so yields to minimumPollingInterval.
    return std::max<std::chrono::milliseconds>(seconds, minimumPollingInterval);
}

// Both are needed, since the bytes are stored even when they cannot be read. documentData alone
// does not mean there is something to show or share.
bool DocumentContentViewModel::hasReadableDocument() const {
    return documentData->has_value() && documentSource_.has_value();
}

bool DocumentContentViewModel::showsCloseButton() const {
    if (!isDetailPush.value_or(false))
        return false;
    const auto& error = documentProvider->error.value();
    // A lost connection takes the button away; any other details error leaves it in place.
    return !(error && isNotConnectedToInternet(*error));
}

// Only the details error counts here. A failed download leaves the button visible, and
// hasReadableDocument decides whether it can be pressed.
bool DocumentContentViewModel::showsShareButton(bool isLoggedIn) const {
    return !documentProvider->error->has_value() && isLoggedIn;
}

void DocumentContentViewModel::appear() {
    // The id is empty after a details output without a document, and then there is nothing to
    // prepare.
    if (!documentId)
        return;
    // A new preparation: the polling of an earlier one, and its verdict, are over.
    stopPolling();
    tries_ = 0;
    if (downloadGaveUp.value())
        downloadGaveUp = false;
    prepareDocumentForDownloadProvider->input = documentId;
}

void DocumentContentViewModel::disappear() {
    // Nothing asks the back-end while nobody looks; the next appearance prepares again.
    stopPolling();
}

void DocumentContentViewModel::observeDocumentDetails() {
    documentProvider->output.publisher()
        .sink([this](const std::optional<DocumentsResponse::Document>& document) {
            // The id from the answer replaces the one the screen was opened with and starts a
            // preparation of its own. An output without a document empties both the id and the
            // preparation's input.
            documentId = document ? std::optional<std::string>(document->id) : std::nullopt;
            prepareDocumentForDownloadProvider->input = documentId;
        })
        .store(cancellables);
}

void DocumentContentViewModel::observeLoadingStates() {
    // The overlay shows while any call runs or the file is still being prepared, once the flags
    // have been quiet for a moment: it neither flickers between two calls nor hides a running one.
    // The flags announce a change before they store it, so they are read when the quiet time ends.
    documentProvider->isLoading.publisher()
        .merge(prepareDocumentForDownloadProvider->isLoading.publisher())
        .merge(downloadDocumentProvider->isLoading.publisher())
        .merge(checkDownloadStateProvider->isLoading.publisher())
        .merge(polling_.publisher())
        .debounce(loadingDelay, scheduler_)
        .sink([this](bool) { publishLoading(); })
        .store(cancellables);
}

// Reads all five flags afresh, because the value that comes through the debounce belongs only to
// the flag that changed last. If the preparation ends with false while the download is running,
// the result must still be true.
void DocumentContentViewModel::publishLoading() {
    const bool loading = documentProvider->isLoading.value() ||
                         prepareDocumentForDownloadProvider->isLoading.value() ||
                         downloadDocumentProvider->isLoading.value() ||
                         checkDownloadStateProvider->isLoading.value() || polling_.value();
    // An unchanged value is not written, so the view is not told of a change that did not happen.
    if (isLoading.value() != loading)
        isLoading = loading;
}

void DocumentContentViewModel::observePreparedDownload() {
    prepareDocumentForDownloadProvider->output.publisher()
        .sink([this](const std::optional<DocumentDownloadResponse>& response) {
            if (!response)
                return;
            const auto& address = viewerDownloadAddress(*response);
            if (!address)
                return;
            // A file that is ready skips the state requests: progress 100 goes straight to the
            // download, while 40, for example, takes the polling path below.
            if (response->progress == 100) {
                downloadDocumentProvider->input = address;
                return;
            }
            downloadId = response->downloadId;
            // The state request sent right here counts as the first try. With maxTries_ at 5, four
            // ticks send tries 2 to 5 and the fifth tick gives up, so an interval of 2 seconds
            // leads to the verdict after about 10 seconds.
            tries_ = 1;
            checkDownloadStateProvider->input = downloadId;
            startDownloadStatePolling();
        })
        .store(cancellables);
}

void DocumentContentViewModel::startDownloadStatePolling() {
    timerCancellable_ = timerPublisher(pollingInterval(), scheduler_).sink([this](const Scheduler::Instant&) {
        // The limit is tested before a request is sent, so the last permitted request still has a
        // whole interval in which to be answered.
        if (tries_ >= maxTries_) {
            giveUp();
            return;
        }
        ++tries_;
        checkDownloadStateProvider->input = downloadId;
    });
    // polling_ counts as loading in publishLoading, which keeps the overlay up between two state
    // requests, when no provider is busy.
    if (!polling_.value())
        polling_ = true;
}

// May be called when no timer is running, as on a first appearance. It ends the ticks but not a
// state request already under way, which is why giveUp empties the provider's input as well.
void DocumentContentViewModel::stopPolling() {
    timerCancellable_.cancel();
    if (polling_.value())
        polling_ = false;
}

void DocumentContentViewModel::giveUp() {
    stopPolling();
    // A state request still running can no longer start the download.
    checkDownloadStateProvider->input = std::nullopt;
    // The view shows this flag and a failed bytes call in the same banner. A dismissal or the next
    // appearance resets it.
    downloadGaveUp = true;
}

void DocumentContentViewModel::observeDownloadState() {
    checkDownloadStateProvider->output.publisher()
        .sink([this](const std::optional<DocumentDownloadResponse>& response) {
            // Progress below 100 needs no action here, because the timer sends the next request.
            if (!response || response->progress != 100)
                return;
            const auto& address = viewerDownloadAddress(*response);
            // A finished answer without an address counts as not ready: the polling goes on and
            // may still end in giveUp.
            if (!address)
                return;
            downloadDocumentProvider->input = address;
            stopPolling();
        })
        .store(cancellables);
}

void DocumentContentViewModel::observeDownloadedData() {
    downloadDocumentProvider->output.publisher()
        .sink([this](const std::optional<Data>& data) {
            // An output without bytes leaves the document read before, its source and its failure
            // as they are.
            if (!data)
                return;
            // Source and flags are settled before documentData is published at the end, because
            // the view redraws on documentData and then asks for the source.
            const auto failure = viewerReadFailure(*data);
            if (!failure)
                documentSource_ = DocumentViewer::Source::fromData(*data);
            else
                documentSource_.reset();
            if (documentFailure.value() != failure)
                documentFailure = failure;
            // Compared apart from documentFailure because the user can dismiss the banner. If a
            // second download fails in the same way, documentFailure stays as it is, but the flag
            // has to be raised again.
            if (documentUnreadable.value() != failure.has_value())
                documentUnreadable = failure.has_value();
            documentData = data;
        })
        .store(cancellables);
    // Follows the details error in both directions: a client error raises the flag, and clearing
    // the error, as the view's error binding can do, takes the banner away again.
    documentProvider->error.publisher()
        .map([](const std::optional<Error>& error) { return viewerDocumentIsMissing(error); })
        .sink([this](bool missing) {
            if (documentNotFound.value() != missing)
                documentNotFound = missing;
        })
        .store(cancellables);
}

} // namespace hvk
