/*
 * Swaps a screen for a full-screen error page and back, driven by one shared
 * `Binding<std::optional<Error>>`. The free functions at the end wrap a view in a modifier; the
 * modifier's `body` reads the binding and returns either the untouched content or an `ErrorView`.
 * The page's primary button comes from `ErrorModifierAction::primaryButton`, and
 * `errorModifierPage` adds the toolbar or hides the navigation bar. Pressing that button sets the
 * binding to empty, so the next `body` finds no error and returns the content again.
 * `MultiPurposeErrorModifier` builds no page itself: it applies one of the other modifiers with
 * the same binding.
 */
#include "VestrelCore/UI/ErrorModifiers.h"

#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorClassification.h"
#include "VestrelCore/UI/ErrorView.h"
#include "ui/Views.h"

namespace hvk {

namespace {

/// The page of a single-purpose modifier: the standard toolbar for a retry, else no navigation
/// bar at all.
AnyView errorModifierPage(AnyView page, const ErrorModifierAction& action) {
    if (action.isRetry())
        return dynamicToolbar(page);
    return page.navigationBarHidden(true);
}

// Runs inside a modifier's `body`, because the dismiss action has to come from the context of the
// screen being replaced.
ButtonConfiguration errorPrimaryButton(const ErrorModifierAction& action, const Binding<std::optional<Error>>& error,
                                       ViewContext& cx) {
    return action.primaryButton(cx.environmentValues().object<NavigationModel>(), error, cx.dismiss());
}

} // namespace

ButtonConfiguration ErrorModifierAction::primaryButton(const std::shared_ptr<NavigationModel>&,
                                                       Binding<std::optional<Error>> error,
                                                       DismissAction dismiss) const {
    // Every effect clears the error first, so the screen is back before anything else happens.
    auto thenRun = [error](std::function<void()> effect) {
        // The closure owns copies of the binding and of the effect, so it does not depend on the
        // modifier or the action it was made from.
        return [error, effect = std::move(effect)] {
            error.set(std::nullopt);
            // Calling an empty `std::function` throws, so a `customClose` or `customBack` without
            // a closure stops here: the tap only clears the error.
            if (effect)
                effect();
        };
    };
    auto dismissing = [dismiss] { dismiss(); };
    if (auto* close = std::get_if<customClose>(&value))
        return {L10n::generic_close_voice(), thenRun(close->action)};
    if (auto* back = std::get_if<customBack>(&value))
        return {L10n::generic_back(), thenRun(back->action)};
    if (auto* again = std::get_if<retry>(&value))
        return {L10n::offline_error_retry_button_text(), thenRun(again->action)};
    if (std::holds_alternative<defaultClose>(value))
        return {L10n::generic_close_voice(), thenRun(dismissing)};
    // Reached by `defaultBack` alone, as the four other alternatives have returned above. An
    // alternative added to the variant without its own branch would silently become a back button
    // that dismisses.
    return {L10n::generic_back(), thenRun(dismissing)};
}

// Does not look at the kind of the error: when used directly, a 401 or a missing connection brings
// up this page too.
AnyView GeneralErrorModifier::body(const AnyView& content, ViewContext& cx) const {
    if (!error.get())
        return content;
    // The body asks to go back and retry, unless the button itself retries.
    const std::string& text = primaryAction.isRetry() ? L10n::generic_technical_error_message()
                                                      : L10n::generic_error_go_back_and_retry_message();
    auto page = ErrorView::initWithText(ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::Warning::size120x120),
                                        L10n::general_error_title(), text,
                                        errorPrimaryButton(primaryAction, error, cx));
    return errorModifierPage(AnyView(page), primaryAction).accessibilityIdentifier("general_error_page");
}

AnyView InternalServerErrorModifier::body(const AnyView& content, ViewContext& cx) const {
    // Works on a local copy of the error, tested for presence before it is dereferenced. A 503,
    // for example, fails the second test and leaves the content in place.
    auto current = error.get();
    if (!current || !isInternalServerError(*current))
        return content;
    // The hotline button is not built by `primaryButton`: it starts the call and leaves the bound
    // error set, so only the primary button takes the user off this page.
    auto page = ErrorView::initWithText(
        ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::Warning::size120x120),
        L10n::general_error_title(), L10n::general_error_caption(), errorPrimaryButton(primaryAction, error, cx),
        ButtonConfiguration{L10n::generic_call_hotline(), [] { CallCenter::callGeneralSupport(); }});
    return errorModifierPage(AnyView(page), primaryAction).accessibilityIdentifier("internal_server_error_page");
}

