/*
 * Lists the regions of a card with their state and opens the details of the one tapped. The list
 * loads when it appears, and the rows are built from the view model's regions on each pass of the
 * body. A tap pushes RegionDetailsDestination, which creates the details' own view model. When a
 * change is saved there, the answer travels back through the row's success closure to
 * replaceRegion(), so the list shows it without waiting for another load.
 */
#include "CardFeatures/Regions/InternationalCardUsageView.h"

#include "CardFeatures/Regions/InternationalCardUsageDetails.h"
#include "CardFeatures/Settings/DistinctRowIds.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorModifiers.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "ui/Views.h"

#include <functional>
#include <utility>
#include <vector>

namespace hvk {

namespace {

/// The details of one region, with a view model kept for as long as the pushed screen.
struct RegionDetailsDestination {
    // Held by value, because the screen may be built long after the pass of the list that made
    // this destination, when the list may already hold other regions.
    Region region;
    Card card;
    std::function<void(const Region&)> onSuccess;
    CardSettingsLoaders loaders;

    AnyView body(ViewContext& cx) const {
        // The state object outlives single passes of the body. A model made directly here would be
        // new each time, and toggles or dates not yet saved would fall back to the region's
        // values.
        auto viewModel = cx.stateObject([this] {
            return std::make_shared<InternationalCardUsageDetailsViewModel>(region, card, onSuccess, loaders);
        });
        return InternationalCardUsageDetails{viewModel};
    }
};

} // namespace

AnyView InternationalCardUsageItem::body() const {
    const auto& region = viewModel.region;
    // Only a blocked region gets the cross and the negative colour. A region allowed for a period
    // shares the checkmark and the positive colour with one allowed without limit, so only the
    // text of stateText() can tell the two apart.
    const bool blocked = region.blockingState == Region::BlockingState::blocked;
    const auto nameLine =
        HStack({.alignment = VAlign::center}, {Text(region.regionName)
                                                   .font(Typography::bodyMediumM())
                                                   .foregroundColor(ColorAssets::typographyText())
                                                   .fixedSize(false, true),
                                               Spacer()});
    const Color lineColor = blocked ? ColorAssets::semanticNegative500() : ColorAssets::semanticPositive500();
    // The icon is drawn in the line's colour too, not in its own.
    const auto stateLine = HStack({.alignment = VAlign::center},
                                  {assetImage(blocked ? Asset::Icons::Actions::Close::outlined20
                                                      : Asset::Icons::Indicators::Checkmark::outlined20)
                                       .foregroundColor(lineColor),
                                   Text(viewModel.stateText())
                                       .fixedSize(false, true)
                                       .accessibilityLabel(viewModel.stateVoiceOverText()),
                                   Spacer()})
                               .foregroundColor(lineColor);
    return VStack({.alignment = HAlign::leading, .spacing = 4}, {nameLine, stateLine})
        .padding(Edges::vertical, 4)
        .frame(FrameSpec{.minHeight = 55})
        .padding(4);
}

AnyView InternationalCardUsageView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    std::weak_ptr<InternationalCardUsageViewModel> weak = viewModel;
    // Shared by the retry button and the appearance of the list; weak, so neither keeps the model
    // alive.
    const auto load = [weak] {
        if (auto m = weak.lock())
            m->loadRegions();
    };

    std::vector<AnyView> rows;
    const auto& failure = model.error.value();
    const auto& regions = model.regions.value();
    // No-internet and server errors add no row here; they reach the user through
    // multiPurposeError() below. Regions that are already there stay listed under the banner, and
    // then the retry button is left out.
    if (failure && model.hasGeneralError()) {
        rows.push_back(statusBannerListRow(*failure));
        // The list stays empty after a failure: offer the load again here, not only on coming back.
        if (regions.empty())
            rows.push_back(
                AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::small(),
                                                     L10n::offline_error_retry_button_text(), load))
                    .listRowBackground(ColorAssets::backgroundDefault())
                    .accessibilityIdentifier("regions_retry"));
    }
    if (!regions.empty()) {
        std::vector<std::pair<std::string, AnyView>> regionRows;
        std::vector<std::string> regionIds;
        for (const auto& region : regions)
            regionIds.push_back(region.regionId);
        // A region id that comes twice would give two rows the same identity, so the ids are made
        // distinct first. The result is used by index and must keep the order of `regions`.
        const auto rowIds = distinctRowIds(regionIds);
        for (std::size_t index = 0; index < regions.size(); ++index) {
            const auto& region = regions[index];
            // Called from the details model's output subscription when a save succeeds. If the
            // list's model is gone by then, the change is dropped here.
            const auto onSuccess = [weak](const Region& changed) {
                if (auto m = weak.lock())
                    m->replaceRegion(changed);
            };
            // Copies the region, since `region` refers to an element of the model's list, which a
            // new load or replaceRegion() can change before the link is opened. The closure below
            // captures the destination by value for the same reason.
            RegionDetailsDestination destination{region, model.card, onSuccess, model.loaders()};
            regionRows.emplace_back(rowIds[index],
                                    NavigationLink(AnyView(InternationalCardUsageItem{{region}}),
                                                   [destination] {
                                                       return drillDownContext(AnyView(destination),
                                                                               DrillDownContext::details);
                                                   })
                                        .listRowBackground(ColorAssets::backgroundSurface())
                                        .accessibilityIdentifier("region_row_" + region.regionId));
        }
        rows.push_back(Section({detail::forEach(std::move(regionRows))}));
    }

    auto screen = List(std::move(rows));
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    // Runs again on return from the details, so the list is also refreshed from the back-end then.
    screen = screen.onAppear(load);
    screen = themedListStyle(screen);
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    screen = screen.navigationTitle(L10n::cards_geo_blocking_title())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = dynamicToolbar(screen);
    // Bound to the same `error` that decides on the banner row above, so a write through this
    // binding also changes what the next pass draws there.
    screen =
        multiPurposeError(screen, bindPublished(viewModel, &InternationalCardUsageViewModel::error), true,
                          {ErrorModifierAction::defaultClose{}}, true, {ErrorModifierAction::defaultBack{}},
                          false, {ErrorModifierAction::defaultBack{}});
    return screen.accessibilityIdentifier("international_card_usage");
}

} // namespace hvk
