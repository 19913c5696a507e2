/*
 * Runs the requests behind the mail details screen and turns their results into published state.
 * An action puts an id into the matching provider's input; the subscriptions made in the
 * constructor pick up the provider's output or error and update the mail, the file URL, the banner
 * type or the dismiss flag. The providers report results separately, so the action methods return
 * before an outcome is known.
 */
#include "VestrelSecureMail/Details/MailDetailsViewModel.h"

#include "VestrelSecureMail/Api/SecureMailFiles.h"
#include "VestrelSecureMail/Api/VeslApiSecureMailProtocol.h"
#include "VestrelSecureMail/Mailbox/SecureMailScreensClient.h"
#include "dispatch/MainQueue.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"

#include <utility>

namespace hvk {

namespace {

// Fills in just the services the caller left empty, so a test can replace one and keep the rest.
// The API is looked up inside each lambda, at the time of the call rather than at construction.
MailDetailsViewModel::Services mailDetailsCompletedServices(MailDetailsViewModel::Services services) {
    if (!services.markAsRead)
        services.markAsRead = [](const std::string& id) { return secureMailScreensApi()->markAsRead(id); };
    if (!services.downloadAttachment)
        services.downloadAttachment = [](const std::string& id) {
            return secureMailScreensApi()->downloadAttachment(id);
        };
    if (!services.archive)
        services.archive = [](const std::vector<std::string>& ids) { return secureMailScreensApi()->archive(ids); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

} // namespace

// Completes the services before delegating, because the other constructor uses them without
// checking. The trailing int carries no value; it only selects that overload.
MailDetailsViewModel::MailDetailsViewModel(MailboxItem item, Services given)
    : MailDetailsViewModel(std::move(item), mailDetailsCompletedServices(std::move(given)), 0) {}

// Members are initialised in declaration order, so scheduler_ must stay declared after the three
// providers: they read services.scheduler before it is moved from. The archive service takes a
// list, hence the wrapper that turns one id into a list of one.
MailDetailsViewModel::MailDetailsViewModel(MailboxItem item, Services services, int)
    : mailboxItem(this, std::move(item))
    , readProvider(makeSecureMailProvider<ReadProvider>(services.scheduler, services.markAsRead))
    , downloadProvider(makeSecureMailProvider<DownloadProvider>(services.scheduler, services.downloadAttachment))
    , archiveProvider(makeSecureMailProvider<ArchiveProvider>(
          services.scheduler,
          [archive = services.archive](const std::string& id) { return archive(std::vector<std::string>{id}); }))
    , scheduler_(std::move(services.scheduler)) {
    observeRead();
    observeDownload();
    observeArchive();
    observeLoading();
}

MailDetailsViewModel::~MailDetailsViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

// Drops the body from the header row, because the screen shows the full text below it.
MailItemViewModel MailDetailsViewModel::mailItemViewModel() const {
    auto row = MailItemViewModel::init(mailboxItem.value());
    row.body = std::nullopt;
    return row;
}

// Does nothing for a mail that is not unread, so repeated calls after a success send no further
// request.
void MailDetailsViewModel::markAsRead() {
    if (mailboxItem->status == MailStatus::unread)
        readProvider->input = std::optional<std::string>(mailboxItem->mailId);
}

// Does not check whether archiving is allowed; the caller has to, as the details toolbar does by
// leaving out its button.
void MailDetailsViewModel::archive() {
    archiveProvider->input = std::optional<std::string>(mailboxItem->mailId);
}

// Checks the permission again although the row is disabled, so a call from elsewhere obeys the
// same rule.
void MailDetailsViewModel::download(const std::string& attachmentId) {
    if (!mailboxItem->canDownload())
        return;
    downloadProvider->input = std::optional<std::string>(attachmentId);
}

void MailDetailsViewModel::previewClosed() {
    // Copies the URL before clearing it, since it is still needed for the removal. Clearing first
    // means the published state no longer names the file when it is deleted.
    const auto shown = attachmentURL.value();
    attachmentURL = std::nullopt;
    // Only a file the download wrote goes; anything else an answer names is left alone.
    if (shown)
        SecureMailFiles::remove(*shown);
}

// Every subscription lives in `cancellables`, which ends before any other field, so the captured
// `this` never outlives the object.
void MailDetailsViewModel::observeRead() {
    readProvider->output.publisher()
        .sink([this](const std::optional<Void>& done) {
            if (!done)
                return;
            // Changes a copy and assigns it back whole, so the new status is published as one
            // change of the mail.
            auto item = mailboxItem.value();
            item.status = MailStatus::read;
            mailboxItem = std::move(item);
        })
        .store(cancellables);
    // An empty error leaves bannerType alone, so a reset of the provider's error does not take
    // down a banner already showing.
    readProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            if (error)
                bannerType = BannerType::readFailed;
        })
        .store(cancellables);
}

void MailDetailsViewModel::observeDownload() {
    // An empty output is ignored rather than copied; clearing the URL is left to previewClosed(),
    // which also handles the file.
    downloadProvider->output.publisher()
        .sink([this](const std::optional<URL>& file) {
            if (file)
                attachmentURL = file;
        })
        .store(cancellables);
    downloadProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            if (error)
                bannerType = BannerType::downloadFailed;
        })
        .store(cancellables);
}

void MailDetailsViewModel::observeArchive() {
    archiveProvider->output.publisher()
        .sink([this](const std::optional<Void>& done) {
            if (!done)
                return;
            // The mail gets its archived status before the dismiss flag is raised, so whoever
            // reacts to the flag already finds the new status.
            auto item = mailboxItem.value();
            item.status = MailStatus::archived;
            mailboxItem = std::move(item);
            shouldDismiss = true;
        })
        .store(cancellables);
    // On failure the mail and the dismiss flag stay untouched: the screen remains open and
    // archiving can be tried again.
    archiveProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            if (error)
                bannerType = BannerType::archiveFailed;
        })
        .store(cancellables);
}

void MailDetailsViewModel::observeLoading() {
    // True while either request runs: downloading true and archiving false gives true. The result
    // is delivered on scheduler_, so isLoading changes there.
    anyTrue(combineLatestAll(std::vector<AnyPublisher<bool, Never>>{downloadProvider->isLoading.publisher(),
                                                                    archiveProvider->isLoading.publisher()}))
        .receiveOn(scheduler_)
        .sink([this](bool loading) { isLoading = loading; })
        .store(cancellables);
}

} // namespace hvk
