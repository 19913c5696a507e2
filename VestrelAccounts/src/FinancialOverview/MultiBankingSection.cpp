/*
 * Shows the connected accounts as a section with one row per account and, where one can be formed,
 * a total below them. The section observes its view model and builds the rows from the model's
 * accounts; each row then keeps its own state for the warning banners. Tapping a row's label leads
 * to a details view built from a copy of that account. Formatting and icon lookup sit in free
 * functions that hold no state.
 */
#include "VestrelAccounts/FinancialOverview/MultiBankingSection.h"

#include "VestrelAccounts/Details/AccountDetailsView.h"
#include "VestrelAccounts/Details/AccountDetailsViewModel.h"
#include "VestrelAccounts/FinancialOverview/TotalBalanceItem.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/ContovistaImageView.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

MultiBankingSectionViewModel::MultiBankingSectionViewModel(std::vector<MultiBankingAccount> accounts)
    : multiBankingAccounts(this, std::move(accounts)) {}

// Adds up the balances in contract currency, and gives nullopt for an empty list or as soon as one
// currency differs from the first. For example, 100.50 CHF and 20.00 CHF give 120.50 CHF, but a
// third account in EUR leaves no total at all, whatever its amount.
std::optional<Amount> MultiBankingSectionViewModel::totalBalance() const {
    // Held by reference, and the currency below refers into its first element, so the list must
    // not be changed while the loop runs.
    const auto& accounts = multiBankingAccounts.value();
    if (accounts.empty())
        return std::nullopt;
    // Amounts of different currencies make no sum: no total rather than a wrong one.
    const std::string& currency = accounts.front().balanceInContractCurrency.currency;
    Decimal sum(0);
    for (const auto& account : accounts) {
        if (account.balanceInContractCurrency.currency != currency)
            return std::nullopt;
        sum += account.balanceInContractCurrency.value;
    }
    return Amount(sum, currency);
}

// Existing spaces are dropped before grouping, so the result doesn't depend on how the input was
// spaced: "CH930 0762" becomes "CH9300762" and then "CH93 0076 2". Only the space character is
// removed; other separators stay and count towards a group.
std::string multiBankingIbanText(std::string_view iban) {
    std::string compact;
    for (char c : iban)
        if (c != ' ')
            compact.push_back(c);
    return insertingSeparator(compact, 4, " ");
}

namespace {

AnyView multiBankingHeader() {
    return HStack({.alignment = VAlign::center},
                  {Text(uppercasedText(L10n::multi_banking_connected_accounts()))
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::typographyTextSecondary())
                       .padding(Edges::bottom, 5),
                   Spacer()})
        .listRowBackground(ColorAssets::backgroundDefault())
        .accessibilityIdentifier("multi_banking_section_header");
}

// The caller keeps ownership of the shown flag and passes a binding to it, so closing the banner
// writes back to the row's state and the row is drawn without it. With autoDismiss off, the
// warning stays until the user closes it.
AnyView multiBankingWarningBanner(std::string title, Binding<bool> isPresented, std::string identifier) {
    return AnyView(StatusBanner{.kind = status_banner::Warning{.autoDismiss = false},
                                .title = std::move(title),
                                .description = std::nullopt,
                                .bullets = {},
                                .useSystemPadding = true,
                                .horizontalPadding = 20,
                                .verticalPadding = 5,
                                .changeContentFont = true,
                                .keepContentOnDismiss = false,
                                .isPresented = std::move(isPresented),
                                .onDismiss = nullptr,
                                .content = nullptr})
        .padding(Edges::leading)
        .accessibilityIdentifier(std::move(identifier));
}

// The configuration is looked up as optional on each call, so a container without one gives no
// icon URL instead of failing. The label passes a bundled image along with this result.
std::optional<URL> multiBankingIconUrl(const Product& product) {
    const auto config = Container::shared().optional<ServerConfig>();
    if (!config)
        return std::nullopt;
    return productIconUrl(product, config->contovistaBaseUrl());
}

