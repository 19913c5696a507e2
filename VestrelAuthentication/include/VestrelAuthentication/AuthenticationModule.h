#pragma once
// The test-login authentication variant: the host "authentication" answered by the test login
// screen and the mock signing screen. For testing only: only the test-login variant's program
// registers it (in place of the one-app module), never a production build. Routes, by the last
// path component (exact, case-sensitive):
//
//   route                                          data                answer
//   "//authentication/login[?startAction=true]"    ignored             `LoginView`
//   "//authentication/logout[?startAction=true]"   ignored             `LoginView`
//   "//authentication/sign/transaction"            `TransactionSigningRouteData`
//                                                                      `TransactionSigningMockView`
//
// "startAction" exactly "true" runs the screen's action at once (logout while logged in, else
// login); any other value, or none, starts nothing. Anything else of the host gets no answer.
#include "VestrelCore/App/Modular.h"

#include <any>
#include <optional>
#include <string_view>

namespace hvk::testlogin {

struct AuthenticationModule {
    static constexpr std::string_view host = "authentication";

    enum class Route { login, transaction, unknown };
    /// The route of a URL of the host "authentication" by its last path component.
    static Route route(const URL& url);
    /// Whether the query item "startAction" is exactly "true".
    static bool startsActionImmediately(const URL& url);

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    /// True for every URL of the host "authentication".
    static bool canHandle(const URL& url, const std::any& data);
    /// The session delegate and the login call (offline: answered at once).
    static void registerDependencies();
    static void prepareForSearch() {}
};

} // namespace hvk::testlogin
