#pragma once
// The demo customer's mailbox in offline mode: read once from the answer files, then kept in
// memory for the process, so that reading, archiving and sending mails change what the next
// call answers. Safe to use from any thread.
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "VestrelSecureMail/Models/SecureMailRequests.h"
#include "foundation/Bundle.h"
#include "foundation/Date.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class OfflineMailbox {
public:
    /// Reads "mails_IN", "mails_OUT" and "mails_ARCHIVE" of the bundle; throws the decoding
    /// error of a file that does not decode, `APIError::notFound()` for a missing one.
    explicit OfflineMailbox(const Bundle& bundle, std::function<Date()> now = nullptr);
    /// The mailbox of the app's secure-mail bundle, made on first use.
    static const std::shared_ptr<OfflineMailbox>& shared();

    /// The mails of one box, newest first: `inOut` and `all` are the received and the sent
    /// mails, `all` with the archived ones too.
    std::vector<MailboxItem> items(MailboxType type) const;
    /// The received mails whose status is `unread`.
    std::int64_t unreadCount() const;
    /// Sets the status of the mails with these ids; `archived` moves them to the archive.
    void update(const UpdateStatusRequestBody& body);
    /// Keeps the mail as sent now to the named recipient (a recipient of the file, else the
    /// sender of the answered mail), with its files as attachments the download answers.
    MailboxItem send(const NewMailRequestBody& body);
    /// The bytes and file name of an attachment sent from this mailbox; none for other ids.
    struct StoredFile {
        std::string fileName;
        std::vector<std::uint8_t> bytes;
    };
    std::optional<StoredFile> sentFile(const std::string& attachmentId) const;
    /// Back to what the files hold.
    void reset();

private:
    void load();

    mutable std::mutex mutex_;
    Bundle bundle_;
    std::function<Date()> now_;
    std::vector<MailboxItem> inbox_;
    std::vector<MailboxItem> out_;
    std::vector<MailboxItem> archive_;
    std::map<std::string, std::string> recipientNames_;
    std::map<std::string, StoredFile> sentFiles_;
    std::int64_t nextId_ = 1;
};

} // namespace hvk
