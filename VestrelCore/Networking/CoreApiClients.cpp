#include "VestrelCore/Networking/CoreApiClients.h"

namespace hvk {

// The shared bases (the client, or the offline answers) are made here, once, for all protocols.
VeslApiCoreClient::VeslApiCoreClient(const VeslApi& api)
    : VeslApi(api)
    , VeslApiSession(api)
    , VeslApiDevices(api)
    , VeslApiProfile(api)
    , VeslApiTransactionSigning(api) {}

VeslOfflineMocksCoreClient::VeslOfflineMocksCoreClient(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocks(serverConfig)
    , VeslOfflineMocksSession(serverConfig)
    , VeslOfflineMocksDevices(serverConfig)
    , VeslOfflineMocksProfile(serverConfig)
    , VeslOfflineMocksTransactionSigning(serverConfig) {}

} // namespace hvk
