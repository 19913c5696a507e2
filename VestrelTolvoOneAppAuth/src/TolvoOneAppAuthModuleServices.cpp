// The module's parts that build on the back-end client: the login view, the update check and the
// client's registrations.
#include "VestrelTolvoOneAppAuth/TolvoOneAppAuthModule.h"

#include "VestrelAuthenticationCore/Contracts/ContractManagementProvider.h"
#include "VestrelAuthenticationCore/Contracts/DeviceManagementService.h"
#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "VestrelTolvoOneAppAuth/AppUpdate/TolvoAppUpdateCheck.h"
#include "VestrelTolvoOneAppAuth/Client/TolvoOneAppAuthClient.h"
#include "VestrelTolvoOneAppAuth/Client/TolvoOneAppKeyTypeConfiguration.h"
#include "VestrelTolvoOneAppAuth/Contracts/TolvoFuturaeContractManager.h"
#include "VestrelTolvoOneAppAuth/Contracts/TolvoOneAppContractManagementService.h"
#include "VestrelTolvoOneAppAuth/Devices/TolvoOneAppDeviceManagementService.h"
#include "VestrelTolvoOneAppAuth/Devices/VeslApiTolvoOneAppMCMD.h"
#include "VestrelTolvoOneAppAuth/Errors/TolvoOneAppAuthErrorClient.h"
#include "VestrelAuthenticationCore/Login/LoggedOutView.h"
#include "VestrelOneApp/Migration/MigrationWebAuthSession.h"
#include "VestrelOneApp/Activation/OneAppNotActivatedView.h"
#include "VestrelOneApp/Activation/QRCodeQuestionnaireView.h"
#include "VestrelOneApp/Notification/OneAppWelcomeView.h"
#include "VestrelOneApp/Push/NotificationListenerViewModel.h"
#include "di/Container.h"

namespace hvk {

// Builds the module's logged-out screen and its update data, and fills the container with the
// services around the back-end client. The first two methods each wrap their result in a
// ModularResponse, one as a view and one as data. The two register methods only store factories
// with their scope and the protocols they answer to, so the objects are made later, when something
// resolves them. The login view itself depends on the shared client and on the shared container,
// so the registrations have to be in place before it is asked for.
std::optional<ModularResponse> TolvoOneAppAuthModule::loginView() {
    // The state is read once per call and only tested for being there; its content is not handed
    // on to the chosen view.
    const auto state = sharedClient()->multiContractState();
    // NotificationListenerViewModel is not registered by either method below, so it has to be in
    // the shared container already.
    auto listener = Container::shared().resolve<NotificationListenerViewModel>();
    // A contract being added or switched goes straight to the choice of the activation method.
    auto activation = state ? AnyView(QRCodeQuestionnaireView{}) : AnyView(OneAppNotActivatedView{});
    // The activation view is handed to the welcome view, and the logged-out handling is put around
    // both, so it covers either choice of activation.
    return ModularResponse::makeView(loggedOutHandling(AnyView(OneAppWelcomeView(listener, activation))));
}

std::optional<ModularResponse> TolvoOneAppAuthModule::appUpdateData() {
    // The check is a temporary that is gone after this statement, so the data it returns must hold
    // whatever a later subscription needs.
    return ModularResponse::makeData(TolvoAppUpdateCheck().appUpdateCheckData());
}

// Each protocol named with implements is a further key for the same registration. Without its
// line, a lookup by that protocol would no longer find the class.
void TolvoOneAppAuthModule::registerClientServices(Container& container) {
    // The client comes from its own make function, unlike the other services here, which are built
    // with make_shared.
    container.register_<TolvoOneAppAuthClient>([] { return TolvoOneAppAuthClient::make(); })
        .scope(Scope::application)
        .implements<OneAppAuthenticationProtocol>()
        .implements<AuthenticationProtocol>()
        .implements<TolvoProtocol>();
    // No scope is named here, so the container's default applies, while the client and the key
    // type configuration ask for the application scope.
    container.register_<TolvoOneAppAuthErrorClient>([] { return std::make_shared<TolvoOneAppAuthErrorClient>(); })
        .implements<OneAppAuthErrorProtocol>();
    container.register_<TolvoOneAppKeyTypeConfiguration>([] { return std::make_shared<TolvoOneAppKeyTypeConfiguration>(); })
        .scope(Scope::application)
        .implements<KeyTypeProtocol>();
}

// All factories here call constructors without arguments, so no collaborator is passed in from
// this place.
void TolvoOneAppAuthModule::registerContractServices(Container& container) {
    // The device activations on a copy of the shared REST client. The one-app calls themselves are
    // the app's own extension of that client, which the app registers.
    container.register_<VeslApiTolvoOneAppMCMD>([] { return std::make_shared<VeslApiTolvoOneAppMCMD>(); })
        .implements<VeslTolvoOneAppMCMDProtocol>()
        .implements<VeslOneAppMCMDProtocol>();
    container.register_<TolvoFuturaeContractManager>([] { return std::make_shared<TolvoFuturaeContractManager>(); })
        .scope(Scope::application)
        .implements<ContractManager>();
    container
        .register_<TolvoOneAppContractManagementService>(
            [] { return std::make_shared<TolvoOneAppContractManagementService>(); })
        .scope(Scope::application)
        .implements<ContractManagementProvider>();
    container
        .register_<TolvoOneAppDeviceManagementService>([] { return std::make_shared<TolvoOneAppDeviceManagementService>(); })
        .scope(Scope::application)
        .implements<DeviceManagementService>();
    container.register_<MigrationWebAuthSession>([] { return std::make_shared<MigrationWebAuthSession>(); })
        .scope(Scope::application)
        .implements<MigrationWebAuthSessionProtocol>();
}

} // namespace hvk
