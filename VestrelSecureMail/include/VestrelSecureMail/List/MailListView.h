#pragma once
// The list of one mailbox: the result banners, the mails under a time-stamp header (a row opens
// the mail's details, which write their changes back into the row's entry), the empty state,
// pull to refresh, the new-mail button and, in the received mails, an edit mode that archives
// several mails at once.
#include "VestrelSecureMail/List/MailListViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct MailListView {
    /// Makes the view model once for the screen.
    std::function<std::shared_ptr<MailListViewModel>()> makeViewModel;
    /// The details screen of a row (the module's own unless given; tests give one on fakes).
    std::function<AnyView(Binding<MailboxItem>)> makeDetails = nullptr;

    static constexpr const char* identifier = "securemail_list";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
