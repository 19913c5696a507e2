/*
 * Lets single steps of the activation by code be tried against services that answer by fixed
 * rules. Building the page registers these services in the shared container and lists the flows. A
 * tap stores the flow's id; the cover then looks the flow up, puts its contract mode into the one
 * shared client and makes the screen. Screens that resolve the client from the container reach
 * that same object, so the mode has to be set first. Some flows also prepare the shared attempt
 * manager before making their view.
 */
#include "ActivationCodeGallery.h"

#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelOneApp/Activation/ActivationCodeView.h"
#include "VestrelOneApp/Activation/OneAppNotActivatedView.h"
#include "VestrelOneApp/Activation/QRCodeQuestionnaireView.h"
#include "VestrelOneApp/Activation/VerificationCodeEntryView.h"
#include "VestrelOneApp/Activation/VerificationCodeSuccessView.h"
#include "VestrelOneApp/Mocks/FuturaeClientMock.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "VestrelOneApp/Models/OneAppAuthConfig.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Reactive.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <chrono>
#include <string>

namespace hvk::gallery {

namespace {

using namespace std::chrono_literals;
using E = OneAppAuthError;

// The client compares the codes as whole texts, blanks included: "ABCDEFGHIJKLMNOP" without blanks
// counts as an invalid enrollment.
constexpr const char* acceptedActivationCode = "ABCD EFGH IJKL MNOP";
constexpr const char* busyActivationCode = "TTTT TTTT TTTT TTTT";
constexpr const char* acceptedSMSCode = "123456";
constexpr const char* maskedNumber = "+41 79 *** ** 12";

/// Answers after a moment on the main queue, so the loading states show.
template <class O> AnyPublisher<O, E> later(O value) {
    return Just(std::move(value)).template setFailureType<E>().delay(400ms, MainQueue::scheduler()).eraseToAnyPublisher();
}
AnyPublisher<Void, E> laterFailure(E failure) {
    return Fail<Void>(failure).delay(400ms, MainQueue::scheduler()).eraseToAnyPublisher();
}
// A stream with neither a value nor a failure, so code that acts on a value does not run. The
// failure type is a parameter because the methods using it fail with either Error or
// AuthenticationError.
template <class O, class F> AnyPublisher<O, F> nothing() {
    return Empty<O, F>().eraseToAnyPublisher();
}

/// The one-app client of the page: the activation steps answer by the codes above.
class GalleryActivationClient final : public OneAppAuthenticationProtocol {
public:
    // Overwritten each time a flow is opened, also with an empty value, so a mode left by one flow
    // does not reach the next.
    std::optional<MultiContractState> state;
    // Counts the submissions of the busy code. The client lives as long as the program, so the
    // count goes on when the page is left and opened again.
    int busyAnswers = 0;

