#pragma once
// One attachment row: the file-type icon, the file name, its size and an accessory chosen by the
// caller (the details screen's chevron, the composer's remove button). A name longer than 120
// characters is shown inside a warning that asks to rename the file.
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "ui/View.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace hvk {

/// The image of a file name's last extension, compared in lower case.
std::string mailAttachmentIconName(std::string_view fileName);
/// A size of whole kilobytes (1,000 bytes) as kilobytes below a megabyte, else as megabytes with
/// at most one decimal ("12 KB", "2.5 MB"), in the current locale.
std::string mailAttachmentSizeText(std::int64_t kilobytes);
/// Longer names are shown inside the long-name warning.
inline constexpr std::size_t mailAttachmentLongFileNameLimit = 120;

struct MailAttachmentView {
    MailboxItem::Attachment attachment;
    std::function<AnyView()> accessoryView;

    AnyView body() const;
};

} // namespace hvk
