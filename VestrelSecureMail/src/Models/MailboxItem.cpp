/*
 * Translates the mailbox enums to and from their raw texts, decodes attachments, and answers what
 * a mail's date reads as and which actions it offers. For the enums that use a json::RawValues
 * table, both directions read that one table, so a spelling cannot differ between them; ImageType
 * has its own switch instead. The date text and the action checks are worked out from the item's
 * fields on demand and store nothing.
 */
#include "VestrelSecureMail/Models/MailboxItem.h"

#include "VestrelCore/Extensions/DateExtensions.h"
#include "json/Coding.h"
#include "json/Containers.h"

#include <algorithm>

namespace hvk {

namespace {

// A value that the table lacks gives an empty view, not an error.
template <class E> std::string_view mailRawValueOf(E value) {
    for (const auto& [item, text] : json::RawValues<E>::cases)
        if (item == value)
            return text;
    return {};
}

template <class E> std::optional<E> mailCaseOf(std::string_view text) {
    for (const auto& [item, raw] : json::RawValues<E>::cases)
        if (raw == text)
            return item;
    return std::nullopt;
}

} // namespace

std::string_view rawValue(MailboxType type) {
    return mailRawValueOf(type);
}
std::string_view rawValue(MailStatus status) {
    return mailRawValueOf(status);
}
std::string_view rawValue(MailboxItem::Action action) {
    return mailRawValueOf(action);
}

std::string_view rawValue(ImageType type) {
    switch (type) {
    case ImageType::jpeg:
        return "jpeg";
    case ImageType::jpg:
        return "jpg";
    case ImageType::png:
        return "png";
    }
    return {};
}

std::optional<MailboxType> mailboxType(std::string_view text) {
    return mailCaseOf<MailboxType>(text);
}

// Tries rawValue on the three types, so the spellings live in that switch alone. The match is
// exact: "png" is found, "PNG" gives nullopt.
std::optional<ImageType> imageType(std::string_view text) {
    for (const auto type : {ImageType::jpeg, ImageType::jpg, ImageType::png})
        if (rawValue(type) == text)
            return type;
    return std::nullopt;
}

MailboxItem::Attachment MailboxItem::Attachment::decode(json::KeyedDecodingContainer& container) {
    Attachment attachment;
    attachment.id = container.decode<std::string>("id");
    attachment.fileName = container.decode<std::string>("fileName");
    attachment.fileSize = container.decode<std::int64_t>("fileSize");
    if (const auto text = container.decodeIfPresent<std::string>("fileURL")) {
        auto url = URL::parse(*text);
        // An absent fileURL is allowed, but a text that is present and does not parse is reported
        // as corrupt data.
        if (!url)
            container.fail(DecodingError::Kind::dataCorrupted, "fileURL", "not a URL: " + *text);
        attachment.fileURL = std::move(url);
    }
    return attachment;
}

std::string MailboxItem::dateText(Date now, const Calendar& calendar) const {
    // The received date wins over the sent one; with neither, the text is empty.
    const auto date = received ? received : sent;
    if (!date)
        return {};
    // Today has to be tested before the year, as today also lies in this year. With now on 3 March
    // 2026, a mail of that day shows its time, one of 10 January the month and day, and one of 30
    // December 2025 the date with its year.
    if (calendar.isDateInToday(*date, now))
        return timeText(*date, calendar);
    if (calendar.isDate(*date, now, CalendarComponent::year))
        return monthDayText(*date, calendar);
    return dayMonthYearText(*date, calendar);
}

bool MailboxItem::canReply() const {
    return std::find(actions.begin(), actions.end(), Action::reply) != actions.end();
}

bool MailboxItem::canArchive() const {
    return std::find(actions.begin(), actions.end(), Action::archival) != actions.end();
}

bool MailboxItem::canDownload() const {
    return std::find(actions.begin(), actions.end(), Action::download) != actions.end();
}

} // namespace hvk
