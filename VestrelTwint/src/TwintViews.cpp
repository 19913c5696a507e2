/*
 * Builds the screens of the TWINT consent flow: the consent screen with its success and failed
 * hand-off layouts, the error screen for a refused request, and a loading screen that closes
 * itself. The consent screen redraws from its view model's state, and its buttons act only on that
 * model. Closing runs through one flag: a button sets shouldDismiss, body sees the change and
 * dismisses the navigation level. The error screen has no model, so its button runs the given
 * action and then dismisses directly. The loading screen leaves its timing to a helper object that
 * lives as long as the view's state.
 */
#include "VestrelTwint/TwintViews.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelTwint/TwintViewModel.h"
#include "ui/Views.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace hvk {

namespace {

using TwintScreenState = TwintViewModel::ViewState;

/// The loading screen's own dismissal: two seconds after it is shown it closes the presentation
/// that shows it, and only that one. While another screen is presented above it, it waits until
/// that screen is gone; once the loading screen is gone itself, it does nothing.
class TwintLoadingDismissal : public ObservableObject,
                              public std::enable_shared_from_this<TwintLoadingDismissal> {
public:
    // Destruction ends the timer and the subscription just as leaving the screen does. The
    // callbacks hold weak references only, so they never delay it.
    ~TwintLoadingDismissal() override { cancel(); }

    // Arms two triggers that both end in dismissIfDue(): the two-second timer, and the end of a
    // presentation above the level. The object must be owned by a shared_ptr, because
    // weak_from_this() is empty otherwise and neither callback would do anything.
    void start(const std::shared_ptr<NavigationModel>& level, const SchedulerPtr& scheduler) {
        // started_ is never reset, so a later appearance neither restarts the two seconds nor
        // revives a cancelled dismissal.
        if (started_)
            return;
        started_ = true;
        level_ = level;
        // The task and the subscription are stored in this object. If their closures held it
        // strongly, it would own itself and never be destroyed.
        const std::weak_ptr<TwintLoadingDismissal> weak = weak_from_this();
        task_ = scheduler->schedule(std::chrono::milliseconds(2000), [weak] {
            if (auto self = weak.lock()) {
                // Remembered rather than acted on once, so that a dismissal held back by another
                // screen can still happen later.
                self->due_ = true;
                self->dismissIfDue();
            }
        });
        // Covers the timer that runs out under another screen. For example, a screen is presented
        // after 1 s and closed after 5 s: the timer at 2 s only sets due_, and the announcement at
        // 5 s leads to the dismissal.
        presenting_ = level->isPresenting.publisher().sink([weak](bool presenting) {
            if (auto self = weak.lock(); self && !presenting)
                // The state is announced before it is stored: look once it holds.
                if (auto level = self->level_.lock())
                    level->scheduler()->schedule([weak] {
                        // Locked again, as the object may have gone between the announcement and
                        // this later turn of the queue.
                        if (auto self = weak.lock())
                            self->dismissIfDue();
                    });
        });
    }
    // Final: done_ is not cleared again. It also stops a check that was already queued when the
    // task and the subscription were dropped. Repeated calls are harmless.
    void cancel() {
        done_ = true;
        task_.cancel();
        presenting_ = AnyCancellable();
    }

private:
    // The one place where the level is closed, reached from the timer and from the end of a
    // presentation above. It does nothing until the timer has fired, so a screen that comes and
    // goes within the first two seconds closes nothing early.
    void dismissIfDue() {
        auto level = level_.lock();
        if (done_ || !due_ || !level)
            return;
        // The level was closed by other means; dismissing now could hit something else, so the
        // whole attempt ends here.
        if (!level->isShown())
            return cancel();
        // Returns without cancelling: due_ stays set and the subscription stays alive, so the
        // check is repeated when the child is gone.
        if (level->child())
            return;
        // Cancelled before dismissing, so that whatever dismiss() sets off finds done_ set and
        // cannot dismiss a second time.
        cancel();
        level->dismiss();
    }

    // Weak, so that a waiting dismissal does not keep a closed navigation level alive. An expired
    // level counts as nothing to do.
    std::weak_ptr<NavigationModel> level_;
    ScheduledTask task_;
    AnyCancellable presenting_;
    // Set by the first start() and kept.
    bool started_ = false;
    // The two seconds have passed; the dismissal may still be waiting for a child to close.
    bool due_ = false;
    // Dismissed or cancelled; nothing happens after this.
    bool done_ = false;
};

// The layout for the info state. The button closures hold the view model weakly, so the view tree
// does not keep it alive and a tap after its end does nothing.
AnyView twintInfoContent(const std::shared_ptr<TwintViewModel>& viewModel) {
    const std::weak_ptr<TwintViewModel> weak = viewModel;
    // A reference into the view model, used only while the layout is built; the closures below
    // must not capture it.
    const auto& texts = viewModel->scopeTexts;
    return VStack({.alignment = HAlign::leading, .spacing = 0},
                  {
                      Text(texts.title)
                          .font(Typography::titleStrongL())
                          .foregroundColor(ColorAssets::standardMain500())
                          .padding(Edges::bottom, 16)
                          .accessibilityIdentifier("twint_consent_title"),
                      Text(texts.description)
                          .font(Typography::bodyRegularS())
                          .foregroundColor(ColorAssets::typographyText())
                          .accessibilityIdentifier("twint_consent_description"),
                      Spacer(),
                      AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                           texts.primaryButton,
                                                           [weak] {
                                                               if (auto model = weak.lock())
                                                                   model->accept();
                                                           }))
                          .accessibilityIdentifier("twint_consent_accept"),
                      AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                                           texts.secondaryButton,
                                                           [weak] {
                                                               if (auto model = weak.lock())
                                                                   model->decline();
                                                           }))
                          .padding(Edges::top, 10)
                          .accessibilityIdentifier("twint_consent_decline"),
                  });
}

