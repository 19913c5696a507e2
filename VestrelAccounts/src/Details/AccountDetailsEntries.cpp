/*
 * Builds the list section with the entries that lead on from an account: transactions, pending and
 * scheduled amounts, documents, account data, and the extras of custody accounts. The work is
 * split in two. body gathers what is known about the account and the app into an
 * AccountDetailsEntriesInput, accountDetailsEntries turns that into an ordered list of entries
 * without touching any view, and body then makes one keyed row per entry. Rows that use the
 * account itself rely on the rule that their entries are listed only when the input has an account
 * type, which body sets only from a loaded account.
 */
#include "VestrelAccounts/Details/AccountDetailsEntries.h"

#include "VestrelAccounts/Details/AccountDetailsViewModel.h"
#include "VestrelAccounts/Details/AdditionalAccountDetailsView.h"
#include "VestrelAccounts/Details/ScheduledBookingView.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "VestrelAccounts/Transactions/TransactionsListView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "VestrelCore/UI/LazyView.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

namespace {

constexpr const char* transactionsIcon = "Icons/TransactionList/Transactions/Outlined-20";

AnyView icon(std::string_view name) {
    return Image::asset(std::string(name)).foregroundColor(ColorAssets::graphicsIconStandard());
}

// Common shape of the rows that open a destination, so icon colour, font and background stay
// alike. The transactions button and the stock switch are built by hand, as they open no
// destination of their own.
AnyView entryRow(std::string_view iconName, std::string label, AnyView destination) {
    return AnyView(DestinationCell(icon(iconName), ColorAssets::graphicsIconStandard(), std::move(label),
                                   std::nullopt, std::move(destination), std::nullopt,
                                   Typography::bodyMediumM()))
        .listRowBackground(ColorAssets::backgroundSurface());
}

// The list is wrapped in LazyView and its model in a factory, so drawing the row need not build
// the transactions model. Account id and status are captured by value, and the navigation and app
// objects are handed on explicitly for the destination to find in its environment.
AnyView transactionsList(const std::string& accountId, TransactionsStatus status,
                         const std::shared_ptr<NavigationModel>& navigation,
                         const std::shared_ptr<AppCore>& appCore) {
    return AnyView(LazyView([accountId, status] {
               return TransactionsListView([accountId, status] {
                   return std::make_shared<TransactionsListViewModel>(accountId, status);
               });
           }))
        .environmentObject(navigation)
        .environmentObject(appCore);
}

// An account whose type is not known yet counts as not custody.
bool isCustodyKind(std::optional<AccountType> type) {
    return type && isCustody(*type);
}

} // namespace

// Lists the types without the cell; a type added to the enum later gets the cell unless it is
// named here.
bool ibanDepotCellPresent(AccountType type) {
    switch (type) {
    case AccountType::mortgageSummary:
    case AccountType::timeDepositSummary:
    case AccountType::pensionPlanSummary:
    case AccountType::planSummary:
        return false;
    default:
        return true;
    }
}

// The order of the push_back calls is the order on screen. For a plain account with no action
// route, a basic overview, handled documents and the other banks' accounts loaded, the result is
// transactions, pendingAmounts, scheduledAmounts, documents, accountDetails. For a custody account
// with handled documents it is documents, accountDetails, stockSwitch, with pillar3a before the
// switch if the type and route call for it.
std::vector<AccountDetailsEntry> accountDetailsEntries(const AccountDetailsEntriesInput& input) {
    using enum AccountDetailsEntry;
    std::vector<AccountDetailsEntry> entries;
    const auto& type = input.accountType;
    const bool custody = isCustodyKind(type);
    // At most one transactions entry appears. The action route wins and needs no account type, so
    // its button can show before the account has loaded; the app's own list needs a type and is
    // left out when the other banks' accounts failed. Custody accounts get neither.
    if (!custody) {
        if (input.hasActionRoute)
            entries.push_back(transactionsButton);
        else if (type && !input.contovistaAccountsFailed)
            entries.push_back(transactions);
    }
    // Everything below depends on the type. Leaving here is also what lets body dereference the
    // account for these entries without checking it again.
    if (!type)
        return entries;
    if (*type == AccountType::account) {
        entries.push_back(pendingAmounts);
        // With the advanced overview a plain account keeps its pending amounts but has no entry
        // for scheduled ones.
        if (input.financialOverviewType != ContractResponse::FinancialOverviewType::advanced)
            entries.push_back(scheduledAmounts);
    }
    if (input.documentsHandled)
        entries.push_back(documents);
    entries.push_back(accountDetails);
    // Both conditions must hold: the type alone is not enough when nothing in the app handles the
    // route.
    if (*type == AccountType::retirementCustodyAccount && input.pillar3aHandled)
        entries.push_back(pillar3a);
    if (custody)
        entries.push_back(stockSwitch);
    return entries;
}

