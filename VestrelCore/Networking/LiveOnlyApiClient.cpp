/*
 * Fixes the three redirected base URLs at construction; base is copied, not moved, because the
 * later initialisers still read it, and an empty version counts as none.
 */
#include "VestrelCore/Networking/LiveOnlyApiClient.h"

#include <utility>

namespace hvk {

RedirectedServerConfig::RedirectedServerConfig(std::shared_ptr<ServerConfig> inner, URL base,
                                               std::optional<std::string> currentVersion)
    : inner_(std::move(inner))
    , base_(base)
    , currentVersionBase_(
          currentVersion && !currentVersion->empty() ? base.appendingPathComponent(*currentVersion) : base)
    , version2Base_(base.appendingPathComponent("v2")) {}

} // namespace hvk
