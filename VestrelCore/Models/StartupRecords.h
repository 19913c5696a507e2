#pragma once
// The results of the start-up checks (app version, maintenance) and the content of generic banners
// and buttons that modules hand each other.
#include "VestrelCore/Models/Hasher.h"
#include "VestrelCore/Models/StatusBannerKind.h"
#include "json/CodingKeys.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace hvk {

/// `optionalUpdate`: true a newer version may be installed, false one must be, absent none is due.
struct AppUpdateCheckData {
    std::optional<bool> optionalUpdate;
    std::optional<std::string> nextAuthStep; // carried, not interpreted

    static constexpr auto codingKeys =
        json::keys(json::key("optionalUpdate", &AppUpdateCheckData::optionalUpdate),
                   json::key("nextAuthStep", &AppUpdateCheckData::nextAuthStep));
};

/// One maintenance notice; built in code, and its own identity in lists.
struct MaintenanceResponse {
    std::optional<bool> maintenanceActive;
    bool systemAvailable = true;
    std::optional<std::string> maintenanceTitle;
    std::optional<std::string> maintenanceText;
    std::optional<std::string> maintenanceTitleAndText;

    friend bool operator==(const MaintenanceResponse&, const MaintenanceResponse&) = default;
};

struct BannerConfiguration {
    std::optional<std::string> title;
    std::optional<std::string> description;
    StatusBannerKind type;
};

struct ButtonConfiguration {
    std::string text;
    std::function<void()> action;
};

} // namespace hvk

template <> struct std::hash<hvk::MaintenanceResponse> {
    std::size_t operator()(const hvk::MaintenanceResponse& notice) const noexcept {
        return hvk::Hasher()
            .combine(notice.maintenanceActive)
            .combine(notice.systemAvailable)
            .combine(notice.maintenanceTitle)
            .combine(notice.maintenanceText)
            .combine(notice.maintenanceTitleAndText)
            .finalize();
    }
};
