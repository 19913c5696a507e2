#include "WebLoginGallery.h"
#include "DemoCaption.h"
#include "GallerySdk.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelOneApp/Futurae/FuturaeClient.h"
#include "VestrelOneApp/Mocks/OneAppAuthClientFailing.h"
#include "VestrelOneApp/OfflineSigning/OfflineSigningView.h"
#include "VestrelOneApp/Pin/FuturaePinEntryScreens.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "VestrelOneApp/WebLogin/WebLoginView.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/TemporaryDirectory.h"
#include "keychain/Keychain.h"
#include "localauth/SimulatedDevice.h"
#include "reactive/Reactive.h"
#include "strongauth/StrongAuthSdk.h"
#include "strongauth/StrongAuthService.h"
#include "ui/Views.h"

#include <memory>
#include <string>

namespace hvk::gallery {

namespace {

constexpr const char* webLoginUserId = "gallery-user";
constexpr const char* webLoginScreenRoute = "//gallery/web-login/login";
constexpr const char* offlineScreenRoute = "//gallery/web-login/offline";

std::string outcomeText(StrongAuthOutcome outcome) {
    switch (outcome) {
    case StrongAuthOutcome::pending:
        return "pending";
    case StrongAuthOutcome::approved:
        return "approved";
    case StrongAuthOutcome::rejected:
        return "rejected";
    case StrongAuthOutcome::expired:
        return "expired";
    case StrongAuthOutcome::unknown:
        return "unknown";
    }
    return "unknown";
}

/// What the SDK's session lookup hands over for a service session.
FuturaeSessionInfo sessionInfoOf(const StrongAuthSession& session) {
    FuturaeSessionInfo info;
    info.sessionId = session.sessionId;
    info.userId = session.userId;
    info.type = FuturaeSessionInfo::SessionType::login;
    info.timeout = session.timeout;
    if (session.extraInfo) {
        std::vector<std::map<std::string, std::string>> rows;
        for (const auto& [key, value] : *session.extraInfo)
            rows.push_back({{"key", key}, {"value", value}});
        info.extraInfo = std::move(rows);
    }
    return info;
}

/// One visit's service, SDK, client and unlock helper, and what became of the last answers.
struct WebLoginGalleryModel : ObservableObject, std::enable_shared_from_this<WebLoginGalleryModel> {
    GallerySdk sdk{"gallery-web-login"};
    std::shared_ptr<StrongAuthService> service = sdk.service;
    std::shared_ptr<FuturaeClient> client = sdk.client;
    std::shared_ptr<FuturaeUnlockHelper> helper = sdk.helper;
    UserDefaultsClient& defaults = sdk.defaults;
    Published<std::string> status{this, "Enrolling"};
    Published<std::string> loginOutcome{this, "none"};
    Published<std::string> offlineOutcome{this, "none"};
    std::optional<std::string> sessionId;
    std::optional<std::string> offlineCodeId;
    CancellableSet work;

    static std::weak_ptr<WebLoginGalleryModel>& current() {
        static std::weak_ptr<WebLoginGalleryModel> model;
        return model;
    }

