#pragma once
// The screen of one secure mail: its header row, its attachments (tapping one downloads it into
// the preview), its body, archiving in the bottom bar and a round reply button. An unread mail is
// marked as read each time the screen appears until that succeeds; every change of the mail is
// written back into the list's entry through `mailboxItem`.
#include "VestrelSecureMail/Details/MailDetailsViewModel.h"
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct MailDetailsView {
    Binding<MailboxItem> mailboxItem;
    /// Makes the view model once for the screen (from the binding's value at that moment unless
    /// given; tests give one on fakes).
    std::function<std::shared_ptr<MailDetailsViewModel>(const MailboxItem&)> makeViewModel = nullptr;

    static constexpr const char* identifier = "securemail_details";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
