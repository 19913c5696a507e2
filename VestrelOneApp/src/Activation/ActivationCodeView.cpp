/*
 * Takes an activation code, sends it to the authentication client and leads on to the SMS step.
 * ActivationCodeView explains the step and opens ActivationCodeEntryView, which draws itself from
 * its model's state. The code field calls submitCode, whose answer moves viewState on, raises the
 * wrong-code alert or fills error. An accepted code shows the check mark, and about a second later
 * nextView opens the following screen through a hidden link. The model has to come from make,
 * because that is where the observation behind nextView starts.
 */
#include "VestrelOneApp/Activation/ActivationCodeView.h"

#include "OneAppServices.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelOneApp/Activation/ActivationNextSteps.h"
#include "VestrelOneApp/Activation/CheckmarkSuccessView.h"
#include "VestrelOneApp/Activation/CodeEntryView.h"
#include "VestrelOneApp/Activation/VerificationCodeEntryView.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "VestrelOneApp/Errors/OneAppBaseView.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "di/Container.h"
#include "reactive/Reactive.h"

#include <chrono>
#include <cmath>

namespace hvk {

std::shared_ptr<ActivationCodeViewModel> ActivationCodeViewModel::make() {
    return make(oneapp::resolveMainQueue(), Container::shared().resolve<OneAppAuthenticationProtocol>());
}

std::shared_ptr<ActivationCodeViewModel> ActivationCodeViewModel::make(
    SchedulerPtr mainQueue, std::shared_ptr<OneAppAuthenticationProtocol> authClient) {
    // Two steps on purpose: observeCodeVerified calls weak_from_this, which yields an empty
    // pointer until a shared_ptr owns the model, so the constructor could not do this itself.
    auto model = std::make_shared<ActivationCodeViewModel>(std::move(mainQueue), std::move(authClient));
    model->observeCodeVerified();
    return model;
}

// Inside the initialisers mainQueue and authClient name the parameters, not the members. A null
// queue is replaced by the resolved main queue; a null client is kept as it is, and submitCode
// dereferences it, so callers must pass a real one.
ActivationCodeViewModel::ActivationCodeViewModel(SchedulerPtr mainQueue,
                                                 std::shared_ptr<OneAppAuthenticationProtocol> authClient)
    : mainQueue(mainQueue ? std::move(mainQueue) : oneapp::resolveMainQueue())
    , authClient(std::move(authClient)) {}

// Puts a space after each group of four, but only for exactly 16 characters: "ABCDEFGH12345678"
// becomes "ABCD EFGH 1234 5678". Any other length comes back unchanged, so a code that already has
// its three spaces (19 characters) is not split again.
std::string ActivationCodeViewModel::groupActivationCode(const std::string& code) {
    const auto characters = hvk::characters(code);
    if (characters.size() != 16)
        return code;
    std::string grouped;
    // Three more bytes for the separators, which go in before indexes 4, 8 and 12. Index 0 is
    // excluded below, so there is no leading space.
    grouped.reserve(code.size() + 3);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            grouped += ' ';
        grouped += characters[i];
    }
    return grouped;
}

// Sends the code and reports each attempt through completion, which may be empty: true for an
// accepted code, false for any failure. A retry passes the same completion on, so it can run more
// than once, for example false and then true.
void ActivationCodeViewModel::submitCode(const std::string& code, std::function<void(bool)> completion) {
    // Set before the request starts, so that an answer arriving at once is not overwritten by the
    // loading state.
    viewState = ActivationCodeViewState::loading;
    // Held weakly: a pending answer or a kept retry must not keep a closed screen alive.
    std::weak_ptr<ActivationCodeViewModel> weak = weak_from_this();
    authClient->submitActivationCode(groupActivationCode(code), ActivationCodeType::shortCode)
        .sink(
            [weak, code, completion](const Completion<OneAppAuthError>& end) {
                if (!end.isFailure())
                    return;
                // Reported before the model is locked, so the caller hears of the failure even
                // when the screen is already gone.
                if (completion)
                    completion(false);
                auto self = weak.lock();
                if (!self)
                    return;
                const auto& failure = end.error();
                // A wrong code is handled apart from the other failures: the entry field returns
                // under an alert, and error stays untouched, so no error page appears.
                if (failure.is<OneAppAuthError::invalidEnrollment>()) {
                    self->viewState = ActivationCodeViewState::codeEntry;
                    self->codeIncorrectAlert = true;
                    return;
                }
                // Only this failure stores a retry, which submits the same code again. The model
                // owns retryAction, so a strong capture of the model here would form a cycle and
                // it would never be freed.
                if (failure.is<OneAppAuthError::temporaryWithResume>())
                    self->retryAction = [weak, code, completion] {
                        if (auto model = weak.lock())
                            model->submitCode(code, completion);
                    };
                // The retry is in place before the error screen is built from the error.
                self->error = failure;
            },
            [weak, completion](const Void&) {
                if (completion)
                    completion(true);
                if (auto self = weak.lock())
                    self->viewState = ActivationCodeViewState::codeVerified;
            })
        .store(cancellables);
}

