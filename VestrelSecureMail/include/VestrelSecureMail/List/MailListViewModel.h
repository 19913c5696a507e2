#pragma once
// The state of one mailbox list (received, sent or archived mails): loads the mails once when made
// and on refresh, archives the selected received mails in edit mode, and keeps the banner of the
// last load or archive result. A failed load is never shown as an empty mailbox.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "VestrelSecureMail/Models/SecureMailResponses.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"
#include "ui/ListEditing.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hvk {

class MailListViewModel : public ObservableObject {
public:
    enum class BannerType { generalError, offlineError, successfulArchive, failedArchive };

    using MailProvider = Provider<MailboxType, MailboxResponse>;
    using ArchiveProvider = Provider<std::vector<std::string>, Void>;

    struct Services {
        std::function<AnyPublisher<MailboxResponse, Error>(MailboxType)> mailboxItems;
        std::function<AnyPublisher<Void, Error>(const std::vector<std::string>& mailIds)> archive;
        SchedulerPtr scheduler;
    };

    /// Starts loading the mails of the box.
    explicit MailListViewModel(MailboxType mailboxType, Services services = {});
    ~MailListViewModel() override;

    Published<std::vector<MailboxItem>> mailboxItems{this, {}};
    Published<EditMode> editMode{this, EditMode::inactive};
    /// The `mailId`s of the selected mails.
    Published<std::set<std::string>> selection{this, {}};
    Published<std::optional<BannerType>> bannerType{this, std::nullopt};
    Published<bool> isLoading{this, false};
    const MailboxType mailboxType;

    const std::shared_ptr<MailProvider> mailProvider;
    const std::shared_ptr<ArchiveProvider> archiveProvider;

    void archiveSelectedMails();
    /// Selects every archivable mail, or none when as many are selected already.
    void toggleSelectAll();
    /// A mail archived elsewhere (its details) leaves the list with the success banner.
    void mailStatusChanged(MailStatus status, const std::string& mailId);
    void reload();

    std::set<std::string> archivableMailIds() const;
    /// Only the received mails, and only while there are any.
    bool canEdit() const;
    bool hasLoadingError() const;
    /// Whether the leading edit-mode button deselects (as many selected as archivable).
    bool selectsNone() const;

    CancellableSet cancellables;

private:
    MailListViewModel(MailboxType mailboxType, Services completed, int);
    void observeMails();
    void observeArchive();
    void observeLoading();
    void archiveSucceeded();
    void handleError(const Error& error, BannerType fallback);
    void handleURLError(const Error& error);

    SchedulerPtr scheduler_;
};

} // namespace hvk
