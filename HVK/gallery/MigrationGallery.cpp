#include "MigrationGallery.h"

#include "GalleryRoutes.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelOneApp/ActivationTerms/OneAppTermsConditionsView.h"
#include "VestrelOneApp/CrontoSign/CrontoSignActivationView.h"
#include "VestrelOneApp/Migration/ActivationFlowClientMock.h"
#include "VestrelOneApp/Migration/MigrationViews.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <chrono>
#include <memory>
#include <string>

namespace hvk::gallery {

namespace {

using namespace std::chrono_literals;
using MigrationOutcome = AnyPublisher<Void, OneAppAuthError>;

/// The earlier app's PIN check of the demonstration: a short wait, then the answer by PIN.
std::shared_ptr<ActivationFlowClientMock> demoMigrationClient() {
    auto client = std::make_shared<ActivationFlowClientMock>();
    auto wrongPins = std::make_shared<int>(0);
    client->onExecuteAccountRecovery = [wrongPins](const std::string& pin) -> MigrationOutcome {
        auto later = [](MigrationOutcome outcome) { return outcome.delay(600ms, MainQueue::scheduler()); };
        if (pin == "135790")
            return later(Just(Void{}).setFailureType<OneAppAuthError>());
        if (pin == "999999")
            return later(Fail<Void, OneAppAuthError>(OneAppAuthError::temporaryWithResume{}).eraseToAnyPublisher());
        if (pin == "000000")
            return later(Fail<Void, OneAppAuthError>(
                             OneAppAuthError::termsNotAccepted{std::string(activationTermsDocumentRoute)})
                             .eraseToAnyPublisher());
        static constexpr AppPinEntryRetryError countdown[] = {
            AppPinEntryRetryError::threeAttemptsLeft, AppPinEntryRetryError::twoAttemptsLeft,
            AppPinEntryRetryError::oneAttemptLeft, AppPinEntryRetryError::locked};
        const auto attempts = countdown[std::min(*wrongPins, 3)];
        ++*wrongPins;
        return later(Fail<Void, OneAppAuthError>(OneAppAuthError::migrationWrongPin{attempts}).eraseToAnyPublisher());
    };
    client->onSubmitActivationCode = [](const std::string&, ActivationCodeType) -> MigrationOutcome {
        return Just(Void{}).setFailureType<OneAppAuthError>().delay(600ms, MainQueue::scheduler());
    };
    return client;
}

struct ClientHolder : ObservableObject {
    explicit ClientHolder(std::shared_ptr<ActivationFlowClientMock> client)
        : client(std::move(client)) {}
    std::shared_ptr<ActivationFlowClientMock> client;
};

/// Leaving the activation here must not log the gallery's own app out.
AppCore& migrationGalleryAppCore() {
    static const auto core = std::make_shared<AppCore>();
    return *core;
}

enum class WebLoginEnding { generalError, unsupported, code };

std::shared_ptr<MigrationWebAuthSessionProtocol> demoWebLogin(WebLoginEnding ending) {
    return std::make_shared<MigrationWebAuthSessionMock>([ending]() -> AnyPublisher<std::string, WebMigrationError> {
        switch (ending) {
        case WebLoginEnding::generalError:
            return Fail<std::string, WebMigrationError>(WebMigrationError{WebMigrationError::Case::generalError, std::nullopt})
                .eraseToAnyPublisher()
                .delay(400ms, MainQueue::scheduler());
        case WebLoginEnding::unsupported:
            return Fail<std::string, WebMigrationError>(
                       WebMigrationError{WebMigrationError::Case::unsupportedAuthenticationMethod, std::nullopt})
                .eraseToAnyPublisher()
                .delay(400ms, MainQueue::scheduler());
        case WebLoginEnding::code:
            break;
        }
        return Just(std::string("GALLERY-CODE-0001")).setFailureType<WebMigrationError>().delay(400ms, MainQueue::scheduler());
    });
}

/// The screens hide the back button: the gallery's own bar control leads back.
/// A screen without navigation bar gets the control in a row above it.
struct MigrationScreenDemo {
    std::function<AnyView()> screen;
    bool closeAbove = false;

