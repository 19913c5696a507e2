#pragma once
// The state of one opened secure mail: marks an unread mail as read, downloads an attachment for
// the preview, archives the mail, and reports each failure with its own banner. The screen writes
// every change of `mailboxItem` back into the list's entry.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "VestrelSecureMail/Row/MailItemView.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class MailDetailsViewModel : public ObservableObject {
public:
    enum class BannerType { readFailed, downloadFailed, archiveFailed };

    using ReadProvider = Provider<std::string, Void>;
    using DownloadProvider = Provider<std::string, URL>;
    using ArchiveProvider = Provider<std::string, Void>;

    /// Where the calls go: the secure-mail client of the dependency container unless given
    /// (tests give fakes and the test scheduler).
    struct Services {
        std::function<AnyPublisher<Void, Error>(const std::string& mailId)> markAsRead;
        std::function<AnyPublisher<URL, Error>(const std::string& attachmentId)> downloadAttachment;
        std::function<AnyPublisher<Void, Error>(const std::vector<std::string>& mailIds)> archive;
        SchedulerPtr scheduler;
    };

    /// Makes no call.
    explicit MailDetailsViewModel(MailboxItem mailboxItem, Services services = {});
    ~MailDetailsViewModel() override;

    Published<MailboxItem> mailboxItem;
    Published<std::optional<BannerType>> bannerType{this, std::nullopt};
    /// The last downloaded attachment while its preview shows.
    Published<std::optional<URL>> attachmentURL{this, std::nullopt};
    Published<bool> isLoading{this, false};
    Published<bool> shouldDismiss{this, false};

    const std::shared_ptr<ReadProvider> readProvider;
    const std::shared_ptr<DownloadProvider> downloadProvider;
    const std::shared_ptr<ArchiveProvider> archiveProvider;

    /// The header row: no body preview.
    MailItemViewModel mailItemViewModel() const;
    /// Only an unread mail is marked.
    void markAsRead();
    void archive();
    void download(const std::string& attachmentId);
    /// The preview closed: the downloaded file goes from the temporary directory.
    void previewClosed();

    CancellableSet cancellables;

private:
    MailDetailsViewModel(MailboxItem mailboxItem, Services completed, int);
    void observeRead();
    void observeDownload();
    void observeArchive();
    void observeLoading();

    SchedulerPtr scheduler_;
};

} // namespace hvk
