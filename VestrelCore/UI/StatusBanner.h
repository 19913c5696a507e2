#pragma once
// The status banners inside a screen's content: a titled banner with description, bullet
// points and content of its own (`StatusBanner`), and the plain one of list rows
// (`RegularStatusBanner`). Kept to what the error banners need: no icons, no dismiss control,
// no timed dismissal.
#include "VestrelCore/Models/StatusBannerKind.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// "success", "information" or "warning".
const char* name(const StatusBannerKind& kind) noexcept;

struct StatusBanner {
    StatusBannerKind kind;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::vector<std::optional<std::string>> bullets;
    bool useSystemPadding = true;
    double horizontalPadding = 0;
    double verticalPadding = 0;
    bool changeContentFont = true;
    bool keepContentOnDismiss = false;
    Binding<bool> isPresented = Binding<bool>::constant(true);
    std::function<void()> onDismiss = nullptr;
    /// None: no content.
    std::function<AnyView()> content = nullptr;

    AnyView body() const;
};

struct RegularStatusBanner {
    StatusBannerKind kind;
    std::optional<std::string> title;
    std::optional<std::string> description;

    AnyView body() const;
};

} // namespace hvk
