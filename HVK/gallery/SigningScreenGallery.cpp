#include "SigningScreenGallery.h"
#include "DemoCaption.h"
#include "GallerySdk.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Networking/UserNotificationsClient.h"
#include "VestrelCore/Networking/VeslApiTransactionSigningProtocol.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelOneApp/Futurae/FuturaeClient.h"
#include "VestrelOneApp/Pin/FuturaePinEntryScreens.h"
#include "VestrelOneApp/Push/NotificationListenerViewModel.h"
#include "VestrelOneApp/Signing/SigningView.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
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

// Apart from the other pages' helpers, which share a unity build with these.
namespace signing_screen {
namespace {

constexpr const char* userId = "gallery-signer";
constexpr const char* screenRoute = "//gallery/signing-screen/screen";

const StrongAuthExtraInfo paymentRows = {
    {"Amount", "CHF 1'250.00"}, {"Recipient", "Anna Muster"}, {"IBAN", "CH93 0076 2011 6238 5295 7"}};
const StrongAuthExtraInfo loginRows = {{"Service", "E-Banking"}, {"Browser", "Chromium on Linux"}};

/// What the signing screen is opened with.
struct ScreenRequest {
    SigningType type = SigningType::pushNotification;
    std::optional<FuturaeSessionInfo> session;
};

/// The session as the SDK's lookup gives it, which is what the push listener hands on.
FuturaeSessionInfo sessionInfo(const StrongAuthSession& session) {
    std::vector<std::map<std::string, std::string>> rows;
    for (const auto& [key, value] : session.extraInfo.value_or(StrongAuthExtraInfo{}))
        rows.push_back({{"key", key}, {"value", value}});
    return FuturaeSessionInfo{
        .sessionId = session.sessionId,
        .userId = session.userId,
        .type = sessionTypeFromRawValue(session.type).value_or(FuturaeSessionInfo::SessionType::generic),
        .timeout = session.timeout,
        .extraInfo = std::move(rows),
    };
}

/// One visit's service, SDK, unlock helper, push listener and e-banking back-end.
struct SigningScreenGalleryModel : ObservableObject, std::enable_shared_from_this<SigningScreenGalleryModel> {
    GallerySdk sdk{"gallery-signing-screen"};
    std::shared_ptr<StrongAuthService> service = sdk.service;
    std::shared_ptr<FuturaeClient> client = sdk.client;
    std::shared_ptr<FuturaeUnlockHelper> helper = sdk.helper;
    std::shared_ptr<NotificationListenerViewModel> listener;
    std::shared_ptr<VeslApiTransactionSigningProtocol> backEnd;
    Published<std::string> status{this, "Enrolling"};
    Published<std::string> outcome{this, "none"};
    Published<std::string> backEndCalls{this, "none"};
    Published<bool> signingValidated{this, false};
    Published<bool> signingStarted{this, false};
    std::optional<std::string> lastSessionId;
    /// When the service ends the last session of its own accord (none: it never does).
    std::optional<Date> lastSessionEnds;
    ScheduledTask outcomeRecheck;
    std::optional<std::string> openWhenReady;
    CancellableSet work;

    static std::weak_ptr<SigningScreenGalleryModel>& current() {
        static std::weak_ptr<SigningScreenGalleryModel> model;
        return model;
    }

