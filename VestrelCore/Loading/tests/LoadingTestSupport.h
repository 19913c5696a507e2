#pragma once
// What the end of a session needs in a test process: AppCore empties the shared REST client's
// cache then, and building that client takes the server configuration from the container.
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "di/Container.h"

#include <memory>

namespace hvk::loadingtest {

inline void ensureServerConfig() {
    if (!Container::shared().optional<ServerConfig>())
        Container::shared().register_<ServerConfig>(
            [] { return std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"); });
}

} // namespace hvk::loadingtest
