#pragma once
// Shared by the menu and contact tests: a profile whose back-end never answers (the tests set
// its name and contract themselves), the login state of the shared AppCore restored after each
// test, a style configuration scope, and a recorder of dialled numbers.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/Networking/tests/LoopbackServerConfig.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "VestrelCore/Profile/tests/UnusedProfileApi.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace hvk::menu_test {

struct SilentProfileApi final : profiletest::UnusedProfileApi {
    SilentProfileApi()
        : UnusedProfileApi(profiletest::UnscriptedCalls::stayOpen) {}
};

inline std::shared_ptr<ProfileViewModel> silentProfile(const SchedulerPtr& scheduler) {
    TechnicalStorageClient store;
    store.isAvailable = [](TechnicalType) { return true; };
    store.store = [](TechnicalType, const std::string&) {};
    return std::make_shared<ProfileViewModel>(
        ProfileViewModel::Dependencies{std::make_shared<SilentProfileApi>(), store, scheduler});
}

/// Shows a modal through a flag of its own (view state), as the login's screens do.
struct FlagPresenter {
    std::function<AnyView(Binding<bool>)> modal;
    AnyView body(ViewContext& cx) const {
        auto flag = cx.state<bool>(false).binding();
        auto make = modal;
        return Button("open modal", [flag] { flag.set(true); }).sheet(flag, [make, flag] { return NavigationStack(make(flag)); });
    }
};

/// Sets the shared AppCore's login state; the state before comes back at the end of the scope.
class LoginScope {
public:
    explicit LoginScope(bool loggedIn)
        : saved_(AppCore::shared().authenticationState.value()) {
        // A login makes the session's services resolve the server configuration.
        if (!Container::shared().optional<ServerConfig>())
            Container::shared().register_<ServerConfig>(
                [] { return std::make_shared<LoopbackServerConfig>("https://127.0.0.1:9"); });
        set(loggedIn);
    }
    ~LoginScope() { AppCore::shared().authenticationState = saved_; }
    static void set(bool loggedIn) {
        AppCore::shared().authenticationState =
            loggedIn ? AuthState(AuthState::loggedIn{true}) : AuthState(AuthState::notAuthenticated{});
    }

private:
    AuthState saved_;
};

/// The shared AppCore's style configuration for the scope; none is an app without one.
class ThemeScope {
public:
    explicit ThemeScope(std::shared_ptr<const StyleConfigModel> themes)
        : saved_(AppCore::shared().themes) {
        AppCore::shared().themes = std::move(themes);
    }
    ~ThemeScope() { AppCore::shared().themes = saved_; }
    static std::shared_ptr<const StyleConfigModel> inset(bool inset) {
        auto model = std::make_shared<StyleConfigModel>();
        model->list.inset = inset;
        return model;
    }

private:
    std::shared_ptr<const StyleConfigModel> saved_;
};

/// Records the URLs the call centre opens while it lives.
class DialRecorder {
public:
    DialRecorder() {
        CallCenter::setURLOpener([dialled = dialled_](const URL& url) { dialled->push_back(url.absoluteString()); });
    }
    ~DialRecorder() { CallCenter::setURLOpener(nullptr); }
    const std::vector<std::string>& dialled() const { return *dialled_; }

private:
    std::shared_ptr<std::vector<std::string>> dialled_ = std::make_shared<std::vector<std::string>>();
};

} // namespace hvk::menu_test
