/*
 * Draws one account as a list row with a picture, its texts and, for an account other than the
 * main one, a switch. The switch has no state of its own: it shows the link as the row's model was
 * given it, and a tap only asks that model to send a request. Progress and failure come back
 * through the model's published values, which turn the switch into a loading or retry control and
 * put a banner above the line.
 */
#include "CardFeatures/LinkedAccounts/MultiAccountSettingsItem.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

AnyView MultiAccountSettingsItem::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    const auto& data = model.multiAccountData;
    const auto& account = data.account;
    const bool isMain = data.mainAccount;
    std::weak_ptr<MultiAccountSettingsItemViewModel> weak = viewModel;

    // The two texts are read out as one label in place of their own contents. The account number
    // is split into single characters, so that 4711 becomes "4 7 1 1" and is spoken digit by
    // digit.
    const auto texts =
        VStack({.alignment = HAlign::leading, .spacing = 5},
               {Text(account.category)
                    .font(Typography::bodyStrongM())
                    .foregroundColor(ColorAssets::typographyText()),
                Text(isMain ? L10n::cards_multi_account_main_account_text() : account.accountNumber)
                    .foregroundColor(ColorAssets::typographyTextSecondary())})
            .accessibilityElement(AccessibilityChildBehavior::ignore)
            .accessibilityLabel(
                isMain ? L10n::cards_multi_account_category_main_account_voice(account.category)
                       : L10n::cards_multi_account_category_account_number_voice(
                             account.category, insertingSeparator(account.accountNumber, 1, " ")));

    std::vector<AnyView> line{assetImage(Asset::Illustrations::Assets::AccountPayment::size48x48), texts,
                              Spacer()};
    // The main account gets no switch, so no request can start from its row.
    if (!isMain) {
        const bool linked = data.associatedWithCard;
        // The switch keeps the account's state until the list is loaded again.
        const Binding<bool> isOn([linked] { return linked; },
                                 [weak](bool) {
                                     // The new value of the switch is ignored, because the request
                                     // only flips whatever link the back-end holds.
                                     if (auto m = weak.lock())
                                         m->requestStateChange();
                                 });
        const ReloadingToggleStyle style{model.toggleState(),
                                         [weak] {
                                             if (auto m = weak.lock())
                                                 m->retry();
                                         },
                                         10};
        // Disabled while a request runs: a second one would flip the link back.
        line.push_back(style.makeBody({isOn, EmptyView()})
                           .disabled(model.isLoading.value())
                           .accessibilityIdentifier("linked_account_switch_" + account.id));
    }

    std::vector<AnyView> content;
    const auto& failure = model.error.value();
    // The banner is part of the same row and sits above the account line, so it stays with the
    // account whose request failed.
    if (failure)
        content.push_back(statusBannerListRow(*failure).padding(Edges::bottom));
    content.push_back(HStack({.alignment = VAlign::center}, std::move(line))
                          .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}));

    // The hint names what a tap would do, not the present state: a linked account gets the
    // deactivating text, an unlinked one the activating text, and the main account none.
    const std::string hint = isMain                    ? std::string()
                             : data.associatedWithCard ? L10n::cards_multi_account_deactivates_account_voice()
                                                       : L10n::cards_multi_account_activates_account_voice();
    // Combining the children makes the row a single accessibility element, which is why the hint
    // for the switch is set here on the whole row.
    return VStack({.alignment = HAlign::center}, std::move(content))
        .listRowBackground(failure && !isMain ? ColorAssets::semanticWarning100()
                                              : ColorAssets::backgroundSurface())
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .accessibilityHint(hint)
        .accessibilityIdentifier("linked_account_" + account.id);
}

} // namespace hvk
