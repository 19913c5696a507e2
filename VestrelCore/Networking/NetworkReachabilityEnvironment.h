#pragma once
// The reachability source as a value of the view environment; without one set, views see the
// shared live source.
#include "VestrelCore/Networking/NetworkReachability.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

struct NetworkReachabilityKey {
    using Value = std::shared_ptr<const AnyNetworkReachability>;
    /// One process-wide wrapper of `ReachabilityPublisher::shared()`, made on first use.
    static Value defaultValue();
};

/// The view with `reachability` as the reachability source of it and its descendants.
AnyView networkReachability(const AnyView& view, std::shared_ptr<const NetworkReachability> reachability);

} // namespace hvk
