/*
 * Puts the signing screen in a test host, acts on it as a user would with taps, drags and passing
 * time, and checks the elements shown, the view model's state and the calls that reached the
 * back-end mock. The fixture's constructor joins the unlock helper and the push listener to one
 * client and one main queue. A test then gets a session from pending(), or passes none so that the
 * back-end starts one, and calls show(), which must come before any use of host or model. After an
 * action, run() lets queued work and drawing catch up. Results also come back through the
 * validated and started bindings and the counters, which outlive a single show().
 */
#include "FuturaeTestSupport.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/tests/LoopbackServerConfig.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelOneApp/Push/NotificationListenerViewModel.h"
#include "VestrelOneApp/Signing/SigningView.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "di/Container.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::record;
using Kind = StrongAuthSessionKind;
using State = SigningViewModel::ViewState;

/// The screen over the real SDK, with the push listener and a navigation level of its own; the
/// e-banking back-end answers with a new payment session and finishes its calls at once.
class SigningViewTest : public ::testing::Test, public fixtures::FuturaeEnvironment {
protected:
    SigningViewTest() {
        app_test::ensureFontProvider();
        // Comes before the first use of AppCore::shared() below, whose REST client reads its
        // addresses from the container. A registration made earlier in the same process is kept.
        if (!Container::shared().optional<ServerConfig>())
            Container::shared().register_<ServerConfig>(
                [] { return std::make_shared<LoopbackServerConfig>("https://127.0.0.1:9"); });
        // The app core is shared by the whole process, so its state is saved here for the
        // destructor to put back. Being logged in decides which buttons the notices carry, and the
        // tests tap the logged-in ones.
        previous_ = AppCore::shared().authenticationState.value();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // Fetching the biometric factor fails here, so an unlock cannot come from biometrics; the
        // test that waits for one unlocks with the SDK PIN.
        helper = FuturaeUnlockHelper::make(
            {client, UserDefaultsClient::mock(),
             std::make_shared<BiometricsFetcherClient>(
                 [] { return Fail<BiometricAuthenticationFactor, BiometricsFetcherError>(BiometricsFetcherError::error); },
                 []() -> std::optional<BiometricsFetcherError> { return std::nullopt; }),
             mainQueue, nullptr});
        AppCoreClient appCore;
        // This publisher sends no value, so no push token reaches the listener during a test.
        appCore._pushTokenPublisher = [] { return Empty<std::optional<Data>, Never>(false); };
        // Captures a copy of the shared pointer rather than the fixture, so the counter lives as
        // long as the client that holds this closure.
        appCore._dismissView = [count = dismissals] { ++*count; };
        listener = NotificationListenerViewModel::make({mainQueue, appCore, UserNotificationsClient{}, client, helper});
        enrol();
    }
    // Runs even when a failed ASSERT ends a test early, so the logged-in state does not leak into
    // the next test.
    ~SigningViewTest() override { AppCore::shared().authenticationState = previous_; }

