/*
 * Backs the mail composer: it loads the contract's attachment rules and the subjects or recipients
 * to choose from, decides whether the mail may go out, and sends it. The constructor creates one
 * provider per request, subscribes to their outputs and only then starts loading; the answers land
 * in observable properties from which the derived members compute on each call. A reply takes its
 * addressee and subject from the mail it answers, while a new mail uses a chosen subject or, when
 * the subject list is empty, a recipient plus a typed subject. Sending passes through
 * requestBody() and outgoingFiles(), and one file that cannot go holds back the whole mail. The
 * attachment list also decides what the destructor deletes from the app's own folders.
 */
#include "VestrelSecureMail/Composer/NewMailViewModel.h"

#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/PlatformBridges.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Storage/DataHelpers.h"
#include "VestrelSecureMail/Api/SecureMailFiles.h"
#include "VestrelSecureMail/Api/VeslApiSecureMailProtocol.h"
#include "VestrelSecureMail/Details/MailAttachmentView.h"
#include "di/Container.h"
#include "foundation/UUID.h"
#include "pickers/PickedFileStore.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace hvk {

namespace {

// Text of nothing but spaces or line breaks counts as empty, so " \n" does not pass as a subject
// or a message.
bool composerHasVisibleText(std::string_view text) {
    return !removingWhitespaceAndNewlines(text).empty();
}

std::string composerLowercased(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 0x7F become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// The extension after the last "." of a file name; empty without one.
std::string composerExtension(const std::string& fileName) {
    // Only the last dot counts: "scan.tar.gz" gives "gz", and "report." gives an empty string just
    // as "report" does.
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
}

// Fills in the services the caller left out and keeps those it passed. The default API entries are
// factories, so the container is asked when a request is made and not while the view model is
// being built.
NewMailViewModel::Services composerServices(NewMailViewModel::Services services) {
    if (!services.profileApi)
        services.profileApi = [] { return Container::shared().resolve<VeslApiProfileProtocol>(); };
    if (!services.mailApi)
        services.mailApi = [] { return Container::shared().resolve<VeslApiSecureMailProtocol>(); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

// Settings shared by the four providers: requests start without delay or debounce and are not
// retried, so a failed send is not repeated on its own. The scheduler comes from the services,
// which lets a caller substitute its own.
template <class P> typename P::Configuration composerConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return configuration;
}

/// Whether the first bytes of `data` are those of the type the name's extension says. Types
/// without a fixed signature pass; an empty file is of no type that has one.
bool composerContentsMatchName(const std::string& fileName, const Data& data) {
    // A file matches when it starts with `prefix` or, where one is given, with `alternative`. TIFF
    // needs both because its header differs with the byte order.
    struct Signature {
        std::string_view extension;
        std::string_view prefix;
        std::string_view alternative;
    };
    // The TIFF entries give their length explicitly, since a string_view built from the bare
    // literal would stop at the zero byte and compare fewer than four bytes.
    static constexpr Signature signatures[] = {
        {"pdf", "%PDF-", {}},
        {"png", "\x89PNG\r\n\x1a\n", {}},
        {"jpg", "\xFF\xD8\xFF", {}},
        {"jpeg", "\xFF\xD8\xFF", {}},
        {"gif", "GIF8", {}},
        {"tif", std::string_view("II*\0", 4), std::string_view("MM\0*", 4)},
        {"tiff", std::string_view("II*\0", 4), std::string_view("MM\0*", 4)},
        {"zip", "PK\x03\x04", {}},
        {"docx", "PK\x03\x04", {}},
        {"xlsx", "PK\x03\x04", {}},
        {"pptx", "PK\x03\x04", {}},
    };
    const auto extension = composerLowercased(composerExtension(fileName));
    const std::string_view head(reinterpret_cast<const char*>(data.data()), data.size());
    // The first entry for the extension decides. A file shorter than its signature fails, because
    // starts_with needs the whole prefix to be present.
    for (const auto& signature : signatures) {
        if (signature.extension != extension)
            continue;
        // Every string starts with an empty prefix, so without the emptiness check each type
        // lacking an alternative would match any contents.
        return head.starts_with(signature.prefix) ||
               (!signature.alternative.empty() && head.starts_with(signature.alternative));
    }
    // Reached when the table has no entry for the extension, for example "txt": there is nothing
    // to compare, so the name is accepted.
    return true;
}

/// Whether `path` lies inside `folder` (at any depth).
bool composerIsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    const auto canonicalFolder = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    const auto canonicalPath = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    // Relative to /a/b, the path /a/b/c/x.pdf becomes c/x.pdf and is inside, while /a/d/x.pdf
    // becomes ../d/x.pdf and is not. Comparing path elements also keeps /a/bc apart from /a/b,
    // which a plain text prefix would confuse.
    const auto relative = canonicalPath.lexically_relative(canonicalFolder);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

// The order matters: services first, because the providers copy them; then the subscriptions; then
// the loads, so that no answer can arrive before something listens for it.
NewMailViewModel::NewMailViewModel(std::optional<Binding<bool>> showSentBanner,
                                   std::optional<MailboxItem> mailboxItem, Services services)
    : services_(composerServices(std::move(services))) {
    const auto& scheduler = services_.scheduler;
    // The provider closures hold copies of the factories rather than `this`, so a request does not
    // depend on the view model still existing.
    const auto profileApi = services_.profileApi;
    const auto mailApi = services_.mailApi;
    profileProvider = std::make_shared<ProfileProvider>(
        composerConfiguration<ProfileProvider>(scheduler), [profileApi](const Void&) {
            return profileApi()->getContract().map(
                [](const ContractResponse& contract) { return contract.profileParameters; });
        });
    subjectsProvider =
        std::make_shared<SubjectsProvider>(composerConfiguration<SubjectsProvider>(scheduler),
                                           [mailApi](const Void&) { return mailApi()->getSubjects(); });
    recipientsProvider =
        std::make_shared<RecipientsProvider>(composerConfiguration<RecipientsProvider>(scheduler),
                                             [mailApi](const Void&) { return mailApi()->getRecipients(); });
    sendProvider = std::make_shared<SendProvider>(
        composerConfiguration<SendProvider>(scheduler),
        [mailApi](const NewMailRequestBody& body) { return mailApi()->sendMail(body); });

    // Without a binding from the caller a constant one stands in, so observeSending() can set it
    // without checking.
    this->showSentBanner = showSentBanner ? *showSentBanner : Binding<bool>::constant(false);
    this->mailboxItem = std::move(mailboxItem);
    // The banner about a missing subject disappears once visible text is typed; typing only spaces
    // leaves it as it is.
    subjectText.setDidSet([this](const std::string&) {
        if (hasSubjectText())
            showSubjectEmptyBanner = false;
    });

    observeProfileParameters();
    observeSubjects();
    observeRecipients();
    observeSending();
    observeLoading();
    observeErrors();

    // The attachment rules are needed for replies as well as new mails. Subjects are loaded only
    // for a new mail, since a reply already has its subject; the member is tested here because the
    // parameter of that name has been moved from.
    profileProvider->reload(false);
    if (!this->mailboxItem->has_value())
        subjectsProvider->reload(false);
}

NewMailViewModel::~NewMailViewModel() {
    // The sinks capture `this`, so they are dropped before anything else is torn down. The files
    // are removed in the destructor's body because attachmentURLs is still intact there.
    cancellables.clear();
    removeHandedOverFiles();
}

// Derived members.

bool NewMailViewModel::hasSubjectText() const {
    return composerHasVisibleText(subjectText.value());
}

bool NewMailViewModel::hasMessage() const {
    return composerHasVisibleText(message.value());
}

// With a subject list, a chosen subject is enough because it carries its own recipient. Without
// one, both a recipient and a typed subject are needed.
bool NewMailViewModel::hasSubjectAndRecipient() const {
    if (!subjects->empty())
        return selectedSubject->has_value();
    return selectedRecipient->has_value() && hasSubjectText();
}

// Stays false while the subject list is empty, since there is then nothing to select.
bool NewMailViewModel::isSubjectSelectionMissing() const {
    return !subjects->empty() && !selectedSubject->has_value();
}

// Reads every file on each call and gives each entry a new random id, so ids from two calls must
// not be compared and repeated calls cost disk access.
std::vector<MailboxItem::Attachment> NewMailViewModel::attachments() const {
    std::vector<MailboxItem::Attachment> list;
    for (const auto& url : attachmentURLs.value()) {
        MailboxItem::Attachment attachment;
        attachment.id = UUID::random().uuidString();
        attachment.fileName = url.lastPathComponent();
        const auto data = securityScopedData(url);
        // An unreadable file stays in the list with size 0. It adds nothing to the total, but
        // outgoingFiles() reports it as unsendable.
        attachment.fileSize = data ? sizeInKilobytes(*data) : 0;
        attachment.fileURL = url;
        list.push_back(std::move(attachment));
    }
    return list;
}

std::int64_t NewMailViewModel::totalAttachmentsSize() const {
    std::int64_t total = 0;
    for (const auto& attachment : attachments())
        total += attachment.fileSize;
    return total;
}

// Extensions for which the platform knows no type are skipped, so the result can be shorter than
// the contract's list.
std::vector<UTType> NewMailViewModel::allowedAttachmentTypes() const {
    std::vector<UTType> types;
    for (const auto& extension : allowedAttachmentExtensions.value())
        if (auto type = UTType::fromFilenameExtension(extension))
            types.push_back(*type);
    return types;
}

// The contract's order decides: the first extension that names an image type is used, and the
// result is empty if none does.
std::optional<ImageType> NewMailViewModel::imageExportType() const {
    for (const auto& extension : allowedAttachmentExtensions.value())
        if (auto type = imageType(extension))
            return type;
    return std::nullopt;
}

std::string NewMailViewModel::subjectTitle() const {
    if (selectedSubject->has_value())
        return selectedSubject.value()->subject;
    return L10n::securemail_module_new_mail_subject_label();
}

// A chosen subject takes precedence over a chosen recipient, the same order requestBody() uses, so
// the title names the person the mail will go to.
std::string NewMailViewModel::recipientTitle() const {
    if (selectedSubject->has_value())
        return L10n::securemail_module_new_mail_to_label() + ": " + selectedSubject.value()->recipient.name;
    if (selectedRecipient->has_value())
        return selectedRecipient.value()->name;
    return L10n::securemail_module_new_mail_to_label();
}

std::optional<MailItemViewModel> NewMailViewModel::repliedMailItem() const {
    const auto& mail = mailboxItem.value();
    if (!mail)
        return std::nullopt;
    MailItemViewModel row;
    // Falls back from sender to receiver, and to an empty name if the mail has neither.
    row.participant = mail->sender     ? mail->sender->name
                      : mail->receiver ? mail->receiver->name
                                       : std::string();
    row.subject = mail->subject;
    return row;
}

// Sorts the attachments into files ready for upload and names that cannot be sent. A file goes out
// only if it can be read, its extension has a MIME type, its first bytes fit its name and, for a
// PDF, no damage is found.
NewMailViewModel::Outgoing NewMailViewModel::outgoingFiles() const {
    Outgoing outgoing;
    for (const auto& attachment : attachments()) {
        const auto data = attachment.fileURL ? securityScopedData(*attachment.fileURL) : std::nullopt;
        // The extension is lowercased so that "Scan.PDF" is looked up like "scan.pdf".
        const auto type =
            UTType::fromFilenameExtension(composerLowercased(composerExtension(attachment.fileName)));
        const auto mimeType = type ? type->preferredMIMEType() : std::nullopt;
        // Leaving a file out silently would report a mail as sent that lacks it; a file whose
        // contents are not what its name says would reach the bank as what it is not.
        if (!data || !mimeType || !composerContentsMatchName(attachment.fileName, *data) ||
            (attachment.fileURL && damagedPDF(*attachment.fileURL))) {
            outgoing.unsendable.push_back(attachment.fileName);
            continue;
        }
        outgoing.request.files.push_back(MultipartRequest::File{attachment.fileName, *mimeType, *data});
    }
    return outgoing;
}

// Returns why a PDF cannot be used, or nothing when no damage was found, when it is not a PDF by
// name, or when it cannot be read. Derived members such as isSendEnabled() get here repeatedly, so
// results are remembered per path.
std::optional<PDFReadFailure> NewMailViewModel::damagedPDF(const URL& url) const {
    if (!url.isFileURL() || composerLowercased(composerExtension(url.lastPathComponent())) != "pdf")
        return std::nullopt;
    std::error_code sizeError, timeError;
    const auto path = url.path();
    const auto size = std::filesystem::file_size(path, sizeError);
    const auto modified = std::filesystem::last_write_time(path, timeError).time_since_epoch().count();
    if (sizeError || timeError)
        return std::nullopt; // unreadable: named as such
    // A remembered result holds only while size and modification time are unchanged; a file
    // rewritten under the same path is examined again. "No damage" is remembered too, so intact
    // files are not parsed on every call.
    if (const auto found = pdfChecks_.find(path);
        found != pdfChecks_.end() && found->second.size == size && found->second.modified == modified)
        return found->second.damage;
    const auto data = securityScopedData(url);
    if (!data)
        return std::nullopt;
    // Contents of another type are named as such; only what begins as a PDF is read as one.
    const auto damage = composerContentsMatchName(url.lastPathComponent(), *data)
                            ? PDFDocument::damage(*data)
                            : std::nullopt;
    // Size and time were taken before the contents were read. If the file changes in between, the
    // stored stamp is the old one and the next call examines it anew.
    pdfChecks_[path] = PDFCheck{size, static_cast<std::int64_t>(modified), damage};
    return damage;
}

std::optional<std::string> NewMailViewModel::damagedPDFText(const URL& url) const {
    const auto damage = damagedPDF(url);
    if (!damage)
        return std::nullopt;
    // A locked document gets its own message; any other failure is reported as unreadable.
    return *damage == PDFReadFailure::locked ? L10n::documents_viewer_document_locked_message()
                                             : L10n::documents_viewer_document_unreadable_message();
}

std::vector<std::string> NewMailViewModel::unsendableAttachmentNames() const {
    return outgoingFiles().unsendable;
}

// Builds one sentence for each refused file, in the order of refusal, giving the accepted types or
// the sizes where these are the reason.
std::vector<std::string> NewMailViewModel::refusedAttachmentTexts() const {
    std::vector<std::string> texts;
    for (const auto& refused : refusedAttachments.value()) {
        switch (refused.reason) {
        case RefusedDocument::Reason::typeNotAllowed: {
            // The types the picker offered: the contract's extensions that name a type.
            std::vector<std::string> shown;
            for (const auto& extension : allowedAttachmentExtensions.value()) {
                if (!UTType::fromFilenameExtension(extension))
                    continue;
                auto upper = extension;
                std::transform(upper.begin(), upper.end(), upper.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
                // Duplicates are dropped after uppercasing, so "jpg" and "JPG" in the contract
                // appear once, as "JPG".
                if (std::find(shown.begin(), shown.end(), upper) == shown.end())
                    shown.push_back(std::move(upper));
            }
            std::string types;
            // The separator goes before every entry but the first, giving for example "PDF, PNG".
            for (const auto& type : shown)
                types += (types.empty() ? "" : ", ") + type;
            texts.push_back(
                L10n::securemail_module_new_mail_attachment_type_refused_text(refused.name, types));
            break;
        }
        case RefusedDocument::Reason::tooLarge: {
            // The customer's limit is the contract's allowance, unless the device hands over less.
            auto limit = allowedAttachmentsSize.value();
            // The limit is rounded down here and the file's size is rounded up below. With a limit
            // of 5,000,000 bytes, a file of 5,000,001 is shown as 5001 against 5000, so a refused
            // file never appears to fit.
            const auto deviceLimit = static_cast<std::int64_t>(refused.limit / 1000);
            // The device's limit replaces the contract's when it is smaller or when the contract
            // gives no positive one. A refusal with limit 0 carries no device limit and leaves the
            // contract's in place.
            if (refused.limit > 0 && (limit <= 0 || deviceLimit < limit))
                limit = deviceLimit;
            const auto size = static_cast<std::int64_t>((refused.byteCount + 999) / 1000);
            texts.push_back(L10n::securemail_module_new_mail_attachment_too_large_refused_text(
                refused.name, mailAttachmentSizeText(size), mailAttachmentSizeText(limit)));
            break;
        }
        case RefusedDocument::Reason::unreadable:
            texts.push_back(
                L10n::securemail_module_new_mail_attachment_unreadable_refused_text(refused.name));
            break;
        }
    }
    return texts;
}

// Such a reply has nobody to go to: requestBody() returns nothing for it and isSendEnabled() stays
// false.
bool NewMailViewModel::isReplyWithoutSender() const {
    return mailboxItem->has_value() && !mailboxItem.value()->sender.has_value();
}

// Checks run from cheap to costly: those on properties come first, and files are read only once
// these pass.
bool NewMailViewModel::isSendEnabled() const {
    if (mailboxItem->has_value() ? isReplyWithoutSender() : !hasSubjectAndRecipient())
        return false;
    if (!hasMessage() || isLoading.value() || messageExcessCharacters() > 0)
        return false;
    // The list is fetched once and used for both the name lengths and the sum, because
    // totalAttachmentsSize() would read all the files again.
    const auto list = attachments();
    std::int64_t total = 0;
    for (const auto& attachment : list) {
        total += attachment.fileSize;
        if (characterCount(attachment.fileName) > fileNameMaxLength)
            return false;
    }
    if (total > allowedAttachmentsSize.value())
        return false;
    // Reads the files again to test type, contents and PDF damage. This also catches unreadable
    // files, which counted as 0 in the sum above.
    return unsendableAttachmentNames().empty();
}

// Appends the earlier mail below the new text, under a separator and lines naming its sender and
// date. If the sender or the received date is missing, the quotation is left out and only the
// typed text is returned.
std::string NewMailViewModel::replyMessageText() const {
    const auto& mail = mailboxItem.value();
    if (!mail || !mail->sender || !mail->received)
        return message.value();
    return message.value() + "\n\n" + L10n::securemail_module_reply_previous_mail_separator() + "\n\n" +
           L10n::securemail_module_reply_previous_mail_from(mail->sender->name) + "\n" +
           L10n::securemail_module_reply_previous_mail_on(dayMonthYearText(*mail->received)) + "\n\n" +
           mail->body;
}

// Actions.

std::optional<NewMailRequestBody::Body> NewMailViewModel::requestBody() const {
    if (const auto& mail = mailboxItem.value(); mail && mail->sender)
        return NewMailRequestBody::Body{mail->sender->id, mail->subject, replyMessageText()};
    // A reply without a sender stops here; falling through could address it to a recipient meant
    // for a new mail.
    if (mailboxItem->has_value())
        return std::nullopt;
    if (const auto& subject = selectedSubject.value())
        return NewMailRequestBody::Body{subject->recipient.id, subject->subject, message.value()};
    if (const auto& recipient = selectedRecipient.value())
        return NewMailRequestBody::Body{recipient->id, subjectText.value(), message.value()};
    return std::nullopt;
}

// Does nothing if there is no addressee or if any attachment cannot go. The files are checked anew
// at this moment, since they may have changed after the button was enabled.
void NewMailViewModel::send() {
    auto body = requestBody();
    if (!body)
        return;
    auto outgoing = outgoingFiles();
    if (!outgoing.unsendable.empty())
        return;
    outgoing.request.body = std::move(*body);
    // Setting the input hands the complete request to the provider; the outcome comes back through
    // the subscription in observeSending().
    sendProvider->input = std::optional<NewMailRequestBody>(std::move(outgoing.request));
}

// Returns how many characters the message exceeds messageMaxLength by: 0 at exactly the limit, 1
// for one character more. Any positive result disables sending.
std::int64_t NewMailViewModel::messageExcessCharacters() const {
    // Cutting the text would lose what the customer wrote or pasted without a word: it stays, and
    // the screen says how much too long it is.
    const auto count = static_cast<std::int64_t>(characterCount(message.value()));
    return count > messageMaxLength ? count - messageMaxLength : 0;
}

// Subscriptions.

void NewMailViewModel::observeProfileParameters() {
    // Each subscription captures this token with `this` and tests it before touching a member, so
    // a delivery after the view model's end is ignored.
    const auto alive = lifetime();
    profileProvider->output.publisher()
        .sink([this, alive](const std::optional<ContractResponse::ProfileParameters>& parameters) {
            if (!alive.lock() || !parameters)
                return;
            allowedAttachmentExtensions = parameters->allowedMailAttachmentExtensionList();
            allowedAttachmentsSize = parameters->allowedMailAttachmentsSize;
        })
        .store(cancellables);
}

void NewMailViewModel::observeSubjects() {
    const auto alive = lifetime();
    subjectsProvider->output.publisher()
        .sink([this, alive](const std::optional<SubjectsResponse>& answer) {
            if (!alive.lock() || !answer)
                return;
            // An empty subject list means the customer picks a recipient and types a subject
            // instead, so recipients are requested only in this case. `subjects` stays as it was,
            // and hasSubjectAndRecipient() then takes its second branch.
            if (answer->subjects.empty()) {
                recipientsProvider->reload(false);
                return;
            }
            subjects = answer->subjects;
        })
        .store(cancellables);
}

void NewMailViewModel::observeRecipients() {
    const auto alive = lifetime();
    recipientsProvider->output.publisher()
        .sink([this, alive](const std::optional<securemail::RecipientsResponse>& answer) {
            if (!alive.lock() || !answer)
                return;
            // By now there were no subjects either, so an empty recipient list leaves nobody to
            // write to and is shown as a general error although the request succeeded.
            if (answer->recipients.empty()) {
                error = std::optional<Error>(Error(APIError::general()));
                return;
            }
            recipients = answer->recipients;
        })
        .store(cancellables);
}

void NewMailViewModel::observeSending() {
    const auto alive = lifetime();
    sendProvider->output.publisher()
        .sink([this, alive](const std::optional<Void>& sent) {
            // The output is optional, and an empty value means that no send has completed; only a
            // real answer shows the banner and closes the composer.
            if (!alive.lock() || !sent)
                return;
            showSentBanner.set(true);
            shouldDismiss = true;
        })
        .store(cancellables);
}

void NewMailViewModel::observeLoading() {
    const auto alive = lifetime();
    // True while at least one of the four requests is running, so one finishing early does not end
    // the loading state. isSendEnabled() reads the result, which also blocks a second send during
    // the first.
    anyTrue(combineLatestAll<bool, Never>(
                {subjectsProvider->isLoading.publisher(), recipientsProvider->isLoading.publisher(),
                 sendProvider->isLoading.publisher(), profileProvider->isLoading.publisher()}))
        .receiveOn(services_.scheduler)
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

void NewMailViewModel::observeErrors() {
    const auto alive = lifetime();
    subjectsProvider->error.publisher()
        .merge(recipientsProvider->error.publisher())
        .sink([this, alive](const std::optional<Error>& failure) {
            // Empty values are skipped, so a provider clearing its own error does not erase one
            // already stored here.
            if (alive.lock() && failure)
                error = failure;
        })
        .store(cancellables);
}

// Deletes only files lying in the picker's folder or belonging to SecureMailFiles; an attachment
// located anywhere else is left untouched.
void NewMailViewModel::removeHandedOverFiles() const {
    // Pictures and files handed over for this mail were copied into the app's private folders;
    // once the composer ends nothing needs them, and bank mail must not stay behind.
    const auto picked = PickedFileStore::folder();
    for (const auto& url : attachmentURLs.value()) {
        if (!url.isFileURL())
            continue;
        const std::filesystem::path path(url.path());
        if (composerIsInside(path, picked)) {
            // Failures are ignored because this runs from the destructor, where an exception would
            // end the program.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            // A picked file may sit in a subfolder of its own, which goes with it. The comparison
            // keeps the shared picker folder itself from being removed.
            if (path.parent_path() != picked)
                std::filesystem::remove(path.parent_path(), ignored); // only when empty
        } else if (SecureMailFiles::contains(url)) {
            SecureMailFiles::remove(url);
        }
    }
}

} // namespace hvk
