/*
 * Builds the portfolio performance page in one of two forms: the details of a single portfolio, or
 * a header above a list of owners with their portfolios. The list form switches to an error cell
 * or an empty message when the view model reports one. Around either form the body adds loading on
 * appearance, a loading overlay and an error fallback for each of the two providers, accounts and
 * portfolios. Closures that run later hold the view model weakly, so a late tap or reload does
 * nothing once it is gone.
 */
#include "VestrelTrading/PortfolioPerformance/PortfolioPerformanceView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/PlatformBridges.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelTrading/PortfolioPerformance/AccountOwnerSection.h"
#include "VestrelTrading/PortfolioPerformance/PortfolioPerformanceDetailViewModel.h"
#include "ui/Views.h"

#include <any>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using PerformanceScreenModel = PortfolioPerformanceViewModel;
constexpr double performanceInfinity = std::numeric_limits<double>::infinity();

// Exposes the accounts provider's error as a binding, so that whoever holds it can both read and
// clear the error. The provider is held weakly: once it is gone, or if it was null from the start,
// reading gives no error and writing is dropped.
Binding<std::optional<Error>> performanceErrorBinding(
    const std::shared_ptr<Provider<bool, std::shared_ptr<const AccountsResponseProtocol>>>& provider) {
    std::weak_ptr weak = provider;
    return Binding<std::optional<Error>>(
        [weak] {
            auto loader = weak.lock();
            return loader ? loader->error.value() : std::nullopt;
        },
        [weak](std::optional<Error> error) {
            if (auto loader = weak.lock())
                loader->error = std::move(error);
        });
}

// The same binding for the portfolios provider. The two providers are different template instances
// without a common type in these signatures, hence two overloads.
Binding<std::optional<Error>>
performanceErrorBinding(const std::shared_ptr<Provider<Void, PortfoliosResponse>>& provider) {
    std::weak_ptr weak = provider;
    return Binding<std::optional<Error>>(
        [weak] {
            auto loader = weak.lock();
            return loader ? loader->error.value() : std::nullopt;
        },
        [weak](std::optional<Error> error) {
            if (auto loader = weak.lock())
                loader->error = std::move(error);
        });
}

// The whole row reacts to the tap, not just the icon: the content shape is set before the gesture
// and the spacer stretches the row. The caller passes the height already scaled to the text size.
AnyView performanceHeaderList(double height, const std::weak_ptr<NavigationModel>& navigation) {
    auto header = HStack({.alignment = VAlign::center},
                         {plainTextCase(Text(L10n::trading_module_portfolio_performance_calculated())
                                            .foregroundColor(ColorAssets::componentsButtonPrimaryFill())),
                          assetImage("Icons/Indicators/Information/Outlined-20")
                              .foregroundColor(ColorAssets::standardAccent500()),
                          Spacer()})
                      .contentShape()
                      .onTapGesture([navigation] {
                          if (auto level = navigation.lock())
                              level->present(DataURL::Trading::infoPortfolioPerformance(), std::any(),
                                             NavigationModel::NavigationType::sheet);
                      })
                      .accessibilityIdentifier("portfolio_performance_info");
    // The header stands alone at its fixed height: a list here would share the page's height
    // with the owners' list below it.
    return header.padding(Edges::horizontal, 16)
        .frame(FrameSpec{.height = height, .maxWidth = performanceInfinity, .alignment = Alignment::leading})
        .background(ColorAssets::backgroundDefault());
}

AnyView ownerSectionsList(const PerformanceScreenModel& model) {
    std::vector<std::pair<std::string, AnyView>> entries;
    // Groups must not be empty, because the first account's id serves as the entry's key. The
    // group is copied so that the factory owns its accounts independently of the loop; the true
    // passed to the model makes each owner start expanded.
    for (const auto& group : model.groupedAccounts()) {
        auto accounts = group;
        entries.emplace_back(group.front()->id(),
                             // The owner's rows stand on the surface colour (each portfolio row sets
                             // it, so the owner's header keeps the screen's own).
                             AnyView(AccountOwnerSection{[accounts] {
                                 return std::make_shared<AccountOwnerSectionViewModel>(accounts, true);
                             }}));
    }
    return themedListStyle(List({detail::forEach(std::move(entries))}));
}

