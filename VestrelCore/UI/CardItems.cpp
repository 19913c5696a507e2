#include "VestrelCore/UI/CardItems.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CombinedAccessibility.h"
#include "ui/Geometry.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

AnyView CardView::body() const {
    auto visual = assetImage(card->cardVisualImageName()).resizable().aspectRatio(ContentMode::fit).clipShape(
        RoundedRectangle(2));
    auto overlay = overlayContent ? overlayContent() : AnyView();
    // A stack sized by the visual, rather than an overlay on the picture: a picture has no inside
    // to draw an overlay in.
    return ZStack({.alignment = Alignment::topTrailing}, {std::move(visual), std::move(overlay)}).accessibilityHidden();
}

std::optional<std::string> CardListItem::thumbnailImageName(const CardProtocol& card) {
    if (card.blocked())
        return "PaymentCards/CardThumbnails/Blocked/42x26";
    if (card.state() == CardsState::inactive)
        return "PaymentCards/CardThumbnails/Deactivated/42x26";
    return std::nullopt;
}

std::string CardListItem::spokenNumberEnding(const std::string& number) {
    const auto all = characters(number);
    std::string ending;
    for (auto it = all.size() > 3 ? all.end() - 3 : all.begin(); it != all.end(); ++it)
        ending += *it;
    return ending;
}

AnyView CardListItem::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    const auto shared = card;
    auto onUpdated = onUpdate;

    AnyView picture;
    if (auto thumbnail = thumbnailImageName(*card)) {
        picture = assetImage(*thumbnail).resizable();
    } else {
        const auto logo = card->schemeLogoImageName();
        picture = CardView{shared, [logo]() -> AnyView {
                               if (!logo)
                                   return AnyView();
                               return assetImage(*logo)
                                   .resizable()
                                   .aspectRatio(ContentMode::fit)
                                   .frame(FrameSpec{.width = 15})
                                   .padding(Edges::top | Edges::trailing, 2);
                           }};
    }
    picture = Group({std::move(picture)})
                  .aspectRatio(ContentMode::fit)
                  .frame(FrameSpec{.maxWidth = 53, .maxHeight = 33, .alignment = Alignment::center})
                  .accessibilityHidden();

    const auto number = card->number();
    auto texts = VStack({.alignment = HAlign::leading, .spacing = 4},
                        {
                            Text(card->productName())
                                .font(Typography::bodyStrongM())
                                .foregroundColor(ColorAssets::typographyText())
                                .accessibilityLabel(card->productName()),
                            Text(card->ownerName()).accessibilityLabel(L10n::generic_owner_voice(card->ownerName())),
                            Text(number).accessibilityLabel(
                                L10n::generic_card_number_ending_voice(spokenNumberEnding(number))),
                        })
                     .font(Typography::bodyRegularM())
                     .foregroundColor(ColorAssets::typographyTextSecondary());

    auto label = HStack({.alignment = VAlign::center},
                        {std::move(picture), accessibilityCombiningLabels(texts), Spacer()});
    // The details screen is asked for with the row, as the link is built.
    auto destination = appCore.view(DataURL::Cards::detail(card->id()), std::any(shared));
    return NavigationLink(std::move(label), [destination, onUpdated] {
        return drillDownContext(destination, DrillDownContext::details)
            .onPreferenceChange<CardUpdatePreferenceKey>([onUpdated](const bool& updated) {
                if (updated && onUpdated)
                    onUpdated();
            });
    });
}

} // namespace hvk