    void start();
    void open(const std::string& what);
    void openScreen(ScreenRequest request) const {
        AppCore::shared().navigationModel->present(*URL::parse(screenRoute), std::move(request),
                                                   NavigationModel::NavigationType::fullScreen);
    }
    void noteCall(const std::string& call) {
        backEndCalls = backEndCalls.value() == "none" ? call : backEndCalls.value() + "; " + call;
    }
    void refreshOutcome() {
        if (!lastSessionId)
            return;
        static constexpr const char* names[] = {"pending", "approved", "rejected", "expired", "unknown"};
        outcome = names[static_cast<int>(service->sessionOutcome(*lastSessionId))];
        // The screen counts down on the device's clock, the service on its own: a session the
        // screen gave up on just before the service's end is asked about again once it has ended.
        outcomeRecheck.cancel();
        if (outcome.value() == "pending" && lastSessionEnds) {
            const auto left = std::max(0.0, lastSessionEnds->timeIntervalSince(Date::now())) + 0.05;
            std::weak_ptr<SigningScreenGalleryModel> weak = weak_from_this();
            outcomeRecheck = MainQueue::scheduler()->schedule(
                std::chrono::duration_cast<Scheduler::Duration>(std::chrono::duration<double>(left)), [weak] {
                    if (auto self = weak.lock(); self && self->outcome.value() == "pending")
                        self->refreshOutcome();
                });
        }
    }
    SigningViewModel::Dependencies dependencies() const {
        return {backEnd, MainQueue::scheduler(), helper, client, [] { return Date::now(); }};
    }
};

/// The services that the screen and its unlock resolve, pointing at the page shown last.
void installServices() {
    auto& container = Container::shared();
    container.register_<UnlockingProtocol>([]() -> std::shared_ptr<UnlockingProtocol> {
        auto model = SigningScreenGalleryModel::current().lock();
        return model ? model->helper : nullptr;
    });
    container.register_<FuturaeProtocol>([]() -> std::shared_ptr<FuturaeProtocol> {
        auto model = SigningScreenGalleryModel::current().lock();
        return model ? model->client : nullptr;
    });
    container.register_<NotificationListenerViewModel>([]() -> std::shared_ptr<NotificationListenerViewModel> {
        auto model = SigningScreenGalleryModel::current().lock();
        return model ? model->listener : nullptr;
    });
    container.register_<HardLockTextsProtocol>([] { return std::make_shared<OneAppHardLockTexts>(); });
}

void SigningScreenGalleryModel::start() {
    // The listener closes the push presentation when the screen clears its notification.
    AppCoreClient appCore = AppCoreClient::live();
    appCore._pushTokenPublisher = [] { return Empty<std::optional<Data>, Never>(false); };
    appCore._dismissView = [] { AppCore::shared().navigationModel->dismiss(); };
    listener = NotificationListenerViewModel::make({MainQueue::scheduler(), appCore, UserNotificationsClient{}, client, helper});

    std::weak_ptr<SigningScreenGalleryModel> weak = weak_from_this();
    backEnd = std::make_shared<VeslApiTransactionSigningProtocolMockClient>(VeslApiTransactionSigningProtocolMock(
        [weak]() -> AnyPublisher<SignatureInitiateResponseBody, Error> {
            auto self = weak.lock();
            if (!self)
                return Fail<SignatureInitiateResponseBody>(Error(APIError::general()));
            auto session = self->service->createSession(StrongAuthSessionKind::payment, userId, paymentRows);
            self->lastSessionId = session.sessionId;
            self->lastSessionEnds.reset();
            self->noteCall("sign/initiate");
            SignatureInitiateResponseBody answer = VeslApiTransactionSigningProtocolMock::fixedInitiateAnswer();
            answer.transactionVerification.uri = URL::parse("https://strongauth.gallery.invalid/mobile?session_token=" +
                                                            session.sessionToken + "&user_id=" + session.userId);
            return Just(answer).setFailureType<Error>();
        },
        [weak](std::string token, bool remember) -> AnyPublisher<Void, Error> {
            if (auto self = weak.lock())
                self->noteCall("sign " + token + (remember ? " remembered" : " not remembered"));
            return Empty<Void, Error>();
        },
        [weak]() -> AnyPublisher<Void, Error> {
            if (auto self = weak.lock())
                self->noteCall("sign/cancel");
            return Empty<Void, Error>();
        }));

    // A finished screen: the push listener's notification ends, or the payment's flag drops.
    work.push_back(listener->notification.publisher().sink([weak](const std::optional<NotificationType>& shown) {
        if (auto self = weak.lock(); self && !shown)
            self->refreshOutcome();
    }));
    work.push_back(signingStarted.publisher().dropFirst().sink([weak](bool started) {
        auto self = weak.lock();
        if (!self || started)
            return;
        self->refreshOutcome();
        AppCore::shared().navigationModel->dismiss(); // the caller removes the screen
    }));

    sdk.enrol(userId, signingScreenGalleryPin, true, [weak](std::optional<std::string> failure) {
           auto self = weak.lock();
           if (!self)
               return;
           if (failure) {
               self->status = "Enrolment failed: " + *failure;
               return;
           }
           self->status = "Ready, SDK locked";
           if (auto what = std::exchange(self->openWhenReady, std::nullopt))
               self->open(*what);
       })
        .store(work);
}

void SigningScreenGalleryModel::open(const std::string& what) {
    if (what == "in-app") {
        signingValidated = false;
        signingStarted = true;
        outcome = "pending";
        backEndCalls = "none";
        openScreen({SigningType::inAppFromPayment, std::nullopt});
        return;
    }
    StrongAuthSessionKind kind = StrongAuthSessionKind::payment;
    const StrongAuthExtraInfo* rows = &paymentRows;
    double lifetime = 300;
    if (what == "login") {
        kind = StrongAuthSessionKind::login;
        rows = &loginRows;
    } else if (what == "short") {
        lifetime = signingScreenShortLifetime;
    } else if (what != "payment") {
        return;
    }
    auto session = service->createSession(kind, userId, *rows, lifetime);
    lastSessionId = session.sessionId;
    lastSessionEnds = Date::now().addingTimeInterval(lifetime);
    outcome = "pending";
    auto info = sessionInfo(session);
    // As the push listener publishes a looked-up session.
    listener->isHandlingNotification = true;
    listener->notification = NotificationType(NotificationType::signing{info});
    openScreen({SigningType::pushNotification, info});
}

AnyView sessionButton(const std::shared_ptr<SigningScreenGalleryModel>& model, std::string title,
                      std::string what, bool ready) {
    const std::string identifier = "signing_screen_gallery_" + what;
    return Button(std::move(title), [model, what] { model->open(what); })
        .disabled(!ready)
        .accessibilityIdentifier(identifier);
}

} // namespace
} // namespace signing_screen

