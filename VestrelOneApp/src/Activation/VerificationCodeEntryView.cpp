/*
 * Lets the user confirm the activation with a code sent by SMS. Appearing either requests the code
 * or, when a phone number was handed in, only starts the resend countdown. A complete entry goes
 * from the code field to submitCode, whose result sets one of the flags for success, alert or
 * error, and the body ties each flag to a link, alert or error page. The field's completion runs
 * alongside and decides whether it reopens. The client, the queue and the running timer belong to
 * the view model, which callbacks hold weakly.
 */
#include "VestrelOneApp/Activation/VerificationCodeEntryView.h"

#include "OneAppServices.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelOneApp/Activation/ActivationNextSteps.h"
#include "VestrelOneApp/Activation/CodeEntryView.h"
#include "VestrelOneApp/Activation/QuitActivationViewModifier.h"
#include "VestrelOneApp/Activation/VerificationCodeSuccessView.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "di/Container.h"
#include "reactive/Reactive.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hvk {

// The requests and the timer take weak_from_this, so the model has to be owned by a shared_ptr
// before they run.
std::shared_ptr<VerificationCodeViewModel> VerificationCodeViewModel::make() {
    return std::make_shared<VerificationCodeViewModel>(Container::shared().resolve<OneAppAuthenticationProtocol>(),
                                                       oneapp::resolveMainQueue());
}

VerificationCodeViewModel::VerificationCodeViewModel(std::shared_ptr<OneAppAuthenticationProtocol> authClient,
                                                     SchedulerPtr mainQueue)
    : authClient(std::move(authClient))
    , mainQueue(mainQueue ? std::move(mainQueue) : oneapp::resolveMainQueue()) {}

// Rounds up to whole seconds, so "0:00" appears only when no time is left: 29.2 seconds give 30
// and "0:30", 61 seconds give "1:01". A negative rest counts as zero. The count is read as
// nanoseconds, and minutes are not split into hours, so one hour reads "60:00".
std::string VerificationCodeViewModel::countdownText(Scheduler::Duration remaining) {
    using namespace std::chrono;
    const auto nanos = std::max<std::int64_t>(remaining.count(), 0);
    const std::int64_t second = duration_cast<nanoseconds>(seconds(1)).count();
    const std::int64_t total = (nanos + second - 1) / second;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(total / 60),
                  static_cast<long long>(total % 60));
    return text;
}

// Runs on each appearance of the screen, so coming back to it starts the countdown again or
// requests a new code, depending on the phone number.
void VerificationCodeViewModel::appear(const std::optional<std::string>& phoneNumber) {
    if (!phoneNumber) {
        requestCode();
        return;
    }
    // The opening screen has caused the SMS already.
    phoneNumberMasked = *phoneNumber;
    // The value is in milliseconds and starts the text at "0:30". No answer will arrive on this
    // path, so the loading state has to be ended here and not in requestCode.
    startResendTimer(30000);
    isLoading = false;
}

void VerificationCodeViewModel::requestCode() {
    // Set before the request goes out, so a second tap cannot cause another SMS meanwhile. The
    // button opens again only when a countdown ends.
    disableResendCodeButton = true;
    std::weak_ptr<VerificationCodeViewModel> weak = weak_from_this();
    authClient->requestSMSConfirmationCode()
        .sink(
            [weak](const Completion<OneAppAuthError>& end) {
                auto self = weak.lock();
                if (!self || !end.isFailure())
                    return;
                const auto& failure = end.error();
                // These two failures can be tried again, so they get an action that repeats the
                // request. It is stored before error is set, because the change of error is what
                // brings up the page that uses it.
                if (failure.is<OneAppAuthError::temporaryWithResume>() ||
                    failure.is<OneAppAuthError::invalidPhoneNumber>())
                    self->retryAction = [weak] {
                        if (auto model = weak.lock())
                            model->requestCode();
                    };
                self->error = failure;
            },
            [weak](const RequestSMSConfirmationCodeModel& answer) {
                auto self = weak.lock();
                if (!self)
                    return;
                // An answer without a number leaves the one shown before in place.
                if (answer.phoneNumberMasked)
                    self->phoneNumberMasked = *answer.phoneNumberMasked;
                self->startResendTimer(answer.resendTimerInMilliseconds);
                self->isLoading = false;
            })
        .store(cancellables);
}

