/*
 * Draws the contactless row from its view model and sends taps back to `toggleContactless`. The
 * switch position, the row style and the error banner are read from the model on each draw, and
 * the alert's flag is bound to the model, so the view itself keeps no state.
 */
#include "CardFeatures/Contactless/ContactlessToggleView.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

AnyView ContactlessToggleView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    std::weak_ptr<ContactlessToggleViewModel> weak = viewModel;
    const auto toggle = [weak] {
        if (auto m = weak.lock())
            m->toggleContactless();
    };
    // The switch shows the card's state; a change only asks for the call the card allows.
    const bool on = model.isContactlessActive();
    // The getter returns the position read in this draw and the setter ignores the requested one,
    // so the switch moves only after an answer has replaced the card.
    const Binding<bool> isOn([on] { return on; }, [toggle](bool) { toggle(); });
    const auto label =
        HStack({.alignment = VAlign::center}, {assetImage(Asset::Icons::Admin::Contactless::outlined20)
                                                   .foregroundColor(ColorAssets::graphicsIconStandard()),
                                               Text(L10n::cards_settings_pay_contactless())});
    // Retry runs the same closure as the switch, so it sends whatever the card allows at that
    // moment.
    const ReloadingToggleStyle style{model.toggleState(), toggle, 10};
    const auto& failure = model.error.value();

    // Without a banner the switch row is the list row itself, its switch at the trailing edge.
    auto row = style.makeBody({isOn, label}).accessibilityIdentifier("card_settings_contactless_switch");
    if (failure)
        row = VStack({.alignment = HAlign::center},
                     {statusBannerListRow(*failure).padding(Edges::bottom), std::move(row)});

    // Chooses the alert's wording by the change that last succeeded, not by the switch position.
    const bool activated = model.hasUserActivated.value();
    return row
        .listRowBackground(failure ? ColorAssets::semanticWarning100() : ColorAssets::backgroundSurface())
        .alert(activated ? L10n::cards_settings_contactless_activate_title()
                         : L10n::cards_settings_contactless_deactivate_title(),
               bindPublished(viewModel, &ContactlessToggleViewModel::hasSuccessfullyUpdated),
               {AlertButton{L10n::generic_ok()}},
               activated ? L10n::cards_settings_contactless_message_successfully_activated()
                         : L10n::cards_settings_contactless_message_successfully_deactivated());
}

} // namespace hvk
