#pragma once
// The module of the Tolvo two-app variant: it answers the routes of the hosts "authentication"
// (login, logout, the second-factor disclaimer, transaction signing) and "startup" (maintenance
// messages), and registers the variant's services. Only a build of this variant registers it.
#include "VestrelCore/App/Modular.h"

#include <any>
#include <optional>

namespace hvk {

struct TolvoTwoAppAuthModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
};

} // namespace hvk
