/*
 * Draws the signing screen from the view model's state and passes the user's slide or cancel tap
 * back to it. The body gets the model from the view context, picks one subview for the current
 * ViewState, and wraps it in the unlock view and the loading overlay. Finish carries the way out,
 * which differs by signing type, and is given to the outcome screens as their dismiss action. A
 * validated in-app payment shows no outcome screen: the change handler sets the caller's binding
 * and finishes at once.
 */
#include "VestrelOneApp/Signing/SigningView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelOneApp/Push/NotificationListenerViewModel.h"
#include "VestrelOneApp/Signing/ConfirmSliderView.h"
#include "VestrelOneApp/Signing/GeneralSigningErrorView.h"
#include "VestrelOneApp/Signing/SigningInfoRowsView.h"
#include "VestrelOneApp/Signing/SigningStatusView.h"
#include "VestrelOneApp/Signing/SigningSuccessView.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using ViewState = SigningViewModel::ViewState;

/// Hands the screen back to whoever opened it.
struct Finish {
    // Selects which of the three ways out below is used; the other two are left untouched. The
    // listener and the navigation model may be null, so each is checked before use.
    SigningType signingType;
    Binding<bool> signingStarted;
    std::shared_ptr<NotificationListenerViewModel> notificationListener;
    std::shared_ptr<NavigationModel> navigationModel;

    // Being callable, the struct can be passed directly wherever a dismiss action is expected, and
    // each outcome view gets its own copy.
    void operator()() const {
        switch (signingType) {
        case SigningType::inAppFromPayment:
            // Writes the binding only when it would change, so finishing twice sends no second
            // update to the caller.
            if (signingStarted.get())
                signingStarted.set(false);
            break;
        case SigningType::inAppFromQRCode:
            if (navigationModel)
                navigationModel->dismiss();
            break;
        case SigningType::pushNotification:
            // Clearing the notification ends the request at its source.
            if (notificationListener)
                notificationListener->notification = std::nullopt;
            break;
        }
    }
};

// Builds the approval page as keyed rows. The keys, not the positions, tell the rows apart, so
// keep them unique and unchanged between renders.
AnyView confirmation(const std::shared_ptr<SigningViewModel>& model) {
    // Each row in a slot of its own: the time remaining that comes above the slider leaves the
    // slider's identity alone, so a drag begun at that moment still confirms.
    std::vector<std::pair<std::string, AnyView>> rows;
    rows.emplace_back("icon",
                      Image::asset(std::string(Asset::Icons::Admin::Security::outlined30))
                          .transformElements([](Element& e) { e.setAttribute("renderingMode", "template"); })
                          .foregroundColor(ColorAssets::standardMain500())
                          .padding(Edges::bottom, 16)
                          .accessibilityIdentifier("signing_icon"));
    rows.emplace_back("title", Text(model->signingTitle())
                                   .font(Typography::titleStrongL())
                                   .foregroundColor(ColorAssets::typographyText())
                                   .padding(Edges::horizontal, 16)
                                   .padding(Edges::bottom, 48)
                                   .accessibilityIdentifier("signing_title"));
    rows.emplace_back("info", AnyView(SigningInfoRowsView{model->signingInfo()}));
    rows.emplace_back("spacer", Spacer());
    // The row exists only once the countdown has a value. When it appears, the hint and the slider
    // move down one position but keep their keys.
    if (auto seconds = model->secondsBeforeTimeout.value())
        rows.emplace_back("time_remaining", Text(L10n::authentication_transaction_signing_time_remaining(
                                                     std::to_string(*seconds)))
                                                .font(Typography::bodyRegularXS())
                                                .foregroundColor(ColorAssets::typographyTextSecondary())
                                                .accessibilityIdentifier("signing_time_remaining"));
    rows.emplace_back("hint", Text(L10n::authentication_transaction_confirm_button_hint())
                                  .font(Typography::bodyRegularS())
                                  .foregroundColor(ColorAssets::typographyTextSecondary())
                                  .padding(Edges::vertical, 8)
                                  .accessibilityIdentifier("signing_confirm_hint"));
    // The slider's callback holds the model by shared pointer, so the model stays alive as long as
    // the callback does. A repeated confirmation is harmless, since sign() ignores calls while a
    // request runs or after an outcome.
    rows.emplace_back("slider",
                      AnyView(ConfirmSliderView([model] { model->sign(); })).padding(Edges::horizontal, 16));

    std::vector<ToolbarItem> toolbar;
    // While a request runs there is no cancel button; the model refuses a second answer in that
    // time as well, so both places express the same rule.
    if (!model->isLoading.value())
        toolbar.push_back(ToolbarItemAt(ToolbarPlacement::trailing,
                                        Button(L10n::generic_cancel(), [model] { model->cancel(); })
                                            .accessibilityIdentifier("signing_cancel_button")));
    return VStack({detail::forEach(std::move(rows))})
        .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY})
        .toolbar(std::move(toolbar))
        .accessibilityIdentifier("signing_confirmation");
}

