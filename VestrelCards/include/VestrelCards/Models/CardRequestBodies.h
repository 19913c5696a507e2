#pragma once
// The bodies of a limit change and of a replacement order. Optional fields are left out when
// absent, never sent as null; limit values keep their decimal digits exactly.
#include "VestrelCards/Models/CardLimitType.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// One limit to set; `from` and `to` bound a temporary limit. Also decodable.
struct LimitEntry {
    CardLimitType type = CardLimitType::daily;
    Decimal value;
    std::optional<Date> from;
    std::optional<Date> to;

    friend bool operator==(const LimitEntry&, const LimitEntry&) = default;
    static constexpr auto codingKeys =
        json::keys(json::key("type", &LimitEntry::type), json::key("value", &LimitEntry::value),
                   json::key("from", &LimitEntry::from), json::key("to", &LimitEntry::to));
};

struct CardLimitChangeBody {
    /// Always written, also when empty.
    std::vector<LimitEntry> limits;

    static constexpr auto codingKeys = json::keys(json::key("limits", &CardLimitChangeBody::limits));
};

struct ReplaceRequestBody {
    std::optional<std::vector<std::string>> addressAccountOwner;
    std::optional<std::vector<std::string>> addressCardOwner;
    bool orderNewPin = false;
    /// The `code` of the chosen order option.
    std::int64_t replaceReasonCode = 0;

    static constexpr auto codingKeys =
        json::keys(json::key("addressAccountOwner", &ReplaceRequestBody::addressAccountOwner),
                   json::key("addressCardOwner", &ReplaceRequestBody::addressCardOwner),
                   json::key("orderNewPin", &ReplaceRequestBody::orderNewPin),
                   json::key("replaceReasonCode", &ReplaceRequestBody::replaceReasonCode));
};

} // namespace hvk
