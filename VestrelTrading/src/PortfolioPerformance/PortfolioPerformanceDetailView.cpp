/*
 * Shows one portfolio in detail: a performance section with a summary card and chart, then a
 * section with its accounts, each linking to its own page. The body reads the view model and
 * builds both sections from it. A portfolio not marked consistent gets a notice in place of card
 * and chart, while its accounts are still listed. Tap and link closures hold the navigation model
 * and the app core weakly and look them up when used.
 */
#include "VestrelTrading/PortfolioPerformance/PortfolioPerformanceDetailView.h"

#include "PerformancePill.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/TokenColor.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/AccountListOperations.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/OverviewAccountItem.h"
#include "VestrelTrading/PortfolioPerformance/TradingMultiChartView.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <any>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace hvk {

namespace {

constexpr double detailChartHeight = 300;

AnyView detailSectionHeader(const std::string& title) {
    // The grouped list's own background behind the header.
    return Text(uppercasedText(title))
        .font(Typography::bodyRegularS())
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .listRowBackground(ColorAssets::backgroundDefault());
}

// The tap presents the explanation of the figures as a sheet. If the navigation level no longer
// exists by then, nothing happens.
AnyView detailInformationIcon(const std::weak_ptr<NavigationModel>& navigation) {
    return assetImage("Icons/Indicators/Information/Outlined-20")
        .foregroundColor(ColorAssets::standardAccent500())
        .onTapGesture([navigation] {
            if (auto level = navigation.lock())
                level->present(DataURL::Trading::infoPortfolioPerformance(), std::any(),
                               NavigationModel::NavigationType::sheet);
        })
        .accessibilityIdentifier("portfolio_details_info");
}

// Stacks up to three lines: number and owner, valuation, and the pills. Each part whose value is
// missing is left out, so a sparse portfolio gives a shorter card.
AnyView performanceCard(const PortfolioPerformanceDetailViewModel& model,
                        const std::weak_ptr<NavigationModel>& navigation) {
    const auto& portfolio = model.portfolio;
    std::vector<AnyView> identity;
    // A number that is present but empty is treated like a missing one, which avoids an empty text
    // in the row.
    if (portfolio.number && !portfolio.number->empty())
        identity.push_back(Text(*portfolio.number)
                               .font(Typography::bodyRegularS())
                               .foregroundColor(ColorAssets::typographyTextSecondary())
                               .accessibilityIdentifier("portfolio_details_number"));
    if (const auto owner = model.ownerName())
        identity.push_back(Text("-  " + *owner)
                               .font(Typography::bodyRegularS())
                               .foregroundColor(ColorAssets::typographyTextSecondary())
                               .accessibilityIdentifier("portfolio_details_owner"));
    std::vector<AnyView> lines{
        HStack({.alignment = VAlign::center}, std::move(identity)).fixedSize(true, false)};
    if (const auto& valuation = portfolio.valuation)
        lines.push_back(AnyView(AmountView(valuation->value, valuation->currency, false, false, false, false,
                                           ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
                            .font(Typography::bodyMediumM())
                            .accessibilityIdentifier("portfolio_details_valuation"));
    std::vector<AnyView> pills;
    // The pill shows the rating's description, while the rating's numeric value only decides the
    // colour.
    if (const auto& rating = portfolio.esgRating)
        pills.push_back(portfolioviews::performancePill(rating->description, Decimal(rating->value))
                            .accessibilityIdentifier("portfolio_details_esg"));
    // The percentage, its YTD label and the information icon depend on the same value, so they
    // appear or disappear together. Without a performance figure the card offers no way to the
    // explanation.
    if (const auto& performance = portfolio.performancePercent) {
        pills.push_back(portfolioviews::performancePill(signedPercentText(*performance), *performance)
                            .accessibilityIdentifier("portfolio_details_performance"));
        pills.push_back(Text("YTD")
                            .font(Font::system(TextStyle::subheadline, Font::Weight::bold))
                            .foregroundColor(ColorAssets::typographyTextSecondary()));
        pills.push_back(detailInformationIcon(navigation));
    }
    lines.push_back(HStack({.alignment = VAlign::center}, std::move(pills)));
    return VStack({.alignment = HAlign::leading, .spacing = 4}, std::move(lines))
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .accessibilityIdentifier("portfolio_details_card");
}

// Stands in for both the card and the chart. The warning image is hidden from accessibility
// because title and description already carry the message.
AnyView inconsistentDataCell() {
    auto imageView = ZStack({.alignment = Alignment::center},
                            {Circle().fill(ColorAssets::backgroundDefault()).frame(50, 50),
                             assetImage("Icons/Indicators/Warning/Filled-30")
                                 .accessibilityHidden(true)
                                 .padding(Edge::bottom, 5)});
    return AnyView(ErrorCell{.imageView = imageView,
                             .title = L10n::trading_overview_portfolios_error_inconsistent_title(),
                             .description = L10n::trading_overview_portfolios_error_inconsistent_message()})
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .padding(Edges::vertical, 3)
        .accessibilityIdentifier("portfolio_details_inconsistent");
}

} // namespace

AnyView PortfolioPerformanceDetailView::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<AppCore>();
    cx.environmentObjectToActOn<NavigationModel>();
    // Kept as weak pointers because the closures built below capture them and may outlive this
    // call; a strong capture would let a row keep the app core or the navigation level alive.
    const std::weak_ptr<AppCore> appCore = cx.environmentValues().object<AppCore>();
    const std::weak_ptr<NavigationModel> navigation = cx.environmentValues().object<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    const auto& model = *viewModel;

    std::vector<AnyView> performanceRows;
    // Comparing with an optional that holds true makes a missing flag count like false: only an
    // explicit true shows the figures, and both other states lead to the notice.
    if (model.portfolio.consistent == std::optional<bool>(true)) {
        performanceRows.push_back(
            performanceCard(model, navigation).listRowBackground(ColorAssets::backgroundSurface()));
        // Portfolio and factory are copied into locals so that the chart's closure owns what it
        // needs and refers neither to this view nor to the model.
        const auto portfolio = model.portfolio;
        const auto makeChart = makeChartViewModel;
        // A chart factory set on the view takes precedence; without one, a chart model for this
        // portfolio is created that starts with the year-to-date period, the same span the card's
        // figure is labelled with.
        performanceRows.push_back(
            backport(AnyView(TradingMultiChartView{[portfolio, makeChart] {
                         return makeChart ? makeChart()
                                          : std::make_shared<TradingMultiChartViewModel>(
                                                portfolio, ChartPeriod::yearToDate, std::nullopt);
                     }}).background(ColorAssets::backgroundDefault(), Edges::all))
                .listBackgroundHidden()
                .frame(FrameSpec{.height = detailChartHeight,
                                 .maxWidth = std::numeric_limits<double>::infinity(),
                                 .alignment = Alignment::center})
                .listRowBackground(ColorAssets::backgroundSurface()));
    } else {
        performanceRows.push_back(inconsistentDataCell().listRowBackground(ColorAssets::backgroundSurface()));
    }

    std::vector<std::pair<std::string, AnyView>> accountRows;
    // Rows follow ascending account numbers, whatever order the model's accounts are in.
    for (const auto& account : sortedByAccountNumber(model.accounts, SortingOrder::ascending)) {
        auto itemModel = std::make_shared<OverviewAccountItemViewModel>(
            account, OverviewAccountItemViewModel::AmountAlignment::trailing, false, false, true);
        // The route is worked out now, while the account is at hand, but the page itself is only
        // built when the link calls this closure. If the app core is gone by then, the link leads
        // to an empty view.
        auto destination = [appCore, route = detailRoute(*account)]() -> AnyView {
            auto core = appCore.lock();
            return core ? core->view(route) : EmptyView();
        };
        // The account number is the row's key in the list, whereas the accessibility identifier is
        // built from the account's id.
        accountRows.emplace_back(account->accountNumber(),
                                 NavigationLink(AnyView(OverviewAccountItem{itemModel}), destination)
                                     .listRowBackground(ColorAssets::backgroundSurface())
                                     .accessibilityIdentifier("portfolio_details_account_" + account->id()));
    }

    // Both sections are present in every case; with no accounts the second one has just its
    // header.
    auto list = List({
        Section(std::move(performanceRows), detailSectionHeader(L10n::trading_module_performance_title())),
        Section({detail::forEach(std::move(accountRows))},
                detailSectionHeader(L10n::trading_module_accounts_title())),
    });
    // A portfolio without a description gets an empty title.
    return dynamicToolbar(list)
        .navigationTitle(model.portfolio.description.value_or(""))
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .accessibilityIdentifier(identifier);
}

} // namespace hvk
