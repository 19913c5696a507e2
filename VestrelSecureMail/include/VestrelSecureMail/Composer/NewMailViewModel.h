#pragma once
// `NewMailViewModel`: the state and rules of the mail composer. It loads the contract's
// attachment rules, then the bank's predefined subjects or, when there are none, the recipients;
// it keeps the choice, the free subject, the message (sent when at most 4000 characters long) and
// the chosen files; it says when sending is allowed, builds a new mail or a reply and sends it. After a
// successful send it sets the opening screen's sent-banner flag, then `shouldDismiss`.
//
// A mail is never sent without one of its files: a file that cannot be read, whose type has no
// MIME type or whose contents are not of the type its name says keeps sending disabled and is
// named by `unsendableAttachmentNames()`; so does a PDF that the bank could not open (cut short,
// damaged or locked by a password), whose reason `damagedPDFText()` gives for its row. A longer message is kept whole, as typed or pasted, and
// keeps sending disabled until it is shortened (`messageExcessCharacters()`); a reply to a
// mail without a sender cannot be sent at all. Chosen files the pickers did not attach (of a type
// the contract does not allow, too large for the device, not to be kept) are kept in
// `refusedAttachments` until the next pick, and `refusedAttachmentTexts()` says why. Pictures
// and files handed over for the mail are removed when the composer ends.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "VestrelSecureMail/Models/SecureMailRequests.h"
#include "VestrelSecureMail/Models/SecureMailResponses.h"
#include "VestrelSecureMail/Row/MailItemView.h"
#include "dispatch/Scheduler.h"
#include "filetypes/UTType.h"
#include "pdf/PDFDocument.h"
#include "pickers/DocumentPickerViewController.h"
#include "pickers/URLSet.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiProfileProtocol;
struct VeslApiSecureMailProtocol;

class NewMailViewModel : public ObservableObject {
public:
    using ProfileProvider = Provider<Void, ContractResponse::ProfileParameters>;
    using SubjectsProvider = Provider<Void, SubjectsResponse>;
    using RecipientsProvider = Provider<Void, securemail::RecipientsResponse>;
    using SendProvider = Provider<NewMailRequestBody, Void>;

    /// Where the model's calls go; by default the clients of the dependency container, resolved
    /// at every call, and the main queue.
    struct Services {
        std::function<std::shared_ptr<VeslApiProfileProtocol>()> profileApi;
        std::function<std::shared_ptr<VeslApiSecureMailProtocol>()> mailApi;
        SchedulerPtr scheduler;
    };

    static constexpr std::int64_t subjectMaxLength = 100;
    static constexpr std::int64_t messageMaxLength = 4000;
    /// Longer file names keep sending disabled.
    static constexpr std::size_t fileNameMaxLength = 120;

    /// Starts loading the attachment rules and, for a new mail, the subjects.
    NewMailViewModel(std::optional<Binding<bool>> showSentBanner, std::optional<MailboxItem> mailboxItem,
                     Services services = {});
    ~NewMailViewModel() override;

    Published<std::vector<Subject>> subjects{this, {}};
    Published<std::optional<Subject>> selectedSubject{this, std::nullopt};
    Published<std::string> subjectText{this, std::string()};
    Published<std::vector<std::string>> allowedAttachmentExtensions{this, {}};
    /// Kilobytes.
    Published<std::int64_t> allowedAttachmentsSize{this, 0};
    Published<URLSet> attachmentURLs{this, {}};
    /// The files or the picture of the latest pick that were not attached, and why; the document
    /// and the image picker replace them at every pick.
    Published<std::vector<RefusedDocument>> refusedAttachments{this, {}};
    Published<std::vector<securemail::Recipient>> recipients{this, {}};
    Published<std::optional<securemail::Recipient>> selectedRecipient{this, std::nullopt};
    /// Kept as written; more than `messageMaxLength` characters keep sending disabled.
    Published<std::string> message{this, std::string()};
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<bool> isLoading{this, false};
    Published<bool> shouldDismiss{this, false};
    Published<bool> showSubjectEmptyBanner{this, false};
    Binding<bool> showSentBanner;
    Published<std::optional<MailboxItem>> mailboxItem{this, std::nullopt};

    std::shared_ptr<ProfileProvider> profileProvider;
    std::shared_ptr<SubjectsProvider> subjectsProvider;
    std::shared_ptr<RecipientsProvider> recipientsProvider;
    std::shared_ptr<SendProvider> sendProvider;
    CancellableSet cancellables;

    // Derived on every read.
    bool hasSubjectText() const;
    bool hasMessage() const;
    bool hasSubjectAndRecipient() const;
    bool isSubjectSelectionMissing() const;
    /// One entry per chosen file (a new id at every read); the size in kilobytes as read now, 0
    /// when the file cannot be read.
    std::vector<MailboxItem::Attachment> attachments() const;
    std::int64_t totalAttachmentsSize() const;
    std::vector<UTType> allowedAttachmentTypes() const;
    std::optional<ImageType> imageExportType() const;
    std::string subjectTitle() const;
    std::string recipientTitle() const;
    std::optional<MailItemViewModel> repliedMailItem() const;
    /// The chosen files that could not go with the mail: unreadable, of no known MIME type, or
    /// with contents of another type than their name says (a text named .pdf).
    std::vector<std::string> unsendableAttachmentNames() const;
    /// For a chosen PDF that cannot be opened (cut short, damaged, locked), why,
    /// in the words of the document viewer; none for a sound PDF and for every other file.
    std::optional<PDFReadFailure> damagedPDF(const URL& url) const;
    std::optional<std::string> damagedPDFText(const URL& url) const;
    /// One text per entry of `refusedAttachments`, in order: the file's name and why it was not
    /// attached, with the allowed types or the size up to which files can be attached.
    std::vector<std::string> refusedAttachmentTexts() const;
    /// Whether a reply has someone to go to (false for a new mail).
    bool isReplyWithoutSender() const;
    /// Characters of `message` beyond `messageMaxLength` (user-perceived characters); 0 within.
    std::int64_t messageExcessCharacters() const;
    bool isSendEnabled() const;
    std::string replyMessageText() const;

    /// Builds the mail and starts sending it; does nothing when there is nobody to send it to or
    /// one of its files cannot go with it.
    void send();

private:
    struct Outgoing {
        NewMailRequestBody request;
        std::vector<std::string> unsendable;
    };
    std::optional<NewMailRequestBody::Body> requestBody() const;
    Outgoing outgoingFiles() const;
    void observeProfileParameters();
    void observeSubjects();
    void observeRecipients();
    void observeSending();
    void observeLoading();
    void observeErrors();
    void removeHandedOverFiles() const;

    Services services_;
    /// What the check of each chosen PDF found, by path, for as long as the file keeps its size
    /// and time: the screen asks at every render, and reading a PDF is not free.
    struct PDFCheck {
        std::uintmax_t size = 0;
        std::int64_t modified = 0;
        std::optional<PDFReadFailure> damage;
    };
    mutable std::map<std::string, PDFCheck> pdfChecks_;
};

} // namespace hvk
