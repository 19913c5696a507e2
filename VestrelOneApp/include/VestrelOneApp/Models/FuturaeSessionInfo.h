#pragma once
// A pending session of the strong-authentication service, as the session lookup hands it over
// (the SDK's answer written out as JSON): who it is for, what kind it is, when it runs out, and
// the details to show.
#include "json/CodingKeys.h"
#include "json/Containers.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

struct FuturaeSessionInfo {
    enum class SessionType { login, payment, mdm, generic };

    std::string sessionId;
    std::string userId;
    SessionType type = SessionType::generic;
    /// The moment the session expires, in seconds since 1970-01-01 00:00 UTC.
    double timeout = 0;
    /// None unless "extra_info" is a list of text-to-text objects.
    std::optional<std::vector<std::map<std::string, std::string>>> extraInfo;

    /// Decoding rules: "type" is upper-cased before it is matched (any other text is `generic`);
    /// a missing or ill-shaped "extra_info" gives none and never fails the decoding.
    static FuturaeSessionInfo decode(const json::Decoder& decoder);

    friend bool operator==(const FuturaeSessionInfo&, const FuturaeSessionInfo&) = default;
};

/// Exactly one of the four raw values (case-sensitive); none for any other text.
std::optional<FuturaeSessionInfo::SessionType> sessionTypeFromRawValue(std::string_view raw);
std::string_view rawValue(FuturaeSessionInfo::SessionType type);

template <> struct json::RawValues<FuturaeSessionInfo::SessionType> {
    using T = FuturaeSessionInfo::SessionType;
    static constexpr std::array cases{
        std::pair{T::login, std::string_view("TYPE_TRANSACTION_LOGIN")},
        std::pair{T::payment, std::string_view("TYPE_TRANSACTION_PAYMENT")},
        std::pair{T::mdm, std::string_view("TYPE_TRANSACTION_MDM")},
        std::pair{T::generic, std::string_view("generic")},
    };
};

} // namespace hvk
