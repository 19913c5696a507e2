/*
 * Lists the customer's accounts in one section per owner, each row leading to the alert settings
 * of one account. The accounts come from a provider held as a state object; groups sorts them by
 * owner, and each row builds a link whose URL comes from route and is resolved through AppCore.
 * The provider's output, error and isLoading drive the list, the banner, the loading overlay and
 * the network fallback. Loading starts when the list appears, so the list is part of the screen
 * even while there is nothing to show.
 */
#include "VestrelAppSettings/Alerts/AccountsNotificationsOverview.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "ui/Views.h"

#include <algorithm>
#include <string>
#include <utility>

namespace hvk {

namespace {

// The function-local static builds the URL once, on first use, and the returned reference stays
// valid from then on.
const URL& accountsListBaseRoute() {
    static const URL route = urlFromStaticString("//app-settings/notifications-accounts");
    return route;
}

} // namespace

// Groups come in the order in which their owner first appears, and accounts keep their order
// within a group: owners A, B, A give {first, third} and {second}. Owners are told apart by id, so
// two owners with the same name get separate sections. Null accounts are dropped, and a group is
// only created together with its first account, so no group is empty; body relies on that when it
// calls front().
std::vector<AccountsNotificationsOverview::AccountList>
AccountsNotificationsOverview::groups(const AccountList& accounts) {
    // The two vectors run in parallel: owners[i] is the owner id of grouped[i], so they must grow
    // together.
    std::vector<std::string> owners;
    std::vector<AccountList> grouped;
    for (const auto& account : accounts) {
        if (!account)
            continue;
        const auto owner = account->accountOwnerId();
        const auto found = std::find(owners.begin(), owners.end(), owner);
        if (found == owners.end()) {
            owners.push_back(owner);
            grouped.push_back({account});
        } else {
            grouped[static_cast<std::size_t>(found - owners.begin())].push_back(account);
        }
    }
    return grouped;
}

// The URL carries id and title but not the account's type, which the row hands over separately
// when it resolves the route.
URL AccountsNotificationsOverview::route(const AccountProtocol& account) {
    return appendingQueryParameters(accountsListBaseRoute(),
                                    {{"id", account.id()}, {"title", account.displayCategory()}});
}

// The account is dereferenced without a check, so a row may only be made for a non-null account;
// groups ensures this by skipping nulls.
AnyView AccountsNotificationsOverview::AccountSettingsRow::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObjectToActOn<AppCore>();
    const auto& item = *account;
    const auto name = item.displayCategory();
    const auto iban = item.iban().value_or("");

    // Each line is added only if it has text, so an account without a name or IBAN leaves no blank
    // line and no stray spacing in the stack.
    std::vector<AnyView> lines;
    if (!name.empty())
        lines.push_back(Text(name)
                            .font(Typography::bodyMediumM())
                            .foregroundColor(ColorAssets::typographyText())
                            .accessibilityLabel(L10n::generic_account_name_voice(name)));
    if (!iban.empty())
        // An IBAN has no blank to wrap at: on one line, shrunk where it is wider than the row, it
        // keeps clear of the chevron.
        lines.push_back(Text(iban)
                            .font(Typography::bodyRegularS())
                            .lineLimit(1)
                            .minimumScaleFactor(0.6)
                            .accessibilityLabel(L10n::generic_iban_voice(spelledOut(iban))));

    auto label = HStack({.alignment = VAlign::center},
                        {
                            // The picture tells the account's kind; the reader says the kind, not "image".
                            assetImage(item.illustration())
                                .accessibilityRemoveTraits(AccessibilityTraits::isImage)
                                .accessibilityLabel(item.typeVoiceOverText()),
                            VStack({.alignment = HAlign::leading, .spacing = 4}, std::move(lines)),
                            Spacer(),
                        })
                     .foregroundColor(ColorAssets::typographyTextSecondary());

    // Route and type are copied while the row is built, so the closure needs no account later;
    // appCore is held by reference and must outlive the link. The type travels in a std::any, so
    // the receiver must ask for exactly the type that item.type() yields.
    auto destination = [&appCore, route = AccountsNotificationsOverview::route(item), type = item.type()] {
        return drillDownContext(appCore.view(route, std::any(type)), DrillDownContext::details);
    };
    return NavigationLink(std::move(label), destination)
        .accessibilityIdentifier("account_alerts_row_" + item.id());
}

AnyView AccountsNotificationsOverview::body(ViewContext& cx) const {
    // A makeAccountsProvider that is set takes precedence; without one, the provider reads from
    // the accounts route.
    auto provider = cx.stateObject([make = makeAccountsProvider] {
        return make ? make() : std::make_shared<AccountsProvider>(urlFromStaticString("//accounts/data"));
    });
    auto& accounts = cx.observedObject(provider);
    // The handlers below hold the provider weakly, so they do not prolong its life and do nothing
    // once it is gone.
    const std::weak_ptr<AccountsProvider> weak = provider;

    std::vector<AnyView> sections;
    // Before the first output there are no accounts and therefore no sections. The groups hold
    // their own shared pointers, so the temporary list passed in may go before the loop runs.
    for (auto& group : groups(accounts.output.value().value_or(AccountList{}))) {
        const auto owner = group.front()->accountOwnerName();
        const auto sectionId = group.front()->id();
        sections.push_back(
            Section({ForEach(
                        group,
                        [](const std::shared_ptr<const AccountProtocol>& account) { return account->id(); },
                        [](const std::shared_ptr<const AccountProtocol>& account) {
                            return AnyView(AccountSettingsRow{account})
                                .listRowBackground(ColorAssets::backgroundSurface());
                        })},
                    Text(owner).accessibilityLabel(L10n::generic_account_owner_voice(owner)))
                .id(sectionId));
    }

    std::vector<AnyView> stack;
    // Only an APIError gets a banner above the list; an error of whatever kind still reaches the
    // fallback through the binding below.
    if (const auto& failure = accounts.error.value(); failure && failure->as<APIError>())
        stack.push_back(statusBannerView(*failure));
    stack.push_back(backport(List(std::move(sections))
                                 .navigationTitle(
                                     L10n::appsettings_notifications_overview_income_expenses_balance_label())
                                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                                 .onAppear([weak] {
                                     if (auto loader = weak.lock())
                                         loader->loadIfNeeded();
                                 })
                                 .accessibilityIdentifier("account_alerts_list"))
                        .listBackgroundHidden());
    auto screen = loadingOverlay(VStack({.alignment = HAlign::center}, std::move(stack)),
                                 {accounts.isLoading.value()}, 0)
                      .background(ColorAssets::backgroundDefault(), Edges::all);

    // The binding works on the provider's own error, so when the fallback writes none, the source
    // of the banner is cleared too. With the provider gone it reads as no error and drops writes.
    Binding<std::optional<Error>> error(
        [weak]() -> std::optional<Error> {
            if (auto loader = weak.lock())
                return loader->error.value();
            return std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto loader = weak.lock())
                loader->error = std::move(value);
        });
    return networkFallback(screen, error, false, true, true, nullptr, nullptr)
        .accessibilityIdentifier(identifier);
}

} // namespace hvk
