/*
 * Shows the single credits as sections of a host's list, with rows that open the overview of one
 * credit. The model flattens the wrappers into groups and splits them: a group of several
 * positions gets a section with an optional total, and the lone positions are gathered in one last
 * section. The body picks one state in a fixed order: loading, then credits, then error, then
 * nothing. The label appears on the first section that has rows, so that the parts read as one
 * block.
 */
#include "VestrelAccounts/Credits/SingleCreditsSection.h"

#include "Credits/CreditViewParts.h"
#include "VestrelAccounts/Credits/SingleCreditOverviewView.h"
#include "VestrelAccounts/FinancialOverview/AssetsOwnerSection.h"
#include "VestrelAccounts/FinancialOverview/TotalBalanceItem.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

SingleCreditsSectionViewModel::SingleCreditsSectionViewModel(
    std::vector<SingleCreditsWrapper> singleCredits, std::optional<std::vector<Account>> accounts,
    bool singleCreditsAreLoading, std::string accountOwnerId, bool showSingleCredits,
    bool showSingleCreditsError, CreditsLoading loading)
    : singleCredits(this, std::move(singleCredits))
    , accounts(this, std::move(accounts))
    , singleCreditsAreLoading(this, singleCreditsAreLoading)
    , accountOwnerId(this, std::move(accountOwnerId))
    , showSingleCredits(this, showSingleCredits)
    , showSingleCreditsError(this, showSingleCreditsError)
    , loading(std::move(loading)) {}

// Keeps the order of the wrappers and of the groups inside them; a wrapper without groups adds
// nothing. The list is built afresh as copies on each call.
std::vector<GroupedPosition> SingleCreditsSectionViewModel::allGroupedPositions() const {
    std::vector<GroupedPosition> groups;
    for (const auto& wrapper : singleCredits.value())
        if (wrapper.groupedPositions)
            groups.insert(groups.end(), wrapper.groupedPositions->begin(), wrapper.groupedPositions->end());
    return groups;
}

// Together with multiPositionGroups() this splits the groups by size. Sizes 3, 1, 0 and 2 give one
// position here and the groups of 3 and 2 there; a group with no positions, or an empty list of
// them, appears in neither.
std::vector<BaseCreditPosition> SingleCreditsSectionViewModel::singlePositions() const {
    std::vector<BaseCreditPosition> positions;
    for (const auto& group : allGroupedPositions())
        if (group.positions && group.positions->size() == 1)
            positions.push_back(group.positions->front());
    return positions;
}

std::vector<GroupedPosition> SingleCreditsSectionViewModel::multiPositionGroups() const {
    std::vector<GroupedPosition> groups;
    // The list is a temporary that lives until the loop ends, so its groups can be moved out
    // instead of copied.
    for (auto& group : allGroupedPositions())
        if (group.positions && group.positions->size() > 1)
            groups.push_back(std::move(group));
    return groups;
}

// A null group stands for the last section, the one of lone positions. With groups A and B of
// several positions, A gets the label while B and the lone section get none; with no such group
// the lone section gets it, provided it has a position. The comparison goes by id because
// multiPositionGroups() returns new copies, whose addresses would never match.
bool SingleCreditsSectionViewModel::showHeader(const GroupedPosition* group) const {
    const auto groups = multiPositionGroups();
    if (!groups.empty())
        return group && group->id == groups.front().id;
    return !singlePositions().empty();
}

namespace {

AnyView sectionLabel() {
    return credit_views::upperCaseHeader(L10n::lm_financial_overview_single_credits_label())
        .accessibilityIdentifier("single_credits_label");
}

AnyView creditRow(const SingleCreditsSectionViewModel& model, const BaseCreditPosition& position) {
    // The destination may run long after this pass, so it captures copies of the values and no
    // reference to the model or the position.
    auto destination = [position, owner = model.accountOwnerId.value(), accounts = model.accounts.value(),
                        loading = model.loading] {
        // The view receives a factory, so the overview model, which starts loading in its
        // constructor, is not made along with the row. The true asks for the form with its own
        // list and title, since this screen has no host list.
        return drillDownContext(
            AnyView(SingleCreditOverviewView{[=] {
                                                 return std::make_shared<SingleCreditOverviewViewModel>(
                                                     position, owner, accounts, loading);
                                             },
                                             true}),
            DrillDownContext::details);
    };
    return NavigationLink(AnyView(SingleCreditItem{position}), destination)
        .listRowBackground(ColorAssets::backgroundSurface());
}

AnyView creditRows(const SingleCreditsSectionViewModel& model,
                   const std::vector<BaseCreditPosition>& positions) {
    return ForEach(
        positions, [](const BaseCreditPosition& position) { return position.id.value_or(""); },
        [&](const BaseCreditPosition& position) { return creditRow(model, position); });
}

} // namespace

AnyView SingleCreditsSection::body(ViewContext& cx) const {
    const auto& model = cx.observedObject(viewModel);
    // Loading is tested first, so credits or an error from an earlier load give way to the loading
    // row.
    if (model.singleCreditsAreLoading.value())
        return Section({AssetsOwnerSection::overviewLoadingRow()
                            .listRowBackground(ColorAssets::backgroundSurface())
                            .accessibilityIdentifier("single_credits_loading")});
    if (model.showSingleCredits.value()) {
        std::vector<std::pair<std::string, AnyView>> sections;
        std::size_t index = 0;
        for (const auto& group : model.multiPositionGroups()) {
            // The positions can be dereferenced because multiPositionGroups() lets through just
            // those groups that have them.
            std::vector<AnyView> rows{creditRows(model, *group.positions)};
            // The total is a row of the same section, below the credits it adds up, and is left
            // out if the group carries no balance.
            if (group.total && group.total->balance)
                rows.push_back(
                    AnyView(TotalBalanceItem{.cellHeight = {35},
                                             .total = *group.total->balance,
                                             .label = L10n::lm_financial_overview_total_lombard_credit()})
                        .listRowBackground(ColorAssets::backgroundSurface()));
            sections.emplace_back(
                credit_views::rowKey(index++, group.positions),
                Section(std::move(rows), model.showHeader(&group) ? sectionLabel() : AnyView())
                    .accessibilityIdentifier("single_credits_section"));
        }
        // This section is added even when there are no lone positions; it then has neither rows
        // nor a label.
        sections.emplace_back("single", Section({creditRows(model, model.singlePositions())},
                                                model.showHeader(nullptr) ? sectionLabel() : AnyView())
                                            .accessibilityIdentifier("single_credits_section"));
        return detail::forEach(std::move(sections));
    }
    // No group exists to carry the label here, so it is set without asking showHeader().
    if (model.showSingleCreditsError.value())
        return Section({credit_views::errorRow("Illustrations/Assets/SingleCreditUnavailable/48x48",
                                               L10n::lm_credit_error_title(), ColorAssets::typographyText())
                            .listRowBackground(ColorAssets::backgroundSurface())
                            .accessibilityIdentifier("single_credits_error")},
                       sectionLabel());
    return EmptyView();
}

} // namespace hvk
