#pragma once
// What "//securemails/newMail" takes: the opening screen's sent-banner flag, which the composer
// sets after a successful send, and for a reply the mail being answered. The route accepts this
// value or a dictionary (`std::map<std::string, std::any>`) with the entries "showSentBanner"
// (a `Binding<bool>`) and "mailboxItem" (a `MailboxItem`); anything else opens an empty new mail.
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "ui/Binding.h"

#include <any>
#include <optional>

namespace hvk {

struct NewMailRouteData {
    std::optional<Binding<bool>> showSentBanner;
    /// Present only for a reply.
    std::optional<MailboxItem> mailboxItem;

    /// The data of the route as the composer reads it.
    static NewMailRouteData from(const std::any& data);
};

} // namespace hvk
