/*
 * Draws the row that asks for confirmation before an e-bill deregistration, and the banner that
 * reports its success. A tap raises a local flag, the flag opens the dialog, and the destructive
 * button passes control to the item's view model, which runs the requests. The banner works apart
 * from the row: it takes the EBillViewModel from the environment and follows a flag there, so
 * whoever places the banner must supply that model.
 */
#include "VestrelEBill/Deregistration/EBillDeregisterMenuItem.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "ui/Views.h"

#include <memory>

namespace hvk {

AnyView EBillDeregisterMenuItem::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    auto& showActionSheet = cx.state<bool>(false);
    // The tap handler and the dialog share this one binding, so setting it to true in the tap is
    // what opens the dialog.
    const auto sheet = showActionSheet.binding();
    // The confirm closure is kept by the dialog beyond this call, so it holds the model weakly: a
    // confirmation that arrives after the model is gone does nothing.
    std::weak_ptr<EBillDeregisterMenuItemViewModel> weak = viewModel;
    const auto confirm = [weak] {
        if (auto model = weak.lock())
            model->confirmDeregistration();
    };
    auto label = HStack({.alignment = VAlign::center, .spacing = 10},
                        {assetImage("Icons/Actions/Remove/Filled-30").frame(30, 30),
                         Text(L10n::appsettings_ebill_deregister_title())})
                     .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                     .font(Typography::bodyRegularM())
                     .foregroundColor(ColorAssets::semanticNegative500());
    return ZStack({.alignment = Alignment::center}, {std::move(label)})
        .contentShape()
        .onTapGesture([sheet] { sheet.set(true); })
        .accessibilityAddTraits(AccessibilityTraits::isButton)
        .accessibilityIdentifier(std::string(identifier))
        .confirmationDialog(L10n::appsettings_ebill_deregister_dialog_title(), sheet, TitleVisibility::visible,
                            {AlertButton{L10n::appsettings_ebill_deregister_dialog_confirm_button(),
                                         ButtonRole::destructive, confirm},
                             AlertButton{L10n::generic_cancel(), ButtonRole::cancel, nullptr}},
                            L10n::appsettings_ebill_deregister_dialog_description());
}

AnyView EBillDeregistrationSuccessBanner::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<EBillViewModel>();
    (void)model.isDeregistrationSuccessBannerPresented.value();
    // Weak again, because the banner keeps the binding built from it. Once the model is gone,
    // reads give false and writes are dropped.
    const std::weak_ptr<EBillViewModel> weak = cx.environmentValues().object<EBillViewModel>();
    const Binding<bool> presented(
        [weak] {
            auto shared = weak.lock();
            return shared && shared->isDeregistrationSuccessBannerPresented.get();
        },
        [weak](bool value) {
            if (auto shared = weak.lock())
                shared->isDeregistrationSuccessBannerPresented = value;
        });
    // The flag is also cleared on disappearance, so a banner that leaves with its screen before
    // the automatic dismissal does not come back on the next visit.
    return AnyView(StatusBanner{
                       .kind = status_banner::Success{.autoDismiss = true},
                       .title = L10n::appsettings_ebill_deregister_success_banner_title(),
                       .description = std::nullopt,
                       .bullets = {},
                       .useSystemPadding = true,
                       .horizontalPadding = 20,
                       .verticalPadding = 5,
                       .changeContentFont = true,
                       .keepContentOnDismiss = false,
                       .isPresented = presented,
                   })
        .onDisappear([presented] { presented.set(false); })
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