using signing_screen::SigningScreenGalleryModel;

AnyView SigningScreenGalleryPage::body(ViewContext& cx) const {
    auto model = cx.stateObject([open = open] {
        auto made = std::make_shared<SigningScreenGalleryModel>();
        SigningScreenGalleryModel::current() = made;
        made->openWhenReady = open;
        made->start();
        signing_screen::installServices();
        return made;
    });
    auto& shown = *model;
    const bool ready = shown.status.value().rfind("Ready", 0) == 0;
    return VStack({.alignment = HAlign::leading, .spacing = 12},
                  {
                      Text("Transaction signing").font(Font::headline),
                      caption(std::string("Enrolled with the SDK PIN ") + signingScreenGalleryPin +
                                  "; each screen asks for it when the SDK is locked.",
                              "signing_screen_gallery_hint"),
                      caption(shown.status.value(), "signing_screen_gallery_status"),
                      signing_screen::sessionButton(model, "Payment session", "payment", ready),
                      signing_screen::sessionButton(model, "Login session", "login", ready),
                      signing_screen::sessionButton(model,
                                    "Short session (" +
                                        std::to_string(static_cast<int>(signingScreenShortLifetime)) + " s)",
                                    "short", ready),
                      signing_screen::sessionButton(model, "In-app payment", "in-app", ready),
                      caption("Last session at the service: " + shown.outcome.value(),
                              "signing_screen_gallery_outcome"),
                      caption("Back-end calls: " + shown.backEndCalls.value(), "signing_screen_gallery_calls"),
                      caption(std::string("Payment signed: ") + (shown.signingValidated.value() ? "yes" : "no"),
                              "signing_screen_gallery_validated"),
                      Spacer(),
                  })
        .padding(16)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .navigationTitle("Signing screen")
        .accessibilityIdentifier("signing_screen_gallery");
}

std::optional<ModularResponse> signingScreenGalleryResponse(const URL& url, const std::any& data) {
    const std::string path = url.path();
    if (path == "/signing-screen") {
        const auto query = queryParameters(url);
        auto open = query.find("open");
        std::optional<std::string> what;
        if (open != query.end())
            what = open->second;
        return ModularResponse::makeView([what] { return AnyView(SigningScreenGalleryPage{what}); });
    }
    if (path != "/signing-screen/screen")
        return std::nullopt;
    const auto* request = std::any_cast<signing_screen::ScreenRequest>(&data);
    auto model = SigningScreenGalleryModel::current().lock();
    if (!request || !model)
        return std::nullopt;
    return ModularResponse::makeView([request = *request, model] {
        std::weak_ptr<SigningScreenGalleryModel> weak = model;
        auto flag = [weak](Published<bool> SigningScreenGalleryModel::*member) {
            return Binding<bool>(
                [weak, member] {
                    auto self = weak.lock();
                    return self && ((*self).*member).value();
                },
                [weak, member](bool value) {
                    if (auto self = weak.lock())
                        (*self).*member = value;
                });
        };
        SigningView view(request.type, flag(&SigningScreenGalleryModel::signingValidated),
                         flag(&SigningScreenGalleryModel::signingStarted), request.session);
        view.makeViewModel = [request, dependencies = model->dependencies()] {
            return SigningViewModel::make(request.type, request.session, dependencies);
        };
        return AnyView(view);
    });
}

} // namespace hvk::gallery
