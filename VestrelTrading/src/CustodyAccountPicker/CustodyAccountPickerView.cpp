/*
 * Draws the screen for choosing a custody account and opens what comes next. The view model's
 * account list decides its form: a sale with exactly one account shows that account's details
 * directly, and anything else shows the picker, with one expandable section per owner. A row asks
 * its section model for the route and position data when its link opens. The picker is wrapped in
 * the error fallback, then the loading overlay, then a listener that dismisses it when the session
 * ends. Bindings and the retry and session callbacks hold their models weakly, so a late call does
 * nothing.
 */
#include "VestrelTrading/CustodyAccountPicker/CustodyAccountPickerView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/AccountListOperations.h"
#include "VestrelCore/Extensions/PlatformVersion.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "ui/Disclosure.h"
#include "ui/Geometry.h"
#include "ui/Views.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using PickerModel = CustodyAccountPickerViewModel;
using OwnerSectionModel = AccountPickerOwnerSectionViewModel;

// Works for any published member through a pointer to member. Once the model is gone, a read gives
// a default-constructed value, so T needs a default constructor, and a write is dropped.
template <class T>
Binding<T> bindPickerPublished(const std::shared_ptr<PickerModel>& owner, Published<T> PickerModel::*member) {
    std::weak_ptr<PickerModel> weak = owner;
    return Binding<T>(
        [weak, member] {
            auto self = weak.lock();
            return self ? ((*self).*member).get() : T{};
        },
        [weak, member](T value) {
            if (auto self = weak.lock())
                (*self).*member = std::move(value);
        });
}

// Holds the provider itself weakly, not the view model, because the error lives there. Setting the
// binding to nullopt therefore clears the provider's own error. The owner is dereferenced at once
// and must not be null.
Binding<std::optional<Error>> bindPickerProviderError(const std::shared_ptr<PickerModel>& owner) {
    std::weak_ptr<PickerModel::AccountsProvider> weak = owner->accountsProvider;
    return Binding<std::optional<Error>>(
        [weak] {
            auto provider = weak.lock();
            return provider ? provider->error.get() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto provider = weak.lock())
                provider->error = std::move(value);
        });
}

/// One account of an owner section. The row keeps whether its destination is shown, so that the
/// order wizard it opens can go back by setting the binding it is given to false.
struct PickerAccountRow {
    std::shared_ptr<OwnerSectionModel> section;
    std::shared_ptr<const AccountProtocol> account;

    AnyView body(ViewContext& cx) const {
        auto& isActive = cx.state<bool>(false);
        const auto label = AnyView(OverviewAccountItem{std::make_shared<OverviewAccountItemViewModel>(
                                       account, section->amountAlignment, false, false, true)})
                               .padding(Edges::trailing, 10);
        // One binding serves two ends: it opens the link here and travels with the data below, so
        // the opened screen can close itself.
        const auto linkActive = isActive.binding();
        // Built when the link opens: the route, the position data and the screen behind them.
        auto destination = [section = section, account = account, linkActive]() -> AnyView {
            const URL route = section->destinationRoute(*account);
            std::any data;
            // The pair holds a plain TradingPositionData here but an optional one in the other
            // branch. std::any_cast needs the exact stored type, so a reader has to name the one
            // that matches.
            if (auto position = section->positionData(*account))
                data = std::make_pair(std::move(*position), linkActive);
            else
                data = std::make_pair(std::optional<TradingPositionData>(), linkActive);
            return drillDownContext(AppCore::shared().view(route, std::move(data)),
                                    DrillDownContext::details);
        };
        // The link is disabled for a purchase without security details, since positionData would
        // have nothing to hand to the order screen.
        return NavigationLink(linkActive, std::move(destination), label)
            .disabled(!section->canOpenAccounts())
            .listRowBackground(ColorAssets::backgroundSurface())
            .accessibilityIdentifier(std::string(AccountPickerOwnerSection::rowIdentifierPrefix) +
                                     account->id());
    }
};

AnyView pickerOwnerHeader(const OwnerSectionModel& model) {
    const std::string name = model.ownerName();
    return HStack({.alignment = VAlign::center}, {AnyView(nonEmptyText(name))
                                                      .font(Typography::bodyStrongM())
                                                      .foregroundColor(ColorAssets::typographyText()),
                                                  Spacer()})
        // The name takes the row's width, so the expand text stands at the row's trailing edge.
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
        .accessibilityElement(AccessibilityChildBehavior::contain)
        .accessibilityLabel(L10n::generic_account_owner_voice(name))
        .listRowBackground(ColorAssets::backgroundDefault())
        .accessibilityIdentifier("custody_account_owner_header");
}

AnyView pickerEmptyState() {
    return VStack({.alignment = HAlign::center},
                  {Spacer(),
                   Text(L10n::accounts_module_custody_no_data_title())
                       .font(Typography::bodyRegularM())
                       .foregroundColor(ColorAssets::typographyTextSecondary())
                       .accessibilityIdentifier("custody_account_picker_empty"),
                   Spacer()})
        .frame(FrameSpec{.maxWidth = infinity});
}