    // Builds a new back-end, view and host on each call and settles them. With a session the
    // screen shows that one; with nullopt the view model has to ask the back-end for it. The
    // bindings, the listener, signedTokens and cancelled carry over from an earlier call, so a
    // test that shows the screen twice must reset what it compares.
    void show(SigningType type, std::optional<FuturaeSessionInfo> session) {
        // The three closures answer the start of a signing, its approval and its cancellation, in
        // that order.
        VeslApiTransactionSigningProtocolMock backEnd(
            [this] {
                auto s = service->createSession(Kind::payment, "u1", StrongAuthExtraInfo{{"Amount", "CHF 9.50"}});
                paymentSessionId = s.sessionId;
                auto answer = VeslApiTransactionSigningProtocolMock::fixedInitiateAnswer();
                // Only the URI of the fixed answer is replaced. It carries the token of the
                // session just created in the test service, so the screen looks up a session that
                // exists there.
                answer.transactionVerification.uri =
                    URL::parse("https://auth.test.invalid/m?session_token=" + s.sessionToken + "&user_id=u1");
                return Just(answer).setFailureType<Error>();
            },
            [this](std::string token, bool) {
                signedTokens.push_back(std::move(token));
                // Ends without sending a value, so the screen must take the completion itself as
                // success.
                return Empty<Void, Error>();
            },
            [this] {
                ++cancelled;
                return Empty<Void, Error>();
            });
        SigningView view(type, validated, started, session);
        view.notificationListener = listener;
        // Copies type, session and backEnd, because the view holds this closure beyond the locals
        // of show(). The fixture is captured as well, so that the model made for the view can be
        // kept for the tests to read.
        view.makeViewModel = [=, this] {
            auto made = SigningViewModel::make(
                type, session,
                {std::make_shared<VeslApiTransactionSigningProtocolMockClient>(backEnd), mainQueue, helper, client,
                 [clock = clock] { return clock->now(); }});
            model = made;
            return made;
        };
        // The view gets the same main queue as the helper, the listener and the view model.
        // Assigning the new host also destroys the one from an earlier show().
        host = std::make_unique<TestHost>(NavigationStack(AnyView(view))
                                              .environmentObject(navigation)
                                              .environment<MainQueueSchedulerKey>(mainQueue));
        run();
    }
    // Alternates queued work and drawing, since each can cause the other: a delivered value
    // changes what is drawn, and a newly drawn view can start more work. A single pass could stop
    // halfway through such a chain.
    void run() {
        for (int i = 0; i < 3; ++i) {
            settle();
            host->runUntilIdle();
        }
    }
    // Creates a session in the test service and reads it back through the client, so a test holds
    // the same kind of value the screen works with. The lifetime is in seconds. If the lookup
    // gives nothing, the test is marked as failed and an empty session is returned instead of
    // calling front() on an empty list.
    FuturaeSessionInfo pending(Kind kind, double lifetime = 300) {
        auto s = service->createSession(kind, "u1", StrongAuthExtraInfo{{"Amount", "CHF 1'250.00"}}, lifetime);
        auto found = record(client->getSessionInfoSessionToken("u1", s.sessionToken));
        settle();
        EXPECT_EQ(found->values.size(), 1u);
        return found->values.empty() ? FuturaeSessionInfo{} : found->values.front();
    }
    /// Drags the thumb over the whole bar, as the user confirms.
    void slideToConfirm() {
        // The bar is given a width of 343 and the drag covers 400, so the thumb reaches the end
        // wherever on the bar it started.
        host->find(byKind(ElementKind::geometryReader)).reportGeometry(343, 52);
        host->find(byIdentifier("slide_to_unlock_thumb")).drag({20, 20}, {20 + 400, 20});
        run();
    }
    // Gives an empty string while no countdown is shown, so tests can compare that state as well
    // without a failing lookup.
    std::string timeRemaining() {
        auto text = host->findIfAny(byIdentifier("signing_time_remaining"));
        return text ? text->text() : "";
    }

    std::shared_ptr<FuturaeUnlockHelper> helper;
    std::shared_ptr<NotificationListenerViewModel> listener;
    std::shared_ptr<int> dismissals = std::make_shared<int>(0);
    // Separate from the main queue, so run() does not move it: a test must advance it after
    // presenting or dismissing. It is declared before navigation because that member's initializer
    // uses it.
    std::shared_ptr<TestScheduler> navigationQueue = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(navigationQueue);
    // The two bindings start as a caller would hold them while signing is open: started and not
    // yet validated. An approval ends as validated true and started false, a rejection as false
    // for both.
    Binding<bool> validated = Binding<bool>::variable(false);
    Binding<bool> started = Binding<bool>::variable(true);
    // Null until the view calls makeViewModel, then the model of the latest show().
    std::shared_ptr<SigningViewModel> model;
    std::unique_ptr<TestHost> host;
    std::string paymentSessionId;
    std::vector<std::string> signedTokens;
    int cancelled = 0;

private:
    AuthState previous_;
};

