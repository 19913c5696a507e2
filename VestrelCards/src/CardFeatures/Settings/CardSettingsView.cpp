/*
 * Builds the card settings list from what the view model says is visible: a processing banner, a
 * contactless toggle, and rows that lead to the regions and linked accounts screens. The two
 * private destination types give each of those screens a view model of its own, made from the card
 * and loaders passed along. Rows are collected under fixed names first and turned into the list at
 * the end, followed by the title, toolbar and error handling. makeCardSettingsView wraps the whole
 * as a plain view.
 */
#include "CardFeatures/Settings/CardSettingsView.h"

#include "CardFeatures/Contactless/ContactlessToggleView.h"
#include "CardFeatures/LinkedAccounts/MultiAccountSettingsView.h"
#include "CardFeatures/Regions/InternationalCardUsageView.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorModifiers.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <memory>
#include <utility>
#include <vector>

namespace hvk {

namespace {

/// The regions screen over a view model of its own for as long as it is shown.
struct InternationalCardUsageDestination {
    // Inputs for the view model only; the body reads them when the state object is made.
    Card card;
    CardSettingsLoaders loaders;

    AnyView body(ViewContext& cx) const {
        // stateObject keeps the model across repeated body calls. A model made directly here would
        // lose its loaded regions, and start over, with each update of the screen.
        auto viewModel = cx.stateObject(
            [this] { return std::make_shared<InternationalCardUsageViewModel>(card, loaders); });
        return InternationalCardUsageView{viewModel};
    }
};

// The linked accounts counterpart of the regions destination: it also owns its model as a state
// object, and adds the fixed information text shown with it.
struct MultiAccountSettingsDestination {
    Card card;
    CardSettingsLoaders loaders;

    AnyView body(ViewContext& cx) const {
        auto viewModel =
            cx.stateObject([this] { return std::make_shared<MultiAccountSettingsViewModel>(card, loaders); });
        return MultiAccountSettingsView{
            viewModel,
            {MultilineContent::Item(L10n::cards_multi_account_info_title(),
                                    L10n::cards_multi_account_info_description())}};
    }
};

} // namespace

AnyView CardSettingsView::body(ViewContext& cx) const {
    // The view's own card, callback and loaders serve only to make the model. The rows below read
    // the card and loaders from the model, so all of them work from the same state.
    auto viewModel = cx.stateObject(
        [this] { return std::make_shared<CardSettingsViewModel>(card, onCardUpdate, loaders); });
    auto& model = cx.observedObject(viewModel);
    const auto surface = ColorAssets::backgroundSurface();

    // Each part in a slot of its own: the processing banner that comes with the pending orders'
    // answer, or goes when dismissed, leaves the identity of the rows after it alone, so a row
    // tapped at that moment still opens.
    std::vector<std::pair<std::string, AnyView>> rows;
    // Dismissing the banner writes false through the binding, and the next body leaves the row
    // out. It does not dismiss itself.
    if (model.isPendingOrdersBannerPresented.value())
        rows.emplace_back(
            "processing_banner",
            AnyView(StatusBanner::initWithHtmlContent(
                        status_banner::Information{.dismissible = true, .autoDismiss = false},
                        L10n::cards_details_card_being_processed(), {}, std::nullopt, false, true,
                        bindPublished(viewModel, &CardSettingsViewModel::isPendingOrdersBannerPresented), 20,
                        5))
                .accessibilityIdentifier("card_settings_processing_banner"));

    if (model.isContactlessVisible()) {
        // The row's factory may be kept by the toggle view, so it holds the settings model weakly
        // and returns null once that model is gone.
        std::weak_ptr<CardSettingsViewModel> weak = viewModel;
        const auto makeRow = [weak] {
            auto m = weak.lock();
            return m ? m->makeContactlessToggleViewModel() : nullptr;
        };
        // Visibility and availability are separate: a contactless toggle that cannot be used now
        // is still shown, but disabled.
        rows.emplace_back("contactless",
                          Section({AnyView(ContactlessToggleView{makeRow}).listRowBackground(surface)})
                              .disabled(!model.isContactlessEnabled()));
    }

    // Both destination rows share one section and one slot, so they are gathered before the
    // section is made.
    std::vector<AnyView> cells;
    // The destination value is built with each body, but its view model is made only when the
    // destination's own body runs.
    if (model.isInternationalUsageVisible())
        cells.push_back(
            AnyView(DestinationCell(assetImage(Asset::Icons::Admin::Travel::outlined20),
                                    ColorAssets::graphicsIconStandard(),
                                    L10n::cards_settings_international_usage(), std::nullopt,
                                    AnyView(InternationalCardUsageDestination{model.card, model.loaders()}),
                                    std::nullopt, Typography::bodyRegularM()))
                .listRowBackground(surface)
                .accessibilityIdentifier("card_settings_international_usage"));
    if (model.isMultiAccountVisible()) {
        // A copy, captured by value below, so the lazy closure does not depend on this view or on
        // the model reference still being there when it runs.
        const auto destination = MultiAccountSettingsDestination{model.card, model.loaders()};
        cells.push_back(
            AnyView(DestinationCell(assetImage(Asset::Icons::Assets::AccountGenericMultiple::outlined20),
                                    ColorAssets::graphicsIconStandard(),
                                    L10n::cards_settings_multi_accounts(), std::nullopt,
                                    AnyView(LazyView([destination] { return destination; })), std::nullopt,
                                    Typography::bodyRegularM()))
                .listRowBackground(surface)
                .accessibilityIdentifier("card_settings_linked_accounts"));
    }
    // With neither destination visible there is no section at all, rather than an empty one.
    if (!cells.empty())
        rows.emplace_back("destinations", Section(std::move(cells)));

    // The names given above identify the rows here, so each must be unique within the list and
    // stay the same between updates; a name that changed would make its row count as a new one.
    auto screen = themedListStyle(List({detail::forEach(std::move(rows))}));
    // The screen's own background is set along with hiding the list's, which would otherwise cover
    // it.
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    screen = screen.navigationTitle(L10n::generic_settings())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = dynamicToolbar(screen);
    // The binding is two-way, so the error view can clear contractlessError in the model when it
    // is closed. It also holds the model strongly, unlike the contactless factory.
    screen =
        multiPurposeError(screen, bindPublished(viewModel, &CardSettingsViewModel::contractlessError), true,
                          {ErrorModifierAction::defaultClose{}}, false, {ErrorModifierAction::defaultBack{}},
                          false, {ErrorModifierAction::defaultBack{}});
    return screen.accessibilityIdentifier("card_settings");
}

// The card is copied into the view, while the callback and loaders are moved, so the caller need
// not keep any of them alive.
AnyView makeCardSettingsView(const Card& card, std::function<void(const Card&)> onCardUpdate,
                             CardSettingsLoaders loaders) {
    return AnyView(CardSettingsView{card, std::move(onCardUpdate), std::move(loaders)});
}

} // namespace hvk