// Makes new section models on each call, and they start expanded. The grouped accounts come ready
// from the view model; nothing is filtered or sorted here.
AnyView pickerList(const std::shared_ptr<PickerModel>& viewModel) {
    std::vector<std::pair<std::string, AnyView>> rows;
    for (const auto& group : viewModel->groupedAccounts.value()) {
        // An empty group has no first account, and front() below, which supplies the row's id,
        // would be undefined on it.
        if (group.empty())
            continue;
        auto section = std::make_shared<OwnerSectionModel>(
            true, group, viewModel->amountAlignment, viewModel->flow, viewModel->isSearchAndBuySecurityFlow,
            viewModel->securityDetails);
        // The section is identified by its first account's id, so the ids stay distinct as long as
        // no account leads two groups.
        rows.emplace_back(group.front()->id(), AnyView(AccountPickerOwnerSection{std::move(section)}));
    }
    auto list = themedListStyle(List({detail::forEach(std::move(rows))}));
    return GeometryReader([list](const GeometryProxy&) { return list; });
}

} // namespace

// Reads the model as an observed object, so a change of isExpanded reaches the disclosure. Each
// row shares the section's view model, through which it gets its route, its position data and
// whether it may open.
AnyView AccountPickerOwnerSection::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    std::vector<std::pair<std::string, AnyView>> rows;
    for (const auto& account : model.accounts)
        rows.emplace_back(account->id(), AnyView(PickerAccountRow{viewModel, account}));
    std::weak_ptr<OwnerSectionModel> weak = viewModel;
    // Tapping the header writes through this binding into the section model. With the model gone
    // it reads as collapsed.
    const Binding<bool> expanded(
        [weak] {
            auto self = weak.lock();
            return self && self->isExpanded.get();
        },
        [weak](bool value) {
            if (auto self = weak.lock())
                self->isExpanded = value;
        });
    auto content = Section({detail::forEach(std::move(rows))});
    // Below version 16 the stock DisclosureGroup is used; from 16 on, the custom style gets the
    // same header, content and binding.
    if (!isOperatingSystemAtLeast(16))
        return DisclosureGroup(pickerOwnerHeader(model), expanded, content);
    // The app's own disclosure look, with the accounts at the list's own level, so that they read
    // as a section of the list under the owner's header row.
    const CustomDisclosureGroupStyle style(false);
    return style.makeBody({pickerOwnerHeader(model), content, expanded}, cx);
}

// Chooses between details and picker on each pass. The account list starts out empty, so the
// picker branch comes first even for a sale that ends with one account; the details replace it
// when the answer arrives.
AnyView CustodyAccountPickerView::body(ViewContext& cx) const {
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    const auto& accounts = model.custodyAccounts.value();

    AnyView screen;
    // Both conditions count: one account in a purchase still gets the list, and so do two accounts
    // in a sale.
    if (accounts.size() == 1 && model.flow == OrderKind::sell) {
        // One account to sell from: its details at once, in place of the picker.
        screen = AppCore::shared().view(detailRoute(*accounts.front()), {});
    } else {
        // An empty list also means that nothing has been loaded yet, so this text can stand
        // beneath the loading overlay during the first load.
        screen = accounts.empty() ? pickerEmptyState() : pickerList(viewModel);
        std::weak_ptr<PickerModel> weak = viewModel;
        screen =
            backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
        screen = screen
                     .navigationTitle(model.flow == OrderKind::sell
                                          ? L10n::trading_module_sell_title()
                                          : L10n::trading_module_buy_security_set_custody_accounts_title())
                     .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
        screen = dynamicToolbar(screen);
        // The retry goes through the view model's reload, whose answer comes back through the
        // subscriptions the model already has.
        screen =
            networkFallback(screen, bindPickerProviderError(viewModel), true, true, true, nullptr, [weak] {
                if (auto self = weak.lock())
                    self->reload();
            });
        // Applied after the fallback, so the overlay also covers an error being shown while a
        // retry runs.
        screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
        std::weak_ptr<NavigationModel> weakNavigation = navigation;
        // Outside the fallback: the session may end while the fallback shows this load's failure.
        screen = screen.onReceive(
            AppCore::shared().authenticationState.publisher(),
            std::function<void(const AuthState&)>([weak, weakNavigation](const AuthState& state) {
                auto self = weak.lock();
                auto navigationModel = weakNavigation.lock();
                // Both are needed below: the model for its provider's error, the navigation model
                // to dismiss.
                if (!self || !navigationModel)
                    return;
                // The session ended (also through this screen's own load): nothing here may stay.
                if (state == AuthState(AuthState::notAuthenticated{self->accountsProvider->error.get()}))
                    navigationModel->dismiss();
            }));
    }
    // Wraps both forms of the screen, so a failed security search shows over the single account's
    // details too. It gets no retry closure, because reload fetches the accounts and leaves this
    // error untouched.
    screen =
        networkFallback(screen, bindPickerPublished(viewModel, &PickerModel::searchSecurityProviderError),
                        true, true, false, nullptr, nullptr);
    return screen.accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
