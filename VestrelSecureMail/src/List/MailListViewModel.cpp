/*
 * Holds the state of one mailbox list and the two requests behind it, loading the mails and
 * archiving the selected ones. A request starts when a provider's input is assigned; its answer,
 * error and loading state come back through subscriptions that update the list, the banner, the
 * edit mode and the selection. The constructor subscribes first and then starts the first load. An
 * archived mail is removed locally, without another load.
 */
#include "VestrelSecureMail/List/MailListViewModel.h"

#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelSecureMail/Api/VeslApiSecureMailProtocol.h"
#include "VestrelSecureMail/Mailbox/SecureMailScreensClient.h"
#include "dispatch/MainQueue.h"
#include "net/URLError.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

// Fills in only the services the caller left empty, so a test can replace one and keep the rest.
// The default functions look up the API when they are called, not while the model is being built.
MailListViewModel::Services mailListCompletedServices(MailListViewModel::Services services) {
    if (!services.mailboxItems)
        services.mailboxItems = [](MailboxType type) { return secureMailScreensApi()->getMailboxItems(type); };
    if (!services.archive)
        services.archive = [](const std::vector<std::string>& ids) { return secureMailScreensApi()->archive(ids); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

// An error of another type gives a null pointer here and counts as not being a connection problem.
bool mailListIsNotConnected(const Error& error) {
    const auto* urlError = error.as<URLError>();
    return urlError && urlError->code == URLError::Code::notConnectedToInternet;
}

} // namespace

// Completes the services before any member is built. The extra 0 only selects the private
// overload.
MailListViewModel::MailListViewModel(MailboxType type, Services given)
    : MailListViewModel(type, mailListCompletedServices(std::move(given)), 0) {}

// Members are initialised in the order of their declaration, not of this list. Both providers copy
// the scheduler before it is moved away, so scheduler_ has to be declared after them.
MailListViewModel::MailListViewModel(MailboxType type, Services services, int)
    : mailboxType(type)
    , mailProvider(makeSecureMailProvider<MailProvider>(services.scheduler, services.mailboxItems))
    , archiveProvider(makeSecureMailProvider<ArchiveProvider>(services.scheduler, services.archive))
    , scheduler_(std::move(services.scheduler)) {
    observeMails();
    observeArchive();
    observeLoading();
    // Assigned last, so the first load already finds its listeners for answer, error and loading
    // state.
    mailProvider->input = std::optional<MailboxType>(mailboxType);
}

MailListViewModel::~MailListViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

std::set<std::string> MailListViewModel::archivableMailIds() const {
    std::set<std::string> ids;
    for (const auto& mail : mailboxItems.value())
        if (mail.canArchive())
            ids.insert(mail.mailId);
    return ids;
}

bool MailListViewModel::canEdit() const {
    return mailboxType == MailboxType::inbox && !mailboxItems->empty();
}

// Tells an empty list after a failure from a truly empty mailbox. A failedArchive does not count,
// as the mails themselves were loaded.
bool MailListViewModel::hasLoadingError() const {
    return bannerType.value() == BannerType::generalError || bannerType.value() == BannerType::offlineError;
}

// True when a tap on the toggle would clear the selection. Comparing sizes is enough as long as
// the selection holds only archivable ids: 3 of 3 gives true, 2 of 3 gives false. With nothing
// archivable and nothing selected, 0 equals 0 and the result is true.
bool MailListViewModel::selectsNone() const {
    return selection->size() == archivableMailIds().size();
}

// The selection stays in place while the request runs: archiveSucceeded needs it to know which
// mails to remove, and after a failure the user still has it for another try.
void MailListViewModel::archiveSelectedMails() {
    const auto& selected = selection.value();
    archiveProvider->input = std::optional<std::vector<std::string>>(std::vector<std::string>(selected.begin(), selected.end()));
}

void MailListViewModel::toggleSelectAll() {
    if (selectsNone())
        selection = std::set<std::string>{};
    else
        selection = archivableMailIds();
}

// Called when a details screen changes a mail's status. Statuses other than archived leave the
// list and the banner alone.
void MailListViewModel::mailStatusChanged(MailStatus status, const std::string& mailId) {
    if (status != MailStatus::archived)
        return;
    auto mails = mailboxItems.value();
    std::erase_if(mails, [&mailId](const MailboxItem& mail) { return mail.mailId == mailId; });
    mailboxItems = std::move(mails);
    bannerType = BannerType::successfulArchive;
}

// Assigns the same value as the constructor did, so it relies on the assignment itself, not on a
// changed value, to start a load.
void MailListViewModel::reload() {
    mailProvider->input = std::optional<MailboxType>(mailboxType);
}

// Every subscription lives in `cancellables`, which ends before any other field, so the captured
// `this` never outlives the object.
void MailListViewModel::observeMails() {
    mailProvider->output.publisher()
        .sink([this](const std::optional<MailboxResponse>& answer) {
            // An empty value means there is no answer yet and must not wipe the list.
            if (!answer)
                return;
            mailboxItems = answer->mailboxItems;
            // A successful load also takes down whatever banner was up, including an earlier
            // error.
            bannerType = std::nullopt;
        })
        .store(cancellables);
    mailProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            if (error)
                handleError(*error, BannerType::generalError);
        })
        .store(cancellables);
}

void MailListViewModel::observeArchive() {
    archiveProvider->output.publisher()
        .sink([this](const std::optional<Void>& done) {
            if (done)
                archiveSucceeded();
        })
        .store(cancellables);
    archiveProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            if (error)
                handleError(*error, BannerType::failedArchive);
        })
        .store(cancellables);
}

void MailListViewModel::observeLoading() {
    // Either request is enough to show loading: loading false and archiving true gives true. The
    // result is delivered on the scheduler.
    anyTrue(combineLatestAll(std::vector<AnyPublisher<bool, Never>>{mailProvider->isLoading.publisher(),
                                                                    archiveProvider->isLoading.publisher()}))
        .receiveOn(scheduler_)
        .sink([this](bool loading) { isLoading = loading; })
        .store(cancellables);
}

void MailListViewModel::archiveSucceeded() {
    bannerType = BannerType::successfulArchive;
    editMode = EditMode::inactive;
    const auto archived = selection.value();
    auto mails = mailboxItems.value();
    // With mails a, b and c and the selection {a, c}, only b remains. The selection is emptied
    // last because it decides here what to remove.
    std::erase_if(mails, [&archived](const MailboxItem& mail) { return archived.count(mail.mailId) != 0; });
    mailboxItems = std::move(mails);
    selection = std::set<std::string>{};
}

// A missing connection has the offline page of the network fallback; every other failure, also
// another transport error, gets its banner, so a failed load never looks like an empty mailbox.
void MailListViewModel::handleError(const Error& error, BannerType fallback) {
    // Checked before the fallback, so a missing connection gives offlineError for a failed load
    // and a failed archive alike.
    if (mailListIsNotConnected(error)) {
        handleURLError(error);
        return;
    }
    bannerType = fallback;
}

void MailListViewModel::handleURLError(const Error& error) {
    if (mailListIsNotConnected(error))
        bannerType = BannerType::offlineError;
}

} // namespace hvk
