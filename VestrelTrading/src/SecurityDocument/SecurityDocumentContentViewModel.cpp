/*
 * Gets a document in two stages: it asks the back-end to prepare it, repeating the request on a
 * timer until the progress reaches 100, and then downloads it from the link in the answer. The
 * constructor sends the first request and subscribes to both providers; from then on the answers
 * drive handlePreparation(), which starts the polling, ends it or gives up. tries_ counts the
 * requests against maxTries_, while pollingActive_ and paused_ together decide whether the timer
 * may run. The view learns of the outcome through documentData, isLoading and hasError().
 */
#include "VestrelTrading/SecurityDocument/SecurityDocumentContentViewModel.h"

#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "VestrelTrading/TradingModule.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace security_document_model {

using DocumentModel = SecurityDocumentContentViewModel;

// What the configuration says when it cannot be read.
constexpr std::int64_t fallbackDocumentDelayTime = 2000;
// With both fallbacks, the request from the constructor is the first of three; the timer sends the
// other two, and an unfinished answer to the third ends the attempt.
constexpr std::int64_t fallbackDocumentMaxTries = 3;

// The configuration is optional, so the result can be null and callers must test it.
std::shared_ptr<ServerConfig> documentServerConfig() {
    return Container::shared().optional<ServerConfig>();
}

// Fills just the gaps and keeps whatever the caller supplied. Afterwards delayTime and maxTries
// hold values, which the delegated constructor relies on when it dereferences them.
DocumentModel::Services completedDocumentServices(DocumentModel::Services services) {
    // The default calls look up the api when they run, not when the model is built.
    if (!services.prepare)
        services.prepare = [](const std::string& securityId) {
            return TradingModule::api()->prepareSecurityDocumentForDownload(securityId);
        };
    if (!services.download)
        services.download = [](const std::string& path) {
            return TradingModule::api()->downloadDocument(path);
        };
    if (!services.delayTime || !services.maxTries) {
        const auto config = documentServerConfig();
        if (!services.delayTime)
            services.delayTime = config ? config->eDocumentsDelayTime() : fallbackDocumentDelayTime;
        if (!services.maxTries)
            services.maxTries = config ? config->eDocumentsMaxTries() : fallbackDocumentMaxTries;
    }
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

template <class P> typename P::Configuration documentProviderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

// Returns a reference, hence the static empty value for an answer without links. Otherwise the
// reference points into the response and must not be used after it.
const std::optional<std::string>& documentPath(const DocumentDownloadResponse& response) {
    static const std::optional<std::string> none;
    return response.links ? response.links->downloadUrl.href : none;
}

} // namespace security_document_model

using namespace security_document_model;

// The trailing 0 merely selects the other constructor, so that the services are completed once
// before any member is initialised from them.
SecurityDocumentContentViewModel::SecurityDocumentContentViewModel(std::optional<std::string> documentId,
                                                                   std::optional<std::string> documentName,
                                                                   Services services)
    : SecurityDocumentContentViewModel(std::move(documentId), std::move(documentName),
                                       completedDocumentServices(std::move(services)), 0) {}

// Members are initialised in the order the class declares them. Both providers read
// services.scheduler, and scheduler_ moves it away, so scheduler_ has to be declared after them.
SecurityDocumentContentViewModel::SecurityDocumentContentViewModel(std::optional<std::string> documentId,
                                                                   std::optional<std::string> documentName,
                                                                   Services services, int)
    : prepareDocumentForDownloadProvider(std::make_shared<PrepareProvider>(
          documentProviderConfiguration<PrepareProvider>(services.scheduler), std::move(services.prepare)))
    , downloadDocumentProvider(std::make_shared<DownloadProvider>(
          documentProviderConfiguration<DownloadProvider>(services.scheduler), std::move(services.download)))
    , documentId(std::move(documentId))
    , documentName(std::move(documentName))
    , scheduler_(std::move(services.scheduler))
    , delayTime_(*services.delayTime)
    // The first request always goes out, whatever the configuration says.
    , maxTries_(std::max<std::int64_t>(*services.maxTries, 1)) {
    observeLoading();
    sendPreparation();
    observePreparation();
    observeDownload();
}

SecurityDocumentContentViewModel::~SecurityDocumentContentViewModel() {
    // The timer and the subscriptions capture `this`; they end before any other field.
    timerCancellable_.cancel();
    cancellables.clear();
}