AnyView AccountDetailsEntries::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    cx.environmentObjectToActOn<NavigationModel>();
    const auto appCorePointer = cx.environmentValues().object<AppCore>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    auto& model = cx.observedObject(viewModel);

    const auto& account = model.account.value();
    AccountDetailsEntriesInput input;
    // Without an account the type stays unset, so accountDetailsEntries yields the transactions
    // button at most.
    if (account) {
        input.accountType = account->type();
        input.documentsHandled = AppCore::canHandle(DataURL::Documents::eDocumentsForAccount());
        if (account->type() == AccountType::retirementCustodyAccount)
            input.pillar3aHandled = AppCore::canHandle(DataURL::Zarn::main());
    }
    input.financialOverviewType = AppCore::shared().financialOverviewType.value();
    input.hasActionRoute = model.hasActionRoute();
    input.contovistaAccountsFailed = model.contovistaAccountsFailed();

    // Requests for the account use the id the accounts list gave it, never the one a route
    // brought in (they differ when only their first 64 characters agree).
    const std::string accountId = account ? account->id() : model.accountId.value_or("");
    // Each entry in a slot of its own: the transactions entry that goes when the other banks'
    // accounts fail, or the entries that come with the account, leave the identity of the others
    // alone, so an entry tapped at that moment still opens.
    std::vector<std::pair<std::string, AnyView>> rows;
    for (auto entry : accountDetailsEntries(input)) {
        switch (entry) {
        case AccountDetailsEntry::transactionsButton: {
            // A copy of the binding goes into the button's closure, so a tap does not depend on
            // this view object still existing.
            auto presented = contovistaTransactionsListPresented;
            auto title = HStack({.alignment = VAlign::center},
                                {
                                    Text(L10n::generic_transactions()).font(Typography::bodyMediumM()),
                                    Spacer(),
                                    Image::system("chevron.right")
                                        .font(Typography::bodyStrongXS())
                                        // The system's hint colour, which follows the appearance.
                                        .foregroundColor(Color::tertiary),
                                })
                             .frame(FrameSpec{.maxWidth = INFINITY});
            rows.emplace_back(
                "transactions_button",
                Button([presented] { presented.set(true); },
                       HStack({.alignment = VAlign::center}, {icon(transactionsIcon), title})
                           .frame(FrameSpec{.maxWidth = INFINITY, .alignment = Alignment::leading})
                           .foregroundColor(ColorAssets::typographyText()))
                    .listRowBackground(ColorAssets::backgroundSurface())
                    .accessibilityIdentifier(transactionsButtonIdentifier));
            break;
        }
        case AccountDetailsEntry::transactions:
            // The same list view serves this entry and the pending amounts; the status passed in
            // is what tells them apart.
            rows.emplace_back("transactions",
                              entryRow(transactionsIcon, L10n::generic_transactions(),
                                       transactionsList(accountId, TransactionsStatus::PROCESSED, navigation,
                                                        appCorePointer)));
            break;
        case AccountDetailsEntry::pendingAmounts:
            rows.emplace_back("pending_amounts",
                              entryRow("Icons/Actions/Show/Outlined-20",
                                       L10n::accounts_basic_financial_overview_balance_preview_title_text(),
                                       transactionsList(accountId, TransactionsStatus::PENDING, navigation,
                                                        appCorePointer)));
            break;
        case AccountDetailsEntry::scheduledAmounts: {
            // The booking model is created by the factory from a copied account id, so the row
            // holds neither the model nor a reference to the account.
            auto destination = AnyView(ScheduledBookingView([accountId] {
                                   return std::make_shared<ScheduledBookingViewModel>(accountId);
                               })).environmentObject(navigation);
            rows.emplace_back("scheduled_amounts",
                              entryRow("Icons/Indicators/Pending/Outlined-20",
                                       L10n::accounts_basic_financial_overview_scheduled_amounts(),
                                       std::move(destination)));
            break;
        }
        case AccountDetailsEntry::documents:
            // The account is copied into a shared const object that the destination can keep. The
            // explicit conversion to a pointer to AccountProtocol matters: std::any gives its
            // content back only under the exact stored type, so a pointer to Account would not be
            // found by a cast to the protocol pointer.
            rows.emplace_back("documents",
                              entryRow("Icons/Docs/Document/Outlined-20", L10n::generic_documents(),
                                       appCore.view(DataURL::Documents::eDocumentsForAccount(),
                                                    std::any(std::shared_ptr<const AccountProtocol>(
                                                        std::make_shared<const Account>(*account))))));
            break;
        case AccountDetailsEntry::accountDetails: {
            const bool custody = isCustodyKind(account->type());
            std::weak_ptr<AccountDetailsViewModel> weak = viewModel;
            // The binding reaches the model weakly. Once the model is gone a read gives no
            // category and a write is dropped, so a details screen that is still open does not
            // keep it alive.
            Binding<std::optional<std::string>> category(
                [weak]() -> std::optional<std::string> {
                    auto self = weak.lock();
                    return self ? self->selectedCategory.value() : std::nullopt;
                },
                [weak](std::optional<std::string> value) {
                    if (auto self = weak.lock())
                        self->selectedCategory = std::move(value);
                });
            // A copy, because account refers to a value inside the model that can change before
            // the destination is opened.
            const Account shown = *account;
            auto destination = themedListStyle(
                AnyView(AdditionalAccountDetailsView(
                            [shown, weak] {
                                // The flags follow the account as it is now.
                                auto self = weak.lock();
                                // The local self keeps the model alive while current refers into
                                // it. If the model or its account is gone, the flags come from the
                                // copy; the account handed on is that copy in either case.
                                const auto& current =
                                    self && self->account.value() ? *self->account.value() : shown;
                                return std::make_shared<AdditionalAccountDetailsViewModel>(
                                    shown, ibanDepotCellPresent(current.type()), isCustody(current.type()));
                            },
                            category))
                    .environmentObject(navigation));
            rows.emplace_back("account_details",
                              entryRow("Icons/Indicators/Information/Outlined-20",
                                       custody ? L10n::accounts_custody_account_data_title()
                                               : L10n::accounts_account_details_account_details_label(),
                                       std::move(destination)));
            break;
        }
        case AccountDetailsEntry::pillar3a:
            // The whole row comes from the view registered for the route, so entryRow and its
            // styling are not applied here.
            rows.emplace_back("pillar3a", AppCore::sharedView(DataURL::Zarn::pillar3a()));
            break;
        case AccountDetailsEntry::stockSwitch:
            // The toggle writes through the allStock binding, whose owner starts the new load. It
            // is disabled while positions are loading, so it cannot be flipped again before that
            // load has ended.
            rows.emplace_back(
                "stock_switch",
                HStack({.alignment = VAlign::center},
                       {
                           icon("Icons/Assets/TradingGeneric/Outlined-20"),
                           Toggle(L10n::accounts_account_details_custody_account_stock_switch(), allStock)
                               .toggleStyle(ToggleStyle::switch_)
                               .tint(ColorAssets::standardMain500())
                               .foregroundColor(ColorAssets::typographyText())
                               .disabled(model.custodyAccountPositionsProvider->isLoading.value())
                               .accessibilityIdentifier(stockSwitchIdentifier),
                       })
                    .font(Typography::bodyMediumM())
                    .listRowBackground(ColorAssets::backgroundSurface()));
            break;
        }
    }
    return Section({detail::forEach(std::move(rows))});
}

} // namespace hvk
