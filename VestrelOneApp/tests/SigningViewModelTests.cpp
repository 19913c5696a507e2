#include "FuturaeTestSupport.h"

#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelOneApp/Signing/SigningViewModel.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "reactive/Reactive.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::record;
using fixtures::sdkPin;
using Kind = StrongAuthSessionKind;
using State = SigningViewModel::ViewState;
using Rows = std::vector<std::map<std::string, std::string>>;

const StrongAuthExtraInfo paymentRows = {{"Amount", "CHF 1'250.00"}, {"Recipient", "Anna Muster"}};

/// What the e-banking back-end's signing calls received, and how they answer.
struct BackEnd {
    std::optional<std::string> uri;
    TokenType tokenType = TokenType::pushWithOpticalChallenge;
    bool canRememberSignature = true;
    std::optional<Error> initiateFailure, signFailure, cancelFailure;

    int initiated = 0;
    std::vector<std::pair<std::string, bool>> signed_;
    int cancelled = 0;
};

std::shared_ptr<VeslApiTransactionSigningProtocol> backEndClient(const std::shared_ptr<BackEnd>& backEnd) {
    VeslApiTransactionSigningProtocolMock mock(
        [backEnd]() -> AnyPublisher<SignatureInitiateResponseBody, Error> {
            ++backEnd->initiated;
            if (backEnd->initiateFailure)
                return Fail<SignatureInitiateResponseBody>(*backEnd->initiateFailure);
            SignatureInitiateResponseBody answer;
            answer.tokenType = backEnd->tokenType;
            answer.canRememberSignature = backEnd->canRememberSignature;
            answer.transactionVerification.tokenType = backEnd->tokenType;
            if (backEnd->uri)
                answer.transactionVerification.uri = URL::parse(*backEnd->uri);
            return Just(answer).setFailureType<Error>();
        },
        [backEnd](std::string token, bool remember) -> AnyPublisher<Void, Error> {
            backEnd->signed_.emplace_back(std::move(token), remember);
            if (backEnd->signFailure)
                return Fail<Void>(*backEnd->signFailure);
            return Empty<Void, Error>(); // finishes without a value, as the REST client does
        },
        [backEnd]() -> AnyPublisher<Void, Error> {
            ++backEnd->cancelled;
            if (backEnd->cancelFailure)
                return Fail<Void>(*backEnd->cancelFailure);
            return Empty<Void, Error>();
        });
    return std::make_shared<VeslApiTransactionSigningProtocolMockClient>(std::move(mock));
}

/// The real SDK and service on test schedulers, the real unlock helper without screens (a locked
/// SDK waits until the test enters the PIN), and a recording back-end.
class SigningViewModelTest : public ::testing::Test, public fixtures::FuturaeEnvironment {
protected:
    SigningViewModelTest() {
        helper = FuturaeUnlockHelper::make(
            {client, UserDefaultsClient::mock(),
             std::make_shared<BiometricsFetcherClient>(
                 [] { return Fail<BiometricAuthenticationFactor, BiometricsFetcherError>(BiometricsFetcherError::error); },
                 []() -> std::optional<BiometricsFetcherError> { return std::nullopt; }),
             mainQueue, nullptr});
        enrol();
    }

    std::shared_ptr<SigningViewModel> make(SigningType type, std::optional<FuturaeSessionInfo> session) {
        return SigningViewModel::make(type, std::move(session),
                                      {backEndClient(backEnd), mainQueue, helper, client,
                                       [clock = clock] { return clock->now(); }});
    }
    /// The session as the SDK's lookup hands it over.
    FuturaeSessionInfo lookedUp(const StrongAuthSession& s) {
        auto found = record(client->getSessionInfoSessionToken(s.userId, s.sessionToken));
        settle();
        EXPECT_EQ(found->values.size(), 1u);
        return found->values.empty() ? FuturaeSessionInfo{} : found->values.front();
    }
    FuturaeSessionInfo pending(Kind kind = Kind::payment, double lifetime = 300,
                               std::optional<StrongAuthExtraInfo> rows = paymentRows) {
        return lookedUp(service->createSession(kind, "u1", std::move(rows), lifetime));
    }
    /// The back-end's answer points at a new payment session of the service.
    StrongAuthSession initiationFor(Kind kind = Kind::payment, double lifetime = 300) {
        auto s = service->createSession(kind, "u1", paymentRows, lifetime);
        backEnd->uri = "https://auth.test.invalid/mobile?session_token=" + s.sessionToken + "&user_id=" + s.userId;
        return s;
    }
    void enterPin() {
        auto unlocked = record(client->unlockSDK(sdkPin));
        settle();
        ASSERT_TRUE(unlocked->finished);
        helper->finishUnlock();
        settle();
    }
    void tick(int seconds) {
        for (int i = 0; i < seconds; ++i)
            advance(1);
    }

