#pragma once
// `StatusBannerKind`: the kind of a status banner with its dismiss options, as the feedback views
// take it.
#include <variant>

namespace hvk {

namespace status_banner {
struct Success {
    bool autoDismiss = false;
    friend bool operator==(const Success&, const Success&) = default;
};
struct Information {
    bool dismissible = false;
    bool autoDismiss = false;
    friend bool operator==(const Information&, const Information&) = default;
};
struct Warning {
    bool autoDismiss = false;
    friend bool operator==(const Warning&, const Warning&) = default;
};
} // namespace status_banner

using StatusBannerKind =
    std::variant<status_banner::Success, status_banner::Information, status_banner::Warning>;

} // namespace hvk
