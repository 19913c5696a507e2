#pragma once
// The bodies the secure-mail calls send: a status change of some mails (JSON) and a new mail
// (its three text fields and its files, sent as a multipart form).
#include "VestrelCore/Networking/MultipartRequest.h"
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "json/CodingKeys.h"

#include <string>
#include <vector>

namespace hvk {

struct UpdateStatusRequestBody {
    MailStatus newStatus = MailStatus::read;
    /// The `mailId`s to change.
    std::vector<std::string> ids;

    static constexpr auto codingKeys = json::keys(json::key("newStatus", &UpdateStatusRequestBody::newStatus),
                                                  json::key("ids", &UpdateStatusRequestBody::ids));
    friend bool operator==(const UpdateStatusRequestBody&, const UpdateStatusRequestBody&) = default;
};

struct NewMailRequestBody {
    struct Body {
        /// A `Recipient` id, or for a reply the id of the answered mail's sender.
        std::string recipient;
        std::string subject;
        std::string body;

        static constexpr auto codingKeys =
            json::keys(json::key("recipient", &Body::recipient), json::key("subject", &Body::subject),
                       json::key("body", &Body::body));
        friend bool operator==(const Body&, const Body&) = default;
    };

    Body body;
    /// Sent as parts named "files", in this order; empty without attachments.
    std::vector<MultipartRequest::File> files;
};

} // namespace hvk
