#include "VestrelAuthenticationCore/Contracts/AuthObserver.h"

#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "di/Container.h"
#include "reactive/Reactive.h"

#include <optional>
#include <tuple>

namespace hvk {

namespace {

std::shared_ptr<VeslApiProfileProtocol> resolvedProfileApi;
std::shared_ptr<ContractStorageProtocol> resolvedContractStorage;
CancellableSet observerSubscriptions;

using ProfileOfLogin = std::optional<std::tuple<ContractResponse, std::string>>;

/// The profile and the holder's name of one login; none when either request fails, so that one failed
/// login does not end the observation of the later ones.
AnyPublisher<ProfileOfLogin, Never> profileOfLogin() {
    auto& api = AuthObserver::profileApi();
    return api->getContract()
        .zip(api->getContractOwnerName())
        .map([](const std::tuple<ContractResponse, std::string>& pair) { return ProfileOfLogin(pair); })
        .replaceError(ProfileOfLogin());
}

} // namespace

std::shared_ptr<VeslApiProfileProtocol>& AuthObserver::profileApi() {
    if (!resolvedProfileApi)
        resolvedProfileApi = Container::shared().resolve<VeslApiProfileProtocol>();
    return resolvedProfileApi;
}

std::shared_ptr<ContractStorageProtocol>& AuthObserver::contractStorage() {
    if (!resolvedContractStorage)
        resolvedContractStorage = Container::shared().resolve<ContractStorageProtocol>();
    return resolvedContractStorage;
}

CancellableSet& AuthObserver::cancellables() {
    return observerSubscriptions;
}

void AuthObserver::setServices(std::shared_ptr<VeslApiProfileProtocol> api,
                               std::shared_ptr<ContractStorageProtocol> storage) {
    resolvedProfileApi = std::move(api);
    resolvedContractStorage = std::move(storage);
}

void AuthObserver::start() {
    AppCore::shared()
        .authenticationState.publisher()
        .filter([](const AuthState& state) { return state.isFullyLoggedIn(); })
        .flatMap([](const AuthState&) { return profileOfLogin(); })
        .sink([](const ProfileOfLogin& profile) {
            if (profile)
                AuthObserver::contractStorage()->refreshCurrentContract(std::get<0>(*profile),
                                                                       std::get<1>(*profile));
        })
        .store(cancellables());
}

void AuthObserver::reset() {
    for (auto& subscription : observerSubscriptions)
        subscription.cancel();
    observerSubscriptions.clear();
    resolvedProfileApi.reset();
    resolvedContractStorage.reset();
}

} // namespace hvk