// Maps each ViewState to one view. The switch has no default branch, which lets the compiler warn
// when a new state is added without a view here.
AnyView content(const std::shared_ptr<SigningViewModel>& model, SigningType signingType, const Finish& finish) {
    // Stays empty when the model has no session, for instance when starting a payment failed
    // before one arrived. The status views then have to cope without a type.
    const auto type = model->sessionInfo() ? std::optional(model->sessionInfo()->type) : std::nullopt;
    switch (model->viewState.value()) {
    case ViewState::initial:
        return AnyView(LoadingView{});
    case ViewState::sign:
        return confirmation(model);
    case ViewState::signValidated:
        // The payment's caller goes on by itself.
        if (signingType == SigningType::inAppFromPayment)
            return EmptyView();
        return AnyView(SigningSuccessView{finish});
    case ViewState::signCancelled:
        return AnyView(SigningStatusView{SigningStatusView::StatusType::cancelled, finish, type});
    case ViewState::timeout:
        return AnyView(SigningStatusView{SigningStatusView::StatusType::timeout, finish, type});
    case ViewState::generalError:
        return AnyView(GeneralSigningErrorView{finish});
    }
    return EmptyView();
}

} // namespace

// The session is kept inside the factory rather than turned into a model here, so constructing the
// view value starts nothing. The factory copies its session on each call and can be called again.
SigningView::SigningView(SigningType type, Binding<bool> validated, Binding<bool> started,
                         std::optional<FuturaeSessionInfo> sessionInfo)
    : notificationListener(Container::shared().optional<NotificationListenerViewModel>())
    , makeViewModel([type, session = std::move(sessionInfo)] { return SigningViewModel::make(type, session); })
    , signingValidated(std::move(validated))
    , signingStarted(std::move(started))
    , signingType(type) {}

// Runs on each render, so it must not start work itself: the model comes from stateObject and the
// signing is started from onAppear.
AnyView SigningView::body(ViewContext& cx) const {
    // The listener is optional in the container; it is observed only if one was registered.
    if (notificationListener)
        cx.observedObject(notificationListener);
    auto model = cx.stateObject(makeViewModel);
    // Built anew on each render from the current bindings and environment, then copied into the
    // views and the change handler.
    const Finish finish{signingType, signingStarted, notificationListener,
                        cx.environmentValues().object<NavigationModel>()};
    // Captures copies instead of this, because the handler can run after this view value is gone.
    auto handleViewStateChange = [finish, validated = signingValidated, type = signingType](const ViewState&,
                                                                                           const ViewState& state) {
        // QR code and push signings stop here: their success screen calls Finish when the user
        // continues. Cancelled, timed out and failed payments stop here too and leave through the
        // button of their own outcome screen.
        if (state != ViewState::signValidated || type != SigningType::inAppFromPayment)
            return;
        // Validated is set before finish() clears signingStarted, so a caller reacting to the end
        // of the signing already finds the result.
        validated.set(true);
        finish();
    };

    // The state's content sits inside the unlock view, so the unlock can take its place while the
    // model's request waits for it.
    auto screen = addBackgroundColor(
        AnyView(UnlockView{content(model, signingType, finish)}).padding(Edges::vertical, 16));
    // The overlay goes around the unlock view, not inside it, and is driven by the model's loading
    // flag. onAppear can fire repeatedly; start() lets just the first call through.
    return loadingOverlayWithText(screen, model->isLoading.value(), model->loadingText())
        .navigationBarBackButtonHidden()
        .onAppear([model] { model->start(); })
        .onChange<ViewState>(model->viewState.value(), handleViewStateChange)
        .accessibilityIdentifier("signing_view");
}

} // namespace hvk
