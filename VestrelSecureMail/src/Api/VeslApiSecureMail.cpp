/*
 * Implements the secure-mail calls twice: live against the server and offline against the
 * in-memory mailbox. Both return publishers with the same answer types, so a caller need not know
 * which one it has. The live calls build a request from the base URL and decode the answer; the
 * offline ones wait for a fixed delay and then read or change the shared mailbox. Downloads of
 * either kind end as a file written by SecureMailFiles, whose URL is the answer. Failures in the
 * download and send steps are turned into Error before they reach the subscriber.
 */
#include "VestrelSecureMail/Api/VeslApiSecureMail.h"

#include "Api/SecureMailRequests.h"
#include "VestrelCore/Networking/MultipartRequest.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelSecureMail/Api/OfflineMailbox.h"
#include "VestrelSecureMail/Api/SecureMailFiles.h"
#include "dispatch/MainQueue.h"
#include "net/URLResponse.h"
#include "reactive/Sources.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

namespace hvk {

// Marking one mail as read and archiving several are both status updates, so a client implements
// updateMailStatus alone to support them.
AnyPublisher<Void, Error> VeslApiSecureMailProtocol::markAsRead(std::string id) const {
    return updateMailStatus(UpdateStatusRequestBody{MailStatus::read, {std::move(id)}});
}

AnyPublisher<Void, Error> VeslApiSecureMailProtocol::archive(std::vector<std::string> ids) const {
    return updateMailStatus(UpdateStatusRequestBody{MailStatus::archived, std::move(ids)});
}

// Live calls.

MultipartRequest SecureMailRequests::newMail(const URL& base, const NewMailRequestBody& body) {
    // The same chain stands in VeslApiSecureMail::sendMail; a change to the form has to be made in
    // both places.
    return makeMultipartRequest(base, "mails").adding(body.body).adding(body.files, "files");
}

VeslApiSecureMail::VeslApiSecureMail(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<CountersResponse, Error> VeslApiSecureMail::getUnreadMailsCounter() const {
    return currentVersionRequest<CountersResponse>([](const URL& base) {
        return addingQueryParameters(
            makeRequest(appendingPathParts(base, {"contract", "counters"}), URLRequestMethod::get, ""),
            {{"type", "MAILS"}});
    });
}

// The box travels as the raw value of its type in the query item "mailbox". The offline client
// uses the same raw value to find its answer file.
AnyPublisher<MailboxResponse, Error> VeslApiSecureMail::getMailboxItems(MailboxType type) const {
    return currentVersionRequest<MailboxResponse>([type](const URL& base) {
        return addingQueryParameters(
            makeRequest(appendingPathParts(base, {"mails"}), URLRequestMethod::get, ""),
            {{"mailbox", std::string(rawValue(type))}});
    });
}

// The body is moved into the closure because the request is built there, possibly after this call
// has returned.
AnyPublisher<Void, Error> VeslApiSecureMail::updateMailStatus(UpdateStatusRequestBody body) const {
    return currentVersionVoidRequest([body = std::move(body)](const URL& base) {
        return withJSONBody(makeRequest(appendingPathParts(base, {"mails"}), URLRequestMethod::put, ""),
                            body);
    });
}

// Unlike the calls that return decoded JSON, this one handles the raw answer itself, as the bytes
// have to become a file. The base URL and the session are taken when the method is called and kept
// in the closures.
AnyPublisher<URL, Error> VeslApiSecureMail::downloadAttachment(std::string id) const {
    auto base = serverConfig()->integrationLayerApiCurrentVersionBase();
    return requestPublisher(
        [base = std::move(base), id] {
            return makeRequest(appendingPathParts(base, {"mails", "attachment", PathPart::id(id)}),
                               URLRequestMethod::get, "");
        },
        [session = session(), id](const URLRequest& request) {
            return dataTaskPublisher(session, request).tryMap([id](const DataAndResponse& result) -> URL {
                // Checking the answer and writing the file can both throw. The conversion covers
                // the two of them, so a full disk arrives as an Error just like a bad status.
                try {
                    const auto data = detail::validateData(result);
                    // Without a response, or without a name in it, an empty suggestion is passed
                    // on and the attachment id serves as the fallback name.
                    const auto suggested =
                        result.response ? result.response->suggestedFilename() : std::nullopt;
                    return SecureMailFiles::write(
                        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                        suggested.value_or(""), id);
                } catch (...) {
                    // This must not return, since the lambda has no URL to give on this path.
                    detail::rethrowAsError(std::current_exception());
                }
            });
        });
}

AnyPublisher<SubjectsResponse, Error> VeslApiSecureMail::getSubjects() const {
    return currentVersionRequest<SubjectsResponse>([](const URL& base) {
        return makeRequest(appendingPathParts(base, {"mails", "subjects"}), URLRequestMethod::get, "");
    });
}

AnyPublisher<securemail::RecipientsResponse, Error> VeslApiSecureMail::getRecipients() const {
    return currentVersionRequest<securemail::RecipientsResponse>([](const URL& base) {
        return makeRequest(appendingPathParts(base, {"mails", "recipients"}), URLRequestMethod::get, "");
    });
}

// Deferred puts off building the form until someone subscribes. The base URL and the session are
// still those of the moment of the call.
AnyPublisher<Void, Error> VeslApiSecureMail::sendMail(NewMailRequestBody body) const {
    auto base = serverConfig()->integrationLayerApiCurrentVersionBase();
    return Deferred([base = std::move(base), body = std::move(body), session = session()] {
        // Held in an optional so that the request can be built inside the try block and used after
        // it.
        std::optional<MultipartRequest> request;
        try {
            request.emplace(
                makeMultipartRequest(base, "mails").adding(body.body).adding(body.files, "files"));
        } catch (...) {
            // A form that cannot be built must fail through the publisher and not throw out of the
            // subscription. The inner try gives the exception the type Error, which Fail can
            // carry.
            try {
                detail::rethrowAsError(std::current_exception());
            } catch (const Error& error) {
                return Fail<Void>(error);
            }
        }
        return request->publisher(session);
    });
}

// Offline answers.

namespace {

constexpr auto secureMailOfflineDelay = std::chrono::seconds(1);

/// The first attachment of that id in the mailbox.
std::optional<MailboxItem::Attachment> offlineMailAttachment(const OfflineMailbox& mailbox,
                                                             const std::string& id) {
    // The mailbox returns a copy, so its lock is not held during the search. The mails come newest
    // first across all boxes, which decides the match if an id occurs twice.
    for (const auto& mail : mailbox.items(MailboxType::all))
        for (const auto& attachment : mail.attachments)
            if (attachment.id == id)
                return attachment;
    return std::nullopt;
}

// Reads in binary mode, so the bytes stay as they are. None means that the file could not be
// opened.
std::optional<std::string> offlineMailFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

const Bundle& VeslOfflineMocksSecureMail::secureMailBundle() {
    // Looked up once and kept. A bundle that is not there ends the process, since no offline
    // answer could be given without it.
    static const Bundle bundle = [] {
        auto found = Bundle::main().bundle(bundleName);
        if (!found) {
            std::cerr << "unable to find bundle named VestrelSDK_VestrelSecureMail" << std::endl;
            std::abort();
        }
        return *found;
    }();
    return bundle;
}

// Takes the shared mailbox, so a mail sent through one client shows up in the lists of another
// made the same way. The other constructor takes its own bundle, mailbox and scheduler, which
// keeps its changes apart and its timing under the caller's control.
VeslOfflineMocksSecureMail::VeslOfflineMocksSecureMail(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocks(std::move(serverConfig))
    , bundle_(secureMailBundle())
    , mailbox_(OfflineMailbox::shared())
    , scheduler_(MainQueue::scheduler()) {}

VeslOfflineMocksSecureMail::VeslOfflineMocksSecureMail(std::shared_ptr<ServerConfig> serverConfig,
                                                       Bundle bundle, std::shared_ptr<OfflineMailbox> mailbox,
                                                       SchedulerPtr scheduler)
    : VeslOfflineMocks(std::move(serverConfig))
    , bundle_(std::move(bundle))
    , mailbox_(std::move(mailbox))
    , scheduler_(std::move(scheduler)) {}

AnyPublisher<CountersResponse, Error> VeslOfflineMocksSecureMail::getUnreadMailsCounter() const {
    // The file is the answer's form; the count follows the mails read so far.
    return delayedMockPublisher<CountersResponse>(bundle_, unreadCounterFile, secureMailOfflineDelay,
                                                  scheduler_)
        .map([mailbox = mailbox_](CountersResponse answer) {
            // Counted when the answer arrives, not when the call is made, so mails read during the
            // delay are already left out. The closure shares ownership of the mailbox and does not
            // depend on this client staying alive.
            answer.counter = mailbox->unreadCount();
            return answer;
        });
}

AnyPublisher<MailboxResponse, Error> VeslOfflineMocksSecureMail::getMailboxItems(MailboxType type) const {
    // The file of the box must be there like every answer file; the mails come from memory.
    return delayedMockPublisher<MailboxResponse>(bundle_,
                                                 std::string(mailsFilePrefix) + std::string(rawValue(type)),
                                                 secureMailOfflineDelay, scheduler_)
        .map([mailbox = mailbox_, type](const MailboxResponse&) {
            // The decoded file is dropped; it merely decides whether the call succeeds. The box is
            // read at this moment, so it includes changes made during the delay.
            return MailboxResponse{mailbox->items(type)};
        });
}

AnyPublisher<Void, Error> VeslOfflineMocksSecureMail::updateMailStatus(UpdateStatusRequestBody body) const {
    return delayedVoidResponse(secureMailOfflineDelay, scheduler_)
        .map([mailbox = mailbox_, body = std::move(body)](Void) {
            // The change is made when the delayed answer arrives. A list read before that still
            // shows the old status.
            mailbox->update(body);
            return Void{};
        });
}

// Looks for the bytes in three places in turn: the files of mails sent here, the bundle's own file
// for that attachment, and last one common text file.
AnyPublisher<URL, Error> VeslOfflineMocksSecureMail::downloadAttachment(std::string id) const {
    // The answer is copied into the session's folder like a live download, so that removing it
    // after the preview never touches the app's own files.
    return delayedVoidResponse(secureMailOfflineDelay, scheduler_)
        .tryMap([bundle = bundle_, mailbox = mailbox_, id = std::move(id)](Void) -> URL {
            try {
                // Sent files come first, because their attachments are also found in the mailbox
                // but have no file in the bundle.
                if (const auto sent = mailbox->sentFile(id))
                    return SecureMailFiles::write(
                        std::string_view(reinterpret_cast<const char*>(sent->bytes.data()),
                                         sent->bytes.size()),
                        sent->fileName, id);
                if (const auto attachment = offlineMailAttachment(*mailbox, id)) {
                    // An attachment "A7" named "terms.pdf" is looked up as the resource
                    // "attachment_A7" of type "pdf": extension() gives ".pdf" and the dot is cut
                    // off. The empty case is handled apart because substr(1) throws on an empty
                    // string.
                    const auto extension = std::filesystem::path(attachment->fileName).extension().string();
                    const auto path =
                        bundle.path("attachment_" + id, extension.empty() ? "" : extension.substr(1));
                    // A resource that is missing or cannot be read does not fail the download;
                    // control goes on to the common file below.
                    if (path)
                        if (const auto bytes = offlineMailFileBytes(*path))
                            return SecureMailFiles::write(*bytes, attachment->fileName, id);
                }
                const auto path = bundle.path(downloadFile, "txt");
                const auto bytes = path ? offlineMailFileBytes(*path) : std::nullopt;
                // Nothing is left to answer with, so the missing file is reported and the download
                // fails with notFound.
                if (!bytes) {
                    detail::missingMockFile(downloadFile, true);
                    throw Error(APIError::notFound());
                }
                // Named after the common file and not after the attachment, so that the name
                // matches the text content.
                return SecureMailFiles::write(*bytes, std::string(downloadFile) + ".txt", id);
            } catch (...) {
                detail::rethrowAsError(std::current_exception());
            }
        });
}

AnyPublisher<SubjectsResponse, Error> VeslOfflineMocksSecureMail::getSubjects() const {
    return delayedMockPublisher<SubjectsResponse>(bundle_, subjectsFile, secureMailOfflineDelay, scheduler_);
}

AnyPublisher<securemail::RecipientsResponse, Error> VeslOfflineMocksSecureMail::getRecipients() const {
    return delayedMockPublisher<securemail::RecipientsResponse>(bundle_, recipientsFile,
                                                                secureMailOfflineDelay, scheduler_);
}

AnyPublisher<Void, Error> VeslOfflineMocksSecureMail::sendMail(NewMailRequestBody body) const {
    return delayedVoidResponse(secureMailOfflineDelay, scheduler_)
        .map([mailbox = mailbox_, body = std::move(body)](Void) {
            // The stored mail that send returns is not needed, as the live call answers with no
            // content either. The new mail appears with the next read of the sent box.
            mailbox->send(body);
            return Void{};
        });
}

} // namespace hvk
