/*
 * Keeps an in-memory mailbox filled from JSON answer files of a bundle, so that the offline client
 * can read, archive and send mails without a server. Loading fills three boxes and a table of
 * recipient names; reads return copies, and updates and sends change the boxes in place. The
 * public calls that touch the boxes after construction hold one mutex, while the loading step
 * itself takes no lock. A reset reads the files again and so drops what was sent or changed since.
 */
#include "VestrelSecureMail/Api/OfflineMailbox.h"

#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "VestrelCore/Storage/DataHelpers.h"
#include "VestrelSecureMail/Api/VeslApiSecureMail.h"
#include "VestrelSecureMail/Models/SecureMailResponses.h"
#include "json/Coding.h"
#include "json/JSONDecoder.h"

#include <algorithm>

namespace hvk {

namespace {

// Decodes one answer file of the bundle into T. A file that is not there throws notFound, which
// leaves the constructor or reset that asked for it.
template <class T> T offlineMailFile(const Bundle& bundle, std::string_view name) {
    const auto text = detail::mockFileContents(bundle, name);
    if (!text)
        throw Error(APIError::notFound());
    return JSONDecoder::shared().decode<T>(*text);
}

// The date a mail is sorted by: received first, then sent, and a default Date when it has neither,
// so that the comparison below has a value for every mail.
Date offlineMailDate(const MailboxItem& item) {
    if (item.received)
        return *item.received;
    return item.sent.value_or(Date());
}

// The arguments are swapped in the comparison to put the newest first. The sort is stable, so
// mails of the same date keep the order they had.
void offlineMailNewestFirst(std::vector<MailboxItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const MailboxItem& a, const MailboxItem& b) {
        return offlineMailDate(b) < offlineMailDate(a);
    });
}

} // namespace

// An empty clock falls back to the system's time; a given one decides the sent date of new mails.
OfflineMailbox::OfflineMailbox(const Bundle& bundle, std::function<Date()> now)
    : bundle_(bundle)
    , now_(now ? std::move(now) : [] { return Date::now(); }) {
    load();
}

// Made on the first call and then shared for the rest of the process, so that separate clients see
// the same mails. If the files cannot be loaded the exception reaches the caller, and the next
// call tries again.
const std::shared_ptr<OfflineMailbox>& OfflineMailbox::shared() {
    static const auto mailbox =
        std::make_shared<OfflineMailbox>(VeslOfflineMocksSecureMail::secureMailBundle());
    return mailbox;
}

// The caller must hold the mutex or be the constructor. Do not lock here, since reset already
// does.
void OfflineMailbox::load() {
    using Mocks = VeslOfflineMocksSecureMail;
    const auto file = [this](MailboxType type) {
        return offlineMailFile<MailboxResponse>(bundle_, std::string(Mocks::mailsFilePrefix) +
                                                             std::string(rawValue(type)))
            .mailboxItems;
    };
    inbox_ = file(MailboxType::inbox);
    out_ = file(MailboxType::out);
    archive_ = file(MailboxType::archive);
    recipientNames_.clear();
    // Later sources rank differently: a subject's recipient overwrites a name from the recipients
    // file, while emplace lets an inbox sender add an id that is still unknown but not rename a
    // known one.
    for (const auto& recipient :
         offlineMailFile<securemail::RecipientsResponse>(bundle_, Mocks::recipientsFile).recipients)
        recipientNames_[recipient.id] = recipient.name;
    for (const auto& subject : offlineMailFile<SubjectsResponse>(bundle_, Mocks::subjectsFile).subjects)
        recipientNames_[subject.recipient.id] = subject.recipient.name;
    for (const auto& item : inbox_)
        if (item.sender)
            recipientNames_.emplace(item.sender->id, item.sender->name);
    // The files and the counter go back together: mail ids start at SENT-1 again, and an old file
    // under the same id must not answer for a new mail.
    sentFiles_.clear();
    nextId_ = 1;
}

