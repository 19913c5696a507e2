#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelAuthenticationCore/Interfaces/MaintenanceCheckManager.h"
#include "VestrelAuthenticationCore/Login/AuthenticationView.h"
#include "VestrelAuthenticationCore/Login/LoginServices.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/Storage/PersistenceKeys.h"
#include "defaults/PropertyValue.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"
#include "reactive/Sources.h"

#include <chrono>

namespace hvk {

namespace {

using LoginStep = AnyPublisher<Void, AuthenticationError>;

NavigationHelper resolvedNavigationHelper() {
    if (auto helper = Container::shared().optional<NavigationHelper>())
        return *helper;
    return {};
}

bool sameHint(const std::optional<AppUpdateZezizodResponseDataAttributes>& a,
              const std::optional<AppUpdateZezizodResponseDataAttributes>& b) {
    if (!a || !b)
        return !a && !b;
    return a->optionalUpdate == b->optionalUpdate && rawValue(a->nextAuthStep) == rawValue(b->nextAuthStep);
}

/// What one pair of successive session states means for a login that waits for its session.
enum class SessionPair { established, failed, undecided };

SessionPair judgeSessionPair(const std::vector<AuthState>& pair) {
    const AuthState notAuthenticated = AuthState::notAuthenticated{};
    if (pair.size() != 2 || !(pair[0] == notAuthenticated))
        return SessionPair::undecided;
    if (pair[1].isNotAuthenticated() && pair[1].error())
        return SessionPair::failed;
    if (pair[1] == AuthState(AuthState::loggedIn{false}))
        return SessionPair::established;
    return SessionPair::undecided;
}

} // namespace

bool operator==(const AuthenticationViewModel::ViewState& a, const AuthenticationViewModel::ViewState& b) {
    using S = AuthenticationViewModel::ViewState;
    if (a.value().index() != b.value().index())
        return false;
    if (auto* terms = a.as<S::terms>())
        return terms->termsUrl == b.as<S::terms>()->termsUrl;
    if (auto* update = a.as<S::appUpdate>())
        return sameHint(update->hint, b.as<S::appUpdate>()->hint);
    if (auto* error = a.as<S::error>())
        return error->type == b.as<S::error>()->type;
    return true;
}

AuthenticationViewModel::AuthenticationViewModel(AuthenticationMethod method, std::optional<bool> biometricsChanged)
    : mainQueue(loginMainQueue())
    , appCoreClient(loginAppCoreClient())
    , apiProvider(Container::shared().optional<AuthenticationApi>())
    , userDefaultsClient(loginUserDefaultsClient())
    , navigationHelper(resolvedNavigationHelper())
    , biometricsChanged(biometricsChanged)
    , method(std::move(method)) {}

std::shared_ptr<AuthenticationViewModel> AuthenticationViewModel::make(AuthenticationMethod method,
                                                                       std::optional<bool> biometricsChanged) {
    auto model = std::make_shared<AuthenticationViewModel>(std::move(method), biometricsChanged);
    model->startSuccessObserver();
    return model;
}

std::string AuthenticationViewModel::optionalAppUpdateCheckDisplayDate() const {
    return UserDefaults::standard().string(std::string(PersistenceKeys::optionalAppUpdateCheckShownDate)).value_or("");
}

void AuthenticationViewModel::setOptionalAppUpdateCheckDisplayDate(const std::string& day) const {
    UserDefaults::standard().set(PropertyValue(day), std::string(PersistenceKeys::optionalAppUpdateCheckShownDate));
}

void AuthenticationViewModel::startSuccessObserver() {
    std::weak_ptr<AuthenticationViewModel> weak = weak_from_this();
    auto core = appCoreClient;
    successDelaySubscription =
        appCoreClient.authStatePublisher()
            .filter([](const AuthState& state) { return state == AuthState(AuthState::loggedIn{false}); })
            .receiveOn(mainQueue)
            .handleEvents({.receiveOutput =
                               [weak](const AuthState&) {
                                   if (auto self = weak.lock()) {
                                       self->errorViewModel.reset();
                                       self->setViewState(ViewState::success{});
                                       self->userDefaultsClient.appPinTryCountReset();
                                   }
                               }})
            .delay(std::chrono::seconds(1), mainQueue)
            .sink([core](const AuthState&) { core.removeAuth(); });
}

void AuthenticationViewModel::start() {
    if (retry_) {
        // The last request failed for want of a connection: the retry asks again.
        auto retry = std::exchange(retry_, nullptr);
        retry();
        return;
    }
    if (apiProviderSubscription)
        return;
    auto* pin = method.as<AuthenticationMethod::appPin>();
    if (biometricsChanged.value_or(false) && pin) {
        std::weak_ptr<AuthenticationViewModel> weak = weak_from_this();
        if (navigationHelper.onBiometricsChange)
            navigationHelper.onBiometricsChange(pin->pin, [weak](bool success, const std::optional<Error>& error) {
                if (auto self = weak.lock())
                    self->handleBiometricsChangeResult(success, error);
            });
        else
            setViewState(ViewState::error{AuthenticationErrorViewType::technical{}});
        return;
    }
    authenticate();
}

AnyPublisher<Void, AuthenticationError> AuthenticationViewModel::waitForSession() {
    auto core = appCoreClient;
    auto verdict = slidingWindow(core.authStatePublisher(), 2)
                       .map(judgeSessionPair)
                       .filter([](SessionPair pair) { return pair != SessionPair::undecided; })
                       .first()
                       .setFailureType<AuthenticationError>()
                       .flatMap([](SessionPair pair) -> LoginStep {
                           if (pair == SessionPair::failed)
                               return Fail<Void>(AuthenticationError(AuthenticationError::technical{}));
                           return Just(Void{}).setFailureType<AuthenticationError>();
                       });
    // The window has taken the current state before the session call moves it on.
    return LoginStep::create([verdict, core](SubscriberPtr<Void, AuthenticationError> downstream) {
        verdict.subscribe(std::move(downstream));
        core.validateSession();
    });
}

void AuthenticationViewModel::authenticate() {
    std::weak_ptr<AuthenticationViewModel> weak = weak_from_this();
    auto api = apiProvider;
    auto loginStep = [weak, api](const Void&) -> LoginStep {
        auto self = weak.lock();
        if (!self || !api)
            return Fail<Void>(AuthenticationError(AuthenticationError::technical{}));
        if (auto* pin = self->method.as<AuthenticationMethod::appPin>())
            return api->authenticatePin(pin->pin);
        return api->authenticateFactor(self->method.as<AuthenticationMethod::biometrics>()->factor);
    };
    auto session = [weak](const Void&) -> LoginStep {
        auto self = weak.lock();
        if (!self)
            return Fail<Void>(AuthenticationError(AuthenticationError::technical{}));
        return self->waitForSession();
    };
    apiProviderSubscription = MaintenanceCheckManager::shared()
                                  .checkMaintenance()
                                  .flatMap(loginStep)
                                  .flatMap(session)
                                  .receiveOn(mainQueue)
                                  .sink(
                                      [weak](const Completion<AuthenticationError>& completion) {
                                          auto self = weak.lock();
                                          if (!self || !completion.isFailure())
                                              return;
                                          if (completion.error().is<AuthenticationError::offline>())
                                              self->retry_ = [weak] {
                                                  if (auto again = weak.lock())
                                                      again->authenticate();
                                              };
                                          self->handleError(completion.error());
                                      },
                                      [](const Void&) {});
}

void AuthenticationViewModel::handleBiometricsChangeResult(bool success, const std::optional<Error>& error) {
    if (error) {
        if (auto* authenticationError = error->as<AuthenticationError>()) {
            if (authenticationError->is<AuthenticationError::wrongPin>() ||
                authenticationError->is<AuthenticationError::blocked>())
                handleError(*authenticationError);
            else
                setViewState(ViewState::error{AuthenticationErrorViewType::technical{}});
            return;
        }
    }
    if (success)
        authenticate();
    else
        setViewState(ViewState::error{AuthenticationErrorViewType::technical{}});
}

void AuthenticationViewModel::postOptionalUpdateAuthenticate(std::optional<NextAuthStep> nextAuthStep) {
    errorViewModel.reset();
    setViewState(ViewState::loading{});
    setOptionalAppUpdateCheckDisplayDate(isoDayText(Date::now()));
    std::weak_ptr<AuthenticationViewModel> weak = weak_from_this();
    LoginStep request = Fail<Void>(AuthenticationError(AuthenticationError::technical{}));
    if (apiProvider) {
        if (auto* pin = method.as<AuthenticationMethod::appPin>())
            request = apiProvider->postOptionalUpdateAuthenticatePin(pin->pin, nextAuthStep);
        else
            request = apiProvider->postOptionalUpdateAuthenticateFactor(
                method.as<AuthenticationMethod::biometrics>()->factor, nextAuthStep);
    }
    auto session = [weak](const Void&) -> LoginStep {
        auto self = weak.lock();
        if (!self)
            return Fail<Void>(AuthenticationError(AuthenticationError::technical{}));
        return self->waitForSession();
    };
    postOptionalUpdateAuthSubscription =
        request.flatMap(session).receiveOn(mainQueue).sink(
            [weak, nextAuthStep](const Completion<AuthenticationError>& completion) {
                auto self = weak.lock();
                if (!self || !completion.isFailure())
                    return;
                if (completion.error().is<AuthenticationError::offline>())
                    self->retry_ = [weak, nextAuthStep] {
                        if (auto again = weak.lock())
                            again->postOptionalUpdateAuthenticate(nextAuthStep);
                    };
                self->handleError(completion.error());
            },
            [](const Void&) {});
}

AnyPublisher<Void, Error> AuthenticationViewModel::acceptTerms() {
    std::weak_ptr<AuthenticationViewModel> weak = weak_from_this();
    if (!apiProvider)
        return Fail<Void>(Error(AuthenticationError(AuthenticationError::technical{})));
    auto session = [weak](const Void&) -> LoginStep {
        auto self = weak.lock();
        if (!self)
            return Just(Void{}).setFailureType<AuthenticationError>();
        return self->waitForSession();
    };
    return apiProvider->acceptTerms()
        .flatMap(session)
        .receiveOn(mainQueue)
        .handleEvents({.receiveCompletion =
                           [weak](const Completion<AuthenticationError>& completion) {
                               if (auto self = weak.lock(); self && completion.isFailure())
                                   self->handleError(completion.error());
                           }})
        .mapError([](const AuthenticationError& error) { return Error(error); });
}

AnyPublisher<bool, Never> AuthenticationViewModel::setNewPin(const std::string& pin) {
    std::weak_ptr<AuthenticationViewModel> weak = weak_from_this();
    if (!apiProvider)
        return Just(false);
    return apiProvider->setAppPin(pin)
        .map([](const Void&) { return true; })
        .receiveOn(mainQueue)
        .catch_([weak](const AuthenticationError& error) -> AnyPublisher<bool, Never> {
            if (error.is<AuthenticationError::canNotUsePin>())
                return Just(false);
            if (auto self = weak.lock())
                self->handleError(error);
            return Empty<bool>();
        });
}

void AuthenticationViewModel::handleError(const AuthenticationError& error) {
    using E = AuthenticationError;
    using T = AuthenticationErrorViewType;
    if (auto* wrongPin = error.as<E::wrongPin>()) {
        dismissReason = DismissReason(DismissReason::wrongPinEntered{wrongPin->attempts});
        setViewState(ViewState::loading{});
    } else if (error.is<E::blocked>()) {
        dismissReason = DismissReason(DismissReason::blocked{});
        setViewState(ViewState::loading{});
    } else if (auto* terms = error.as<E::termsNotAccepted>()) {
        setViewState(ViewState::terms{terms->terms});
    } else if (error.is<E::termsAcceptanceRequired>()) {
        setViewState(ViewState::terms{std::nullopt});
    } else if (auto* update = error.as<E::appUpdate>()) {
        setViewState(ViewState::appUpdate{update->attributes});
    } else if (error.is<E::pinChange>()) {
        setViewState(ViewState::pinChange{});
    } else if (error.is<E::hardLock>()) {
        setViewState(ViewState::hardLock{});
    } else if (auto* maintenance = error.as<E::maintenance>()) {
        setViewState(ViewState::error{T::maintenance{maintenance->message}});
    } else if (error.is<E::passwordChange>()) {
        setViewState(ViewState::error{T::passwordChange{}});
    } else if (error.is<E::userLocked>()) {
        setViewState(ViewState::error{T::userLocked{}});
    } else if (error.is<E::offline>()) {
        setViewState(ViewState::error{T::offline{}});
    } else if (error.is<E::deactivated>()) {
        setViewState(ViewState::error{T::deactivated{}});
    } else if (error.is<E::deviceChange>()) {
        setViewState(ViewState::error{T::deviceChange{}});
    } else if (error.is<E::otpRequired>()) {
        nextView = NextView::otpEntry;
    } else if (error.is<E::phoneNumberChoiceRequired>()) {
        nextView = NextView::phoneNumberSelection;
    } else {
        // technical and invalidPhoneNumber; also unauthorized and a stray canNotUsePin, which
        // would otherwise leave the run on its spinner with nothing to do.
        setViewState(ViewState::error{T::technical{}});
    }
}

void AuthenticationViewModel::setViewState(ViewState state) {
    using T = AuthenticationErrorViewType;
    if (auto* error = state.as<ViewState::error>()) {
        std::weak_ptr<AuthenticationViewModel> weak = weak_from_this();
        if (error->type.is<T::offline>())
            errorViewModel.reset();
        else if (error->type.is<T::deactivated>() || error->type.is<T::deviceChange>())
            errorViewModel = std::make_shared<AuthenticationErrorViewModel>(error->type, [] {
                if (auto helper = Container::shared().optional<NavigationHelper>(); helper && helper->onError)
                    helper->onError();
            });
        else
            errorViewModel = std::make_shared<AuthenticationErrorViewModel>(error->type, [weak] {
                if (auto self = weak.lock())
                    self->dismissReason = DismissReason(DismissReason::rerun{});
            });
    } else {
        errorViewModel.reset();
    }
    viewState = std::move(state);
}

} // namespace hvk
