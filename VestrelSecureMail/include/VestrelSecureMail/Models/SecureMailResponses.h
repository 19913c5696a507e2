#pragma once
// The answers of the secure-mail calls besides the mails themselves: the unread counter, the
// mailbox, the bank's recipients and its predefined subjects. Every field is required.
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

namespace json {
class KeyedDecodingContainer;
}

struct CountersResponse {
    /// The number of unread secure mails.
    std::int64_t counter = 0;

    static constexpr auto codingKeys = json::keys(json::key("counter", &CountersResponse::counter));
    friend bool operator==(const CountersResponse&, const CountersResponse&) = default;
};

struct MailboxResponse {
    std::vector<MailboxItem> mailboxItems;

    static constexpr auto codingKeys = json::keys(json::key("mailboxItems", &MailboxResponse::mailboxItems));
    friend bool operator==(const MailboxResponse&, const MailboxResponse&) = default;
};

// The payment features have a `Recipient` of their own: these two live in a namespace of their own
// so the app holds both types.
namespace securemail {

/// A bank office a customer may write to (not a payment's recipient).
struct Recipient {
    std::string id;
    std::string name;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &Recipient::id), json::key("name", &Recipient::name));
    friend bool operator==(const Recipient&, const Recipient&) = default;

    const std::string& identifier() const { return id; }
    const std::string& title() const { return name; }
    /// The profile icon.
    std::optional<std::string> icon() const;
};

struct RecipientsResponse {
    std::vector<Recipient> recipients;

    static constexpr auto codingKeys = json::keys(json::key("recipients", &RecipientsResponse::recipients));
    friend bool operator==(const RecipientsResponse&, const RecipientsResponse&) = default;
};

} // namespace securemail

/// A predefined subject with the recipient that handles it. Flat on the wire ("subject",
/// "recipientId", "recipientName"). Its `identifier()` is new at every read: equality, not the id, tells
/// two subjects apart.
struct Subject {
    std::string subject;
    securemail::Recipient recipient;

    static Subject decode(json::KeyedDecodingContainer& container);
    friend bool operator==(const Subject&, const Subject&) = default;

    std::string identifier() const;
    const std::string& title() const { return subject; }
    std::optional<std::string> icon() const { return std::nullopt; }
};

struct SubjectsResponse {
    std::vector<Subject> subjects;

    static constexpr auto codingKeys = json::keys(json::key("subjects", &SubjectsResponse::subjects));
    friend bool operator==(const SubjectsResponse&, const SubjectsResponse&) = default;
};

} // namespace hvk
