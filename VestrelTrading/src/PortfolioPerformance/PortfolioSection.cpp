/*
 * Draws one portfolio as a list section: a header with the uppercased description and a single row
 * that links to the performance details. The view model, held as a state object, supplies the
 * portfolio and its accounts. Its showPortfolioDetails flag is the link's state in both
 * directions, so the link can be opened from code as well as by a tap.
 */
#include "VestrelTrading/PortfolioPerformance/PortfolioSection.h"

#include "PerformancePill.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/UI/AmountView.h"
#include "ui/Views.h"

#include <any>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace hvk {

namespace {

// Each line is added only when its value is present, and an empty number counts as missing. A
// portfolio with none of the three values gives an empty stack.
AnyView portfolioSectionRowLabel(const Portfolio& portfolio) {
    std::vector<AnyView> lines;
    if (portfolio.number && !portfolio.number->empty())
        lines.push_back(Text(*portfolio.number)
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .accessibilityIdentifier("portfolio_number"));
    if (const auto& valuation = portfolio.valuation)
        lines.push_back(AnyView(AmountView(valuation->value, valuation->currency, false, false, false, false,
                                           ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
                            .font(Typography::bodyMediumM())
                            .accessibilityIdentifier("portfolio_valuation"));
    // Pill and "YTD" label share one line, so both disappear together when there is no performance
    // figure.
    if (const auto& performance = portfolio.performancePercent)
        lines.push_back(HStack({.alignment = VAlign::center},
                               {portfolioviews::performancePill(signedPercentText(*performance), *performance)
                                    .accessibilityIdentifier("portfolio_ytd"),
                                Text("YTD")
                                    .font(Typography::bodyStrongS())
                                    .foregroundColor(ColorAssets::typographyTextSecondary())}));
    return VStack({.alignment = HAlign::leading, .spacing = 4}, std::move(lines));
}

} // namespace

AnyView PortfolioSection::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<AppCore>();
    const auto appCore = cx.environmentValues().object<AppCore>();
    auto viewModel = cx.stateObject(makeViewModel);
    // The closures below are handed to the link and can outlive this call; weak pointers keep them
    // from prolonging the life of the model or the app core.
    const std::weak_ptr<PortfolioSectionViewModel> weak = viewModel;
    const std::weak_ptr<AppCore> weakCore = appCore;
    const auto& portfolio = viewModel->portfolio.value();

    // Once the model is gone the link reads as closed and writes to it are dropped.
    Binding<bool> showDetails(
        [weak] {
            auto self = weak.lock();
            return self && self->showPortfolioDetails.value();
        },
        [weak](bool shown) {
            if (auto self = weak.lock())
                self->showPortfolioDetails = shown;
        });
    // A missing description leaves an empty header text, not a section without a header.
    auto header = themedListRowInsets(Text(uppercasedText(portfolio.description.value_or("")))
                                          .font(Typography::bodyRegularS())
                                          .foregroundColor(ColorAssets::typographyTextSecondary())
                                          .listRowBackground(ColorAssets::backgroundDefault()));
    auto row =
        NavigationLink(
            showDetails,
            [weak, weakCore]() -> AnyView {
                // Locked when the destination is built, so the details get the accounts and
                // portfolio of that moment. If either object is gone, an empty view stands in.
                auto self = weak.lock();
                auto core = weakCore.lock();
                if (!self || !core)
                    return EmptyView();
                using Data = std::tuple<std::vector<std::shared_ptr<const AccountProtocol>>, Portfolio>;
                // The tuple type is part of the route's contract: std::any yields its content only
                // to a cast naming the same type, with the accounts first and the portfolio
                // second.
                return drillDownContext(core->view(DataURL::Trading::portfolioPerformanceDetails(),
                                                   std::any(Data{self->accounts, self->portfolio.value()})),
                                        DrillDownContext::details);
            },
            portfolioSectionRowLabel(portfolio))
            .listRowBackground(ColorAssets::backgroundSurface())
            .accessibilityIdentifier("portfolio_row_" + portfolio.id);
    return Section({row}, header).accessibilityIdentifier(identifier);
}

} // namespace hvk