// The layout for the success state. Its button does not navigate: it raises shouldDismiss, and
// TwintView::body turns that change into the dismissal.
AnyView twintSuccessContent(const std::shared_ptr<TwintViewModel>& viewModel) {
    const std::weak_ptr<TwintViewModel> weak = viewModel;
    return VStack({.alignment = HAlign::leading, .spacing = 0},
                  {
                      Spacer(),
                      ZStack({assetImage(Asset::Illustrations::Onboarding::End::size343x201)})
                          .frame(FrameSpec{.height = 200, .maxWidth = INFINITY})
                          .padding(Edges::bottom, 24)
                          .accessibilityIdentifier("twint_success_image"),
                      Text(L10n::generic_success_title())
                          .font(Typography::titleStrongXL())
                          .foregroundColor(ColorAssets::standardMain500())
                          .padding(Edges::bottom, 16)
                          .accessibilityIdentifier("twint_success_title"),
                      Text(L10n::authentication_web_login_or_transaction_signing_success_description())
                          .font(Typography::bodyRegularM())
                          .foregroundColor(ColorAssets::typographyText())
                          .accessibilityIdentifier("twint_success_description"),
                      Spacer(),
                      AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                           L10n::generic_continue(),
                                                           [weak] {
                                                               if (auto model = weak.lock())
                                                                   model->shouldDismiss = true;
                                                           }))
                          .accessibilityIdentifier("twint_success_continue"),
                  });
}

/// The code was issued but could not be handed to the TWINT app: no success is claimed.
AnyView twintHandOffFailedContent(const std::shared_ptr<TwintViewModel>& viewModel) {
    const std::weak_ptr<TwintViewModel> weak = viewModel;
    return AnyView(ErrorView::initWithText(
                       ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::Warning::size120x120),
                       L10n::general_error_title(), L10n::twint_error_view_description(),
                       ButtonConfiguration{L10n::generic_back(),
                                           [weak] {
                                               // Leaves by the same flag as the success layout, so
                                               // both ways out share one dismissal in
                                               // TwintView::body.
                                               if (auto model = weak.lock())
                                                   model->shouldDismiss = true;
                                           }}))
        .accessibilityIdentifier("twint_handoff_failed");
}

} // namespace

