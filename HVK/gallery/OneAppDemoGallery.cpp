#include "OneAppDemoGallery.h"
#include "DemoCaption.h"

#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Mocks/OneAppAuthClientFailing.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Reactive.h"
#include "strongauth/StrongAuthService.h"
#include "ui/Views.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <string>

namespace hvk::gallery {

namespace {

constexpr const char* demoUserId = "demo-user";

template <class F> struct Refusing;
/// An operation the demo does not offer: publishers fail with the technical error, questions say no.
template <class R, class... A> struct Refusing<std::function<R(A...)>> {
    static std::function<R(A...)> make() {
        return [](A...) -> R {
            if constexpr (std::is_void_v<R>)
                return;
            else if constexpr (std::is_same_v<R, bool>)
                return false;
            else if constexpr (std::is_same_v<R, AnyView>)
                return EmptyView();
            else
                return refused<R>();
        };
    }
    template <class P> static P refused() {
        using Failure = typename P::FailureType;
        if constexpr (std::is_same_v<Failure, OneAppAuthError>)
            return Fail<typename P::OutputType, Failure>(OneAppAuthError::technical{}).eraseToAnyPublisher();
        else if constexpr (std::is_same_v<Failure, AuthenticationError>)
            return Fail<typename P::OutputType, Failure>(AuthenticationError::technical{}).eraseToAnyPublisher();
        else
            return Fail<typename P::OutputType, Failure>(Error(AuthenticationError::technical{})).eraseToAnyPublisher();
    }
};
#define HVK_REFUSING(member) Refusing<decltype(OneAppAuthClientFailing::member)>::make()

/// The one-app client stands in for the back-end of a later stage: the hard-lock page asks it to
/// clear the activations, which here erases the SDK's enrolment.
void installDemoAuthClient() {
    auto& container = Container::shared();
    if (container.optional<OneAppAuthenticationProtocol>())
        return;
    container
        .register_<OneAppAuthClientFailing>([] {
            auto clearAll = [] {
                if (auto sdk = Container::shared().optional<FuturaeProtocol>())
                    sdk->resetAndRelaunchSDK();
            };
            return std::make_shared<OneAppAuthClientFailing>(
                [] { return true; }, HVK_REFUSING(_submitActivationCode), HVK_REFUSING(_requestSMSConfirmationCode),
                HVK_REFUSING(_submitSMSConfirmationCode), HVK_REFUSING(_activateAppPin),
                HVK_REFUSING(_activateBiometrics), HVK_REFUSING(_enrollAccount), HVK_REFUSING(_enrollAccountWithCode),
                HVK_REFUSING(_skipActivatingBiometrics), HVK_REFUSING(_checkForExistingAppPin),
                HVK_REFUSING(_sendSelectedOptionForSettingAppPin), HVK_REFUSING(_shouldDeactivateAfterBiometricChange),
                HVK_REFUSING(_reactivate), HVK_REFUSING(_logout),
                [](const std::function<void()>& completion) { completion(); }, clearAll, HVK_REFUSING(_authenticate),
                HVK_REFUSING(_isSoftLockFunctionalityAvailable), HVK_REFUSING(_executeAccountRecovery),
                HVK_REFUSING(_viewAfterQRScan), HVK_REFUSING(_isActivationWithCodeFunctionalityAvailable),
                HVK_REFUSING(_areAdditionalStepsNeededAfterBiometrics),
                HVK_REFUSING(_areAdditionalStepsNeededAfterVerificationCheck),
                HVK_REFUSING(_requiresAdditionalAuthenticationSteps), HVK_REFUSING(_retrievePhoneNumbers),
                HVK_REFUSING(_choosePhoneNumber), HVK_REFUSING(_authenticateOnActivation),
                HVK_REFUSING(_showSuccessViewAfterBiometrics), HVK_REFUSING(_syncContracts),
                HVK_REFUSING(_shouldShowContractSwitcher), HVK_REFUSING(_retrieveTermsOfService),
                HVK_REFUSING(_acceptTerms));
        })
        .scope(Scope::application)
        .implements<OneAppAuthenticationProtocol>()
        .implements<AuthenticationProtocol>();
}

struct OneAppDemoModel : ObservableObject, std::enable_shared_from_this<OneAppDemoModel> {
    std::shared_ptr<FuturaeProtocol> client = Container::shared().optional<FuturaeProtocol>();
    std::shared_ptr<StrongAuthService> service = Container::shared().optional<StrongAuthService>();
    Published<std::string> status{this, std::string()};
    CancellableSet work;

