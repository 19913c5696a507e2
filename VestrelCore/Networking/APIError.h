#pragma once
// `APIError`: how every failed back-end call reaches its caller, decoded from the error body or
// made here for failures without one. Decodable, never encoded.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Networking/MultipleMessagesAdditionalInfo.h"
#include "VestrelCore/Networking/UserMessage.h"
#include "json/Containers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct APIError {
    /// Read leniently: a whole JSON number, or a text, boolean or number whose plain text is a
    /// decimal integer ("404", "+404", 404.0).
    std::int64_t status = 0;
    std::optional<std::string> title;
    std::optional<std::string> detail;
    std::optional<std::string> code;
    std::optional<std::string> correctedValue;
    std::optional<std::string> fieldName;
    std::optional<std::string> type;
    std::optional<std::string> message;
    /// As sent; not read as a date.
    std::optional<std::string> timestamp;
    std::optional<std::string> path;
    std::optional<std::string> error;
    std::optional<std::string> customerSegment;
    std::optional<std::string> serviceType;
    std::optional<std::string> errorSource;
    std::optional<Amount> amount;
    std::optional<std::vector<UserMessage>> userMessages;
    std::optional<std::vector<MultipleMessagesAdditionalInfo>> additionalInfo;

    /// "\n ERROR title: <title>\nERROR details: <detail>\nERROR code: <code>"; absent fields add nothing.
    std::string errorDescription() const;
    std::string description() const { return errorDescription(); }

    /// Shared errors, each made once on first use (texts in the language of that moment).
    static const APIError& general();      // 0, "general_error_title" / "general_error_caption"
    static const APIError& timeout();      // 408, "timeout_problem_title_error" / "..._description_error"
    static const APIError& accessDenied(); // 0, "generic_access_denied" as title and detail
    static const APIError& notFound();     // 404, no texts
    static const APIError& unauthorized(); // 401, no texts

    static APIError decode(const json::Decoder& decoder);

    friend bool operator==(const APIError&, const APIError&) = default;
};

/// The status of an error body's "status" value as the lenient rule reads it; none when it does
/// not read. Exposed for the tests of the rule.
std::optional<std::int64_t> lenientStatus(const JSONValue& value);

} // namespace hvk
