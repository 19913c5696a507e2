#pragma once
// The home screen's to-do of unread secure mails: each to-do query loads the unread counter anew
// and publishes, from the latest counter (first the one loaded before, if any), no to-do below 1
// or one to-do that opens the received mails. A failed load publishes nothing new.
#include "VestrelCore/App/Searchable.h"
#include "VestrelCore/App/ToDoItem.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelSecureMail/Models/SecureMailResponses.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace hvk {

class UnreadMailsToDo {
public:
    using CounterProvider = Provider<Void, CountersResponse>;

    struct Services {
        std::function<AnyPublisher<CountersResponse, Error>()> unreadMailsCounter;
        SchedulerPtr scheduler;
        /// Seconds since 1970 (the current time unless given).
        std::function<double()> now;
    };

    explicit UnreadMailsToDo(Services services = {});

    /// The loader of the process, made on first use.
    static UnreadMailsToDo& shared();

    const std::shared_ptr<CounterProvider> counterProvider;

    /// Starts a new load; never fails or completes.
    SearchPublisher toDos();
    /// The to-do of `count` unread mails (none below 1), as a search result.
    SearchResults toDoItems(std::int64_t count) const;

private:
    UnreadMailsToDo(Services completed, int);
    std::function<double()> now_;
};

} // namespace hvk
