/*
 * Chooses at each build between the wrapped content and one of four error pages. The choice rests
 * on the caller's `error` binding and on a reachability status kept in view state, with
 * unreachable tested before the errors. Page buttons work by changing these inputs, reloading or
 * navigating, and the next build chooses again. Statuses arrive through `statusesOf`, subscribed
 * by the content or by the no-network page, and only when monitoring is on. `RefreshableModifier`
 * stands apart from this and only hands a reload to the scheduler.
 */
#include "VestrelCore/UI/NetworkFallback.h"

#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/NetworkReachabilityEnvironment.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorClassification.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "ui/Views.h"

namespace hvk {

namespace {

AnyView fallbackStack(AnyView page) {
    return VStack({.alignment = HAlign::center}, {Spacer(), std::move(page), Spacer()});
}

/// The source's statuses, read when subscribed: every render hands the publisher on, but only the
/// first subscription of a showing starts a monitor.
AnyPublisher<ReachabilityStatus, Never> statusesOf(std::shared_ptr<const AnyNetworkReachability> source) {
    // The closure shares ownership of the source, so the source lives at least as long as the
    // publisher, and `statusPublisher()` is called per subscription, not per build.
    return AnyPublisher<ReachabilityStatus, Never>::create(
        [source = std::move(source)](SubscriberPtr<ReachabilityStatus, Never> subscriber) {
            source->statusPublisher().subscribe(std::move(subscriber));
        });
}

} // namespace

NetworkFallbackModifier NetworkFallbackModifier::reachabilityOnly(std::function<void()> reload) {
    NetworkFallbackModifier modifier;
    // With a constant empty error the three error pages cannot appear, so the overlay and button
    // settings below have no effect in this form; only the no-network page remains.
    modifier.error = Binding<std::optional<Error>>::constant(std::nullopt);
    modifier.showGeneralErrorOverlay = false;
    modifier.showInternalServerErrorOverlay = true;
    modifier.showUpperButton = true;
    modifier.upperButtonAction = nullptr;
    modifier.reload = std::move(reload);
    modifier.isMonitoringReachability = true;
    return modifier;
}

AnyView NetworkFallbackModifier::body(const AnyView& content, ViewContext& cx) const {
    // May be null, hence the tests in the button actions; without a model they still clear the
    // error.
    auto navigationModel = cx.environmentValues().object<NavigationModel>();
    const bool isModal = cx.environment<ModalContextKey>() == ModalContext::modal;
    // Starting as reachable shows the content first, and the content then makes the first
    // subscription when monitoring is on.
    auto reachability = cx.state<ReachabilityStatus>(ReachabilityStatus::reachable);
    const auto current = error.get();
    const bool monitoring = isMonitoringReachability;
    const auto reloadAction = reload;
    const auto errorBinding = error;

    // After retry or close the screen shows again until the publisher reports a new status.
    auto leaveUnreachable = [reachability, monitoring] {
        // Read when the button is tapped, not when the page is built: a reachable status that has
        // come in meanwhile is kept, not overwritten with unknown.
        if (monitoring && reachability.get() == ReachabilityStatus::unreachable)
            reachability.set(ReachabilityStatus::unknown);
    };

    // Tested before the errors, so a monitored device known to be offline gets this page even
    // while `error` holds, say, a status 500.
    if (monitoring && reachability.get() == ReachabilityStatus::unreachable) {
        auto retry = [errorBinding, reloadAction, leaveUnreachable] {
            // Cleared before the reload, so that an error the reload reports at once is not wiped
            // by this line.
            errorBinding.set(std::nullopt);
            if (reloadAction)
                reloadAction();
            leaveUnreachable();
        };
        auto page = ErrorView::initWithText(
            ErrorView::ErrorImage::fitToWidthImage(Asset::Illustrations::Exceptions::NoNetworkGeneric::size375x180),
            L10n::offline_error_title(), L10n::offline_error_description(),
            ButtonConfiguration{L10n::offline_error_retry_button_text(), retry});
        AnyView stacked = fallbackStack(AnyView(page));
        if (!isModal)
            stacked = dynamicToolbar(stacked);
        return stacked
            .onReceive(statusesOf(cx.environment<NetworkReachabilityKey>()),
                       std::function<void(const ReachabilityStatus&)>(
                           [reachability, reloadAction](const ReachabilityStatus& status) {
                               // Only this page reloads on a status. The content's subscription at
                               // the end just stores it, so a reachable report there starts no
                               // reload. Unreachable followed by reachable thus gives one reload,
                               // and then the content returns.
                               if (status == ReachabilityStatus::reachable && reloadAction)
                                   reloadAction();
                               reachability.set(status);
                           }))
            .accessibilityIdentifier("network_fallback_no_network");
    }
    // Independent of both overlay flags, which govern only the two pages below. Its button closes
    // instead of retrying, so `reload` is not called here.
    if (current && isNotConnectedToInternet(*current)) {
        auto close = [errorBinding, navigationModel, leaveUnreachable] {
            errorBinding.set(std::nullopt);
            if (navigationModel) {
                // A presented screen closes; at the root the root screen is built anew.
                if (navigationModel->isPresented())
                    navigationModel->dismiss();
                else
                    navigationModel->resetRootView();
            }
            leaveUnreachable();
        };
        auto page = ErrorView::initWithText(
            ErrorView::ErrorImage::fitToWidthImage(Asset::Illustrations::Exceptions::NoNetworkGeneric::size375x180),
            L10n::offline_error_title(), L10n::offline_error_description(),
            ButtonConfiguration{L10n::generic_close_voice(), close});
        return fallbackStack(AnyView(page)).accessibilityIdentifier("network_fallback_offline");
    }
    // With `showInternalServerErrorOverlay` off, a status 500 falls through to the general page if
    // `showGeneralErrorOverlay` is on, and otherwise to the content, with the error still in the
    // binding.
    if (current && isInternalServerError(*current) && showInternalServerErrorOverlay) {
        // A given `upper` replaces the navigation entirely. Without one a presented screen is
        // dismissed, while at the root clearing the error is all that happens.
        auto back = [errorBinding, navigationModel, upper = upperButtonAction] {
            errorBinding.set(std::nullopt);
            if (upper)
                upper();
            else if (navigationModel && navigationModel->isPresented())
                navigationModel->dismiss();
        };
        std::optional<ButtonConfiguration> backButton;
        if (showUpperButton)
            backButton = ButtonConfiguration{L10n::generic_back(), back};
        auto page = ErrorView::initWithText(
            ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::Warning::size120x120),
            L10n::general_error_title(), L10n::general_error_caption(), backButton,
            ButtonConfiguration{L10n::generic_call_hotline(), [] { CallCenter::callGeneralSupport(); }});
        // Without the back button the hotline is the only, secondary, button.
        return AnyView(page).accessibilityIdentifier("network_fallback_server_error");
    }
    // Takes whatever error the tests above let through, so it has to come after them: placed
    // earlier, it would hide the offline and server-error pages whenever its flag is on.
    if (current && showGeneralErrorOverlay) {
        auto retry = [errorBinding, reloadAction] {
            errorBinding.set(std::nullopt);
            if (reloadAction)
                reloadAction();
        };
        auto page = ErrorView::initWithText(
            ErrorView::ErrorImage::fitToWidthImage(Asset::Illustrations::Exceptions::NoNetworkAssets::size375x180),
            L10n::general_data_cant_be_loaded_screen_title(), L10n::general_data_cant_be_loaded_screen_description(),
            ButtonConfiguration{L10n::offline_error_retry_button_text(), retry});
        return dynamicToolbar(AnyView(page)).accessibilityIdentifier("network_fallback_general");
    }
    // Without monitoring nothing subscribes, and the reachability state plays no part in the
    // choice of page.
    if (!monitoring)
        return content;
    return content.onReceive(statusesOf(cx.environment<NetworkReachabilityKey>()),
                             std::function<void(const ReachabilityStatus&)>(
                                 [reachability](const ReachabilityStatus& status) { reachability.set(status); }));
}