    AnyPublisher<Void, E> submitActivationCode(std::string code, ActivationCodeType type) override {
        if (code == acceptedActivationCode) {
            // The code is stored before the answer goes out, so whoever acts on the success
            // already finds it in the manager.
            OneAppAuthAttemptManager::shared().setActivationCode(code, type);
            return later(Void{});
        }
        // The back-end is busy for the first attempt, then takes the code.
        if (code == busyActivationCode && busyAnswers++ == 0)
            return laterFailure(E::temporaryWithResume{});
        // Reached from the second attempt on. The first compares 0, raises the count to 1 and
        // fails; the second compares 1, raises it to 2 and falls through to here. Other codes
        // leave the count alone, because the comparison before it stops the test.
        if (code == busyActivationCode)
            return later(Void{});
        return laterFailure(E::invalidEnrollment{});
    }
    AnyPublisher<RequestSMSConfirmationCodeModel, E> requestSMSConfirmationCode() override {
        // Returns the same masked number that the flows with a known number hand to the view
        // directly.
        return later(RequestSMSConfirmationCodeModel{30000, std::string(maskedNumber)});
    }
    AnyPublisher<Void, E> submitSMSConfirmationCode(std::string code) override {
        // Any text but the accepted code is refused, the empty one too. Attempts are not counted,
        // so a wrong code can be followed by the right one at any time.
        return code == acceptedSMSCode ? later(Void{}) : laterFailure(E::invalidConfirmationCode{});
    }
    AnyPublisher<Void, E> enrollAccount() override { return later(Void{}); }
    AnyPublisher<Void, E> enrollAccountWithCode(std::string) override { return later(Void{}); }
    AnyPublisher<Void, AuthenticationError> authenticate() override { return nothing<Void, AuthenticationError>(); }
    AnyPublisher<Void, E> executeAccountRecovery(std::string) override { return laterFailure(E::technical{}); }
    // The same view as in the "sms" flow: it starts without a phone number.
    AnyView viewAfterQRScan() override { return AnyView(VerificationCodeEntryView{std::nullopt}); }
    bool isActivationWithCodeFunctionalityAvailable() override { return true; }
    bool areAdditionalStepsNeededAfterBiometrics() override { return false; }
    bool areAdditionalStepsNeededAfterVerificationCheck() override { return false; }
    AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError> requiresAdditionalAuthenticationSteps() override {
        return Just(AdditionalAuthenticationStepModel{}).setFailureType<AuthenticationError>().eraseToAnyPublisher();
    }
    AnyPublisher<std::vector<PhoneNumberOption>, E> retrievePhoneNumbers() override {
        return Fail<std::vector<PhoneNumberOption>>(E(E::technical{})).eraseToAnyPublisher();
    }
    AnyPublisher<Void, E> choosePhoneNumber(std::string) override { return laterFailure(E::technical{}); }
    AnyPublisher<Void, Error> retrieveTermsOfService() override { return nothing<Void, Error>(); }
    AnyPublisher<Void, AuthenticationError> acceptTerms() override { return nothing<Void, AuthenticationError>(); }

    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext>) override { return nothing<Void, Error>(); }
    AnyPublisher<Void, Error> skipActivatingBiometrics() override { return nothing<Void, Error>(); }
    AnyPublisher<bool, Error> checkForExistingAppPin() override {
        return Just(false).setFailureType<Error>().eraseToAnyPublisher();
    }
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption) override {
        return nothing<Void, Error>();
    }
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string>, std::string) override {
        return Just(true).setFailureType<Error>().eraseToAnyPublisher();
    }
    AnyPublisher<bool, Error> reactivate(std::string) override { return Just(false).setFailureType<Error>().eraseToAnyPublisher(); }
    bool isActivated() override { return false; }
    bool shouldDeactivateAfterBiometricChange() override { return false; }
    AnyPublisher<Void, Error> logout() override { return nothing<Void, Error>(); }
    // The manager is emptied first, so the completion already sees the reset state. It runs before
    // this method returns and must hold a function, since calling an empty std::function throws.
    void clearUserActivationData(const std::function<void()>& completion) override {
        OneAppAuthAttemptManager::shared().reset();
        completion();
    }
    void clearAllUserActivations() override {}
    bool isSoftLockFunctionalityAvailable() override { return false; }
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override {
        return nothing<Void, AuthenticationError>();
    }
    AnyPublisher<Void, Error> syncContracts() override { return nothing<Void, Error>(); }
    bool shouldShowContractSwitcher() override { return false; }
    std::optional<MultiContractState> multiContractState() const override { return state; }
    void setMultiContractState(std::optional<MultiContractState> value) override { state = value; }
};

/// Both activations without QR code are offered.
class GalleryAuthConfig final : public OneAppAuthConfigProtocol {
public:
    // Both base URLs use the loopback host, so a request built on them stays on the device. The
    // parse result is read without a check, which needs a literal that parses.
    URL authBaseUrl() const override { return *URL::parse("https://127.0.0.1/one-app/"); }
    std::string futuraeSdkId() const override { return "gallery"; }
    std::string futuraeSdkKey() const override { return std::string(); }
    std::optional<URL> mobileOnlyMigrationAuthenticationEndpointBaseUrl() const override {
        return URL::parse("https://127.0.0.1/migration/");
    }
};

