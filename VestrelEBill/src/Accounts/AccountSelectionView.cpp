/*
 * Builds the screen on which the customer switches e-bills on or off per account, and the menu row
 * that leads to it. The screen reads the accounts and the map of account id to e-bill flag from
 * the shared `EBillViewModel`, groups the accounts by owner and gives each one a toggle row. A row
 * whose request succeeds writes the new position into that same map, which in turn decides whether
 * the continue button is enabled. Appearing starts the account load, and disappearing clears the
 * screen's flags on the shared model. The menu row does not build the screen itself but asks for
 * it by route.
 */
#include "VestrelEBill/Accounts/AccountSelectionView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelEBill/Accounts/AccountToggleItem.h"
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "ui/Views.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using EBillAccounts = EBillViewModel::Accounts;

// The owners in the order their first account comes, each with its accounts in list order.
std::vector<EBillAccounts> ebillAccountsByOwner(const EBillAccounts& accounts) {
    // The vector carries the display order, because the map beside it sorts by owner id and serves
    // only to find an owner's group again.
    std::vector<EBillAccounts> groups;
    std::map<std::string, std::size_t> groupOfOwner;
    for (const auto& account : accounts) {
        // `groups.size()` is the index the new group is about to get, and it is stored only when
        // the owner is not yet in the map. For accounts of the owners A, B, A the indexes are 0, 1
        // and again 0, which gives the groups {first, third} and {second}. The accounts must not
        // be null.
        const auto [found, added] = groupOfOwner.try_emplace(account->accountOwnerId(), groups.size());
        if (added)
            groups.emplace_back();
        groups[found->second].push_back(account);
    }
    return groups;
}

// An empty map gives false, so nothing counts as active before the map has been filled.
bool ebillSomeAccountActive(const std::map<std::string, bool>& map) {
    return std::ranges::any_of(map, [](const auto& entry) { return entry.second; });
}

// Takes the place of the whole list, so the spacers centre the text in the height that the list
// would have used.
AnyView ebillNoAccountsMessage() {
    return VStack({.alignment = HAlign::center},
                  {Spacer(),
                   Text(L10n::ebill_account_selection_no_accounts_available_text())
                       .font(Typography::bodyRegularM())
                       .foregroundColor(ColorAssets::typographyTextSecondary())
                       .padding(),
                   Spacer()})
        .frame(FrameSpec{.maxWidth = infinity})
        .accessibilityIdentifier("ebill_account_selection_empty");
}

} // namespace

