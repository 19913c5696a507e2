#include "VestrelSecureMail/SecureMailModule.h"

#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelSecureMail/Api/SecureMailFiles.h"
#include "VestrelSecureMail/Api/VeslApiSecureMail.h"
#include "di/Container.h"

namespace hvk {

std::optional<ModularResponse> SecureMailModule::response(const URL&, const std::any&) {
    return std::nullopt;
}

bool SecureMailModule::canHandle(const URL& url, const std::any&) {
    return url.host() == host;
}

void SecureMailModule::registerDependencies() {
    registerApiClient<VeslApiSecureMailProtocol, VeslApiSecureMail, VeslOfflineMocksSecureMail>();
    SecureMailFiles::removeAtLogout();
}

std::shared_ptr<VeslApiSecureMailProtocol> SecureMailModule::api() {
    return Container::shared().resolve<VeslApiSecureMailProtocol>();
}

} // namespace hvk