class GalleryErrorClient final : public OneAppAuthErrorProtocol {
public:
    // An error that already is a OneAppAuthError keeps its case, so the client's invalidEnrollment
    // arrives unchanged. Everything else becomes technical.
    OneAppAuthError mapError(const Error& error) const override {
        if (const auto* known = error.as<OneAppAuthError>())
            return *known;
        return E::technical{};
    }
};

// Both registrations and the cover have to reach this one object. With a new client per call, the
// mode set when a flow opens would be lost to the screens, and the busy code would never be
// accepted.
const std::shared_ptr<GalleryActivationClient>& galleryClient() {
    static const auto client = std::make_shared<GalleryActivationClient>();
    return client;
}

/// The SDK has no accounts of an earlier installation; it answers after a moment.
std::shared_ptr<FuturaeProtocol> galleryFuturae() {
    // The mock takes its handlers by position, and this one is the 27th of 29 arguments. When the
    // constructor changes, count again, as a null in the neighbouring place may compile just as
    // well.
    auto noBackup = [] { return Just(false).delay(300ms, MainQueue::scheduler()).eraseToAnyPublisher(); };
    return std::make_shared<FuturaeClientMock>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, noBackup, nullptr, nullptr);
}

/// The services the screens resolve, while this page is the one shown last.
void installActivationCodeGalleryServices() {
    // Runs on every build of the page body, so the registrations are renewed each time. The client
    // and the SDK factories hand out one lasting object; the config and error services have no
    // fields, so a new one per call makes no difference.
    auto& container = Container::shared();
    container.register_<OneAppAuthenticationProtocol>([] { return galleryClient(); });
    container.register_<AuthenticationProtocol>([]() -> std::shared_ptr<AuthenticationProtocol> { return galleryClient(); });
    container.register_<OneAppAuthConfigProtocol>([] { return std::make_shared<GalleryAuthConfig>(); });
    container.register_<OneAppAuthErrorProtocol>([] { return std::make_shared<GalleryErrorClient>(); });
    static const auto futurae = galleryFuturae();
    container.register_<FuturaeProtocol>([] { return futurae; });
    container.register_<FuturaeUnlocking>([]() -> std::shared_ptr<FuturaeUnlocking> {
        return std::make_shared<FuturaeMockHelper>([] {}, [] { return Just(Void{}).setFailureType<Error>().eraseToAnyPublisher(); });
    });
}

/// One demonstration: the screen and the contract mode the client is in while it runs.
struct GalleryFlow {
    // Has to be unique across both lists: the cover shows the first flow with a matching id, and
    // the row's accessibility identifier is made from it too.
    std::string id;
    std::string title;
    std::optional<MultiContractState> state;
    std::function<AnyView()> screen;
};

/// A flow in a full-screen cover with its own navigation, so that one control leaves it from any
/// depth (most steps hide the back button).
struct GalleryFlowScreen {
    GalleryFlow flow;
    AnyView body(ViewContext& cx) const {
        auto dismiss = cx.dismiss();
        // Below the screens' buttons, clear of the navigation bar.
        auto close = Button("Gallery", [dismiss] { dismiss(); })
                         .font(Font::footnote)
                         .padding(Edges::horizontal, 16)
                         .padding(Edges::bottom, 4)
                         .accessibilityIdentifier("activation_code_gallery_close");
        // The screen function is called again whenever this body is built, so a flow that prepares
        // the attempt manager does so again. The z-index keeps the button above the navigation
        // stack, whatever step is shown in it.
        return ZStack({.alignment = Alignment::bottomLeading},
                      {
                          NavigationStack(flow.screen()).environmentObject(AppCore::shared().navigationModel),
                          close.zIndex(10),
                      });
    }
};

