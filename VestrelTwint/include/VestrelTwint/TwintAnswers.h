#pragma once
// The answers to the TWINT app under its redirect address (RFC 6749, 4.1.2): error answers are
// composed as query items (every value percent-encoded, "&" after an existing query) and only
// for a redirect address whose scheme is one of the TWINT app's configured schemes.
#include "VestrelTwint/OpenTwintAppClient.h"
#include "foundation/URL.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct TwintErrorAnswer {
    std::string_view error;
    std::string_view description;
};

namespace twint_answer {
inline constexpr TwintErrorAnswer accessDenied{"access_denied", "user declined consent"};
inline constexpr TwintErrorAnswer temporarilyUnavailable{"temporarily_unavailable", "timeout auth endpoint"};
inline constexpr TwintErrorAnswer serverError{"server_error", "error auth endpoint"};
inline constexpr TwintErrorAnswer invalidRequest{"invalid_request", "missing or malformed parameter"};
} // namespace twint_answer

/// Whether `url`'s scheme is exactly one of `schemes`.
bool isTwintAppAddress(const URL& url, const std::vector<std::string>& schemes);

/// `redirectUri` with "error", "error_description" and, when given, "state" added to its query.
/// None when the address is no URL or its scheme is not one of `schemes`.
std::optional<URL> twintErrorAnswerURL(std::string_view redirectUri, TwintErrorAnswer answer,
                                       const std::optional<std::string>& state,
                                       const std::vector<std::string>& schemes);

/// Opens `url` in the TWINT app when the system can; whether it was handed over.
bool openInTwintApp(const OpenTwintAppClient& client, const URL& url);

} // namespace hvk