// Chooses the layout from viewState, then wraps it step by step: frame and padding, the dismissal
// watcher, background, loading overlay and the login requirement outermost.
AnyView TwintView::body(ViewContext& cx) const {
    auto& navigationModel = cx.environmentObjectToActOn<NavigationModel>();
    // makeViewModel, when set, replaces the default construction; both get the same parameters.
    // The closure captures copies, so it does not depend on this view value staying alive.
    auto viewModel = cx.stateObject([make = makeViewModel, parameters = oAuthParameters] {
        return make ? make(parameters) : std::make_shared<TwintViewModel>(parameters);
    });
    const auto& model = cx.observedObject(viewModel);
    AnyView content;
    // There is no default branch: a new ViewState needs its own case, or content stays an empty
    // AnyView.
    switch (model.viewState.value()) {
    case TwintScreenState::info:
        content = twintInfoContent(viewModel);
        break;
    case TwintScreenState::success:
        content = twintSuccessContent(viewModel);
        break;
    case TwintScreenState::handOffFailed:
        content = twintHandOffFailedContent(viewModel);
        break;
    }
    // The error layout brings its own frame and padding.
    auto screen = content;
    if (model.viewState.value() != TwintScreenState::handOffFailed)
        screen = content
                     .frame(FrameSpec{
                         .maxWidth = INFINITY, .maxHeight = INFINITY, .alignment = Alignment::topLeading})
                     .padding(Edges::horizontal, 16)
                     .padding(Edges::top | Edges::bottom, 48);
    auto navigation = navigationModel.shared_from_this();
    screen = screen.onChange(model.shouldDismiss.value(), std::function<void(const bool&, const bool&)>(
                                                              [navigation](const bool&, const bool& now) {
                                                                  // Only the change to true closes the screen; a reset
                                                                  // to false is ignored.
                                                                  if (now)
                                                                      navigation->dismiss();
                                                              }));
    // Applied after the padding so that the background takes in the margins too, and before the
    // overlay so that the overlay lies above it.
    screen = addBackgroundColor(screen);
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    return loginRequired(screen.accessibilityIdentifier("twint_consent_view"));
}

// The button's closure holds the navigation level strongly, so the level is still there when the
// button is tapped.
AnyView TwintErrorView::body(ViewContext& cx) const {
    auto& navigationModel = cx.environmentObjectToActOn<NavigationModel>();
    auto navigation = navigationModel.shared_from_this();
    return AnyView(ErrorView::initWithText(
                       ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::Warning::size120x120),
                       L10n::general_error_title(), L10n::twint_error_view_description(),
                       ButtonConfiguration{L10n::generic_back(),
                                           [action = dismissAction, navigation] {
                                               // The optional action runs first, while the screen
                                               // is still presented; this is where an answer to the
                                               // requesting app can go out.
                                               if (action)
                                                   action();
                                               // Runs with or without an action, so the screen can
                                               // be left in either case.
                                               navigation->dismiss();
                                           }}))
        .accessibilityIdentifier("twint_error_view");
}

// Ties the dismissal to the view's life: appearing starts it, disappearing cancels it. The
// scheduler comes from the environment, so the delay follows whatever clock is set there.
AnyView TwintLoadingView::body(ViewContext& cx) const {
    auto& navigationModel = cx.environmentObjectToActOn<NavigationModel>();
    const auto scheduler = cx.environment<MainQueueSchedulerKey>();
    // Kept as view state because started_ must outlast redraws; a new object for each body call
    // would begin its own countdown.
    auto dismissal = cx.stateObject([] { return std::make_shared<TwintLoadingDismissal>(); });
    auto level = navigationModel.shared_from_this();
    return AnyView(LoadingView{
                       .scheme = LoadingViewScheme::solid, .label = nullptr, .animationInsertionDelay = 0})
        .onAppear([dismissal, level, scheduler] { dismissal->start(level, scheduler); })
        .onDisappear([dismissal] { dismissal->cancel(); })
        .accessibilityIdentifier("twint_loading_view");
}

} // namespace hvk
