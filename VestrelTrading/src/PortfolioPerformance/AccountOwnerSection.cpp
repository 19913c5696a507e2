/*
 * Draws one account owner as an expandable group: the owner's name as the label and, while open,
 * one section per portfolio. The view model holds the expanded state, and the binding passes it to
 * and from the group style.
 */
#include "VestrelTrading/PortfolioPerformance/AccountOwnerSection.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelTrading/PortfolioPerformance/PortfolioSection.h"
#include "ui/Views.h"

#include <limits>
#include <memory>
#include <utility>

namespace hvk {

AnyView AccountOwnerSection::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    // The binding's closures hold the model weakly, so the binding doesn't keep it alive. Once the
    // model is gone, reading gives false and writing does nothing.
    const std::weak_ptr<AccountOwnerSectionViewModel> weak = viewModel;
    Binding<bool> expanded(
        [weak] {
            auto self = weak.lock();
            return self && self->sectionIsExpanded.value();
        },
        [weak](bool open) {
            if (auto self = weak.lock())
                self->sectionIsExpanded = open;
        });

    auto label = plainTextCase(Text(viewModel->ownerName())
                                   .font(Typography::bodyStrongM())
                                   .foregroundColor(ColorAssets::typographyText()))
                     // The name takes the row's width, so the expand text stands at its trailing edge.
                     .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(),
                                      .alignment = Alignment::leading})
                     .accessibilityIdentifier("portfolio_owner_name");
    // Stays empty while the group is collapsed, so portfolio sections and their account lists are
    // built only when open.
    std::vector<AnyView> sections;
    if (viewModel->sectionIsExpanded.value())
        for (const auto& portfolio : viewModel->portfolios()) {
            auto accounts = viewModel->accounts(portfolio);
            // The factory captures portfolio and accounts by value, since the loop variables are
            // gone if it runs later. The id comes from the portfolio and not its position, so
            // reordering doesn't change it.
            sections.push_back(AnyView(PortfolioSection{[portfolio, accounts] {
                                   return std::make_shared<PortfolioSectionViewModel>(portfolio, accounts);
                               }}).id("portfolio_" + portfolio.id));
        }
    // The owner's group in the app's expandable style, its portfolios as sections of the list.
    const CustomDisclosureGroupStyle style(false);
    return style.makeBody({label, Group(std::move(sections)), expanded}, cx);
}

} // namespace hvk