AnyView AccountSelectionView::body(ViewContext& cx) const {
    // The reference serves the reads of this pass. The shared pointer below is for the rows and
    // handlers, which live on after this call and need a handle of their own.
    auto& model = cx.environmentObject<EBillViewModel>();
    const auto viewModel = cx.environmentValues().object<EBillViewModel>();
    (void)cx.environmentObjectToActOn<NavigationModel>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    // One flag for the whole screen: the rows all get the same binding, so a toggle in one row
    // shows or hides the single banner at the top of the list.
    auto& showBanner = cx.state<bool>(false);
    const auto banner = showBanner.binding();
    const bool menuMode = showAccountsMenuItem;
    // The continue button and the appear and disappear handlers hold the model weakly and do
    // nothing once it is gone.
    const std::weak_ptr<EBillViewModel> weak = viewModel;
    // The loading flag belongs to the provider, not to the model, so the provider is observed
    // separately to have the overlay follow it. This needs a model in the environment, since the
    // pointer is used without a check.
    const bool accountsLoading = cx.observedObject(viewModel->accountProvider).isLoading.value();

    AnyView content;
    // Without an account that qualifies, the banner, the toggles and the continue button all drop
    // out. The title, the cancel button and the loading overlay are added further down and remain.
    if (model.noPaymentDebitAccounts.value()) {
        content = ebillNoAccountsMessage();
    } else {
        std::vector<AnyView> entries;
        // The banner is an entry of the list at all times, and the binding decides whether it
        // shows. It does not go away by itself: either the customer dismisses it or a toggle model
        // sets the flag back to false.
        entries.push_back(
            AnyView(StatusBanner{
                        .kind = status_banner::Information{.dismissible = true, .autoDismiss = false},
                        .title = L10n::ebill_account_selection_warning_saving_accounts(),
                        .useSystemPadding = true,
                        .horizontalPadding = 20,
                        .verticalPadding = 5,
                        .changeContentFont = true,
                        .keepContentOnDismiss = false,
                        .isPresented = banner,
                    })
                .accessibilityIdentifier("ebill_account_selection_savings_banner"));
        entries.push_back(initWithHeader(plainTextCase(Text(L10n::ebill_account_selection_description())
                                                           .font(Typography::bodyRegularXXS())
                                                           .foregroundColor(ColorAssets::typographyText()))));
        const auto& map = model.accountEBillMap.value();
        for (const auto& owner : ebillAccountsByOwner(model.accounts.value())) {
            std::vector<AnyView> rows;
            for (const auto& account : owner) {
                // An account that the map does not know starts switched off, the same as one that
                // is stored as false.
                const auto entry = map.find(account->id());
                const bool initial = entry != map.end() && entry->second;
                // The local copy lets the factory below capture the loaders by value instead of
                // through `this`, so it does not depend on this view object still being there when
                // it runs.
                const auto loaders = this->loaders;
                rows.push_back(
                    HStack({.alignment = VAlign::center},
                           {AnyView(AccountToggleItem{[initial, banner, account, viewModel, loaders] {
                               return std::make_shared<AccountToggleViewModel>(initial, banner, account,
                                                                               viewModel, loaders);
                           }})})
                        .accessibilityElement(AccessibilityChildBehavior::combine)
                        .listRowBackground(ColorAssets::backgroundSurface())
                        .id(account->id()));
            }
            // A group is created right before its first account is pushed, so none is empty. The
            // section relies on this when it takes its identity from the first account.
            const auto ownerName = owner.empty() ? std::string() : owner.front()->accountOwnerName();
            entries.push_back(Section(std::move(rows), Text(ownerName).accessibilityLabel(
                                                           L10n::generic_account_owner_voice(ownerName)))
                                  .id(owner.front()->id()));
        }
        // The shared flag mirrors the mode of whichever selection appeared last, and another
        // e-bill screen clears it when it shows or goes: a selection opened from the settings
        // never offers to go on to the portal, whatever the flag says by then.
        if (!menuMode && !model.showAccountsMenuItem.value()) {
            auto button = GeneralButton::initWithLabelView(
                ButtonScheme::primary, ButtonSize::medium(),
                HStack({.alignment = VAlign::center},
                       {assetImage("Icons/Navigation/ExternalLink/Outlined-20"),
                        Text(L10n::ebill_account_selection_continue_button())}),
                [weak] {
                    if (auto shared = weak.lock())
                        shared->continueFromAccountSelection();
                });
            // One active account is enough: {A: false, B: true} enables the button, {A: false}
            // does not. As a toggle row updates the map only after the back-end has accepted the
            // change, moving a switch does not enable the button until the answer is in.
            entries.push_back(Section({AnyView(button)
                                           .disabled(!ebillSomeAccountActive(map))
                                           .accessibilityIdentifier("ebill_account_selection_continue")},
                                      {}, EmptyView()));
        }
        content = List(std::move(entries));
    }

    auto screen = VStack({}, {std::move(content)}).accessibilityIdentifier(std::string(identifier));
    // Outside the menu the back button is hidden, and the cancel button takes over the way out.
    screen = screen.navigationTitle(L10n::ebill_account_selection_title())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                 .navigationBarBackButtonHidden(!menuMode)
                 .toolbar({ToolbarItemAt(ToolbarPlacement::trailing,
                                         Button(L10n::generic_cancel(),
                                                [navigation] {
                                                    if (!navigation)
                                                        return;
                                                    // A presented flow is closed by dismissing it. When
                                                    // nothing is presented there is nothing to dismiss,
                                                    // so the root view is reset instead.
                                                    if (navigation->isPresented())
                                                        navigation->dismiss();
                                                    else
                                                        navigation->resetRootView();
                                                })
                                             .buttonStyle(PlainButtonStyle::shared())
                                             .accessibilityIdentifier("ebill_account_selection_cancel"))});
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    screen = loadingOverlay(screen, {accountsLoading}, 0);
    // The handlers write to the model shared with the other e-bill screens, so what one sets here
    // is visible beyond this screen until it is set again.
    return screen
        .onAppear([weak, menuMode] {
            auto shared = weak.lock();
            if (!shared)
                return;
            shared->showAccountsMenuItem = menuMode;
            // Giving the provider an input is what starts the load, and it happens at each
            // appearance, also on coming back to the screen.
            shared->accountProvider->input = std::optional<bool>(true);
        })
        .onDisappear([weak] {
            if (auto shared = weak.lock()) {
                // Both flags would otherwise outlast the screen, because the model does. A mode
                // left at true would hide the continue button of a later selection that was not
                // opened from the menu.
                shared->showAccountsMenuItem = false;
                shared->accountsLinkActive = false;
            }
        });
}

// Binds the row to the app's routing. The flag travels type-erased in a `std::any`, so the
// receiver of the route has to take it out as exactly a `bool`.
AccountMenuItem AccountMenuItem::live() {
    return AccountMenuItem{
        [](const URL& route, bool data) { return AppCore::shared().view(route, std::any(data)); }};
}

AnyView AccountMenuItem::body(ViewContext& cx) const {
    // The state connects the two halves of the row: the button sets it to true, and the navigation
    // link opens its destination when it turns true.
    auto& isActive = cx.state<bool>(false);
    const auto active = isActive.binding();
    const auto makeView = routeView;
    auto label = HStack({.alignment = VAlign::center}, {Text(L10n::ebill_account_selection_title())
                                                            .font(Typography::bodyRegularM())
                                                            .foregroundColor(ColorAssets::typographyText()),
                                                        Spacer(),
                                                        Image::system("chevron.right")
                                                            .font(Typography::bodyStrongXS())
                                                            .foregroundColor(Color::named("text-tertiary"))})
                     .frame(FrameSpec{.maxWidth = infinity});
    // The link has no label of its own and lies behind the button, which carries the visible row,
    // the tap and the accessibility identifier.
    return ZStack(
        {},
        {NavigationLink(active,
                        [makeView] {
                            // The lazy view puts off making the destination until it is needed, so
                            // drawing the menu row does not already build the account screen.
                            return AnyView(LazyView([makeView] {
                                // The route is parsed once and kept for the rest of the process.
                                // If no `routeView` was given, the link leads to an empty view.
                                static const URL route = urlFromStaticString("//ebill/accounts");
                                return makeView ? makeView(route, true) : AnyView(EmptyView());
                            }));
                        }),
         Button([active] { active.set(true); }, ZStack({.alignment = Alignment::center}, {std::move(label)}))
             .buttonStyle(PlainButtonStyle::shared())
             .accessibilityIdentifier(std::string(identifier))});
}

} // namespace hvk
