#pragma once
// Shows a fallback page in place of a screen: no network while the device is offline, an offline
// page for a request that failed for lack of connection, a server-error page for status 500 and
// a general page for other errors.
#include "foundation/Error.h"
#include "ui/View.h"

#include <functional>
#include <optional>

namespace hvk {

enum class ReachabilityStatus;

struct NetworkFallbackModifier {
    Binding<std::optional<Error>> error;
    bool showGeneralErrorOverlay = false;
    bool showInternalServerErrorOverlay = true;
    bool showUpperButton = true;
    std::function<void()> upperButtonAction;
    std::function<void()> reload;
    /// Follows the shared reachability publisher (the reachability-only form).
    bool isMonitoringReachability = false;

    /// The reachability-only form: no error binding.
    static NetworkFallbackModifier reachabilityOnly(std::function<void()> reload);

    AnyView body(const AnyView& content, ViewContext& cx) const;
};

AnyView networkFallback(const AnyView& view, Binding<std::optional<Error>> error, bool showGeneralErrorOverlay,
                        bool showInternalServerErrorOverlay, bool showUpperButton,
                        std::function<void()> upperButtonAction, std::function<void()> reload);
AnyView networkFallback(const AnyView& view, std::function<void()> reload);

} // namespace hvk
