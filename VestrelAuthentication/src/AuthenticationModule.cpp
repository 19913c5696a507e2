#include "VestrelAuthentication/AuthenticationModule.h"

#include "VestrelAuthentication/Api/VeslApiAuthenticationProtocol.h"
#include "VestrelAuthentication/Login/LoginView.h"
#include "VestrelAuthentication/Signing/TransactionSigningMockView.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/DefaultSessionDelegate.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "di/Container.h"

namespace hvk::testlogin {

AuthenticationModule::Route AuthenticationModule::route(const URL& url) {
    const auto last = url.lastPathComponent();
    if (last == "login" || last == "logout")
        return Route::login;
    if (last == "transaction")
        return Route::transaction;
    return Route::unknown;
}

bool AuthenticationModule::startsActionImmediately(const URL& url) {
    const auto query = queryParameters(url);
    const auto found = query.find("startAction");
    return found != query.end() && found->second == "true";
}

std::optional<ModularResponse> AuthenticationModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    switch (route(url)) {
    case Route::login:
        return ModularResponse::makeView(LoginView{.startActionImmediately = startsActionImmediately(url)});
    case Route::transaction:
        if (const auto* signing = std::any_cast<TransactionSigningRouteData>(&data))
            return ModularResponse::makeView(
                TransactionSigningMockView{.signingValidated = signing->signingValidated,
                                           .transactionSigningStarted = signing->signingStarted,
                                           .useCase = signing->signingUseCase});
        return std::nullopt;
    case Route::unknown:
        break;
    }
    return std::nullopt;
}

bool AuthenticationModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    return urlHost && *urlHost == host;
}

void AuthenticationModule::registerDependencies() {
    auto& container = Container::shared();
    container.register_<DefaultSessionDelegate>([] { return std::make_shared<DefaultSessionDelegate>(); })
        .scope(Scope::application)
        .implements<SessionDelegateProtocol>();
    registerApiClient<VeslApiAuthenticationProtocol, VeslApiAuthentication, VeslOfflineMocksAuthentication>();
}

} // namespace hvk::testlogin
