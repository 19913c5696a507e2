#pragma once
// What the home and to-do tests share: a profile whose calls never answer (the tests set its
// name and switches by hand), to-do entries as modules offer them, a module registered for the
// life of a scope, and the shared core's state put back after each test.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/ToDoItem.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Profile/tests/UnusedProfileApi.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::dashboardtest {

/// Every call stays unanswered: the profile keeps what a test writes into it.
struct SilentProfileApi final : profiletest::UnusedProfileApi {
    SilentProfileApi()
        : UnusedProfileApi(profiletest::UnscriptedCalls::stayOpen) {}
};

/// Its own scheduler is never advanced, so the profile's reactions to the session never run.
inline std::shared_ptr<ProfileViewModel> quietProfile(std::string name = "", std::string contract = "",
                                                      bool parametersSet = false) {
    auto scheduler = std::make_shared<TestScheduler>();
    TechnicalStorageClient storage;
    storage.isAvailable = [](TechnicalType) { return true; };
    storage.store = [](TechnicalType, const std::string&) {};
    auto profile = std::make_shared<ProfileViewModel>(
        ProfileViewModel::Dependencies{std::make_shared<SilentProfileApi>(), storage, scheduler});
    profile->name = std::move(name);
    profile->contractIdentification = std::move(contract);
    profile->contractParametersSet = parametersSet;
    return profile;
}

/// A to-do entry as a module offers it in the to-do context.
inline SearchModel::Result todoEntry(std::string title, std::string route, ToDoItem::Rank rank,
                                     std::optional<std::int64_t> numUpdates = std::nullopt, bool dismissible = false,
                                     std::string provider = "Payments") {
    ToDoItem item{.icon = "Icons/Docs/Document/Outlined-20",
                  .title = std::move(title),
                  .description = std::nullopt,
                  .rank = rank,
                  .timestamp = 0,
                  .action = *URL::parse(route),
                  .numUpdates = numUpdates,
                  .flagged = false,
                  .provider = std::move(provider),
                  .dismissible = dismissible};
    auto entry = item.searchResult();
    entry.numUpdates = numUpdates;
    entry.contexts = {SearchModel::Result::Context::todoItem()};
    return entry;
}

/// Registers `M` with the shared core for the life of the scope.
template <class M> struct ScopedModule {
    ScopedModule() { AppCore::shared().register_<M>(); }
    ~ScopedModule() {
        auto& modules = AppCore::modules();
        modules.erase(std::remove_if(modules.begin(), modules.end(),
                                     [](const Modular& m) { return m.type == typeid(M); }),
                      modules.end());
    }
    ScopedModule(const ScopedModule&) = delete;
    ScopedModule& operator=(const ScopedModule&) = delete;
};

/// Puts the shared core's session, presentation, maintenance and overview state back.
class CoreStateScope {
public:
    CoreStateScope() {
        fixtures::useDesignFonts();
        // A login makes the core load what the session needs through the configured back-end.
        if (!Container::shared().optional<ServerConfig>())
            Container::shared().register_<ServerConfig>([] { return std::make_shared<DefaultConfig>(); });
        reset();
    }
    ~CoreStateScope() { reset(); }
    CoreStateScope(const CoreStateScope&) = delete;
    CoreStateScope& operator=(const CoreStateScope&) = delete;

    static void reset() {
        auto& core = AppCore::shared();
        core.authenticationState = AuthState(AuthState::notAuthenticated{});
        core.maintenanceResponses = std::vector<MaintenanceResponse>{};
        core.financialOverviewType = std::nullopt;
        MainQueue::shared().runUntilIdle();
    }
};

inline void logIn() {
    AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
}

} // namespace hvk::dashboardtest