// Covers the states without an owners' list. An error adds a cell whose action loads again; if the
// accounts have no portfolios, an overlay filling the available space lies on the list.
AnyView errorAndEmptyList(const PerformanceScreenModel& model,
                          const std::weak_ptr<PerformanceScreenModel>& weak) {
    std::vector<AnyView> sections;
    if (model.showError())
        sections.push_back(
            Section({AnyView(ErrorCell{.image = assetImage("Icons/Indicators/Warning/Filled-30"),
                                       .imageBackground = ColorAssets::backgroundDefault(),
                                       .title = L10n::trading_overview_portfolios_error_title(),
                                       .description = L10n::trading_overview_portfolios_error_message(),
                                       .action =
                                           [weak] {
                                               // The action passes true like the page's reload
                                               // closure, while loading on appearance passes false.
                                               if (auto self = weak.lock())
                                                   self->loadData(true);
                                           }})
                         .padding(Edges::vertical, 3)
                         .accessibilityIdentifier("portfolio_performance_error")}));
    auto list = List(std::move(sections));
    if (!model.noPortfoliosForAccounts.value())
        return list;
    std::vector<AnyView> empty;
    // The message waits until both requests have finished. While accounts are loaded but
    // portfolios are still loading, the overlay stays blank, so the page doesn't claim to be empty
    // too early.
    if (!model.accountsAreLoading.value() && !model.portfoliosAreLoading.value())
        empty.push_back(Text(L10n::trading_module_empty_portfolio_performance())
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .font(Typography::bodyRegularM())
                            .multilineTextAlignment(TextAlignment::center)
                            .padding(Edges::horizontal)
                            .accessibilityIdentifier("portfolio_performance_empty"));
    return list.overlay(
        VStack({.alignment = HAlign::center}, std::move(empty))
            .frame(FrameSpec{.maxWidth = performanceInfinity, .maxHeight = performanceInfinity})
            .background(ColorAssets::backgroundDefault(), Edges::all),
        Alignment::center);
}

} // namespace

AnyView PortfolioPerformanceView::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<AppCore>();
    cx.environmentObjectToActOn<NavigationModel>();
    const auto appCore = cx.environmentValues().object<AppCore>();
    const std::weak_ptr<NavigationModel> navigation = cx.environmentValues().object<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    const auto& model = *viewModel;
    const std::weak_ptr<PerformanceScreenModel> weak = viewModel;
    // Loading errors live on the providers and not on the view model, so both providers are
    // observed as well as the model.
    cx.observedObject(model.accountsResponseProvider.value());
    cx.observedObject(model.portfoliosProvider.value());
    const auto reload = [weak] {
        if (auto self = weak.lock())
            self->loadData(true);
    };

    AnyView content;
    const auto single = model.singlePortfolio();
    // Both conditions are needed: the flag selects the form, and the value must exist because it
    // is dereferenced below. If the flag is set but no portfolio is available, the list page is
    // shown.
    if (model.isSinglePortfolio.value() && single) {
        // The one portfolio's details stand in for the whole list page.
        PortfolioPerformanceDetailViewModel::RouteData data{model.accountsOfPortfolioOwner(), *single};
        content = appCore->view(DataURL::Trading::portfolioPerformanceDetails(), std::any(std::move(data)));
    } else {
        // Scales the header's base height with the user's text size, so that larger text still has
        // room in the fixed frame.
        const double height = ScaledMetric{headerHeight}.value(cx.environment<DynamicTypeSizeKey>());
        std::vector<AnyView> page;
        // The header is left out only when the accounts have no portfolios; above an error cell it
        // stays. Either the owners' list or the error and empty list follows, never both.
        if (!model.noPortfoliosForAccounts.value())
            page.push_back(performanceHeaderList(height, navigation));
        if (!model.noPortfoliosForAccounts.value() && !model.showError())
            page.push_back(ownerSectionsList(model));
        else
            page.push_back(errorAndEmptyList(model, weak));
        content = backport(dynamicToolbar(VStack({.alignment = HAlign::center, .spacing = 0}, std::move(page))
                                              .background(ColorAssets::backgroundDefault(), Edges::all)
                                              .navigationTitle(L10n::trading_module_portfolio_performance())
                                              .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)))
                      .listBackgroundHidden();
    }

    // Both forms go into one container, so the modifiers below are attached once and apply to
    // whichever was chosen.
    auto screen = VStack({.alignment = HAlign::center, .spacing = 0}, {content})
                      .background(ColorAssets::backgroundDefault(), Edges::all);
    // Attached to the container, this loads on each appearance, in the single-portfolio form too.
    screen = onUIKitWillAppear(screen, [weak] {
        if (auto self = weak.lock())
            self->loadData(false);
    });
    // One overlay serves both requests and stays until the slower one is done: with accounts
    // finished and portfolios still loading, it is still shown.
    screen =
        loadingOverlay(screen, {model.accountsAreLoading.value() || model.portfoliosAreLoading.value()}, 0);
    // Each provider gets its own fallback, bound to its own error, so a failure of either request
    // is caught separately. Both share the same reload closure, which loads through the view model
    // and not through the single provider.
    screen = networkFallback(screen, performanceErrorBinding(model.accountsResponseProvider.value()), false,
                             false, true, nullptr, reload);
    screen = networkFallback(screen, performanceErrorBinding(model.portfoliosProvider.value()), false, false,
                             true, nullptr, reload);
    return screen.accessibilityIdentifier(identifier);
}

} // namespace hvk
