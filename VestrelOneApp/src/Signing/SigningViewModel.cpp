/*
 * Runs one signing from the session's arrival to its outcome and publishes the progress through
 * viewState, isLoading and secondsBeforeTimeout. An in-app payment first asks the back-end for a
 * transaction and fetches its session; the other types are given theirs on construction. start()
 * opens the run and the countdown, then sign() or cancel() builds a request chain that answer()
 * executes and complete() closes. The SDK is unlocked before each of these chains, and the
 * published state is changed on the main queue.
 */
#include "VestrelOneApp/Signing/SigningViewModel.h"

#include "OneAppServices.h"
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "di/Container.h"
#include "reactive/Reactive.h"

#include <chrono>
#include <limits>

namespace hvk {

namespace {

using ViewState = SigningViewModel::ViewState;
using Ids = std::pair<std::string, std::string>;

// The one error for whatever cannot go on here; each chain later turns it into the general error
// state.
Error technical() {
    return AuthenticationError(AuthenticationError::technical{});
}

// Lets a flatMap step end its chain with a failure of the output type that step has to return.
template <class O> AnyPublisher<O, Error> failTechnical() {
    return Fail<O>(technical());
}

/// One empty value once `call` has finished, whether or not it sent a value on the way: the
/// back-end's confirming calls finish without one.
template <class O> AnyPublisher<Void, Error> onceFinished(const AnyPublisher<O, Error>& call) {
    // collect() sends one list on a normal finish, an empty one if no value came, and that list
    // becomes the single Void. A failure still passes through as a failure, so the next step is
    // not run.
    return call.collect().map([](const std::vector<O>&) { return Void{}; });
}

} // namespace

std::shared_ptr<SigningViewModel> SigningViewModel::make(SigningType signingType,
                                                         std::optional<FuturaeSessionInfo> sessionInfo) {
    auto& container = Container::shared();
    return make(signingType, std::move(sessionInfo),
                Dependencies{container.resolve<VeslApiTransactionSigningProtocol>(), oneapp::resolveMainQueue(),
                             container.resolve<FuturaeUnlocking>(), container.resolve<FuturaeProtocol>()});
}

std::shared_ptr<SigningViewModel> SigningViewModel::make(SigningType signingType,
                                                         std::optional<FuturaeSessionInfo> sessionInfo,
                                                         Dependencies dependencies) {
    return std::make_shared<SigningViewModel>(signingType, std::move(sessionInfo), std::move(dependencies));
}

// Queue and clock may be left unset and then get the live ones. A clock of one's own makes the
// countdown controllable without waiting.
SigningViewModel::SigningViewModel(SigningType signingType, std::optional<FuturaeSessionInfo> sessionInfo,
                                   Dependencies dependencies)
    : service_(std::move(dependencies.service))
    , mainQueue_(dependencies.mainQueue ? std::move(dependencies.mainQueue) : oneapp::resolveMainQueue())
    , helper_(std::move(dependencies.helper))
    , client_(std::move(dependencies.client))
    , now_(dependencies.now ? std::move(dependencies.now) : std::function<Date()>([] { return Date::now(); }))
    , signingType_(signingType)
    , sessionInfo_(std::move(sessionInfo)) {
    // A session given up front is checked straight away: without rows to show, the user would be
    // asked to approve something unseen, so the screen starts on the error.
    if (sessionInfo_) {
        signingInfo_ = makeSigningInfo(sessionInfo_->extraInfo);
        if (signingInfo_.empty())
            viewState = ViewState::generalError;
    }
}

// Keeps the two values that submitSignature() needs after the approval, as the answer itself is
// gone by then.
const SignatureInitiateResponseBody& SigningViewModel::storeSignParameters(const SignatureInitiateResponseBody& answer) {
    canRememberSignature_ = answer.canRememberSignature;
    tokenType_ = answer.tokenType;
    return answer;
}

void SigningViewModel::start() {
    // The screen appears again after a sheet or the unlock: the run it started goes on, and an
    // outcome already shown stays.
    if (std::exchange(started_, true))
        return;
    // A payment has no session yet, so it stays in the initial state, shown as loading, until the
    // chain delivers one.
    if (signingType_ == SigningType::inAppFromPayment) {
        startInAppSigning();
        return;
    }
    // The constructor may already have found a session without rows; that error must not be
    // replaced by the approval page.
    if (viewState.value() != ViewState::generalError)
        viewState = ViewState::sign;
    // Must come after the state is set to sign, because the timer may at once replace it with
    // timeout, or with the general error if there is no session.
    startTimeoutTimer();
}

void SigningViewModel::startInAppSigning() {
    // The steps hold the model weakly, since the model stores this subscription itself; a strong
    // capture would form a cycle and keep both alive.
    std::weak_ptr<SigningViewModel> weak = weak_from_this();
    initiation_ =
        helper_->unlock()
            .flatMap([weak](const Void&) -> AnyPublisher<Ids, Error> {
                auto self = weak.lock();
                return self ? self->initiateSigning() : failTechnical<Ids>();
            })
            .flatMap([client = client_](const Ids& ids) {
                return client->getSessionInfoSessionToken(ids.first, ids.second);
            })
            // The session, its rows and the countdown belong to the main queue like the rest.
            .receiveOn(mainQueue_)
            .map([weak](const FuturaeSessionInfo& session) {
                // Runs after the hop to the main queue, because applySessionInfo() changes
                // published state and starts the timer.
                auto self = weak.lock();
                return self ? self->applySessionInfo(session) : ViewState::generalError;
            })
            .replaceError(ViewState::generalError)
            // A chain that ends without a session ends on the error screen too.
            .reduce(ViewState::generalError, [](ViewState, ViewState state) { return state; })
            .sink([weak](ViewState state) {
                if (auto self = weak.lock())
                    self->viewState = state;
            });
}

// Asks the back-end for a transaction and reads the ids for the SDK out of the returned link's
// query. A missing link, an unparsable one or a missing parameter each fail the chain.
AnyPublisher<Ids, Error> SigningViewModel::initiateSigning() {
    // The answer's parameters are kept even when the screen closed while the request ran; the
    // hold ends with the first answer, so an unanswered request does not keep the model alive.
    auto holder = std::make_shared<std::shared_ptr<SigningViewModel>>(shared_from_this());
    return service_->initiateTransactionSigning()
        .map([holder](const SignatureInitiateResponseBody& answer) {
            if (auto self = std::exchange(*holder, nullptr))
                self->storeSignParameters(answer);
            return answer;
        })
        .flatMap([](const SignatureInitiateResponseBody& answer) -> AnyPublisher<Ids, Error> {
            const auto& uri = answer.transactionVerification.uri;
            if (!uri)
                return failTechnical<Ids>();
            auto url = URL::parse(uri->absoluteString());
            if (!url)
                return failTechnical<Ids>();
            const auto parameters = queryParameters(*url);
            auto token = parameters.find("session_token");
            auto user = parameters.find("user_id");
            if (token == parameters.end() || user == parameters.end())
                return failTechnical<Ids>();
            // User first, token second: startInAppSigning() passes first and second on in this
            // order. Both are strings, so the compiler would not notice a swap.
            return Just(Ids{user->second, token->second}).setFailureType<Error>();
        })
        .mapError([](const Error& error) -> Error { return error.is<AuthenticationError>() ? error : technical(); });
}

// Returns the next state instead of setting it; the sink of startInAppSigning() assigns it once
// the chain has finished. That assignment would overwrite a timeout set by startTimeoutTimer(), so
// the timeout has to be returned as well.
ViewState SigningViewModel::applySessionInfo(FuturaeSessionInfo session) {
    sessionInfo_ = std::move(session);
    signingInfo_ = makeSigningInfo(sessionInfo_->extraInfo);
    startTimeoutTimer();
    // A session that ran out before it could be shown must not be offered for approval.
    if (!isCountingDown())
        return ViewState::timeout;
    return signingInfo_.empty() ? ViewState::generalError : ViewState::sign;
}

// Whole seconds until the session's deadline, or nothing when less than one is left. With a
// deadline of 1000, the time 998.2 leaves 1.8 and gives 1, while 999.5 leaves 0.5 and gives
// nothing. The caller must make sure that a session exists.
std::optional<int> SigningViewModel::secondsLeft() const {
    const double left = sessionInfo_->timeout - now_().timeIntervalSince1970();
    // Written as a negation because any comparison with NaN is false; left < 1 would let a NaN
    // through to the cast.
    if (!(left >= 1)) // also a deadline that is no number
        return std::nullopt;
    // Casting a double beyond the range of int is undefined behaviour, so a far deadline is capped
    // first.
    if (left >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(left);
}

void SigningViewModel::startTimeoutTimer() {
    if (!sessionInfo_) {
        viewState = ViewState::generalError;
        return;
    }
    auto left = secondsLeft();
    if (!left) {
        timeoutSubscription_.reset();
        viewState = ViewState::timeout;
        return;
    }
    // Shown immediately, as the first tick comes a second later.
    secondsBeforeTimeout = *left;
    std::weak_ptr<SigningViewModel> weak = weak_from_this();
    // The timer refers to the model weakly, for the model owns the subscription.
    timeoutSubscription_ = timerPublisher(std::chrono::seconds(1), mainQueue_).sink([weak](const Scheduler::Instant&) {
        if (auto self = weak.lock())
            self->countDown();
    });
}

// Reads the clock afresh on each tick instead of subtracting one, so late or skipped ticks cause
// no drift: if ten seconds pass between two ticks, the display drops by ten.
void SigningViewModel::countDown() {
    auto left = secondsLeft();
    if (!left) {
        // The session is left to expire: neither the SDK nor the back-end hears of it.
        timeoutSubscription_.reset();
        viewState = ViewState::timeout;
        return;
    }
    secondsBeforeTimeout = *left;
}

// One answer per session: refused while a request is running and once an outcome is shown. sign()
// and cancel() share this check, so neither can overtake the other.
bool SigningViewModel::mayAnswer() const {
    const auto state = viewState.value();
    return !requestInFlight_ && (state == ViewState::initial || state == ViewState::sign);
}

// Unlocks the SDK, approves the session there and, for a payment, then sends the signature to the
// back-end. The order matters: each flatMap step starts only when the one before has sent its
// value.
void SigningViewModel::sign() {
    if (!mayAnswer())
        return;
    // Set before isLoading, because loadingText() depends on it when the overlay is drawn.
    signAction_ = SignAction::signing;
    isLoading = true;
    if (!sessionInfo_) {
        isLoading = false;
        viewState = ViewState::generalError;
        return;
    }
    std::weak_ptr<SigningViewModel> weak = weak_from_this();
    const bool inApp = signingType_ == SigningType::inAppFromPayment;
    // The session is copied into the step, so the approval refers to the one the user saw, even if
    // the member changes while the unlock is open.
    auto chain = helper_->unlock()
                     .flatMap([client = client_, session = *sessionInfo_](const Void&) {
                         return client->approveAuthentication(session);
                     })
                     .flatMap([weak, inApp](const std::string&) -> AnyPublisher<Void, Error> {
                         // QR code and push signings are complete with the SDK's approval.
                         if (!inApp)
                             return Just(Void{}).setFailureType<Error>();
                         auto self = weak.lock();
                         return self ? self->submitSignature() : failTechnical<Void>();
                     });
    answer(std::move(chain), ViewState::signValidated);
}

// Mirrors sign(): unlock, reject in the SDK, then for a payment also cancel at the back-end.
void SigningViewModel::cancel() {
    if (!mayAnswer())
        return;
    signAction_ = SignAction::cancelling;
    isLoading = true;
    if (!sessionInfo_) {
        isLoading = false;
        viewState = ViewState::generalError;
        return;
    }
    const bool inApp = signingType_ == SigningType::inAppFromPayment;
    auto chain = helper_->unlock()
                     .flatMap([client = client_, session = *sessionInfo_](const Void&) {
                         // The rejection may finish without a value, and the next flatMap would
                         // then not run; onceFinished() gives it one.
                         return onceFinished(client->rejectAuthentication(session, false));
                     })
                     .flatMap([service = service_, inApp](const Void&) -> AnyPublisher<Void, Error> {
                         if (!inApp)
                             return Just(Void{}).setFailureType<Error>();
                         return onceFinished(service->cancelTransactionSigning());
                     });
    answer(std::move(chain), ViewState::signCancelled);
}

// The payment's last step. Both parameters come from the initiation's answer; without either of
// them it fails before any request is sent.
AnyPublisher<Void, Error> SigningViewModel::submitSignature() {
    // Tests whether canRememberSignature_ is present, not whether it is true: a stored false is a
    // valid answer and is sent on.
    if (!canRememberSignature_ || !tokenType_)
        return failTechnical<Void>();
    return onceFinished(service_->signTransaction(std::string(rawValue(*tokenType_)), *canRememberSignature_));
}

// Runs either chain and reduces it to a single final state: success if a value came through, the
// general error if the chain failed or finished empty.
void SigningViewModel::answer(AnyPublisher<Void, Error> chain, ViewState success) {
    // Set before subscribing, so that a chain finishing immediately cannot have its reset
    // overwritten by this line.
    requestInFlight_ = true;
    std::weak_ptr<SigningViewModel> weak = weak_from_this();
    chain.map([success](const Void&) { return success; })
        .replaceError(ViewState::generalError)
        // Every step must have answered: a chain that ends early is no success.
        .reduce(ViewState::generalError, [](ViewState, ViewState state) { return state; })
        .receiveOn(mainQueue_)
        .sink([weak](ViewState result) {
            if (auto self = weak.lock())
                self->complete(result);
        })
        .store(subscriptions_);
}

// The countdown stops first, so no later tick can replace the result with a timeout. The flags are
// cleared before the state changes, so observers of the new state find the loading finished.
void SigningViewModel::complete(ViewState result) {
    timeoutSubscription_.reset();
    requestInFlight_ = false;
    isLoading = false;
    viewState = result;
}

// Without a session the type is empty, matches neither case and gets the generic title.
std::string SigningViewModel::signingTitle() const {
    using SessionType = FuturaeSessionInfo::SessionType;
    const auto type = sessionInfo_ ? std::optional(sessionInfo_->type) : std::nullopt;
    if (type == SessionType::payment)
        return L10n::authentication_transaction_signing_confirm_payment_title();
    if (type == SessionType::mdm)
        return L10n::authentication_transaction_signing_confirm_mdm_title();
    return L10n::authentication_transaction_signing_confirm_generic_title();
}

// Text appears only while a payment is being signed. Cancelling and the other session types give
// an empty string.
std::string SigningViewModel::loadingText() const {
    if (signAction_ == SignAction::signing && sessionInfo_ &&
        sessionInfo_->type == FuturaeSessionInfo::SessionType::payment)
        return L10n::authentication_transaction_signing_payment_loading();
    return {};
}

} // namespace hvk
