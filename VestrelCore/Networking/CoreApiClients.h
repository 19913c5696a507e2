#pragma once
// The core's five REST protocols in one client: `VeslApiCoreClient`, a copy of the shared REST
// client, and `VeslOfflineMocksCoreClient`, the offline answers. One object of either answers as
// every protocol, so a cached registration gives the same object for all five.
#include "VestrelCore/Networking/VeslApiDevices.h"
#include "VestrelCore/Networking/VeslApiTransactionSigningProtocol.h"
#include "VestrelCore/Profile/VeslApiProfile.h"
#include "VestrelCore/Profile/VeslOfflineMocksProfile.h"
#include "VestrelCore/Session/VeslApiSession.h"

#include <memory>

namespace hvk {

class VeslApiCoreClient final : public VeslApiSession,
                                public VeslApiDevices,
                                public VeslApiProfile,
                                public VeslApiTransactionSigning {
public:
    /// Shares the session, cache and delegate of `api`.
    explicit VeslApiCoreClient(const VeslApi& api = VeslApi::shared());
};

class VeslOfflineMocksCoreClient final : public VeslOfflineMocksSession,
                                         public VeslOfflineMocksDevices,
                                         public VeslOfflineMocksProfile,
                                         public VeslOfflineMocksTransactionSigning {
public:
    explicit VeslOfflineMocksCoreClient(std::shared_ptr<ServerConfig> serverConfig);
};

} // namespace hvk
