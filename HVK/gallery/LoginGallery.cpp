#include "LoginGallery.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Login/AuthenticationView.h"
#include "VestrelAuthenticationCore/Login/LoggedOutView.h"
#include "VestrelAuthenticationCore/Login/WelcomeView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Networking/APIError.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <memory>
#include <string>

namespace hvk::gallery {

namespace {

/// What the gallery's stand-in authentication client answers for the next welcome screen.
struct LoginGalleryScenario {
    bool syncEnds = true;
    bool activated = false;
};

LoginGalleryScenario& loginScenario() {
    static LoginGalleryScenario scenario;
    return scenario;
}

/// Stand-ins for the variant's services: the login steps stay open (a run waits), the client
/// answers as the scenario says. Like the other galleries' stand-ins they replace the app's own
/// for the rest of the run, so the gallery's states never reach a back-end.
void ensureLoginGalleryServices() {
    auto& container = Container::shared();
    {
        auto open = [] { return Empty<Void, AuthenticationError>(false); };
        container.register_<AuthenticationApi>([open] {
            return std::make_shared<AuthenticationApiClient>(
                [open](BiometricAuthenticationFactor) { return open(); }, [open](std::string) { return open(); },
                [] { return Just(Void{}).setFailureType<AuthenticationError>(); },
                [open](std::string) { return open(); }, [open] { return open(); },
                [open](BiometricAuthenticationFactor, std::optional<NextAuthStep>) { return open(); },
                [open](std::string, std::optional<NextAuthStep>) { return open(); });
        });
    }
    {
        auto done = [] { return Just(Void{}).setFailureType<Error>(); };
        container.register_<AuthenticationProtocol>([done] {
            return std::make_shared<AuthClientFailing>(
                [done](std::shared_ptr<LAContext>) { return done(); }, done,
                [] { return Just(false).setFailureType<Error>(); },
                [done](AppPinSelectionOption) { return done(); },
                [](std::optional<std::string>, std::string) { return Just(true).setFailureType<Error>(); },
                [](std::string) { return Just(true).setFailureType<Error>(); },
                [] { return loginScenario().activated; }, [] { return false; },
                [] { return Just(Void{}).setFailureType<AuthenticationError>(); }, done,
                [](const std::function<void()>& completion) { completion(); }, [] {}, [] { return true; },
                [done]() -> AnyPublisher<Void, Error> {
                    if (loginScenario().syncEnds)
                        return done();
                    return Empty<Void, Error>(false);
                },
                [] { return false; });
        });
    }
}

/// A run on its way: shown in `prepare`'s state without a request to the back-end.
struct GalleryRun {
    std::function<void(AuthenticationViewModel&)> prepare;