void VerificationCodeViewModel::startResendTimer(std::int64_t timerMilliseconds) {
    using namespace std::chrono;
    // A negative or huge answer must not wrap the clock.
    const auto clamped =
        std::clamp<std::int64_t>(timerMilliseconds, 0, duration_cast<milliseconds>(hours(24 * 365)).count());
    // The end is fixed as a point in time and each tick measures the distance to it, so late ticks
    // do not add up. The limit of 365 days is about 3.2e16 nanoseconds and fits well into 64 bits.
    const auto end = mainQueue->now() + duration_cast<Scheduler::Duration>(milliseconds(clamped));
    // Fills the text right away, so the countdown is visible before the first tick of the timer.
    resendCodeTimer = countdownText(end - mainQueue->now());
    showResendCodeText = true;
    std::weak_ptr<VerificationCodeViewModel> weak = weak_from_this();
    // Replacing the subscription stops a countdown that still runs.
    timer = timerPublisher(seconds(1), mainQueue).sink([weak, end](const Scheduler::Instant& now) {
        auto self = weak.lock();
        if (!self)
            return;
        // A tick may come a little late, so the test is for at or past the end, not for an exact
        // match. With 0.9 seconds left the text still reads "0:01" and the button stays disabled.
        if (now >= end) {
            self->timer.cancel();
            self->disableResendCodeButton = false;
            self->showResendCodeText = false;
        }
        self->resendCodeTimer = countdownText(end - now);
    });
}

// Hands the code to the client and reports the result twice: to the field through completion,
// where false empties and reopens it, and to the screen through the model's flags. The completion
// may be empty, and it is called before the model is looked up, so the field gets its answer even
// if the model is gone.
void VerificationCodeViewModel::submitCode(const std::string& code, std::function<void(bool)> completion) {
    isLoading = true;
    std::weak_ptr<VerificationCodeViewModel> weak = weak_from_this();
    authClient->submitSMSConfirmationCode(code)
        .receiveOn(mainQueue)
        .sink(
            [weak, code, completion](const Completion<OneAppAuthError>& end) {
                // A normal end needs no work here, because the value callback below has dealt with
                // success.
                if (!end.isFailure())
                    return;
                if (completion)
                    completion(false);
                auto self = weak.lock();
                if (!self)
                    return;
                const auto& failure = end.error();
                // A resumable failure is left only through its retry, which submits again: the
                // overlay stays for it. Every other failure clears it, so none stays behind the
                // alert or an error screen that leads back.
                if (failure.is<OneAppAuthError::temporaryWithResume>()) {
                    // Keeps its own copy of the code, since the completion above has already told
                    // the field to empty itself. The repeated submit uses the same completion and
                    // reports its new result through it.
                    self->retryAction = [weak, code, completion] {
                        if (auto model = weak.lock())
                            model->submitCode(code, completion);
                    };
                    self->error = failure;
                    return;
                }
                self->isLoading = false;
                // A wrong code gets its own flag and returns before error is set, so the user sees
                // the alert and stays on this screen instead of meeting an error page.
                if (failure.is<OneAppAuthError::invalidConfirmationCode>()) {
                    self->codeIncorrectAlert = true;
                    return;
                }
                self->error = failure;
            },
            [weak, completion](const Void&) {
                if (completion)
                    completion(true);
                auto self = weak.lock();
                if (!self)
                    return;
                // Asked only after the code was accepted. A true answer opens the activation
                // success screen, a false one the screen that smsSuccessScreen picks. Just one of
                // the two flags is set, so the two links never compete.
                if (self->authClient->areAdditionalStepsNeededAfterVerificationCheck())
                    self->showActivationSuccessView = true;
                else
                    self->nextView = true;
            })
        .store(cancellables);
}

namespace {

// Builds a binding for any bool flag of the model from a pointer to member. It holds the model
// strongly, so the flag stays valid as long as the binding is in use.
Binding<bool> verificationFlag(const std::shared_ptr<VerificationCodeViewModel>& model,
                   Published<bool> VerificationCodeViewModel::*member) {
    return Binding<bool>([model, member] { return ((*model).*member).value(); },
                         [model, member](bool value) { (*model).*member = value; });
}

/// Chosen when the push happens: a contract switch confirms like an added contract, never an
/// empty screen.
AnyView smsSuccessScreen(const std::shared_ptr<OneAppAuthenticationProtocol>& client) {
    if (client->multiContractState())
        return VerificationCodeWithoutPINSuccessView{};
    return VerificationCodeSuccessView{};
}

} // namespace

