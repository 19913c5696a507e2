#pragma once
// The state of the transaction signing screen: one pending SDK session that the user approves by
// sliding or rejects with Cancel, with a countdown to the session's expiry. Opened from a payment
// (the screen starts the signature at the e-banking back-end itself and finishes it there), from a
// push message or from a QR code (the SDK alone answers). Every SDK step waits for the unlock.
#include "VestrelCore/Networking/VeslApiTransactionSigningProtocol.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/FuturaeSessionInfo.h"
#include "VestrelOneApp/Models/SigningType.h"
#include "VestrelOneApp/Signing/SigningInfo.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class SigningViewModel final : public ObservableObject, public std::enable_shared_from_this<SigningViewModel> {
public:
    enum class ViewState { initial, sign, signValidated, signCancelled, timeout, generalError };
    /// The request the user started last.
    enum class SignAction { signing, cancelling };
    using SigningInfo = hvk::SigningInfo;

    struct Dependencies {
        std::shared_ptr<VeslApiTransactionSigningProtocol> service;
        SchedulerPtr mainQueue;
        std::shared_ptr<FuturaeUnlocking> helper;
        std::shared_ptr<FuturaeProtocol> client;
        /// The wall clock that session deadlines (seconds since 1970) are read against.
        std::function<Date()> now = [] { return Date::now(); };
    };

    /// With the container's `VeslApiTransactionSigningProtocol`, "mainQueue" scheduler (else the
    /// app's), `FuturaeUnlocking` and `FuturaeProtocol`.
    static std::shared_ptr<SigningViewModel> make(SigningType signingType, std::optional<FuturaeSessionInfo> sessionInfo);
    static std::shared_ptr<SigningViewModel> make(SigningType signingType, std::optional<FuturaeSessionInfo> sessionInfo,
                                                  Dependencies dependencies);

    /// Use `make`: the steps that outlive a call hold the view model weakly.
    SigningViewModel(SigningType signingType, std::optional<FuturaeSessionInfo> sessionInfo, Dependencies dependencies);

    Published<ViewState> viewState{this, ViewState::initial};
    /// A sign or cancel request is in flight.
    Published<bool> isLoading{this, false};
    /// Whole seconds left until the session expires, from the first count on.
    Published<std::optional<int>> secondsBeforeTimeout{this, std::nullopt};

    SigningType signingType() const { return signingType_; }
    const SigningInfo& signingInfo() const { return signingInfo_; }
    const std::optional<FuturaeSessionInfo>& sessionInfo() const { return sessionInfo_; }
    std::optional<SignAction> signAction() const { return signAction_; }
    std::optional<bool> canRememberSignature() const { return canRememberSignature_; }
    std::optional<TokenType> tokenType() const { return tokenType_; }
    bool isCountingDown() const { return timeoutSubscription_.has_value(); }

    /// When the screen appears; its work runs once per view model.
    void start();
    /// The slide-to-confirm control's action. Does nothing while a request is in flight or once
    /// the screen shows an outcome, so a session is never answered twice.
    void sign();
    /// The Cancel button's action; guarded like `sign`.
    void cancel();

    /// The headline by the session's type: payment, MDM, else (also before the session is known) generic.
    std::string signingTitle() const;
    std::string loadingText() const;

    /// Keeps the initiate answer's token type and remember flag for the sign request; passes the
    /// answer on unchanged.
    const SignatureInitiateResponseBody& storeSignParameters(const SignatureInitiateResponseBody& answer);

private:
    void startInAppSigning();
    /// The user id and session token that the back-end's answer points to.
    AnyPublisher<std::pair<std::string, std::string>, Error> initiateSigning();
    /// Stores the session and starts the countdown; the state the screen goes to.
    ViewState applySessionInfo(FuturaeSessionInfo session);
    void startTimeoutTimer();
    void countDown();
    /// Whole seconds left, truncated; none once less than one second is left (or the deadline is
    /// not a usable number).
    std::optional<int> secondsLeft() const;
    AnyPublisher<Void, Error> submitSignature();
    void complete(ViewState result);
    /// Whether a sign or cancel may start now.
    bool mayAnswer() const;
    /// Runs the answer chain and hands its outcome to `complete`.
    void answer(AnyPublisher<Void, Error> chain, ViewState success);

    std::shared_ptr<VeslApiTransactionSigningProtocol> service_;
    SchedulerPtr mainQueue_;
    std::shared_ptr<FuturaeUnlocking> helper_;
    std::shared_ptr<FuturaeProtocol> client_;
    std::function<Date()> now_;

    SigningType signingType_;
    SigningInfo signingInfo_;
    std::optional<FuturaeSessionInfo> sessionInfo_;
    std::optional<SignAction> signAction_;
    std::optional<bool> canRememberSignature_;
    std::optional<TokenType> tokenType_;
    std::optional<AnyCancellable> timeoutSubscription_;
    CancellableSet subscriptions_;
    std::optional<AnyCancellable> initiation_;
    bool started_ = false;
    bool requestInFlight_ = false;
};

} // namespace hvk
