#pragma once
// The mails of the secure mailbox as the back-end sends them. Enumerations travel as their raw
// value text; an unknown `MailStatus` or `MailboxType` fails the decoding, an unknown action
// becomes `MailboxItem::Action::unknown` so new server actions never break a mailbox.
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "foundation/URL.h"
#include "json/CodingKeys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

namespace json {
class KeyedDecodingContainer;
}

enum class MailboxType { inOut, inbox, out, archive, all };
enum class MailStatus { all, read, unread, replied, sent, archived };
/// The file type into which a picked image is exported (never sent by itself).
enum class ImageType { jpeg, jpg, png };

/// "IN_OUT", "IN", "OUT", "ARCHIVE", "ALL".
std::string_view rawValue(MailboxType type);
/// "ALL", "READ", "UNREAD", "REPLIED", "SENT", "ARCHIVED".
std::string_view rawValue(MailStatus status);
/// "jpeg", "jpg", "png".
std::string_view rawValue(ImageType type);
/// The case of exactly that raw value; none for any other text.
std::optional<MailboxType> mailboxType(std::string_view rawValue);
std::optional<ImageType> imageType(std::string_view rawValue);

struct MailboxItem {
    enum class Action { reply, archival, statusUpdate, download, unknown };

    struct Attachment {
        /// What the download asks for.
        std::string id;
        std::string fileName;
        /// Whole kilobytes of 1,000 bytes, rounded up.
        std::int64_t fileSize = 0;
        std::optional<URL> fileURL;

        static Attachment decode(json::KeyedDecodingContainer& container);
        friend bool operator==(const Attachment&, const Attachment&) = default;
    };

    struct Participant {
        std::string id;
        std::string name;

        static constexpr auto codingKeys =
            json::keys(json::key("id", &Participant::id), json::key("name", &Participant::name));
        friend bool operator==(const Participant&, const Participant&) = default;
    };

    std::string mailId;
    std::string subject;
    std::string body;
    std::vector<Attachment> attachments;
    MailStatus status = MailStatus::unread;
    std::vector<Action> actions;
    std::optional<Participant> sender;
    std::optional<Participant> receiver;
    std::optional<Date> received;
    std::optional<Date> sent;

    static constexpr auto codingKeys =
        json::keys(json::key("mailId", &MailboxItem::mailId), json::key("subject", &MailboxItem::subject),
                   json::key("body", &MailboxItem::body), json::key("attachments", &MailboxItem::attachments),
                   json::key("status", &MailboxItem::status), json::key("actions", &MailboxItem::actions),
                   json::key("sender", &MailboxItem::sender), json::key("receiver", &MailboxItem::receiver),
                   json::key("received", &MailboxItem::received), json::key("sent", &MailboxItem::sent));
    friend bool operator==(const MailboxItem&, const MailboxItem&) = default;

    /// The identifier in lists.
    const std::string& id() const { return mailId; }
    /// `received`, else `sent`: today as "h:mm", this year as "MMM d", else "dd MMM yyyy"; empty
    /// without either date.
    std::string dateText(Date now = Date::now(), const Calendar& calendar = Calendar::current()) const;
    bool canReply() const;
    bool canArchive() const;
    bool canDownload() const;
};

/// "REPLY", "ARCHIVAL", "STATUS_UPDATE", "DOWNLOAD", "unknown".
std::string_view rawValue(MailboxItem::Action action);

template <> struct json::RawValues<MailboxType> {
    static constexpr std::array cases{
        std::pair{MailboxType::inOut, std::string_view("IN_OUT")},
        std::pair{MailboxType::inbox, std::string_view("IN")},
        std::pair{MailboxType::out, std::string_view("OUT")},
        std::pair{MailboxType::archive, std::string_view("ARCHIVE")},
        std::pair{MailboxType::all, std::string_view("ALL")},
    };
};

template <> struct json::RawValues<MailStatus> {
    static constexpr std::array cases{
        std::pair{MailStatus::all, std::string_view("ALL")},
        std::pair{MailStatus::read, std::string_view("READ")},
        std::pair{MailStatus::unread, std::string_view("UNREAD")},
        std::pair{MailStatus::replied, std::string_view("REPLIED")},
        std::pair{MailStatus::sent, std::string_view("SENT")},
        std::pair{MailStatus::archived, std::string_view("ARCHIVED")},
    };
};

template <> struct json::RawValues<MailboxItem::Action> {
    static constexpr std::array cases{
        std::pair{MailboxItem::Action::reply, std::string_view("REPLY")},
        std::pair{MailboxItem::Action::archival, std::string_view("ARCHIVAL")},
        std::pair{MailboxItem::Action::statusUpdate, std::string_view("STATUS_UPDATE")},
        std::pair{MailboxItem::Action::download, std::string_view("DOWNLOAD")},
        std::pair{MailboxItem::Action::unknown, std::string_view("unknown")},
    };
    static constexpr MailboxItem::Action unknownCase = MailboxItem::Action::unknown;
};

} // namespace hvk