AnyView OfflineErrorModifier::body(const AnyView& content, ViewContext& cx) const {
    auto current = error.get();
    // Any error other than a missing connection, a time-out included, leaves the content as it is.
    if (!current || !isNotConnectedToInternet(*current))
        return content;
    auto page = ErrorView::initWithText(
        ErrorView::ErrorImage::fitToWidthImage(Asset::Illustrations::Exceptions::NoNetworkGeneric::size375x180),
        L10n::offline_error_title(), L10n::offline_error_description(),
        errorPrimaryButton(primaryAction, error, cx));
    // The spacers lie outside the `ErrorView` and its own background, so the outer stack is
    // painted in the same surface colour.
    auto stacked = VStack({.alignment = HAlign::center}, {Spacer(), AnyView(page), Spacer()})
                       .background(ColorAssets::backgroundSurface(), Edges::all);
    return errorModifierPage(stacked, primaryAction).accessibilityIdentifier("offline_error_page");
}

// The order of the tests decides which page wins: 401, offline, status 500, general, custom view.
// The chosen modifier reads the same binding again in its own `body`, so clearing the error there
// also ends this choice.
AnyView MultiPurposeErrorModifier::body(const AnyView& content) const {
    auto current = error.get();
    if (!current)
        return content;
    // A 401 ends the session elsewhere; the screen stays as it is meanwhile.
    if (isUnauthorized(*current))
        return content;
    // A kind whose flag is off is not dropped but falls through to the later tests. With
    // `shouldHandleInternalServerError` false and `shouldHandleGeneralErrors` true, a status 500
    // gets the general page.
    if (shouldHandleOfflineError && isNotConnectedToInternet(*current))
        return content.modifier(OfflineErrorModifier{error, offlineErrorPrimaryAction});
    if (shouldHandleInternalServerError && isInternalServerError(*current))
        return content.modifier(InternalServerErrorModifier{error, internalServerErrorPrimaryAction});
    if (shouldHandleGeneralErrors)
        return content.modifier(GeneralErrorModifier{error, generalErrorPrimaryAction});
    // The custom view is returned as it is, with no toolbar handling and no button from here. It
    // stays until something else empties the binding.
    if (customView)
        return *customView;
    // Nothing was enabled for this error: the screen stays visible and the error stays set.
    return content;
}

AnyView multiPurposeError(const AnyView& view, Binding<std::optional<Error>> error, bool shouldHandleOfflineError,
                          ErrorModifierAction offlineErrorPrimaryAction, bool shouldHandleInternalServerError,
                          ErrorModifierAction internalServerErrorPrimaryAction, bool shouldHandleGeneralErrors,
                          ErrorModifierAction generalErrorPrimaryAction) {
    // The members are filled by position. The three flags share one type and so do the three
    // actions, so reordering the struct's members would still compile but pair pages with the
    // wrong settings. Without a custom view, an error that no enabled page handles leaves `view`
    // on screen.
    return view.modifier(MultiPurposeErrorModifier{std::move(error), shouldHandleOfflineError,
                                                   std::move(offlineErrorPrimaryAction),
                                                   shouldHandleInternalServerError,
                                                   std::move(internalServerErrorPrimaryAction),
                                                   shouldHandleGeneralErrors, std::move(generalErrorPrimaryAction),
                                                   std::nullopt});
}

AnyView multiPurposeErrorWithCustomView(const AnyView& view, Binding<std::optional<Error>> error,
                                        bool shouldHandleOfflineError, ErrorModifierAction offlineErrorPrimaryAction,
                                        bool shouldHandleInternalServerError,
                                        ErrorModifierAction internalServerErrorPrimaryAction, AnyView customView) {
    // The general flag is false, so the `defaultBack` action merely fills its position and is
    // never read. With the general page enabled, the test for it would come first and `customView`
    // would not be reached.
    return view.modifier(MultiPurposeErrorModifier{
        std::move(error), shouldHandleOfflineError, std::move(offlineErrorPrimaryAction),
        shouldHandleInternalServerError, std::move(internalServerErrorPrimaryAction), false,
        ErrorModifierAction{ErrorModifierAction::defaultBack{}}, std::move(customView)});
}

// Suits screens that want one page for every failure; for a 401 to be left alone,
// `multiPurposeError` is the one to use.
AnyView generalError(const AnyView& view, Binding<std::optional<Error>> error, ErrorModifierAction primaryAction) {
    return view.modifier(GeneralErrorModifier{std::move(error), std::move(primaryAction)});
}

// Other errors stay in the binding without any visible effect from this modifier.
AnyView internalServerError(const AnyView& view, Binding<std::optional<Error>> error,
                            ErrorModifierAction primaryAction) {
    return view.modifier(InternalServerErrorModifier{std::move(error), std::move(primaryAction)});
}

AnyView offlineError(const AnyView& view, Binding<std::optional<Error>> error, ErrorModifierAction primaryAction) {
    return view.modifier(OfflineErrorModifier{std::move(error), std::move(primaryAction)});
}

} // namespace hvk
