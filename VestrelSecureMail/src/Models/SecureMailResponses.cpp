/*
 * Decodes a mail subject whose recipient arrives as the flat keys recipientId and recipientName,
 * and supplies the icon and identifier values.
 */
#include "VestrelSecureMail/Models/SecureMailResponses.h"

#include "foundation/UUID.h"
#include "json/Coding.h"
#include "json/Containers.h"

namespace hvk {

std::optional<std::string> securemail::Recipient::icon() const {
    return std::string("Icons/Admin/Profile/Outlined-30");
}

Subject Subject::decode(json::KeyedDecodingContainer& container) {
    Subject subject;
    subject.subject = container.decode<std::string>("subject");
    subject.recipient.id = container.decode<std::string>("recipientId");
    subject.recipient.name = container.decode<std::string>("recipientName");
    return subject;
}

// Draws a new random UUID per call, so two calls on one subject give different texts.
std::string Subject::identifier() const {
    return UUID::random().uuidString();
}

} // namespace hvk
