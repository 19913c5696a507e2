/*
 * Draws one tile per entry of a static table, in table order. The card's mode for the entry's flag
 * picks the form: invisible leaves an empty placeholder, changeable gives a tile that can be
 * tapped, and other modes give a disabled one. A tap looks up the weakly held navigation level and
 * presents the entry's route full screen, with the card and the update callback as its data.
 */
#include "CardFeatures/CardActions/CardActionTiles.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/TileButton.h"
#include "ui/Views.h"

#include <memory>
#include <utility>

namespace hvk {

// Built once, on the first call; the reference stays valid for the process. Label and route are
// functions, so the text is fetched at each drawing and the URL at the tap, not when the table is
// built.
const std::vector<CardActionTile>& cardActionTiles() {
    static const std::vector<CardActionTile> tiles{
        {&Card::Actions::unblock, "Icons/Admin/LockOpen/Outlined-30", "card_action_unblock",
         [] { return L10n::cards_blocking_unblock_card_title(); }, &DataURL::Cards::unblocking},
        {&Card::Actions::block, "Icons/Admin/LockClosed/Outlined-30", "card_action_block",
         [] { return L10n::cards_blocking_block_card_title(); }, &DataURL::Cards::blocking},
        {&Card::Actions::replace, "Icons/Card/Replace/Outlined-30", "card_action_replace",
         [] { return L10n::cards_replace_title(); }, &DataURL::Cards::replacement},
        {&Card::Actions::orderPin, "Icons/Admin/Pin/Outlined-30", "card_action_order_pin",
         [] { return L10n::cards_pin_order_title(); }, &DataURL::Cards::pinOrder},
    };
    return tiles;
}

AnyView CardActionsView::body(ViewContext& cx) const {
    // Read at the tap: the row can be shown without a navigation level, but not tapped.
    std::weak_ptr<NavigationModel> navigation = cx.environmentValues().object<NavigationModel>();
    // Every tile keeps its place whether it shows or not: a card that comes back changed (blocked,
    // unblocked, freshly loaded) must not give a tile another's identity, or a tap on its way opens
    // another action.
    std::vector<AnyView> row;
    for (const auto& tile : cardActionTiles()) {
        // The flag is a pointer to member: for the first entry this reads `card.actions.unblock`.
        const auto mode = viewModel.card.actions.*tile.flag;
        if (mode == Card::Action::invisible) {
            row.push_back(If(false, AnyView()));
            continue;
        }
        // Holds a copy of the view model, so a tap presents the card as it was when the row was
        // drawn.
        auto action = [navigation, route = tile.route, model = viewModel] {
            auto level = navigation.lock();
            if (!level)
                detail::uiFatalError("a card action tile was tapped without a NavigationModel above it");
            // The `std::any` holds a `CardActionPair` by value; the receiver must cast to exactly
            // that type.
            level->present(route(), std::any(CardActionPair{model.card, model.onCardUpdate}),
                           NavigationModel::NavigationType::fullScreen);
        };
        row.push_back(If(true, AnyView(TileButton(assetImage(tile.image), std::nullopt, tile.label(), std::nullopt,
                                                  ColorAssets::typographyText(), TileButtonStyle::regular,
                                                  ColorAssets::backgroundSurface(), Typography::bodyMediumS(),
                                                  std::move(action)))
                                   .disabled(mode != Card::Action::changeable)
                                   .accessibilityIdentifier(tile.identifier)));
    }
    return HStack({.alignment = VAlign::center}, std::move(row));
}

} // namespace hvk
