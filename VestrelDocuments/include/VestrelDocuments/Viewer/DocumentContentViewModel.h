#pragma once
// `DocumentContentViewModel`: one bank document in the viewer. The back-end prepares the PDF on
// demand: the model asks it to, reads the state of the download at the configured interval until
// it reports the file ready, then fetches the bytes into memory (never to disk). Opened from a
// route, it first loads the document's details and prepares the identifier they carry.
//
// Polling waits at least a second between two state requests, gives up after the configured
// number of tries (the screen then says the document cannot be downloaded) and stops while the
// screen is out of sight; the next appearance prepares the document again.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/DocumentDownloadResponse.h"
#include "VestrelCore/UI/DocumentViewer.h"
#include "VestrelDocuments/Models/DocumentsResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/Data.h"
#include "foundation/Error.h"
#include "pdf/PDFDocument.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class DocumentContentViewModel : public ObservableObject {
public:
    using DocumentProvider = Provider<std::string, DocumentsResponse::Document>;
    using DownloadStateProvider = Provider<std::string, DocumentDownloadResponse>;
    using DownloadProvider = Provider<std::string, Data>;

    /// The documents client's calls and the configured polling unless given (tests give fakes and
    /// the test scheduler).
    struct Services {
        std::function<AnyPublisher<DocumentsResponse::Document, Error>(const std::string& documentId)>
            getDocumentDetails;
        std::function<AnyPublisher<DocumentDownloadResponse, Error>(const std::string& documentId)>
            prepareDocumentDownload;
        std::function<AnyPublisher<DocumentDownloadResponse, Error>(const std::string& downloadId)>
            getDownloadState;
        std::function<AnyPublisher<Data, Error>(const std::string& href)> downloadDocument;
        /// Milliseconds between two state requests ("eDocumentsDelayTime").
        std::optional<std::int64_t> delayTime;
        /// State requests before the screen gives up ("eDocumentsMaxTries").
        std::optional<std::int64_t> maxTries;
        SchedulerPtr scheduler;
    };

    /// Opened from a list row: the document's id and name, `isDetailPush` absent. Opened from a
    /// route: the id, no name, `isDetailPush` true; the details load at once. Otherwise nothing is
    /// sent before the screen appears.
    DocumentContentViewModel(std::string documentId, std::optional<std::string> documentName,
                             std::optional<bool> isDetailPush, Services services = {});
    ~DocumentContentViewModel() override;

    const std::shared_ptr<DocumentProvider> documentProvider;
    const std::shared_ptr<DownloadStateProvider> prepareDocumentForDownloadProvider;
    const std::shared_ptr<DownloadProvider> downloadDocumentProvider;
    const std::shared_ptr<DownloadStateProvider> checkDownloadStateProvider;
    Published<bool> shareSheetPresented{this, false};
    /// Set while a call runs or the download is being polled, once the flags have been quiet for
    /// `loadingDelay`.
    Published<bool> isLoading{this, false};
    /// The fetched bytes, as they came.
    Published<std::optional<Data>> documentData{this, std::nullopt};
    /// The details call said the document is not there (a client error, 404 included).
    Published<bool> documentNotFound{this, false};
    /// The back-end did not have the document ready within the configured tries.
    Published<bool> downloadGaveUp{this, false};
    /// The fetched bytes are no PDF the viewer can show (not a PDF, cut short, locked, ...).
    Published<bool> documentUnreadable{this, false};
    /// Why not, for the banner to say: damaged, locked by a password or too large.
    Published<std::optional<PDFReadFailure>> documentFailure{this, std::nullopt};

    std::optional<std::string> documentId;
    /// The id the screen was opened with; the reload of the details sends it again.
    std::optional<std::string> retryDocumentId;
    const std::optional<std::string> documentName;
    std::optional<std::string> downloadId;
    const std::optional<bool> isDetailPush;
    static constexpr std::chrono::milliseconds loadingDelay{200};
    /// No configuration polls faster than this.
    static constexpr std::chrono::milliseconds minimumPollingInterval{1000};

    /// The time between two state requests: the configured delay, at least a second.
    std::chrono::milliseconds pollingInterval() const;
    std::int64_t maxTries() const noexcept { return maxTries_; }
    /// State requests sent since the last preparation.
    std::int64_t tries() const noexcept { return tries_; }
    /// The polling timer runs.
    bool isPolling() const noexcept { return static_cast<bool>(timerCancellable_); }
    /// The fetched bytes read as a PDF: the viewer shows them and the share button offers them.
    bool hasReadableDocument() const;
    /// The readable document as the viewer takes it, made once per download (a large file is
    /// neither copied nor hashed again on each rebuild of the screen).
    const std::optional<DocumentViewer::Source>& documentSource() const noexcept { return documentSource_; }
    /// The navigation bar's close button (route-opened screens, unless offline).
    bool showsCloseButton() const;
    /// The share button: no details error and somebody logged in.
    bool showsShareButton(bool isLoggedIn) const;

    /// The screen came into sight: prepares the current `documentId` (nothing while it is absent).
    void appear();
    /// The screen went out of sight: the back-end is not asked again until it is back.
    void disappear();

private:
    DocumentContentViewModel(std::string documentId, std::optional<std::string> documentName,
                             std::optional<bool> isDetailPush, Services services, int);
    void observeDocumentDetails();
    void observeLoadingStates();
    void startDownloadStatePolling();
    void observePreparedDownload();
    void observeDownloadedData();
    void observeDownloadState();
    void stopPolling();
    void giveUp();
    void publishLoading();

    SchedulerPtr scheduler_;
    std::int64_t delayTime_;
    std::int64_t maxTries_;
    std::int64_t tries_ = 0;
    std::optional<DocumentViewer::Source> documentSource_;
    /// The polling runs: the file is still being prepared, which the loading overlay shows.
    Published<bool> polling_{this, false};
    AnyCancellable timerCancellable_;

public:
    CancellableSet cancellables;
};

} // namespace hvk