// Giving up counts as an error of its own, because a document that never gets ready may have had
// nothing but successful answers.
bool SecurityDocumentContentViewModel::hasError() const {
    return prepareDocumentForDownloadProvider->hasError.value() ||
           downloadDocumentProvider->hasError.value() || preparationGaveUp.value();
}

std::chrono::milliseconds SecurityDocumentContentViewModel::pollingInterval() const {
    // Whole seconds of the configured milliseconds, and never a busy loop against the back-end.
    const auto seconds = std::chrono::seconds(delayTime_ / 1000);
    // A delay of 2500 becomes 2 seconds; one of 900 is cut to 0 and the minimum applies instead.
    return std::max<std::chrono::milliseconds>(seconds, minimumPollingInterval);
}

void SecurityDocumentContentViewModel::observeLoading() {
    // The most recent change of either flag, once they have been quiet for a moment: the overlay
    // does not flicker between the last preparation answer and the start of the download.
    prepareDocumentForDownloadProvider->isLoading.publisher()
        .merge(downloadDocumentProvider->isLoading.publisher())
        .debounce(loadingDelay, scheduler_)
        .sink([this](bool loading) { isLoading = loading; })
        .store(cancellables);
}

void SecurityDocumentContentViewModel::sendPreparation() {
    if (!documentId)
        return;
    // Requests are counted when sent, not when answered, and before the input is set, so the
    // handling of the answer already sees the new count.
    ++tries_;
    prepareDocumentForDownloadProvider->input = documentId;
}

void SecurityDocumentContentViewModel::observePreparation() {
    prepareDocumentForDownloadProvider->output.publisher()
        .sink(
            [this](const std::optional<DocumentDownloadResponse>& response) { handlePreparation(response); })
        .store(cancellables);
}

// An answer without a path changes nothing: it neither starts the polling nor ends it. A finished
// answer is acted on even after giveUp(), so a late one still leads to the download.
void SecurityDocumentContentViewModel::handlePreparation(
    const std::optional<DocumentDownloadResponse>& response) {
    if (!response)
        return;
    const auto& path = documentPath(*response);
    if (!path)
        return;
    if (response->progress == 100) {
        downloadDocumentProvider->input = path;
        // Stopped for good: this document is never prepared again.
        pollingActive_ = false;
        timerCancellable_.cancel();
        return;
    }
    // Polling is begun once by the first unfinished answer. The flag stays set, so a late
    // unfinished answer after giveUp() does not bring the timer back.
    if (!pollingStarted_) {
        pollingStarted_ = true;
        pollingActive_ = true;
        startPolling();
    }
    // Gives up on the last answer without waiting for another tick. With maxTries_ at 1, the first
    // unfinished answer starts the polling and ends it right here.
    if (pollingActive_ && tries_ >= maxTries_)
        giveUp();
}

// If the first answer arrives while the screen is paused, no timer starts here; pollingActive_ is
// already set, so resume() starts it later. The timer test prevents a second timer when resume()
// is called while one is running.
void SecurityDocumentContentViewModel::startPolling() {
    if (paused_ || !pollingActive_ || timerCancellable_)
        return;
    timerCancellable_ = timerPublisher(pollingInterval(), scheduler_).sink([this](const Scheduler::Instant&) {
        // Reached when the last permitted request brought no usable answer, so that
        // handlePreparation() had no chance to give up.
        if (tries_ >= maxTries_) {
            giveUp();
            return;
        }
        sendPreparation();
    });
}

void SecurityDocumentContentViewModel::giveUp() {
    pollingActive_ = false;
    timerCancellable_.cancel();
    preparationGaveUp = true;
}

void SecurityDocumentContentViewModel::observeDownload() {
    downloadDocumentProvider->output.publisher()
        .sink([this](const std::optional<Data>& data) {
            // A shown document is never taken away.
            if (data)
                documentData = data;
        })
        .store(cancellables);
}

// Stops the timer but not a request already under way, whose answer is still handled. The count of
// tries is kept, so leaving and returning does not grant new ones.
void SecurityDocumentContentViewModel::pause() {
    paused_ = true;
    timerCancellable_.cancel();
}

// After a finished or abandoned preparation pollingActive_ is false, and this leaves the timer
// off.
void SecurityDocumentContentViewModel::resume() {
    paused_ = false;
    startPolling();
}

} // namespace hvk
