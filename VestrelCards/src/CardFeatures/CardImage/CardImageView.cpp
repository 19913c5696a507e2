/*
 * Draws the card's picture as a `CardView` whose overlay comes from a closure. The base layer
 * carries the scheme logo; where `showsStateLayer` holds, a second layer covers it with 80 percent
 * black, the state icon and the logo again. `body` works out the logo path, the flag and the icon
 * name first and the closure captures them as copies, so it needs nothing from this struct when it
 * runs.
 */
#include "CardFeatures/CardImage/CardImageView.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/UI/CardItems.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <utility>

namespace hvk {

namespace {

AnyView schemeLogo(const std::optional<std::string>& name) {
    // Without a logo path an empty view takes the logo's place in the row.
    if (!name)
        return AnyView();
    return assetImage(*name)
        .resizable()
        .aspectRatio(ContentMode::fit)
        .frame(FrameSpec{.width = 65, .height = 60, .alignment = Alignment::center})
        .accessibilityIdentifier("card_image_scheme_logo");
}

// Items in a row at the top of the card, inset by the standard margin.
AnyView topRow(std::vector<AnyView> items) {
    // The spacer under the row pushes it to the top of the frame, which grows to the space
    // offered.
    return VStack({.alignment = HAlign::leading},
                  {HStack({.alignment = VAlign::center}, std::move(items)), Spacer()})
        .padding()
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity});
}

} // namespace

bool CardImageView::showsStateLayer() const {
    return cardInfo.card.blocked || cardInfo.card.state == Card::State::inactive;
}

std::string CardImageView::stateIconName() const {
    // Blocked is tested first, so a card both blocked and inactive gets the lock. An active card
    // that is not blocked also gets it here, but `showsStateLayer` is false then and the icon is
    // not drawn.
    if (cardInfo.card.blocked || cardInfo.card.state == Card::State::active)
        return "Icons/Admin/LockClosed/Outlined-48";
    return "Icons/Admin/Deactivated/Outlined-20";
}

AnyView CardImageView::body() const {
    const auto logo = cardInfo.schemeLogoPath();
    const bool stateLayer = showsStateLayer();
    const auto icon = stateIconName();
    auto overlay = [logo, stateLayer, icon]() -> AnyView {
        auto base = topRow({Spacer(), schemeLogo(logo)}).accessibilityIdentifier("card_image_base_layer");
        if (!stateLayer)
            return base;
        // Drawn as a template, so that it takes the layer's white.
        auto stateIcon =
            assetImage(icon)
                .transformElements([](Element& e) { e.setAttribute("renderingMode", "template"); })
                .resizable()
                .foregroundColor(Color::white)
                .aspectRatio(ContentMode::fit)
                .frame(FrameSpec{.maxWidth = 55, .maxHeight = 50, .alignment = Alignment::center})
                .accessibilityIdentifier("card_image_state_icon");
        // The logo is repeated because the base layer's one lies under the black; the spacer
        // before it puts it at the same right edge.
        auto layer =
            ZStack({.alignment = Alignment::center},
                   {AnyView(Color::black.opacity(0.8))
                        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity}),
                    topRow({std::move(stateIcon), Spacer(), schemeLogo(logo)}).foregroundColor(Color::white)})
                .accessibilityIdentifier("card_image_state_layer");
        return ZStack({.alignment = Alignment::center}, {std::move(base), std::move(layer)});
    };
    return AnyView(CardView{std::make_shared<const CardInfo>(cardInfo), std::move(overlay)})
        .accessibilityIdentifier("card_image");
}

} // namespace hvk