TEST_F(SigningViewTest, TheConfirmationShowsTitleRowsCountdownHintSliderAndCancel) {
    // The countdown shows whole seconds, rounded down: 42.5 gives 42, and one second later 41.5
    // gives 41. The half second keeps both readings away from the edge between two numbers.
    auto session = pending(Kind::payment, 42.5);
    // Set before the screen opens, because leaving the notice is later recognised by this value
    // becoming empty.
    listener->notification = NotificationType(NotificationType::signing{session});
    show(SigningType::pushNotification, session);
    EXPECT_EQ(host->find(byIdentifier("signing_title")).text(),
              L10n::authentication_transaction_signing_confirm_payment_title());
    EXPECT_EQ(host->find(byIdentifier("signing_info_label")).text(), "Amount");
    EXPECT_EQ(host->find(byIdentifier("signing_info_value")).text(), "CHF 1'250.00");
    EXPECT_EQ(timeRemaining(), L10n::authentication_transaction_signing_time_remaining("42"));
    EXPECT_EQ(host->find(byIdentifier("signing_confirm_hint")).text(),
              L10n::authentication_transaction_confirm_button_hint());
    EXPECT_TRUE(host->exists(byIdentifier("slide_to_unlock_thumb")));
    EXPECT_TRUE(host->exists(byIdentifier("signing_cancel_button")));
    advance(1);
    host->runUntilIdle();
    EXPECT_EQ(timeRemaining(), L10n::authentication_transaction_signing_time_remaining("41"));

    // Cancel: the cancelled notice, whose button ends the push notification.
    host->find(byIdentifier("signing_cancel_button")).tap();
    run();
    EXPECT_EQ(model->viewState.value(), State::signCancelled);
    EXPECT_TRUE(host->exists(byIdentifier("signing_status_view")));
    EXPECT_FALSE(host->exists(byIdentifier("signing_time_remaining")));
    EXPECT_TRUE(listener->notification.value()) << "until the user leaves the notice";
    host->find(byText(L10n::generic_close_voice())).tap();
    run();
    EXPECT_FALSE(listener->notification.value());
    EXPECT_EQ(*dismissals, 1) << "the listener closes the presentation";
    EXPECT_EQ(cancelled, 0) << "a push session is not the back-end's";
}

TEST_F(SigningViewTest, WhileTheApprovalWaitsCancelIsHiddenAndOnlyPaymentsNameTheWait) {
    for (auto kind : {Kind::payment, Kind::generic}) {
        SCOPED_TRACE(std::string(sessionTypeText(kind)));
        auto session = pending(kind);
        // Locked only after pending() has fetched the session, so the screen opens with its data
        // and it is the approval that has to wait.
        record(client->lockSDK());
        settle();
        show(SigningType::inAppFromQRCode, session);
        slideToConfirm();
        EXPECT_TRUE(model->isLoading.value()) << "waits for the SDK PIN";
        EXPECT_FALSE(host->exists(byIdentifier("signing_cancel_button")));
        EXPECT_EQ(host->exists(byText(L10n::authentication_transaction_signing_payment_loading())),
                  kind == Kind::payment);
        // The SDK is unlocked first and the helper told afterwards; the waiting approval then goes
        // through without a second slide.
        auto unlocked = record(client->unlockSDK(fixtures::sdkPin));
        settle();
        helper->finishUnlock();
        run();
        EXPECT_EQ(model->viewState.value(), State::signValidated);
        EXPECT_TRUE(host->exists(byIdentifier("signing_success_view")));
        // The QR road leaves through the navigation model.
        navigation->present(*URL::parse("//authentication/sign/transaction"), {},
                            NavigationModel::NavigationType::fullScreen);
        navigationQueue->advance();
        // Makes sure something is presented; otherwise the last check of the loop would pass
        // without any dismissal.
        ASSERT_TRUE(navigation->state.value());
        host->find(byText(L10n::generic_continue())).tap();
        run();
        navigationQueue->advance();
        EXPECT_FALSE(navigation->state.value()) << "the innermost presentation is dismissed";
    }
}

