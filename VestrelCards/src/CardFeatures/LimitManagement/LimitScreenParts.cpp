/*
 * Builds the shared sections and the outer frame of the limit-change screens from a
 * ChangeCardLimitBaseViewModel. The sections go into a list that the caller hands to screenFrame,
 * which wraps it in title, toolbar, loading overlay and error pages. Control flows back through
 * bindings on the model's published values, the button's call to changeLimits, and one close
 * action that clears isPresented.
 */
#include "CardFeatures/LimitManagement/LimitScreenParts.h"

#include "CardFeatures/CardActions/CardActionFrame.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorModifiers.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <utility>

namespace hvk::limit_screen {

using Base = ChangeCardLimitBaseViewModel;

// The section exists only while the model holds a banner, so callers can leave it out of the list
// entirely when the result is empty.
std::optional<AnyView> errorBannerSection(const std::shared_ptr<Base>& model) {
    const auto& banner = model->errorBanner.get();
    if (!banner)
        return std::nullopt;
    // Presence of the banner is the presented state. Writing false drops the banner from the model
    // and with it the section; writing true is ignored, since there would be no title or message
    // to show.
    Binding<bool> presented([model] { return model->errorBanner.get().has_value(); },
                            [model](bool shown) {
                                if (!shown)
                                    model->errorBanner = std::nullopt;
                            });
    auto statusBanner =
        StatusBanner::initWithHtmlContent(status_banner::Warning{.autoDismiss = false}, banner->title, {},
                                          banner->message, false, true, std::move(presented), 20, 5);
    return Section({},
                   plainTextCase(AnyView(statusBanner)).accessibilityIdentifier("card_limit_error_banner"));
}

AnyView footerText(const std::string& text) {
    return Text(text)
        .font(Typography::bodyRegularXS())
        .foregroundColor(ColorAssets::typographyTextSecondary());
}

AnyView informationSection(const std::string& title, const std::string& description) {
    return initWithFooter(VStack({.alignment = HAlign::leading, .spacing = 4},
                                 {Text(title).font(Typography::bodyStrongXS()),
                                  Text(description).font(Typography::bodyRegularXS())})
                              .foregroundColor(ColorAssets::typographyTextSecondary()));
}

AnyView changeButtonSection(const std::shared_ptr<Base>& model, bool enabled) {
    // The button's action holds the model weakly, so a view that outlives the screen does not keep
    // the model alive; a tap after the model is gone does nothing.
    std::weak_ptr<Base> weak = model;
    // The footer button of the card action screens: it spans the screen instead of being squeezed
    // to the footer's own width, where its title ran out of it.
    return cardActionButtonSection(
        L10n::cards_limit_management_change_limit_button_title(),
        [weak] {
            if (auto m = weak.lock())
                m->changeLimits();
        },
        !enabled, "card_limit_change_button");
}

AnyView screenFrame(AnyView list, const std::shared_ptr<Base>& model, Binding<bool> isPresented,
                    const std::string& title) {
    // Cancel, dismissView and the closing actions of the error pages all use this one action, so
    // each way out ends in the same write to isPresented.
    const auto close = [isPresented] { isPresented.set(false); };
    auto screen = backport(themedListStyle(list)).listBackgroundHidden();
    // The bar action colour is for the main navigation's fill; given as the tint, the way the
    // navigation container hands it to bar buttons, the Cancel takes it on that fill and the
    // accent on a presented screen's surface bar, where white would not show.
    screen = screen.background(ColorAssets::backgroundDefault(), Edges::all)
                 .navigationTitle(title)
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                 .toolbar({ToolbarItemAt(ToolbarPlacement::trailing,
                                         Button(L10n::generic_cancel(), close)
                                             .tint(ColorAssets::componentsMainNavigationIosOnlyAction())
                                             .accessibilityIdentifier("card_limit_cancel"))});
    // From here each modifier wraps the previous result: the overlay covers the list with its
    // title and toolbar, and the error pages go around that. Reordering them changes what covers
    // what.
    screen = loadingOverlay(screen, {model->isLoading.get()}, 0);
    // A successful change reaches this through the model: onLimitChangeSuccess sends on
    // dismissView, and the screen closes itself.
    screen = screen.onReceive(AnyPublisher<Void, Never>(model->dismissView),
                              std::function<void(const Void&)>([close](const Void&) { close(); }));
    // Request errors and setup failures live in two separate properties, each with its own page.
    // Both are passed as two-way bindings, so a page can write back to the model, and closing or
    // going back leaves the screen.
    screen = multiPurposeError(screen, bind(model, &Base::error), true,
                               ErrorModifierAction{ErrorModifierAction::customClose{close}}, true,
                               ErrorModifierAction{ErrorModifierAction::customBack{close}}, false,
                               ErrorModifierAction{ErrorModifierAction::defaultBack{}});
    return generalError(screen, bind(model, &Base::generalError),
                        ErrorModifierAction{ErrorModifierAction::customBack{close}});
}

} // namespace hvk::limit_screen
