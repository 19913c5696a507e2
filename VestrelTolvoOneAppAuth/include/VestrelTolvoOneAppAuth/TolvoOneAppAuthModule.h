#pragma once
// The module of the one-app variant. It registers the variant's services (the back-end client,
// the strong-authentication SDK launched once for the process, its wrapper, the one unlock helper
// and push listener, contracts and devices) and answers the routes of the hosts "authentication",
// "startup", "notifications", "futurae-enroll-biometrics" and "contract-management".
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <memory>
#include <optional>
#include <string_view>

namespace hvk {

class AuthenticationProtocol;
class Container;

struct TolvoOneAppAuthModule {
    static constexpr const char* pushRoute = "//notifications/push";
    static constexpr const char* notificationRoute = "//authentication/notification";
    static constexpr const char* enrollBiometricsRoute = "//futurae-enroll-biometrics";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text, const std::optional<SearchModel::Result::Context>& context);

    /// The one back-end client of the process, resolved on first use; its multi-contract state
    /// decides what the login shows.
    static std::shared_ptr<AuthenticationProtocol> sharedClient();

    /// "//authentication/login": the welcome view with the activation view the client's state asks for.
    static std::optional<ModularResponse> loginView();
    /// "//startup/fetchAppUpdateData": the one-app back-end's update check.
    static std::optional<ModularResponse> appUpdateData();
    /// The back-end client and its services; the contract, device and migration services.
    static void registerClientServices(Container& container);
    static void registerContractServices(Container& container);
};

} // namespace hvk
