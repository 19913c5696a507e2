/*
 * Draws one credit: a mortgage as rows of tranches grouped by position, any other credit as a
 * single row. The view model supplies the credit at once and the mortgage positions when they have
 * loaded. With embedCreditOverviewInSection set, the rows share one section inside a list that the
 * view brings along with its title; without it they come as content for a host's list. If the
 * tranches fail to load, a warning banner takes the place of the rows, and both forms end in a
 * loading overlay.
 */
#include "VestrelAccounts/Credits/SingleCreditOverviewView.h"

#include "Credits/CreditViewParts.h"
#include "VestrelAccounts/Credits/CreditListItems.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {

// A given text wins even when it is empty. The credit's category steps in for nullopt, and a
// credit without a category gets a blank header.
AnyView sectionHeader(const std::optional<std::string>& text, const BaseCredit& credit) {
    return credit_views::upperCaseHeader(text ? *text : credit.category().value_or(""))
        .listRowSeparator(Visibility::hidden)
        .accessibilityIdentifier("credit_section_header");
}

CreditListItem row(const SingleCreditOverviewViewModel& model,
                   std::optional<MortgagePositionsWithTranchesData> data) {
    return CreditListItem{.baseCreditInfo = model.baseCreditInfo.value(),
                          .mortgagePositionsWithTranchesData = std::move(data),
                          .accountOwnerId = model.accountOwnerId.value(),
                          .accounts = model.accounts.value(),
                          .loading = model.loading};
}

// Dereferences position.tranches without a test, so the caller must have ruled out nullopt, as
// rows() does. Account number, maturity and frequency belong to the position and are repeated for
// each of its tranches.
AnyView trancheRows(const SingleCreditOverviewViewModel& model,
                    const MortgagePositionWithTranches& position) {
    return ForEach(
        *position.tranches, [](const Tranche& tranche) { return tranche.id.uuidString(); },
        [&](const Tranche& tranche) {
            return row(model, MortgagePositionsWithTranchesData{tranche, position.accountNumber,
                                                                position.maturity, position.frequency});
        });
}

// Adds a section per position, or around the single row, just when the caller does not wrap the
// result in a section itself; otherwise sections would nest. Two positions with three and zero
// tranches give one section of three rows.
std::vector<AnyView> rows(const SingleCreditOverviewViewModel& model, bool embedCreditOverviewInSection) {
    const auto& credit = model.baseCreditInfo.value();
    std::vector<AnyView> out;
    if (!model.isMortgage()) {
        AnyView item = row(model, std::nullopt);
        if (!embedCreditOverviewInSection)
            item = hideListSeparators(Section({std::move(item)}, sectionHeader(std::nullopt, credit)));
        out.push_back(std::move(item));
        return out;
    }
    std::vector<std::pair<std::string, AnyView>> positions;
    for (const auto& position : model.mortgagePositionsWithTranches.value()) {
        // A position without tranches is left out, as its section would be a header with no rows.
        if (!position.tranches || position.tranches->empty())
            continue;
        AnyView tranches = trancheRows(model, position);
        if (!embedCreditOverviewInSection)
            tranches =
                hideListSeparators(Section({std::move(tranches)}, sectionHeader(position.category, credit)));
        positions.emplace_back(position.id, std::move(tranches));
    }
    out.push_back(detail::forEach(std::move(positions)));
    return out;
}

} // namespace

AnyView SingleCreditOverviewView::body(ViewContext& cx) const {
    // Building the model sends the request for a mortgage, so the factory is handed to the context
    // instead of being called here on each pass.
    auto viewModel = cx.stateObject(makeViewModel);
    const auto& model = cx.observedObject(viewModel);
    const auto& credit = model.baseCreditInfo.value();
    std::weak_ptr<SingleCreditOverviewViewModel> weak = viewModel;

    AnyView content;
    if (model.showMortgagePositionsError.value()) {
        // The banner's visibility is the model's error flag itself: dismissing the banner writes
        // false, and the next pass draws the rows again. The weak pointer keeps the closures from
        // holding the model; once it is gone, the getter reads false and the setter does nothing.
        const Binding<bool> presented(
            [weak] {
                auto self = weak.lock();
                return self && self->showMortgagePositionsError.value();
            },
            [weak](bool shown) {
                if (auto self = weak.lock())
                    self->showMortgagePositionsError = shown;
            });
        content = AnyView(StatusBanner::initWithHtmlContent(status_banner::Warning{.autoDismiss = false},
                                                            L10n::generic_important_note(), {},
                                                            L10n::lm_single_credit_tranches_not_loaded(),
                                                            false, true, presented, 20, 5))
                      .accessibilityIdentifier("credit_tranches_error");
    } else if (embedCreditOverviewInSection) {
        content = hideListSeparators(Section(rows(model, true), sectionHeader(std::nullopt, credit)));
    } else {
        content = Group(rows(model, false));
    }

    // A host's list already has its own style and title, so this branch returns before either is
    // added.
    if (!embedCreditOverviewInSection) {
        // In the host's list the banner is a row of its own.
        if (model.showMortgagePositionsError.value())
            content = Section({std::move(content)});
        else
            content = content.accessibilityIdentifier("credit_overview");
        return loadingOverlay(content, {model.isLoading.value()}, 0);
    }

    auto list = List({std::move(content)});
    if (model.isMortgage())
        list = list.listRowSpacing(16);
    list = hideListSeparators(themedListStyle(list))
               .navigationTitle(L10n::lm_single_credit_title())
               .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
               .accessibilityIdentifier("single_credit_overview");
    return loadingOverlay(
        backport(list.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden(),
        {model.isLoading.value()}, 0);
}

} // namespace hvk
