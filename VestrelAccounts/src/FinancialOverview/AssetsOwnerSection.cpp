/*
 * Builds one owner's part of the assets overview: a collapsible group holding the account groups,
 * accounts at other banks, credit cards and the optional sections passed in. body() collects these
 * parts under fixed keys, and groupRows() turns each account into a link with an optional total
 * below. Opening a link goes through rowDestination(), which chooses between time deposit details
 * and account details. The shared view model supplies the data and is captured by the link
 * closures, so it outlives the drawing of the rows.
 */
#include "VestrelAccounts/FinancialOverview/AssetsOwnerSection.h"

#include "VestrelAccounts/Details/AccountDetailsView.h"
#include "VestrelAccounts/Details/AccountDetailsViewModel.h"
#include "VestrelAccounts/FinancialOverview/AssetsAccountItem.h"
#include "VestrelAccounts/FinancialOverview/CardsSection.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingSection.h"
#include "VestrelAccounts/FinancialOverview/TotalBalanceItem.h"
#include "VestrelAccounts/TimeDeposits/TimeDepositDetailsView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/LazyView.h"
#include "ui/Views.h"

#include <algorithm>
#include <string>
#include <utility>

namespace hvk {

namespace {

/// A new row whenever the balance or the category changes, and only then.
std::string overviewRowIdentity(const Account& account) {
    std::string identity = "balance:";
    // A missing balance adds nothing after its label. A balance of 100 EUR with the category X
    // gives "balance:100 EUR|category:=X".
    if (const auto balance = account.balance())
        identity += balance->value.description() + " " + balance->currency;
    identity += "|category:";
    // The equals sign keeps an empty category, "category:=", apart from a missing one,
    // "category:".
    if (const auto category = account.category())
        identity += "=" + *category;
    return identity;
}

// Decides both whether the row shows the card line and whether the details get any cards, so the
// two agree.
bool sectionHasDebitCard(const Account& account, const AssetsOwnerSectionViewModel& viewModel) {
    const auto ids = viewModel.debitCardAccountIds();
    return std::find(ids.begin(), ids.end(), account.id()) != ids.end();
}

// The unset icon flag ends up as false in overviewAccountRow(), so these rows show their icons.
AnyView accountGroupSection(const std::string& title, const std::vector<Account>& accounts,
                            const std::shared_ptr<AssetsOwnerSectionViewModel>& viewModel) {
    return Section(
        {AssetsOwnerSection::groupRows(accounts, viewModel, std::nullopt)},
        AssetsOwnerSection::groupHeader(title, L10n::accounts_financial_overview_account_group_voice(title)));
}

/// The owner's credit cards, advanced overview only.
std::vector<AnyView> ownerCreditCardSections(const AssetsOwnerSectionViewModel& viewModel) {
    if (AppCore::shared().financialOverviewType.value() != ContractResponse::FinancialOverviewType::advanced)
        return {};
    // While the cards load, one section with a spinner stands in for both card sections.
    if (viewModel.cardsAreLoading)
        return {Section({AssetsOwnerSection::overviewLoadingRow()
                             .listRowBackground(ColorAssets::backgroundSurface())
                             .accessibilityIdentifier("owner_cards_loading")})};
    // Both sections share the same error and retry action. The loading flag is fixed to false
    // because loading has been dealt with above.
    const auto cards = [&](const AssetsOwnerSectionViewModel::Cards& list, std::string label) {
        return AnyView(CardsSection{.cards = list,
                                    .sectionLabel = std::move(label),
                                    .dataIsLoading = false,
                                    .error = viewModel.cardsError,
                                    .retryAction = viewModel.cardsRetryAction,
                                    .onCardUpdate = viewModel.onCardUpdate})
            .listRowBackground(ColorAssets::backgroundSurface());
    };
    return {
        cards(viewModel.activeNonBlockedCreditCards, L10n::accounts_financial_overview_credit_cards_label()),
        cards(viewModel.blockedCreditCards, L10n::accounts_financial_overview_blocked_credit_cards_label())};
}

AnyView ownerSectionHeader(const AssetsOwnerSectionViewModel& viewModel) {
    // The first account names the owner for the whole section, which assumes that all its accounts
    // belong to one person. Without accounts the name is empty.
    const std::string name = viewModel.accounts.empty() ? "" : viewModel.accounts.front().accountOwnerName();
    return HStack({.alignment = VAlign::center}, {AnyView(nonEmptyText(name))
                                                      .font(Typography::bodyStrongM())
                                                      .foregroundColor(ColorAssets::typographyText())})
        // The name takes the row's width, so the header's expand text stands at its trailing edge.
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
        .accessibilityElement(AccessibilityChildBehavior::contain)
        .accessibilityLabel(L10n::generic_account_owner_voice(name))
        .listRowBackground(ColorAssets::backgroundDefault())
        .accessibilityIdentifier("owner_header");
}

} // namespace

// Only the visible title is put in capitals; the spoken label is passed separately and stays as
// given.
AnyView AssetsOwnerSection::groupHeader(const std::string& title, const std::string& voiceOverLabel) {
    return themedListRowInsets(Text(uppercasedText(title))
                                   .font(Typography::bodyRegularS())
                                   .foregroundColor(ColorAssets::typographyTextSecondary())
                                   .accessibilityLabel(voiceOverLabel)
                                   .accessibilityAddTraits(AccessibilityTraits::isHeader));
}

// Adds up the balances in contract currency, or returns nothing when no meaningful total exists.
// The first account must have such a balance, even if it is itself excluded, because its currency
// is the fallback for the result.
std::optional<Amount> AssetsOwnerSection::groupTotal(const std::vector<Account>& accounts) {
    if (accounts.empty() || !accounts.front().balanceInContractCurrency())
        return std::nullopt;
    // The total is in the currency of the first account it counts; an account of the group in
    // another currency would make the sum meaningless, so then there is none.
    std::optional<std::string> currency;
    Decimal sum(0);
    for (const auto& account : accounts) {
        // Excluded accounts are skipped before the currency check, so they cannot block the total.
        // With 100 CHF, an excluded 50 EUR and 25 CHF the result is 125 CHF; if the 50 EUR
        // counted, there would be no total.
        if (account.group().excludeFromTotal)
            continue;
        const auto& balance = account.balanceInContractCurrency();
        // A later account without a converted balance is left out of the sum and does not cancel
        // it.
        if (!balance)
            continue;
        if (!currency)
            currency = balance->currency;
        else if (*currency != balance->currency)
            return std::nullopt;
        sum = sum + balance->value;
    }
    // If no account was counted, for example because all are excluded, the total is zero in the
    // first account's currency.
    return Amount(sum, currency.value_or(accounts.front().balanceInContractCurrency()->currency));
}

AnyView AssetsOwnerSection::overviewLoadingRow() {
    return AnyView(HStack({.alignment = VAlign::center}, {Spacer(), ProgressView(), Spacer()}));
}

// Keeps the order of the given list and returns an empty one if no card belongs to the account.
AssetsOwnerSectionViewModel::Cards
AssetsOwnerSection::cardsOfAccount(const AssetsOwnerSectionViewModel::Cards& cards,
                                   const std::string& accountId) {
    AssetsOwnerSectionViewModel::Cards result;
    for (const auto& card : cards)
        if (card->accountId() == accountId)
            result.push_back(card);
    return result;
}

// An account without a balance is shown as zero with no currency. The identity is built from the
// account's own balance, so a balance that arrives later makes a new row even if it is zero.
AnyView AssetsOwnerSection::overviewAccountRow(const Account& account,
                                               const AssetsOwnerSectionViewModel& viewModel,
                                               std::optional<bool> hideIcon) {
    return AnyView(AssetsAccountItem{.account = account,
                                     .hasDebitCard = sectionHasDebitCard(account, viewModel),
                                     .emptyAmount = Amount(Decimal(0), ""),
                                     .hideIcon = hideIcon.value_or(false)})
        .padding(Edges::trailing, 10)
        .id(overviewRowIdentity(account));
}

std::shared_ptr<AccountDetailsViewModel>
AssetsOwnerSection::overviewAccountDetailsViewModel(const Account& account,
                                                    const AssetsOwnerSectionViewModel& viewModel) {
    // Cards are looked up only for an account listed as having a debit card; any other account
    // gets two empty lists.
    const bool debitCard = sectionHasDebitCard(account, viewModel);
    auto activeCards = debitCard ? cardsOfAccount(viewModel.activeNonBlockedNonCreditCards, account.id())
                                 : AssetsOwnerSectionViewModel::Cards{};
    auto blockedCards = debitCard ? cardsOfAccount(viewModel.blockedNonCreditCards, account.id())
                                  : AssetsOwnerSectionViewModel::Cards{};
    return std::make_shared<AccountDetailsViewModel>(
        account, std::nullopt, viewModel.contovistaAccounts, viewModel.contovistaAccountsHasError,
        std::move(activeCards), std::move(blockedCards), Decimal(0));
}

// The view is wrapped so that building it can wait until it is needed. The closures hold their own
// copy of the account and a share of the view model, since the row that made them may be gone by
// then.
AnyView
AssetsOwnerSection::overviewAccountDetails(const Account& account,
                                           const std::shared_ptr<AssetsOwnerSectionViewModel>& viewModel) {
    return AnyView(LazyView([account, viewModel] {
        return themedListStyle(AccountDetailsView(
            [account, viewModel] { return overviewAccountDetailsViewModel(account, *viewModel); }, false,
            false));
    }));
}

AnyView AssetsOwnerSection::timeDepositDestination(const TimeDeposit& timeDeposit) {
    return AnyView(LazyView([timeDeposit] { return TimeDepositDetailsView(timeDeposit); }));
}

// A time deposit summary is matched to its deposit by id. If the deposit is not in the list, for
// instance because the deposits have not been loaded, the link falls back to the ordinary account
// details.
AnyView AssetsOwnerSection::rowDestination(const Account& account,
                                           const std::shared_ptr<AssetsOwnerSectionViewModel>& viewModel) {
    if (account.type() == AccountType::timeDepositSummary) {
        const auto& deposits = viewModel->timeDeposits;
        const auto deposit =
            std::find_if(deposits.begin(), deposits.end(),
                         [&](const TimeDeposit& candidate) { return candidate.id == account.id(); });
        if (deposit != deposits.end())
            return timeDepositDestination(*deposit);
    }
    return overviewAccountDetails(account, viewModel);
}

// The destination is worked out inside the closure and not with the row, so it searches the time
// deposits held by the view model at the moment the closure runs.
AnyView AssetsOwnerSection::accountRow(const Account& account,
                                       const std::shared_ptr<AssetsOwnerSectionViewModel>& viewModel,
                                       std::optional<bool> hideIcon) {
    return NavigationLink(overviewAccountRow(account, *viewModel, hideIcon),
                          [account, viewModel] {
                              return drillDownContext(rowDestination(account, viewModel),
                                                      DrillDownContext::details);
                          })
        .accessibilityIdentifier("assets_account_" + account.id());
}

AnyView AssetsOwnerSection::groupRows(const std::vector<Account>& accounts,
                                      const std::shared_ptr<AssetsOwnerSectionViewModel>& viewModel,
                                      std::optional<bool> hideIcon) {
    std::vector<std::pair<std::string, AnyView>> rows;
    // Rows are keyed by account id, which ties each one to its account when the list is reordered.
    for (const auto& account : accounts)
        rows.emplace_back(account.id(), accountRow(account, viewModel, hideIcon));
    std::vector<AnyView> parts{detail::forEach(std::move(rows))};
    // A single account gets no total, as it would only repeat the balance above it. With two or
    // more, the total still depends on groupTotal() finding one.
    if (accounts.size() >= 2)
        if (const auto total = groupTotal(accounts))
            parts.push_back(AnyView(TotalBalanceItem{.cellHeight = ScaledMetric{35},
                                                     .total = *total,
                                                     .label = L10n::generic_total()})
                                .accessibilityIdentifier("group_total"));
    return Group(std::move(parts));
}

AnyView AssetsOwnerSection::body(ViewContext& cx) const {
    // Both values live in the view's state; the style gets the header flag as a plain value and
    // the expansion as a binding, so it can open and close the group itself.
    auto& expanded = cx.state<bool>(isExpanded);
    auto& hideHeader = cx.state<bool>(hideAccountPortfolioHeader);
    // Each part in a slot of its own: a part that comes late (the cards, the accounts at other
    // banks) leaves the identity of those after it alone, so a screen opened from them stays open.
    std::vector<std::pair<std::string, AnyView>> content;
    // The order of these blocks is the order on screen, with the combined payment and savings
    // accounts first.
    if (viewModel->combinesPaymentAndSavings())
        content.emplace_back("combined", accountGroupSection(L10n::accounts_financial_overview_accounts_label(),
                                                             viewModel->combinedAccounts(), viewModel));
    // Every group must hold at least one account, because its first account provides both the key
    // and the title.
    for (const auto& group : viewModel->separateAccountGroups())
        content.emplace_back("group_" + group.front().id(),
                             accountGroupSection(viewModel->groupTitle(group.front()), group, viewModel));
    if (!viewModel->multiBankingAccounts.empty())
        content.emplace_back("multi_banking", MultiBankingSection{std::make_shared<MultiBankingSectionViewModel>(
                                                  viewModel->multiBankingAccounts)});
    // This section and the two credit sections below are handed in ready-made and leave no gap
    // when absent.
    if (pillar3aSection)
        content.emplace_back("pillar3a", *pillar3aSection);
    auto creditCards = ownerCreditCardSections(*viewModel);
    // Keys are positions, so the loading row and the active cards both use "credit_cards_0", and
    // the blocked cards take "credit_cards_1" once loading is over.
    for (std::size_t i = 0; i < creditCards.size(); ++i)
        content.emplace_back("credit_cards_" + std::to_string(i), std::move(creditCards[i]));
    if (creditLinesSection)
        content.emplace_back("credit_lines", *creditLinesSection);
    if (singleCreditsSection)
        content.emplace_back("single_credits", *singleCreditsSection);
    // The owner's disclosure group in the overview's custom style, with its content at the list's
    // own level, so that every account group is a section of the list and looks like one.
    const CustomDisclosureGroupStyle style(*hideHeader);
    // The account sections are passed to the style as one group, separate from the header, so that
    // it can show or hide them together.
    return style.makeBody(
        {ownerSectionHeader(*viewModel), Group({detail::forEach(std::move(content))}), expanded.binding()}, cx);
}

} // namespace hvk