// None of these flows has a contract mode, so opening one clears the mode that a contract flow has
// left in the client.
std::vector<GalleryFlow> wayToTheCode(const std::shared_ptr<NavigationModel>& navigation) {
    return {
        {"not_activated", "Not activated", std::nullopt,
         [navigation] { return AnyView(OneAppNotActivatedView{}).environmentObject(navigation); }},
        {"questionnaire", "Do you have the QR code?", std::nullopt, [] { return AnyView(QRCodeQuestionnaireView{}); }},
        {"options", "Activation options", std::nullopt, [] { return AnyView(ActivationOptionView{}); }},
        {"code", "Activation code", std::nullopt, [] { return AnyView(ActivationCodeView{}); }},
    };
}

std::vector<GalleryFlow> theSMSCode() {
    return {
        {"sms", "SMS code", std::nullopt, [] { return AnyView(VerificationCodeEntryView{std::nullopt}); }},
        {"sms_known", "SMS code, number known", std::nullopt,
         [] { return AnyView(VerificationCodeEntryView{std::string(maskedNumber)}); }},
        {"sms_add_contract", "SMS code, contract added", MultiContractState::addContract,
         [] { return AnyView(VerificationCodeEntryView{std::string(maskedNumber)}); }},
        {"sms_switch_contract", "SMS code, contract switched", MultiContractState::switchContract,
         [] { return AnyView(VerificationCodeEntryView{std::string(maskedNumber)}); }},
        {"verified", "Verified", std::nullopt, [] { return AnyView(VerificationCodeSuccessView{}); }},
        {"verified_add_contract", "Verified, contract added", MultiContractState::addContract,
         [] {
             // Stored before the view is made, so the view finds a code without the activation
             // step having been run.
             OneAppAuthAttemptManager::shared().setActivationCode(acceptedActivationCode, ActivationCodeType::shortCode);
             return AnyView(VerificationCodeWithoutPINSuccessView{});
         }},
        {"verified_no_code", "Verified, contract added, no code", MultiContractState::addContract,
         [] {
             // Drops a code left by an earlier flow, such as the one above; otherwise this flow
             // would not show the case without a code.
             OneAppAuthAttemptManager::shared().reset();
             return AnyView(VerificationCodeWithoutPINSuccessView{});
         }},
    };
}

} // namespace

AnyView ActivationCodeGalleryPage::body(ViewContext& cx) const {
    installActivationCodeGalleryServices();
    auto navigation = AppCore::shared().navigationModel;
    auto& shown = cx.state<std::optional<std::string>>(std::nullopt);
    auto first = wayToTheCode(navigation);
    auto second = theSMSCode();
    // One list over both sections for the lookup by id. The cover's closure copies it, because
    // these locals are gone when a row is tapped.
    std::vector<GalleryFlow> all = first;
    all.insert(all.end(), second.begin(), second.end());
    // The state handle and the id are copied into each button's action; a reference to the loop's
    // flow would dangle by the time of the tap.
    auto rows = [shown](const std::vector<GalleryFlow>& flows) {
        std::vector<AnyView> made;
        for (const auto& flow : flows)
            made.push_back(Button(flow.title, [shown, id = flow.id] { shown.set(id); })
                               .accessibilityIdentifier("activation_code_gallery_entry_" + flow.id));
        return made;
    };
    auto list = List({Section("The way to the code", rows(first)), Section("The SMS code", rows(second))})
                    .navigationTitle("Activation by code")
                    .accessibilityIdentifier("activation_code_gallery");
    return NavigationStack(list.fullScreenCover(shown.binding(), [all](const std::string& id) -> AnyView {
        for (const auto& flow : all)
            if (flow.id == id) {
                // Set before the screen is made, so that the screen finds the mode of its own flow
                // and not that of the one before.
                galleryClient()->state = flow.state;
                return GalleryFlowScreen{flow};
            }
        // An id without a flow gives an empty view. The rows take their ids from the same lists,
        // so a tap does not lead here.
        return AnyView();
    }));
}

} // namespace hvk::gallery
