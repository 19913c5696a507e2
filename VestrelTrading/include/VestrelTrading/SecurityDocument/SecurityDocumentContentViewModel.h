#pragma once
// `SecurityDocumentContentViewModel`: the key-information document of a security. The back-end
// prepares the PDF on demand: the model asks it to, asks again at the configured interval until
// it reports the file ready, then downloads the file into memory (never to disk). Polling waits at
// least a second between requests, gives up after the configured number of tries, and pauses while
// the screen is hidden.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/DocumentDownloadResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/Data.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class SecurityDocumentContentViewModel : public ObservableObject {
public:
    using PrepareProvider = Provider<std::string, DocumentDownloadResponse>;
    using DownloadProvider = Provider<std::string, Data>;

    /// The trading client's calls and the configured polling unless given (tests give fakes and the
    /// test scheduler).
    struct Services {
        std::function<AnyPublisher<DocumentDownloadResponse, Error>(const std::string& securityId)> prepare;
        std::function<AnyPublisher<Data, Error>(const std::string& path)> download;
        /// Milliseconds between two preparation requests ("eDocumentsDelayTime").
        std::optional<std::int64_t> delayTime;
        /// Preparation requests before the screen gives up ("eDocumentsMaxTries").
        std::optional<std::int64_t> maxTries;
        SchedulerPtr scheduler;
    };

    /// Starts at once: the first preparation request goes out before the screen shows.
    SecurityDocumentContentViewModel(std::optional<std::string> documentId,
                                     std::optional<std::string> documentName, Services services = {});
    ~SecurityDocumentContentViewModel() override;

    const std::shared_ptr<PrepareProvider> prepareDocumentForDownloadProvider;
    const std::shared_ptr<DownloadProvider> downloadDocumentProvider;
    Published<bool> shareSheetPresented{this, false};
    /// Set while a request runs, once the flags have been quiet for `loadingDelay`.
    Published<bool> isLoading{this, false};
    Published<std::optional<Data>> documentData{this, std::nullopt};
    /// The back-end did not have the document ready within the configured tries.
    Published<bool> preparationGaveUp{this, false};
    const std::optional<std::string> documentId;
    const std::optional<std::string> documentName;
    static constexpr std::chrono::milliseconds loadingDelay{200};
    /// No configuration polls faster than this.
    static constexpr std::chrono::milliseconds minimumPollingInterval{1000};

    /// The last preparation or download failed, or the preparation was given up.
    bool hasError() const;
    /// The time between two preparation requests: the configured delay in whole seconds, at least one.
    std::chrono::milliseconds pollingInterval() const;
    /// Preparation requests sent so far.
    std::int64_t tries() const noexcept { return tries_; }
    /// The polling timer runs (not while paused, nor once the document is ready or given up).
    bool isPolling() const noexcept { return static_cast<bool>(timerCancellable_); }

    /// The screen went out of sight: no request goes out until it is back.
    void pause();
    /// The screen is in sight again: polling that was running goes on.
    void resume();

private:
    SecurityDocumentContentViewModel(std::optional<std::string> documentId,
                                     std::optional<std::string> documentName, Services services, int);
    void observeLoading();
    void observePreparation();
    void observeDownload();
    void handlePreparation(const std::optional<DocumentDownloadResponse>& response);
    void startPolling();
    void sendPreparation();
    void giveUp();

    SchedulerPtr scheduler_;
    std::int64_t delayTime_;
    std::int64_t maxTries_;
    std::int64_t tries_ = 0;
    bool paused_ = false;
    /// Polling starts once at most, with the first answer that is not ready.
    bool pollingStarted_ = false;
    /// Polling began and has not ended (document ready or given up).
    bool pollingActive_ = false;
    AnyCancellable timerCancellable_;

public:
    CancellableSet cancellables;
};

} // namespace hvk