TEST_F(SigningViewTest, AnInAppApprovalHandsBackAtOnceAndARejectionAfterItsNotice) {
    show(SigningType::inAppFromPayment, std::nullopt);
    ASSERT_EQ(model->viewState.value(), State::sign);
    slideToConfirm();
    EXPECT_EQ(model->viewState.value(), State::signValidated);
    // Comparing the whole list also shows that one slide led to exactly one approval call.
    EXPECT_EQ(signedTokens, std::vector<std::string>{"PUSH_WITH_OPTICAL_CHALLENGE"});
    EXPECT_TRUE(validated.get());
    EXPECT_FALSE(started.get());
    EXPECT_FALSE(host->exists(byIdentifier("signing_success_view"))) << "the caller goes on by itself";

    // The next show() uses the same bindings, so they are put back to their starting values before
    // the rejection is tried.
    validated.set(false);
    started.set(true);
    show(SigningType::inAppFromPayment, std::nullopt);
    host->find(byIdentifier("signing_cancel_button")).tap();
    run();
    EXPECT_EQ(model->viewState.value(), State::signCancelled);
    // The back-end hears of the cancellation at the tap, before the user has left the notice.
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(started.get()) << "the notice is shown first";
    host->find(byText(L10n::generic_close_voice())).tap();
    run();
    EXPECT_FALSE(started.get());
    EXPECT_FALSE(validated.get());
}

TEST_F(SigningViewTest, TheSliderDraggedAsTheTimeRemainingComesAboveItStillSigns) {
    show(SigningType::inAppFromPayment, std::nullopt);
    ASSERT_EQ(model->viewState.value(), State::sign);
    // The confirmation as it stands before the countdown's first value.
    model->secondsBeforeTimeout = std::nullopt;
    run();
    ASSERT_EQ(timeRemaining(), "");
    // The steps of slideToConfirm() are written out here because the size is reported and the
    // thumb looked up before the countdown appears, while the drag comes after it.
    host->find(byKind(ElementKind::geometryReader)).reportGeometry(343, 52);
    const auto thumb = host->find(byIdentifier("slide_to_unlock_thumb"));
    const auto before = thumb.id();

    // The countdown's tick brings the text above the slider between the user's look and the drag.
    advance(1);
    host->runUntilIdle();
    ASSERT_NE(timeRemaining(), "");
    // An unchanged id means the text was inserted without the slider being built anew. A rebuilt
    // one would leave the handle found earlier, and the size reported to it, pointing at something
    // no longer on screen.
    EXPECT_EQ(host->find(byIdentifier("slide_to_unlock_thumb")).id(), before);
    thumb.drag({20, 20}, {20 + 400, 20});
    run();
    EXPECT_EQ(model->viewState.value(), State::signValidated);
    EXPECT_EQ(signedTokens, std::vector<std::string>{"PUSH_WITH_OPTICAL_CHALLENGE"});
}

TEST_F(SigningViewTest, TheScreenShowsLoadingFirstAndTheErrorOrTimeoutNoticesAfter) {
    // One second after opening, half a second of the 1.5 is left, and the screen already counts
    // that as timed out.
    auto expired = pending(Kind::masterData, 1.5);
    FuturaeSessionInfo withoutRows = pending(Kind::payment);
    // Everything else about this session is valid, so the missing rows alone lead to the error
    // view.
    withoutRows.extraInfo.reset();
    // With the SDK locked the new payment session cannot be resolved, which holds the screen in
    // its loading state even after run(). Both sessions above are fetched before this for the same
    // reason.
    record(client->lockSDK());
    settle();
    show(SigningType::inAppFromPayment, std::nullopt);
    EXPECT_TRUE(host->exists(byIdentifier("loading_view_solid"))) << "until the session is known";

    show(SigningType::pushNotification, expired);
    advance(1);
    run();
    EXPECT_EQ(model->viewState.value(), State::timeout);
    EXPECT_TRUE(host->exists(byIdentifier("signing_status_view")));

    show(SigningType::pushNotification, withoutRows);
    EXPECT_TRUE(host->exists(byIdentifier("general_signing_error_view")));
}

} // namespace
} // namespace hvk
