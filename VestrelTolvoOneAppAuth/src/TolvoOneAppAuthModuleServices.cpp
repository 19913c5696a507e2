// The module's parts that build on the back-end client: the login view, the update check and the
// client's registrations.
#include "VestrelTolvoOneAppAuth/TolvoOneAppAuthModule.h"

#include "di/Container.h"

namespace hvk {

std::optional<ModularResponse> TolvoOneAppAuthModule::loginView() { return std::nullopt; }

std::optional<ModularResponse> TolvoOneAppAuthModule::appUpdateData() { return std::nullopt; }

void TolvoOneAppAuthModule::registerClientServices(Container&) {}

void TolvoOneAppAuthModule::registerContractServices(Container&) {}

} // namespace hvk