std::vector<MailboxItem> OfflineMailbox::items(MailboxType type) const {
    std::lock_guard lock(mutex_);
    std::vector<MailboxItem> result;
    switch (type) {
    case MailboxType::inbox:
        return inbox_;
    case MailboxType::out:
        return out_;
    case MailboxType::archive:
        return archive_;
    // All is the archive plus what inOut collects, sorted once as a whole. The single boxes above
    // are returned in their stored order.
    case MailboxType::all:
        result = archive_;
        [[fallthrough]];
    case MailboxType::inOut:
        result.insert(result.end(), inbox_.begin(), inbox_.end());
        result.insert(result.end(), out_.begin(), out_.end());
        offlineMailNewestFirst(result);
        return result;
    }
    return result;
}

std::int64_t OfflineMailbox::unreadCount() const {
    std::lock_guard lock(mutex_);
    return std::count_if(inbox_.begin(), inbox_.end(),
                         [](const MailboxItem& item) { return item.status == MailStatus::unread; });
}

void OfflineMailbox::update(const UpdateStatusRequestBody& body) {
    std::lock_guard lock(mutex_);
    const auto named = [&body](const MailboxItem& item) {
        return std::find(body.ids.begin(), body.ids.end(), item.mailId) != body.ids.end();
    };
    // Archiving moves mails out of the inbox and the sent box. Ids already in the archive are not
    // looked at there, so archiving twice adds no second copy.
    if (body.newStatus == MailStatus::archived) {
        for (auto* box : {&inbox_, &out_}) {
            for (auto& item : *box) {
                if (!named(item))
                    continue;
                item.status = MailStatus::archived;
                item.actions.erase(
                    std::remove(item.actions.begin(), item.actions.end(), MailboxItem::Action::archival),
                    item.actions.end());
                // The copy is taken after the status and the actions are changed, and before
                // remove_if below moves the elements of the box around.
                archive_.push_back(item);
            }
            box->erase(std::remove_if(box->begin(), box->end(), named), box->end());
        }
        offlineMailNewestFirst(archive_);
        return;
    }
    for (auto* box : {&inbox_, &out_, &archive_})
        for (auto& item : *box)
            if (named(item))
                item.status = body.newStatus;
}

// Stores the mail as sent and returns a copy of it. The first mail after a load with two files
// becomes SENT-1 with the attachments SENT-1-1 and SENT-1-2.
MailboxItem OfflineMailbox::send(const NewMailRequestBody& body) {
    std::lock_guard lock(mutex_);
    const auto number = std::to_string(nextId_++);
    MailboxItem mail;
    mail.mailId = "SENT-" + number;
    mail.subject = body.body.subject;
    mail.body = body.body.body;
    mail.status = MailStatus::sent;
    mail.actions = {MailboxItem::Action::archival, MailboxItem::Action::download};
    // An unknown recipient is no error: its id then stands in as the name.
    const auto name = recipientNames_.find(body.body.recipient);
    mail.receiver = MailboxItem::Participant{
        body.body.recipient, name != recipientNames_.end() ? name->second : body.body.recipient};
    mail.sent = now_();
    for (std::size_t index = 0; index < body.files.size(); ++index) {
        const auto& file = body.files[index];
        MailboxItem::Attachment attachment;
        attachment.id = mail.mailId + "-" + std::to_string(index + 1);
        attachment.fileName = file.name;
        attachment.fileSize = sizeInKilobytes(file.data);
        sentFiles_[attachment.id] = StoredFile{file.name, file.data};
        mail.attachments.push_back(std::move(attachment));
    }
    // Put in front without sorting, as the sent box is returned just as it is stored.
    out_.insert(out_.begin(), mail);
    return mail;
}

std::optional<OfflineMailbox::StoredFile> OfflineMailbox::sentFile(const std::string& attachmentId) const {
    std::lock_guard lock(mutex_);
    const auto found = sentFiles_.find(attachmentId);
    if (found == sentFiles_.end())
        return std::nullopt;
    return found->second;
}

void OfflineMailbox::reset() {
    std::lock_guard lock(mutex_);
    load();
}

} // namespace hvk
