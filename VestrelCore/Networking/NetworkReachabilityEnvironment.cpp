#include "VestrelCore/Networking/NetworkReachabilityEnvironment.h"

namespace hvk {

NetworkReachabilityKey::Value NetworkReachabilityKey::defaultValue() {
    static const Value shared =
        std::make_shared<const AnyNetworkReachability>(ReachabilityPublisher::shared());
    return shared;
}

AnyView networkReachability(const AnyView& view, std::shared_ptr<const NetworkReachability> reachability) {
    return view.environment<NetworkReachabilityKey>(
        std::make_shared<const AnyNetworkReachability>(std::move(reachability)));
}

} // namespace hvk
