/*
 * Switches between the financial overview, which gets its data through a view model, and a list of
 * single rows made from sample accounts and fixed flags. The page body keeps one flag and builds
 * only the view that the flag selects.
 */
#include "AccountsGallery.h"

#include "VestrelAccounts/Custody/FinanceAssetDetailsItem.h"
#include "VestrelAccounts/FinancialOverview/AssetsAccountItem.h"
#include "VestrelAccounts/FinancialOverview/AssetsView.h"
#include "VestrelAccounts/FinancialOverview/CardsSection.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "dispatch/MainQueue.h"
#include "ui/Views.h"

#include <memory>

namespace hvk::gallery {

namespace {

AnyView overview() {
    // The gallery shows the demo bank without a login. Loaders drop their input once they hear
    // of the logged-out state (one main-queue turn after they are made), so the load starts after it.
    return AnyView(AssetsView{.makeViewModel = [] {
                       auto model = std::make_shared<AssetsViewModel>();
                       std::weak_ptr<AssetsViewModel> weak = model;
                       // The queued task holds the model weakly. If the view has dropped the model
                       // before its turn comes, lock gives null and no load starts; a strong
                       // capture would keep the dropped model alive and load for it.
                       MainQueue::scheduler()->schedule([weak] {
                           if (auto shown = weak.lock())
                               shown->reloadData();
                       });
                       return model;
                   }})
        .accessibilityIdentifier("accounts_gallery_overview");
}

AnyView rows() {
    const auto& account = Account::samplePaymentAccount();
    const auto& custody = Account::sampleCustodyAccount();
    const Amount empty(Decimal(0), "");
    // The last argument of the three account rows runs through false, absent and true, with a zero
    // amount in each. The retry action of the failed card section is empty, so a tap on it changes
    // nothing.
    return List({
               Section({AnyView(AssetsAccountItem{account, true, empty, false}),
                        AnyView(AssetsAccountItem{custody, false, empty, std::nullopt}),
                        AnyView(AssetsAccountItem{account, false, empty, true})},
                       Text("Account rows")),
               Section({AnyView(FinanceAssetDetailsItem{
                           .viewModel = FinanceAssetDetailsItemViewModel(
                               custody, custody.displayCategory(), *Decimal::parse("12.345"),
                               Amount(*Decimal::parse("1123.45"), "CHF"))})},
                       Text("Asset header")),
               AnyView(CardsSection{.sectionLabel = L10n::generic_cards(), .dataIsLoading = true}),
               AnyView(CardsSection{.sectionLabel = L10n::accounts_account_details_blocked_cards_label(),
                                    .error = Error(APIError::timeout()),
                                    .retryAction = [] {}}),
           })
        .accessibilityIdentifier("accounts_gallery_rows");
}

} // namespace

AnyView AccountsGalleryPage::body(ViewContext& cx) const {
    auto& showsRows = cx.state<bool>(false);
    // The label names the view a tap leads to, not the one on screen: at the start the flag is
    // false, the overview shows and the button reads "Rows".
    auto toggle = Button(showsRows.get() ? "Overview" : "Rows", [&showsRows] { showsRows = !showsRows.get(); })
                      .accessibilityIdentifier("accounts_gallery_switch");
    return NavigationStack(VStack({.spacing = 0}, {toggle, showsRows.get() ? rows() : overview()}))
        .accessibilityIdentifier("accounts_gallery");
}

} // namespace hvk::gallery
