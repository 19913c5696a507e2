#include "VestrelAuthenticationCore/Activation/TwoAppActivationView.h"

#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelAuthenticationCore/Login/LoginServices.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "di/Container.h"

namespace hvk {

namespace {

template <class T> T twoAppServiceOr(T fallback) {
    if (auto registered = Container::shared().optional<T>())
        return *registered;
    return fallback;
}

} // namespace

TwoAppActivationServices TwoAppActivationServices::resolved() {
    auto& container = Container::shared();
    TwoAppActivationServices services{
        .appCore = loginAppCoreClient(),
        .authClient = container.resolve<TwoAppAuthenticationProtocol>(),
        .mainQueue = loginMainQueue(),
        .cryptoClient = twoAppServiceOr<CryptoClient>(CryptoClient::live()),
        .technicalStorageClient = twoAppServiceOr<TechnicalStorageClient>(TechnicalStorageClient::live()),
        .bioSecureStorageClient = std::nullopt,
        .userDefaultsClient = loginUserDefaultsClient(),
        .validateSession = [] { AppCore::shared().validateSession(); },
        .setNotAuthenticated = [](const std::optional<Error>& error) { AppCore::shared().setNotAuthenticated(error); },
        .makeAppPinViewModel =
            [](std::optional<std::string> token, std::function<void(std::optional<Error>)> onFinish) {
                return std::make_shared<ActivationAppPinViewModel>(std::move(token), std::move(onFinish));
            },
    };
    if (auto storage = container.optional<BioSecureStorageClient>())
        services.bioSecureStorageClient = *storage;
    return services;
}

std::shared_ptr<TwoAppActivationViewModel> TwoAppActivationViewModel::make(TwoAppActivationServices services) {
    std::shared_ptr<TwoAppActivationViewModel> model(new TwoAppActivationViewModel(std::move(services)));
    model->observeAuthState();
    return model;
}

TwoAppActivationViewModel::TwoAppActivationViewModel(TwoAppActivationServices services)
    : appCore(std::move(services.appCore))
    , authClient(std::move(services.authClient))
    , mainQueue(std::move(services.mainQueue))
    , cryptoClient(std::move(services.cryptoClient))
    , technicalStorageClient(std::move(services.technicalStorageClient))
    , bioSecureStorageClient(std::move(services.bioSecureStorageClient))
    , userDefaultsClient(std::move(services.userDefaultsClient))
    , validateSession_(std::move(services.validateSession))
    , setNotAuthenticated_(std::move(services.setNotAuthenticated))
    , makeAppPinViewModel_(std::move(services.makeAppPinViewModel)) {}

void TwoAppActivationViewModel::observeAuthState() {
    std::weak_ptr<TwoAppActivationViewModel> weak = weak_from_this();
    authStateSubscription =
        slidingWindow(appCore.authStatePublisher().receiveOn(mainQueue), 2)
            .filter([](const std::vector<AuthState>& window) { return window.size() == 2; })
            .sink([weak](const std::vector<AuthState>& window) {
                auto self = weak.lock();
                if (!self)
                    return;
                const AuthState& current = window[1];
                if (const auto* ended = current.as<AuthState::notAuthenticated>()) {
                    if (ended->error)
                        self->state = State::error{*ended->error};
                    return;
                }
                if (const auto* loggedIn = current.as<AuthState::loggedIn>(); loggedIn && !loggedIn->removeAuth) {
                    self->appCore.removeAuth();
                    // This closure runs inside the subscription: it ends now and is released later.
                    if (self->authStateSubscription) {
                        auto ending = std::make_shared<AnyCancellable>(std::move(*self->authStateSubscription));
                        self->authStateSubscription.reset();
                        self->mainQueue->schedule([ending] { ending->cancel(); });
                    }
                }
            });
}

void TwoAppActivationViewModel::startActivation() {
    if (!presentingViewController)
        return;
    std::weak_ptr<TwoAppActivationViewModel> weak = weak_from_this();
    auto presenter = presentingViewController;
    state = State::secondFactorAuthentication{[weak, presenter] {
        if (auto self = weak.lock())
            self->activate(presenter);
    }};
}

std::function<void(std::optional<Error>)> TwoAppActivationViewModel::appPinCompletion() {
    std::weak_ptr<TwoAppActivationViewModel> weak = weak_from_this();
    return [weak](std::optional<Error> error) {
        auto self = weak.lock();
        if (!self)
            return;
        if (error)
            self->state = State::error{*error};
        else
            self->state = State::activated{};
    };
}

void TwoAppActivationViewModel::activate(std::shared_ptr<TwoAppAuthenticationProtocol::ViewController> presenter) {
    if (cryptoClient.clearKeychain)
        cryptoClient.clearKeychain();
    if (technicalStorageClient.clearType)
        technicalStorageClient.clearType(TechnicalType::contractId);
    state = State::loading{};
    // Weakly held: the closures live as long as the sets that keep them, which this model owns.
    std::weak_ptr<TwoAppActivationViewModel> weak = weak_from_this();
    auto client = authClient;
    auto queue = mainQueue;
    client->authenticateUsingOAuth(std::move(presenter))
        .receiveOn(queue)
        .flatMap([weak, client, queue](const std::string& token) {
            if (auto self = weak.lock())
                self->accessToken = token;
            return client->initiateActivationFlow(token).receiveOn(queue);
        })
        .sink(
            [weak](const Completion<Error>& completion) {
                if (auto self = weak.lock(); self && completion.isFailure())
                    self->state = State::error{completion.error()};
            },
            [weak](const Void&) {
                if (auto self = weak.lock())
                    self->state = State::biometrics{self->makeAppPinViewModel_(self->accessToken, self->appPinCompletion())};
            })
        .store(activationSubscription);
}

void TwoAppActivationViewModel::completeActivation() {
    if (appCore.authState().isLoggedInCase())
        return;
    if (userDefaultsClient.setAppReactivationAfterDeviceChange)
        userDefaultsClient.setAppReactivationAfterDeviceChange(false);
    state = State::loading{};
    auto validate = validateSession_;
    auto end = setNotAuthenticated_;
    authClient->authenticateOnActivation()
        .receiveOn(mainQueue)
        .sink(
            [validate, end](const Completion<AuthenticationError>& completion) {
                if (completion.isFailure())
                    end(Error(completion.error()));
                else
                    validate();
            },
            [](const Void&) {})
        .store(authenticationSubscriptions);
}

void TwoAppActivationViewModel::continueAfterAppUpdate(std::optional<NextAuthStep> nextStep) {
    state = State::loading{};
    std::weak_ptr<TwoAppActivationViewModel> weak = weak_from_this();
    authClient->activateAfterAppUpdate(nextStep)
        .receiveOn(mainQueue)
        .sink(
            [weak](const Completion<AuthenticationError>& completion) {
                if (auto self = weak.lock(); self && completion.isFailure())
                    self->state = State::error{Error(completion.error())};
            },
            [weak](const Void&) {
                if (auto self = weak.lock())
                    self->state = State::biometrics{self->makeAppPinViewModel_(self->accessToken, self->appPinCompletion())};
            })
        .store(postAppUpdateActivationSubscriptions);
}

} // namespace hvk