    std::shared_ptr<BackEnd> backEnd = std::make_shared<BackEnd>();
    std::shared_ptr<FuturaeUnlockHelper> helper;
};

TEST_F(SigningViewModelTest, RowsAreThePairsOfTheDictionariesThatHaveBothKeyAndValue) {
    const struct {
        const char* name;
        std::optional<Rows> extraInfo;
        SigningViewModel::SigningInfo rows;
    } cases[] = {
        {"none", std::nullopt, {}},
        {"empty", Rows{}, {}},
        {"in order", Rows{{{"key", "Amount"}, {"value", "CHF 5.00"}}, {{"key", "To"}, {"value", "Anna"}}},
         {{"Amount", "CHF 5.00"}, {"To", "Anna"}}},
        {"without value skipped", Rows{{{"key", "Amount"}}, {{"key", "To"}, {"value", "Anna"}, {"x", "y"}}},
         {{"To", "Anna"}}},
        {"without key skipped", Rows{{{"value", "CHF 5.00"}}}, {}},
        {"both, key only, empty, both with more",
         Rows{{{"key", "A"}, {"value", "1"}}, {{"key", "B"}}, {}, {{"key", "D"}, {"value", "4"}, {"note", "x"}}},
         {{"A", "1"}, {"D", "4"}}},
        {"empty value and a repeated label kept as they are",
         Rows{{{"key", " To "}, {"value", ""}}, {{"key", " To "}, {"value", "Anna"}}},
         {{" To ", ""}, {" To ", "Anna"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(makeSigningInfo(c.extraInfo), c.rows);
    }
}

TEST_F(SigningViewModelTest, ASessionWithoutRowsShowsTheErrorNotAnEmptyConfirmation) {
    for (auto type : {SigningType::pushNotification, SigningType::inAppFromQRCode}) {
        auto model = make(type, pending(Kind::payment, 300, StrongAuthExtraInfo{}));
        EXPECT_EQ(model->viewState.value(), State::generalError) << "at creation";
        model->start();
        EXPECT_EQ(model->viewState.value(), State::generalError) << "appearing does not offer it";
    }
    // Only dictionaries without "value": the SDK hands them over as such.
    FuturaeSessionInfo session = pending();
    session.extraInfo = Rows{{{"key", "Amount"}}, {{"key", "To"}}};
    EXPECT_EQ(make(SigningType::pushNotification, session)->viewState.value(), State::generalError);
}

TEST_F(SigningViewModelTest, TheCountdownShowsWholeSecondsAndEndsInTheTimeoutWithoutAnyCall) {
    auto session = pending(Kind::payment, 90.6);
    auto model = make(SigningType::pushNotification, session);
    model->start();
    EXPECT_EQ(model->viewState.value(), State::sign);
    EXPECT_EQ(model->secondsBeforeTimeout.value(), 90);
    tick(1);
    EXPECT_EQ(model->secondsBeforeTimeout.value(), 89);
    tick(88);
    EXPECT_EQ(model->secondsBeforeTimeout.value(), 1);
    EXPECT_EQ(model->viewState.value(), State::sign);
    tick(1); // 0.6 seconds left
    EXPECT_EQ(model->viewState.value(), State::timeout);
    EXPECT_FALSE(model->isCountingDown());
    EXPECT_EQ(mainQueue->pendingCount(), 0u) << "the timer is stopped";
    EXPECT_EQ(service->sessionOutcome(session.sessionId), StrongAuthOutcome::pending)
        << "the session is left to expire, not rejected";
    EXPECT_EQ(backEnd->cancelled, 0);
}

TEST_F(SigningViewModelTest, ASessionAlreadyPastItsDeadlineTimesOutAtOnceWithoutCountdown) {
    for (auto type : {SigningType::pushNotification, SigningType::inAppFromQRCode}) {
        auto session = pending(Kind::generic, 300);
        session.timeout -= 300.5; // 0.5 seconds past
        auto model = make(type, session);
        model->start();
        EXPECT_EQ(model->viewState.value(), State::timeout);
        EXPECT_FALSE(model->secondsBeforeTimeout.value());
        EXPECT_FALSE(model->isCountingDown());
    }
}

TEST_F(SigningViewModelTest, DeadlinesThatAreNoUsableNumberTimeOutOrCountWithoutOverflow) {
    auto session = pending();
    session.timeout = std::numeric_limits<double>::quiet_NaN();
    auto notANumber = make(SigningType::pushNotification, session);
    notANumber->start();
    EXPECT_EQ(notANumber->viewState.value(), State::timeout);

    session.timeout = 1e300;
    auto far = make(SigningType::pushNotification, session);
    far->start();
    EXPECT_EQ(far->viewState.value(), State::sign);
    EXPECT_EQ(far->secondsBeforeTimeout.value(), std::numeric_limits<int>::max());
}

TEST_F(SigningViewModelTest, ApprovingAnswersThroughTheSdkAndOnlyThePaymentRoadSigns) {
    const struct {
        SigningType type;
        bool canRemember;
        std::vector<std::pair<std::string, bool>> signBodies;
    } cases[] = {
        {SigningType::pushNotification, true, {}},
        {SigningType::inAppFromQRCode, true, {}},
        {SigningType::inAppFromPayment, true, {{"PUSH_WITH_OPTICAL_CHALLENGE", true}}},
        {SigningType::inAppFromPayment, false, {{"PUSH_WITH_OPTICAL_CHALLENGE", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        backEnd = std::make_shared<BackEnd>();
        backEnd->canRememberSignature = c.canRemember;
        std::shared_ptr<SigningViewModel> model;
        std::string sessionId;
        if (c.type == SigningType::inAppFromPayment) {
            sessionId = initiationFor().sessionId;
            model = make(c.type, std::nullopt);
            model->start();
            EXPECT_EQ(model->viewState.value(), State::initial);
            settle();
            EXPECT_EQ(backEnd->initiated, 1);
            ASSERT_TRUE(model->sessionInfo());
            EXPECT_EQ(model->sessionInfo()->sessionId, sessionId);
            EXPECT_EQ(model->tokenType(), TokenType::pushWithOpticalChallenge);
            EXPECT_EQ(model->canRememberSignature(), c.canRemember);
        } else {
            auto session = pending();
            sessionId = session.sessionId;
            model = make(c.type, session);
            model->start();
        }
        ASSERT_EQ(model->viewState.value(), State::sign);
        EXPECT_EQ(model->signingInfo(), (SigningViewModel::SigningInfo{{"Amount", "CHF 1'250.00"},
                                                                       {"Recipient", "Anna Muster"}}));
        EXPECT_TRUE(model->isCountingDown());

        model->sign();
        EXPECT_TRUE(model->isLoading.value());
        EXPECT_EQ(model->signAction(), SigningViewModel::SignAction::signing);
        settle();
        EXPECT_EQ(model->viewState.value(), State::signValidated);
        EXPECT_FALSE(model->isLoading.value());
        EXPECT_FALSE(model->isCountingDown());
        EXPECT_EQ(service->sessionOutcome(sessionId), StrongAuthOutcome::approved);
        EXPECT_EQ(backEnd->signed_, c.signBodies);
        EXPECT_EQ(backEnd->cancelled, 0);
    }
}

TEST_F(SigningViewModelTest, RejectingAnswersThroughTheSdkAndOnlyThePaymentRoadCancelsTheSignature) {
    for (auto type : {SigningType::pushNotification, SigningType::inAppFromQRCode, SigningType::inAppFromPayment}) {
        SCOPED_TRACE(static_cast<int>(type));
        backEnd = std::make_shared<BackEnd>();
        std::shared_ptr<SigningViewModel> model;
        std::string sessionId;
        if (type == SigningType::inAppFromPayment) {
            sessionId = initiationFor().sessionId;
            model = make(type, std::nullopt);
        } else {
            auto session = pending(Kind::masterData);
            sessionId = session.sessionId;
            model = make(type, session);
        }
        model->start();
        settle();
        ASSERT_EQ(model->viewState.value(), State::sign);
        model->cancel();
        EXPECT_TRUE(model->isLoading.value());
        EXPECT_EQ(model->signAction(), SigningViewModel::SignAction::cancelling);
        settle();
        EXPECT_EQ(model->viewState.value(), State::signCancelled);
        EXPECT_FALSE(model->isLoading.value());
        EXPECT_FALSE(model->isCountingDown());
        EXPECT_EQ(service->sessionOutcome(sessionId), StrongAuthOutcome::rejected);
        EXPECT_EQ(backEnd->cancelled, type == SigningType::inAppFromPayment ? 1 : 0);
        EXPECT_TRUE(backEnd->signed_.empty());
    }
}

TEST_F(SigningViewModelTest, EveryFailureOfThePaymentRoadEndsOnTheErrorScreen) {
    const Error backEndDown = APIError::general();
    struct Case {
        const char* name;
        std::function<void(BackEnd&, const StrongAuthSession&)> arrange;
        bool slide; // the failure comes after the confirmation
        bool cancel;
    };
    const Case cases[] = {
        {"initiation fails", [&](BackEnd& b, const StrongAuthSession&) { b.initiateFailure = backEndDown; }, false, false},
        {"no verification address", [](BackEnd& b, const StrongAuthSession&) { b.uri.reset(); }, false, false},
        {"no user id", [](BackEnd& b, const StrongAuthSession& s) {
             b.uri = "https://auth.test.invalid/m?session_token=" + s.sessionToken;
         }, false, false},
        {"no session token", [](BackEnd& b, const StrongAuthSession& s) {
             b.uri = "https://auth.test.invalid/m?user_id=" + s.userId;
         }, false, false},
        {"a token without value", [](BackEnd& b, const StrongAuthSession& s) {
             b.uri = "https://auth.test.invalid/m?session_token&user_id=" + s.userId;
         }, false, false},
        {"the SDK knows no such session", [](BackEnd& b, const StrongAuthSession& s) {
             b.uri = "https://auth.test.invalid/m?session_token=unknown&user_id=" + s.userId;
         }, false, false},
        {"sign fails", [&](BackEnd& b, const StrongAuthSession&) { b.signFailure = backEndDown; }, true, false},
        {"sign/cancel fails", [&](BackEnd& b, const StrongAuthSession&) { b.cancelFailure = backEndDown; }, false, true},
        {"the SDK refuses the approval", [this](BackEnd&, const StrongAuthSession& s) {
             // Answered elsewhere meanwhile: the SDK's approval is refused.
             auto other = record(client->rejectAuthentication(lookedUp(s), false));
             (void)other;
         }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backEnd = std::make_shared<BackEnd>();
        auto s = initiationFor();
        auto model = make(SigningType::inAppFromPayment, std::nullopt);
        const bool afterConfirmation = c.slide || c.cancel;
        if (!afterConfirmation)
            c.arrange(*backEnd, s);
        model->start();
        settle();
        if (afterConfirmation) {
            ASSERT_EQ(model->viewState.value(), State::sign);
            c.arrange(*backEnd, s);
            settle();
            if (c.slide)
                model->sign();
            else
                model->cancel();
            settle();
        }
        EXPECT_EQ(model->viewState.value(), State::generalError);
        EXPECT_FALSE(model->isLoading.value());
    }
}

TEST_F(SigningViewModelTest, AFailedUnlockEndsOnTheErrorScreenWithoutAnswering) {
    auto session = pending();
    auto model = make(SigningType::pushNotification, session);
    model->start();
    record(client->lockSDK());
    settle();
    model->sign();
    settle();
    EXPECT_TRUE(model->isLoading.value()) << "waits for the SDK PIN";
    EXPECT_EQ(model->viewState.value(), State::sign);
    helper->failUnlock(AuthenticationError(AuthenticationError::hardLock{}));
    settle();
    EXPECT_EQ(model->viewState.value(), State::generalError);
    EXPECT_FALSE(model->isLoading.value());
    EXPECT_EQ(service->sessionOutcome(session.sessionId), StrongAuthOutcome::pending);
}

TEST_F(SigningViewModelTest, ThePaymentRoadWaitsForTheSdkPinBeforeItInitiates) {
    record(client->lockSDK());
    settle();
    auto s = initiationFor();
    auto model = make(SigningType::inAppFromPayment, std::nullopt);
    model->start();
    settle();
    EXPECT_EQ(backEnd->initiated, 0) << "nothing is asked of the back-end before the unlock";
    EXPECT_EQ(model->viewState.value(), State::initial);
    enterPin();
    EXPECT_EQ(backEnd->initiated, 1);
    EXPECT_EQ(model->viewState.value(), State::sign);
    EXPECT_EQ(model->sessionInfo()->sessionId, s.sessionId);
}

TEST_F(SigningViewModelTest, NoSessionIsAnsweredTwice) {
    // A second slide while the first waits for the PIN, a Cancel meanwhile, a slide after the outcome.
    backEnd = std::make_shared<BackEnd>();
    auto s = initiationFor();
    auto model = make(SigningType::inAppFromPayment, std::nullopt);
    model->start();
    settle();
    ASSERT_EQ(model->viewState.value(), State::sign);
    record(client->lockSDK());
    settle();
    model->sign();
    model->sign();
    model->cancel();
    settle();
    enterPin();
    EXPECT_EQ(model->viewState.value(), State::signValidated);
    EXPECT_EQ(backEnd->signed_.size(), 1u) << "one \"sign\"";
    EXPECT_EQ(backEnd->cancelled, 0);
    EXPECT_EQ(model->signAction(), SigningViewModel::SignAction::signing);
    model->sign();
    model->cancel();
    settle();
    EXPECT_EQ(backEnd->signed_.size(), 1u);
    EXPECT_EQ(backEnd->cancelled, 0);
    EXPECT_EQ(model->viewState.value(), State::signValidated);
    EXPECT_EQ(service->sessionOutcome(s.sessionId), StrongAuthOutcome::approved);
}

TEST_F(SigningViewModelTest, NoAnswerAfterTheTimeoutAndTheRunStartsOnce) {
    auto session = pending(Kind::payment, 3);
    auto model = make(SigningType::pushNotification, session);
    model->start();
    tick(3);
    ASSERT_EQ(model->viewState.value(), State::timeout);
    model->start(); // the screen appears again
    model->sign();
    settle();
    EXPECT_EQ(model->viewState.value(), State::timeout);
    EXPECT_FALSE(model->isLoading.value());

    initiationFor();
    auto payment = make(SigningType::inAppFromPayment, std::nullopt);
    payment->start();
    payment->start();
    settle();
    payment->start();
    settle();
    EXPECT_EQ(backEnd->initiated, 1) << "one signature is initiated";
    EXPECT_EQ(payment->viewState.value(), State::sign);
}

TEST_F(SigningViewModelTest, AResultArrivingAfterTheDeadlineReplacesTheTimeout) {
    auto session = pending(Kind::payment, 2.5);
    auto model = make(SigningType::pushNotification, session);
    model->start();
    record(client->lockSDK());
    settle();
    model->sign();
    tick(2);
    EXPECT_EQ(model->viewState.value(), State::timeout) << "the countdown ran out while waiting for the PIN";
    EXPECT_TRUE(model->isLoading.value());
    // The service still holds the session for the half second left.
    enterPin();
    EXPECT_EQ(model->viewState.value(), State::signValidated);
    EXPECT_FALSE(model->isLoading.value());
}

TEST_F(SigningViewModelTest, APaymentSessionThatExpiredBeforeItArrivedIsNotOffered) {
    auto s = initiationFor(Kind::payment, 30);
    record(client->lockSDK());
    settle();
    // The screen's clock is 40 seconds ahead of the service's: the lookup still finds the session,
    // whose deadline has passed by the time it would be shown.
    auto model = SigningViewModel::make(SigningType::inAppFromPayment, std::nullopt,
                                        {backEndClient(backEnd), mainQueue, helper, client,
                                         [clock = clock] { return clock->now().addingTimeInterval(40); }});
    model->start();
    settle();
    enterPin();
    EXPECT_EQ(model->viewState.value(), State::timeout);
    EXPECT_FALSE(model->isCountingDown());
    model->sign();
    settle();
    EXPECT_FALSE(model->isLoading.value());
    EXPECT_EQ(service->sessionOutcome(s.sessionId), StrongAuthOutcome::pending) << "no approval offered";
}

TEST_F(SigningViewModelTest, WithoutASessionASlideOrCancelCallsNothing) {
    for (bool slide : {true, false}) {
        auto model = make(SigningType::pushNotification, std::nullopt);
        if (slide)
            model->sign();
        else
            model->cancel();
        EXPECT_EQ(model->viewState.value(), State::generalError);
        EXPECT_FALSE(model->isLoading.value());
        settle();
        EXPECT_EQ(backEnd->initiated + backEnd->cancelled + static_cast<int>(backEnd->signed_.size()), 0);
    }
    auto model = make(SigningType::inAppFromQRCode, std::nullopt);
    model->start();
    EXPECT_EQ(model->viewState.value(), State::generalError) << "no countdown without a session";
}

TEST_F(SigningViewModelTest, TheTitleFollowsTheKindAndTheLoadingTextOnlyShowsForSigningPayments) {
    const struct {
        Kind kind;
        std::string title;
        std::string signingText;
    } cases[] = {
        {Kind::payment, L10n::authentication_transaction_signing_confirm_payment_title(),
         L10n::authentication_transaction_signing_payment_loading()},
        {Kind::masterData, L10n::authentication_transaction_signing_confirm_mdm_title(), ""},
        {Kind::login, L10n::authentication_transaction_signing_confirm_generic_title(), ""},
        {Kind::generic, L10n::authentication_transaction_signing_confirm_generic_title(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(sessionTypeText(c.kind)));
        auto model = make(SigningType::pushNotification, pending(c.kind));
        EXPECT_EQ(model->signingTitle(), c.title);
        EXPECT_EQ(model->loadingText(), "");
        model->start();
        record(client->lockSDK());
        settle();
        model->sign();
        EXPECT_EQ(model->loadingText(), c.signingText);
        helper->failUnlock(AuthenticationError(AuthenticationError::technical{}));
        settle();
        enterPin();
    }
    EXPECT_EQ(make(SigningType::pushNotification, std::nullopt)->signingTitle(),
              L10n::authentication_transaction_signing_confirm_generic_title());
    auto cancelling = make(SigningType::pushNotification, pending(Kind::payment));
    cancelling->start();
    cancelling->cancel();
    EXPECT_EQ(cancelling->loadingText(), "") << "only while signing";
    settle(); // nothing left waiting on the test queues
}

TEST_F(SigningViewModelTest, TheInitiateAnswersParametersAreKeptEvenWhenItsAddressIsMissing) {
    backEnd->uri.reset();
    backEnd->tokenType = TokenType::pushWithOpticalChallenge;
    backEnd->canRememberSignature = false;
    auto model = make(SigningType::inAppFromPayment, std::nullopt);
    EXPECT_FALSE(model->tokenType());
    EXPECT_FALSE(model->canRememberSignature());
    record(client->lockSDK());
    settle();
    model->start();
    enterPin();
    settle();
    EXPECT_EQ(model->viewState.value(), SigningViewModel::ViewState::generalError);
    EXPECT_EQ(model->tokenType(), std::optional(TokenType::pushWithOpticalChallenge));
    EXPECT_EQ(model->canRememberSignature(), std::optional(false));

    SignatureInitiateResponseBody second;
    second.tokenType = TokenType::mobileOnly;
    second.canRememberSignature = true;
    const auto& passedOn = model->storeSignParameters(second);
    EXPECT_EQ(&passedOn, &second) << "the answer goes on unchanged";
    EXPECT_EQ(model->tokenType(), std::optional(TokenType::mobileOnly));
    EXPECT_EQ(model->canRememberSignature(), std::optional(true));
}

TEST_F(SigningViewModelTest, ResultsAfterTheViewModelEndedAreDropped) {
    auto session = pending();
    auto model = make(SigningType::pushNotification, session);
    model->start();
    std::weak_ptr<SigningViewModel> weak = model;
    model->sign();
    model.reset();
    EXPECT_TRUE(weak.expired()) << "nothing in flight keeps it";
    settle();
    tick(2); // late answers and ticks find nothing to change
}

} // namespace
} // namespace hvk
