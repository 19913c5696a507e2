#pragma once
// The entry screen of secure mail: rows to the received (with the unread badge), sent and archived
// mails and to the information page, the new-mail button and the banner after a mail was sent
// from here. Made with a mailbox type of "inbox", "sent" or "archive" it pushes that list at once.
#include "VestrelSecureMail/Mailbox/MailboxViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct MailboxView {
    std::function<std::shared_ptr<MailboxViewModel>()> makeViewModel;

    static constexpr const char* identifier = "securemail_mailbox";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