AnyView VerificationCodeEntryView::body(ViewContext& cx) const {
    // The body is built again on changes, while the context keeps the model and the two states
    // below. Creating the model directly here would lose the countdown and a pending submit.
    auto model = cx.stateObject([] { return VerificationCodeViewModel::make(); });
    std::weak_ptr<VerificationCodeViewModel> weak = model;
    State<bool> showActionSheet = cx.state<bool>(false);
    State<bool> quitActivation = cx.state<bool>(false);

    // The field commits by itself as soon as six characters are in, which is why there is no
    // confirm button.
    std::vector<AnyView> rows{
        AnyView(CodeEntryView{
            L10n::authentication_activation_code_sms_verification_title(),
            L10n::authentication_activation_code_sms_verification_description(model->phoneNumberMasked.value()), 6,
            KeyboardType::numberPad,
            [weak](const std::string& code, CodeCommitCompletion completion) {
                if (auto self = weak.lock())
                    self->submitCode(code, std::move(completion));
            }}),
        AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                             L10n::authentication_activation_code_sms_secondary_button_text(),
                                             [weak] {
                                                 // Takes the same path as the first request, so a
                                                 // resend gets the same error handling and a fresh
                                                 // countdown.
                                                 if (auto self = weak.lock())
                                                     self->requestCode();
                                             }))
            .disabled(model->disableResendCodeButton.value())
            .padding(Edges::top, 48)
            .accessibilityIdentifier("sms_code_resend_button"),
    };
    // The first test protects the dereference below. The second is needed because the text keeps
    // its last value after the countdown ends and would otherwise stay on the page.
    if (model->resendCodeTimer.value() && model->showResendCodeText.value())
        rows.push_back(Text(L10n::authentication_activation_code_sms_resend_timer_info_text(*model->resendCodeTimer.value()))
                           .multilineTextAlignment(TextAlignment::center)
                           .foregroundColor(ColorAssets::typographyTextSecondary())
                           .font(Typography::bodyRegularXS())
                           .padding(Edges::vertical, 8)
                           .accessibilityIdentifier("sms_code_resend_timer"));
    rows.push_back(Spacer());
    AnyView screen = AnyView(UnlockView{VStack({.alignment = HAlign::center, .spacing = 0}, std::move(rows))
                                            .padding(Edges::all, 16)
                                            .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY})})
                         .navigationBarBackButtonHidden();
    // A wrong code is the user's slip, not a technical error: the alert names it and nothing more.
    screen = screen.alert(L10n::authentication_activation_code_sms_incorrect_code_information_title(),
                          verificationFlag(model, &VerificationCodeViewModel::codeIncorrectAlert),
                          {AlertButton{L10n::generic_ok(), ButtonRole::none,
                                       [weak] {
                                           if (auto self = weak.lock())
                                               self->codeIncorrectAlert = false;
                                       }}});
    screen = loadingOverlay(screen, {model->isLoading.value()}, 0);
    // The cancel button is offered only while nothing is loading, so leaving cannot be started in
    // the middle of a submit. Both flags live in this view's state, since the modifier works on
    // bindings.
    screen = screen.modifier(QuitActivationViewModifier{showActionSheet.binding(), quitActivation.binding(),
                                                        !model->isLoading.value()});
    // The setter also accepts an empty value, so the error modifier can clear the failure through
    // it.
    OneAppErrorBinding error([model] { return model->error.value(); },
                             [model](std::optional<OneAppAuthError> value) { model->error = std::move(value); });
    // Named before the error modifier, so an error page keeps its own name.
    screen = oneAppAuthError(screen.accessibilityIdentifier("verification_code_entry_view"), error, model->retryAction);
    // Applied after the error modifier, so the background also covers what that modifier puts in
    // place of the page.
    screen = addBackgroundColor(screen);
    // Copied into a local because the appear callback can run after this view value is gone.
    auto phone = phoneNumber;
    screen = screen.onAppear([weak, phone] {
        if (auto self = weak.lock())
            self->appear(phone);
    });
    // The link captures the client alone, so choosing the success screen does not depend on the
    // model. The contract state is read from it at that moment, not when the body is built.
    auto client = model->authClient;
    screen = hiddenNavigationLink(screen, verificationFlag(model, &VerificationCodeViewModel::nextView),
                                  [client] { return smsSuccessScreen(client); });
    screen = hiddenNavigationLink(screen, verificationFlag(model, &VerificationCodeViewModel::showActivationSuccessView),
                                  [] { return activation::oneAppActivationSuccessView(); });
    return screen;
}

} // namespace hvk
