#pragma once
// What the REST client and the features read of the server settings.
#include "VestrelCore/Configuration/EnvironmentType.h"
#include "dispatch/Scheduler.h"
#include "foundation/URL.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace hvk {

class ServerConfig {
public:
    virtual ~ServerConfig() = default;

    virtual URL integrationLayerApiBase() const = 0;
    virtual URL integrationLayerApiCurrentVersionBase() const = 0;
    virtual URL integrationLayerApiVersion2Base() const = 0;
    virtual URL eDocumentsBase() const = 0;
    /// Pause between two polls of a document download's preparation, in milliseconds.
    virtual std::int64_t eDocumentsDelayTime() const = 0;
    virtual std::int64_t eDocumentsMaxTries() const = 0;
    virtual URL contovistaBaseUrl() const = 0;
    virtual std::optional<EnvironmentType> environmentId() const = 0;
    virtual Scheduler::Duration timeout() const = 0;
    virtual bool signLater() const = 0;
    virtual std::vector<URL> urlWhiteList() const = 0;
};

} // namespace hvk
