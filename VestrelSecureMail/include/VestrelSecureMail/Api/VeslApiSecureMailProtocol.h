#pragma once
// The secure-mail calls of the e-banking back-end. Paths are relative to the current-version
// base. An attachment id goes into the path as one escaped segment; "." or ".." fails the call
// with `InvalidPathSegmentError` and nothing is sent. Calls without an answer deliver `Void` on
// any 2xx answer.
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "VestrelSecureMail/Models/SecureMailRequests.h"
#include "VestrelSecureMail/Models/SecureMailResponses.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyPublisher.h"

#include <string>
#include <vector>

namespace hvk {

struct VeslApiSecureMailProtocol : virtual VeslApiBaseProtocol {
    /// GET "contract/counters?type=MAILS".
    virtual AnyPublisher<CountersResponse, Error> getUnreadMailsCounter() const = 0;
    /// GET "mails?mailbox=<raw value>".
    virtual AnyPublisher<MailboxResponse, Error> getMailboxItems(MailboxType type) const = 0;
    /// PUT "mails" with the body as JSON.
    virtual AnyPublisher<Void, Error> updateMailStatus(UpdateStatusRequestBody body) const = 0;
    /// GET "mails/attachment/<id>", written into the secure-mail folder of the session
    /// (`SecureMailFiles`) under the answer's file name reduced to a safe base name (the id when
    /// the answer names none); emits the file's URL.
    virtual AnyPublisher<URL, Error> downloadAttachment(std::string id) const = 0;
    /// GET "mails/subjects".
    virtual AnyPublisher<SubjectsResponse, Error> getSubjects() const = 0;
    /// GET "mails/recipients".
    virtual AnyPublisher<securemail::RecipientsResponse, Error> getRecipients() const = 0;
    /// POST "mails" as a multipart form: the text fields "recipient", "subject" and "body", then
    /// one part "files" per file in order (file names escaped).
    virtual AnyPublisher<Void, Error> sendMail(NewMailRequestBody body) const = 0;

    /// `updateMailStatus` to `read` for the one mail.
    AnyPublisher<Void, Error> markAsRead(std::string id) const;
    /// `updateMailStatus` to `archived` for the mails.
    AnyPublisher<Void, Error> archive(std::vector<std::string> ids) const;
};

} // namespace hvk
