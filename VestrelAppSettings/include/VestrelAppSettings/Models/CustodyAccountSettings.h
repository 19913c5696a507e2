#pragma once
// The order notifications of a custody account: the answer of GET
// "accounts/custody/<id>/notification-settings" and the body of its PUT, which carries only the
// switches it changes.
#include "VestrelCore/Models/SanityValue.h"
#include "json/CodingKeys.h"

#include <optional>

namespace hvk {

struct CustodyAccountSettingsResponse {
    SanityValue sanityValue = SanityValue::dataComplete;
    std::optional<bool> buyOrderEnabled;
    std::optional<bool> sellOrderEnabled;

    static constexpr auto codingKeys =
        json::keys(json::key("sanityValue", &CustodyAccountSettingsResponse::sanityValue),
                   json::key("buyOrderEnabled", &CustodyAccountSettingsResponse::buyOrderEnabled),
                   json::key("sellOrderEnabled", &CustodyAccountSettingsResponse::sellOrderEnabled));
    friend bool operator==(const CustodyAccountSettingsResponse&,
                           const CustodyAccountSettingsResponse&) = default;
};

/// Encoded only; an absent switch is left out, so both absent give "{}".
struct CustodyAccountSettingsRequestBody {
    std::optional<bool> buyOrderEnabled;
    std::optional<bool> sellOrderEnabled;

    static constexpr auto codingKeys =
        json::keys(json::key("buyOrderEnabled", &CustodyAccountSettingsRequestBody::buyOrderEnabled),
                   json::key("sellOrderEnabled", &CustodyAccountSettingsRequestBody::sellOrderEnabled));
    friend bool operator==(const CustodyAccountSettingsRequestBody&,
                           const CustodyAccountSettingsRequestBody&) = default;
};

} // namespace hvk
