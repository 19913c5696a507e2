/*
 * Shows the screen for choosing one account or all of them, with a row for "all" on top and then a
 * section for each owner. A tap changes only the view model's pending choice; the caller's binding
 * is written when the back button runs. Rows are built from the options at hand when the screen
 * appears, and again when a search response brings new ones.
 */
#include "VestrelDocuments/Search/AccountFilterView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/BackButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelDocuments/Search/DocumentSimpleFilterView.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {

// Accounts without an owner name still form a group, but it gets an empty header.
AnyView accountFilterOwnerHeader(const std::string& owner) {
    if (owner.empty())
        return EmptyView();
    return Text(owner).accessibilityLabel(L10n::generic_account_owner_voice(owner));
}

} // namespace

AnyView AccountFilterView::body(ViewContext& cx) const {
    const auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    // The callbacks below may outlive this call, so they hold the view model weakly and do nothing
    // to it once it is gone.
    const std::weak_ptr<AccountFilterViewModel> weak = viewModel;

    // "All" is not an option of its own but the absence of a choice: the row is marked when
    // nothing is selected, and tapping it passes no value.
    std::vector<AnyView> sections{Section(
        {documentFilterAllOptionsRow(model.allOptionsText, !model.currentlySelectedOption.get().has_value(),
                                     [weak] {
                                         if (auto strong = weak.lock())
                                             strong->updateSelectedOption(std::nullopt);
                                     })},
        Spacer(0))};
    for (const auto& group : model.allAccountOptionsGrouped.get()) {
        // Keeps the calls to front() below valid, since front() on an empty vector is undefined
        // behaviour.
        if (group.empty())
            continue;
        // Rows were grouped by owner name, so the first row's owner holds for the whole group.
        const auto& owner = group.front().accountOwnerName;
        // Rows are identified by account number, and the section by that of its first row. If a
        // new search puts another account first, the section's id changes with it.
        sections.push_back(
            Section({ForEach(
                        group, [](const AccountFilter& row) { return row.accountNumber; },
                        [&model, weak](const AccountFilter& row) {
                            return AnyView(AccountFilterItem{
                                               .accountFilter = row,
                                               .updateSelectedOption =
                                                   [weak](const std::optional<AccountFilter>& tapped) {
                                                       if (auto strong = weak.lock())
                                                           strong->updateSelectedOption(tapped);
                                                   },
                                               .isSelected = model.isSelected(row),
                                               .changeForegroundColorOnSelect = true,
                                               .onSelectedColor = ColorAssets::standardAccent500(),
                                           })
                                .listRowBackground(ColorAssets::backgroundSurface())
                                .accessibilityIdentifier("documents_filter_account_" + row.accountNumber);
                        })},
                    accountFilterOwnerHeader(owner))
                .id(group.front().accountNumber));
    }

    auto list = backport(themedListStyle(List(std::move(sections)))
                             .background(ColorAssets::backgroundDefault(), Edges::all))
                    .listBackgroundHidden()
                    .padding(Edge::top, -10);
    list = loadingOverlay(list, {model.isLoading.get()}, 0);
    // The banner of a failed search in a slot of its own: coming above the list, it leaves the
    // identity of the rows alone, so a row tapped at that moment still takes the tap.
    std::vector<std::pair<std::string, AnyView>> content;
    // Without an error the list is the sole entry. The fixed keys "error" and "list" tell the two
    // apart whichever of them are present.
    if (const auto& error = viewModel->searchDocumentsProvider->error.get())
        content.emplace_back("error", statusBannerView(*error));
    content.emplace_back("list", list);

    // Leaving is what commits the choice. The pending value is read when the button is tapped, not
    // when this lambda is made, and it is written before the screen is closed. No pending choice
    // writes an empty value, meaning all accounts. The screen closes even if the view model is
    // gone.
    const auto back = [weak, active = accountFilterViewActive] {
        if (auto strong = weak.lock())
            strong->selectedOption.set(strong->currentlySelectedOption.get());
        active.set(false);
    };
    // The built-in back button is hidden because leaving through it would skip `back`, and the
    // choice would not reach the caller.
    return VStack({.alignment = HAlign::center, .spacing = 0}, {detail::forEach(std::move(content))})
        .navigationTitle(L10n::documents_filter_account_depot())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .navigationBarBackButtonHidden(true)
        .toolbar({ToolbarItemAt(ToolbarPlacement::leading,
                                AnyView(BackButton{L10n::generic_back(), back})
                                    .accessibilityIdentifier("documents_filter_accounts_back"))})
        .onAppear([weak] {
            if (auto strong = weak.lock()) {
                // May start a new search, which happens only if an account was already chosen for
                // the caller.
                strong->loadAccountOptions();
                // Fills the rows from the options already held, so the list needn't wait for that
                // search; its response rebuilds them.
                strong->buildAccountOptions();
            }
        })
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