// Turns each state into a bool and writes it to nextView a second later. The states loading,
// codeVerified thus give false, then true, each with the same delay. The model is passed weakly
// because it owns this subscription itself.
void ActivationCodeViewModel::observeCodeVerified() {
    // The SMS step follows the check mark after a second.
    codeVerifiedSubscription = assignWeakly(
        viewState.publisher()
            .map([](ActivationCodeViewState state) { return state == ActivationCodeViewState::codeVerified; })
            .receiveOn(mainQueue)
            .delay(std::chrono::seconds(1), mainQueue),
        &ActivationCodeViewModel::nextView, std::weak_ptr<ActivationCodeViewModel>(weak_from_this()));
}

AnyView ActivationCodeView::body(ViewContext& cx) const {
    // Set by the primary button and read by the hidden link at the end, which then opens the code
    // entry.
    State<bool> showNextView = cx.state<bool>(false);
    auto authClient = Container::shared().resolve<AuthenticationProtocol>();
    AnyView page = OneAppBaseView{"Illustrations/Auth/ActivationCode/120x120",
                                  L10n::authentication_activation_code_title(),
                                  L10n::authentication_activation_code_primary_description(),
                                  false,
                                  ButtonConfiguration{L10n::authentication_activation_code_primary_button_text(),
                                                      [showNextView] { showNextView.set(true); }},
                                  ButtonConfiguration{L10n::generic_contact_us(), [] { CallCenter::callGeneralSupport(); }},
                                  96,
                                  std::nullopt};
    // A started and left activation is discarded before a new code is entered: each time the
    // screen appears, also when the user comes back to it.
    page = page.onAppear([authClient] { authClient->clearUserActivationData([] {}); });
    return hiddenNavigationLink(page, showNextView.binding(), [] { return AnyView(ActivationCodeEntryView{}); })
        .accessibilityIdentifier("activation_code_view");
}

AnyView ActivationCodeEntryView::body(ViewContext& cx) const {
    using ViewState = ActivationCodeViewModel::ActivationCodeViewState;
    // Kept by the context across redraws; a model made anew in each body call would lose the state
    // and the pending request.
    auto model = cx.stateObject([] { return ActivationCodeViewModel::make(); });
    std::weak_ptr<ActivationCodeViewModel> weak = model;
    AnyView content;
    // Each state needs its own case: there is no default, so a state without one would leave
    // content as an empty AnyView.
    switch (model->viewState.value()) {
    case ViewState::codeEntry:
        content = VStack({.alignment = HAlign::center},
                         {
                             AnyView(CodeEntryView{L10n::authentication_activation_code_input_title(),
                                                   L10n::authentication_activation_code_input_primary_description(), 16,
                                                   KeyboardType::asciiCapable,
                                                   [weak](const std::string& code, CodeCommitCompletion completion) {
                                                       if (auto self = weak.lock())
                                                           self->submitCode(code, std::move(completion));
                                                   }}),
                             Spacer(),
                         })
                      .padding(Edges::all, 16)
                      .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY});
        break;
    case ViewState::loading:
        // With the back button hidden, the user cannot use it to leave while the code is being
        // checked.
        content = AnyView(LoadingView{LoadingViewScheme::solid, nullptr, 0})
                      .transition(Transition::fade())
                      .animation(Animation{.curve = Animation::Curve::easeInOut, .duration = 0.2})
                      .navigationBarBackButtonHidden();
        break;
    case ViewState::codeVerified:
        content = CheckmarkSuccessView{CheckmarkSuccessView::standardAnimation()};
        break;
    }
    AnyView screen = addBackgroundColor(content);
    Binding<bool> alert([model] { return model->codeIncorrectAlert.value(); },
                        [model](bool shown) { model->codeIncorrectAlert = shown; });
    // A wrong code is the user's slip, not a technical error: the alert names it and nothing more.
    screen = screen.alert(L10n::authentication_activation_code_incorrect_message_title(), alert,
                          {AlertButton{L10n::generic_ok(), ButtonRole::none,
                                       [weak] {
                                           if (auto self = weak.lock()) {
                                               self->viewState = ViewState::codeEntry;
                                               self->codeIncorrectAlert = false;
                                           }
                                       }}});
    // The setter lets the error page clear the model's error by writing an empty value. The retry
    // is passed along as it stands when this body runs, which is why submitCode stores it before
    // it sets error.
    OneAppErrorBinding error([model] { return model->error.value(); },
                             [model](std::optional<OneAppAuthError> value) { model->error = std::move(value); });
    // Named before the error modifier, so an error page keeps its own name.
    screen = oneAppAuthError(screen.accessibilityIdentifier("activation_code_entry_view"), error, model->retryAction);
    // Reads the flag that observeCodeVerified writes, and lets the link write its own changes back
    // to the model. The SMS step is opened with no initial value.
    Binding<bool> next([model] { return model->nextView.value(); }, [model](bool value) { model->nextView = value; });
    return hiddenNavigationLink(screen, next, [] { return AnyView(VerificationCodeEntryView{std::nullopt}); });
}

namespace activation {

// The start of the flow; the code entry and the SMS step are reached from this page through its
// links.
AnyView activationCodeView() {
    return ActivationCodeView{};
}

} // namespace activation

} // namespace hvk
