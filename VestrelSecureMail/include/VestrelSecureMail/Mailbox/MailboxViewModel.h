#pragma once
// The state of the mailbox screen: the unread count of the received-mail row (none while it
// loads, 0 after a failure) and which list row is pushed ("inbox", "sent" or "archive").
#include "VestrelCore/Loading/Provider.h"
#include "VestrelSecureMail/Models/SecureMailResponses.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class MailboxViewModel : public ObservableObject {
public:
    using CounterProvider = Provider<Void, CountersResponse>;

    struct Services {
        std::function<AnyPublisher<CountersResponse, Error>()> unreadMailsCounter;
        SchedulerPtr scheduler;
    };

    /// Starts no request.
    explicit MailboxViewModel(std::optional<std::string> mailboxType, Services services = {});
    ~MailboxViewModel() override;

    Published<std::optional<std::int64_t>> numberOfUnreadMails{this, std::nullopt};
    Published<std::optional<std::string>> mailboxType{this, std::nullopt};
    const std::shared_ptr<CounterProvider> counterProvider;

    /// Each appearance: the badge turns into a spinner and the count loads unless it is loading.
    void appeared();

    CancellableSet cancellables;

private:
    MailboxViewModel(std::optional<std::string> mailboxType, Services completed, int);
    void observeCounter();
};

} // namespace hvk
