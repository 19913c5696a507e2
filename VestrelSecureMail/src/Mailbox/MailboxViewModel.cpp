/*
 * Keeps the name of the open mailbox and the number of unread mails for the mailbox overview. The
 * constructor only subscribes to the counter; loading starts when the screen calls appeared. It
 * also provides the API lookup that the default services of the secure mail models share.
 */
#include "VestrelSecureMail/Mailbox/MailboxViewModel.h"

#include "VestrelSecureMail/Api/VeslApiSecureMailProtocol.h"
#include "VestrelSecureMail/Mailbox/SecureMailScreensClient.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <utility>

namespace hvk {

// Resolved anew on each call and not cached, so the API has to be registered by the time of the
// first request, not when a model is built.
std::shared_ptr<VeslApiSecureMailProtocol> secureMailScreensApi() {
    return Container::shared().resolve<VeslApiSecureMailProtocol>();
}

namespace {

MailboxViewModel::Services mailboxCompletedServices(MailboxViewModel::Services services) {
    if (!services.unreadMailsCounter)
        services.unreadMailsCounter = [] { return secureMailScreensApi()->getUnreadMailsCounter(); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

} // namespace

MailboxViewModel::MailboxViewModel(std::optional<std::string> type, Services given)
    : MailboxViewModel(std::move(type), mailboxCompletedServices(std::move(given)), 0) {}

// The function is copied into the closure because the services parameter ends with the
// constructor, while the provider calls it later.
MailboxViewModel::MailboxViewModel(std::optional<std::string> type, Services services, int)
    : counterProvider(makeSecureMailProvider<CounterProvider>(
          services.scheduler, [load = services.unreadMailsCounter](const Void&) { return load(); })) {
    mailboxType = std::move(type);
    observeCounter();
}

MailboxViewModel::~MailboxViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

void MailboxViewModel::appeared() {
    // Cleared before the reload, so an old count is not shown as current and a quick answer cannot
    // be wiped by the reset.
    numberOfUnreadMails = std::nullopt;
    counterProvider->reload(false);
}

// Every subscription lives in `cancellables`, which ends before any other field, so the captured
// `this` never outlives the object.
void MailboxViewModel::observeCounter() {
    counterProvider->output.publisher()
        .sink([this](const std::optional<CountersResponse>& answer) {
            if (answer)
                numberOfUnreadMails = std::optional<std::int64_t>(answer->counter);
        })
        .store(cancellables);
    counterProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            // A failure ends the unknown state with 0, so the row does not wait for a number that
            // will not come.
            if (error)
                numberOfUnreadMails = std::optional<std::int64_t>(0);
        })
        .store(cancellables);
}

} // namespace hvk