// With an empty name an EmptyView takes its place, and the Spacer still pushes the balance to the
// trailing edge.
AnyView multiBankingAccountLabel(const MultiBankingAccount& account) {
    const auto& name = account.product.name;
    auto nameText = name.empty() ? EmptyView()
                                 : Text(name)
                                       .foregroundColor(ColorAssets::typographyText())
                                       .font(Typography::bodyMediumM())
                                       .lineLimit(2)
                                       .accessibilityLabel(L10n::generic_account_name_voice(name));
    // This is the account's own balance, while the section's total adds up
    // balanceInContractCurrency. The amounts seen in the rows therefore need not add up to the
    // total.
    auto balance =
        AnyView(AmountView(account.balance.value, account.balance.currency, false, true, false, false,
                           ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
            .font(Typography::bodyMediumM())
            .accessibilityElement(AccessibilityChildBehavior::ignore);
    // Combining the children lets assistive technology read the texts as one element. The IBAN
    // stays on one line and may shrink to 0.6 of its size to fit.
    auto texts = VStack({.alignment = HAlign::leading},
                        {HStack({.alignment = VAlign::center}, {nameText, Spacer(), balance}),
                         Text(multiBankingIbanText(account.iban))
                             .foregroundColor(ColorAssets::typographyTextSecondary())
                             .font(Typography::bodyRegularM())
                             .lineLimit(1)
                             .minimumScaleFactor(0.6)})
                     .padding(Edges::vertical, 10)
                     .accessibilityElement(AccessibilityChildBehavior::combine);
    auto icon =
        AnyView(ContovistaImageView(multiBankingIconUrl(account.product),
                                    assetImage("Illustrations/Assets/AccountPayment/48x48"), 48, true))
            .tint(ColorAssets::componentsMainNavigationFillGradient());
    return HStack({.alignment = VAlign::center}, {icon, texts});
}

// The view gets a factory instead of a finished model, and the factory captures the account by
// value, so it can run after the caller's reference is gone. Only the connected account is filled
// in; the other model arguments are nullopt, false, empty lists or zero.
AnyView multiBankingAccountDetails(const MultiBankingAccount& account) {
    return drillDownContext(themedListStyle(AccountDetailsView(
                                [account] {
                                    return std::make_shared<AccountDetailsViewModel>(
                                        std::nullopt, account, std::vector<ContovistaAccount>{}, false,
                                        AccountDetailsViewModel::Cards{}, AccountDetailsViewModel::Cards{},
                                        Decimal(0));
                                },
                                false, false)),
                            DrillDownContext::details);
}

} // namespace

AnyView MultiBankingAccountItem::body(ViewContext& cx) const {
    // The flags are the row's own from its first showing: only their banners clear them.
    auto& brokenConnection = cx.state<bool>(multiBankingAccount.brokenConnection.value_or(false));
    // An unset flag counts as false, so only an explicit true shows a banner.
    auto& duplicate = cx.state<bool>(multiBankingAccount.duplicate.value_or(false));
    // Either flag is enough for the warning colour. If both are set, closing one banner keeps the
    // colour, and the row returns to the surface colour once the second is closed too.
    const Color& background = (brokenConnection.get() || duplicate.get()) ? ColorAssets::semanticWarning100()
                                                                          : ColorAssets::backgroundSurface();
    // The banners stand above the account in its row, all on the row's background.
    std::vector<AnyView> parts;
    if (brokenConnection.get())
        parts.push_back(multiBankingWarningBanner(L10n::multi_banking_connection_failed(),
                                                  brokenConnection.binding(),
                                                  "multi_banking_broken_connection_banner"));
    if (duplicate.get())
        parts.push_back(multiBankingWarningBanner(L10n::multi_banking_duplicated_account(),
                                                  duplicate.binding(), "multi_banking_duplicate_banner"));
    // A local copy for the nested closures below: they may run after this body call has returned,
    // so they must not refer back to the row.
    const MultiBankingAccount account = multiBankingAccount;
    // LazyView puts off building the details until they are needed, so drawing the list doesn't
    // create a details view for every account.
    parts.push_back(NavigationLink(multiBankingAccountLabel(account), [account] {
                        return AnyView(LazyView([account] { return multiBankingAccountDetails(account); }));
                    }).accessibilityIdentifier("multi_banking_account_" + account.id));
    // Also its own background: a section placed outside a list (in a disclosure group) has no
    // list rows to colour.
    return VStack({.alignment = HAlign::leading, .spacing = 0}, std::move(parts))
        .background(background)
        .listRowBackground(background)
        .accessibilityIdentifier("multi_banking_row_" + account.id);
}

// Reading the model through observedObject ties this view to it, so rows and total are both taken
// from the same current list.
AnyView MultiBankingSection::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    std::vector<std::pair<std::string, AnyView>> items;
    // Rows are keyed by account id and not by position, so an id should stand for one account
    // within the list.
    for (const auto& account : model.multiBankingAccounts.value())
        items.emplace_back(account.id, AnyView(MultiBankingAccountItem{account}));
    // The account rows go in as a single element, which keeps the total, when there is one, after
    // all of them.
    std::vector<AnyView> rows{detail::forEach(std::move(items))};
    // Without a total the row is left out and no zero is shown. An empty account list therefore
    // leaves just the header.
    if (const auto total = model.totalBalance())
        rows.push_back(AnyView(TotalBalanceItem{.cellHeight = ScaledMetric{35},
                                                .total = *total,
                                                .label = L10n::generic_total()})
                           .listRowBackground(ColorAssets::backgroundSurface()));
    return Section(std::move(rows), multiBankingHeader()).accessibilityIdentifier("multi_banking_section");
}

} // namespace hvk
