#pragma once
// The insight cards of the home screen as the back-end sends them. An insight is identified by
// its `dismissId`, or by its title when it has none; no other field takes part in equality.
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct Progress {
    /// Carried only; not shown.
    std::int64_t value = 0;
    /// The alert badge's path, relative to the finance-manager address.
    std::optional<std::string> alertIcon;

    friend bool operator==(const Progress&, const Progress&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("value", &Progress::value), json::key("alertIcon", &Progress::alertIcon));
};

struct Insight {
    /// The insight's type, sent to dismiss every insight of that type.
    std::optional<std::string> dismissAllId;
    /// This one insight, sent to dismiss it.
    std::optional<std::string> dismissId;
    /// Carried only.
    std::string iconUrl;
    /// Relative to the finance-manager address.
    std::string relativeIconUrl;
    std::string title;
    std::optional<std::string> description;
    /// An internal route or a web address.
    std::optional<std::string> action;
    std::optional<std::string> actionTitle;
    std::optional<Progress> progress;

    /// `dismissId`, else the title.
    const std::string& id() const { return dismissId ? *dismissId : title; }
    friend bool operator==(const Insight& a, const Insight& b) { return a.id() == b.id(); }

    static constexpr auto codingKeys = json::keys(
        json::key("dismissAllId", &Insight::dismissAllId), json::key("dismissId", &Insight::dismissId),
        json::key("iconUrl", &Insight::iconUrl), json::key("relativeIconUrl", &Insight::relativeIconUrl),
        json::key("title", &Insight::title), json::key("description", &Insight::description),
        json::key("action", &Insight::action), json::key("actionTitle", &Insight::actionTitle),
        json::key("progress", &Insight::progress));
};

struct InsightsResponse {
    /// In display order.
    std::vector<Insight> insights;

    friend bool operator==(const InsightsResponse&, const InsightsResponse&) = default;

    static constexpr auto codingKeys = json::keys(json::key("insights", &InsightsResponse::insights));
};

} // namespace hvk