    void start();
    FuturaeSessionInfo newLogin();
    std::string newOfflineCode();
    void refresh() {
        if (sessionId)
            loginOutcome = outcomeText(service->sessionOutcome(*sessionId));
        status = std::string(client->isLocked() ? "SDK locked" : "SDK unlocked");
    }
    void verify(const std::string& code) {
        if (!offlineCodeId) {
            offlineOutcome = "no offline code";
            return;
        }
        offlineOutcome = outcomeText(service->verifyOfflineCode(*offlineCodeId, code));
    }
};

/// The services the screens resolve, pointing at the page shown last.
void installWebLoginGalleryServices() {
    auto& container = Container::shared();
    auto model = [] { return WebLoginGalleryModel::current().lock(); };
    container.register_<FuturaeProtocol>([model]() -> std::shared_ptr<FuturaeProtocol> {
        auto shown = model();
        return shown ? shown->client : nullptr;
    });
    container.register_<FuturaeUnlocking>([model]() -> std::shared_ptr<FuturaeUnlocking> {
        auto shown = model();
        return shown ? shown->helper : nullptr;
    });
    container.register_<UnlockingProtocol>([model]() -> std::shared_ptr<UnlockingProtocol> {
        auto shown = model();
        return shown ? shown->helper : nullptr;
    });
    auto done = [] { return Just(Void{}).setFailureType<Error>(); };
    container.register_<AuthenticationProtocol>([done] {
        return std::make_shared<AuthClientFailing>(
            [done](std::shared_ptr<LAContext>) { return done(); }, done,
            [] { return Just(false).setFailureType<Error>(); },
            [done](AppPinSelectionOption) { return done(); },
            [](std::optional<std::string>, std::string) { return Just(true).setFailureType<Error>(); },
            [](std::string) { return Just(true).setFailureType<Error>(); }, [] { return true; },
            [] { return false; }, [] { return Just(Void{}).setFailureType<AuthenticationError>(); }, done,
            [](const std::function<void()>& completion) { completion(); }, [] {}, [] { return false; }, done,
            [] { return false; });
    });
    container.register_<OneAppAuthenticationProtocol>([] {
        // The hard-lock page only clears the activations; the gallery's SDK keeps its state.
        return std::make_shared<OneAppAuthClientFailing>(
            [] { return true; }, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, [] {}, nullptr, [] { return false; },
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr);
    });
    container.register_<HardLockTextsProtocol>([] { return std::make_shared<OneAppHardLockTexts>(); });
}

void WebLoginGalleryModel::start() {
    std::weak_ptr<WebLoginGalleryModel> weak = weak_from_this();
    sdk.enrol(webLoginUserId, webLoginGalleryPin, true, [weak](std::optional<std::string> failure) {
           auto self = weak.lock();
           if (!self)
               return;
           if (failure)
               self->status = "Enrolment failed: " + *failure;
           else
               self->refresh();
       })
        .store(work);
}

FuturaeSessionInfo WebLoginGalleryModel::newLogin() {
    auto session = service->createSession(StrongAuthSessionKind::login, webLoginUserId,
                                          StrongAuthExtraInfo{{"Browser", "Chromium on Linux"},
                                                              {"Location", "Zurich, Switzerland"},
                                                              {"Time", "Now"}},
                                          120);
    sessionId = session.sessionId;
    loginOutcome = "pending";
    return sessionInfoOf(session);
}

std::string WebLoginGalleryModel::newOfflineCode() {
    auto code = service->createOfflineCode(webLoginUserId,
                                           {{"Amount", "CHF 1'250.00"}, {"Recipient", "Anna Muster"}});
    offlineCodeId = code.id;
    offlineOutcome = "not checked";
    return code.qrCode;
}

} // namespace

std::optional<AnyView> webLoginGalleryScreen(const URL& url, const std::any& data) {
    const auto absolute = url.absoluteString();
    if (absolute == webLoginScreenRoute) {
        if (const auto* session = std::any_cast<FuturaeSessionInfo>(&data))
            return AnyView(WebLoginView(nullptr, SigningType::inAppFromQRCode, *session));
        return std::nullopt;
    }
    if (absolute == offlineScreenRoute) {
        if (const auto* qrCode = std::any_cast<std::string>(&data))
            return AnyView(OfflineSigningView(*qrCode));
    }
    return std::nullopt;
}

AnyView WebLoginGalleryPage::body(ViewContext& cx) const {
    auto model = cx.stateObject([] {
        auto made = std::make_shared<WebLoginGalleryModel>();
        WebLoginGalleryModel::current() = made;
        installWebLoginGalleryServices();
        made->start();
        return made;
    });
    auto& shown = *model;
    auto& typedCode = cx.state<std::string>("");
    auto level = cx.environmentValues().object<NavigationModel>();
    std::weak_ptr<NavigationModel> navigation = level;
    // Whatever the closed screen answered shows once it is gone.
    const bool presenting = level ? cx.observedObject(level).isPresenting.value() : false;
    const bool ready = shown.status.value().rfind("SDK", 0) == 0;
    auto present = [navigation](const char* route, std::any data) {
        if (auto level = navigation.lock())
            level->present(*URL::parse(route), std::move(data), NavigationModel::NavigationType::fullScreen);
    };
    auto code = typedCode.binding();
    return VStack({.alignment = HAlign::leading, .spacing = 12},
                  {
                      Text("Web login and offline signing").font(Font::headline),
                      caption(std::string("Enrolled with the SDK PIN ") + webLoginGalleryPin +
                                  "; every answer needs the SDK unlocked.",
                              "web_login_gallery_hint"),
                      caption(shown.status.value(), "web_login_gallery_status"),
                      Button("Open a new web login",
                             [model, present] { present(webLoginScreenRoute, std::any(model->newLogin())); })
                          .disabled(!ready)
                          .accessibilityIdentifier("web_login_gallery_open_login"),
                      caption("Last web login: " + shown.loginOutcome.value(),
                              "web_login_gallery_login_outcome"),
                      Button("Open a new offline code",
                             [model, present] {
                                 present(offlineScreenRoute, std::any(model->newOfflineCode()));
                             })
                          .disabled(!ready)
                          .accessibilityIdentifier("web_login_gallery_open_offline"),
                      TextField("Verification code", code)
                          .accessibilityIdentifier("web_login_gallery_code_field"),
                      Button("Submit the code", [model, code] { model->verify(code.get()); })
                          .accessibilityIdentifier("web_login_gallery_submit_code"),
                      caption("Offline code: " + shown.offlineOutcome.value(),
                              "web_login_gallery_offline_outcome"),
                      Button("Refresh", [model] { model->refresh(); })
                          .accessibilityIdentifier("web_login_gallery_refresh"),
                      Spacer(),
                  })
        .padding(16)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .onChange<bool>(presenting,
                        [model](const bool&, const bool& now) {
                            if (!now && model->client)
                                model->refresh();
                        })
        .navigationTitle("Web login")
        .accessibilityIdentifier("web_login_gallery");
}

} // namespace hvk::gallery
