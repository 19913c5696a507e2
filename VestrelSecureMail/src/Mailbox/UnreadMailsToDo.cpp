/*
 * Turns the number of unread mails into a to-do entry that leads to the inbox. Each request for
 * to-dos starts the counter and returns a publisher that maps its answers to search results. One
 * shared instance serves the program, while others can be built with their own counter, scheduler
 * and clock.
 */
#include "VestrelSecureMail/Mailbox/UnreadMailsToDo.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelSecureMail/Api/VeslApiSecureMailProtocol.h"
#include "VestrelSecureMail/Mailbox/SecureMailScreensClient.h"
#include "dispatch/MainQueue.h"
#include "foundation/Date.h"

#include <utility>

namespace hvk {

namespace {

UnreadMailsToDo::Services unreadToDoCompletedServices(UnreadMailsToDo::Services services) {
    if (!services.unreadMailsCounter)
        services.unreadMailsCounter = [] { return secureMailScreensApi()->getUnreadMailsCounter(); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    if (!services.now)
        services.now = [] { return Date::now().timeIntervalSince1970(); };
    return services;
}

} // namespace

UnreadMailsToDo::UnreadMailsToDo(Services given)
    : UnreadMailsToDo(unreadToDoCompletedServices(std::move(given)), 0) {}

UnreadMailsToDo::UnreadMailsToDo(Services services, int)
    : counterProvider(makeSecureMailProvider<CounterProvider>(
          services.scheduler, [load = services.unreadMailsCounter](const Void&) { return load(); }))
    , now_(std::move(services.now)) {}

// Built on the first call, which the language makes thread-safe, and kept until the program ends.
UnreadMailsToDo& UnreadMailsToDo::shared() {
    static UnreadMailsToDo loader;
    return loader;
}

SearchResults UnreadMailsToDo::toDoItems(std::int64_t count) const {
    // A count of 0 gives an empty result, not an entry saying 0. A count of 3 gives a single entry
    // whose title and numUpdates both carry 3.
    if (count < 1)
        return {};
    const ToDoItem item{
        .icon = "Icons/Contact/Email/Outlined-30",
        .title = L10n::secure_mail_module_todos_unread_mails(count),
        .description = std::nullopt,
        .rank = ToDoItem::Rank::high,
        .timestamp = now_(),
        .action = urlFromStaticString("//securemails?mailboxType=inbox"),
        .numUpdates = count,
        .flagged = false,
        .provider = L10n::secure_mail_module_general_title_text(),
        .dismissible = false,
    };
    return {item.searchResult()};
}

SearchPublisher UnreadMailsToDo::toDos() {
    // Every call asks for a new count.
    counterProvider->input = std::optional<Void>(Void{});
    return counterProvider->output.publisher()
        .filter([](const std::optional<CountersResponse>& answer) { return answer.has_value(); })
        .map([this](const std::optional<CountersResponse>& answer) { return toDoItems(answer->counter); });
}

} // namespace hvk
