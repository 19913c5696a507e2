/*
 * Draws the screen on which a web login is confirmed or cancelled, choosing its content from the
 * view state of a WebLoginViewModel. The two buttons only call the model; when the model changes
 * state, the next body pass replaces the question with a success, cancelled, timeout or error
 * screen. Those four result screens share one closing callback, which either clears the pending
 * push notification or dismisses through the navigation model. The spinner and the unlock
 * container are wrapped around whichever content was chosen.
 */
#include "VestrelOneApp/WebLogin/WebLoginView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelOneApp/Signing/GeneralSigningErrorView.h"
#include "VestrelOneApp/Signing/SigningInfoRowsView.h"
#include "VestrelOneApp/Signing/SigningStatusView.h"
#include "VestrelOneApp/Signing/SigningSuccessView.h"
#include "ui/Views.h"

namespace hvk {

namespace {

using WebLoginState = WebLoginViewModel::ViewState;

// Builds the question shown while the state is sign. Both button callbacks hold the model by
// shared_ptr, so it stays alive as long as they do, and neither touches the view: what appears
// next depends on the state the model sets.
AnyView confirmation(const std::shared_ptr<WebLoginViewModel>& model) {
    return VStack(
               {.alignment = HAlign::leading, .spacing = 0},
               {
                   Text(L10n::authentication_web_login_confirmation_title())
                       .font(Typography::bodyStrongL())
                       .foregroundColor(ColorAssets::standardMain500())
                       .padding(Edges::top, 60)
                       .accessibilityIdentifier("web_login_title"),
                   Text(L10n::authentication_web_login_confirmation_description())
                       .font(Typography::bodyMediumM())
                       .foregroundColor(ColorAssets::typographyText())
                       .padding(Edges::top, 16)
                       .padding(Edges::bottom, 48)
                       .accessibilityIdentifier("web_login_description"),
                   AnyView(SigningInfoRowsView{model->signingInfo}),
                   Spacer(),
                   AnyView(
                       GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                    L10n::authentication_web_login_confirmation_button_text(),
                                                    [model] { model->confirm(); }))
                       .accessibilityIdentifier("web_login_confirm_button"),
                   AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                                        L10n::generic_cancel(), [model] { model->cancel(); }))
                       .padding(Edges::top, 10)
                       .accessibilityIdentifier("web_login_cancel_button"),
               })
        .padding(Edges::horizontal, 16)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .accessibilityIdentifier("web_login_confirmation");
}

} // namespace

// Packs the arguments into a factory and delegates, so constructing the view creates no model and
// starts no countdown.
WebLoginView::WebLoginView(std::shared_ptr<NotificationListenerViewModel> notificationListener,
                           SigningType signingType, FuturaeSessionInfo sessionInfo)
    : WebLoginView(std::move(notificationListener), [signingType, sessionInfo = std::move(sessionInfo)] {
        // The lambda is not mutable, so its captured session is const and gets copied here; the
        // factory can therefore run again with the same data.
        return WebLoginViewModel::make(signingType, sessionInfo);
    }) {}

WebLoginView::WebLoginView(std::shared_ptr<NotificationListenerViewModel> notificationListener,
                           std::function<std::shared_ptr<WebLoginViewModel>()> makeViewModel)
    : notificationListener(std::move(notificationListener))
    , makeViewModel(std::move(makeViewModel)) {}

AnyView WebLoginView::body(ViewContext& cx) const {
    // A view may be built with a null listener; observing is then skipped.
    if (notificationListener)
        cx.observedObject(notificationListener);
    // The factory is handed over, not called here, because making a model also starts its timeout
    // timer.
    auto model = cx.stateObject(makeViewModel);
    // Read without observing: only the closing needs it.
    std::weak_ptr<NavigationModel> navigationModel = cx.environmentValues().object<NavigationModel>();
    // The callback holds weak references, so a result screen that keeps it does not keep the
    // listener or the navigation model alive. If the target is gone, closing does nothing.
    std::weak_ptr<NotificationListenerViewModel> listener = notificationListener;
    // Copied out so that the callback need not capture the model.
    const auto signingType = model->signingType;
    auto finish = [signingType, listener, navigationModel] {
        if (signingType == SigningType::pushNotification) {
            // The listener closes the notification screen once its notification is gone.
            if (auto shared = listener.lock())
                shared->notification = std::nullopt;
            // Returns even when the listener is gone: a login that came by push never falls
            // through to the navigation dismissal.
            return;
        }
        if (auto navigation = navigationModel.lock())
            navigation->dismiss();
    };

    AnyView content;
    // There is no default branch, so a new state needs its own case here; without one, content
    // would stay the empty AnyView declared above.
    switch (model->viewState.value()) {
    case WebLoginState::sign:
        content = confirmation(model);
        break;
    case WebLoginState::signValidated:
        content = SigningSuccessView{finish};
        break;
    case WebLoginState::signCancelled:
        // Cancelled and timeout share one view and differ in the status type; the session's type
        // is passed along in both cases.
        content =
            SigningStatusView{SigningStatusView::StatusType::cancelled, finish, model->sessionInfo.type};
        break;
    case WebLoginState::timeout:
        content = SigningStatusView{SigningStatusView::StatusType::timeout, finish, model->sessionInfo.type};
        break;
    case WebLoginState::generalError:
        content = GeneralSigningErrorView{finish};
        break;
    }
    // The loading layer goes inside the unlock container: while the unlock asks for the SDK PIN,
    // the PIN entry stands in for the screen and must not lie under the spinner.
    auto covered = loadingOverlay(content, {model->isLoading.value()}, 0);
    // The background is added outside the vertical padding of 16, so it belongs to the whole page
    // and not just to the unlock container.
    return addBackgroundColor(AnyView(UnlockView{std::move(covered)}).padding(Edges::vertical, 16))
        .navigationBarBackButtonHidden(true)
        .accessibilityIdentifier("web_login_view");
}

} // namespace hvk
