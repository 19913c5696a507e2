/*
 * Builds one row of a mail list from a mailbox item. MailItemViewModel::init turns the item into
 * plain display values, and MailItemView::body lays these out without going back to the item: an
 * unread dot, the participant and date, then the subject, a preview of up to two lines and an
 * attachment mark. Date and preview are optional in the model, and a row leaves out whichever is
 * not set.
 */
#include "VestrelSecureMail/Row/MailItemView.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "foundation/RegularExpression.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

namespace hvk {

// Folds each run of white space into one space, so that line breaks do not use up the two preview
// lines: "Hallo," and "Welt" with an empty line between them become "Hallo, Welt". White space at
// the start or end also shrinks to one space and is not removed.
std::string mailRowPreviewText(const std::string& body) {
    // Unicode white space too: no-break, thin and ideographic spaces of pasted texts.
    static const auto runs = RegularExpression::make("[\\s\\n]+");
    // The pattern is built once, on the first call; if that gave no expression, the body is
    // returned unchanged.
    return runs ? runs->replacingMatches(body, " ") : body;
}

MailItemViewModel MailItemViewModel::init(const MailboxItem& mailboxItem) {
    // The sender names the row if there is one, else the receiver; with neither, the name stays
    // empty.
    std::string participant;
    if (mailboxItem.sender)
        participant = mailboxItem.sender->name;
    else if (mailboxItem.receiver)
        participant = mailboxItem.receiver->name;
    return MailItemViewModel{
        .participant = std::move(participant),
        .subject = mailboxItem.subject,
        .body = mailRowPreviewText(mailboxItem.body),
        .date = mailboxItem.dateText(),
        .isUnread = mailboxItem.status == MailStatus::unread,
        .hasAttachments = !mailboxItem.attachments.empty(),
    };
}

AnyView MailItemView::body() const {
    const auto& model = viewModel;
    // A vector, because the date is appended just when it is set; the spacer before it pushes it
    // to the trailing edge.
    std::vector<AnyView> topLine{
        Text(model.participant).font(Typography::bodyMediumM()).lineLimit(1).accessibilityIdentifier(
            "mail_row_participant"),
        Spacer(),
    };
    if (model.date)
        topLine.push_back(
            Text(*model.date).font(Typography::bodyRegularS()).accessibilityIdentifier("mail_row_date"));
    std::vector<AnyView> texts{Text(model.subject)
                                   .foregroundColor(ColorAssets::typographyText())
                                   .font(Typography::bodyMediumM())
                                   .lineLimit(1)
                                   .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                                   .accessibilityIdentifier("mail_row_subject")};
    if (model.body)
        texts.push_back(Text(*model.body)
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .font(Typography::bodyRegularXS())
                            .lineLimit(2)
                            .accessibilityIdentifier("mail_row_preview"));
    // The unread dot and the attachment mark stay in the layout and merely turn transparent, so
    // the texts keep their place whether or not a mark shows. Transparency alone is a visual
    // matter, so accessibilityHidden takes the opposite condition to keep an invisible mark from
    // being announced.
    return HStack(
        {.alignment = VAlign::center, .spacing = 8},
        {
            Circle()
                .fill(ColorAssets::standardAccent500())
                .frame(8, 8)
                .opacity(model.isUnread ? 1 : 0)
                .accessibilityIdentifier("mail_row_unread_marker")
                .accessibilityHidden(!model.isUnread),
            VStack(
                {.alignment = HAlign::leading, .spacing = 4},
                {
                    HStack({.alignment = VAlign::center, .spacing = 2}, std::move(topLine))
                        .foregroundColor(ColorAssets::typographyTextSecondary()),
                    HStack({.alignment = VAlign::top, .spacing = 2},
                           {
                               VStack({.alignment = HAlign::leading, .spacing = 2}, std::move(texts))
                                   .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}),
                               Spacer(),
                               assetImage("Icons/Docs/Attachement/Outlined-20")
                                   .opacity(model.hasAttachments ? 1 : 0)
                                   .accessibilityIdentifier("mail_row_attachment_marker")
                                   .accessibilityHidden(!model.hasAttachments),
                           }),
                })
                .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}),
        });
}

} // namespace hvk
