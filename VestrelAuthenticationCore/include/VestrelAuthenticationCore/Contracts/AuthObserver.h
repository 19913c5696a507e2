#pragma once
// After every established session, refreshes the current contract's name and number on the device
// from the contract profile and its holder's name.
#include "reactive/AnyCancellable.h"

#include <memory>

namespace hvk {

struct VeslApiProfileProtocol;
class ContractStorageProtocol;

class AuthObserver {
public:
    AuthObserver() = delete;

    /// Watches `AppCore.shared().authenticationState` for the rest of the process. The one-app module
    /// calls it once, right after registering its services.
    static void start();

    /// Resolved from the shared container on first use, then kept.
    static std::shared_ptr<VeslApiProfileProtocol>& profileApi();
    static std::shared_ptr<ContractStorageProtocol>& contractStorage();
    static CancellableSet& cancellables();
    /// Sets the services in place of the container's (tests, previews).
    static void setServices(std::shared_ptr<VeslApiProfileProtocol> profileApi,
                            std::shared_ptr<ContractStorageProtocol> contractStorage);

    /// Ends the observation and forgets the resolved services, so that a test program can start over.
    static void reset();
};

} // namespace hvk