    void refresh() {
        if (!client || !service) {
            status = "No strong-authentication service on this device";
            return;
        }
        const auto accounts = client->getAccounts();
        status = accounts.empty() ? std::string("Not enrolled")
                                  : "Enrolled as " + accounts.front().userId.value_or("?") + (client->isLocked() ? ", SDK locked" : ", SDK unlocked");
    }

    /// Locks the SDK now, so that the next confirmation asks for the SDK PIN again.
    void lock() {
        std::weak_ptr<OneAppDemoModel> weak = weak_from_this();
        client->lockSDK()
            .receiveOn(MainQueue::scheduler())
            .sink([weak](const Completion<Error>&) {
                if (auto self = weak.lock())
                    self->refresh();
            },
                  [](const Void&) {})
            .store(work);
    }

    void enrol() {
        status = "Enrolling";
        const auto enrolment = service->createEnrolment(demoUserId, "Demo user");
        std::weak_ptr<OneAppDemoModel> weak = weak_from_this();
        auto sdk = client;
        client->enrollQRCode(oneAppDemoPin, enrolment.activationCode)
            .flatMap([sdk](const Void&) { return sdk->lockSDK(); })
            .receiveOn(MainQueue::scheduler())
            .sink(
                [weak](const Completion<Error>& completion) {
                    auto self = weak.lock();
                    if (self && completion.isFailure())
                        self->status = "Enrolment failed: " + completion.error().description();
                },
                [weak](const Void&) {
                    if (auto self = weak.lock())
                        self->refresh();
                })
            .store(work);
    }
};

} // namespace

AnyView OneAppDemoGalleryPage::body(ViewContext& cx) const {
    auto model = cx.stateObject([] {
        installDemoAuthClient();
        auto made = std::make_shared<OneAppDemoModel>();
        made->refresh();
        return made;
    });
    const bool enrolled = model->status.value().rfind("Enrolled", 0) == 0;
    const bool canEnrol = model->client && model->service && !enrolled && model->status.value() != "Enrolling";
    return NavigationStack(
        VStack({.alignment = HAlign::leading, .spacing = 12},
               {
                   Text("One-app demo").font(Font::headline),
                   caption(std::string("Enrols this device's SDK with the SDK PIN ") + oneAppDemoPin +
                               " on the device's simulated service.",
                           "one_app_demo_hint"),
                   caption(model->status.value(), "one_app_demo_status"),
                   Button("Enrol this device", [model] { model->enrol(); })
                       .disabled(!canEnrol)
                       .accessibilityIdentifier("one_app_demo_enrol"),
                   Button("Lock the SDK", [model] { model->lock(); })
                       .disabled(!enrolled)
                       .accessibilityIdentifier("one_app_demo_lock"),
                   Button("Refresh", [model] { model->refresh(); }).accessibilityIdentifier("one_app_demo_refresh"),
                   NavigationLink(Text("Biometrics setting"),
                                  [] {
                                      return AppCore::shared().view(
                                          urlFromStaticString("//futurae-enroll-biometrics"));
                                  })
                       .accessibilityIdentifier("one_app_demo_biometrics"),
                   Spacer(),
               })
            .padding(16)
            .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
            .navigationTitle("One-app demo"))
        .accessibilityIdentifier("one_app_demo_gallery");
}

} // namespace hvk::gallery
