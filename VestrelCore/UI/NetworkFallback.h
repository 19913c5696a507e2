#pragma once
// The error handling of most data screens. `NetworkFallbackModifier` shows a fallback page in
// place of the screen: no network while the device is offline (when it follows reachability), an
// offline page for a request that failed for lack of connection, a server-error page for status
// 500 and a general "cannot be loaded" page for other errors. `RefreshableModifier` adds
// pull-to-refresh.
#include "foundation/Error.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <optional>

namespace hvk {

struct NetworkFallbackModifier {
    Binding<std::optional<Error>> error = Binding<std::optional<Error>>::constant(std::nullopt);
    bool showGeneralErrorOverlay = false;
    bool showInternalServerErrorOverlay = true;
    bool showUpperButton = true;
    /// What the server-error page's back button does instead of going back.
    std::function<void()> upperButtonAction = nullptr;
    /// Reloads the screen's data.
    std::function<void()> reload = nullptr;
    /// Follows the reachability publisher of the environment (the shared one by default).
    bool isMonitoringReachability = false;

    /// The reachability-only form: no error, the no-network page while the device is offline,
    /// and a reload when it is back.
    static NetworkFallbackModifier reachabilityOnly(std::function<void()> reload);

    AnyView body(const AnyView& content, ViewContext& cx) const;
};

AnyView networkFallback(const AnyView& view, Binding<std::optional<Error>> error, bool showGeneralErrorOverlay,
                        bool showInternalServerErrorOverlay, bool showUpperButton,
                        std::function<void()> upperButtonAction, std::function<void()> reload);
AnyView networkFallback(const AnyView& view, std::function<void()> reload);

/// Pull-to-refresh that schedules `refresh` on the main queue and returns at once, so the
/// indicator ends as soon as the gesture is handled; the screen's own loading state shows the
/// reload.
struct RefreshableModifier {
    std::function<void()> refresh;

    AnyView body(const AnyView& content, ViewContext& cx) const;
};

AnyView refreshableOnSupportedOS(const AnyView& view, std::function<void()> refresh);

} // namespace hvk
