#pragma once
// The module's entry type: registers a bank's configured feature modules with `AppCore`, in the
// order listed (so the last one listed is asked first). The app registers its modules itself.
#include "VestrelCore/App/Modular.h"

#include <memory>
#include <vector>

namespace hvk {

struct BankSpecificConfiguration {
    virtual ~BankSpecificConfiguration() = default;
    virtual std::vector<Modular> modules() const = 0;
};

struct VestrelSDK {
    /// Reads the configuration's modules once and releases the configuration.
    explicit VestrelSDK(std::unique_ptr<BankSpecificConfiguration> configuration);
};

} // namespace hvk
