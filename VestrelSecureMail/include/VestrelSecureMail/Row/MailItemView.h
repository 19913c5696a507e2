#pragma once
// The compact row of one secure mail: the other party, the date, the subject, a preview of the
// message, an unread marker and an attachment marker. The lists show one per mail, the details
// screen and the reply composer show it as the header of the mail.
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct MailboxItem;

struct MailItemViewModel {
    std::string participant;
    std::string subject;
    /// None hides the preview line.
    std::optional<std::string> body;
    /// None hides the date.
    std::optional<std::string> date;
    bool isUnread = false;
    bool hasAttachments = false;

    /// The row of a mail: the sender's name (else the receiver's), the body on one paragraph.
    static MailItemViewModel init(const MailboxItem& mailboxItem);

    friend bool operator==(const MailItemViewModel&, const MailItemViewModel&) = default;
};

/// The message on one paragraph: every run of white space and line breaks (Unicode's too)
/// becomes one blank.
std::string mailRowPreviewText(const std::string& body);

struct MailItemView {
    MailItemViewModel viewModel;

    AnyView body() const;
};

} // namespace hvk