    AnyView body(ViewContext& cx) const {
        auto dismiss = cx.dismiss();
        auto close = Button("Gallery", [dismiss] { dismiss(); }).accessibilityIdentifier("migration_gallery_close");
        if (closeAbove)
            return VStack({.alignment = HAlign::leading, .spacing = 0}, {close.padding(8), screen()});
        return screen().toolbar({ToolbarItemAt(ToolbarPlacement::leading, close)});
    }
};

AnyView migrationEntry(std::string title, std::string id, std::function<AnyView()> screen, bool closeAbove = false) {
    return NavigationLink(Text(std::move(title)),
                          [screen, closeAbove] { return AnyView(MigrationScreenDemo{screen, closeAbove}); })
        .accessibilityIdentifier("migration_gallery_entry_" + id);
}

AnyView crontoSignDemo(WebLoginEnding ending, std::shared_ptr<ActivationFlowClientMock> client) {
    return AnyView(CrontoSignActivationView{
        [ending, client] {
            return CrontoSignActivationViewModel::make(
                {demoWebLogin(ending), client, []() -> AppCore& { return migrationGalleryAppCore(); }});
        },
        [client](const std::string& code) {
            return CrontoSignActivationSuccessViewModel::make(code, {client, MainQueue::scheduler()});
        }});
}

/// The terms step whose agreement the demonstration back-end refuses.
std::shared_ptr<AuthenticationApi> refusingTermsApi() {
    return std::make_shared<AuthenticationApiClient>(AuthenticationApiClient::failing(AuthenticationError::technical{}, MainQueue::scheduler()));
}

/// The screens' texts ask the app's client (the attempts alert reads whether a soft lock is
/// offered); a test build without a one-app client gets the demonstration one.
void installMigrationDemoClient(const std::shared_ptr<ActivationFlowClientMock>& client) {
    auto& container = Container::shared();
    if (container.optional<OneAppAuthenticationProtocol>() && container.optional<AuthenticationProtocol>())
        return;
    container.register_<ActivationFlowClientMock>([client] { return client; })
        .scope(Scope::application)
        .implements<OneAppAuthenticationProtocol>()
        .implements<AuthenticationProtocol>();
}

/// The terms step over one view model for as long as it shows.
struct TermsStepDemo {
    AnyView body(ViewContext& cx) const {
        auto model = cx.stateObject([] {
            return std::make_shared<OneAppTermsConditionsViewModel>(
                std::string(activationTermsDocumentRoute),
                OneAppTermsConditionsViewModel::Dependencies{MainQueue::scheduler(), refusingTermsApi()});
        });
        return AnyView(OneAppTermsConditionsView(model));
    }
};

} // namespace

AnyView MigrationGalleryPage::body(ViewContext& cx) const {
    auto client = cx.stateObject([] { return std::make_shared<ClientHolder>(demoMigrationClient()); })->client;
    installMigrationDemoClient(client);
    auto makePinModel = [client] { return MigrationAppPinViewModel::make({MainQueue::scheduler(), client}); };
    return NavigationStack(
        List({
                 Section("Migration",
                         {
                             migrationEntry("Migration offer", "entry", [makePinModel] { return AnyView(MigrationEntryView{makePinModel}); }),
                             migrationEntry("Earlier app's PIN", "pin", [makePinModel] { return AnyView(MigrationAppPinView{makePinModel}); }),
                             migrationEntry("PIN forgotten", "pin_forgotten", [] { return AnyView(MigrationPinForgottenView{}); }),
                         }),
                 Section("CrontoSign activation",
                         {
                             migrationEntry("Web login fails", "cronto_error",
                                   [client] { return crontoSignDemo(WebLoginEnding::generalError, client); }),
                             migrationEntry("Unsupported login method", "cronto_unsupported",
                                   [client] { return crontoSignDemo(WebLoginEnding::unsupported, client); }),
                             migrationEntry("Web login hands back a code", "cronto_code",
                                   [client] { return crontoSignDemo(WebLoginEnding::code, client); }),
                         }),
                 Section("Terms during activation",
                         {
                             migrationEntry("Terms, the agreement fails", "terms",
                                   [] { return AnyView(TermsStepDemo{}); },
                                   true),
                         }),
             })
            .navigationTitle("Migration")
            .accessibilityIdentifier("migration_gallery"));
}

} // namespace hvk::gallery