AnyView networkFallback(const AnyView& view, Binding<std::optional<Error>> error, bool showGeneralErrorOverlay,
                        bool showInternalServerErrorOverlay, bool showUpperButton,
                        std::function<void()> upperButtonAction, std::function<void()> reload) {
    // The fields are filled by position. The three flags must follow the struct's order, since
    // swapped ones would still compile. The final false turns monitoring off, so this form reacts
    // to the error binding alone.
    return view.modifier(NetworkFallbackModifier{std::move(error), showGeneralErrorOverlay,
                                                 showInternalServerErrorOverlay, showUpperButton,
                                                 std::move(upperButtonAction), std::move(reload), false});
}

AnyView networkFallback(const AnyView& view, std::function<void()> reload) {
    return view.modifier(NetworkFallbackModifier::reachabilityOnly(std::move(reload)));
}

AnyView RefreshableModifier::body(const AnyView& content, ViewContext& cx) const {
    auto scheduler = cx.environment<MainQueueSchedulerKey>();
    // An empty `refresh` makes the gesture schedule nothing.
    return content.refreshable([scheduler, refresh = refresh] {
        if (refresh)
            scheduler->schedule(refresh);
    });
}

AnyView refreshableOnSupportedOS(const AnyView& view, std::function<void()> refresh) {
    return view.modifier(RefreshableModifier{std::move(refresh)});
}

} // namespace hvk
