#pragma once
// A card's use by world region: each region with its blocking state and, for a temporary
// release, its time range; the list answer; and the body that changes one region. The region's
// signature is the back-end's and goes back unchanged.
#include "VestrelCore/Models/Hasher.h"
#include "foundation/Date.h"
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

/// Not checked for `from` before `to`.
struct TimeRange {
    Date from;
    Date to;

    friend bool operator==(const TimeRange&, const TimeRange&) = default;
    static constexpr auto codingKeys =
        json::keys(json::key("from", &TimeRange::from), json::key("to", &TimeRange::to));
};

struct Region {
    enum class BlockingState { active, blocked, temporaryActive };

    std::string regionId;
    std::string regionName;
    BlockingState blockingState = BlockingState::blocked;
    /// None differs from an empty list.
    std::optional<std::vector<std::string>> countries;
    std::string signature;
    std::optional<TimeRange> timeRange;

    const std::string& id() const { return regionId; }
    /// Usable now or within a time range.
    bool allowsUse() const { return blockingState == BlockingState::active || hasTimeRestriction(); }
    /// The release is tied to a time range: a temporary state, or any state with a range.
    bool hasTimeRestriction() const {
        return blockingState == BlockingState::temporaryActive || timeRange.has_value();
    }

    friend bool operator==(const Region&, const Region&) = default;
    static constexpr auto codingKeys = json::keys(
        json::key("regionId", &Region::regionId), json::key("regionName", &Region::regionName),
        json::key("blockingState", &Region::blockingState), json::key("countries", &Region::countries),
        json::key("signature", &Region::signature), json::key("timeRange", &Region::timeRange));
};

struct CardRegionsResponse {
    std::vector<Region> regions;

    friend bool operator==(const CardRegionsResponse&, const CardRegionsResponse&) = default;
    static constexpr auto codingKeys = json::keys(json::key("regions", &CardRegionsResponse::regions));
};

/// `regionName` and `signature` are the changed region's; its id goes into the path. A time
/// range only goes with `temporaryActive`.
struct UpdateRegionBlockingStateRequestBody {
    Region::BlockingState blockingState = Region::BlockingState::blocked;
    std::string regionName;
    std::string signature;
    std::optional<TimeRange> timeRange;

    static constexpr auto codingKeys =
        json::keys(json::key("blockingState", &UpdateRegionBlockingStateRequestBody::blockingState),
                   json::key("regionName", &UpdateRegionBlockingStateRequestBody::regionName),
                   json::key("signature", &UpdateRegionBlockingStateRequestBody::signature),
                   json::key("timeRange", &UpdateRegionBlockingStateRequestBody::timeRange));
};

} // namespace hvk

/// Over the same fields as equality.
template <> struct std::hash<hvk::TimeRange> {
    std::size_t operator()(const hvk::TimeRange& range) const noexcept {
        return hvk::Hasher()
            .combine(range.from.timeIntervalSinceReferenceDate())
            .combine(range.to.timeIntervalSinceReferenceDate())
            .finalize();
    }
};

template <> struct std::hash<hvk::Region> {
    std::size_t operator()(const hvk::Region& region) const noexcept {
        hvk::Hasher hasher;
        hasher.combine(region.regionId).combine(region.regionName).combine(region.blockingState);
        hasher.combine(region.countries.has_value());
        if (region.countries) {
            hasher.combine(region.countries->size());
            for (const auto& country : *region.countries)
                hasher.combine(country);
        }
        return hasher.combine(region.signature).combine(region.timeRange).finalize();
    }
};

template <> struct hvk::json::RawValues<hvk::Region::BlockingState> {
    using enum hvk::Region::BlockingState;
    static constexpr std::array cases{std::pair{active, std::string_view("ACTIVE")},
                                      std::pair{blocked, std::string_view("BLOCKED")},
                                      std::pair{temporaryActive, std::string_view("TEMPORARY_ACTIVE")}};
};