    AnyView body(ViewContext& cx) const {
        auto make = prepare;
        auto run = cx.stateObject([make] {
            ensureLoginGalleryServices();
            auto model = AuthenticationViewModel::make(AuthenticationMethod::appPin{"000000"}, false);
            if (make)
                make(*model);
            return model;
        });
        // The run hides the bar: the gallery's own button leads back to the list.
        auto dismiss = cx.dismiss();
        return VStack({.spacing = 0},
                      {
                          HStack({Spacer(), Button("Gallery", [dismiss] { dismiss(); })
                                                .accessibilityIdentifier("login_gallery_back")})
                              .padding(EdgeInsets{.top = 52, .leading = 16, .bottom = 4, .trailing = 16}),
                          AnyView(AuthenticationView{run, nullptr}),
                      });
    }
};

AnyView runRow(const std::string& title, const std::string& id, std::function<void(AuthenticationViewModel&)> prepare) {
    return NavigationLink(Text(title).accessibilityIdentifier("login_" + id), [prepare = std::move(prepare)] {
        return drillDownContext(AnyView(GalleryRun{prepare}), DrillDownContext::details);
    });
}

AnyView errorRow(const std::string& title, const std::string& id, AuthenticationError error) {
    return runRow(title, id, [error](AuthenticationViewModel& run) { run.handleError(error); });
}

struct GalleryWelcome {
    LoginGalleryScenario scenario;
    AnyView body() const {
        ensureLoginGalleryServices();
        loginScenario() = scenario;
        return WelcomeView(VStack({.spacing = 12}, {Spacer(), Text("The activation screen of the variant"), Spacer()})
                               .accessibilityIdentifier("login_gallery_activation"));
    }
};

/// The logged-out screen over an app core of its own, in the logout state it shows.
struct GalleryLoggedOut {
    bool expired;
    AnyView body(ViewContext& cx) const {
        auto timedOut = expired;
        auto model = cx.stateObject([timedOut] {
            auto core = std::make_shared<AppCore>(MainQueue::scheduler());
            core->sessionValidationManager->isSessionExpired = timedOut;
            core->logoutState = LogoutState::loggedOut{};
            return std::make_shared<LoggedOutViewModel>(core);
        });
        return LoggedOutView{model};
    }
};

AnyView pushed(const std::string& title, const std::string& id, std::function<AnyView()> destination) {
    return NavigationLink(Text(title).accessibilityIdentifier("login_" + id), [destination = std::move(destination)] {
        return drillDownContext(destination(), DrillDownContext::details);
    });
}

} // namespace

AnyView LoginGalleryPage::body() const {
    using E = AuthenticationError;
    const MaintenanceMessage plain{MaintenanceMessage::plain{"Maintenance tonight",
                                                             "E-banking is unavailable from 22:00 to 23:30."}};
    const MaintenanceMessage html{
        MaintenanceMessage::html{"<b>Maintenance tonight</b><br/>E-banking is unavailable from <b>22:00</b>."}};
    return NavigationStack(
        List({
            Section("Welcome",
                    {
                        pushed("Synchronising contracts", "welcome_loading",
                               [] { return AnyView(GalleryWelcome{{.syncEnds = false}}); }),
                        pushed("Not activated", "welcome_not_activated",
                               [] { return AnyView(GalleryWelcome{{.syncEnds = true, .activated = false}}); }),
                    }),
            Section("Login run",
                    {
                        runRow("Logging in", "run_loading", nullptr),
                        runRow("Logged in", "run_success",
                               [](AuthenticationViewModel& run) {
                                   run.setViewState(AuthenticationViewModel::ViewState::success{});
                               }),
                        errorRow("Terms to accept", "run_terms", E::termsNotAccepted{"https://example.com/terms"}),
                        errorRow("Optional app update", "run_update_optional",
                                 E::appUpdate{AppUpdateZezizodResponseDataAttributes{true, NextAuthStep::PASSWORD_REQUIRED}}),
                        errorRow("Mandatory app update", "run_update_mandatory", E::appUpdate{std::nullopt}),
                        errorRow("Offline", "run_offline", E::offline{}),
                    }),
            Section("Error screens",
                    {
                        errorRow("Temporary error", "error_technical", E::technical{}),
                        errorRow("User locked", "error_user_locked", E::userLocked{}),
                        errorRow("Password change", "error_password_change", E::passwordChange{}),
                        errorRow("App deactivated", "error_deactivated", E::deactivated{}),
                        errorRow("Device changed", "error_device_change", E::deviceChange{}),
                        errorRow("Maintenance", "error_maintenance", E::maintenance{plain}),
                        errorRow("Maintenance in HTML", "error_maintenance_html", E::maintenance{html}),
                    }),
            Section("Session end",
                    {
                        pushed("Logged out", "logged_out", [] { return AnyView(GalleryLoggedOut{false}); }),
                        pushed("Session timed out", "session_timed_out", [] { return AnyView(GalleryLoggedOut{true}); }),
                    }),
        }).navigationTitle("Login screens"))
        .accessibilityIdentifier("gallery_login");
}

} // namespace hvk::gallery
