#pragma once
// The limit types the back-end offers for an order kind, in its order; each says whether an order
// of that type takes a rate limit and a trigger limit.
#include "VestrelCore/Models/Hasher.h"
#include "json/CodingKeys.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace hvk {

struct RateLimit {
    std::string id; // sent back as the order's "limitTypeId"
    std::string name;
    bool rateLimit = false;
    bool triggerLimit = false;

    friend bool operator==(const RateLimit&, const RateLimit&) = default;

    static constexpr auto codingKeys = json::keys(
        json::key("id", &RateLimit::id), json::key("name", &RateLimit::name),
        json::key("rateLimit", &RateLimit::rateLimit), json::key("triggerLimit", &RateLimit::triggerLimit));
};

struct RateLimitsResponse {
    std::vector<RateLimit> rateLimits;

    static constexpr auto codingKeys = json::keys(json::key("rateLimits", &RateLimitsResponse::rateLimits));
};

} // namespace hvk

template <> struct std::hash<hvk::RateLimit> {
    std::size_t operator()(const hvk::RateLimit& limit) const noexcept {
        return hvk::Hasher()
            .combine(limit.id)
            .combine(limit.name)
            .combine(limit.rateLimit)
            .combine(limit.triggerLimit)
            .finalize();
    }
};
