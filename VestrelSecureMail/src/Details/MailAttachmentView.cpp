/*
 * Draws one attachment as a row with a type icon, the file name, a readable size and an optional
 * accessory at the trailing edge. Two helpers turn the raw name and the kilobyte count into the
 * icon asset and the size text. The finished row is handed to a status banner as its content, and
 * the banner's warning is presented when the name has more characters than the limit allows.
 */
#include "VestrelSecureMail/Details/MailAttachmentView.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "foundation/Decimal.h"
#include "foundation/NumberFormatter.h"
#include "ui/Views.h"

#include <algorithm>
#include <cctype>

namespace hvk {

namespace {

// Counts characters, not bytes: a name in another script is not longer than it looks.
std::size_t mailAttachmentCharacterCount(std::string_view text) {
    // Skips UTF-8 continuation bytes, whose top two bits are 10. "é" is stored as C3 A9: C3 is
    // counted, A9 is not, which gives one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

// Picks the icon from the text after the last dot of the last path component, ignoring case:
// "a.b/Scan.PDF" gives "pdf". Cutting at the slash first keeps a dot in a folder name from being
// taken for an extension.
std::string mailAttachmentIconName(std::string_view fileName) {
    std::string extension;
    const auto slash = fileName.find_last_of('/');
    const auto name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    // A name with no dot, or ending in one such as "report.", leaves the extension empty and falls
    // through to the unknown icon. The unsigned cast matters because tolower is undefined for
    // negative char values.
    if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos && dot + 1 < name.size())
        for (char c : name.substr(dot + 1))
            extension.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (extension == "zip")
        return "Icons/Docs/Zip/Outlined-30";
    if (extension == "pdf")
        return "Icons/Docs/Document/Outlined-30";
    if (extension == "jpeg" || extension == "jpg" || extension == "png")
        return "Icons/Docs/Image/Outlined-30";
    if (extension == "txt")
        return "Icons/TransactionType/eBill/Outlined-30";
    return "Icons/Mail/Unknown/Outlined-30";
}

// Uses decimal units, 1000 KB to the MB: 999 stays in KB, while 1000 gives 1 MB without a decimal,
// since no fraction digits are required.
std::string mailAttachmentSizeText(std::int64_t kilobytes) {
    NumberFormatter formatter;
    formatter.numberStyle = NumberFormatter::Style::decimal;
    formatter.minimumFractionDigits = 0;
    if (kilobytes < 1000) {
        formatter.maximumFractionDigits = 0;
        return formatter.string(Decimal(kilobytes)) + " KB";
    }
    // One decimal at most, halves rounded up: 1250 KB is 1.25 and shows as 1.3 MB.
    formatter.maximumFractionDigits = 1;
    formatter.roundingMode = NumberFormatter::RoundingMode::halfUp;
    return formatter.string(Decimal(kilobytes) / Decimal(1000)) + " MB";
}

AnyView MailAttachmentView::body() const {
    auto row = HStack({.alignment = VAlign::center},
                      {
                          assetImage(mailAttachmentIconName(attachment.fileName))
                              .foregroundColor(ColorAssets::graphicsIconStandard())
                              .padding(Edges::trailing, 8),
                          HStack({.alignment = VAlign::center, .spacing = 4},
                                 {
                                     Text(attachment.fileName)
                                         .foregroundColor(ColorAssets::typographyText())
                                         .font(Typography::bodyMediumM())
                                         .lineLimit(1)
                                         .accessibilityIdentifier("mail_attachment_name"),
                                     Text("- " + mailAttachmentSizeText(attachment.fileSize))
                                         .foregroundColor(ColorAssets::typographyTextSecondary())
                                         .font(Typography::bodyMediumM())
                                         .lineLimit(1)
                                         .fixedSize()
                                         .accessibilityIdentifier("mail_attachment_size"),
                                 })
                              .lineLimit(1)
                              .font(Typography::bodyRegularM())
                              .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}),
                          Spacer(),
                          accessoryView ? accessoryView() : AnyView(),
                      });
    // Strictly greater, so a name exactly at the limit brings up no warning.
    const bool longName = mailAttachmentCharacterCount(attachment.fileName) > mailAttachmentLongFileNameLimit;
    // The presented flag is a constant binding computed from the name, so nothing the banner
    // writes to it can change it; a rebuilt row works it out again.
    StatusBanner banner{
        .kind = status_banner::Warning{false},
        .title = L10n::securemail_module_new_mail_attachment_long_file_name_text(),
        .useSystemPadding = true,
        .horizontalPadding = 20,
        .verticalPadding = 5,
        .changeContentFont = true,
        .keepContentOnDismiss = true,
        .isPresented = Binding<bool>::constant(longName),
        .content = [row] { return row; },
    };
    return AnyView(std::move(banner)).accessibilityIdentifier("mail_attachment_" + attachment.id);
}

} // namespace hvk
